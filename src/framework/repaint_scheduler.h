// When a form repaints what changed. A tick moves the same few bars many times and a drag
// leaves dots faster than the window can show them: rather than asking Qt for a repaint at
// each change, the form gathers the changed controls and the trace layer's new pixels and
// turns them all into repaints just before Qt repaints the window, so each control is
// repainted once, from where it was last painted to where it ends up.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRectF>
#include <vector>

class QWidget;

namespace framework {

class Canvas;
class Item;

class RepaintScheduler {
public:
    // Repaints `window`, the widget that `canvas` paints on.
    RepaintScheduler(QWidget &window, const Canvas &canvas);

    // Repaints an area of the canvas (twips) that a control covered or now covers.
    void repaintTwips(const QRectF &twips);
    // Takes a changed control into the next repaint; false when the window is not being
    // repainted now and the control must repaint its change on its own.
    bool gather(Item *item);
    // Repaints pixels of the window that the trace layer has just drawn on, with the next
    // repaint if one is being gathered.
    void repaintDrawn(const QRect &pixels);
    // Turns what was gathered into repaints of what each control covered and covers. Called
    // when Qt is about to repaint the window, so that all of it joins that repaint.
    void repaintGathered();

private:
    // Whether changes are gathered until the next repaint, which is then asked for.
    bool gathersChanges();

    QWidget &window_;
    const Canvas &canvas_;
    // Controls changed since the last repaint, each once, and trace layer areas drawn on.
    std::vector<Item *> gathered_;
    std::vector<QRect> gatheredPixels_;
};

} // namespace framework
