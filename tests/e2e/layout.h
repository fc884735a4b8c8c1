// What the end-to-end test knows of a screen: its layout table, read from the very form the
// program builds (so no position is typed in twice), and where that layout lies on the real
// screen once the program shows it in a window.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "x_session.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace e2e {

// One control of a layout table.
struct Control {
    QString name;
    bool bar = false;
    QLineF ends;         // a bar's ends, twips
    QRectF box;          // any other control's box, in the form's twips
    QColor colour;       // a bar's colour, a figure's fill, a picture box's background
    double width = 1;    // a bar's width, design pixels
    int borderStyle = 1; // 0: an invisible bar
    bool button = false; // a command button
    bool widget = false; // a real widget, above every painted control
    bool takesMouse = false;
    bool shown = true;
    QString container; // the picture box it lies inside, if any
    QString caption;

    // A bar drawn thick enough in a colour to be found by its colour.
    bool isColouredBar() const { return bar && shown && borderStyle != 0 && width >= 3; }
};

// Where a menu item stands: the index of its title on the menu bar, and for an item in a
// submenu its row among how many.
struct MenuPath {
    int title = -1;
    int row = -1;
    int rows = 0;
    QString caption;
};

class Layout {
public:
    // Builds the named form as the program does and reads its layout; an empty layout for
    // a name the program does not have.
    static Layout of(const QString &form);

    QString name;
    QString caption;
    QSizeF client;
    QColor back;
    QColor fore;
    // Front to back, as the layout table lists them.
    QList<Control> controls;

    const Control *find(const QString &control) const;
    int indexOf(const QString &control) const;
    const Control *buttonCaptioned(const QString &caption) const;
    // The lowest bottom edge, in the form's twips, of the controls inside a picture box.
    double lowestInside(const Control &box) const;
    // Whether a press at the point is the form's own: inside the client area, with no
    // widget, label or picture there.
    bool bareAt(QPointF twips) const;
    // A point of the segment from a to b, where the bar of that index now lies, that no
    // control in front of the bar covers as laid out; the middle when it is free.
    std::optional<QPointF> uncoveredPointAlong(int index, QPointF a, QPointF b) const;
    std::optional<QPointF> uncoveredPointOn(int index) const;

    // The menu bar's titles, left to right, and where an item stands in it.
    QStringList menuTitles() const;
    MenuPath menuPath(const QString &item) const;

private:
    struct MenuItem {
        QString name;
        QString caption;
        QList<MenuItem> items;
    };
    bool covers(const Control &c, QPointF p, double margin) const;

    QList<MenuItem> menus_;
};

// Where a layout lies in a window on the screen: the design client area scaled uniformly
// into the window, from its top-left corner.
class Placement {
public:
    Placement(const Window &window, const Layout &layout);
    QPointF pixel(QPointF twips) const { return origin_ + twips * scale_; }
    QRectF pixel(const QRectF &twips) const {
        return {pixel(twips.topLeft()), twips.size() * scale_};
    }

private:
    QPointF origin_;
    double scale_;
};

} // namespace e2e
