// The crank-rocker: a four-bar linkage whose shortest link, the crank, turns fully about its
// pivot on the left while the rocker on the right swings to and fro. The crank turns a tenth
// of a radian every 200 ms, or points at the pointer while the right button is held.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/four_bar_form.h"

class crank_roller_form : public FourBarForm {
    Q_OBJECT

public:
    crank_roller_form();
};
