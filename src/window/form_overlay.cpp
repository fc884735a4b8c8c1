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
    cover();
    raise();
    show();
}

QPointF FormOverlay::pixels(QPointF twips) const {
    return form_ ? form_->toPixels(twips) - QPointF(pos()) : twips;
}

void FormOverlay::cover() {
    if (!form_)
        return;
    const QPoint origin = form_->canvasOrigin().toPoint();
    setGeometry(QRect(origin, QSize(form_->width(), form_->height() - origin.y())));
}

} // namespace window
