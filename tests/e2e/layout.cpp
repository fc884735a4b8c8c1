// Reading a screen's layout table from the form the program builds, and placing it on the real
// screen.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout.h"

#include "framework/canvas.h"
#include "framework/item.h"
#include "framework/navigation.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <memory>

namespace e2e {

namespace {

// Where along a bar to look, the middle first.
constexpr double kAlong[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.25, 0.75};
// Room kept around a point so that antialiased edges of a neighbour do not count.
constexpr double kMarginTwips = 30;

// Projects p onto the segment, with t clamped to [0, 1] so that a point beyond an end is measured
// to that end. A segment of zero length gives t = 0, the distance to p1. For example, with the
// segment (0,0)–(10,0) and p = (15,3), t is 1.5, clamped to 1, so the nearest point is (10,0) and
// the distance is about 5.83.
double distanceToSegment(QPointF p, const QLineF &s) {
    const QPointF d = s.p2() - s.p1();
    const double len2 = QPointF::dotProduct(d, d);
    double t = len2 > 0 ? QPointF::dotProduct(p - s.p1(), d) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = s.p1() + t * d;
    return QLineF(p, nearest).length();
}

// Any of the four properties the object lacks reads as 0.
QRectF boxOf(const QObject *o) {
    return {o->property("Left").toDouble(), o->property("Top").toDouble(),
            o->property("Width").toDouble(), o->property("Height").toDouble()};
}

// The controls of a form (or of a picture box inside it) in their layout order; what lies
// inside a picture box is placed by the box's corner and stands in front of the box.
void collect(const QObject *parent, QPointF offset, const QString &container, QList<Control> &out) {
    // Children are taken in their order under the parent. A child with no object name is not a
    // layout control.
    for (const QObject *child : parent->children()) {
        if (child->objectName().isEmpty())
            continue;
        Control c;
        c.name = child->objectName();
        // A child with X1 is a bar. Its ends are shifted by the corner of the picture box it lies
        // in, so they are in the form's twips.
        if (child->property("X1").isValid()) {
            c.bar = true;
            c.ends = QLineF(child->property("X1").toDouble(), child->property("Y1").toDouble(),
                            child->property("X2").toDouble(), child->property("Y2").toDouble())
                         .translated(offset);
            c.colour = child->property("BorderColor").value<QColor>();
            c.width = child->property("BorderWidth").toDouble();
            c.borderStyle = child->property("BorderStyle").toInt();
        } else if (child->property("Left").isValid() && child->property("Width").isValid()) {
            c.box = boxOf(child).translated(offset);
            if (child->property("FillColor").isValid())
                c.colour = child->property("FillColor").value<QColor>();
            else if (child->property("BackColor").isValid())
                c.colour = child->property("BackColor").value<QColor>();
        } else {
            // A child that is neither a bar nor a box is left out.
            continue;
        }
        const auto *widget = qobject_cast<const QWidget *>(child);
        c.container = container;
        // Everything inside a picture box counts as a widget, since it stands in front of the box.
        c.widget = widget != nullptr || !container.isEmpty();
        c.button = qobject_cast<const QPushButton *>(child) != nullptr;
        // A control that is neither an Item nor a widget keeps the defaults: shown, and not taking
        // the mouse.
        if (const auto *item = qobject_cast<const framework::Item *>(child)) {
            c.takesMouse = item->takesMouse();
            c.shown = item->isShown();
        } else if (widget) {
            c.shown = !widget->isHidden();
            c.takesMouse = true;
        }
        c.caption = child->property("Caption").toString();
        // The box's contents are appended before the box itself, so they come earlier in the
        // front-to-back list. The offset passed down already includes the outer offset, so nested
        // boxes add up.
        if (widget && child->property("Left").isValid())
            collect(child, c.box.topLeft(), c.name, out);
        out.append(c);
    }
}

} // namespace

Layout Layout::of(const QString &form) {
    Layout layout;
    const auto table = navigation::formTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const auto &e) { return form == QLatin1String(e.name); });
    // An unknown name gives a layout with no name, no controls and no menus.
    if (entry == table.end())
        return layout;
    // The built form lives only until the function returns. Only plain values are copied out of
    // it.
    const std::unique_ptr<Form> built(entry->make());
    layout.name = form;
    layout.caption = built->windowTitle();
    layout.client = built->designClientSize();
    layout.back = built->backColor();
    layout.fore = built->foreColor();
    collect(built.get(), {}, {}, layout.controls);

    // Only the first menu bar found is read, and only one level of submenu; each row's own item
    // list stays empty.
    if (const auto *bar = built->findChild<QMenuBar *>()) {
        for (const QAction *title : bar->actions()) {
            MenuItem menu{title->objectName(), title->text(), {}};
            if (const QMenu *sub = title->menu())
                for (const QAction *row : sub->actions())
                    menu.items.append({row->objectName(), row->text(), {}});
            layout.menus_.append(menu);
        }
    }
    return layout;
}

const Control *Layout::find(const QString &control) const {
    const int i = indexOf(control);
    return i < 0 ? nullptr : &controls[i];
}

// The first control with the name wins; -1 when there is none.
int Layout::indexOf(const QString &control) const {
    for (int i = 0; i < controls.size(); ++i)
        if (controls[i].name == control)
            return i;
    return -1;
}

const Control *Layout::buttonCaptioned(const QString &text) const {
    for (const Control &c : controls)
        if (c.button && c.caption == text)
            return &c;
    return nullptr;
}

// Starts at the box's top, so a box with nothing inside gives its top. Only controls whose
// container is this box's name count.
double Layout::lowestInside(const Control &box) const {
    double lowest = box.box.top();
    for (const Control &c : controls)
        if (c.container == box.name)
            lowest = std::max(lowest, c.box.bottom());
    return lowest;
}

// Keeps 100 twips clear of each client edge and grows each control by 60 twips. Bars, hidden
// controls and painted controls that ignore the mouse do not block the point.
bool Layout::bareAt(QPointF p) const {
    const QRectF inside = QRectF(QPointF(0, 0), client).adjusted(100, 100, -100, -100);
    if (!inside.contains(p))
        return false;
    return std::none_of(controls.begin(), controls.end(), [&](const Control &c) {
        return !c.bar && c.shown && (c.widget || c.takesMouse) &&
               c.box.adjusted(-60, -60, 60, 60).contains(p);
    });
}

// An invisible bar (style 0) covers nothing. A visible bar covers points within half its width, in
// twips, plus the margin from its centre line.
bool Layout::covers(const Control &c, QPointF p, double margin) const {
    if (!c.shown)
        return false;
    if (c.bar)
        return c.borderStyle != 0 && distanceToSegment(p, c.ends) <=
                                         c.width * framework::kTwipsPerDesignPixel / 2 + margin;
    return c.box.adjusted(-margin, -margin, margin, margin).contains(p);
}

// Tries the fractions of kAlong in turn. Control j hides the point only if it lies in front of the
// bar: earlier in the list, or a widget, which stands above every painted control. The margin
// keeps the bar's own half-width plus kMarginTwips clear.
std::optional<QPointF> Layout::uncoveredPointAlong(int index, QPointF a, QPointF b) const {
    if (index < 0 || index >= controls.size())
        return std::nullopt;
    const Control &bar = controls[index];
    const double margin = bar.width * framework::kTwipsPerDesignPixel / 2 + kMarginTwips;
    for (const double t : kAlong) {
        const QPointF p = a + t * (b - a);
        bool covered = false;
        for (int j = 0; j < controls.size() && !covered; ++j)
            covered =
                j != index && (j < index || controls[j].widget) && covers(controls[j], p, margin);
        if (!covered)
            return p;
    }
    return std::nullopt;
}

// Looks along the bar's ends as laid out.
std::optional<QPointF> Layout::uncoveredPointOn(int index) const {
    if (index < 0 || index >= controls.size())
        return std::nullopt;
    return uncoveredPointAlong(index, controls[index].ends.p1(), controls[index].ends.p2());
}

QStringList Layout::menuTitles() const {
    QStringList titles;
    for (const MenuItem &m : menus_)
        titles.append(m.caption);
    return titles;
}

// A title match gives row -1 and rows 0. A row match gives its index and how many rows its menu
// has. No match gives the default MenuPath, with title -1.
MenuPath Layout::menuPath(const QString &item) const {
    for (int i = 0; i < menus_.size(); ++i) {
        if (menus_[i].name == item)
            return {i, -1, 0, menus_[i].caption};
        const auto &rows = menus_[i].items;
        for (int j = 0; j < rows.size(); ++j)
            if (rows[j].name == item)
                return {i, j, static_cast<int>(rows.size()), rows[j].caption};
    }
    return {};
}

// The smaller of the two ratios is used, so the whole client area fits. For example, a 600×400
// pixel window over a 9000×6000 twip client area gives a scale of 1/15.
Placement::Placement(const Window &window, const Layout &layout)
    : origin_(window.geometry.topLeft())
    , scale_(std::min(window.geometry.width() / layout.client.width(),
                      window.geometry.height() / layout.client.height())) {}

} // namespace e2e
