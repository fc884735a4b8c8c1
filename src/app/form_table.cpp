// Every form of the program, registered with navigation as the program starts: the splash and
// main screens, and each mechanism's screen as the registry lists it. Compiled into every
// program that links the core, so its forms are there before main() runs.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/caption_form.h"
#include "app/main_form.h"
#include "framework/navigation.h"
#include "registry/registry.h"

#include <vector>

namespace {

template <typename F> Form *make() {
    return new F;
}

[[maybe_unused]] const bool registered = [] {
    std::vector<navigation::FormEntry> forms = {{"Caption_form", make<Caption_form>},
                                                {"MainForm", make<MainForm>}};
    for (const registry::Mechanism &m : registry::all())
        forms.push_back({m.form, m.build});
    navigation::addForms(forms);
    return true;
}();

} // namespace
