// The drag-link: a double-crank four-bar linkage whose shortest link is the ground, so both
// the crank and the follower turn fully, the follower at a varying speed. The crank turns a
// tenth of a radian every 200 ms, or points at the pointer while the right button is held.
#pragma once

#include "framework/form.h"
#include "screens/four_bar.h"

class drag_link_form : public Form {
    Q_OBJECT

public:
    drag_link_form();

private slots:
    void Form_Load();
    void Timer1_Timer();
    void Form_MouseMove(int button, int shift, float x, float y);

private:
    void startHook();

    framework::CommandButton *Command3;
    framework::CommandButton *Command2;
    framework::TimerControl *Timer1;
    framework::CommandButton *Command1;
    framework::ShapeControl *Shape1;
    framework::ShapeControl *Shape2;
    framework::LineControl *Line4;
    framework::LineControl *Line3;
    framework::LineControl *Line2;

    screens::FourBar linkage;
    double crank_angle = 0;
};
