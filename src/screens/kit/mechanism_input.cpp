// Finding a screen's input.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/kit/mechanism_input.h"

namespace kit {

std::optional<double> MechanismScreen::shownAngle() const {
    const MechanismInput *in = input();
    if (!in)
        return std::nullopt;
    const InputValue v = in->value();
    const double *angle = std::get_if<double>(&v);
    return angle ? std::optional(*angle) : std::nullopt;
}

MechanismInput *inputOf(const QObject *form) {
    const auto *screen = qobject_cast<const MechanismScreen *>(form);
    return screen ? screen->input() : nullptr;
}

} // namespace kit
