// The painted controls: bars, figures, labels and pictures.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/items.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>

namespace framework {

namespace {

// Pen width in pixels of a width given in design pixels, never thinner than one pixel.
double penPixels(int designPixels, double scale) {
    return std::max(1.0, designPixels * kTwipsPerDesignPixel * scale);
}

Qt::PenStyle penStyle(LineControl::Border border) {
    switch (border) {
    case LineControl::Invisible:
        return Qt::NoPen;
    case LineControl::Dashed:
        return Qt::DashLine;
    case LineControl::Dotted:
        return Qt::DotLine;
    case LineControl::DashDot:
        return Qt::DashDotLine;
    case LineControl::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

Qt::PenStyle penStyle(ShapeControl::Border border) {
    return penStyle(static_cast<LineControl::Border>(border));
}

Qt::BrushStyle hatch(ShapeControl::Fill fillStyle) {
    switch (fillStyle) {
    case ShapeControl::Solid:
        return Qt::SolidPattern;
    case ShapeControl::Horizontal:
        return Qt::HorPattern;
    case ShapeControl::Vertical:
        return Qt::VerPattern;
    case ShapeControl::UpwardDiagonal:
        return Qt::BDiagPattern; // lines rising to the right: "/"
    case ShapeControl::DownwardDiagonal:
        return Qt::FDiagPattern; // lines falling to the right: "\"
    case ShapeControl::Cross:
        return Qt::CrossPattern;
    case ShapeControl::DiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// A caption wider than its label (the speed label's blanks and "rpm" in a half-width face)
// is set a little smaller rather than cut off, so the whole text stays readable.
QFont fitted(const QFont &font, const QString &text, double width) {
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance <= width || advance <= 0 || width <= 0)
        return font;
    QFont smaller = font;
    smaller.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * width / advance)));
    return smaller;
}

// Cuts a segment down to its part inside a rectangle (Liang-Barsky); false when none of it
// lies inside.
bool clipSegment(QLineF &line, const QRectF &rect) {
    const QPointF d = line.p2() - line.p1();
    double t0 = 0.0, t1 = 1.0;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                        rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF a = line.p1();
    line = QLineF(a + t0 * d, a + t1 * d);
    return true;
}

// Whether every pixel of a bitmap is fully opaque.
bool isOpaque(const QImage &bitmap) {
    if (bitmap.isNull())
        return false;
    if (!bitmap.hasAlphaChannel())
        return true;
    const QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        if (!std::all_of(line, line + argb.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

// Margin in twips around an item's geometry covering antialiasing and round caps.
double paintMargin(int designPixels, const Canvas &canvas) {
    const double scale = std::max(canvas.scale(), 1e-6);
    return designPixels * kTwipsPerDesignPixel / 2.0 + 3.0 / scale;
}

} // namespace

void CachedPicture::paint(QPainter &painter, QPoint at) const {
    const qreal dpr = pixmap_.devicePixelRatio();
    const int step = int(dpr);
    // Bands start on whole pixels of the canvas only at a whole device pixel ratio; at any
    // other the picture is painted in one piece.
    if (!kept_ || step != dpr) {
        painter.drawPixmap(at, pixmap_);
        return;
    }
    constexpr qsizetype kBandBytes = 128 * 1024;
    const QImage pixels = pixmap_.toImage(); // the same pixels, not a copy
    const int rows = std::max<int>(
        step, int(kBandBytes / std::max<qsizetype>(pixels.bytesPerLine(), 1)) / step * step);
    // A repaint of part of the canvas paints, and lets go of, the bands it reaches alone.
    const bool clipped = painter.hasClipping();
    const QRectF clip = clipped ? painter.clipBoundingRect() : QRectF();
    for (int top = 0; top < pixels.height(); top += rows) {
        const int band = std::min(rows, pixels.height() - top);
        const QRectF onCanvas(at.x(), at.y() + qreal(top) / step, qreal(pixels.width()) / step,
                              qreal(band) / step);
        if (clipped && !clip.intersects(onCanvas))
            continue;
        painter.drawPixmap(onCanvas.topLeft(), pixmap_, QRectF(0, top, pixels.width(), band));
        // From the first row: reading a band brings in the pages around each one it reads,
        // and so again the end of the band before.
        letGoOfRows(pixels, 0, top + band);
    }
}

// ---------------------------------------------------------------------------------- Item

Item::Item(const QString &name, Canvas *canvas, QObject *parent)
    : QObject(parent)
    , canvas_(canvas) {
    setObjectName(name);
}

void Item::setShown(bool shown) {
    if (shown == shown_)
        return;
    const QRectF area = boundsTwips();
    shown_ = shown;
    canvas_->invalidateTwips(area);
}

std::vector<QRectF> Item::takeRepaintAreas() {
    awaitingRepaint_ = false;
    std::vector<QRectF> areas = std::move(coveredBefore_);
    coveredBefore_.clear();
    for (const QRectF &r : shownCover())
        areas.push_back(r);
    return areas;
}

bool Item::opaqueOver(const QRect &, const Canvas &) const {
    return false;
}

bool Item::hit(QPointF twips) const {
    if (!shown_)
        return false;
    const QRectF box = boundsTwips();
    return twips.x() >= box.left() && twips.x() < box.right() && twips.y() >= box.top() &&
           twips.y() < box.bottom();
}

// ---------------------------------------------------------------------------- LineControl

LineControl::LineControl(const QString &name, Canvas *canvas, QObject *parent, QLineF ends,
                         Style style)
    : Item(name, canvas, parent)
    , x1_(static_cast<float>(ends.x1()))
    , y1_(static_cast<float>(ends.y1()))
    , x2_(static_cast<float>(ends.x2()))
    , y2_(static_cast<float>(ends.y2()))
    , style_(style) {}

void LineControl::setCoordinate(float &slot, double v) {
    const float stored = static_cast<float>(v);
    if (stored == slot)
        return;
    changing([&] { slot = stored; });
}

void LineControl::setX1(double v) {
    setCoordinate(x1_, v);
}
void LineControl::setY1(double v) {
    setCoordinate(y1_, v);
}
void LineControl::setX2(double v) {
    setCoordinate(x2_, v);
}
void LineControl::setY2(double v) {
    setCoordinate(y2_, v);
}

void LineControl::setEnds(QPointF p1, QPointF p2) {
    changing([&] {
        x1_ = static_cast<float>(p1.x());
        y1_ = static_cast<float>(p1.y());
        x2_ = static_cast<float>(p2.x());
        y2_ = static_cast<float>(p2.y());
    });
}

void LineControl::setBorderColor(const QColor &c) {
    restyling([&] { style_.color = c; });
}

void LineControl::setBorderWidth(int w) {
    restyling([&] { style_.width = std::clamp(w, 1, 1000); });
}

void LineControl::setBorderStyle(Border s) {
    restyling([&] { style_.borderStyle = s; });
}

QRectF LineControl::boundsTwips() const {
    const double m = paintMargin(style_.width, *canvas());
    return QRectF(QPointF(std::min(x1_, x2_), std::min(y1_, y2_)),
                  QPointF(std::max(x1_, x2_), std::max(y1_, y2_)))
        .adjusted(-m, -m, m, m);
}

std::vector<QRectF> LineControl::coverTwips() const {
    const double m = paintMargin(style_.width, *canvas());
    const QPointF a = p1();
    const QPointF d = p2() - a;
    // Pieces whose boxes are about four bar widths across; a level or upright bar needs one.
    constexpr int kMostPieces = 12;
    const double across = std::min(std::abs(d.x()), std::abs(d.y()));
    const int pieces = std::clamp(static_cast<int>(std::ceil(across / (8 * m))), 1, kMostPieces);
    std::vector<QRectF> boxes;
    boxes.reserve(pieces);
    for (int i = 0; i < pieces; ++i) {
        const QPointF from = a + d * (double(i) / pieces);
        const QPointF to = a + d * (double(i + 1) / pieces);
        boxes.push_back(QRectF(from, to).normalized().adjusted(-m, -m, m, m));
    }
    return boxes;
}

void LineControl::paint(QPainter &painter, const Canvas &canvas, const QRect &area) const {
    if (style_.borderStyle == Invisible)
        return;
    const double width = penPixels(style_.width, canvas.scale());
    const QLineF whole(canvas.mapToPixels(p1()), canvas.mapToPixels(p2()));
    // Qt rasterises a wide antialiased stroke in full however little of it is exposed, so
    // only the stretch of the bar that can reach into the area is drawn, cut off far enough
    // outside the area that the cut ends cannot be seen in it.
    const double reach = width / 2 + 2;
    QLineF part = whole;
    if (!clipSegment(part, QRectF(area).adjusted(-reach, -reach, reach, reach)))
        return;
    if (style_.borderStyle != Solid) {
        // A dotted bar is a row of tiny strokes, each of which Qt fills as a path of its
        // own: it is drawn once into a picture, which a repaint copies.
        const QRect box = QRectF(whole.p1(), whole.p2())
                              .normalized()
                              .adjusted(-reach, -reach, reach, reach)
                              .toAlignedRect();
        const QLineF inside = whole.translated(-QPointF(box.topLeft()));
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap &picture = picture_.get(
            {.pixels = box.size(), .dpr = dpr, .scale = canvas.scale(), .line = inside},
            QImage::Format_ARGB32_Premultiplied, [&](QPainter &p, const QRectF &) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(style_.color, width, penStyle(style_.borderStyle), Qt::RoundCap,
                              Qt::RoundJoin));
                p.drawLine(inside);
            });
        painter.drawPixmap(box.topLeft(), picture);
        return;
    }
    // A solid bar is a flat-ended stroke with a round dot on each end that lies in the area.
    // Qt draws a flat-ended line with its fast line rasteriser; a round-capped one goes
    // through the general path filler, which costs several times as much on a long bar.
    painter.setPen(QPen(style_.color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(part);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style_.color);
    const QRectF near = QRectF(area).adjusted(-reach, -reach, reach, reach);
    for (const QPointF &end : {whole.p1(), whole.p2()})
        if (near.contains(end))
            painter.drawEllipse(end, width / 2, width / 2);
}

// --------------------------------------------------------------------------- ShapeControl

ShapeControl::ShapeControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                           Style style)
    : Item(name, canvas, parent)
    , left_(static_cast<float>(box.left()))
    , top_(static_cast<float>(box.top()))
    , width_(static_cast<float>(box.width()))
    , height_(static_cast<float>(box.height()))
    , style_(style) {}

void ShapeControl::setLeft(double v) {
    changing([&] { left_ = static_cast<float>(v); });
}
void ShapeControl::setTop(double v) {
    changing([&] { top_ = static_cast<float>(v); });
}
void ShapeControl::setWidth(double v) {
    changing([&] { width_ = static_cast<float>(v); });
}
void ShapeControl::setHeight(double v) {
    changing([&] { height_ = static_cast<float>(v); });
}
void ShapeControl::moveTo(QPointF topLeft) {
    changing([&] {
        left_ = static_cast<float>(topLeft.x());
        top_ = static_cast<float>(topLeft.y());
    });
}

void ShapeControl::setKind(Kind k) {
    restyling([&] { style_.kind = k; });
}
void ShapeControl::setFillStyle(Fill s) {
    restyling([&] { style_.fillStyle = s; });
}
void ShapeControl::setFillColor(const QColor &c) {
    restyling([&] { style_.fillColor = c; });
}
void ShapeControl::setBorderColor(const QColor &c) {
    restyling([&] { style_.borderColor = c; });
}
void ShapeControl::setBorderStyle(Border s) {
    restyling([&] { style_.borderStyle = s; });
}
void ShapeControl::setBorderWidth(int w) {
    restyling([&] { style_.borderWidth = std::clamp(w, 1, 1000); });
}
void ShapeControl::setBackColor(const QColor &c) {
    restyling([&] { style_.backColor = c; });
}
void ShapeControl::setBackStyle(Back s) {
    restyling([&] { style_.backStyle = s; });
}

QRectF ShapeControl::boundsTwips() const {
    const double m = 3.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

void ShapeControl::paint(QPainter &painter, const Canvas &canvas, const QRect &) const {
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    const QPoint at = box.topLeft().toPoint();
    const QSize size = box.size().toSize();
    if (size.isEmpty())
        return;
    // A hatch is laid from the canvas's origin, so that it runs on unbroken from one strip
    // of ground to the next: the picture depends on where its tile starts.
    constexpr int kHatchTile = 8;
    const QPoint phase = hatch(style_.fillStyle) == Qt::NoBrush || style_.fillStyle == Solid
                             ? QPoint()
                             : QPoint(at.x() % kHatchTile, at.y() % kHatchTile);
    const double scale = canvas.scale();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap &picture =
        picture_.get({.pixels = size, .dpr = dpr, .scale = scale, .phase = phase},
                     QImage::Format_ARGB32_Premultiplied, [&](QPainter &p, const QRectF &inside) {
                         p.setRenderHint(QPainter::Antialiasing);
                         p.setBrushOrigin(-phase);
                         draw(p, inside, scale);
                     });
    painter.drawPixmap(at, picture);
}

void ShapeControl::draw(QPainter &painter, QRectF box, double scale) const {
    // Squares and circles take the smaller side, centred in the box.
    if (style_.kind == Square || style_.kind == Circle || style_.kind == RoundedSquare) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side, side) / 2.0, QSizeF(side, side));
    }
    const bool bordered = style_.borderStyle != NoBorder;
    const double pen = bordered ? penPixels(style_.borderWidth, scale) : 0.0;
    // The border lies inside the box, as the figure's extent is the box.
    const QRectF outline = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    const double radius = std::min(box.width(), box.height()) / 6.0;

    QPainterPath path;
    switch (style_.kind) {
    case Oval:
    case Circle:
        path.addEllipse(outline);
        break;
    case RoundedRectangle:
    case RoundedSquare:
        path.addRoundedRect(outline, radius, radius);
        break;
    default:
        path.addRect(outline);
        break;
    }

    painter.setPen(Qt::NoPen);
    if (style_.backStyle == OpaqueBack && style_.fillStyle != Solid)
        painter.fillPath(path, style_.backColor);
    const Qt::BrushStyle brush = hatch(style_.fillStyle);
    if (brush != Qt::NoBrush)
        painter.fillPath(path, QBrush(style_.fillColor, brush));
    if (bordered) {
        painter.setPen(QPen(style_.borderColor, pen, penStyle(style_.borderStyle), Qt::SquareCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

// --------------------------------------------------------------------------- LabelControl

LabelControl::LabelControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                           const QString &caption, Style style)
    : Item(name, canvas, parent)
    , caption_(caption)
    , left_(static_cast<float>(box.left()))
    , top_(static_cast<float>(box.top()))
    , width_(static_cast<float>(box.width()))
    , height_(static_cast<float>(box.height()))
    , style_(std::move(style)) {}

void LabelControl::setCaption(const QString &c) {
    if (c == caption_)
        return;
    restyling([&] { caption_ = c; });
}
void LabelControl::setLeft(double v) {
    changing([&] { left_ = static_cast<float>(v); });
}
void LabelControl::setTop(double v) {
    changing([&] { top_ = static_cast<float>(v); });
}
void LabelControl::setWidth(double v) {
    restyling([&] { width_ = static_cast<float>(v); });
}
void LabelControl::setHeight(double v) {
    restyling([&] { height_ = static_cast<float>(v); });
}
void LabelControl::setForeColor(const QColor &c) {
    restyling([&] { style_.foreColor = c; });
}
void LabelControl::setBackColor(const QColor &c) {
    restyling([&] { style_.backColor = c; });
}
void LabelControl::setBackStyle(Back s) {
    restyling([&] { style_.backStyle = s; });
}
void LabelControl::setBorderStyle(Border s) {
    restyling([&] { style_.borderStyle = s; });
}
void LabelControl::setAlignment(Alignment a) {
    restyling([&] { style_.alignment = a; });
}

QRectF LabelControl::boundsTwips() const {
    const double m = 2.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

void LabelControl::paint(QPainter &painter, const Canvas &canvas, const QRect &) const {
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    const QSize size = box.size().toSize();
    if (size.isEmpty())
        return;
    const double scale = canvas.scale();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Drawn once per caption and scale: a repaint, and a tick that only moves the label,
    // copy pixels instead of laying out and rasterising the caption again.
    picture_.get(
        {.pixels = size, .dpr = dpr, .scale = scale}, QImage::Format_ARGB32_Premultiplied,
        [&](QPainter &p, const QRectF &inside) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            draw(p, inside, scale);
        },
        [&] { return keptAs(size, dpr, scale); });
    picture_.paint(painter, box.topLeft().toPoint());
}

// A caption is kept between runs when its glyphs stand taller than Qt's glyph cache and it is
// thickened by hand: Qt then fills each glyph as a path. The name it is kept under is
// made from everything its pixels depend on: the text, the face (its own header, which carries
// its version and dates), size, colours and placing, the picture's size, and the Qt that fills
// it.
QByteArray LabelControl::keptAs(QSize pixels, qreal dpr, double scale) const {
    // Above this many pixels Qt draws a glyph as a path rather than from its glyph cache.
    constexpr double kLargestCachedGlyph = 64;
    if (drawnPicturesDirectory().isEmpty() || !style_.font.bold || caption_.isEmpty())
        return {};
    const QFont font = scaledFont(style_.font, scale);
    if (font.pixelSize() * dpr <= kLargestCachedGlyph || !lacksBoldFace(font))
        return {};
    const QRawFont face = QRawFont::fromFont(font);
    QByteArray look;
    {
        QDataStream out(&look, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QByteArray("thickened caption 1") << QByteArray(qVersion()) << caption_
            << font.toString() << face.familyName() << face.styleName() << face.fontTable("head")
            << pixels << dpr << scale << style_.foreColor << style_.backColor
            << qint32(style_.backStyle) << qint32(style_.borderStyle) << qint32(style_.alignment);
    }
    return QCryptographicHash::hash(look, QCryptographicHash::Sha256);
}

void LabelControl::draw(QPainter &painter, const QRectF &box, double scale) const {
    if (style_.backStyle == OpaqueBack)
        painter.fillRect(box, style_.backColor);
    QRectF textBox = box;
    if (style_.borderStyle == SingleBorder) {
        const double pen = std::max(1.0, scale * kTwipsPerDesignPixel);
        painter.setPen(QPen(QColor(64, 64, 64), pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        textBox = box.adjusted(2 * pen, pen, -2 * pen, -pen);
    }
    if (caption_.isEmpty())
        return;
    const QFont font = scaledFont(style_.font, scale);
    painter.setFont(fitted(font, caption_, textBox.width()));
    painter.setPen(style_.foreColor);
    const int horizontal = style_.alignment == Centred          ? Qt::AlignHCenter
                           : style_.alignment == RightJustified ? Qt::AlignRight
                                                                : Qt::AlignLeft;
    const int flags = horizontal | Qt::AlignTop;
    if (!style_.font.bold || !lacksBoldFace(font)) {
        painter.drawText(textBox, flags, caption_);
        return;
    }
    // The Ming and Kai faces come in one weight: a bold caption is thickened by laying it
    // over itself again a hair to the right. Qt fills glyphs this large as paths, slowly,
    // so the caption is drawn once, into a picture of its own, which is laid down twice.
    const QPaintDevice *device = painter.device();
    const qreal dpr = device ? device->devicePixelRatioF() : 1.0;
    // The same pixels as the label's own picture, which the painter paints on.
    QImage caption(device ? QSize(device->width(), device->height()) : box.size().toSize(),
                   QImage::Format_ARGB32_Premultiplied);
    caption.setDevicePixelRatio(dpr);
    caption.fill(Qt::transparent);
    {
        QPainter p(&caption);
        p.setRenderHints(painter.renderHints());
        p.setFont(painter.font());
        p.setPen(painter.pen());
        p.drawText(textBox, flags, caption_);
    }
    const int shift = std::max(1, static_cast<int>(std::lround(painter.font().pixelSize() / 28.0)));
    painter.drawImage(QPoint(0, 0), caption);
    painter.drawImage(QPoint(shift, 0), caption);
}

// --------------------------------------------------------------------------- ImageControl

QImage readBitmap(const QString &path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

ImageControl::ImageControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                           const QString &picture, bool stretch)
    : Item(name, canvas, parent)
    , left_(static_cast<float>(box.left()))
    , top_(static_cast<float>(box.top()))
    , width_(static_cast<float>(box.width()))
    , height_(static_cast<float>(box.height()))
    , stretch_(stretch) {
    QSize natural;
    if (picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile file(picture);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        svg_ = std::make_unique<QSvgRenderer>(text);
        svgDigest_ = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
        natural = svg_->defaultSize();
    } else {
        bitmap_ = readBitmap(picture);
        natural = bitmap_.size();
        opaque_ = isOpaque(bitmap_);
    }
    // A picture that is not stretched takes its own size, a pixel to 15 twips.
    if (!stretch_ && natural.isValid()) {
        width_ = static_cast<float>(natural.width() * kTwipsPerDesignPixel);
        height_ = static_cast<float>(natural.height() * kTwipsPerDesignPixel);
    }
}

ImageControl::PaintedCells ImageControl::findPaintedCells() const {
    if (opaque_ || (!svg_ && bitmap_.isNull()))
        return {};
    // Four pixels to a cell, antialiased: the least paint in a cell leaves some alpha.
    constexpr int kPixelsPerCell = 4;
    QImage small(kCellColumns * kPixelsPerCell, kCellRows * kPixelsPerCell,
                 QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (svg_)
            svg_->render(&p, QRectF(small.rect()));
        else
            p.drawImage(QRectF(small.rect()), bitmap_);
    }
    std::array<bool, kCellColumns * kCellRows> cells{};
    for (int y = 0; y < small.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x)
            if (qAlpha(line[x]) != 0)
                cells[(y / kPixelsPerCell) * kCellColumns + x / kPixelsPerCell] = true;
    }
    PaintedCells painted;
    painted.all = std::find(cells.begin(), cells.end(), false) == cells.end();
    if (painted.all)
        return painted;
    for (int row = 0; row < kCellRows; ++row) {
        const bool *cell = &cells[row * kCellColumns];
        for (int column = 0; column < kCellColumns;) {
            if (!cell[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < kCellColumns && cell[column])
                ++column;
            painted.runs.push_back({row, first, column - first});
        }
    }
    return painted;
}

std::vector<QRectF> ImageControl::coverTwips() const {
    // Found when the picture first moves: one that never moves, as on the splash screen,
    // costs nothing at start-up.
    if (!paintedCells_)
        paintedCells_ = findPaintedCells();
    if (paintedCells_->all)
        return {boundsTwips()};
    // The runs of painted cells, with a margin for the rounding of the picture to whole
    // pixels and for smoothing at its edges.
    const QRectF box = QRectF(left_, top_, width_, height_).normalized();
    const double cellWidth = box.width() / kCellColumns;
    const double cellHeight = box.height() / kCellRows;
    const double m = 2.0 / std::max(canvas()->scale(), 1e-6);
    std::vector<QRectF> runs;
    runs.reserve(paintedCells_->runs.size());
    for (const CellRun &run : paintedCells_->runs)
        runs.push_back(QRectF(box.left() + run.first * cellWidth, box.top() + run.row * cellHeight,
                              run.count * cellWidth, cellHeight)
                           .adjusted(-m, -m, m, m));
    return runs;
}

ImageControl::~ImageControl() = default;

void ImageControl::setLeft(double v) {
    changing([&] { left_ = static_cast<float>(v); });
}
void ImageControl::setTop(double v) {
    changing([&] { top_ = static_cast<float>(v); });
}
void ImageControl::moveTo(QPointF topLeft) {
    changing([&] {
        left_ = static_cast<float>(topLeft.x());
        top_ = static_cast<float>(topLeft.y());
    });
}

QRectF ImageControl::boundsTwips() const {
    const double m = 1.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

// Where the picture is painted, in whole pixels of the painting widget: a copy to whole
// pixels is a plain blit.
QRect ImageControl::pixelBox(const Canvas &canvas) const {
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    return {box.topLeft().toPoint(), box.size().toSize()};
}

void ImageControl::paint(QPainter &painter, const Canvas &canvas, const QRect &) const {
    const QRect box = pixelBox(canvas);
    if (box.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rendered once at the size it is painted at; an opaque picture without alpha, so that
    // painting it is a plain copy.
    const QImage::Format format =
        opaque_ ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    picture_.get(
        {.pixels = box.size(), .dpr = dpr}, format,
        [&](QPainter &p, const QRectF &inside) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
            if (svg_)
                svg_->render(&p, inside);
            else if (!bitmap_.isNull())
                p.drawImage(inside, bitmap_);
        },
        [&] { return keptAs(box.size(), dpr); });
    picture_.paint(painter, box.topLeft());
}

// A drawing is drawn path by path: kept between runs, under a name made from its text, its
// size and the Qt that draws it. A bitmap is only copied, and never kept.
QByteArray ImageControl::keptAs(QSize pixels, qreal dpr) const {
    if (!svg_ || drawnPicturesDirectory().isEmpty())
        return {};
    QByteArray look;
    {
        QDataStream out(&look, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QByteArray("drawing 1") << QByteArray(qVersion()) << svgDigest_ << pixels << dpr
            << stretch_;
    }
    return QCryptographicHash::hash(look, QCryptographicHash::Sha256);
}

bool ImageControl::opaqueOver(const QRect &area, const Canvas &canvas) const {
    return opaque_ && isShown() && pixelBox(canvas).contains(area);
}

// ------------------------------------------------------------------ painting a canvas

std::vector<QRect> paintAreas(const QRegion &region) {
    // Merging two rectangles is worth it when their bounding box is little more than the
    // two together: fewer passes over the items for a few more pixels. Qt lists a region's
    // rectangles band by band, top to bottom, so neighbours come close to each other.
    const auto worthMerging = [](const QRect &a, const QRect &b) {
        const auto size = [](const QRect &r) { return double(r.width()) * r.height(); };
        return size(a.united(b)) <= 1.25 * (size(a) + size(b));
    };
    std::vector<QRect> areas;
    for (const QRect &r : region) {
        const auto into = std::find_if(areas.rbegin(), areas.rend(),
                                       [&](const QRect &a) { return worthMerging(a, r); });
        if (into != areas.rend())
            *into = into->united(r);
        else
            areas.push_back(r);
    }
    return areas;
}

SeenInArea seenInArea(const std::vector<Item *> &items, const Canvas &canvas, const QRect &area) {
    const auto hiding = std::find_if(items.begin(), items.end(), [&](const Item *item) {
        return item->opaqueOver(area, canvas);
    });
    if (hiding == items.end())
        return {items.size(), true};
    return {static_cast<std::size_t>(hiding - items.begin()) + 1, false};
}

void paintItems(QPainter &painter, const Canvas &canvas, const std::vector<Item *> &items,
                std::size_t count, const QRect &area) {
    // Back to front: the first row of the layout lies on top.
    for (std::size_t i = count; i-- > 0;) {
        const Item *item = items[i];
        if (item->isShown() &&
            canvas.mapToPixels(item->boundsTwips()).toAlignedRect().intersects(area))
            item->paint(painter, canvas, area);
    }
}

} // namespace framework
