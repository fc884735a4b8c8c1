#include "framework/form.h"

#include "framework/navigation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace framework {

namespace {
// Below this the window is too small to map anything; keeps the twip mapping finite.
constexpr double kSmallestScale = 1e-4;
} // namespace

Form::Form(const QString &name, const Design &design)
    : design_(design) {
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
    return {0.0, static_cast<double>(menuHeight_)};
}

double Form::scale() const {
    const double clientW = width();
    const double clientH = height() - canvasOrigin().y();
    const double fit =
        std::min(clientW / design_.client.width(), clientH / design_.client.height());
    return std::max(fit, kSmallestScale);
}

QPointF Form::toPixels(QPointF twips) const {
    return mapToPixels(twips);
}

QPointF Form::toTwips(QPointF pixels) const {
    return (pixels - canvasOrigin()) / scale();
}

QPointF Form::eventTwips(const QMouseEvent *event) const {
    return toTwips(event->position());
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
    menuHeight_ = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuHeight_);
    for (PlacedWidget *widget : widgets_)
        widget->place();
    // The trace layer follows when it is next painted or drawn on: a window being opened
    // passes through sizes that are never painted.
    update();
}

void Form::syncTrace(bool drawing) const {
    const bool kept = drawing || design_.autoRedraw || trace_.size() > 0;
    const int clientHeight = height() - static_cast<int>(canvasOrigin().y());
    const QSize client(std::max(0, width()), std::max(0, clientHeight));
    trace_.setBackground(design_.backColor);
    trace_.resize(kept ? client : QSize(), scale(), devicePixelRatioF());
}

void Form::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    relayout();
}

void Form::invalidateTwips(const QRectF &twips) {
    if (!twips.isEmpty())
        update(mapToPixels(twips).toAlignedRect().adjusted(-1, -1, 1, 1));
}

bool Form::gathersChanges() {
    // A form that is not on screen is repainted in full when it shows.
    if (!isWindow() || !isVisible() || !updatesEnabled())
        return false;
    // The first change asks for the repaint, as Qt asks for one (Qt drops a request made
    // while another is waiting); the rest join it when it comes.
    if (gathered_.empty() && gatheredPixels_.empty())
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    return true;
}

bool Form::gather(Item *item) {
    if (!gathersChanges())
        return false;
    gathered_.push_back(item);
    return true;
}

void Form::repaintGathered() {
    for (Item *item : gathered_)
        for (const QRectF &area : item->takeRepaintAreas())
            invalidateTwips(area);
    gathered_.clear();
    for (const QRect &pixels : gatheredPixels_)
        update(pixels);
    gatheredPixels_.clear();
}

bool Form::event(QEvent *event) {
    // Qt is about to repaint the window: what the gathered items covered and cover joins
    // the area it repaints.
    if (event->type() == QEvent::UpdateRequest)
        repaintGathered();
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
    repaintGathered();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    syncTrace();
    const QPoint origin = canvasOrigin().toPoint();
    const QRect client(origin, QSize(width(), height() - origin.y()));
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

// -------------------------------------------------------------------------- trace layer

void Form::drawSegment(QPointF from, QPointF to, const QColor &color) {
    syncTrace(true);
    const QRect touched = trace_.add({from, to, color, static_cast<float>(design_.drawWidth)});
    if (touched.isEmpty())
        return;
    // A drag leaves dots faster than the window repaints: they join the next repaint.
    const QRect pixels = touched.translated(canvasOrigin().toPoint());
    if (gathersChanges())
        gatheredPixels_.push_back(pixels);
    else
        update(pixels);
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

bool Form::landsOnTakingItem(QPointF twips) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item *item) { return item->takesMouse() && item->hit(twips); });
}

void Form::mousePressEvent(QMouseEvent *event) {
    if (unloaded_)
        return;
    const QPointF at = eventTwips(event);
    // A press that starts a drag decides whose the drag is; a further button pressed
    // during the drag follows the first.
    if (event->buttons() == event->button())
        pressIsForms_ = !landsOnTakingItem(at);
    if (!pressIsForms_)
        return;
    emit MouseDown(buttonState(event->button()), shiftState(event->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void Form::mouseMoveEvent(QMouseEvent *event) {
    if (unloaded_)
        return;
    const QPointF at = eventTwips(event);
    const int buttons = buttonState(event->buttons());
    // Without a button held, a move over a label or picture is that control's.
    const bool forms = buttons != 0 ? pressIsForms_ : !landsOnTakingItem(at);
    if (!forms)
        return;
    emit MouseMove(buttons, shiftState(event->modifiers()), static_cast<float>(at.x()),
                   static_cast<float>(at.y()));
}

void Form::mouseReleaseEvent(QMouseEvent *event) {
    if (unloaded_)
        return;
    const QPointF at = eventTwips(event);
    const bool forms = pressIsForms_;
    if (event->buttons() == Qt::NoButton)
        pressIsForms_ = false;
    if (forms)
        emit MouseUp(buttonState(event->button()), shiftState(event->modifiers()),
                     static_cast<float>(at.x()), static_cast<float>(at.y()));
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
    if (initialFocus_)
        initialFocus_->setFocus(Qt::OtherFocusReason);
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

// ------------------------------------------------------------------------ layout table

template <typename W> W *Form::placeWidget(W *widget) {
    widgets_.push_back(widget);
    // Earlier rows of the layout lie above later ones.
    widget->lower();
    widget->show();
    return widget;
}

LineControl *Form::line(const QString &name, QLineF ends, LineControl::Style style) {
    auto *item = new LineControl(name, this, this, ends, style);
    adoptItem(item);
    return item;
}

ShapeControl *Form::shape(const QString &name, QRectF box, ShapeControl::Style style) {
    auto *item = new ShapeControl(name, this, this, box, style);
    adoptItem(item);
    return item;
}

LabelControl *Form::label(const QString &name, QRectF box, const QString &caption,
                          LabelControl::Style style, PictureBox *inside) {
    Canvas *canvas = inside ? static_cast<Canvas *>(inside) : static_cast<Canvas *>(this);
    QObject *parent = inside ? static_cast<QObject *>(inside) : static_cast<QObject *>(this);
    auto *item = new LabelControl(name, canvas, parent, box, caption, std::move(style));
    canvas->adoptItem(item);
    return item;
}

ImageControl *Form::image(const QString &name, QRectF box, const QString &picture, bool stretch) {
    auto *item = new ImageControl(name, this, this, box, picture, stretch);
    adoptItem(item);
    return item;
}

CommandButton *Form::button(const QString &name, QRectF box, const QString &caption,
                            std::optional<FontSpec> font) {
    return placeWidget(new CommandButton(name, this, this, box, caption, std::move(font)));
}

ScrollBarControl *Form::hscroll(const QString &name, QRectF box, ScrollBarControl::Range range) {
    return placeWidget(new ScrollBarControl(name, this, this, Qt::Horizontal, box, range));
}

ScrollBarControl *Form::vscroll(const QString &name, QRectF box, ScrollBarControl::Range range) {
    return placeWidget(new ScrollBarControl(name, this, this, Qt::Vertical, box, range));
}

PictureBox *Form::pictureBox(const QString &name, QRectF box, QColor back) {
    return placeWidget(new PictureBox(name, this, this, box, back));
}

TimerControl *Form::timer(const QString &name, int interval) {
    return new TimerControl(name, this, interval);
}

MenuItem *Form::menu(const QString &name, const QString &caption, MenuItem *under) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
    }
    auto *item = new MenuItem(name, caption, this);
    if (!under) {
        menuBar_->addAction(item);
    } else {
        QMenu *submenu = under->menu();
        if (!submenu) {
            submenu = new QMenu(this);
            under->setMenu(submenu);
        }
        submenu->addAction(item);
    }
    relayout();
    return item;
}

void Form::setFocusOrder(std::initializer_list<QWidget *> order) {
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            initialFocus_ = widget;
        previous = widget;
    }
}

} // namespace framework
