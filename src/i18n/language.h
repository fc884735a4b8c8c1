// The language the program shows its texts in. The sources write every caption in Traditional
// Chinese, which is what the program shows unless English is asked for on the command line:
// the system's locale is never consulted, so a classroom machine set to any language shows the
// screens as they were drawn. English comes from a translation compiled into the program; the
// texts Qt itself shows (the file dialog's buttons and columns) come from Qt's own translations,
// installed beside Qt, in the same language.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace i18n {

// The names --lang takes: "en" for English, "zh_TW" (or "zh") for the program's own Chinese.
QStringList languageNames();
bool isKnownLanguage(const QString &name);

// Makes the application speak the named language from now on; every mode calls it right after
// creating its application object, before any form is built. Chinese, or no name at all, needs
// no translation of the program's own texts and installs none. Qt's translation of its own
// texts is installed too where Qt's translations are installed; without them Qt's dialogs stay
// in English and nothing else changes. False, with nothing installed, for a name that is not
// known or a translation of the program's that cannot be loaded.
bool installLanguage(QCoreApplication &app, const QString &name);

// The language installLanguage last made the program speak: "en", or "zh_TW" for the sources'
// own Chinese (also before any call).
QString shownLanguage();
// Whether the texts on screen are the sources' own Chinese, as the layouts were drawn for.
bool showsSourceTexts();

// Where Qt's translation of its own texts into the named language lies (a .qm file in Qt's
// translations directory), or an empty string when the language needs none or it is not
// installed.
QString qtTranslationFile(const QString &name);

} // namespace i18n
