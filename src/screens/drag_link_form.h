// The drag-link: a double-crank four-bar linkage whose shortest link is the ground, so both
// the crank and the follower turn fully, the follower at a varying speed. The crank turns a
// tenth of a radian every 200 ms, or points at the pointer while the right button is held.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/four_bar_form.h"

class drag_link_form : public FourBarForm {
    Q_OBJECT

public:
    drag_link_form();
};
