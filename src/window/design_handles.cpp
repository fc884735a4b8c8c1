// The design section's handles on the screen, their drags, and the coupler curve.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/design_handles.h"

#include "framework/form.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace window {

// Keeps a copy of the mechanism as last shown, puts a square handle on each joint that
// analysis::handleJoints names, and draws the chosen coupler point's path beneath them. Input
// arrives through the event filter on the form. A left press near a handle starts a drag and takes
// a snapshot of the lengths and joints. Each move asks analysis::dragged for new lengths from that
// snapshot and emits them, and the release emits dragFinished. A left press on the coupler's bar,
// away from the handles, picks a coupler point instead.
DesignHandles::DesignHandles(framework::Form *form)
    : FormOverlay(form, QStringLiteral("designHandles")) {}

int DesignHandles::reach() const {
    // Sixty times the form's scale, and never under 5 pixels. A scale of 0.2 gives 12; with no
    // form, 60 × 0.05 rounds to 3 and is raised to 5.
    return std::max(5, int(std::lround(60 * (form_ ? form_->scale() : 0.05))));
}

void DesignHandles::showAt(const kinematics::AnyDesign &described, const analysis::Lengths &lengths,
                           const kinematics::Joints &joints) {
    described_ = described;
    lengths_ = lengths;
    joints_ = joints;
    // Taken before the handles are rebuilt, so the squares at their old places are painted over
    // too.
    const QRegion before = marksRegion();
    handles_.clear();
    for (const std::string &name : analysis::handleJoints(described))
        for (const kinematics::NamedJoint &j : joints)
            if (j.name == name)
                handles_.push_back({name, QPointF(j.at.x.v, j.at.y.v)});
    // Each move of the crank moves the handles a little: only where they were and are now is
    // painted again, not the whole screen.
    update(before + marksRegion());
}

void DesignHandles::setCouplerPath(std::vector<QPointF> path, std::optional<QPointF> point) {
    // A new path may run anywhere on the layer, so the whole layer is repainted. With the same
    // path only the point has moved, so just its old and new squares are painted.
    if (path != path_) {
        path_ = std::move(path);
        point_ = path_.empty() ? std::nullopt : point;
        update();
        return;
    }
    const QRegion before = marksRegion();
    point_ = path_.empty() ? std::nullopt : point;
    update(before + marksRegion());
}

// What the handles and the coupler point cover, in the layer's pixels, with room for their
// pens and antialiasing.
QRegion DesignHandles::marksRegion() const {
    QRegion region;
    const int r = reach() + 2;
    for (const Handle &h : handles_) {
        const QPoint c = pixels(h.at).toPoint();
        region += QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1);
    }
    // Matches paintEvent, which draws the point only along a path of two or more points.
    if (point_ && path_.size() > 1) {
        const QPoint c = pixels(*point_).toPoint();
        region += QRect(c.x() - 7, c.y() - 7, 15, 15);
    }
    return region;
}

bool DesignHandles::eventFilter(QObject *watched, QEvent *event) {
    if (watched != form_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // Event positions are in the form's pixels; subtracting pos() gives the layer's. Returning
        // true keeps the press from reaching the form.
        if (e->button() == Qt::LeftButton && press(e->position() - QPointF(pos())))
            return true;
        break;
    }
    case QEvent::MouseMove:
        // Moves are taken only during a drag; otherwise the form still gets them.
        if (!drag_.empty()) {
            move(static_cast<QMouseEvent *>(event)->position() - QPointF(pos()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!drag_.empty() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            drag_.clear();
            pointed_.reset();
            update(marksRegion());
            emit dragFinished();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// A press on a handle starts its drag; one on the coupler's bar picks the point there.
bool DesignHandles::press(QPointF pixel) {
    if (!described_)
        return false;
    const Handle *nearest = nullptr;
    // The allowance is 1.5 pixels past reach. With <=, the later of two handles at equal distance
    // wins.
    double best = reach() + 1.5;
    for (const Handle &h : handles_) {
        const double d = QLineF(pixels(h.at), pixel).length();
        if (d <= best) {
            best = d;
            nearest = &h;
        }
    }
    if (nearest) {
        drag_ = nearest->joint;
        dragLengths_ = lengths_;
        dragJoints_ = joints_;
        update(marksRegion());
        return true;
    }
    // The coupler's bar, crank pin to its far pin, as drawn.
    std::optional<QPointF> pin, far;
    for (const kinematics::NamedJoint &j : joints_) {
        const QPointF at = pixels(QPointF(j.at.x.v, j.at.y.v));
        if (j.name == "crank_pin")
            pin = at;
        else if (j.name == "follower_pin" || j.name == "slider_pin")
            far = at;
    }
    // Coinciding pins would give a zero-length bar and a division by zero below.
    if (!pin || !far || *pin == *far)
        return false;
    const QPointF bar = *far - *pin, off = pixel - *pin;
    // t places the press's foot on the bar: 0 at the crank pin, 1 at the far pin. With the pin at
    // (0,0), the far pin at (100,0) and a press at (50,4), t is 0.5 and the distance is 4.
    const double t = QPointF::dotProduct(off, bar) / QPointF::dotProduct(bar, bar);
    if (t < 0 || t > 1 || QLineF(*pin + t * bar, pixel).length() > reach())
        return false;
    // Turned back into the form's pixels before converting to twips.
    const QPointF twips = form_->toTwips(pixel + QPointF(pos()));
    const std::optional<analysis::CouplerPoint> p =
        analysis::couplerPointNear(joints_, {float(twips.x()), float(twips.y())});
    if (!p)
        return false;
    emit couplerPicked(*p);
    return true;
}

void DesignHandles::move(QPointF pixel) {
    const QPointF twips = form_->toTwips(pixel + QPointF(pos()));
    pointed_.reset();
    // Only a crank pin drag gives an angle. It is measured from the pivot as it stood when the
    // drag began, with y down as twips run.
    if (drag_ == "crank_pin")
        for (const kinematics::NamedJoint &j : dragJoints_)
            if (j.name == "crank_pivot" || j.name == "crank_centre")
                pointed_ = std::atan2(twips.y() - j.at.y.v, twips.x() - j.at.x.v);
    // Every move starts again from the snapshot taken at the press, not from the last move's
    // result, so moves never build on one another.
    emit dragged(analysis::dragged(*described_, dragLengths_, dragJoints_, drag_,
                                   {float(twips.x()), float(twips.y())}));
}

void DesignHandles::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (path_.size() > 1) {
        QPainterPath line(pixels(path_.front()));
        for (std::size_t i = 1; i < path_.size(); ++i)
            line.lineTo(pixels(path_[i]));
        p.setPen(QPen(QColor(200, 0, 160), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        if (point_) {
            p.setBrush(QColor(200, 0, 160));
            p.drawEllipse(pixels(*point_), 4, 4);
        }
    }
    const int r = reach();
    p.setPen(QPen(Qt::black, 1.5));
    for (const Handle &h : handles_) {
        const QPointF c = pixels(h.at);
        p.setBrush(h.joint == drag_ ? QColor(255, 220, 0) : QColor(Qt::white));
        p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
    }
}

} // namespace window
