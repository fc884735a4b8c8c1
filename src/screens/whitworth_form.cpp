#include "screens/whitworth_form.h"

using namespace framework;

whitworth_form::whitworth_form()
    : Form(QStringLiteral("whitworth_form"), {.caption = QStringLiteral("Form1"),
                                              .backColor = rgb(255, 192, 192),
                                              .client = {9480, 6795},
                                              .autoRedraw = true}) {}
