// The crank-slider: a crank turning about a fixed pivot drives, through the connecting rod,
// a slider block along a horizontal guide. The crank turns at the speed set on the scroll
// bar in revolutions per minute, or points at the pointer while the right button is held.
#pragma once

#include "framework/form.h"

class crank_slider_form : public Form {
    Q_OBJECT

public:
    crank_slider_form();

private slots:
    void Form_Load();
    void HScroll1_Change();
    void Timer1_Timer();
    void Form_MouseMove(int button, int shift, float x, float y);

private:
    void startHook();
    void positionFromCrankAngle();

    framework::CommandButton *Command3;
    framework::CommandButton *Command2;
    framework::ScrollBarControl *HScroll1;
    framework::ScrollBarControl *VScroll1;
    framework::TimerControl *Timer1;
    framework::CommandButton *Command1;
    framework::ShapeControl *Shape7;
    framework::LabelControl *Label1;
    framework::ShapeControl *Shape2;
    framework::ShapeControl *Shape1;
    framework::LineControl *Line2;
    framework::LineControl *Line1;

    double crank_dx = 0, crank_dy = 0; // crank vector, pivot to crank pin
    double rod_dx = 0, rod_dy = 0;     // rod extent, crank pin to slider pin, as solved
    double crank_len = 0, rod_len = 0;
    double crank_angle = 0;
    double crank_step = 0; // radians per tick
};
