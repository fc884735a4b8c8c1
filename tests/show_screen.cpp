// A developer's viewer: opens one form by name, straight away, so that it can be looked at
// and screenshotted without clicking through the menus; F1 opens the analysis window as in the
// program. Lengths given after the name, in mm as the command line names them, show the screen
// laid out anew with that changed design. MECHANISMS_LANG=en shows it in English.
//   show_screen crank_slider_form
//   show_screen crank_roller_form ground=9
//   MECHANISMS_LANG=en show_screen crank_roller_form
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/lengths.h"
#include "framework/fonts.h"
#include "framework/navigation.h"
#include "i18n/language.h"
#include "registry/registry.h"
#include "screens/kit/mechanism_input.h"
#include "window/analysis_key.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (!i18n::installLanguage(app, qEnvironmentVariable("MECHANISMS_LANG"))) {
        std::fprintf(stderr, "show_screen: no language named %s\n",
                     qPrintable(qEnvironmentVariable("MECHANISMS_LANG")));
        return 1;
    }
    framework::installFontSubstitutions();
    window::installAnalysisKey();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("MainForm");
    Form *form = navigation::show(name);
    if (!form) {
        std::fprintf(stderr, "show_screen: no form named %s\n", qPrintable(name));
        return 1;
    }
    if (argc > 2) {
        const registry::Mechanism *mechanism = registry::find(name);
        auto *screen = qobject_cast<kit::MechanismScreen *>(form);
        if (!mechanism || !screen) {
            std::fprintf(stderr, "show_screen: %s has no design to change\n", qPrintable(name));
            return 1;
        }
        analysis::Lengths lengths = analysis::describedLengths(mechanism->design);
        for (int i = 2; i < argc; ++i) {
            const QStringList set = QString::fromLocal8Bit(argv[i]).split(QLatin1Char('='));
            const auto at = set.size() == 2
                                ? analysis::lengthIndex(mechanism->design, set[0].toStdString())
                                : std::nullopt;
            if (!at) {
                std::fprintf(stderr, "show_screen: not a length of %s: %s\n", qPrintable(name),
                             argv[i]);
                return 1;
            }
            lengths.mm[*at] = set[1].toDouble();
        }
        if (!analysis::check(mechanism->design, lengths) ||
            !screen->redesign(analysis::layoutWith(mechanism->design, lengths))) {
            std::fprintf(stderr, "show_screen: that design assembles nowhere\n");
            return 1;
        }
    }
    return QApplication::exec();
}
