// The widget controls: buttons, scroll bars, picture boxes, timers and menu items.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/widgets.h"

#include "framework/canvas_painter.h"
#include "framework/image_control.h"
#include "framework/item.h"
#include "framework/mouse_routing.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace framework {

// -------------------------------------------------------------------------- PlacedWidget

PlacedWidget::PlacedWidget(QWidget *widget, Canvas *form, QRectF box, std::optional<FontSpec> font)
    : widget_(widget)
    , form_(form)
    , box_(box)
    , font_(std::move(font)) {}

// Maps the box from twips to pixels at the form's current scale and sets both geometry and font
// from it. Callers re-place after any change of box, font or scale.
void PlacedWidget::place() {
    const QRectF pixels = form_->mapToPixels(box_);
    // Round the edges, not the size, so neighbouring controls keep their gaps.
    const QPoint topLeft(static_cast<int>(std::lround(pixels.left())),
                         static_cast<int>(std::lround(pixels.top())));
    const QPoint bottomRight(static_cast<int>(std::lround(pixels.right())),
                             static_cast<int>(std::lround(pixels.bottom())));
    // A QRect made from two corners includes both of them, so one pixel comes off the far corner.
    // For example, left 10.4 and right 50.6 round to 10 and 51, giving x from 10 to 50, a width of
    // 41.
    widget_->setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)));
    // The font is rescaled on every placing so captions grow and shrink with the form. A widget
    // with no font spec keeps whatever font it has.
    if (font_)
        widget_->setFont(scaledFont(*font_, form_->scale()));
}

// Re-placing applies the new font at once, at the current scale.
void PlacedWidget::setFontSpec(const FontSpec &font) {
    font_ = font;
    place();
}

// The value passes through float, so the Left property reads back exactly what was written.
// moveLeft keeps the width, so the box shifts rather than stretches.
void PlacedWidget::setBoxLeft(double v) {
    box_.moveLeft(static_cast<float>(v));
    place();
}
void PlacedWidget::setBoxTop(double v) {
    box_.moveTop(static_cast<float>(v));
    place();
}
// setWidth keeps the left edge; only the right edge moves.
void PlacedWidget::setBoxWidth(double v) {
    box_.setWidth(static_cast<float>(v));
    place();
}
void PlacedWidget::setBoxHeight(double v) {
    box_.setHeight(static_cast<float>(v));
    place();
}

// ------------------------------------------------------------------------------- cursors

namespace {

// The icon pointer: a small square inside a larger one, centred on the hot spot.
QCursor iconCursor() {
    // A 3-pixel white outline under a 1-pixel black one keeps the squares visible on both light
    // and dark backgrounds.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::white, 3));
    p.drawRect(8, 8, 15, 15);
    p.drawRect(13, 13, 5, 5);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(8, 8, 15, 15);
    p.drawRect(13, 13, 5, 5);
    p.end();
    return QCursor(pixmap, 16, 16);
}

} // namespace

// DefaultPointer and any unlisted code fall to the default branch and give the arrow. SizePointer
// and SizeAllPointer both give the same four-way cursor.
QCursor mousePointerCursor(int code) {
    switch (code) {
    case CommandButton::ArrowPointer:
        return Qt::ArrowCursor;
    case CommandButton::CrosshairPointer:
        return Qt::CrossCursor;
    case CommandButton::IBeamPointer:
        return Qt::IBeamCursor;
    case CommandButton::IconPointer:
        return iconCursor();
    case CommandButton::SizePointer:
        return Qt::SizeAllCursor;
    case CommandButton::SizeNeswPointer:
        return Qt::SizeBDiagCursor;
    case CommandButton::SizeNsPointer:
        return Qt::SizeVerCursor;
    case CommandButton::SizeNwsePointer:
        return Qt::SizeFDiagCursor;
    case CommandButton::SizeWePointer:
        return Qt::SizeHorCursor;
    case CommandButton::UpArrowPointer:
        return Qt::UpArrowCursor;
    case CommandButton::HourglassPointer:
        return Qt::WaitCursor;
    case CommandButton::NoDropPointer:
        return Qt::ForbiddenCursor;
    case CommandButton::ArrowHourglassPointer:
        return Qt::BusyCursor;
    case CommandButton::ArrowQuestionPointer:
        return Qt::WhatsThisCursor;
    case CommandButton::SizeAllPointer:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

namespace {

// The position is local to the widget, so the twips are measured from the widget's own top-left
// corner. The 1e-6 floor keeps a zero scale from dividing by zero. For example, at 0.05 pixels per
// twip, (20, 10) pixels gives (400, 200) twips.
QPointF eventTwips(const QMouseEvent *event, const Canvas &canvas) {
    return event->position() / std::max(canvas.scale(), 1e-6);
}

} // namespace

// ------------------------------------------------------------------------- CommandButton

CommandButton::CommandButton(const QString &name, Canvas *form, QWidget *parent, QRectF box,
                             const QString &caption, std::optional<FontSpec> font)
    : QPushButton(caption, parent)
    , PlacedWidget(this, form, box, std::move(font)) {
    // With autoDefault off, the button does not make itself the default button when it takes
    // focus. Qt's clicked signal is forwarded as Click.
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
    place();
}

void CommandButton::setMousePointer(Pointer pointer) {
    mousePointer_ = pointer;
    if (pointer == DefaultPointer)
        unsetCursor();
    else
        setCursor(mousePointerCursor(pointer));
}

// Coordinates use the scale of the form that places the button. MouseDown is emitted before
// QPushButton handles the press.
void CommandButton::mousePressEvent(QMouseEvent *event) {
    // Any mouse button going down on the button is its MouseDown, the right one included.
    const QPointF at = eventTwips(event, *placingCanvas());
    emit MouseDown(buttonState(event->button()), shiftState(event->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
    QPushButton::mousePressEvent(event);
    // QPushButton leaves a right or middle press unaccepted, and Qt would then hand it on to
    // the form beneath: the press and the drag it starts are the button's, whichever button.
    event->accept();
}

// MouseUp goes out before QPushButton's release handling, which is where clicked, and so Click,
// fires. A handler therefore sees MouseUp before Click.
void CommandButton::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF at = eventTwips(event, *placingCanvas());
    emit MouseUp(buttonState(event->button()), shiftState(event->modifiers()),
                 static_cast<float>(at.x()), static_cast<float>(at.y()));
    QPushButton::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------- ScrollBarControl

ScrollBarControl::ScrollBarControl(const QString &name, Canvas *form, QWidget *parent,
                                   Qt::Orientation orientation, QRectF box, Range range)
    : QScrollBar(orientation, parent)
    , PlacedWidget(this, form, box, std::nullopt) {
    // The range is set before the value; otherwise QScrollBar's default range would clamp a layout
    // value beyond it.
    setObjectName(name);
    setRange(range.min, range.max);
    setSingleStep(range.smallChange);
    setPageStep(range.largeChange);
    setValue(range.value);
    // Connected after the layout's value is set: loading a form fires no Change.
    connect(this, &QScrollBar::valueChanged, this, &ScrollBarControl::Change);
    place();
}

// For example, with Min 0 and Max 100, writing 150 stores 100. Change fires only if the stored
// value actually differs from the old one.
void ScrollBarControl::setControlValue(int v) {
    setValue(std::clamp(v, minimum(), maximum()));
}

// ---------------------------------------------------------------------------- PictureBox

PictureBox::PictureBox(const QString &name, Canvas *form, QWidget *parent, QRectF box, QColor back)
    : QWidget(parent)
    , PlacedWidget(this, form, box, std::nullopt)
    , back_(back) {
    // The opaque-paint attribute spares Qt from erasing first, because paintEvent fills each area
    // it paints.
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    place();
}

void PictureBox::setBackColor(const QColor &c) {
    back_ = c;
    update();
}

// If the picture cannot be read, the pixmap is null and the current cursor is left as it is.
void PictureBox::setMouseIcon(const QString &picture, QPoint hotSpot) {
    const QPixmap pixmap = QPixmap::fromImage(readBitmap(picture));
    if (!pixmap.isNull())
        setCursor(QCursor(pixmap, hotSpot.x(), hotSpot.y()));
}

// toAlignedRect rounds outward, and one extra pixel on each side covers antialiased edges that
// spill past the exact box. An empty rectangle schedules no repaint.
void PictureBox::invalidateTwips(const QRectF &twips) {
    if (!twips.isEmpty())
        update(mapToPixels(twips).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PictureBox::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The box clips what lies inside it: nothing is painted beyond its edges.
    for (const QRect &area : paintAreas(event->region() & rect())) {
        // Each area is clipped separately. The callback fills any part of the area with the back
        // colour.
        painter.setClipRect(area);
        paintArea(painter, *this, items_, area,
                  [&](const QRect &a) { painter.fillRect(a, back_); });
    }
}

// The hit test runs in the box's own twips, using its own scale. Its result is kept so the release
// can tell whether this press belonged to the box.
void PictureBox::mousePressEvent(QMouseEvent *event) {
    const QPointF at = eventTwips(event, *this);
    // A press on a label inside the box is the label's, not the box's.
    pressOnBackground_ = std::none_of(items_.begin(), items_.end(), [&](const Item *item) {
        return item->takesMouse() && item->hit(at);
    });
    if (pressOnBackground_)
        emit MouseDown(buttonState(event->button()), shiftState(event->modifiers()),
                       static_cast<float>(at.x()), static_cast<float>(at.y()));
    else
        for (Item *item : items_)
            if (item->takesMouse() && item->hit(at)) {
                // Only the first matching item in adoption order receives the press, even if
                // several overlap at that point.
                emit item->MouseDown(buttonState(event->button()), shiftState(event->modifiers()),
                                     static_cast<float>(at.x()), static_cast<float>(at.y()));
                break;
            }
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
    // The flag is cleared before the test, so a release with no press of the box's own behind it,
    // or a second release, never makes a Click.
    const bool wasOnBackground = pressOnBackground_;
    pressOnBackground_ = false;
    // A click is a press and a release of the left button within the box.
    if (wasOnBackground && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit Click();
}

// -------------------------------------------------------------------------- TimerControl

TimerControl::TimerControl(const QString &name, QObject *parent, int interval)
    : QObject(parent)
    , interval_(std::max(0, interval)) {
    setObjectName(name);
    // Marquee and animation steps are short; a coarse timer would make them uneven.
    timer_.setTimerType(Qt::PreciseTimer);
    // Checking halted_ here means no Timer is emitted once halt has run, even though the
    // connection stays in place.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!halted_)
            emit Timer();
    });
    // Enabled starts true, so any nonzero interval starts the timer as soon as it is built.
    apply();
}

// A negative interval becomes 0, and apply then stops the timer.
void TimerControl::setInterval(int ms) {
    interval_ = std::max(0, ms);
    apply();
}

void TimerControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    apply();
}

// halted_ is never cleared, so later Interval or Enabled writes go through apply and leave the
// timer stopped.
void TimerControl::halt() {
    halted_ = true;
    timer_.stop();
}

// QTimer::start restarts a running timer, so each write of Interval or Enabled that leaves it
// running starts the count from zero.
void TimerControl::apply() {
    if (halted_ || !enabled_ || interval_ == 0)
        timer_.stop();
    else
        timer_.start(interval_);
}

// ------------------------------------------------------------------------------ MenuItem

MenuItem::MenuItem(const QString &name, const QString &caption, QObject *parent)
    : QAction(caption, parent) {
    // Qt's triggered signal is forwarded as Click.
    setObjectName(name);
    connect(this, &QAction::triggered, this, &MenuItem::Click);
}

} // namespace framework
