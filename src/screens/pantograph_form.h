// The pantograph: a parallelogram linkage about one fixed pivot O. The tracer point P at the
// end of the long bar follows the pointer while the right button is held, and the pen point
// Q on the bar BC, on the line from O to P, draws the same path reduced about O. Each
// accepted pointer position leaves a dot at the pointer and a dot at the pen point.
#pragma once

#include "framework/form.h"

class pantograph_form : public Form {
    Q_OBJECT

public:
    pantograph_form();

private slots:
    void Form_Load();
    void Form_MouseDown(int button, int shift, float x, float y);
    void Form_MouseMove(int button, int shift, float x, float y);
    void Command1_Click();

private:
    bool solveAngles(float x, float y);
    void placeLinkage();
    void placePenAndTracer(float x, float y);

    framework::CommandButton *Command2;
    framework::CommandButton *Command1;
    framework::ShapeControl *Shape7;
    framework::LineControl *Line6;
    framework::ImageControl *Image2;
    framework::ImageControl *Image1;
    framework::ShapeControl *Shape5;
    framework::ShapeControl *Shape2;
    framework::LineControl *Line5;
    framework::LineControl *Line4;
    framework::LineControl *Line3;
    framework::LineControl *Line2;

    double oa_len = 0;                // bar OA, and the length given to BC
    double ap_len = 0;                // long bar from A to the tracer point P
    double bc_len = 0;                // bar BC: equal to OA, so that OACB is a parallelogram
    double ob_len = 0;                // bar OB, and the distance from A to C along the long bar
    double plate_len = 0;             // the plate beside pin C
    double pen_dist = 0;              // the pen point's distance from B along BC
    float reach_dx = 0, reach_dy = 0; // pointer minus O
    double reach = 0;                 // distance from O to the pointer
    double reach_angle = 0;           // direction from O to the pointer
    double theta_oa = 0;              // direction of OA and of BC
    double theta_ap = 0;              // direction of AP and of OB
    double pen_x = 0, pen_y = 0;      // the pen point Q
};
