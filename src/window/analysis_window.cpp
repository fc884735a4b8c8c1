// The window holds no motion of its own: the cursor is put where the screen's crank or lever
// has just been put, and stepping, jumping and scrubbing drive the screen as its right button
// does, after which the screen's own signal moves the cursor.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/analysis_window.h"

#include "analysis/export.h"
#include "analysis/screens.h"
#include "animation/cycle_gif.h"
#include "framework/crank_drive.h"
#include "framework/file_dialog.h"
#include "framework/navigation.h"
#include "framework/screen_buttons.h"
#include "screens/pantograph_form.h"
#include "screens/toggle_form.h"
#include "window/curves_view.h"
#include "window/figures.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSvgGenerator>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

namespace window {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kTurn = 2 * std::numbers::pi;
// The least height of the pantograph's path plot, below which its ticks crowd.
constexpr int kLeastPlotHeight = 260;

QString fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// The same digits as fixed(), appended without a string of their own.
void appendFixed(QString &text, double v, int decimals) {
    if (!std::isfinite(v)) {
        text += fixed(v, decimals);
        return;
    }
    if (v == 0)
        v = 0; // nought with no sign, as fixed() writes it
    std::array<char, 64> digits;
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), v,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        text += fixed(v, decimals);
        return;
    }
    text += QLatin1StringView(digits.data(), end - digits.data());
}

// A button row: the caption, what it does, the tip naming its key, and how many columns of
// its bar it takes.
struct ButtonRow {
    QString caption;
    QString tip;
    std::function<void()> press;
    int span = 1;
};

QWidget *buttonBar(const std::vector<ButtonRow> &rows, int columns, QWidget *parent) {
    auto *bar = new QWidget(parent);
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    int cell = 0;
    for (const ButtonRow &row : rows) {
        auto *button = new QPushButton(row.caption, bar);
        button->setToolTip(row.tip);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, bar, row.press);
        if (cell % columns + row.span > columns)
            cell += columns - cell % columns;
        grid->addWidget(button, cell / columns, cell % columns, 1, row.span);
        cell += row.span;
    }
    return bar;
}

} // namespace

// The values at the cursor, rewritten on every tick: a line or two of text in a box of fixed
// height, so that new text repaints the box alone and never lays the window out again, as a
// label whose size hint may change would. Values that change with every tick are written when
// the box is painted or read, not when they change: a drag may move the input several times
// a frame, and only the last values are ever seen.
class Readout : public QWidget {
public:
    explicit Readout(QWidget *parent)
        : QWidget(parent) {
        setFixedHeight(2 * fontMetrics().lineSpacing() + 6);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QString text() const {
        if (compose_) {
            text_ = compose_();
            compose_ = {};
        }
        return text_;
    }
    void setText(const QString &text) {
        compose_ = {};
        if (text == text_)
            return;
        text_ = text;
        update();
    }
    // The text is to be written by `compose` when it is next painted or read.
    void composeLater(std::function<QString()> compose) {
        compose_ = std::move(compose);
        update();
    }
    void clear() { setText({}); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(2, 3, -2, -3), Qt::TextWordWrap | Qt::AlignLeft, text());
    }

private:
    mutable QString text_;
    mutable std::function<QString()> compose_;
};

std::optional<ExportFormat> formatForSuffix(const QString &suffix) {
    const QString s = suffix.toLower();
    if (s == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (s == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (s == QLatin1String("png"))
        return ExportFormat::Png;
    if (s == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (s == QLatin1String("gif"))
        return ExportFormat::Gif;
    return std::nullopt;
}

QByteArray exportForm(const QString &name, ExportFormat format, double stepDegrees, QString *why) {
    if (const std::unique_ptr<framework::Form> form = navigation::buildUnshown(name)) {
        // The design size at the usual 15 twips a pixel, as the worksheet pictures it.
        form->resize(qRound(form->property("ScaleWidth").toDouble() / 15),
                     qRound(form->property("ScaleHeight").toDouble() / 15));
        AnalysisWindow window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.follow(form.get(), stepDegrees);
        if (window.cycle()) {
            window.resize(1000, 760);
            window.show();
            // The charts lay out their plot areas when the window's events are handled.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QByteArray bytes = window.exportBytes(format, why);
            window.close();
            return bytes;
        }
    }
    *why = QStringLiteral("no analysis for a form named '%1'").arg(name);
    return {};
}

// ------------------------------------------------------------------------------- layout

AnalysisWindow::AnalysisWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(Figures::tr("說明與分析"));
    // Opening it leaves the keyboard with the screen it explains.
    setAttribute(Qt::WA_ShowWithoutActivating);

    readout_ = new Readout(this);
    readout_->setObjectName(QStringLiteral("readout"));
    curves_ = new CurvesView(this);
    tracePlot_ = new QChartView(this);
    tracePlot_->setRenderHint(QPainter::Antialiasing);
    tracePlot_->hide();
    figures_ = new QTextBrowser(this);
    figures_->setMinimumWidth(220);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    stepButtons_ = buttonBar(
        {
            {QStringLiteral("◀ 10°"), Figures::tr("Shift + ←"), [this] { step(-10); }},
            {QStringLiteral("◀ 1°"), QStringLiteral("←"), [this] { step(-1); }},
            {QStringLiteral("1° ▶"), QStringLiteral("→"), [this] { step(1); }},
            {QStringLiteral("10° ▶"), Figures::tr("Shift + →"), [this] { step(10); }},
            {Figures::tr("◀ 上一個極限位置"), QStringLiteral("Page Up"), [this] { jump(-1); }, 2},
            {Figures::tr("下一個極限位置 ▶"), QStringLiteral("Page Down"), [this] { jump(1); }, 2},
        },
        4, this);
    exportButtons_ = buttonBar(
        {
            {Figures::tr("匯出 CSV…"),
             Figures::tr("Ctrl+S：對話框先選 CSV，檔案類型也可選 SVG、PNG"),
             [this] { saveWithDialog(ExportFormat::Csv); }},
            {Figures::tr("匯出 SVG／PNG…"),
             Figures::tr(
                 "對話框先選 SVG，檔案類型也可選 PNG、CSV（Ctrl+S 開同一個對話框，先選 CSV）"),
             [this] { saveWithDialog(ExportFormat::Svg); }},
            {Figures::tr("PDF 工作單…"), QStringLiteral("Ctrl+P"),
             [this] { saveWithDialog(ExportFormat::Pdf); }},
            {Figures::tr("GIF 動畫…"), Figures::tr("一個循環的動畫，可放進投影片"),
             [this] { saveWithDialog(ExportFormat::Gif); }},
        },
        1, this);
    // Ctrl+S saves what the window is about, the samples every curve is drawn from, which a
    // spreadsheet or a check reads; the curves' pictures are in the same dialog's file types.
    new QShortcut(QKeySequence::Save, this, [this] { saveWithDialog(ExportFormat::Csv); });
    new QShortcut(QKeySequence::Print, this, [this] { saveWithDialog(ExportFormat::Pdf); });

    // The curves on the left, the figures on the right; the overview has only its text. The
    // curves scroll rather than shrink past reading on a small screen, while the values above
    // them, the buttons and the status line stay in view.
    plots_ = new QWidget(this);
    auto *drawn = new QWidget;
    auto *drawings = new QVBoxLayout(drawn);
    drawings->setContentsMargins(0, 0, 0, 0);
    drawings->addWidget(curves_, 1);
    drawings->addWidget(tracePlot_, 1);
    tracePlot_->setMinimumHeight(kLeastPlotHeight);
    auto *scroll = new QScrollArea(plots_);
    scroll->setObjectName(QStringLiteral("drawings"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(drawn);
    auto *left = new QVBoxLayout(plots_);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(readout_);
    left->addWidget(scroll, 1);
    left->addWidget(stepButtons_);
    auto *right = new QVBoxLayout;
    right->addWidget(figures_, 1);
    right->addWidget(exportButtons_);
    right->addWidget(status_);
    auto *columns = new QHBoxLayout(this);
    columns->addWidget(plots_, 3);
    columns->addLayout(right, 2);

    connect(curves_, &CurvesView::Scrubbed, this, &AnalysisWindow::scrubTo);
    resize(1000, 760);
    follow(nullptr);
}

AnalysisWindow::~AnalysisWindow() {
    clearScreen();
}

// --------------------------------------------------------------------- following a screen

void AnalysisWindow::clearScreen() {
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    form_ = nullptr;
    cycle_.reset();
    drive_ = {};
    cursorInput_.reset();
    markers_.clear();
    traced_.clear();
}

void AnalysisWindow::follow(QWidget *form, double stepDegrees) {
    clearScreen();
    stepDegrees_ = stepDegrees;
    status_->clear();
    std::optional<analysis::Cycle> cycle =
        form ? analysis::analyseScreen(form, stepDegrees) : std::nullopt;
    if (!cycle) {
        form_ = form;
        setWindowTitle(Figures::tr("說明與分析"));
        figures_->setHtml(Figures::overview());
        readout_->clear();
        readout_->hide();
        curves_->setCycle(analysis::Cycle{});
        curves_->hide();
        tracePlot_->hide();
        stepButtons_->hide();
        plots_->hide();
        exportButtons_->hide();
        return;
    }
    followMechanism(form, std::move(*cycle));
}

void AnalysisWindow::followMechanism(QWidget *form, analysis::Cycle cycle) {
    form_ = form;
    cycle_ = std::move(cycle);
    setWindowTitle(Figures::tr("說明與分析 — %1").arg(Figures::mechanismName(*cycle_)));
    figures_->setHtml(Figures::html(*cycle_));
    exportButtons_->show();
    const bool curves = !cycle_->samples.empty();
    readout_->setVisible(true);
    curves_->setVisible(curves);
    stepButtons_->setVisible(curves);
    plots_->show();
    tracePlot_->setVisible(!curves);

    if (auto *drive = form->findChild<framework::CrankDrive *>()) {
        drive_ = {[drive] { return drive->angle(); }, [drive](double a) { drive->driveTo(a); },
                  [drive]() -> std::optional<double> {
                      if (drive->interval() <= 0 || drive->step() <= 0)
                          return std::nullopt;
                      return drive->step() / (drive->interval() / 1000.0);
                  }};
        connections_.push_back(
            connect(drive, &framework::CrankDrive::Turned, this, &AnalysisWindow::showInput));
    } else if (auto *press = qobject_cast<toggle_form *>(form)) {
        drive_ = {[press] { return press->leverAngle(); },
                  [press](double a) { press->pointLeverAt(a); },
                  {}};
        connections_.push_back(
            connect(press, &toggle_form::LeverMoved, this, &AnalysisWindow::showInput));
    } else if (auto *pantograph = qobject_cast<pantograph_form *>(form)) {
        connections_.push_back(
            connect(pantograph, &pantograph_form::Traced, this, &AnalysisWindow::showTrace));
    }
    if (auto *stamper = form->findChild<framework::PhaseStamper *>()) {
        connections_.push_back(
            connect(stamper, &framework::PhaseStamper::Stamped, this, [this](const QColor &colour) {
                if (!cursorInput_)
                    return;
                markers_.emplace_back(*cursorInput_, colour);
                curves_->addMarker(*cursorInput_, colour);
            }));
    }
    setCurves();
    if (curves) {
        keepSpeed();
        showInput(drive_.angle ? drive_.angle() : cycle_->samples.front().input);
    } else {
        // The pantograph: the tracer's path and the pen's copy, over the form's own area. The
        // plot is built once and emptied for each new visit, as the curves are.
        if (!tracerDots_) {
            auto *chart = new QChart;
            chart->setTitle(Figures::tr("描點 P 與筆尖 Q 的路徑（mm）"));
            tracerDots_ = new QScatterSeries;
            tracerDots_->setName(Figures::tr("描點 P"));
            tracerDots_->setMarkerSize(4);
            penDots_ = new QScatterSeries;
            penDots_->setName(Figures::tr("筆尖 Q"));
            penDots_->setMarkerSize(4);
            chart->addSeries(tracerDots_);
            chart->addSeries(penDots_);
            traceX_ = new QValueAxis;
            traceY_ = new QValueAxis;
            traceY_->setReverse(true); // y downward, as on the screen
            chart->addAxis(traceX_, Qt::AlignBottom);
            chart->addAxis(traceY_, Qt::AlignLeft);
            for (QScatterSeries *s : {tracerDots_, penDots_}) {
                s->attachAxis(traceX_);
                s->attachAxis(traceY_);
            }
            QChart *old = tracePlot_->chart();
            tracePlot_->setChart(chart);
            delete old;
        }
        tracerDots_->clear();
        penDots_->clear();
        traceX_->setRange(0, millimetres(form->property("ScaleWidth").toDouble()));
        traceY_->setRange(0, millimetres(form->property("ScaleHeight").toDouble()));
        traceX_->applyNiceNumbers();
        traceY_->applyNiceNumbers();
        readout_->setText(Figures::tr("按住右鍵在機構畫面上移動來描點。"));
    }
}

// The crank-slider turns at the speed its scroll bar sets once it runs: the velocity and
// acceleration follow the pace the crank is really turned at.
void AnalysisWindow::keepSpeed() {
    const std::optional<double> speed = drive_.speed ? drive_.speed() : std::nullopt;
    if (!cycle_ || !speed || std::fabs(*speed - cycle_->inputSpeed) <= 1e-9 * *speed)
        return;
    cycle_->inputSpeed = *speed;
    setCurves();
    for (const auto &[input, colour] : markers_)
        curves_->addMarker(input, colour);
    if (cursorInput_)
        showInput(*cursorInput_);
}

// The curves of the cycle, and the labels and units of the values written above them.
void AnalysisWindow::setCurves() {
    curves_->setCycle(*cycle_);
    readoutInput_ =
        (cycle_->input == "lever_angle" ? Figures::tr("槓桿角") : Figures::tr("曲柄角")) +
        QStringLiteral(" θ = ");
    readoutParts_.clear();
    for (const Curve &curve : curves_->curves())
        readoutParts_.emplace_back(QStringLiteral("    ") + curve.name + QStringLiteral(" = "),
                                   curve.unit.isEmpty()
                                       ? QString()
                                       : (curve.unit == u"°" ? QString() : QStringLiteral(" ")) +
                                             curve.unit);
}

void AnalysisWindow::showInput(double input) {
    if (!cycle_)
        return;
    // Closed, it only keeps the input; opening it again follows the screen afresh.
    if (!isVisible()) {
        cursorInput_ = input;
        return;
    }
    keepSpeed();
    std::optional<analysis::Sample> s = analysis::sampleAt(*cycle_, input);
    if (!s)
        return;
    cursorInput_ = input;
    curves_->setCursorAt(*s);
    readoutSample_ = std::move(*s);
    readout_->composeLater([this] { return readoutOf(readoutSample_); });
}

// The input and the curves' values at a sample, each with its label and unit. The labels are
// put together once for the cycle, and the numbers go straight into a string of the right size.
QString AnalysisWindow::readoutOf(const analysis::Sample &s) {
    QString text;
    text.reserve(readoutReserve_);
    text += readoutInput_;
    appendFixed(text, s.input / kDegree, 1);
    text += u'°';
    for (std::size_t i = 0; i < readoutParts_.size(); ++i) {
        text += readoutParts_[i].first;
        appendFixed(text, curves_->curves()[i].value(s), 3);
        text += readoutParts_[i].second;
    }
    readoutReserve_ = std::max(readoutReserve_, text.size());
    return text;
}

void AnalysisWindow::showTrace(double px, double py, double qx, double qy) {
    if (!tracerDots_ || !penDots_ || !cycle_)
        return;
    // Enough dots to show a figure; the oldest go first after that.
    constexpr int kDots = 4000;
    if (tracerDots_->count() >= kDots) {
        tracerDots_->removePoints(0, kDots / 4);
        penDots_->removePoints(0, kDots / 4);
    }
    tracerDots_->append(millimetres(px), millimetres(py));
    penDots_->append(millimetres(qx), millimetres(qy));
    traced_.push_back({millimetres(px), millimetres(py), millimetres(qx), millimetres(qy)});
    const double ox = figure(*cycle_, "centre_x"), oy = figure(*cycle_, "centre_y");
    const double op = std::hypot(px - ox, py - oy), oq = std::hypot(qx - ox, qy - oy);
    readout_->setText(Figures::tr("P = (%1, %2) mm　　Q = (%3, %4) mm　　OQ ÷ OP = %5")
                          .arg(fixed(millimetres(px), 1), fixed(millimetres(py), 1),
                               fixed(millimetres(qx), 1), fixed(millimetres(qy), 1),
                               op > 0 ? fixed(oq / op, 4) : QStringLiteral("—")));
}

int AnalysisWindow::markerCount() const {
    return int(markers_.size());
}

QString AnalysisWindow::figuresText() const {
    return figures_->toPlainText();
}

QString AnalysisWindow::readoutText() const {
    return readout_->text();
}

QString AnalysisWindow::statusText() const {
    return status_->text();
}

// ------------------------------------------------------------------ moving the screen's input

void AnalysisWindow::step(double degrees) {
    if (form_ && drive_.to && drive_.angle)
        drive_.to(drive_.angle() + degrees * kDegree);
}

void AnalysisWindow::jump(int direction) {
    if (!form_ || !cycle_ || cycle_->marks.empty() || !drive_.to || !drive_.angle)
        return;
    const double now = drive_.angle();
    const bool wholeTurn = cycle_->inputTo - cycle_->inputFrom >= kTurn - 1e-9;
    // The nearest mark ahead (or behind), at least a hair away from where the input stands.
    double best = INFINITY;
    for (const analysis::Mark &m : cycle_->marks) {
        double delta = direction > 0 ? m.input - now : now - m.input;
        if (wholeTurn)
            delta = std::fmod(std::fmod(delta, kTurn) + kTurn, kTurn);
        if (delta > 1e-9 && delta < best)
            best = delta;
    }
    if (std::isfinite(best))
        drive_.to(now + (direction > 0 ? best : -best));
}

void AnalysisWindow::scrubTo(double input) {
    if (!form_ || !drive_.to)
        return;
    // A crank goes to the direction asked for by the shorter way round, so that a later tick
    // goes on from an angle near the one it left.
    double target = input;
    if (drive_.angle && cycle_ && cycle_->inputTo - cycle_->inputFrom >= kTurn - 1e-9) {
        const double now = drive_.angle();
        target = input + kTurn * std::round((now - input) / kTurn);
    }
    drive_.to(target);
}

bool AnalysisWindow::followLoaded() {
    Form *loaded = navigation::loaded();
    if (!loaded || loaded == form_)
        return false;
    follow(loaded);
    return true;
}

// Shown again after being hidden with the program's windows, it turns to the screen the
// program shows now, which may have changed meanwhile.
void AnalysisWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!followLoaded() && cycle_ && cursorInput_)
        showInput(*cursorInput_);
}

bool AnalysisWindow::stepKey(const QKeyEvent *event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        step(shift ? -10 : -1);
        return true;
    case Qt::Key_Right:
        step(shift ? 10 : 1);
        return true;
    case Qt::Key_PageUp:
        jump(-1);
        return true;
    case Qt::Key_PageDown:
        jump(1);
        return true;
    default:
        return false;
    }
}

void AnalysisWindow::keyPressEvent(QKeyEvent *event) {
    if (!stepKey(event))
        QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------- exports

void AnalysisWindow::renderCurves(QPainter &painter, const QRectF &target) const {
    const QWidget *source = curves_->isVisible() || !tracePlot_->isVisible()
                                ? static_cast<const QWidget *>(curves_)
                                : static_cast<const QWidget *>(tracePlot_);
    const QSizeF size = source->size();
    if (size.isEmpty())
        return;
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    if (source == tracePlot_) {
        tracePlot_->QGraphicsView::render(&painter, QRectF(QPointF(), size),
                                          tracePlot_->viewport()->rect());
    } else {
        for (CurveChart *chart : curves_->charts())
            chart->QGraphicsView::render(&painter, QRectF(chart->geometry()),
                                         chart->viewport()->rect());
    }
    painter.restore();
}

QByteArray AnalysisWindow::exportBytes(ExportFormat format, QString *why) const {
    if (!cycle_) {
        *why = Figures::tr("沒有機構可以匯出：請先打開一個機構畫面");
        return {};
    }
    if (format == ExportFormat::Csv)
        return cycle_->samples.empty() ? analysis::traceCsv(traced_) : analysis::toCsv(*cycle_);
    if (format == ExportFormat::Pdf)
        return worksheet(why);
    if (format == ExportFormat::Gif) {
        // The screen's cycle filmed on a copy of the form of its own, at its design size;
        // the screen beside the window is left as it stands.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::optional<QByteArray> gif =
            animation::cycleGif(QString::fromStdString(cycle_->form), QSize(), why);
        QApplication::restoreOverrideCursor();
        return gif.value_or(QByteArray());
    }
    const QWidget *source = curves_->isVisible() || !tracePlot_->isVisible()
                                ? static_cast<const QWidget *>(curves_)
                                : static_cast<const QWidget *>(tracePlot_);
    const QSize size = source->size().expandedTo(QSize(320, 240));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ExportFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        renderCurves(painter, QRectF(QPointF(), size));
    } else {
        // Twice the pixels, so that the picture stays crisp on a slide or a sharp screen.
        QImage image(size * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderCurves(painter, QRectF(QPointF(), size));
        }
        image.save(&buffer, "PNG");
    }
    if (bytes.isEmpty())
        *why = Figures::tr("無法繪出圖形");
    return bytes;
}

// One A4 page: the title, the mechanism as it stands beside its figures, the curves below.
QByteArray AnalysisWindow::worksheet(QString *why) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setResolution(200);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("mechanisms"));
        QPainter painter(&pdf);
        const QRectF page(QPointF(), QSizeF(pdf.width(), pdf.height()));
        QFont titleFont = font();
        titleFont.setPointSizeF(16);
        painter.setFont(titleFont);
        const QRectF titleBox(page.left(), page.top(), page.width(), page.height() * 0.05);
        painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, windowTitle());

        const double top = titleBox.bottom() + page.height() * 0.01;
        const QRectF pictureBox(page.left(), top, page.width() * 0.44, page.height() * 0.34);
        if (form_) {
            const QPixmap picture = form_->grab();
            if (!picture.isNull()) {
                const QSizeF fitted =
                    QSizeF(picture.size()).scaled(pictureBox.size(), Qt::KeepAspectRatio);
                painter.drawPixmap(QRectF(pictureBox.topLeft(), fitted), picture,
                                   QRectF(picture.rect()));
                painter.drawRect(QRectF(pictureBox.topLeft(), fitted));
            }
        }
        const QRectF textBox(page.left() + page.width() * 0.47, top, page.width() * 0.53,
                             page.height() * 0.50);
        // The document lays out in points; the painter draws in the writer's pixels. The
        // figures take the largest print that lets them all fit their box.
        const double toDevice = pdf.resolution() / 72.0;
        QTextDocument text;
        for (double points = 9; points >= 5; points -= 0.5) {
            QFont body = font();
            body.setPointSizeF(points);
            text.setDefaultFont(body);
            text.setHtml(Figures::html(*cycle_));
            text.setTextWidth(textBox.width() / toDevice);
            if (text.size().height() * toDevice <= textBox.height())
                break;
        }
        painter.save();
        painter.translate(textBox.topLeft());
        painter.scale(toDevice, toDevice);
        text.drawContents(&painter,
                          QRectF(0, 0, textBox.width() / toDevice, textBox.height() / toDevice));
        painter.restore();

        const double curvesTop = textBox.bottom() + page.height() * 0.01;
        renderCurves(painter,
                     QRectF(page.left(), curvesTop, page.width(), page.bottom() - curvesTop));
    }
    if (bytes.isEmpty())
        *why = Figures::tr("無法產生 PDF");
    return bytes;
}

bool AnalysisWindow::exportTo(const QString &path, ExportFormat format) {
    QString why;
    const QByteArray bytes = exportBytes(format, &why);
    if (bytes.isEmpty() || !analysis::writeOutput(path, bytes, &why)) {
        setStatus(Figures::tr("無法寫入 %1：%2").arg(QDir::toNativeSeparators(path), why), true);
        return false;
    }
    setStatus(Figures::tr("已寫入 %1").arg(QDir::toNativeSeparators(path)), false);
    return true;
}

void AnalysisWindow::setStatus(const QString &text, bool failed) {
    status_->setStyleSheet(failed ? QStringLiteral("color: #b00000") : QString());
    status_->setText(text);
}

void AnalysisWindow::saveWithDialog(ExportFormat preferred) {
    if (!cycle_)
        return;
    struct Kind {
        ExportFormat format;
        QString suffix;
        QString filter;
    };
    const Kind kinds[] = {
        {ExportFormat::Csv, QStringLiteral("csv"), Figures::tr("CSV 資料 (*.csv)")},
        {ExportFormat::Svg, QStringLiteral("svg"), Figures::tr("SVG 圖形 (*.svg)")},
        {ExportFormat::Png, QStringLiteral("png"), Figures::tr("PNG 圖片 (*.png)")},
        {ExportFormat::Pdf, QStringLiteral("pdf"), Figures::tr("PDF 工作單 (*.pdf)")},
        {ExportFormat::Gif, QStringLiteral("gif"), Figures::tr("GIF 動畫 (*.gif)")},
    };
    // The samples and the curves share one dialog, the kind asked for first; the worksheet
    // and the animation have one each.
    const auto shared = [](ExportFormat f) {
        return f == ExportFormat::Csv || f == ExportFormat::Svg || f == ExportFormat::Png;
    };
    QStringList filters;
    QString suffix;
    for (const Kind &kind : kinds) {
        if (kind.format == preferred) {
            filters.prepend(kind.filter);
            suffix = kind.suffix;
        } else if (shared(preferred) && shared(kind.format)) {
            filters.append(kind.filter);
        }
    }
    QString chosenFilter;
    const QString title = shared(preferred) ? Figures::tr("匯出樣本（CSV）或曲線圖（SVG、PNG）")
                                            : Figures::tr("匯出");
    const QString path = framework::askSaveFileName(
        this, title, QString::fromStdString(cycle_->form) + u'.' + suffix,
        filters.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty())
        return;
    std::optional<ExportFormat> format = formatForSuffix(QFileInfo(path).suffix());
    for (const Kind &kind : kinds) {
        if (!format && kind.filter == chosenFilter)
            format = kind.format;
    }
    exportTo(path, format.value_or(preferred));
}

} // namespace window
