// The window holds no motion of its own: the cursor is put where the screen's crank or lever
// has just been put, and stepping, jumping and scrubbing drive the screen as its right button
// does, after which the screen's own signal moves the cursor.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/analysis_window.h"

#include "analysis/angles.h"

#include "framework/form.h"
#include "framework/navigation.h"
#include "kinematics/geometry.h"
#include "registry/registry.h"
#include "screens/kit/mechanism_input.h"
#include "screens/kit/screen_buttons.h"
#include "window/curves_view.h"
#include "window/design_handles.h"
#include "window/design_panel.h"
#include "window/figures.h"
#include "window/flow_row.h"
#include "window/motion_overlay.h"
#include "window/path_plot.h"
#include "window/polygon_view.h"
#include "window/readout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace window {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Revolutions a minute in a radian a second.
constexpr double kRpmPerRadianASecond = 60 / (2 * std::numbers::pi);
// The speeds a crank may be set to turn at: slow enough to follow a term of the velocity
// polygon as it changes, and up to the crank-slider's fastest.
constexpr double kLeastRpm = 0.5;
constexpr double kMostRpm = 60;
// The least height of the pantograph's path plot, below which its ticks crowd.
constexpr int kLeastPlotHeight = 260;
// The tabs beside the curves: the figures, the polygons, the design.
constexpr int kDesignTab = 2;

QString fixed(double v, int decimals) {
    return numberText(v, decimals);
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

// ------------------------------------------------------------------------------- layout

AnalysisWindow::AnalysisWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(Figures::tr("說明與分析"));
    // Opening it leaves the keyboard with the screen it explains.
    setAttribute(Qt::WA_ShowWithoutActivating);

    readout_ = new Readout(this);
    readout_->setObjectName(QStringLiteral("readout"));
    // The textbook's angles unless the user asks for the screen's own.
    textbookAngles_ = new QCheckBox(Figures::tr("課本角度（逆時針為正）"), this);
    textbookAngles_->setObjectName(QStringLiteral("textbookAngles"));
    textbookAngles_->setToolTip(Figures::tr("勾選：由 +x 軸量起，逆時針為正，y 軸向上。"
                                            "取消勾選則依畫面的座標：順時針為正，y 軸向下。"));
    textbookAngles_->setChecked(true);
    textbookAngles_->setFocusPolicy(Qt::NoFocus);
    connect(textbookAngles_, &QCheckBox::toggled, this,
            [this](bool textbook) { setAngles(textbook ? Angles::Textbook : Angles::Screen); });
    // The motion over the screen, each kind on its own box, all off until the user asks.
    const auto overlayBox = [this](const QString &caption, const char *name, const QString &tip) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(tip);
        box->setFocusPolicy(Qt::NoFocus);
        connect(box, &QCheckBox::toggled, this, &AnalysisWindow::showOverlay);
        return box;
    };
    velocityBox_ = overlayBox(Figures::tr("速度"), "velocityArrows",
                              Figures::tr("V：在機構畫面上畫出各活動接點的速度箭頭"));
    accelerationBox_ = overlayBox(Figures::tr("加速度"), "accelerationArrows",
                                  Figures::tr("A：在機構畫面上畫出各活動接點的加速度箭頭"));
    componentsBox_ = overlayBox(Figures::tr("法向／切向"), "accelerationComponents",
                                Figures::tr("N：加速度沿路徑的切向分量與指向曲率中心的法向分量"));
    centresBox_ = overlayBox(Figures::tr("瞬心"), "instantCentres",
                             Figures::tr("I：六個瞬心 I12 … I34，與三心定理求 I13、I24 的連線"));
    // Under the angles' box, a row of their own, on one line at the window's usual width. They
    // never ask the window for more width, which would push it over the screen's buttons: on a
    // narrower window, or in a language with longer captions, they go on to a second line, whole.
    topRow_ = new QWidget(this);
    auto *top = new QVBoxLayout(topRow_);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    top->addWidget(textbookAngles_);
    auto *overlayRow = new FlowRow(6, 2);
    auto *overlayCaption = new QLabel(Figures::tr("畫在機構上："), topRow_);
    for (QWidget *w : std::initializer_list<QWidget *>{
             overlayCaption, velocityBox_, accelerationBox_, componentsBox_, centresBox_})
        overlayRow->addWidget(w);
    top->addLayout(overlayRow);
    curves_ = new CurvesView(this);
    tracePlot_ = new PathPlot(this);
    tracePlot_->hide();
    figures_ = new QTextBrowser(this);
    figures_->setObjectName(QStringLiteral("figures"));
    figures_->setMinimumWidth(220);
    // The figures first; the polygons beside them, drawn only once their tab is opened.
    polygons_ = new PolygonView(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("rightTabs"));
    tabs_->setFocusPolicy(Qt::NoFocus);
    // The tabs' bar and the worksheet's second box take the height the figures gave up, so that
    // the window's least size stays what it was with the figures alone.
    figures_->setMinimumHeight(24);
    tabs_->addTab(figures_, Figures::tr("說明"));
    tabs_->addTab(polygons_, PolygonText::tr("速度／加速度多邊形"));
    // The design last, closed until chosen: the screen stays as described until a length is
    // changed there. It scrolls rather than asking the window for the height of its rows.
    design_ = new DesignPanel;
    auto *designScroll = new QScrollArea(this);
    designScroll->setObjectName(QStringLiteral("designTab"));
    designScroll->setWidgetResizable(true);
    designScroll->setFrameShape(QFrame::NoFrame);
    designScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    designScroll->setWidget(design_);
    // Any least size but nought is the page's own: the scroll bar's length is not asked for.
    designScroll->setMinimumSize(1, 1);
    tabs_->addTab(designScroll, DesignPanel::tr("設計"));
    connect(design_, &DesignPanel::designed, this, &AnalysisWindow::redesign);
    connect(design_, &DesignPanel::said, this,
            [this](const QString &text) { setStatus(text, false); });
    connect(design_, &DesignPanel::couplerChosen, this, &AnalysisWindow::chooseCoupler);
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        setFigures();
        showPolygons();
        showHandles();
    });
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
    paceRow_ = buildPaceRow();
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
    // Beside the worksheet's button, its exercise with the numbers left out; beside the GIF's,
    // the whole screen as it is, for the GIF and the mechanism's pictures.
    blankBox_ = new QCheckBox(Figures::tr("數值留白"), this);
    blankBox_->setToolTip(Figures::tr("PDF 工作單的數值留白，讓學生自己算"));
    blankBox_->setFocusPolicy(Qt::NoFocus);
    wholeScreenBox_ = new QCheckBox(Figures::tr("含整個畫面"), this);
    wholeScreenBox_->setToolTip(
        Figures::tr("機構圖與 GIF 動畫連同按鈕與底色，照畫面原樣；不勾選則機構單獨畫在白底上"));
    wholeScreenBox_->setFocusPolicy(Qt::NoFocus);
    auto *exports = static_cast<QGridLayout *>(exportButtons_->layout());
    // Beside it too, the polygons at the present input on the worksheet, off unless asked for.
    polygonsBox_ = new QCheckBox(PolygonText::tr("含多邊形"), this);
    polygonsBox_->setObjectName(QStringLiteral("worksheetPolygons"));
    polygonsBox_->setToolTip(PolygonText::tr("PDF 工作單加上目前位置的速度與加速度多邊形"));
    polygonsBox_->setFocusPolicy(Qt::NoFocus);
    auto *worksheetBoxes = new QVBoxLayout;
    worksheetBoxes->setContentsMargins(0, 0, 0, 0);
    worksheetBoxes->setSpacing(0);
    worksheetBoxes->addWidget(blankBox_);
    worksheetBoxes->addWidget(polygonsBox_);
    exports->addLayout(worksheetBoxes, 2, 1);
    exports->addWidget(wholeScreenBox_, 3, 1);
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
    // The pace row and the overlay's row take their height from the curves' least, which
    // scroll anyway: the window's least size, which says where it can stand clear of the
    // screen's controls, stays the same.
    const int addedRows = paceRow_->sizeHint().height() + left->spacing() +
                          textbookAngles_->sizeHint().height() + top->spacing();
    scroll->setMinimumHeight(std::max(0, scroll->minimumSizeHint().height() - addedRows));
    left->addWidget(topRow_);
    left->addWidget(readout_);
    left->addWidget(scroll, 1);
    left->addWidget(stepButtons_);
    left->addWidget(paceRow_);
    auto *right = new QVBoxLayout;
    right->addWidget(tabs_, 1);
    right->addWidget(exportButtons_);
    right->addWidget(status_);
    auto *columns = new QHBoxLayout(this);
    columns->addWidget(plots_, 3);
    columns->addLayout(right, 2);

    connect(curves_, &CurvesView::scrubbed, this, &AnalysisWindow::scrubTo);
    resize(1000, 760);
    follow(nullptr);
}

AnalysisWindow::~AnalysisWindow() {
    clearScreen();
}

// The pace row under the step buttons: how fast and which way the screen's crank turns, and a
// tick of it at a time. Built once; shown beside a crank screen only.
QWidget *AnalysisWindow::buildPaceRow() {
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("paceRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    rpmBox_ = new QDoubleSpinBox(row);
    rpmBox_->setObjectName(QStringLiteral("rpm"));
    rpmBox_->setRange(kLeastRpm, kMostRpm);
    rpmBox_->setDecimals(1);
    rpmBox_->setSingleStep(0.5);
    rpmBox_->setSuffix(QStringLiteral(" rpm"));
    // A number typed is taken whole, not digit by digit.
    rpmBox_->setKeyboardTracking(false);
    rpmBox_->setPrefix(Figures::tr("轉速 "));
    // Shown only while the screen's own setting stands the crank still (the crank-slider's bar
    // at 0): the box's least value is then 0 and stands for it, below the least it can be set to.
    rpmBox_->setSpecialValueText(rpmBox_->prefix() + QStringLiteral("0") + rpmBox_->suffix());
    rpmBox_->setToolTip(Figures::tr("曲柄每分鐘的轉數（0.5 至 60）：計時器的間隔不變，"
                                    "每一格轉的角度隨之改變"));
    connect(rpmBox_, &QDoubleSpinBox::valueChanged, this, [this](double rpm) {
        // Nought is only ever shown, for a crank standing still: nothing was chosen.
        if (rpm > 0)
            setRpm(rpm);
        else
            showPace();
    });
    directionBox_ = new QComboBox(row);
    directionBox_->setObjectName(QStringLiteral("direction"));
    directionBox_->addItem(Figures::tr("順時針"), 1);
    directionBox_->addItem(Figures::tr("逆時針"), -1);
    directionBox_->setToolTip(Figures::tr("曲柄在畫面上轉動的方向"));
    connect(directionBox_, &QComboBox::activated, this,
            [this](int index) { setDirection(directionBox_->itemData(index).toInt()); });
    // As narrow as their captions, unlike the style's usual least width of a button, so that
    // the row takes no more width than the step buttons above it.
    const auto tickButton = [row](const QString &caption, const QString &tip) {
        auto *button = new QPushButton(caption, row);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) +
                                button->fontMetrics().averageCharWidth() * 3);
        return button;
    };
    tickBack_ = tickButton(Figures::tr("◀ 一格"),
                           Figures::tr("曲柄往回轉一格：目前的轉速與方向下，計時器一格的角度"));
    tickBack_->setObjectName(QStringLiteral("tickBack"));
    tickOn_ = tickButton(Figures::tr("一格 ▶"), Figures::tr("曲柄往前轉一格，如同計時器走了一格，"
                                                            "計時器停著也可以"));
    tickOn_->setObjectName(QStringLiteral("tickOn"));
    connect(tickBack_, &QPushButton::clicked, this, [this] { tickBy(-1); });
    connect(tickOn_, &QPushButton::clicked, this, [this] { tickBy(1); });
    line->addWidget(rpmBox_, 1);
    line->addWidget(new QLabel(Figures::tr("方向"), row));
    line->addWidget(directionBox_, 1);
    line->addWidget(tickBack_);
    line->addWidget(tickOn_);
    row->hide();
    return row;
}

// The row shows the pace the crank really turns at, whoever set it; a crank standing still has
// no tick to take.
void AnalysisWindow::showPace() {
    if (!paced_)
        return;
    const double rpm = std::fabs(paced_->pace()) * kRpmPerRadianASecond;
    const bool still = rpm == 0;
    const QSignalBlocker quiet(rpmBox_);
    rpmBox_->setMinimum(still ? 0 : kLeastRpm);
    rpmBox_->setValue(rpm);
    directionBox_->setCurrentIndex(paced_->direction() < 0 ? 1 : 0);
    tickBack_->setEnabled(!still);
    tickOn_->setEnabled(!still);
}

// --------------------------------------------------------------------- following a screen

void AnalysisWindow::clearScreen() {
    dropOverlay();
    dropHandles();
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    form_ = nullptr;
    paced_ = nullptr;
    cycle_.reset();
    // The polygons' tab keeps the cycle it follows: it lets go of it with the cycle.
    polygons_->setCycle(nullptr);
    drive_ = {};
    cursorInput_.reset();
    markers_.clear();
    traced_.clear();
}

void AnalysisWindow::follow(QWidget *form, double stepDegrees) {
    clearScreen();
    stepDegrees_ = stepDegrees;
    status_->clear();
    if (form)
        layOutKept(form);
    std::optional<analysis::Cycle> cycle = form ? cycleOf(form) : std::nullopt;
    design_->follow(cycle ? form->objectName() : QString());
    const auto coupler = form ? couplers_.find(form->objectName()) : couplers_.end();
    design_->showCoupler(coupler == couplers_.end() ? std::nullopt
                                                    : std::optional(coupler->second));
    tabs_->setTabEnabled(kDesignTab, cycle.has_value());
    if (!cycle) {
        form_ = form;
        if (tabs_->currentIndex() == kDesignTab)
            tabs_->setCurrentIndex(0);
        setWindowTitle(Figures::tr("說明與分析"));
        figuresStale_ = false;
        figures_->setHtml(Figures::overview());
        setPolygons();
        readout_->clear();
        readout_->hide();
        topRow_->hide();
        curves_->setCycle(analysis::Cycle{});
        curves_->hide();
        tracePlot_->hide();
        stepButtons_->hide();
        paceRow_->hide();
        plots_->hide();
        exportButtons_->hide();
        return;
    }
    followMechanism(form, std::move(*cycle));
    showHandles();
}

void AnalysisWindow::followMechanism(QWidget *form, analysis::Cycle cycle) {
    form_ = form;
    cycle_ = std::move(cycle);
    setWindowTitle(title());
    showFigures();
    setPolygons();
    exportButtons_->show();
    const bool curves = !cycle_->samples.empty();
    readout_->setVisible(true);
    topRow_->setVisible(curves);
    // Arrows wherever a joint moves; instant centres where the mechanism has them.
    const bool joints = curves && !cycle_->samples.front().joints.empty();
    for (QCheckBox *box : {velocityBox_, accelerationBox_, componentsBox_})
        box->setEnabled(joints);
    centresBox_->setEnabled(joints && !cycle_->samples.front().instantCentres.empty());
    curves_->setVisible(curves);
    stepButtons_->setVisible(curves);
    plots_->show();
    tracePlot_->setVisible(!curves);

    // A crank or a lever is followed by its angle, the pantograph's tracer by its place and
    // that of the pen copying it.
    if (kit::MechanismInput *input = kit::inputOf(form)) {
        if (std::holds_alternative<double>(input->value())) {
            // A crank not yet moved stands as the screen lays it out, which its drive reports
            // only once it moves: every view stands there, and steps go on from there.
            auto *screen = qobject_cast<kit::MechanismScreen *>(form);
            drive_ = {[input, screen] {
                          if (const std::optional<double> shown =
                                  screen ? screen->shownAngle() : std::nullopt)
                              return *shown;
                          return std::get<double>(input->value());
                      },
                      [input](double a) { input->driveTo(a); },
                      [input]() -> std::optional<double> {
                          if (const double pace = input->pace(); pace != 0)
                              return pace;
                          return std::nullopt;
                      }};
            // The angle the screen draws: a start turns the drive to its start direction, but
            // the screen still shows the crank as laid out until the first tick.
            connections_.push_back(connect(input, &kit::MechanismInput::moved, this,
                                           [this] { showInput(drive_.angle()); }));
            if (input->hasPace()) {
                paced_ = input;
                // Closed, the window catches up with the pace when it is shown again.
                connections_.push_back(
                    connect(input, &kit::MechanismInput::paceChanged, this, [this] {
                        showPace();
                        if (isVisible())
                            keepSpeed();
                    }));
            }
        } else {
            connections_.push_back(connect(
                input, &kit::MechanismInput::moved, this, [this, input](const kit::InputValue &at) {
                    const kinematics::Point tracer = std::get<kinematics::Point>(at);
                    if (const std::optional<kinematics::Vec> pen = input->pen())
                        showTrace(tracer.x, tracer.y, pen->x, pen->y);
                }));
        }
    }
    if (auto *stamper = form->findChild<kit::PhaseStamper *>()) {
        connections_.push_back(
            connect(stamper, &kit::PhaseStamper::stamped, this, [this](const QColor &colour) {
                if (!cursorInput_)
                    return;
                markers_.emplace_back(*cursorInput_, colour);
                curves_->addMarker(*cursorInput_, colour);
            }));
    }
    paceRow_->setVisible(curves && paced_);
    showPace();
    setCurves();
    if (curves) {
        keepSpeed();
        showInput(drive_.angle ? drive_.angle() : cycle_->samples.front().input);
    } else {
        // The pantograph: the tracer's path and the pen's copy, over the form's own area. The
        // plot is built once and emptied for each new visit, as the curves are.
        tracePlot_->setArea(millimetres(form->property("ScaleWidth").toDouble()),
                            millimetres(form->property("ScaleHeight").toDouble()));
        readout_->setText(Figures::tr("按住右鍵在機構畫面上移動來描點。"));
    }
    showOverlay();
}

// ------------------------------------------------------------------------- a changed design

std::optional<analysis::Cycle> AnalysisWindow::cycleOf(const QWidget *form) const {
    const registry::Mechanism *m = registry::find(form->objectName());
    if (!m)
        return std::nullopt;
    const analysis::Lengths *kept = design_->kept(form->objectName());
    analysis::Cycle cycle =
        kept ? analysis::analyse(analysis::layoutWith(m->design, *kept), stepDegrees_)
             : m->analyse(stepDegrees_);
    cycle.form = m->form;
    addCoupler(cycle, form->objectName());
    return cycle;
}

void AnalysisWindow::addCoupler(analysis::Cycle &cycle, const QString &form) const {
    if (const auto it = couplers_.find(form); it != couplers_.end())
        analysis::addCouplerPoint(cycle, it->second);
}

void AnalysisWindow::chooseCoupler(std::optional<analysis::CouplerPoint> point) {
    if (!form_ || !cycle_)
        return;
    if (point)
        couplers_[form_->objectName()] = *point;
    else
        couplers_.erase(form_->objectName());
    redesign(design_->lengths());
}

void AnalysisWindow::dropHandles() {
    if (handles_)
        delete handles_;
    handles_ = nullptr;
}

void AnalysisWindow::showHandles() {
    auto *form = qobject_cast<framework::Form *>(form_.data());
    const registry::Mechanism *m = form ? registry::find(form->objectName()) : nullptr;
    if (!m || !cycle_ || cycle_->samples.empty() || !isVisible() ||
        tabs_->currentIndex() != kDesignTab) {
        dropHandles();
        return;
    }
    if (!handles_) {
        handles_ = new DesignHandles(form);
        connect(handles_, &DesignHandles::dragged, this, [this](const analysis::Lengths &l) {
            // The crank pin follows the pointer: the crank takes the new length and turns to it.
            if (design_->dragTo(l) && handles_ && handles_->pointedAngle())
                if (kit::MechanismInput *input = kit::inputOf(form_))
                    input->driveTo(*handles_->pointedAngle());
        });
        connect(handles_, &DesignHandles::dragFinished, design_, &DesignPanel::endDrag);
        connect(handles_, &DesignHandles::couplerPicked, this,
                [this](const analysis::CouplerPoint &p) {
                    design_->showCoupler(p);
                    chooseCoupler(p);
                });
    }
    // The coupler point's path over the reach, and where it stands now.
    std::vector<QPointF> path;
    for (const analysis::Sample &s : cycle_->samples)
        for (const kinematics::NamedJoint &j : s.joints)
            if (j.name == "coupler_point")
                path.emplace_back(j.at.x.v, j.at.y.v);
    if (path.size() > 1 && kinematics::isWholeTurn(cycle_->inputFrom, cycle_->inputTo))
        path.push_back(path.front());
    handles_->setCouplerPath(std::move(path), std::nullopt);
    moveHandles();
}

// The handles go where the screen draws the joints: a crank not yet moved stands as laid out,
// which its drive reports only once it moves.
void AnalysisWindow::moveHandles() {
    const registry::Mechanism *m = form_ ? registry::find(form_->objectName()) : nullptr;
    auto *screen = qobject_cast<kit::MechanismScreen *>(form_.data());
    const std::optional<double> shown = screen ? screen->shownAngle() : std::nullopt;
    const std::optional<analysis::Sample> s =
        cycle_ && shown ? analysis::sampleAt(*cycle_, *shown) : std::nullopt;
    if (!handles_ || !m || !s)
        return;
    const analysis::Sample &sample = *s;
    // The joints where the screen stands: a drag measures from them.
    handles_->showAt(m->design, design_->lengths(), sample.joints);
    std::optional<QPointF> point;
    for (const kinematics::NamedJoint &j : sample.joints)
        if (j.name == "coupler_point")
            point = QPointF(j.at.x.v, j.at.y.v);
    handles_->setCouplerPath(handles_->couplerPath(), point);
}

// A screen is built afresh, as described, each time it is shown: the design kept for its
// mechanism is laid out again on it, once.
void AnalysisWindow::layOutKept(QWidget *form) {
    if (!form || form == designed_)
        return;
    const registry::Mechanism *m = registry::find(form->objectName());
    if (const analysis::Lengths *kept = m ? design_->kept(form->objectName()) : nullptr)
        layOutScreen(form, analysis::layoutWith(m->design, *kept), true);
}

void AnalysisWindow::layOutScreen(QWidget *form, const kinematics::AnyLayout &layout,
                                  bool changed) {
    if (auto *screen = qobject_cast<kit::MechanismScreen *>(form))
        screen->redesign(layout);
    if (designed_ != form) {
        designed_ = form;
        describedCaption_ = form->windowTitle();
    }
    form->setWindowTitle(changed ? describedCaption_ + DesignPanel::changedMark()
                                 : describedCaption_);
}

// The design tab's new design, on the screen and in every figure, curve and mark: the cycle is
// worked out again from the layout, at the pace the screen turns at.
void AnalysisWindow::redesign(const analysis::Lengths &lengths) {
    const registry::Mechanism *m = form_ ? registry::find(form_->objectName()) : nullptr;
    if (!m || !cycle_)
        return;
    const kinematics::AnyLayout layout = analysis::layoutWith(m->design, lengths);
    analysis::Cycle cycle = analysis::analyse(layout, stepDegrees_);
    cycle.form = m->form;
    cycle.inputSpeed = cycle_->inputSpeed;
    addCoupler(cycle, form_->objectName());
    cycle_ = std::move(cycle);
    // The phase stamps and the traced points belong to the design they were made on.
    markers_.clear();
    traced_.clear();
    layOutScreen(form_, layout, design_->kept(form_->objectName()) != nullptr);
    setWindowTitle(title());
    showFigures();
    setPolygons();
    if (cycle_->samples.empty()) {
        tracePlot_->setArea(millimetres(form_->property("ScaleWidth").toDouble()),
                            millimetres(form_->property("ScaleHeight").toDouble()));
        return;
    }
    setCurves();
    if (overlay_ && overlay_->layers().any())
        overlay_->setCycle(*cycle_, cycle_->inputSpeed);
    showInput(drive_.angle ? drive_.angle() : cycle_->samples.front().input);
    showHandles();
}

// The figures of the cycle followed, set in their tab when it is open and otherwise when it is
// next opened or read: an edit in the design tab, a step of a drag, does not lay out a page no
// one can see.
void AnalysisWindow::showFigures() {
    figuresStale_ = true;
    setFigures();
}

void AnalysisWindow::setFigures(bool evenHidden) const {
    if (!figuresStale_ || !cycle_ || (!evenHidden && tabs_->currentWidget() != figures_))
        return;
    figuresStale_ = false;
    figures_->setHtml(Figures::html(*cycle_, angles_));
}

QString AnalysisWindow::title() const {
    QString text = Figures::tr("說明與分析 — %1").arg(Figures::mechanismName(*cycle_));
    if (form_ && design_->kept(form_->objectName()))
        text += DesignPanel::changedMark();
    return text;
}

bool AnalysisWindow::designKey(const QKeyEvent *event) {
    QUndoStack *stack = design_->undoStack();
    if (!stack || !form_ || event->key() != Qt::Key_Z)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && stack->canUndo()) {
        stack->undo();
        return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && stack->canRedo()) {
        stack->redo();
        return true;
    }
    return false;
}

// The velocity and acceleration follow the pace the crank is really turned at: the speed its
// scroll bar or the pace row sets, and its direction, a crank turning back giving velocities
// of the other sign and the same accelerations. A crank standing still leaves them as they
// were.
void AnalysisWindow::keepSpeed() {
    const std::optional<double> speed = drive_.speed ? drive_.speed() : std::nullopt;
    if (!cycle_ || !speed || std::fabs(*speed - cycle_->inputSpeed) <= 1e-9 * std::fabs(*speed))
        return;
    cycle_->inputSpeed = *speed;
    if (overlay_ && overlay_->layers().any())
        overlay_->setCycle(*cycle_, cycle_->inputSpeed);
    setCurves();
    for (const auto &[input, colour] : markers_)
        curves_->addMarker(input, colour);
    if (cursorInput_)
        showInput(*cursorInput_);
}

void AnalysisWindow::showOverlay() {
    MotionOverlay::Layers layers;
    layers.velocity = velocityBox_->isEnabled() && velocityBox_->isChecked();
    layers.acceleration = accelerationBox_->isEnabled() && accelerationBox_->isChecked();
    layers.components = componentsBox_->isEnabled() && componentsBox_->isChecked();
    layers.centres = centresBox_->isEnabled() && centresBox_->isChecked();
    auto *form = qobject_cast<Form *>(form_.data());
    if (!layers.any() || !form || !cycle_ || cycle_->samples.empty() || !isVisible()) {
        if (overlay_)
            overlay_->clear();
        return;
    }
    // The scales are chosen afresh each time the overlay is turned on, from the whole cycle at
    // the pace the screen turns at now.
    const bool fresh = !overlay_ || !overlay_->layers().any();
    if (!overlay_)
        overlay_ = new MotionOverlay(form);
    if (fresh)
        overlay_->setCycle(*cycle_, cycle_->inputSpeed);
    overlay_->setLayers(layers);
    const double input = cursorInput_   ? *cursorInput_
                         : drive_.angle ? drive_.angle()
                                        : cycle_->samples.front().input;
    overlay_->showInput(input);
}

// Off the screen it was drawn over: a screen left behind keeps nothing of it.
void AnalysisWindow::dropOverlay() {
    if (!overlay_)
        return;
    overlay_->clear();
    overlay_->deleteLater();
    overlay_ = nullptr;
}

// The polygons' tab for the mechanism followed, open only where it has polygons; the tab says
// why where it has not.
void AnalysisWindow::setPolygons() {
    polygons_->setCycle(cycle_ ? &*cycle_ : nullptr);
    // Away from the polygons before their tab closes, back to the figures: closing it first
    // would have the tabs move on to the next one open, the design's.
    if (!polygons_->available() && tabs_->currentWidget() == polygons_)
        tabs_->setCurrentIndex(0);
    // The tab bar repaints whole at any setting of a tab's state, changed or not.
    if (tabs_->isTabEnabled(1) != polygons_->available())
        tabs_->setTabEnabled(1, polygons_->available());
    tabs_->setTabToolTip(1, polygons_->whyNone());
    polygonsBox_->setEnabled(polygons_->available());
}

// The polygons at the input as it stands, worked out only while their tab is open: a lever
// moved by hand is taken as turning at a radian a second.
void AnalysisWindow::showPolygons() {
    if (!cycle_ || tabs_->currentWidget() != polygons_ || !polygons_->available() || !cursorInput_)
        return;
    const double omega = cycle_->inputSpeed != 0 ? cycle_->inputSpeed : 1;
    polygons_->setSample(readoutSample_, omega, cycle_->inputSpeed == 0);
}

// The curves of the cycle, and the names and units of the values written above them, with
// room for the widest value any of them takes over the cycle. A rate that passes near a limit
// may be written as large as its bound between two samples, or as ∞ beyond it.
void AnalysisWindow::setCurves() {
    curves_->setCycle(*cycle_, angles_);
    std::vector<Readout::Cell> cells;
    cells.push_back({QStringLiteral("θ = "), QStringLiteral("°"), {}});
    QString widest = QStringLiteral("-000.0");
    const auto wider = [&widest](const QString &v) {
        if (v.size() > widest.size())
            widest = v;
    };
    for (const Curve &curve : curves_->curves()) {
        cells.push_back({curve.symbol + QStringLiteral(" = "),
                         curve.unit.isEmpty() ? QString()
                         : curve.unit == u"°" ? curve.unit
                                              : QStringLiteral(" ") + curve.unit,
                         {}});
        double low = INFINITY, high = -INFINITY;
        for (const analysis::Sample &s : cycle_->samples) {
            const double v = curve.value(s);
            if (std::isfinite(v) && (!curve.rate || curve.rate->bounded(v))) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        if (curve.rate && !curve.rate->whole && std::isfinite(curve.rate->bound))
            low = std::min(low, -curve.rate->bound);
        for (const double v : {low, high}) {
            QString text;
            if (std::isfinite(v))
                curve.appendValue(text, v);
            wider(text);
        }
    }
    // A digit more, for a value between two samples beyond both.
    readout_->setCells(std::move(cells), widest + u'0');
}

// The textbook's angles or the screen's: the curves, the values and the figures all turn.
void AnalysisWindow::setAngles(Angles angles) {
    if (angles == angles_)
        return;
    angles_ = angles;
    if (!cycle_)
        return;
    showFigures();
    if (cycle_->samples.empty())
        return;
    setCurves();
    for (const auto &[input, colour] : markers_)
        curves_->addMarker(input, colour);
    if (cursorInput_)
        showInput(*cursorInput_);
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
    if (overlay_ && overlay_->layers().any())
        overlay_->showInput(input);
    if (handles_)
        moveHandles();
    curves_->setCursorAt(*s);
    readoutSample_ = std::move(*s);
    showPolygons();
    readout_->composeLater(
        [this](std::vector<Readout::Cell> &cells) { writeValues(cells, readoutSample_); });
}

// The input and the curves' values at a sample, into the cells that name them: the numbers go
// straight into the strings the cells already hold.
void AnalysisWindow::writeValues(std::vector<ReadoutCell> &cells, const analysis::Sample &s) const {
    const std::vector<Curve> &curves = curves_->curves();
    if (cells.size() != curves.size() + 1)
        return;
    // The input as the axis places it; a crank's rounded within the turn, never to 360.0,
    // also where a rocking crank's axis runs on through 360°.
    double input = std::round(inputDegrees(*cycle_, s.input, angles_) * 10) / 10;
    if (cycle_->input == "crank_angle")
        input = analysis::degreesInTurn(input);
    cells[0].value.resize(0);
    appendNumber(cells[0].value, input, 1);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        cells[i + 1].value.resize(0);
        curves[i].appendValue(cells[i + 1].value, curves[i].value(s));
    }
}

void AnalysisWindow::showTrace(double px, double py, double qx, double qy) {
    if (!cycle_)
        return;
    tracePlot_->append(QPointF(millimetres(px), millimetres(py)),
                       QPointF(millimetres(qx), millimetres(qy)));
    traced_.push_back({millimetres(px), millimetres(py), millimetres(qx), millimetres(qy)});
    const double ox = figure(*cycle_, "centre_x"), oy = figure(*cycle_, "centre_y");
    const double op = std::hypot(px - ox, py - oy), oq = std::hypot(qx - ox, qy - oy);
    if (readout_->cells().size() != 3)
        readout_->setCells({{QStringLiteral("P = "), QStringLiteral(" mm"), {}},
                            {QStringLiteral("Q = "), QStringLiteral(" mm"), {}},
                            {QStringLiteral("OQ ÷ OP = "), {}, {}}},
                           QStringLiteral("(0000.0, 0000.0)"));
    const auto point = [](double x, double y) {
        return QStringLiteral("(%1, %2)").arg(fixed(millimetres(x), 1), fixed(millimetres(y), 1));
    };
    const QString values[] = {point(px, py), point(qx, qy),
                              op > 0 ? fixed(oq / op, 4) : QStringLiteral("—")};
    readout_->composeLater([values](std::vector<Readout::Cell> &cells) {
        for (std::size_t i = 0; i < cells.size() && i < std::size(values); ++i)
            cells[i].value = values[i];
    });
}

MotionOverlay *AnalysisWindow::overlay() const {
    return overlay_;
}

int AnalysisWindow::markerCount() const {
    return int(markers_.size());
}

QString AnalysisWindow::figuresText() const {
    setFigures(true);
    return figures_->toPlainText();
}

QString AnalysisWindow::readoutText() const {
    return readout_->text();
}

QList<std::pair<QString, QRect>> AnalysisWindow::readoutLayout() const {
    QList<std::pair<QString, QRect>> layout;
    const std::vector<ReadoutCell> &cells = readout_->cells();
    const auto places = readout_->places();
    for (std::size_t i = 0; i < cells.size() && i < places.size(); ++i) {
        layout.append({cells[i].name, places[i].name});
        layout.append({cells[i].value, places[i].value});
        layout.append({cells[i].unit, places[i].unit});
    }
    layout.append({readoutText(), readout_->rect()});
    return layout;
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
    const bool wholeTurn = kinematics::isWholeTurn(cycle_->inputFrom, cycle_->inputTo);
    // The nearest mark ahead (or behind), at least a hair away from where the input stands.
    double best = INFINITY;
    for (const analysis::Mark &m : cycle_->marks) {
        double delta = direction > 0 ? m.input - now : now - m.input;
        if (wholeTurn)
            delta = kinematics::withinTurn(delta);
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
    if (drive_.angle && cycle_ && kinematics::isWholeTurn(cycle_->inputFrom, cycle_->inputTo))
        target = kinematics::nearestTurn(input, drive_.angle());
    drive_.to(target);
}

void AnalysisWindow::setRpm(double rpm) {
    if (form_ && paced_ && std::isfinite(rpm))
        paced_->setSpeed(std::clamp(rpm, kLeastRpm, kMostRpm) / kRpmPerRadianASecond);
}

void AnalysisWindow::setDirection(int direction) {
    if (form_ && paced_)
        paced_->setDirection(direction);
}

void AnalysisWindow::tickBy(int ticks) {
    if (!form_ || !paced_)
        return;
    // A crank at rest is first taken where the screen draws it, so that the ticks turn it on
    // from there rather than from the drive's untouched nought.
    if (drive_.angle && drive_.to)
        if (const double shown = drive_.angle(); shown != std::get<double>(paced_->value()))
            drive_.to(shown);
    paced_->tickBy(ticks);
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
    showOverlay();
    showHandles();
}

// Moved or resized over the screen, it may stand on the overlay's legend, which goes to the
// corner that now hides least.
void AnalysisWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (overlay_ && overlay_->layers().any())
        overlay_->followWindows();
}

void AnalysisWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (overlay_ && overlay_->layers().any())
        overlay_->followWindows();
}

// Closed, it leaves the screen as the screen draws itself.
void AnalysisWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    if (overlay_)
        overlay_->clear();
    dropHandles();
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

bool AnalysisWindow::overlayKey(const QKeyEvent *event) {
    if (event->modifiers() != Qt::NoModifier || !topRow_->isVisible())
        return false;
    QCheckBox *box = event->key() == Qt::Key_V   ? velocityBox_
                     : event->key() == Qt::Key_A ? accelerationBox_
                     : event->key() == Qt::Key_N ? componentsBox_
                     : event->key() == Qt::Key_I ? centresBox_
                                                 : nullptr;
    if (!box || !box->isEnabled())
        return false;
    box->toggle();
    return true;
}

void AnalysisWindow::keyPressEvent(QKeyEvent *event) {
    if (!stepKey(event) && !overlayKey(event))
        QWidget::keyPressEvent(event);
}

void AnalysisWindow::setStatus(const QString &text, bool failed) {
    status_->setStyleSheet(failed ? QStringLiteral("color: #b00000") : QString());
    status_->setText(text);
}

} // namespace window
