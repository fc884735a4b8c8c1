#include "screens/toggle_form.h"

using namespace framework;

toggle_form::toggle_form()
    : Form(QStringLiteral("toggle_form"), {.caption = QStringLiteral("toggle"),
                                           .backColor = rgb(255, 192, 192),
                                           .client = {8415, 6735},
                                           .autoRedraw = false}) {}
