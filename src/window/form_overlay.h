// A see-through layer over a mechanism screen's drawing, for what the analysis window draws on
// the screen: it covers the form below its menu bar, follows the form whenever it lays its
// controls out anew (a new size, or a changed design drawn at another scale), and lets every
// press through to the form, which paints and takes the mouse as it always does. A layer that
// wants some presses takes them in its filter on the form.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace framework {
class Form;
}

namespace window {

class FormOverlay : public QWidget {
    Q_OBJECT
public:
    FormOverlay(framework::Form *form, const QString &name);

protected:
    // A point of the form's twips in the layer's pixels.
    QPointF pixels(QPointF twips) const;
    // Covers the form's client area again, after the form changed size or scale.
    void cover();
    // The form laid its controls out anew: twips map to other pixels. The layer covers it
    // again and is painted afresh.
    virtual void followForm();

    QPointer<framework::Form> form_;
};

} // namespace window
