// The run, phase and back buttons that the mechanism screens share. Each screen binds them
// to its own controls: which button, which event, which interval, which start hook, which
// bars are stamped in which palette colours.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"

#include <QColor>
#include <functional>
#include <vector>

namespace kit {

// The run button's two captions as the sources write them, in Chinese.
inline const QString kRunCaption = QStringLiteral("等速旋轉");
inline const QString kPauseCaption = QStringLiteral("暫停");
// The same two as the program shows them, in the language it speaks: the layouts write these,
// and the run button reads its own caption back as one or the other.
QString runCaption();
QString pauseCaption();

enum class RunEvent {
    Click,     // a click of the button, by mouse or key
    MouseDown, // any mouse button going down on it; a key does nothing
};

// The run button: while it reads "等速旋轉" (runCaption()) its event runs the start hook,
// starts the timer at the interval and relabels it "暫停" (pauseCaption()); while it reads
// "暫停" the event stops the timer and relabels it back. Any other caption: nothing.
void bindRunButton(framework::CommandButton *button, RunEvent event, framework::TimerControl *timer,
                   int interval, std::function<void()> startHook);

// A bar stamped by the phase button, in a colour of the classic palette.
struct PhaseStamp {
    framework::LineControl *bar;
    int paletteColor;
};

// Tells whoever listens (the analysis window) that the phase button has stamped the bars; a
// child of the form, so it goes with the form and its stamps.
class PhaseStamper : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    // After the bars are stamped, with the colour of the first (the input link's).
    void stamped(const QColor &colour);
};

// The phase button: sets DrawWidth to 3 and draws each bar, in order, onto the trace layer.
void bindPhaseButton(Form *form, framework::CommandButton *button, std::vector<PhaseStamp> stamps);

// The back button: unloads the screen and shows the main screen.
void bindBackButton(Form *form, framework::CommandButton *button);

} // namespace kit
