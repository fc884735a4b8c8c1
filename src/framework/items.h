// The lightweight controls: bars (Line), figures (Shape), labels and images. They are not
// widgets but entries in their canvas's paint list, painted back to front; a property write
// repaints only the area the control covered and now covers.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/colors.h"
#include "framework/fonts.h"
#include "framework/picture_store.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSvgRenderer;

namespace framework {

// A control drawn once into a picture at the canvas's scale, so that a repaint, and a tick
// that only moves the control, copy pixels instead of rasterising it again.
class CachedPicture {
public:
    struct Key {
        QSize pixels{};     // the picture's size on the canvas
        qreal dpr = 1.0;    // device pixels per canvas pixel
        double scale = 1.0; // the canvas's pixels per twip, which pens and fonts follow
        QPoint phase{};     // where a hatch pattern's tile starts, for hatched figures
        QLineF line{};      // a patterned bar's ends within the picture
        bool operator==(const Key &) const = default;
    };

    // The picture for the key, drawn afresh by draw(painter, box) (box in canvas pixels from
    // the picture's top-left) when the key or, since forget(), the look has changed. A picture
    // that costs more to draw than to read may be kept between runs under a name made from
    // its look, which keptAs() gives when it must be drawn (empty: drawn every run).
    template <typename Draw>
    const QPixmap &get(const Key &key, QImage::Format format, Draw &&draw) {
        return get(key, format, std::forward<Draw>(draw), [] { return QByteArray(); });
    }
    template <typename Draw, typename Name>
    const QPixmap &get(const Key &key, QImage::Format format, Draw &&draw, Name &&name) {
        if (!stale_ && key == key_)
            return pixmap_;
        const QSize device = (QSizeF(key.pixels) * key.dpr).toSize();
        const QByteArray keptAs =
            format == QImage::Format_ARGB32_Premultiplied ? name() : QByteArray();
        const bool keep = !keptAs.isEmpty();
        if (keep) {
            if (QImage kept = storedPicture(keptAs, device, key.dpr); !kept.isNull()) {
                pixmap_ = QPixmap::fromImage(std::move(kept));
                format_ = format;
                kept_ = true;
                key_ = key;
                stale_ = false;
                return pixmap_;
            }
        }
        // A caption that changes on every step is drawn again into the same pixels.
        if (kept_ || pixmap_.size() != device || pixmap_.devicePixelRatio() != key.dpr ||
            format_ != format) {
            QImage image(device, format);
            image.setDevicePixelRatio(key.dpr);
            pixmap_ = QPixmap::fromImage(std::move(image));
            format_ = format;
            kept_ = false;
        }
        // An opaque picture stays without alpha: filling it with transparency would add one.
        const bool opaque =
            QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::IgnoresAlpha;
        pixmap_.fill(opaque ? Qt::black : Qt::transparent);
        {
            QPainter painter(&pixmap_);
            draw(painter, QRectF(QPointF(0, 0), QSizeF(key.pixels)));
        }
        if (keep)
            storePicture(keptAs, pixmap_.toImage());
        key_ = key;
        stale_ = false;
        return pixmap_;
    }
    // The look changed: the next get() draws afresh.
    void forget() { stale_ = true; }
    // Paints the picture get() gave with its top-left at `at`. A kept picture is painted a
    // band of rows at a time, each band let go once painted, so that only a band of it is
    // ever in memory.
    void paint(QPainter &painter, QPoint at) const;

private:
    Key key_;
    QPixmap pixmap_;
    QImage::Format format_ = QImage::Format_Invalid;
    bool stale_ = true;
    bool kept_ = false; // pixmap_ holds a kept picture's read-only pixels
};

class Item : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isShown WRITE setShown)

public:
    Item(const QString &name, Canvas *canvas, QObject *parent);

    bool isShown() const { return shown_; }
    void setShown(bool shown);

    // The area the item paints, in twips of its canvas.
    virtual QRectF boundsTwips() const = 0;
    // The same area as a few rectangles that follow the item more closely: a long slanting
    // bar is covered by a row of small boxes along it, not by one box round it all.
    virtual std::vector<QRectF> coverTwips() const { return {boundsTwips()}; }
    // Paints the part of the item inside `area`, a rectangle of the painting widget's pixels
    // to which the painter is clipped. An item may leave out what lies outside it.
    virtual void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const = 0;
    // Whether the item alone covers every pixel of `area` with opaque paint, hiding the
    // background and every item behind it there.
    virtual bool opaqueOver(const QRect &area, const Canvas &canvas) const;
    // Labels and images take the mouse events that land on them; bars and figures pass
    // them through to the form.
    virtual bool takesMouse() const { return false; }
    bool hit(QPointF twips) const;
    // For the canvas that gathered the item: the areas to repaint, what the item covered
    // before its first change since and covers now; the item is no longer awaiting a repaint.
    std::vector<QRectF> takeRepaintAreas();

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    // Runs a property change and repaints what the item covered before and after it. A
    // tick writes many properties of the same few items: the canvas gathers the items and
    // repaints each once, from where it was painted last to where it ends up.
    template <typename Change> void changing(Change &&change) {
        if (awaitingRepaint_) {
            change();
            return;
        }
        std::vector<QRectF> covered = shownCover();
        const QRectF before = shownBounds();
        change();
        const QRectF area = before.united(shownBounds());
        if (canvas_->gather(this)) {
            awaitingRepaint_ = true;
            coveredBefore_ = std::move(covered);
        } else {
            canvas_->invalidateTwips(area);
        }
    }
    // Runs a change of what the item looks like, not only of where it is.
    template <typename Change> void restyling(Change &&change) {
        changing(std::forward<Change>(change));
        picture_.forget();
    }
    Canvas *canvas() const { return canvas_; }
    // The item as last drawn, for the items that keep one.
    mutable CachedPicture picture_;

private:
    QRectF shownBounds() const { return shown_ ? boundsTwips() : QRectF(); }
    std::vector<QRectF> shownCover() const { return shown_ ? coverTwips() : std::vector<QRectF>(); }

    Canvas *canvas_;
    bool shown_ = true;
    bool awaitingRepaint_ = false;
    std::vector<QRectF> coveredBefore_;
};

// A bar: a straight segment from (X1, Y1) to (X2, Y2).
class LineControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float X1 READ x1 WRITE setX1)
    Q_PROPERTY(float Y1 READ y1 WRITE setY1)
    Q_PROPERTY(float X2 READ x2 WRITE setX2)
    Q_PROPERTY(float Y2 READ y2 WRITE setY2)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE writeBorderStyle)

public:
    // How the bar is drawn, numbered as the BorderStyle property is. The controls' style
    // properties stay ints rather than taking these enums' types: a QVariant holding a
    // registered enum reads back as text in the enumerator's name, while the layouts and the
    // checks that drive a screen speak in numbers. And each enum has int beneath it, as a
    // property write may bring any number.
    enum Border : int {
        Invisible = 0,
        Solid = 1,
        Dashed = 2,
        Dotted = 3,
        DashDot = 4,
        DashDotDot = 5
    };
    Q_ENUM(Border)

    struct Style {
        QColor color = kBlack;
        int width = 1; // design pixels
        Border borderStyle = Solid;
    };

    LineControl(const QString &name, Canvas *canvas, QObject *parent, QLineF ends, Style style);

    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    // Both ends at once, stored in single precision like the separate writes.
    void setEnds(QPointF p1, QPointF p2);
    QPointF p1() const { return {x1_, y1_}; }
    QPointF p2() const { return {x2_, y2_}; }

    QColor borderColor() const { return style_.color; }
    void setBorderColor(const QColor &c);
    int borderWidth() const { return style_.width; }
    void setBorderWidth(int w);
    Border borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(Border s);

    QRectF boundsTwips() const override;
    std::vector<QRectF> coverTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;

private:
    // Property writes arrive as plain numbers.
    void writeBorderStyle(int code) { setBorderStyle(static_cast<Border>(code)); }
    void setCoordinate(float &slot, double v);

    float x1_, y1_, x2_, y2_;
    Style style_;
};

// A figure: rectangle, oval, circle or rounded rectangle in a box.
class ShapeControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width WRITE setWidth)
    Q_PROPERTY(float Height READ height WRITE setHeight)
    Q_PROPERTY(int Shape READ kind WRITE writeKind)
    Q_PROPERTY(int FillStyle READ fillStyle WRITE writeFillStyle)
    Q_PROPERTY(QColor FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE writeBorderStyle)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE writeBackStyle)

public:
    // Numbered as the Shape, FillStyle, BorderStyle and BackStyle properties are.
    enum Kind : int {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    Q_ENUM(Kind)
    enum Fill : int {
        Solid = 0,
        Transparent = 1,
        Horizontal = 2,
        Vertical = 3,
        UpwardDiagonal = 4,
        DownwardDiagonal = 5,
        Cross = 6,
        DiagonalCross = 7
    };
    Q_ENUM(Fill)
    // A figure's border is drawn in the styles of a bar, under the same numbers.
    enum Border : int {
        NoBorder = LineControl::Invisible,
        SolidBorder = LineControl::Solid,
        DashedBorder = LineControl::Dashed,
        DottedBorder = LineControl::Dotted,
        DashDotBorder = LineControl::DashDot,
        DashDotDotBorder = LineControl::DashDotDot
    };
    Q_ENUM(Border)
    // Whether the back colour fills the figure behind its hatch.
    enum Back : int { TransparentBack = 0, OpaqueBack = 1 };
    Q_ENUM(Back)

    struct Style {
        Kind kind = Rectangle;
        Fill fillStyle = Transparent;
        QColor fillColor = kBlack;
        QColor borderColor = kBlack;
        Border borderStyle = SolidBorder;
        int borderWidth = 1;
        QColor backColor = kWhite;
        Back backStyle = TransparentBack;
    };

    ShapeControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box, Style style);

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Left and Top at once, stored in single precision like the separate writes.
    void moveTo(QPointF topLeft);

    Kind kind() const { return style_.kind; }
    void setKind(Kind k);
    Fill fillStyle() const { return style_.fillStyle; }
    void setFillStyle(Fill s);
    QColor fillColor() const { return style_.fillColor; }
    void setFillColor(const QColor &c);
    QColor borderColor() const { return style_.borderColor; }
    void setBorderColor(const QColor &c);
    Border borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(Border s);
    int borderWidth() const { return style_.borderWidth; }
    void setBorderWidth(int w);
    QColor backColor() const { return style_.backColor; }
    void setBackColor(const QColor &c);
    Back backStyle() const { return style_.backStyle; }
    void setBackStyle(Back s);

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;

private:
    // Property writes arrive as plain numbers.
    void writeKind(int code) { setKind(static_cast<Kind>(code)); }
    void writeFillStyle(int code) { setFillStyle(static_cast<Fill>(code)); }
    void writeBorderStyle(int code) { setBorderStyle(static_cast<Border>(code)); }
    void writeBackStyle(int code) { setBackStyle(static_cast<Back>(code)); }
    void draw(QPainter &painter, QRectF box, double scale) const;

    float left_, top_, width_, height_;
    Style style_;
};

// A label: a caption in a box, optionally bordered, opaque or transparent.
class LabelControl : public Item {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width WRITE setWidth)
    Q_PROPERTY(float Height READ height WRITE setHeight)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE writeBackStyle)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE writeBorderStyle)
    Q_PROPERTY(int Alignment READ alignment WRITE writeAlignment)

public:
    // Numbered as the BackStyle, BorderStyle and Alignment properties are.
    enum Back : int { TransparentBack = 0, OpaqueBack = 1 };
    Q_ENUM(Back)
    enum Border : int { NoBorder = 0, SingleBorder = 1 };
    Q_ENUM(Border)
    enum Alignment : int { LeftJustified = 0, RightJustified = 1, Centred = 2 };
    Q_ENUM(Alignment)

    struct Style {
        FontSpec font = ming(9);
        QColor foreColor = kWindowText;
        QColor backColor = kButtonFace;
        Back backStyle = OpaqueBack;
        Border borderStyle = NoBorder;
        Alignment alignment = LeftJustified;
    };

    LabelControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                 const QString &caption, Style style);

    QString caption() const { return caption_; }
    void setCaption(const QString &c);
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    QColor foreColor() const { return style_.foreColor; }
    void setForeColor(const QColor &c);
    QColor backColor() const { return style_.backColor; }
    void setBackColor(const QColor &c);
    Back backStyle() const { return style_.backStyle; }
    void setBackStyle(Back s);
    Border borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(Border s);
    Alignment alignment() const { return style_.alignment; }
    void setAlignment(Alignment a);
    // The font as the layout gives it; scaledFont() sets it at a form's scale.
    const FontSpec &font() const { return style_.font; }

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;
    bool takesMouse() const override { return true; }

private:
    // Property writes arrive as plain numbers.
    void writeBackStyle(int code) { setBackStyle(static_cast<Back>(code)); }
    void writeBorderStyle(int code) { setBorderStyle(static_cast<Border>(code)); }
    void writeAlignment(int code) { setAlignment(static_cast<Alignment>(code)); }
    void draw(QPainter &painter, const QRectF &box, double scale) const;
    QByteArray keptAs(QSize pixels, qreal dpr, double scale) const;

    QString caption_;
    float left_, top_, width_, height_;
    Style style_;
};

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

// ------------------------------------------------------------------ painting a canvas

// The rectangles in which to repaint a region: its own rectangles, with neighbours merged
// where that adds little area. Each is painted on its own, clipped to it, so that painting
// stays proportional to the area that changed rather than to the region's bounding box.
std::vector<QRect> paintAreas(const QRegion &region);

// What of a canvas can be seen in an area: how many items from the front, and whether the
// background shows. The first item that alone covers the area with opaque paint hides
// those behind it, and the background.
struct SeenInArea {
    std::size_t items;
    bool background;
};
SeenInArea seenInArea(const std::vector<Item *> &items, const Canvas &canvas, const QRect &area);
// Paints the first `count` items that reach into the area, back to front.
void paintItems(QPainter &painter, const Canvas &canvas, const std::vector<Item *> &items,
                std::size_t count, const QRect &area);

// Paints one area of a canvas: the background unless an item hides it there, then the items
// that reach into the area, back to front (`items` is in layout order, front first).
template <typename Background>
void paintArea(QPainter &painter, const Canvas &canvas, const std::vector<Item *> &items,
               const QRect &area, Background &&background) {
    const SeenInArea seen = seenInArea(items, canvas, area);
    if (seen.background)
        background(area);
    paintItems(painter, canvas, items, seen.items, area);
}

} // namespace framework
