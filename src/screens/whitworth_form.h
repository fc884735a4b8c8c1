// The Whitworth quick-return mechanism: a long crank turning about a fixed centre carries a
// sliding block round a slotted lever whose pivot sits just above the crank centre, so the
// lever makes full turns, fast on one side and slow on the other. A link from the lever's
// short end, beyond the pivot, drives the ram along a guide level with the pivot.
#pragma once

#include "framework/form.h"

class whitworth_form : public Form {
    Q_OBJECT

public:
    whitworth_form();

private slots:
    void Form_Load();
    void Timer1_Timer();
    void Form_MouseMove(int button, int shift, float x, float y);

private:
    void startHook();
    void solve();
    void solveLever();
    void solveLink();
    void placeFigures();

    framework::CommandButton *Command3;
    framework::TimerControl *Timer1;
    framework::CommandButton *Command2;
    framework::CommandButton *Command1;
    framework::ShapeControl *Shape4;
    framework::ShapeControl *Shape3;
    framework::ShapeControl *Shape2;
    framework::ShapeControl *Shape1;
    framework::LineControl *Line3;
    framework::LineControl *Line5;
    framework::LineControl *Line4;
    framework::LineControl *Line2;
    framework::LineControl *Line1;

    double crank_angle = 0; // crank centre to crank pin
    double lever_angle = 0; // lever pivot towards the crank pin and the long end
    double frame_dy = 0;    // lever pivot above the crank centre, as the frame line gives it
    double crank_len = 0, block_len = 0, link_len = 0;
    double short_arm = 0, long_arm = 0; // lever pivot to the lever's short and long ends
    double crank_dx = 0, crank_dy = 0;  // crank pin minus crank centre
    double link_dx = 0, link_dy = 0;    // ram pin minus the lever's short end
};
