// The yardstick for the program's start-up time and memory: the least a Qt Widgets program
// does to show something, one maximised window holding one label, shown as the program
// shows its forms and reporting its first paint in the same way.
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
    QLabel label(QStringLiteral("Hello"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        label.setGeometry(screen->availableGeometry());
    label.showMaximized();
    return QApplication::exec();
}
