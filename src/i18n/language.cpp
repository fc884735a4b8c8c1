// Loading the translation that --lang asks for.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace i18n {

namespace {

// Where the build embeds each compiled translation, by the name --lang gives it. The sources'
// own Chinese is not here: it needs no translation.
struct Translation {
    const char *name;
    const char *resource;
};
constexpr Translation kTranslations[] = {
    {"en", ":/i18n/mechanisms_en.qm"},
};

constexpr const char *kOwnLanguage[] = {"zh_TW", "zh"};

const Translation *translationFor(const QString &name) {
    for (const Translation &t : kTranslations)
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

bool isOwnLanguage(const QString &name) {
    for (const char *own : kOwnLanguage)
        if (name == QLatin1String(own))
            return true;
    return false;
}

} // namespace

QStringList languageNames() {
    QStringList names;
    for (const Translation &t : kTranslations)
        names << QString::fromLatin1(t.name);
    for (const char *own : kOwnLanguage)
        names << QString::fromLatin1(own);
    return names;
}

bool isKnownLanguage(const QString &name) {
    return translationFor(name) || isOwnLanguage(name);
}

bool installLanguage(QCoreApplication &app, const QString &name) {
    if (name.isEmpty() || isOwnLanguage(name))
        return true;
    const Translation *translation = translationFor(name);
    if (!translation)
        return false;
    // Owned by the application, so it lives exactly as long as the texts it translates.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(translation->resource))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace i18n
