// The language the program shows its texts in. The sources write every caption in Traditional
// Chinese, which is what the program shows unless English is asked for on the command line:
// the system's locale is never consulted, so a classroom machine set to any language shows the
// screens as they were drawn. English comes from a translation compiled into the program.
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
// no translator and installs none. False, with nothing installed, for a name that is not
// known or a translation that cannot be loaded.
bool installLanguage(QCoreApplication &app, const QString &name);

} // namespace i18n
