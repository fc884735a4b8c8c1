// What the screen shows while the design section is open: a handle on each joint that sets the
// design's lengths, which a left drag moves, and the path of a chosen coupler point with the
// point where it stands now. A left click on the coupler picks the point. The right button,
// and the left anywhere else, still go to the screen as described.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/coupler.h"
#include "analysis/lengths.h"
#include "window/form_overlay.h"

#include <QPointF>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace window {

class DesignHandles : public FormOverlay {
    Q_OBJECT
public:
    struct Handle {
        std::string joint;
        QPointF at; // twips, the window's frame
    };

    explicit DesignHandles(framework::Form *form);

    // The mechanism as it stands: its design and lengths, and its joints at the present input.
    void showAt(const kinematics::AnyDesign &described, const analysis::Lengths &lengths,
                const kinematics::Joints &joints);
    // A coupler point's path over the reach and where it stands now (twips); an empty path
    // takes both away.
    void setCouplerPath(std::vector<QPointF> path, std::optional<QPointF> point);

    const std::vector<Handle> &handles() const { return handles_; }
    const std::vector<QPointF> &couplerPath() const { return path_; }
    // The joint a drag moves now, if any.
    const std::string &dragging() const { return drag_; }
    // While the crank pin is dragged, the crank's angle towards the pointer (y down, as the
    // screen holds it): the crank is to point there, its pin under the pointer.
    std::optional<double> pointedAngle() const { return pointed_; }
    // Half a handle's side, in pixels, as drawn and as a press finds it.
    int reach() const;

signals:
    // While a handle is dragged: the lengths with its joint where the pointer is.
    void dragged(const analysis::Lengths &lengths);
    // The drag ended: the change is one step to undo.
    void dragFinished();
    // A left click on the coupler away from any handle.
    void couplerPicked(const analysis::CouplerPoint &point);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool press(QPointF pixel);
    QRegion marksRegion() const;
    void move(QPointF pixel);

    std::optional<kinematics::AnyDesign> described_;
    analysis::Lengths lengths_;
    kinematics::Joints joints_;
    std::vector<Handle> handles_;
    std::vector<QPointF> path_;
    std::optional<QPointF> point_;
    // A drag's joint, and the lengths and joints as they stood when it began.
    std::string drag_;
    analysis::Lengths dragLengths_;
    kinematics::Joints dragJoints_;
    std::optional<double> pointed_;
};

} // namespace window
