// A looping GIF built in memory, frame by frame: one colour table for the whole film, chosen
// from the colours the frames use most, and each frame stored as only the rectangle in which
// it differs from the frame before, the pixels in it that did not change left transparent.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

struct GifFileType;

namespace animation {

// The colours of a film, counted over the areas of its frames that change.
class ColourCount {
public:
    void add(const QImage &frame, const QRect &area);
    // At most `n` colours, the most used first: the screens paint in a handful of flat
    // colours, and what antialiasing adds between them is close enough to one of those.
    QList<QRgb> mostUsed(int n) const;

private:
    QHash<QRgb, qint64> pixels_;
};

// Where `frame` differs from `previous` (both of one size, 32 bits a pixel); the whole
// frame when there is no previous one, and an empty rectangle when nothing changed.
QRect changedArea(const QImage &previous, const QImage &frame);

// GIF delays are whole hundredths of a second. Given when each frame ends, in milliseconds
// from the start of the film, each frame stands from its rounded start to its rounded end,
// so the rounding never adds up and the whole lasts as long as the film.
std::vector<int> hundredthsBetween(const std::vector<double> &endsMs);

class GifEncoder {
public:
    // The colours a film may have; the table's last entry marks the pixels a frame leaves as
    // the one before showed them.
    static constexpr int kColours = 255;

    // A film of frames of `size` in at most kColours `colours`, looping for ever.
    GifEncoder(QSize size, const QList<QRgb> &colours);
    ~GifEncoder();
    GifEncoder(const GifEncoder &) = delete;
    GifEncoder &operator=(const GifEncoder &) = delete;

    // The next frame, a picture of the encoder's size, shown for `hundredths` of a second.
    void add(const QImage &frame, int hundredths);
    // The whole file; nothing, and why, when giflib refused a step.
    std::optional<QByteArray> finish(QString *why);

private:
    bool check(int status);
    void putLoop();
    void putArea(const QImage &frame, const QRect &area, int hundredths);

    QSize size_;
    QList<QRgb> colours_;
    int unchanged_ = 0; // the transparent entry of the table
    QByteArray bytes_;
    GifFileType *gif_ = nullptr;
    QImage previous_;
    QString failure_;
};

} // namespace animation
