// Fitting a changed design's motion into the window.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/kit/fit.h"

#include "analysis/cycle.h"
#include "framework/navigation.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kit {

QRectF motionBox(const kinematics::AnyLayout &layout) {
    // A sample a degree passes each joint close enough to its furthest place: a crank of four
    // times the longest described length sweeps under 30 twips a degree, well within the
    // figures' reach added round it. It is the cycle the analysis window has just worked out
    // for its curves, which the analysis keeps.
    const analysis::Cycle cycle = analysis::analyse(layout, 1);
    // The Whitworth's lever reaches its long arm past the pivot from the short arm's pin, and
    // that end is no joint.
    const auto *whitworth = std::get_if<kinematics::whitworth::Layout>(&layout);
    const double beyond = whitworth ? whitworth->long_arm / whitworth->short_arm : 0;
    QRectF box;
    const auto add = [&box](double x, double y) {
        if (std::isfinite(x) && std::isfinite(y))
            box |= QRectF(x - kFigureReach, y - kFigureReach, 2 * kFigureReach, 2 * kFigureReach);
    };
    for (const analysis::Sample &sample : cycle.samples) {
        QPointF pivot, pin;
        for (const kinematics::NamedJoint &joint : sample.joints) {
            add(joint.at.x.v, joint.at.y.v);
            const QPointF at(joint.at.x.v, joint.at.y.v);
            if (joint.name == "lever_pivot")
                pivot = at;
            else if (joint.name == "link_pin")
                pin = at;
        }
        if (whitworth) {
            const QPointF end = pivot + (pivot - pin) * beyond;
            add(end.x(), end.y());
        }
    }
    return box;
}

namespace {

// What the described screen draws as laid out, without its captions, with its motion's box:
// taken once for each screen, from a copy built unshown, as the screen on show may be changed
// already.
QRectF describedBox(const framework::Form &form, const kinematics::AnyLayout &described) {
    static QHash<QString, QRectF> boxes;
    const auto known = boxes.constFind(form.objectName());
    if (known != boxes.cend())
        return *known;
    const std::unique_ptr<framework::Form> copy = navigation::buildUnshown(form.objectName());
    const QRectF box = motionBox(described) |
                       (copy ? copy->drawingBounds(framework::Form::Captions::Left) : QRectF());
    boxes.insert(form.objectName(), box);
    return box;
}

} // namespace

QRectF motionExtent(const framework::Form &form, const kinematics::AnyLayout &layout,
                    const kinematics::AnyLayout &described) {
    const QRectF client(QPointF(), form.designClientSize());
    if (layout == described)
        return client;
    QRectF changed = motionBox(layout) | form.drawingBounds(framework::Form::Captions::Left);
    const QRectF was = describedBox(form, described);
    if (!was.isEmpty())
        changed.adjust(std::max(0.0, client.left() - was.left()),
                       std::max(0.0, client.top() - was.top()),
                       -std::max(0.0, was.right() - client.right()),
                       -std::max(0.0, was.bottom() - client.bottom()));
    if (!changed.isValid())
        return client;
    const QRectF box = client | changed;
    if (box == client)
        return client;
    // The scale goes down in steps of a sixteenth, not with every hair of a length: a slider's
    // drag then redraws the whole screen at a new scale only now and then, and the screen
    // stands still under the pointer between.
    const double need = std::max(box.width() / client.width(), box.height() / client.height());
    const double step = 1.0625;
    const double ratio = std::pow(step, std::ceil(std::log(need) / std::log(step) - 1e-9));
    return {box.topLeft(), QSizeF(std::max(box.width(), client.width() * ratio),
                                  std::max(box.height(), client.height() * ratio))};
}

void fitMotion(framework::Form &form, const kinematics::AnyLayout &layout,
               const kinematics::AnyLayout &described) {
    form.setExtent(motionExtent(form, layout, described));
}

} // namespace kit
