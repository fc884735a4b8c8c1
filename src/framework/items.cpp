#include "framework/items.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// Pen width in pixels of a width given in design pixels, never thinner than one pixel.
double penPixels(int designPixels, double scale) {
    return std::max(1.0, designPixels * kTwipsPerDesignPixel * scale);
}

Qt::PenStyle penStyle(int borderStyle) {
    switch (borderStyle) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle hatch(int fillStyle) {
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

// Margin in twips around an item's geometry covering antialiasing and round caps.
double paintMargin(int designPixels, const Canvas &canvas) {
    const double scale = std::max(canvas.scale(), 1e-6);
    return designPixels * kTwipsPerDesignPixel / 2.0 + 3.0 / scale;
}

} // namespace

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
    changing([&] { style_.color = c; });
}

void LineControl::setBorderWidth(int w) {
    changing([&] { style_.width = std::clamp(w, 1, 1000); });
}

void LineControl::setBorderStyle(int s) {
    changing([&] { style_.borderStyle = s; });
}

QRectF LineControl::boundsTwips() const {
    const double m = paintMargin(style_.width, *canvas());
    return QRectF(QPointF(std::min(x1_, x2_), std::min(y1_, y2_)),
                  QPointF(std::max(x1_, x2_), std::max(y1_, y2_)))
        .adjusted(-m, -m, m, m);
}

void LineControl::paint(QPainter &painter, const Canvas &canvas) const {
    if (style_.borderStyle == 0)
        return;
    QPen pen(style_.color, penPixels(style_.width, canvas.scale()), penStyle(style_.borderStyle),
             Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(canvas.mapToPixels(p1()), canvas.mapToPixels(p2()));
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

void ShapeControl::setKind(int k) {
    changing([&] { style_.kind = k; });
}
void ShapeControl::setFillStyle(int s) {
    changing([&] { style_.fillStyle = s; });
}
void ShapeControl::setFillColor(const QColor &c) {
    changing([&] { style_.fillColor = c; });
}
void ShapeControl::setBorderColor(const QColor &c) {
    changing([&] { style_.borderColor = c; });
}
void ShapeControl::setBorderStyle(int s) {
    changing([&] { style_.borderStyle = s; });
}
void ShapeControl::setBorderWidth(int w) {
    changing([&] { style_.borderWidth = std::clamp(w, 1, 1000); });
}
void ShapeControl::setBackColor(const QColor &c) {
    changing([&] { style_.backColor = c; });
}
void ShapeControl::setBackStyle(int s) {
    changing([&] { style_.backStyle = s; });
}

QRectF ShapeControl::boundsTwips() const {
    const double m = 3.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

void ShapeControl::paint(QPainter &painter, const Canvas &canvas) const {
    QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    // Squares and circles take the smaller side, centred in the box.
    if (style_.kind == Square || style_.kind == Circle || style_.kind == RoundedSquare) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side, side) / 2.0, QSizeF(side, side));
    }
    const bool bordered = style_.borderStyle != 0;
    const double pen = bordered ? penPixels(style_.borderWidth, canvas.scale()) : 0.0;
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
    if (style_.backStyle == 1 && style_.fillStyle != Solid)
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
    changing([&] { caption_ = c; });
}
void LabelControl::setLeft(double v) {
    changing([&] { left_ = static_cast<float>(v); });
}
void LabelControl::setTop(double v) {
    changing([&] { top_ = static_cast<float>(v); });
}
void LabelControl::setWidth(double v) {
    changing([&] { width_ = static_cast<float>(v); });
}
void LabelControl::setHeight(double v) {
    changing([&] { height_ = static_cast<float>(v); });
}
void LabelControl::setForeColor(const QColor &c) {
    changing([&] { style_.foreColor = c; });
}
void LabelControl::setBackColor(const QColor &c) {
    changing([&] { style_.backColor = c; });
}
void LabelControl::setBackStyle(int s) {
    changing([&] { style_.backStyle = s; });
}
void LabelControl::setBorderStyle(int s) {
    changing([&] { style_.borderStyle = s; });
}
void LabelControl::setAlignment(int a) {
    changing([&] { style_.alignment = a; });
}

QRectF LabelControl::boundsTwips() const {
    const double m = 2.0 / std::max(canvas()->scale(), 1e-6);
    return QRectF(left_, top_, width_, height_).normalized().adjusted(-m, -m, m, m);
}

void LabelControl::paint(QPainter &painter, const Canvas &canvas) const {
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    if (style_.backStyle == 1)
        painter.fillRect(box, style_.backColor);
    QRectF textBox = box;
    if (style_.borderStyle == 1) {
        const double pen = std::max(1.0, canvas.scale() * kTwipsPerDesignPixel);
        painter.setPen(QPen(QColor(64, 64, 64), pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        textBox = box.adjusted(2 * pen, pen, -2 * pen, -pen);
    }
    if (!caption_.isEmpty()) {
        if (fontScale_ != canvas.scale()) {
            font_ = scaledFont(style_.font, canvas.scale());
            fontScale_ = canvas.scale();
        }
        painter.setFont(fitted(font_, caption_, textBox.width()));
        painter.setPen(style_.foreColor);
        const int horizontal = style_.alignment == 2   ? Qt::AlignHCenter
                               : style_.alignment == 1 ? Qt::AlignRight
                                                       : Qt::AlignLeft;
        const int flags = horizontal | Qt::AlignTop;
        painter.drawText(textBox, flags, caption_);
        // The Ming and Kai faces come in one weight: a bold caption is thickened by drawing
        // it again a hair to the right.
        if (style_.font.bold && lacksBoldFace(font_)) {
            const double shift = std::max(1.0, painter.font().pixelSize() / 28.0);
            painter.drawText(textBox.translated(shift, 0), flags, caption_);
        }
    }
    painter.restore();
}

// --------------------------------------------------------------------------- ImageControl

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
        svg_ = std::make_unique<QSvgRenderer>(picture);
        natural = svg_->defaultSize();
    } else {
        bitmap_ = QImage(picture);
        natural = bitmap_.size();
    }
    // A picture that is not stretched takes its own size, a pixel to 15 twips.
    if (!stretch_ && natural.isValid()) {
        width_ = static_cast<float>(natural.width() * kTwipsPerDesignPixel);
        height_ = static_cast<float>(natural.height() * kTwipsPerDesignPixel);
    }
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

const QPixmap &ImageControl::rendered(QSize pixels, qreal dpr) const {
    const QSize device = (QSizeF(pixels) * dpr).toSize();
    if (cache_.size() == device && cache_.devicePixelRatio() == dpr)
        return cache_;
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
        if (svg_)
            svg_->render(&p, QRectF(QPointF(0, 0), QSizeF(device)));
        else if (!bitmap_.isNull())
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(device)), bitmap_);
    }
    cache_ = QPixmap::fromImage(std::move(image));
    cache_.setDevicePixelRatio(dpr);
    return cache_;
}

void ImageControl::paint(QPainter &painter, const Canvas &canvas) const {
    const QRectF box = canvas.mapToPixels(QRectF(left_, top_, width_, height_)).normalized();
    const QSize size = box.size().toSize();
    if (size.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(box.topLeft(), rendered(size, dpr));
}

} // namespace framework
