// Fonts as the layouts name them. "新細明體" and "標楷體" are mapped onto the Ming and Kai
// faces that Debian ships, so every caption shows Traditional Chinese glyphs; English captions
// are set in a proportional Latin face instead.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace framework {

struct FontSpec {
    QString family = QStringLiteral("新細明體");
    double points = 9.0;
    bool bold = false;
    bool italic = false;
};

inline FontSpec ming(double points, bool bold = false, bool italic = false) {
    return {QStringLiteral("新細明體"), points, bold, italic};
}
inline FontSpec kai(double points) {
    return {QStringLiteral("標楷體"), points, false, false};
}

// Maps the layout's Chinese face names onto installed faces. Safe to call more than once.
void installFontSubstitutions();

// The installed face a layout's face name stands for in the language on screen: the first of
// its substitutes this machine has (in English, a proportional Latin face before them), or the
// name itself. A font that names the face, rather than the layout's name and its
// substitutes, is found at once: Qt asks fontconfig for a missing family's fallbacks, each
// time a size or weight of it is first drawn.
QString installedFace(const QString &family);

// Whether a bold font must be thickened by hand: its face comes in no bold weight.
bool lacksBoldFace(const QFont &font);

// The font at the form's current scale (pixels per twip).
QFont scaledFont(const FontSpec &wanted, double scale);

} // namespace framework
