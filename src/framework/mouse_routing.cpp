// Deciding which of a form's mouse events are the form's own.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/mouse_routing.h"

#include "framework/canvas.h"
#include "framework/item.h"

#include <QMouseEvent>
#include <algorithm>

namespace framework {

int buttonState(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0) |
           (buttons.testFlag(Qt::RightButton) ? kRightButton : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? kMiddleButton : 0);
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftKey : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kControlKey : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kAltKey : 0);
}

namespace {

FormMouseEvent formEvent(int button, Qt::KeyboardModifiers modifiers, QPointF twips) {
    return {button, shiftState(modifiers), static_cast<float>(twips.x()),
            static_cast<float>(twips.y())};
}

} // namespace

MouseRouting::MouseRouting(const Canvas &canvas, const std::vector<Item *> &items)
    : canvas_(canvas)
    , items_(items) {}

QPointF MouseRouting::eventTwips(const QMouseEvent &event) const {
    return canvas_.mapToTwips(event.position());
}

bool MouseRouting::landsOnTakingItem(QPointF twips) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item *item) { return item->takesMouse() && item->hit(twips); });
}

std::optional<FormMouseEvent> MouseRouting::press(const QMouseEvent &event) {
    const QPointF at = eventTwips(event);
    // A press that starts a drag decides whose the drag is; a further button pressed
    // during the drag follows the first.
    if (event.buttons() == event.button())
        pressIsForms_ = !landsOnTakingItem(at);
    if (!pressIsForms_)
        return std::nullopt;
    return formEvent(buttonState(event.button()), event.modifiers(), at);
}

std::optional<FormMouseEvent> MouseRouting::move(const QMouseEvent &event) const {
    const QPointF at = eventTwips(event);
    const int buttons = buttonState(event.buttons());
    // Without a button held, a move over a label or picture is that control's.
    const bool forms = buttons != 0 ? pressIsForms_ : !landsOnTakingItem(at);
    if (!forms)
        return std::nullopt;
    return formEvent(buttons, event.modifiers(), at);
}

std::optional<FormMouseEvent> MouseRouting::release(const QMouseEvent &event) {
    const QPointF at = eventTwips(event);
    const bool forms = pressIsForms_;
    if (event.buttons() == Qt::NoButton)
        pressIsForms_ = false;
    if (!forms)
        return std::nullopt;
    return formEvent(buttonState(event.button()), event.modifiers(), at);
}

} // namespace framework
