// The Chinese faces the captions' fonts are mapped onto.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/fonts.h"

#include "framework/canvas.h"
#include "i18n/language.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace framework {

void installFontSubstitutions() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitutions(QStringLiteral("新細明體"),
                               {QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UMing HK"),
                                QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("Droid Sans Fallback")});
    QFont::insertSubstitutions(QStringLiteral("標楷體"),
                               {QStringLiteral("AR PL UKai TW"), QStringLiteral("AR PL UKai HK"),
                                QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing TW")});
}

bool lacksBoldFace(const QFont &font) {
    static QHash<QString, bool> lacking;
    const QString family = QFontInfo(font).family();
    const auto known = lacking.constFind(family);
    if (known != lacking.constEnd())
        return *known;
    const QStringList styles = QFontDatabase::styles(family);
    const bool none = std::none_of(styles.begin(), styles.end(), [&](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
    lacking.insert(family, none);
    return none;
}

namespace {

// The Ming and Kai faces draw Latin letters each in one fixed width, as a typewriter does, so
// English set in them reads as typed. English takes a proportional serif, as the Ming face's
// own Latin letters are in the fonts the layouts were drawn with, and one as narrow as those:
// the English captions then fit the boxes drawn for the Chinese. Debian's fonts-liberation2
// brings the first; the others are near it in width, DejaVu's wider still.
const QStringList kLatinFaces = {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                                 QStringLiteral("FreeSerif"), QStringLiteral("DejaVu Serif")};

// The faces a layout's face name may be set in, best first, for the language on screen.
QStringList candidateFaces(const QString &family) {
    QStringList faces = QFont::substitutes(family);
    if (!i18n::showsSourceTexts() && !faces.isEmpty())
        faces = kLatinFaces + faces;
    return faces;
}

} // namespace

QString installedFace(const QString &family) {
    static QHash<QString, QString> faces;
    const QString key = family + u'\n' + i18n::shownLanguage();
    const auto known = faces.constFind(key);
    if (known != faces.constEnd())
        return *known;
    installFontSubstitutions();
    // The list of installed families, not hasFamily(): that runs each name through
    // fontconfig's aliases, which costs more than finding the face by the fallback route.
    // Substitutes come back in lower case; the face keeps the spelling it is installed under.
    const QStringList installed = QFontDatabase::families();
    QString face = family;
    for (const QString &substitute : candidateFaces(family)) {
        const auto it = std::find_if(installed.begin(), installed.end(), [&](const QString &name) {
            return name.compare(substitute, Qt::CaseInsensitive) == 0;
        });
        if (it != installed.end()) {
            face = *it;
            break;
        }
    }
    faces.insert(key, face);
    return face;
}

QFont scaledFont(const FontSpec &wanted, double scale) {
    QFont font(installedFace(wanted.family));
    const double pixels = wanted.points * kTwipsPerPoint * scale;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Glyphs on whole pixels: placed at fractions of a pixel, Qt rasterises each at one of a
    // few offsets it settles on when it first fills a glyph cache, so a caption drawn again
    // after the screen was drawn at other sizes could come out a shade apart. Whole pixels
    // give the same picture whatever was drawn before.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace framework
