// The toggle press: a hand lever about the wall pivot U carries, at its midpoint D, a rod
// hanging down to the knee J of a toggle whose lower link turns about G below U and whose
// slider link pushes a block along the floor. As the lever comes down toward the level
// the toggle straightens, the block squeezes the workpiece against the fixed block, and
// the label shows the force amplification factor. The lever points from U at the pointer
// while the right button is held.
#pragma once

#include "framework/form.h"

class toggle_form : public Form {
    Q_OBJECT

public:
    toggle_form();

private slots:
    void Form_Load();
    void Form_MouseMove(int button, int shift, float x, float y);

private:
    void placeLinks();
    void placePins();
    void squeezeWorkpiece();
    void showFactor();

    framework::CommandButton *Command1;
    framework::LabelControl *Label2;
    framework::ShapeControl *Shape14;
    framework::LineControl *Line10;
    framework::LineControl *Line9;
    framework::ShapeControl *Shape6;
    framework::ShapeControl *Shape5;
    framework::ShapeControl *Shape3;
    framework::ShapeControl *Shape2;
    framework::LineControl *Line7;
    framework::LineControl *Line6;
    framework::LineControl *Line5;
    framework::LineControl *Line4;
    framework::LineControl *Line3;
    framework::LineControl *Line2;

    double lever_len = 0;              // the hand lever UE; each toggle link is half of it
    double rod_len = 0;                // the rod DJ, as far as G lies below U
    double plate_len = 0;              // the plate above the lever's midpoint
    double handle_len = 0;             // the handle beyond the lever's end E
    double lever_angle = 0;            // the lever's direction from U, above the level
    double lever_dx = 0, lever_dy = 0; // the lever vector UE
};
