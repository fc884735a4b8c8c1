// Moving between the program's forms. One form is loaded at a time: showing a form builds it
// afresh from its layout, runs its Load and shows it maximised; unloading stops its timers at
// once and deletes it later, so the handler that unloads it runs on safely.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"

#include <QString>
#include <memory>
#include <span>

namespace navigation {

struct FormEntry {
    const char *name;
    Form *(*make)();
};

// Makes forms buildable by name. The program registers its forms as it starts, before main()
// runs, from a source that every program linking the core compiles in; so a program that only
// calls show() finds them all, with no set-up of its own.
void addForms(std::span<const FormEntry> entries);
// The forms registered, in the order they were added.
std::span<const FormEntry> formTable();

// Whether a form of that name exists in the program.
bool exists(const QString &name);
// Builds the named form from its layout, runs its Load and shows it maximised; a form
// still loaded is unloaded first. Null for a name the program does not have.
Form *show(const QString &name);
// Builds the named form and runs its Load, as show() does, but neither shows it nor makes it
// the loaded form: for drawing or analysing a screen with no window. Null for a name the
// program does not have.
std::unique_ptr<Form> buildUnshown(const QString &name);
// The one loaded form, or null.
Form *loaded();
void unload(Form *form);
// Ends the program: every form goes at once and no further handler runs.
void endProgram();
// Whether the program has been ended since the last form was shown.
bool programEnded();

} // namespace navigation
