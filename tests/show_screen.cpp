// A developer's viewer: opens one form by name, straight away, so that it can be looked at
// and screenshotted without clicking through the menus; F1 opens the analysis window as in the
// program.
//   show_screen crank_slider_form
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/fonts.h"
#include "framework/navigation.h"
#include "window/analysis_key.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    framework::installFontSubstitutions();
    window::installAnalysisKey();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("MainForm");
    if (!navigation::show(name)) {
        std::fprintf(stderr, "show_screen: no form named %s\n", qPrintable(name));
        return 1;
    }
    return QApplication::exec();
}
