// Whose a mouse event on a form is. Bars and figures let the mouse through to the form, but a
// label or picture under the pointer takes it; and a drag belongs to whoever its first press
// landed on, wherever the pointer goes afterwards, so a right-button drag that starts on the
// form keeps driving the form as it crosses a label. Also the button and shift states in
// the numbers the screens' handlers receive.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <Qt>
#include <optional>
#include <vector>

class QMouseEvent;

namespace framework {

class Canvas;
class Item;

// The button state a mouse event carries to its handlers: a bit a button, summed when several
// are held.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
// The shift state: a bit a key.
inline constexpr int kShiftKey = 1;
inline constexpr int kControlKey = 2;
inline constexpr int kAltKey = 4;

// Translates Qt's mouse buttons and modifiers into the button and shift states.
int buttonState(Qt::MouseButtons buttons);
int shiftState(Qt::KeyboardModifiers modifiers);

// A mouse event as a form's MouseDown, MouseMove and MouseUp handlers receive it.
struct FormMouseEvent {
    int button;
    int shift;
    float x; // twips
    float y;
};

class MouseRouting {
public:
    // Routes the events of a canvas whose painted controls are `items`.
    MouseRouting(const Canvas &canvas, const std::vector<Item *> &items);

    // The form's own event for a press, move or release, or none when it is a label's or a
    // picture's.
    std::optional<FormMouseEvent> press(const QMouseEvent &event);
    std::optional<FormMouseEvent> move(const QMouseEvent &event) const;
    std::optional<FormMouseEvent> release(const QMouseEvent &event);

private:
    bool landsOnTakingItem(QPointF twips) const;
    QPointF eventTwips(const QMouseEvent &event) const;

    const Canvas &canvas_;
    const std::vector<Item *> &items_;
    // Whether the button press in progress began on the form itself, not on a label or
    // picture; a drag that began on the form stays the form's wherever the pointer goes.
    bool pressIsForms_ = false;
};

} // namespace framework
