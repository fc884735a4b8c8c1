#include "screens/drag_link_form.h"

using namespace framework;

drag_link_form::drag_link_form()
    : Form(QStringLiteral("drag_link_form"), {.caption = QStringLiteral("牽桿機構"),
                                              .backColor = rgb(255, 192, 192),
                                              .client = {8145, 6030},
                                              .autoRedraw = true}) {}
