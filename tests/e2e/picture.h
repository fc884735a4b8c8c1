// Reading a screenshot: colours at points, ink that stands out from a background, the runs
// of ink that make up menu titles and menu rows, and whether a caption's ink is Chinese
// glyphs rather than the empty boxes a font without them leaves.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace e2e::picture {

// Sum of the channels' differences.
int distance(QRgb a, QRgb b);
bool sameColour(QRgb a, const QColor &b, int tolerance);

// Whether some pixel within `radius` of the point has the colour, every channel within
// the tolerance.
bool colourNear(const QImage &image, QPointF at, const QColor &colour, int radius = 1,
                int tolerance = 24);
int countColour(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 24);
// How many pixels were one colour in the first picture and are another in the second: what
// a moving bar uncovered.
int countTurned(const QImage &before, const QColor &was, const QImage &after, const QColor &now,
                int tolerance = 24);

// The colour that most pixels of the area have: its background.
QRgb dominantColour(const QImage &image, const QRect &area);

// The colour that most pixels of the area's edge have: the background of text inside it,
// even where the background is shaded and the text's own colour is the commonest one.
QRgb edgeColour(const QImage &image, const QRect &area);

// Ink is what differs from the background (by default the edge colour) by at least half the
// strongest contrast in the area (so that antialiased edges count once, not twice); nothing is ink
// where that contrast is too weak to be text.
class Ink {
public:
    Ink(const QImage &image, const QRect &area);
    Ink(const QImage &image, const QRect &area, QRgb background);
    bool at(int x, int y) const;
    int count(const QRect &r) const;
    int count() const { return count(area_); }
    // The bounding box of the ink in r, or an empty rect.
    QRect bounds(const QRect &r) const;
    QRect bounds() const { return bounds(area_); }
    // Groups of columns (Horizontal) or rows (Vertical) holding ink, split where at least
    // `gap` empty ones lie between; each as the bounding box of its ink.
    QList<QRect> runs(Qt::Orientation along, int gap) const;

private:
    void build(QRgb background);

    QImage image_;
    QRect area_;
    QList<bool> mask_;
};

// The height of the strip at the top of the area whose rows are mostly one colour: a menu
// bar, with its titles written on it.
int uniformStripHeight(const QImage &image, const QRect &area);

// Whether the ink in the area reads as the text's Chinese glyphs: every character's cell
// has strokes inside it (an empty box has none), and the cells of different characters
// differ (empty boxes are all alike). Empty when it does; otherwise why not.
QString glyphProblem(const QImage &image, const QRect &area, const QString &text);

} // namespace e2e::picture
