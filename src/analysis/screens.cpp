// The analysis of each mechanism screen, from the layout the screen measures.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/screens.h"

#include "framework/navigation.h"
#include "screens/crank_roller_form.h"
#include "screens/crank_shaper_form.h"
#include "screens/crank_slider_form.h"
#include "screens/drag_link_form.h"
#include "screens/pantograph_form.h"
#include "screens/toggle_form.h"
#include "screens/whitworth_form.h"

#include <memory>

namespace analysis {

// The list analyseForm checks a name against before it builds anything; a form left out of it is
// never analysed by name.
QStringList analysedForms() {
    return {QStringLiteral("crank_slider_form"), QStringLiteral("crank_roller_form"),
            QStringLiteral("drag_link_form"),    QStringLiteral("crank_shaper_form"),
            QStringLiteral("whitworth_form"),    QStringLiteral("pantograph_form"),
            QStringLiteral("toggle_form")};
}

// Each qobject_cast yields null for any other class, so the first screen class that matches
// decides the analysis; a widget of none of them gives nothing.
std::optional<Cycle> analyseScreen(const QWidget *form, double step) {
    // The crank-slider's analysis turns at the speed every start runs at.
    if (const auto *f = qobject_cast<const crank_slider_form *>(form))
        return crankSlider(f->mechanismLayout(), kinematics::pace::kCrankSliderStartRpm, step);
    if (const auto *f = qobject_cast<const crank_roller_form *>(form))
        return crankRocker(f->mechanismLayout(), step);
    if (const auto *f = qobject_cast<const drag_link_form *>(form))
        return dragLink(f->mechanismLayout(), step);
    if (const auto *f = qobject_cast<const crank_shaper_form *>(form))
        return crankShaper(f->mechanismLayout(), step);
    if (const auto *f = qobject_cast<const whitworth_form *>(form))
        return whitworth(f->mechanismLayout(), step);
    // The pantograph's analysis takes no step, unlike every other screen's here.
    if (const auto *f = qobject_cast<const pantograph_form *>(form))
        return pantograph(f->mechanismLayout());
    if (const auto *f = qobject_cast<const toggle_form *>(form))
        return toggle(f->mechanismLayout(), step);
    return std::nullopt;
}

std::optional<Cycle> analyseForm(const QString &name, double step) {
    // Checking the list first means no screen is built for an unknown name.
    if (!analysedForms().contains(name))
        return std::nullopt;
    // The unique_ptr owns the unshown form and destroys it on return, after the Cycle has been
    // computed from it; a build that gives null yields nothing.
    const std::unique_ptr<Form> form = navigation::buildUnshown(name);
    return form ? analyseScreen(form.get(), step) : std::nullopt;
}

} // namespace analysis
