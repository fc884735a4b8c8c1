// The crank-rocker: a four-bar linkage whose shortest link, the crank, turns fully about its
// pivot on the left while the rocker on the right swings to and fro. The crank turns a tenth
// of a radian every 200 ms, or points at the pointer while the right button is held.
#pragma once

#include "framework/form.h"
#include "screens/four_bar.h"

class crank_roller_form : public Form {
    Q_OBJECT

public:
    crank_roller_form();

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

    // The rocker is the linkage's follower: rocker_len, rocker_angle and diag_rocker_angle
    // are its follower_len, follower_angle and diag_follower_angle.
    screens::FourBar linkage;
    double crank_angle = 0;
};
