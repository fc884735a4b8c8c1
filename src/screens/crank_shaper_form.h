// The crank shaper: the quick-return drive of a shaping machine. A crank turning about a
// fixed centre carries a sliding block up and down a slotted lever, which swings about a
// pivot straight below the crank centre; a link from the lever's tip pushes the ram along a
// horizontal guide. The crank is shorter than the distance between the centres, so the
// lever only swings and the ram's return stroke takes about a third of the turn.
#pragma once

#include "framework/form.h"

class crank_shaper_form : public Form {
    Q_OBJECT

public:
    crank_shaper_form();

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
    framework::ShapeControl *Shape12;
    framework::ShapeControl *Shape9;
    framework::ShapeControl *Shape8;
    framework::ShapeControl *Shape1;
    framework::LineControl *Line3;
    framework::LineControl *Line5;
    framework::LineControl *Line4;
    framework::LineControl *Line2;
    framework::LineControl *Line1;

    double crank_angle = 0; // crank centre to crank pin
    double frame_len = 0, crank_len = 0, block_len = 0, lever_len = 0, link_len = 0;
    double crank_dx = 0, crank_dy = 0; // crank pin minus crank centre
    double lever_dx = 0, lever_dy = 0; // lever tip minus lever pivot
    double link_dx = 0, link_dy = 0;   // ram pin minus lever tip
    double ram_dy = 0;                 // ram pin's height above the lever pivot, negative
    double swing_angle = 0;            // lever from the upward vertical, positive towards +x
    double lever_angle = 0;            // lever pivot to lever tip
    double link_angle = 0;             // lever tip to ram pin
};
