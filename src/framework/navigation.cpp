// Moving between the forms, one loaded at a time.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/navigation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace navigation {

namespace {

QPointer<Form> current;
bool ended = false;

// Filled before main() by the registrations of other sources, whose order among themselves
// the language leaves open: so built on first use rather than at a namespace's scope.
std::vector<FormEntry> &registered() {
    static std::vector<FormEntry> forms;
    return forms;
}

const FormEntry *find(const QString &name) {
    const auto table = formTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const FormEntry &entry) {
        return name == QLatin1String(entry.name);
    });
    return it == table.end() ? nullptr : &*it;
}

// Maximised on the screen; without a window manager (a bare X server) maximising alone
// leaves the window at its own size, so it is also given the screen's available area.
void showMaximised(Form *form) {
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form->setGeometry(screen->availableGeometry());
    form->showMaximized();
}

} // namespace

void addForms(std::span<const FormEntry> entries) {
    registered().insert(registered().end(), entries.begin(), entries.end());
}

std::span<const FormEntry> formTable() {
    return registered();
}

bool exists(const QString &name) {
    return find(name) != nullptr;
}

std::unique_ptr<Form> buildUnshown(const QString &name) {
    const FormEntry *entry = find(name);
    if (!entry)
        return nullptr;
    std::unique_ptr<Form> form(entry->make());
    emit form->Load();
    return form;
}

Form *show(const QString &name) {
    const FormEntry *entry = find(name);
    if (!entry)
        return nullptr;
    if (current)
        unload(current);
    ended = false;
    Form *form = entry->make();
    current = form;
    emit form->Load();
    // Load may itself have moved on to another form.
    if (current != form || form->isUnloaded())
        return current;
    showMaximised(form);
    form->giveInitialFocus();
    return form;
}

Form *loaded() {
    return current && !current->isUnloaded() ? current.data() : nullptr;
}

void unload(Form *form) {
    if (!form)
        return;
    if (current == form)
        current = nullptr;
    form->unloadNow();
}

void endProgram() {
    if (current)
        unload(current);
    ended = true;
    QCoreApplication::exit(0);
}

bool programEnded() {
    return ended;
}

} // namespace navigation
