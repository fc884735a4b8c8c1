// Reading colours, ink and glyphs out of a screenshot.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace e2e::picture {

namespace {
// Below this contrast an area holds no text, only shading.
constexpr int kWeakestInk = 120;
// A character's strokes fill at least this share of the middle of its cell...
constexpr double kLeastInnerInk = 0.05;
// ...and two different characters differ in at least this share of their ink, however
// they are shifted against each other by a pixel or two.
constexpr double kLeastDifference = 0.2;
// Each axis tries offsets from -2 to 2, so 25 offsets in all.
constexpr int kShiftTried = 2;
} // namespace

// The sum runs from 0 (the same colour) to 765 (black against white). Alpha is ignored.
int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Each channel must be within the tolerance on its own; the differences are not summed.
bool sameColour(QRgb a, const QColor &b, int tolerance) {
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Scans the (2·radius+1)² square around the floored point, so radius 1 gives a 3×3 square. Pixels
// off the image are skipped.
bool colourNear(const QImage &image, QPointF at, const QColor &colour, int radius, int tolerance) {
    const int cx = static_cast<int>(std::floor(at.x()));
    const int cy = static_cast<int>(std::floor(at.y()));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (image.valid(x, y) && sameColour(image.pixel(x, y), colour, tolerance))
                return true;
    return false;
}

// The area is clipped to the image first, so an area wholly outside it counts 0.
int countColour(const QImage &image, const QRect &area, const QColor &colour, int tolerance) {
    const QRect r = area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += sameColour(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

// Compares the same coordinates in both images, over the part where they overlap.
int countTurned(const QImage &before, const QColor &was, const QImage &after, const QColor &now,
                int tolerance) {
    const QRect r = before.rect().intersected(after.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += sameColour(before.pixel(x, y), was, tolerance) &&
                 sameColour(after.pixel(x, y), now, tolerance);
    return n;
}

namespace {
// With no counts at all, the result is opaque black. Ties keep whichever colour the hash yields
// first.
QRgb commonest(const QHash<QRgb, int> &counts) {
    QRgb best = 0xff000000u;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}
} // namespace

// Each pixel's alpha is forced to opaque, so colours that differ only in alpha are counted
// together.
QRgb dominantColour(const QImage &image, const QRect &area) {
    const QRect r = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return commonest(counts);
}

// Each corner pixel is counted twice, once by the row loop and once by the column loop.
QRgb edgeColour(const QImage &image, const QRect &area) {
    const QRect r = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int x = r.left(); x <= r.right(); ++x) {
        ++counts[image.pixel(x, r.top()) | 0xff000000u];
        ++counts[image.pixel(x, r.bottom()) | 0xff000000u];
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        ++counts[image.pixel(r.left(), y) | 0xff000000u];
        ++counts[image.pixel(r.right(), y) | 0xff000000u];
    }
    return commonest(counts);
}

// ------------------------------------------------------------------------------------- Ink

Ink::Ink(const QImage &image, const QRect &area)
    : image_(image)
    , area_(area.intersected(image.rect())) {
    // The background is taken from the edge of the clipped area, not from the area as asked.
    build(edgeColour(image, area_));
}

Ink::Ink(const QImage &image, const QRect &area, QRgb background)
    : image_(image)
    , area_(area.intersected(image.rect())) {
    build(background);
}

// The mask has one entry per pixel of the clipped area, row by row. A first pass finds the
// strongest contrast; a second marks pixels at least half as far from the background. Against
// white, black text (765) makes anything from 383 up ink, so a grey fringe at 300 is not. Below
// kWeakestInk the mask stays all false.
void Ink::build(QRgb background) {
    mask_.fill(false, area_.width() * area_.height());
    int strongest = 0;
    for (int y = area_.top(); y <= area_.bottom(); ++y)
        for (int x = area_.left(); x <= area_.right(); ++x)
            strongest = std::max(strongest, distance(image_.pixel(x, y), background));
    if (strongest < kWeakestInk)
        return;
    for (int y = area_.top(); y <= area_.bottom(); ++y)
        for (int x = area_.left(); x <= area_.right(); ++x)
            mask_[(y - area_.top()) * area_.width() + (x - area_.left())] =
                2 * distance(image_.pixel(x, y), background) >= strongest;
}

// Points outside the area are never ink.
bool Ink::at(int x, int y) const {
    if (!area_.contains(x, y))
        return false;
    return mask_[(y - area_.top()) * area_.width() + (x - area_.left())];
}

int Ink::count(const QRect &r) const {
    const QRect c = r.intersected(area_);
    int n = 0;
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            n += at(x, y) ? 1 : 0;
    return n;
}

// Unites 1×1 rects. An empty QRect united with a rect gives that rect, so the first ink pixel
// starts the box.
QRect Ink::bounds(const QRect &r) const {
    const QRect c = r.intersected(area_);
    QRect b;
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            if (at(x, y))
                b = b.united(QRect(x, y, 1, 1));
    return b;
}

// Horizontal walks columns left to right; Vertical walks rows top to bottom. A run closes once the
// empty lines since its last inked one reach gap. With gap 3, ink in columns 10 and 11, then 12–14
// empty and ink at 15, gives 15 − 11 − 1 = 3, so 10–11 is one run and 15 starts another. Each
// result is the tight bounds of its ink, not the whole span.
QList<QRect> Ink::runs(Qt::Orientation along, int gap) const {
    const bool columns = along == Qt::Horizontal;
    const int first = columns ? area_.left() : area_.top();
    const int last = columns ? area_.right() : area_.bottom();
    auto line = [&](int i) {
        return columns ? QRect(i, area_.top(), 1, area_.height())
                       : QRect(area_.left(), i, area_.width(), 1);
    };
    auto span = [&](int from, int to) {
        return columns ? QRect(from, area_.top(), to - from + 1, area_.height())
                       : QRect(area_.left(), from, area_.width(), to - from + 1);
    };
    QList<QRect> found;
    int start = -1, lastInked = -1;
    for (int i = first; i <= last; ++i) {
        if (count(line(i)) == 0)
            continue;
        if (start >= 0 && i - lastInked - 1 >= gap) {
            found.append(bounds(span(start, lastInked)));
            start = -1;
        }
        if (start < 0)
            start = i;
        lastInked = i;
    }
    if (start >= 0)
        found.append(bounds(span(start, lastInked)));
    return found;
}

// ------------------------------------------------------------------------------ menu strip

int uniformStripHeight(const QImage &image, const QRect &area) {
    // A row counts when at least half of its pixels are within 6 of the top row's commonest
    // colour. For example, a 200-pixel-wide row needs 100 such pixels. Counting stops at the first
    // row that fails.
    const QRect r = area.intersected(image.rect());
    const QRgb bar = dominantColour(image, QRect(r.left(), r.top(), r.width(), 1));
    int height = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int same = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            same += distance(image.pixel(x, y), bar) <= 6 ? 1 : 0;
        if (2 * same < r.width())
            break;
        ++height;
    }
    return height;
}

// ---------------------------------------------------------------------------------- glyphs

namespace {

// How many pixels differ between two cells' ink at the best of small shifts.
int leastDifference(const Ink &ink, const QRect &a, const QRect &b) {
    // Compares over the smaller width and height. w·h is the most that can differ. A shifted pixel
    // outside b's cell counts as no ink, so a neighbour's strokes are never pulled in.
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    int least = w * h;
    for (int dy = -kShiftTried; dy <= kShiftTried; ++dy)
        for (int dx = -kShiftTried; dx <= kShiftTried; ++dx) {
            int n = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inA = ink.at(a.left() + x, a.top() + y);
                    const bool inB = ink.at(b.left() + x + dx, b.top() + y + dy) &&
                                     b.contains(b.left() + x + dx, b.top() + y + dy);
                    n += inA != inB ? 1 : 0;
                }
            least = std::min(least, n);
        }
    return least;
}

} // namespace

QString glyphProblem(const QImage &image, const QRect &area, const QString &text) {
    const Ink ink(image, area);
    const QRect all = ink.bounds();
    const int n = static_cast<int>(text.size());
    if (all.isEmpty())
        return QStringLiteral("no text at all where \"%1\" should stand").arg(text);
    // Asks for at least 4 pixels of width per character and 4 of height; two characters need at
    // least 8 wide.
    if (all.width() < 4 * n || all.height() < 4)
        return QStringLiteral("the ink of \"%1\" is too small to be %2 characters")
            .arg(text)
            .arg(n);

    // Chinese characters are all as wide as they are high: the caption's ink splits into
    // equal cells, one per character.
    QList<QRect> cells;
    // Integer division splits the width with no gaps. For a width of 50 and three characters, the
    // cells start at offsets 0, 16 and 33 and end at 15, 32 and 49.
    for (int i = 0; i < n; ++i) {
        const int left = all.left() + i * all.width() / n;
        const int right = all.left() + (i + 1) * all.width() / n - 1;
        cells.append(QRect(QPoint(left, all.top()), QPoint(right, all.bottom())));
    }
    for (int i = 0; i < n; ++i) {
        const QRect strokes = ink.bounds(cells[i]);
        if (strokes.isEmpty())
            return QStringLiteral("character %1 of \"%2\" has no ink").arg(i + 1).arg(text);
        // The middle is the strokes' box shrunk by a quarter on each side; a 20×20 box leaves the
        // 10×10 at its centre. It needs at least 2 ink pixels and kLeastInnerInk of the cell's
        // ink.
        const QRect middle = strokes.adjusted(strokes.width() / 4, strokes.height() / 4,
                                              -strokes.width() / 4, -strokes.height() / 4);
        const int inside = ink.count(middle);
        if (inside < 2 || inside < kLeastInnerInk * ink.count(cells[i]))
            return QStringLiteral("character %1 of \"%2\" is an empty box, not a glyph")
                .arg(i + 1)
                .arg(text);
    }
    // Equal characters are meant to look alike and are skipped. Every other pair must differ in at
    // least kLeastDifference of the larger cell's ink, at the best of the tried shifts.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (text[i] == text[j])
                continue;
            const int most = std::max(ink.count(cells[i]), ink.count(cells[j]));
            if (leastDifference(ink, cells[i], cells[j]) < kLeastDifference * most)
                return QStringLiteral("characters %1 and %2 of \"%3\" look the same, as boxes do")
                    .arg(i + 1)
                    .arg(j + 1)
                    .arg(text);
        }
    // An empty string means the glyphs passed every check.
    return {};
}

} // namespace e2e::picture
