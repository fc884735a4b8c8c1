// The main screen: a sky with an aircraft flying across it, and the menu bar that opens the
// mechanism screens and ends the program.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"

class MainForm : public Form {
    Q_OBJECT

public:
    MainForm();

private slots:
    void flyPicture();

private:
    // Unloads this screen and shows the named one; a name the program has no form for
    // leaves the main screen as it is.
    void open(const QString &form);

    framework::TimerControl *Timer1;
    framework::ImageControl *Image1;
};
