// A see-through layer over a mechanism screen's drawing.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form_overlay.h"

#include "framework/form.h"

namespace window {

FormOverlay::FormOverlay(framework::Form *form, const QString &name)
    : QWidget(form)
    , form_(form) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    form->installEventFilter(this);
    connect(form, &framework::Form::laidOut, this, &FormOverlay::followForm);
    cover();
    raise();
    show();
}

QPointF FormOverlay::pixels(QPointF twips) const {
    return form_ ? form_->toPixels(twips) - QPointF(pos()) : twips;
}

// The whole client area, not from the twip origin: a changed design drawn smaller may reach
// left of and above the described client area, where the origin moves right and down.
void FormOverlay::cover() {
    if (!form_)
        return;
    const int top = form_->menuHeight();
    setGeometry(QRect(0, top, form_->width(), form_->height() - top));
}

void FormOverlay::followForm() {
    cover();
    update();
}

} // namespace window
