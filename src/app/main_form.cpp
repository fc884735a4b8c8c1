// The main screen: the menu of mechanisms.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/main_form.h"

#include "framework/navigation.h"

using namespace framework;

//: The window's title, left as the form's name in Chinese; in English the program's name.
MainForm::MainForm()
    : Form(QStringLiteral("MainForm"),
           {.caption = tr("Form2"), .backColor = rgb(128, 255, 255), .client = {9480, 6525}}) {
    Timer1 = timer("Timer1", 100);
    Image1 = image("Image1", {4680, 960, 6936, 3180}, QStringLiteral(":/jet.svg"));
    image("Image3", {0, 0, 12240, 8520}, QStringLiteral(":/sky.png"));

    // The menu bar, in order; an item with items under it opens them as a submenu.
    MenuItem *member = menu("member", tr("成員"));
    menu("instructer", tr("老師"), member);
    menu("student", tr("學生"), member);
    MenuItem *four_bar = menu("four_bar", tr("四連桿組"));
    MenuItem *crank_slider = menu("crank_slider", tr("曲柄滑塊機構"), four_bar);
    MenuItem *crank_roller = menu("crank_roller", tr("曲柄搖桿機構"), four_bar);
    MenuItem *drag_link = menu("drag_link", tr("牽桿機構"), four_bar);
    MenuItem *quick_return = menu("quick_return", tr("急回機構"));
    MenuItem *crank_shaper = menu("Crank_shaper", tr("曲柄式牛頭刨床"), quick_return);
    MenuItem *whitworth = menu("whitworth", tr("惠氏機構"), quick_return);
    MenuItem *pantograph = menu("pantograph", tr("平行機構"));
    MenuItem *toggle = menu("toggle", tr("肘節機構"));
    menu("description", tr("說明"));
    MenuItem *project_end = menu("project_end", tr("結束"));
    MenuItem *program_end = menu("program_end", tr("結束程式執行"), project_end);

    connect(Timer1, &TimerControl::Timer, this, &MainForm::flyPicture);
    const std::pair<MenuItem *, const char *> screens[] = {
        {crank_slider, "crank_slider_form"},
        {crank_roller, "crank_roller_form"},
        {drag_link, "drag_link_form"},
        {crank_shaper, "crank_shaper_form"},
        {whitworth, "whitworth_form"},
        {pantograph, "pantograph_form"},
        {toggle, "toggle_form"},
    };
    for (const auto &[item, form] : screens)
        connect(item, &MenuItem::Click, this,
                [this, name = QString::fromLatin1(form)] { open(name); });
    connect(program_end, &MenuItem::Click, this, [] { navigation::endProgram(); });
}

// One step of the flying picture: left and a little down; once its right edge has passed
// the window's left edge it enters again from beyond the right edge, at the top.
void MainForm::flyPicture() {
    Image1->setLeft(Image1->left() - 200);
    Image1->setTop(Image1->top() + 35);
    if (Image1->left() + Image1->width() < 0) {
        Image1->setLeft(outerWidth());
        Image1->setTop(0);
    }
}

void MainForm::open(const QString &form) {
    if (!navigation::exists(form))
        return;
    navigation::unload(this);
    navigation::show(form);
}
