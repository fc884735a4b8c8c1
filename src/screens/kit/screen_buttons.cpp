// The run, phase and back buttons of the mechanism screens.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/kit/screen_buttons.h"

#include "framework/navigation.h"

#include <QCoreApplication>

namespace kit {

using framework::CommandButton;
using framework::paletteColor;
using framework::TimerControl;

QString runCaption() {
    return QCoreApplication::translate("ScreenButtons", "等速旋轉");
}

QString pauseCaption() {
    return QCoreApplication::translate("ScreenButtons", "暫停");
}

namespace {

// The caption goes through translation in the "ScreenButtons" context, so runOrPause compares it
// with the same text the layouts write on the button.
void runOrPause(CommandButton *button, TimerControl *timer, int interval,
                const std::function<void()> &startHook) {
    // The caption is the only running state: the run caption starts, the pause caption stops, and
    // any other caption leaves the timer and text as they are.
    const QString caption = button->text();
    if (caption == runCaption()) {
        // The hook runs before the timer is given its interval, so whatever it sets up is in place
        // before the first tick.
        startHook();
        timer->setInterval(interval);
        button->setText(pauseCaption());
    } else if (caption == pauseCaption()) {
        // An interval of 0 is what stops the timer here.
        timer->setInterval(0);
        button->setText(runCaption());
    }
}

} // namespace

void bindRunButton(CommandButton *button, RunEvent event, TimerControl *timer, int interval,
                   std::function<void()> startHook) {
    // The lambda owns the moved hook for as long as the connection lasts.
    auto press = [button, timer, interval, hook = std::move(startHook)] {
        runOrPause(button, timer, interval, hook);
    };
    if (event == RunEvent::Click)
        QObject::connect(button, &CommandButton::Click, button, press);
    else
        QObject::connect(button, &CommandButton::MouseDown, button, press);
}

void bindPhaseButton(Form *form, CommandButton *button, std::vector<PhaseStamp> stamps) {
    // Parented to the form, so it is freed with the form.
    auto *stamper = new PhaseStamper(form);
    QObject::connect(button, &CommandButton::Click, form,
                     [form, stamper, stamps = std::move(stamps)] {
                         form->setDrawWidth(3);
                         for (const PhaseStamp &stamp : stamps)
                             form->drawSegment(stamp.bar->p1(), stamp.bar->p2(),
                                               paletteColor(stamp.paletteColor));
                         // Skipped for an empty list, where front() would be undefined.
                         if (!stamps.empty())
                             emit stamper->stamped(paletteColor(stamps.front().paletteColor));
                     });
}

void bindBackButton(Form *form, CommandButton *button) {
    QObject::connect(button, &CommandButton::Click, form, [form] {
        navigation::unload(form);
        navigation::show(QStringLiteral("MainForm"));
    });
}

} // namespace kit
