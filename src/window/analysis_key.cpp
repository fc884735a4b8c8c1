// One listener on the application: it sees F1 pressed in any of the program's windows before
// the window does, and every screen as it is shown.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/analysis_key.h"

#include "framework/form.h"
#include "framework/navigation.h"
#include "window/analysis_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace window {

namespace {

// The window, once made, lives as long as the process: a plain pointer, which no destructor
// clears at exit, so the window is still reachable from it when a leak checker looks.
AnalysisWindow *theWindow = nullptr;

// Beside the screen: the right part of the screen the form is on, where a maximised form
// has the least to show.
void placeBeside(AnalysisWindow *window, const QWidget *form) {
    const QScreen *screen = form ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size(std::min(std::clamp(area.width() / 2, 640, 1100), area.width()),
                     std::min(area.height(), 820));
    window->resize(size);
    window->move(area.right() - size.width() + 1, area.top());
}

class AnalysisKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            auto *widget = qobject_cast<QWidget *>(watched);
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && widget &&
                ownsKey(widget->window())) {
                toggleAnalysisWindow();
                return true;
            }
        } else if (event->type() == QEvent::Show) {
            // A screen shown while the window is open: the window turns to it.
            auto *form = qobject_cast<framework::Form *>(watched);
            if (form && theWindow && theWindow->isVisible() && form == navigation::loaded())
                theWindow->followLoaded();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool ownsKey(const QWidget *window) {
        return qobject_cast<const framework::Form *>(window) || window == theWindow;
    }
};

} // namespace

void installAnalysisKey() {
    static AnalysisKey *key = nullptr;
    if (key)
        return;
    key = new AnalysisKey(qApp);
    qApp->installEventFilter(key);
    // Ending the program closes the window with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        if (theWindow)
            theWindow->close();
    });
}

AnalysisWindow *openAnalysisWindow() {
    AnalysisWindow *window = theWindow;
    return window && window->isVisible() ? window : nullptr;
}

void toggleAnalysisWindow() {
    if (theWindow && theWindow->isVisible()) {
        theWindow->close();
        return;
    }
    if (!theWindow)
        theWindow = new AnalysisWindow;
    AnalysisWindow *window = theWindow;
    QWidget *form = navigation::loaded();
    window->follow(form);
    placeBeside(window, form);
    window->show();
}

} // namespace window
