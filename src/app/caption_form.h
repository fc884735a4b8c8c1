// The splash screen: the program's two-line title, a car picture, and a welcome box in
// which the greeting scrolls from right to left. A click on the box opens the main screen.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/form.h"

class Caption_form : public Form {
    Q_OBJECT

public:
    Caption_form();

private slots:
    void scrollWelcome();
    void enterMainScreen();

private:
    framework::TimerControl *Timer1;
    framework::PictureBox *Picture1;
    framework::LabelControl *Label4;
    framework::LabelControl *Label3;
};
