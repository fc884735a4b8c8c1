// The base of the lightweight controls (bars, figures, labels and images). They are not
// widgets but entries in their canvas's paint list, painted back to front; a property write
// repaints only the area the control covered and now covers.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/cached_picture.h"
#include "framework/canvas.h"

#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

namespace framework {

class Item : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isShown WRITE setShown)

public:
    Item(const QString &name, Canvas *canvas, QObject *parent);

    bool isShown() const { return shown_; }
    void setShown(bool shown);

    // The area the item paints, in twips of its canvas.
    virtual QRectF boundsTwips() const = 0;
    // The same area as a few rectangles that follow the item more closely: a long slanting
    // bar is covered by a row of small boxes along it, not by one box round it all.
    virtual std::vector<QRectF> coverTwips() const { return {boundsTwips()}; }
    // Paints the part of the item inside `area`, a rectangle of the painting widget's pixels
    // to which the painter is clipped. An item may leave out what lies outside it.
    virtual void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const = 0;
    // Whether the item alone covers every pixel of `area` with opaque paint, hiding the
    // background and every item behind it there.
    virtual bool opaqueOver(const QRect &area, const Canvas &canvas) const;
    // Labels and images take the mouse events that land on them; bars and figures pass
    // them through to the form.
    virtual bool takesMouse() const { return false; }
    bool hit(QPointF twips) const;
    // For the canvas that gathered the item: the areas to repaint, what the item covered
    // before its first change since and covers now; the item is no longer awaiting a repaint.
    std::vector<QRectF> takeRepaintAreas();

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    // Runs a property change and repaints what the item covered before and after it. A
    // tick writes many properties of the same few items: the canvas gathers the items and
    // repaints each once, from where it was painted last to where it ends up.
    template <typename Change> void changing(Change &&change) {
        if (awaitingRepaint_) {
            change();
            return;
        }
        std::vector<QRectF> covered = shownCover();
        const QRectF before = shownBounds();
        change();
        const QRectF area = before.united(shownBounds());
        if (canvas_->gather(this)) {
            awaitingRepaint_ = true;
            coveredBefore_ = std::move(covered);
        } else {
            canvas_->invalidateTwips(area);
        }
    }
    // Runs a change of what the item looks like, not only of where it is.
    template <typename Change> void restyling(Change &&change) {
        changing(std::forward<Change>(change));
        picture_.forget();
    }
    Canvas *canvas() const { return canvas_; }
    // The item as last drawn, for the items that keep one.
    mutable CachedPicture picture_;

private:
    QRectF shownBounds() const { return shown_ ? boundsTwips() : QRectF(); }
    std::vector<QRectF> shownCover() const { return shown_ ? coverTwips() : std::vector<QRectF>(); }

    Canvas *canvas_;
    bool shown_ = true;
    bool awaitingRepaint_ = false;
    std::vector<QRectF> coveredBefore_;
};

} // namespace framework
