#include "screens/crank_shaper_form.h"

using namespace framework;

crank_shaper_form::crank_shaper_form()
    : Form(QStringLiteral("crank_shaper_form"), {.caption = QStringLiteral("曲柄式牛頭刨床"),
                                                 .backColor = rgb(255, 192, 192),
                                                 .client = {7860, 5685},
                                                 .autoRedraw = true}) {}
