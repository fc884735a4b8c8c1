// The form: its twip mapping, its painting, its trace layer and its lifecycle.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/form.h"

#include "framework/canvas_painter.h"
#include "framework/navigation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace framework {

namespace {
// Below this the window is too small to map anything; keeps the twip mapping finite.
constexpr double kSmallestScale = 1e-4;
} // namespace

Form::Form(const QString &name, const Design &design)
    : LayoutBuilder(*this, *this)
    , design_(design)
    , extent_(QPointF(), design.client) {
    setObjectName(name);
    setWindowTitle(design.caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held are MouseMove events too.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    installFontSubstitutions();
    // Start at the design size, as the layout was drawn at 15 twips to a pixel.
    resize((design.client / kTwipsPerDesignPixel).toSize());
}

Form::~Form() = default;

// ---------------------------------------------------------------------------- mapping

QPointF Form::canvasOrigin() const {
    const QPointF top(0.0, static_cast<double>(menuHeight_));
    // Twips left of or above the client area shown push the twip origin right or down, by
    // whole pixels: the trace layer's picture is laid at the origin rounded to a pixel.
    if (extent_.topLeft().isNull())
        return top;
    const QPointF shift = -extent_.topLeft() * scale();
    return top + QPointF(std::ceil(shift.x()), std::ceil(shift.y()));
}

double Form::scale() const {
    const double clientW = width();
    const double clientH = height() - menuHeight_;
    const double fit = std::min(clientW / extent_.width(), clientH / extent_.height());
    return std::max(fit, kSmallestScale);
}

void Form::setExtent(const QRectF &twips) {
    if (twips == extent_ || twips.isEmpty())
        return;
    extent_ = twips;
    // Every placed widget and the trace layer follow the new scale; the repaint covers all.
    relayout();
}

QPointF Form::toPixels(QPointF twips) const {
    return mapToPixels(twips);
}

QPointF Form::toTwips(QPointF pixels) const {
    return mapToTwips(pixels);
}

float Form::outerWidth() const {
    return static_cast<float>(frameGeometry().width() / scale());
}
float Form::outerHeight() const {
    return static_cast<float>(frameGeometry().height() / scale());
}
float Form::clientWidth() const {
    return static_cast<float>(width() / scale());
}
float Form::clientHeight() const {
    return static_cast<float>((height() - canvasOrigin().y()) / scale());
}

void Form::relayout() {
    // Taken once per layout: every mapping between twips and pixels needs it, and asking
    // the menu bar for its size hint each time would cost more than the mapping itself.
    menuHeight_ = menuBar() ? menuBar()->sizeHint().height() : 0;
    if (menuBar())
        menuBar()->setGeometry(0, 0, width(), menuHeight_);
    for (PlacedWidget *widget : placedWidgets())
        widget->place();
    // The trace layer follows when it is next painted or drawn on: a window being opened
    // passes through sizes that are never painted.
    update();
    emit laidOut();
}

void Form::syncTrace(bool drawing) const {
    const bool kept = drawing || design_.autoRedraw || trace_.size() > 0;
    // The trace layer's picture starts at the twip origin and reaches the window's corner.
    const QPoint origin = canvasOrigin().toPoint();
    const QSize client(std::max(0, width() - origin.x()), std::max(0, height() - origin.y()));
    trace_.setBackground(design_.backColor);
    trace_.resize(kept ? client : QSize(), scale(), devicePixelRatioF());
}

void Form::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool Form::event(QEvent *event) {
    // Qt is about to repaint the window: what the gathered items covered and cover joins
    // the area it repaints.
    if (event->type() == QEvent::UpdateRequest)
        repaints_.repaintGathered();
    return QWidget::event(event);
}

void Form::setBackColor(const QColor &c) {
    design_.backColor = c;
    update();
}

void Form::setDrawWidth(int w) {
    design_.drawWidth = std::clamp(w, 1, 32767);
}

// ----------------------------------------------------------------------------- painting

void Form::paintEvent(QPaintEvent *event) {
    // Painted for another reason than the update request (an expose): the gathered items
    // are repainted next.
    repaints_.repaintGathered();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    syncTrace();
    const QPoint origin = canvasOrigin().toPoint();
    const QRect client(origin, QSize(width() - origin.x(), height() - origin.y()));
    const auto background = [&](const QRect &area) {
        // The trace layer holds the background with the strokes laid over it.
        if (!client.contains(area) || !trace_.paint(painter, origin, area.translated(-origin)))
            painter.fillRect(area, design_.backColor);
    };
    for (const QRect &area : paintAreas(event->region())) {
        painter.setClipRect(area);
        paintArea(painter, *this, items_, area, background);
    }
}

// ------------------------------------------------------------------------ drawing alone

namespace {

// A canvas of a scale of its own, for painting the controls at a size the window does not
// have; nothing on it is ever repainted or added.
class DrawingCanvas : public Canvas {
public:
    explicit DrawingCanvas(double scale)
        : scale_(scale) {}
    double scale() const override { return scale_; }
    QPointF canvasOrigin() const override { return {}; }
    void invalidateTwips(const QRectF &) override {}
    void adoptItem(Item *) override {}

private:
    double scale_;
};

// The controls a drawing shows: all of them, or all but the labels.
std::vector<Item *> drawnItems(const std::vector<Item *> &items, Form::Captions captions) {
    std::vector<Item *> drawn;
    for (Item *item : items)
        if (captions == Form::Captions::Kept || !qobject_cast<LabelControl *>(item))
            drawn.push_back(item);
    return drawn;
}

} // namespace

void Form::paintDrawing(QPainter &painter, const QRectF &twips, double pixelsPerTwip,
                        const QColor &ground, Captions captions) const {
    if (twips.isEmpty() || !(pixelsPerTwip > 0))
        return;
    const DrawingCanvas canvas(pixelsPerTwip);
    const QRectF box(QPointF(), twips.size() * pixelsPerTwip);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, ground);
    painter.translate(-twips.topLeft() * pixelsPerTwip);
    trace_.drawStrokes(painter, pixelsPerTwip);
    // The controls clip their drawing to the area they are given, in the canvas's pixels.
    const QRect area = QRectF(twips.topLeft() * pixelsPerTwip, box.size()).toAlignedRect();
    const std::vector<Item *> drawn = drawnItems(items_, captions);
    paintItems(painter, canvas, drawn, drawn.size(), area);
    painter.restore();
}

QImage Form::drawing(QSize pixels, const QColor &ground, qreal devicePixelRatio) const {
    QImage image((QSizeF(pixels) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(ground);
    if (image.isNull() || extent_.isEmpty())
        return image;
    const double fit =
        std::min(pixels.width() / extent_.width(), pixels.height() / extent_.height());
    QPainter painter(&image);
    paintDrawing(painter, QRectF(extent_.topLeft(), QSizeF(pixels) / fit), fit, ground);
    return image;
}

QRectF Form::drawingBounds(Captions captions) const {
    QRectF covered = trace_.bounds();
    for (const Item *item : drawnItems(items_, captions))
        if (item->isShown())
            covered |= item->boundsTwips();
    return covered;
}

// -------------------------------------------------------------------------- trace layer

void Form::drawSegment(QPointF from, QPointF to, const QColor &color) {
    syncTrace(true);
    const QRect touched = trace_.add({from, to, color, static_cast<float>(design_.drawWidth)});
    if (touched.isEmpty())
        return;
    repaints_.repaintDrawn(touched.translated(canvasOrigin().toPoint()));
}

void Form::plotPoint(QPointF at) {
    drawSegment(at, at, design_.foreColor);
}

void Form::clearTrace() {
    trace_.clear();
    update();
}

QColor Form::tracePixel(QPointF twips) const {
    syncTrace();
    return trace_.pixel((twips * scale()).toPoint());
}

// ------------------------------------------------------------------------------ mouse

void Form::mousePressEvent(QMouseEvent *event) {
    if (unloaded_)
        return;
    if (const auto down = mouse_.press(*event))
        emit MouseDown(down->button, down->shift, down->x, down->y);
}

void Form::mouseMoveEvent(QMouseEvent *event) {
    if (unloaded_)
        return;
    if (const auto move = mouse_.move(*event))
        emit MouseMove(move->button, move->shift, move->x, move->y);
}

void Form::mouseReleaseEvent(QMouseEvent *event) {
    if (unloaded_)
        return;
    if (const auto up = mouse_.release(*event))
        emit MouseUp(up->button, up->shift, up->x, up->y);
}

// -------------------------------------------------------------------------- lifecycle

void Form::closeEvent(QCloseEvent *event) {
    event->accept();
    if (unloaded_)
        return;
    // Closing the window through its frame unloads the form; with no form left the
    // program ends.
    navigation::unload(this);
    if (!navigation::loaded())
        navigation::endProgram();
}

void Form::unloadNow() {
    if (unloaded_)
        return;
    unloaded_ = true;
    for (TimerControl *t : findChildren<TimerControl *>())
        t->halt();
    hide();
    // A form whose handler is letting events run is deleted once that handler is done.
    if (eventsRunning_ == 0)
        deleteLater();
}

void Form::giveInitialFocus() {
    if (QWidget *first = initialFocus())
        first->setFocus(Qt::OtherFocusReason);
}

bool Form::letPendingEventsRun() {
    if (unloaded_)
        return false;
    // Deletion waits for this handler: outside a running event loop (as in a test) a
    // deleteLater would otherwise be carried out by the very events run here.
    ++eventsRunning_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --eventsRunning_;
    if (unloaded_ && eventsRunning_ == 0)
        deleteLater();
    return !unloaded_;
}

} // namespace framework
