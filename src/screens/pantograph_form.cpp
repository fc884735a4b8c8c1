#include "screens/pantograph_form.h"

using namespace framework;

pantograph_form::pantograph_form()
    : Form(QStringLiteral("pantograph_form"), {.caption = QStringLiteral("pantograph"),
                                               .backColor = rgb(255, 192, 192),
                                               .client = {8280, 6795},
                                               .autoRedraw = true}) {}
