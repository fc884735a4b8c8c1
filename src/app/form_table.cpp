// Every form of the program, by name; navigation builds them from here.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/caption_form.h"
#include "app/main_form.h"
#include "framework/navigation.h"
#include "screens/crank_roller_form.h"
#include "screens/crank_shaper_form.h"
#include "screens/crank_slider_form.h"
#include "screens/drag_link_form.h"
#include "screens/pantograph_form.h"
#include "screens/toggle_form.h"
#include "screens/whitworth_form.h"

namespace {
template <typename F> Form *make() {
    return new F;
}

const navigation::FormEntry kForms[] = {
    {"Caption_form", make<Caption_form>},
    {"MainForm", make<MainForm>},
    {"crank_slider_form", make<crank_slider_form>},
    {"crank_roller_form", make<crank_roller_form>},
    {"drag_link_form", make<drag_link_form>},
    {"crank_shaper_form", make<crank_shaper_form>},
    {"whitworth_form", make<whitworth_form>},
    {"pantograph_form", make<pantograph_form>},
    {"toggle_form", make<toggle_form>},
};
} // namespace

std::span<const navigation::FormEntry> navigation::formTable() {
    return kForms;
}
