// The Chinese faces the captions' fonts are mapped onto.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/fonts.h"

#include "framework/canvas.h"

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

QString installedFace(const QString &family) {
    static QHash<QString, QString> faces;
    const auto known = faces.constFind(family);
    if (known != faces.constEnd())
        return *known;
    installFontSubstitutions();
    // The list of installed families, not hasFamily(): that runs each name through
    // fontconfig's aliases, which costs more than finding the face by the fallback route.
    // Substitutes come back in lower case; the face keeps the spelling it is installed under.
    const QStringList installed = QFontDatabase::families();
    QString face = family;
    for (const QString &substitute : QFont::substitutes(family)) {
        const auto it = std::find_if(installed.begin(), installed.end(), [&](const QString &name) {
            return name.compare(substitute, Qt::CaseInsensitive) == 0;
        });
        if (it != installed.end()) {
            face = *it;
            break;
        }
    }
    faces.insert(family, face);
    return face;
}

QFont scaledFont(const FontSpec &wanted, double scale) {
    QFont font(installedFace(wanted.family));
    const double pixels = wanted.points * kTwipsPerPoint * scale;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace framework
