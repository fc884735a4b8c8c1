// What the screen tests share: opening a screen through navigation, reading and writing
// controls by name, ticking a timer by emitting its signal, and real mouse events on the
// form at points given in twips.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compare.h"
#include "framework/navigation.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace support {

using framework::kLeftButton;
using framework::kMiddleButton;
using framework::kRightButton;

// Opens a screen as the menu does, at a fixed window size so pixel checks are repeatable.
inline Form *open(const char *name, QSize window = {1200, 800}) {
    Form *form = navigation::show(QString::fromLatin1(name));
    if (form)
        form->resize(window);
    return form;
}

// Unloads whatever is loaded and deletes the forms that were unloaded.
inline void closeAll() {
    if (Form *form = navigation::loaded())
        navigation::unload(form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename T = QObject> T *control(const QObject *form, const char *name) {
    return form->findChild<T *>(QString::fromLatin1(name));
}

inline double prop(const QObject *form, const char *name, const char *property) {
    const QObject *c = control(form, name);
    return c ? c->property(property).toDouble() : std::numeric_limits<double>::quiet_NaN();
}

inline QPointF end1(const QObject *form, const char *bar) {
    return {prop(form, bar, "X1"), prop(form, bar, "Y1")};
}
inline QPointF end2(const QObject *form, const char *bar) {
    return {prop(form, bar, "X2"), prop(form, bar, "Y2")};
}
inline QPointF topLeft(const QObject *form, const char *figure) {
    return {prop(form, figure, "Left"), prop(form, figure, "Top")};
}

// While a test steps a screen, its own clock stays out: a tick lets pending events run, and on
// a loaded machine a run of ticks outlasts the timer's interval, so that a real timeout would
// land among them and turn the crank a step more than the test counts. Every QTimer's timeout
// is held back for the guard's life; no dialog runs its own loop meanwhile, so none waits on one.
class HeldClocks : public QObject {
public:
    HeldClocks() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldClocks() override { QCoreApplication::instance()->removeEventFilter(this); }
    HeldClocks(const HeldClocks &) = delete;
    HeldClocks &operator=(const HeldClocks &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        return event->type() == QEvent::Timer && qobject_cast<QTimer *>(watched) != nullptr;
    }
};

inline void tick(const QObject *form, int times = 1) {
    auto *timer = control<framework::TimerControl>(form, "Timer1");
    const HeldClocks held;
    for (int i = 0; i < times; ++i)
        emit timer->Timer();
}

inline Qt::MouseButtons qtButtons(int state) {
    Qt::MouseButtons b;
    if (state & kLeftButton)
        b |= Qt::LeftButton;
    if (state & kRightButton)
        b |= Qt::RightButton;
    if (state & kMiddleButton)
        b |= Qt::MiddleButton;
    return b;
}

// A real mouse event delivered to the form, at a point of its client area in twips.
inline void mouse(Form *form, QEvent::Type type, Qt::MouseButton button, int heldState,
                  QPointF twips) {
    const QPointF local = form->toPixels(twips);
    QMouseEvent event(type, local, form->mapToGlobal(local), button, qtButtons(heldState),
                      Qt::NoModifier);
    const HeldClocks held;
    QApplication::sendEvent(form, &event);
}

// A drag that presses at one point and moves through others before it lets go: one that
// starts on the form and crosses a picture or a label, or one that starts on them. Each
// button of the held state goes down in turn, left, right, middle, as a hand presses them,
// and comes up in reverse order at the last point.
inline void dragAlong(Form *form, int heldState, QPointF from,
                      std::initializer_list<QPointF> path) {
    static const int order[] = {kLeftButton, kRightButton, kMiddleButton};
    int held = 0;
    for (int b : order) {
        if (heldState & b) {
            held |= b;
            mouse(form, QEvent::MouseButtonPress, Qt::MouseButton(qtButtons(b).toInt()), held,
                  from);
        }
    }
    QPointF last = from;
    for (const QPointF &p : path) {
        mouse(form, QEvent::MouseMove, Qt::NoButton, heldState, p);
        last = p;
    }
    for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
        if (held & *it) {
            held &= ~*it;
            mouse(form, QEvent::MouseButtonRelease, Qt::MouseButton(qtButtons(*it).toInt()), held,
                  last);
        }
    }
}

// A drag to a point with the given buttons held (kRightButton: the right button alone): the buttons
// pressed there in turn, a move there, and the buttons let go.
inline void drag(Form *form, int heldState, QPointF twips) {
    dragAlong(form, heldState, twips, {twips});
}

// A drag through the window, so that Qt itself decides which widget takes each event as it
// would on screen: a press on a button widget is the button's, and so is its drag.
inline void dragThroughWindow(Form *form, Qt::MouseButton button, QPointF from, QPointF to) {
    QWindow *window = form->windowHandle();
    QTest::mousePress(window, button, {}, form->toPixels(from).toPoint());
    QTest::mouseMove(window, form->toPixels(to).toPoint());
    QTest::mouseRelease(window, button, {}, form->toPixels(to).toPoint());
}

// Every control's place, size, caption and value, keyed "name.property": what a handler moved
// shows as a difference between two snapshots.
using Snapshot = QMap<QString, QVariant>;

inline Snapshot snapshot(const QObject *form) {
    static const char *const properties[] = {"X1",  "Y1",    "X2",     "Y2",      "Left",
                                             "Top", "Width", "Height", "Caption", "Value"};
    Snapshot s;
    for (const QObject *c : form->findChildren<QObject *>()) {
        if (c->objectName().isEmpty())
            continue;
        for (const char *p : properties) {
            const QVariant v = c->property(p);
            if (v.isValid())
                s.insert(c->objectName() + QLatin1Char('.') + QLatin1String(p), v);
        }
    }
    return s;
}

// The keys whose values differ between two snapshots, for QCOMPARE against {}.
inline QStringList changes(const Snapshot &before, const Snapshot &after) {
    QStringList keys;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            keys << it.key();
    return keys;
}

// A left click on a button widget of the form.
inline void click(const QObject *form, const char *button, Qt::MouseButton which = Qt::LeftButton) {
    QTest::mouseClick(control<QWidget>(form, button), which);
}

// The form as painted, to the last bit.
inline QImage picture(Form *form) {
    return form->grab().toImage();
}

// How two pictures of a form differ: nothing when they are the same to the last bit, else how
// many pixels differ and the first of them, for a failure's message.
inline QString pictureDifference(const QImage &expected, const QImage &actual) {
    if (expected == actual)
        return {};
    if (expected.size() != actual.size() || expected.format() != actual.format())
        return QStringLiteral("a picture %1 x %2 (format %3), not %4 x %5 (format %6)")
            .arg(actual.width())
            .arg(actual.height())
            .arg(int(actual.format()))
            .arg(expected.width())
            .arg(expected.height())
            .arg(int(expected.format()));
    qint64 count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = {x, y};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): #%4, not #%5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(actual.pixel(first), 8, 16, QLatin1Char('0'))
        .arg(expected.pixel(first), 8, 16, QLatin1Char('0'));
}

// Colour of the form as painted, at a point of its client area in twips.
inline QColor painted(Form *form, QPointF twips) {
    const QImage image = form->grab().toImage();
    return image.pixelColor((form->toPixels(twips) * image.devicePixelRatio()).toPoint());
}

// The areas a widget is asked to paint, from the filter installed on it.
class PaintRegions : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// Pixels a region covers.
inline qint64 area(const QRegion &region) {
    qint64 sum = 0;
    for (const QRect &r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

} // namespace support
