#include "screens/crank_roller_form.h"

using namespace framework;

crank_roller_form::crank_roller_form()
    : Form(QStringLiteral("crank_roller_form"), {.caption = QStringLiteral("曲柄搖桿機構"),
                                                 .backColor = rgb(255, 192, 192),
                                                 .client = {8145, 6030},
                                                 .autoRedraw = true}) {}
