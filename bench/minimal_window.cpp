// The yardstick for the program's start-up time and memory: the least a Qt Widgets program
// does to show something, one maximised window holding one label in the program's Ming face,
// sized to the screen, shown as the program shows its forms and reporting its first paint in
// the same way.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/first_paint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    framework::FirstPaintReport::installIfAsked();
    // The Ming face the program maps its captions onto, without linking the program.
    QLabel label(QStringLiteral("機構教學軟體"));
    label.setFont(QFont(QStringLiteral("AR PL UMing TW"), 48));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        label.setGeometry(screen->availableGeometry());
    label.showMaximized();
    return QApplication::exec();
}
