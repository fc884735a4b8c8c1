// A label: its caption set in its face, thickened by hand where the face has no bold, and kept
// between runs where that costs more to draw than to read.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/label_control.h"

#include "framework/picture_store.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFontMetricsF>
#include <QImage>
#include <QPen>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace framework {

namespace {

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

} // namespace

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

} // namespace framework
