// Loading the translations that --lang asks for: the program's own, compiled in, and Qt's,
// from where Qt is installed.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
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
constexpr const char *kOwnLanguageName = "zh_TW";

// Qt writes its own texts in English; Chinese takes them from Debian's qt6-translations-l10n.
// qtbase holds every text of the widgets the program uses (the file dialog among them).
constexpr const char *kQtCatalogue = "qtbase_zh_TW.qm";

QString shown = QString::fromLatin1(kOwnLanguageName);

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

// Owned by the application, so it lives exactly as long as the texts it translates.
bool installTranslator(QCoreApplication &app, const QString &file) {
    auto *translator = new QTranslator(&app);
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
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

QString qtTranslationFile(const QString &name) {
    if (!name.isEmpty() && !isOwnLanguage(name))
        return {};
    const QString file = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                             .filePath(QString::fromLatin1(kQtCatalogue));
    return QFileInfo::exists(file) ? file : QString();
}

bool installLanguage(QCoreApplication &app, const QString &name) {
    if (name.isEmpty() || isOwnLanguage(name)) {
        // Qt's Chinese is a courtesy: a machine without it shows Qt's few texts in English.
        if (const QString qt = qtTranslationFile(name); !qt.isEmpty())
            installTranslator(app, qt);
        shown = QString::fromLatin1(kOwnLanguageName);
        return true;
    }
    const Translation *translation = translationFor(name);
    if (!translation || !installTranslator(app, QString::fromLatin1(translation->resource)))
        return false;
    shown = name;
    return true;
}

QString shownLanguage() {
    return shown;
}

bool showsSourceTexts() {
    return shown == QLatin1String(kOwnLanguageName);
}

} // namespace i18n
