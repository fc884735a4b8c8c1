// A picture (Image) from the resources, a bitmap or a drawing, and how a bitmap is read.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/item.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QSvgRenderer;

namespace framework {

// A bitmap from the resources, read by the decoder its name's suffix names. Left to guess,
// Qt would first load every image plug-in to ask each whether it reads that format.
QImage readBitmap(const QString &path);

// A picture from the resources, stretched to its box or at its natural size (15 twips to a
// pixel of the picture).
class ImageControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width)
    Q_PROPERTY(float Height READ height)
    Q_PROPERTY(bool Stretch READ stretch)

public:
    ImageControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                 const QString &picture, bool stretch);
    ~ImageControl() override;

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    bool stretch() const { return stretch_; }
    void setLeft(double v);
    void setTop(double v);
    void moveTo(QPointF topLeft);

    QRectF boundsTwips() const override;
    std::vector<QRectF> coverTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;
    bool opaqueOver(const QRect &area, const Canvas &canvas) const override;
    bool takesMouse() const override { return true; }

private:
    QRect pixelBox(const Canvas &canvas) const;
    // Which cells of a coarse grid over the picture hold any paint, from a small rendering
    // of it, as runs along each row; a picture that moves repaints only those cells, where
    // it was and where it is.
    struct CellRun {
        int row, first, count;
    };
    struct PaintedCells {
        bool all = true;           // every cell painted: the picture covers its whole box
        std::vector<CellRun> runs; // otherwise, the runs of painted cells
    };
    PaintedCells findPaintedCells() const;
    QByteArray keptAs(QSize pixels, qreal dpr) const;

    float left_, top_, width_, height_;
    bool stretch_;
    std::unique_ptr<QSvgRenderer> svg_;
    QByteArray svgDigest_; // of the drawing's text, naming its kept pictures
    QImage bitmap_;
    // A bitmap with no transparent pixel is cached without alpha, so that painting it is a
    // plain copy and it hides whatever lies beneath it.
    bool opaque_ = false;
    static constexpr int kCellColumns = 32;
    static constexpr int kCellRows = 16;
    // Found when first asked for.
    mutable std::optional<PaintedCells> paintedCells_;
};

} // namespace framework
