// The splash screen: its layout table and its scrolling welcome.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/caption_form.h"

#include "framework/navigation.h"

using namespace framework;

namespace {
const QColor kTitle = rgb(192, 64, 0);
const QColor kWelcomeBox = rgb(255, 224, 192);
// How far the greeting scrolls on each tick.
constexpr float kMarqueeStep = 10;
} // namespace

//: The window's title, left as the form's name in Chinese; in English the program's name.
Caption_form::Caption_form()
    : Form(QStringLiteral("Caption_form"),
           {.caption = tr("Form1"), .backColor = rgb(0, 0, 255), .client = {8370, 6180}}) {
    Timer1 = timer("Timer1", 10);
    Picture1 = pictureBox("Picture1", {2520, 4560, 3132, 732}, kWelcomeBox);
    Label4 = label("Label4", {1680, 120, 1332, 372}, tr("本系統！"),
                   {.font = ming(16.5), .backColor = kWelcomeBox}, Picture1);
    Label3 = label("Label3", {240, 120, 1452, 372}, tr("歡迎使用"),
                   {.font = ming(16.5), .backColor = kWelcomeBox}, Picture1);
    image("Image1", {360, 3840, 7908, 1932}, QStringLiteral(":/car.svg"));
    label("Label2", {1680, 2040, 6015, 1215}, tr("電腦動畫模擬"),
          {.font = ming(48, true, true),
           .foreColor = kTitle,
           .backStyle = LabelControl::TransparentBack});
    label("Label1", {960, 600, 6615, 1095}, tr("機構教學軟體-"),
          {.font = ming(48, true, true),
           .foreColor = kTitle,
           .backStyle = LabelControl::TransparentBack});

    Picture1->setToolTip(tr("請按此紐進入主畫面"));
    Picture1->setMouseIcon(QStringLiteral(":/hand_cursor.png"), {11, 0});

    connect(Timer1, &TimerControl::Timer, this, &Caption_form::scrollWelcome);
    connect(Picture1, &PictureBox::Click, this, &Caption_form::enterMainScreen);
}

// One marquee step: "歡迎使用" scrolls left and wraps round past the box's right edge;
// "本系統！" rides on its right edge while that edge is inside the box, and otherwise
// finishes its own way out on the left.
void Caption_form::scrollWelcome() {
    Label3->setLeft(Label3->left() - kMarqueeStep);
    if (Label3->left() + Label3->width() < 0)
        Label3->setLeft(Picture1->boxWidth());
    if (Label3->left() + Label3->width() < Picture1->boxWidth())
        Label4->setLeft(Label3->left() + Label3->width());
    else
        Label4->setLeft(Label4->left() - kMarqueeStep);
}

void Caption_form::enterMainScreen() {
    navigation::unload(this);
    navigation::show(QStringLiteral("MainForm"));
}
