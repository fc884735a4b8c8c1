// What the crank shaper and Whitworth screens share: both turn a crank that slides a block along
// a slotted lever, and the lever drives a ram through a link. Each screen lays out its own
// controls and solves its own mechanism; the crank drive, the phase and back buttons, the
// colours the phase stamps its bars in and the placing of the four shared bars are the same
// for both.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/cycle.h"
#include "framework/form.h"
#include "framework/line_control.h"
#include "kinematics/quick_return.h"
#include "screens/kit/crank_drive.h"
#include "screens/kit/fit.h"
#include "screens/kit/laid_out.h"
#include "screens/kit/mechanism_input.h"
#include "screens/kit/place.h"

#include <functional>
#include <type_traits>

class QuickReturnForm : public Form, public kit::MechanismScreen {
    Q_OBJECT
    Q_INTERFACES(kit::MechanismScreen)

public:
    using Form::Form;

    // The crank drive.
    kit::MechanismInput *input() const override { return drive_; }
    std::optional<double> shownAngle() const override {
        return atRest_ && restAngle_ ? drive_->held(restAngle_()) : drive_->angle();
    }
    // The screen's own layout, changed or as described: the fixed parts standing on the lever
    // pivot and the ram's guide go where the layout puts them, and the crank turns on from
    // where it stands, held within what the new lengths let it reach.
    bool redesign(const kinematics::AnyLayout &layout) override {
        return redesign_ && redesign_(layout);
    }

protected:
    struct Parts {
        framework::CommandButton *runButton, *phaseButton, *backButton;
        framework::TimerControl *tickTimer;
        framework::LineControl *crank, *block, *lever, *link;
    };

    // Binds the screen to its mechanism, whose design, layout and pose the screen holds (and
    // which must outlive it): the lengths are measured from the design at load, each start
    // takes the crank's direction from the pose, and each step solves the layout at the
    // crank's angle, keeps the pose, places the three shared bars on its joints and the block
    // along the lever, and lets `show` place the screen's own figures. `moving` are those
    // figures, which a redesign puts back as laid out; `stand` places the fixed parts for a
    // layout, from their laid-out places (kept here) and the layout's change from the
    // described one.
    template <class Design, class Layout, class Pose>
    void bindMechanism(const Parts &parts, const Design &design, Layout &layout, Pose &pose,
                       std::type_identity_t<std::function<void(const Pose &)>> show,
                       const QList<QObject *> &moving,
                       std::type_identity_t<std::function<void(const Layout &)>> stand) {
        connect(this, &Form::Load, this, [this, &design, &layout, &pose] {
            layout = measure(design);
            pose = restPose(design);
            blockLen_ = kinematics::length(design.block);
        });
        auto solveAndShow = [this, &layout, &pose, show = std::move(show)](double angle) {
            pose = solve(layout, angle);
            placeBars(pose);
            show(pose);
        };
        bindDrive(parts, pose, [this, solveAndShow](double angle) {
            atRest_ = false;
            solveAndShow(angle);
        });
        restAngle_ = [&design] { return crankDirection(restPose(design)); };
        moving_ = moving;
        moving_ << parts.crank << parts.block << parts.lever << parts.link;
        laidOut_.keep(moving_);
        redesign_ = [this, &design, &layout, &pose, solveAndShow,
                     stand = std::move(stand)](const kinematics::AnyLayout &given) {
            const auto *changed = std::get_if<Layout>(&given);
            if (!changed || !analysis::reach(*changed))
                return false;
            const bool described = *changed == measure(design);
            layout = *changed;
            drive_->setReach(
                described ? std::nullopt
                          : kit::assembledReach(analysis::reach(layout), [&layout](double a) {
                                const Pose p = solve(layout, a);
                                return kit::finite(p.lever) && kit::finite(p.link);
                            }));
            stand(layout);
            // The described layout on a mechanism that has not moved yet puts back the picture
            // as laid out, which no solve gives to the last bit.
            if (atRest_ && described) {
                laidOut_.restore(moving_);
                pose = restPose(design);
            } else {
                solveAndShow(atRest_ ? drive_->held(crankDirection(restPose(design)))
                                     : drive_->angle());
            }
            kit::fitMotion(*this, layout, measure(design));
            return true;
        };
    }

    // The laid-out places of the screen's controls, for `stand` to move its fixed parts from.
    kit::LaidOut laidOut_;

private:
    void bindDrive(const Parts &parts, const kinematics::quick_return::Bars &pose,
                   std::function<void(double)> turnTo);
    void placeBars(const kinematics::quick_return::Bars &pose);

    Parts parts_{};
    double blockLen_ = 0; // the sliding block's, as designed
    kit::CrankDrive *drive_ = nullptr;
    bool atRest_ = true; // nothing has moved the mechanism since load
    QList<QObject *> moving_;
    std::function<bool(const kinematics::AnyLayout &)> redesign_;
    std::function<double()> restAngle_; // the crank's direction as laid out
};
