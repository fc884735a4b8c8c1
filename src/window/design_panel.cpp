// The design tab's fields and the memory of each mechanism's changed design. A field holds what
// the user set even where the design is refused, so that the reason beside it reads against the
// number; the design itself, and so the screen, stays the last good one.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/design_panel.h"

#include "analysis/design_file.h"
#include "framework/file_dialog.h"
#include "registry/registry.h"
#include "window/figures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace window {

namespace {

// A slider moves in hundredths of a millimetre, the spin boxes' last decimal.
constexpr double kSliderSteps = 100;

int sliderValue(double mm) {
    return int(std::lround(mm * kSliderSteps));
}

QString millimetreText(double mm) {
    return numberText(mm, 2);
}

} // namespace

// One change of the design, from what was shown before to what was shown after. Pushed once the
// change has been made, so its first redo has nothing to do.
class DesignPanel::Step : public QUndoCommand {
public:
    Step(DesignPanel *panel, analysis::Lengths before, analysis::Lengths after)
        : panel_(panel)
        , before_(std::move(before))
        , after_(std::move(after)) {}
    void undo() override { panel_->take(before_); }
    void redo() override {
        if (done_)
            panel_->take(after_);
        done_ = true;
    }

private:
    DesignPanel *panel_;
    analysis::Lengths before_, after_;
    bool done_ = false;
};

DesignPanel::DesignPanel(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("designPanel"));
}

// Its fields are built the first time the tab is opened: until then the window holds nothing
// of them.
void DesignPanel::showEvent(QShowEvent *event) {
    if (!title_)
        build();
    QWidget::showEvent(event);
}

void DesignPanel::build() {
    auto *column = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setWordWrap(true);
    column->addWidget(title_);
    grid_ = new QGridLayout;
    grid_->setColumnStretch(1, 1);
    column->addLayout(grid_);
    const auto button = [this](const QString &caption, const QString &tip, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    undo_ = button(tr("↶ 復原"), tr("Ctrl+Z：取消上一個設計變更"), "designUndo");
    redo_ = button(tr("↷ 重做"), tr("Ctrl+Shift+Z：再做一次取消的變更"), "designRedo");
    restore_ = button(tr("還原"), tr("回到原來的設計"), "designRestore");
    connect(undo_, &QPushButton::clicked, this, [this] {
        if (QUndoStack *s = undoStack())
            s->undo();
    });
    connect(redo_, &QPushButton::clicked, this, [this] {
        if (QUndoStack *s = undoStack())
            s->redo();
    });
    connect(restore_, &QPushButton::clicked, this, &DesignPanel::restore);
    save_ = button(tr("儲存設計…"), tr("把目前的長度存成設計檔（JSON）"), "designSave");
    open_ = button(tr("開啟設計…"), tr("開啟設計檔，換上它的長度"), "designOpen");
    connect(save_, &QPushButton::clicked, this, &DesignPanel::saveWithDialog);
    connect(open_, &QPushButton::clicked, this, &DesignPanel::openWithDialog);
    // Undo and redo side by side, the longer captions a row each: the tab shares the window's
    // width with the curves, which take the most, and on a small screen in English two of
    // them to a row would be wider than the tab.
    buttons_ = new QGridLayout;
    buttons_->addWidget(undo_, 0, 0);
    buttons_->addWidget(redo_, 0, 1);
    buttons_->addWidget(restore_, 1, 0, 1, 2);
    buttons_->addWidget(save_, 2, 0, 1, 2);
    buttons_->addWidget(open_, 3, 0, 1, 2);
    column->addLayout(buttons_);
    // A point on the coupler, its path drawn on the screen and its x and y among the curves:
    // along the coupler from the crank pin, and off it to the left, in mm. A click on the
    // coupler on the screen chooses one too.
    couplerBox_ = new QCheckBox(tr("連桿點軌跡"), this);
    couplerBox_->setObjectName(QStringLiteral("couplerBox"));
    couplerBox_->setFocusPolicy(Qt::NoFocus);
    couplerBox_->setToolTip(tr("在連桿上選一點，畫出它的軌跡；也可以在畫面上點連桿"));
    const auto spin = [this](const char *name, const QString &prefix) {
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setDecimals(2);
        box->setRange(-999, 999);
        box->setSuffix(QStringLiteral(" mm"));
        box->setPrefix(prefix);
        box->setKeyboardTracking(false);
        scrollsPast(box);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (couplerBox_->isChecked())
                chooseCoupler();
        });
        return box;
    };
    couplerAlong_ = spin("couplerAlong", tr("沿桿 "));
    couplerAcross_ = spin("couplerAcross", tr("偏離 "));
    connect(couplerBox_, &QCheckBox::toggled, this, &DesignPanel::chooseCoupler);
    auto *coupler = new QGridLayout;
    coupler->addWidget(couplerBox_, 0, 0);
    coupler->addWidget(couplerAlong_, 1, 0);
    coupler->addWidget(couplerAcross_, 2, 0);
    column->addLayout(coupler);
    column->addStretch(1);
    // Built while the tab is being shown, after Qt has shown the children it had.
    for (QWidget *w : std::initializer_list<QWidget *>{title_, undo_, redo_, restore_, save_, open_,
                                                       couplerBox_, couplerAlong_, couplerAcross_})
        w->show();
    showMechanism();
}

DesignPanel::~DesignPanel() = default;

const analysis::Lengths *DesignPanel::kept(const QString &form) const {
    const auto it = kept_.find(form);
    return it == kept_.end() ? nullptr : &it->second;
}

QUndoStack *DesignPanel::undoStack() const {
    const auto it = stacks_.find(form_);
    return it == stacks_.end() ? nullptr : it->second.get();
}

QString DesignPanel::changedMark() {
    return tr("（已修改）");
}

QString DesignPanel::reasonText(const analysis::Check &check, const analysis::NamedLength *entry) {
    using analysis::Refusal;
    switch (check.refusal) {
    case Refusal::None:
        return {};
    case Refusal::NotFinite:
        return tr("不是一個數");
    case Refusal::NotPositive:
        return tr("長度須大於 0");
    case Refusal::OutOfRange:
        if (entry)
            return tr("須在 %1 至 %2 mm 之間")
                .arg(millimetreText(entry->least), millimetreText(entry->most));
        return tr("超出範圍");
    case Refusal::BlockOffLever:
        return tr("曲柄轉動時滑塊會滑出擺桿之外（擺桿須長於中心距加曲柄），"
                  "畫面保留上一個可行的設計");
    case Refusal::AssemblesNowhere:
        break;
    }
    return tr("這些長度在任何輸入角度都接不成機構，畫面保留上一個可行的設計");
}

// ------------------------------------------------------------------------ following a screen

void DesignPanel::follow(const QString &form) {
    dragFrom_.reset();
    for (const auto &stack : stacks_)
        disconnect(stack.second.get(), nullptr, this, nullptr);
    mechanism_ = registry::find(form);
    form_ = mechanism_ ? form : QString();
    refusal_.clear();
    named_ = mechanism_ ? analysis::namedLengths(mechanism_->design)
                        : std::vector<analysis::NamedLength>{};
    described_ = mechanism_ ? analysis::describedLengths(mechanism_->design) : analysis::Lengths{};
    const analysis::Lengths *changed = kept(form_);
    shown_ = changed ? *changed : described_;
    if (mechanism_) {
        std::unique_ptr<QUndoStack> &stack = stacks_[form_];
        if (!stack)
            stack = std::make_unique<QUndoStack>();
        connect(stack.get(), &QUndoStack::indexChanged, this, &DesignPanel::showButtons);
    }
    showMechanism();
}

// The fields of the mechanism followed, once the tab has been opened.
void DesignPanel::showMechanism() {
    if (!title_)
        return;
    clearRows();
    clearRefusal();
    if (!mechanism_) {
        title_->setText(tr("打開一個機構畫面，就可以在這裡改變它的長度。"));
    } else {
        title_->setText(QStringLiteral("<b>") + Figures::tr(mechanism_->name) +
                        QStringLiteral("</b><br>") +
                        tr("拖動滑桿或輸入長度，機構畫面、曲線與數據隨之重算。"));
        buildRows();
        showFields(shown_);
    }
    // Rows built on a tab in view are shown by hand, as Qt shows only the children a widget
    // has when it is shown; the lines that give a reason wait for one.
    for (QWidget *w : rowWidgets_) {
        const bool reason =
            w == assemblyWhy_ ||
            std::any_of(rows_.begin(), rows_.end(), [w](const Row &row) { return row.why == w; });
        if (!reason)
            w->show();
    }
    showButtons();
    showCoupler(coupler_);
}

void DesignPanel::showCoupler(std::optional<analysis::CouplerPoint> point) {
    coupler_ = point;
    if (!couplerBox_)
        return;
    const bool has = mechanism_ &&
                     (std::holds_alternative<kinematics::four_bar::Design>(mechanism_->design) ||
                      std::holds_alternative<kinematics::crank_slider::Design>(mechanism_->design));
    const QSignalBlocker a(couplerBox_), b(couplerAlong_), c(couplerAcross_);
    couplerBox_->setEnabled(has);
    couplerBox_->setChecked(has && point);
    if (point) {
        couplerAlong_->setValue(point->along);
        couplerAcross_->setValue(point->across);
    }
    couplerAlong_->setEnabled(has && point);
    couplerAcross_->setEnabled(has && point);
}

void DesignPanel::chooseCoupler() {
    couplerAlong_->setEnabled(couplerBox_->isChecked());
    couplerAcross_->setEnabled(couplerBox_->isChecked());
    if (!couplerBox_->isChecked()) {
        coupler_.reset();
        emit couplerChosen(std::nullopt);
        return;
    }
    // Ticked with no point yet: the coupler's middle.
    if (!coupler_ && couplerAlong_->value() == 0 && couplerAcross_->value() == 0 && mechanism_) {
        const std::optional<std::size_t> i = analysis::lengthIndex(
            mechanism_->design,
            std::holds_alternative<kinematics::four_bar::Design>(mechanism_->design) ? "coupler"
                                                                                     : "rod");
        if (i) {
            const QSignalBlocker block(couplerAlong_);
            couplerAlong_->setValue(shown_.mm[*i] / 2);
        }
    }
    coupler_ = analysis::CouplerPoint{couplerAlong_->value(), couplerAcross_->value()};
    emit couplerChosen(coupler_);
}

void DesignPanel::showButtons() {
    if (!title_)
        return;
    const QUndoStack *stack = undoStack();
    undo_->setEnabled(stack && stack->canUndo());
    redo_->setEnabled(stack && stack->canRedo());
    for (QPushButton *b : {restore_, save_, open_})
        b->setEnabled(mechanism_ != nullptr);
}

void DesignPanel::clearRows() {
    for (QWidget *w : rowWidgets_)
        delete w;
    rowWidgets_.clear();
    rows_.clear();
    assembly_ = nullptr;
    assemblyWhy_ = nullptr;
}

// A row for each length: its name, the spin box and the slider, and under them the line that
// says why a value is refused.
void DesignPanel::buildRows() {
    const auto refusalLine = [this](const QString &name) {
        auto *why = new QLabel(this);
        why->setObjectName(QStringLiteral("why_") + name);
        why->setWordWrap(true);
        why->setStyleSheet(QStringLiteral("color: #b00000"));
        why->hide();
        rowWidgets_.push_back(why);
        return why;
    };
    int line = 0;
    for (std::size_t i = 0; i < named_.size(); ++i) {
        const analysis::NamedLength &entry = named_[i];
        auto *label = new QLabel(QCoreApplication::translate("Design", entry.label), this);
        auto *box = new QDoubleSpinBox(this);
        box->setObjectName(QStringLiteral("length_") + QLatin1String(entry.name));
        box->setDecimals(2);
        box->setRange(entry.least, entry.most);
        box->setSingleStep(1);
        box->setSuffix(QStringLiteral(" mm"));
        // A number typed is taken whole, not digit by digit through lengths never meant.
        box->setKeyboardTracking(false);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("slider_") + QLatin1String(entry.name));
        slider->setRange(sliderValue(entry.least), sliderValue(entry.most));
        slider->setSingleStep(sliderValue(1));
        slider->setPageStep(sliderValue(10));
        slider->setFocusPolicy(Qt::NoFocus);
        scrollsPast(box);
        scrollsPast(slider);
        QLabel *why = refusalLine(QLatin1String(entry.name));
        rowWidgets_.insert(rowWidgets_.end(), {label, box, slider});
        // The slider under its box, as wide as the tab: a finer hand over the range.
        grid_->addWidget(label, line, 0);
        grid_->addWidget(box, line, 1);
        grid_->addWidget(slider, line + 1, 0, 1, 2);
        grid_->addWidget(why, line + 2, 0, 1, 2);
        line += 3;
        const int index = int(i);
        connect(box, &QDoubleSpinBox::valueChanged, this,
                [this, index](double mm) { setLength(index, mm); });
        // The box shows a length to hundredths: typing the number it shows over a length that
        // has more (55.14 over 55.136) changes no value of the box, but is still the length
        // asked for.
        if (auto *edit = box->findChild<QLineEdit *>())
            connect(edit, &QLineEdit::textEdited, this, [this, index] { typed_ = index; });
        connect(box, &QDoubleSpinBox::editingFinished, this, [this, index] {
            if (typed_ != index)
                return;
            typed_ = -1;
            if (rows_[index].box->value() != shown_.mm[index])
                setLength(index, rows_[index].box->value());
        });
        connect(slider, &QSlider::sliderPressed, this, [this] { dragFrom_ = shown_; });
        connect(slider, &QSlider::sliderReleased, this, &DesignPanel::endDrag);
        connect(slider, &QSlider::valueChanged, this, [this, index](int value) {
            const double mm = value / kSliderSteps;
            {
                const QSignalBlocker quiet(rows_[index].box);
                rows_[index].box->setValue(mm);
            }
            setLength(index, mm);
        });
        rows_.push_back({box, slider, why});
    }
    if (!described_.assembly)
        return;
    auto *label = new QLabel(tr("組裝方式"), this);
    assembly_ = new QComboBox(this);
    assembly_->setObjectName(QStringLiteral("assembly"));
    assembly_->addItem(tr("開口"), int(analysis::Assembly::Open));
    assembly_->addItem(tr("交叉"), int(analysis::Assembly::Crossed));
    assembly_->setToolTip(tr("同一個曲柄角，四連桿可以兩種方式接合：連桿與從動桿開口或交叉"));
    scrollsPast(assembly_);
    assemblyWhy_ = refusalLine(QStringLiteral("assembly"));
    rowWidgets_.insert(rowWidgets_.end(), {label, assembly_});
    grid_->addWidget(label, line, 0);
    grid_->addWidget(assembly_, line, 1);
    grid_->addWidget(assemblyWhy_, line + 1, 0, 1, 2);
    connect(assembly_, &QComboBox::activated, this, [this](int index) {
        setAssembly(analysis::Assembly(assembly_->itemData(index).toInt()));
    });
}

// The tab scrolls when the wheel turns over it, wherever the pointer is: a box or a slider
// under the pointer would otherwise take the wheel and change a length by the way. A box takes
// the wheel only while it is being typed in, with the keyboard; nothing takes the keyboard by
// the wheel alone.
void DesignPanel::scrollsPast(QWidget *field) {
    if (field->focusPolicy() == Qt::WheelFocus)
        field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(this);
}

bool DesignPanel::eventFilter(QObject *watched, QEvent *event) {
    const auto *field = qobject_cast<QWidget *>(watched);
    // Ctrl+Z in a box whose number has been taken undoes that change of the design, as it
    // does anywhere else in the window; a number still being typed is the box's own to undo.
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(watched);
        box && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool undo = key->matches(QKeySequence::Undo), redo = key->matches(QKeySequence::Redo);
        if ((undo || redo) && box->cleanText() == box->textFromValue(box->value()) && undoStack()) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (undo)
                undoStack()->undo();
            else
                undoStack()->redo();
            return true;
        }
    }
    if (event->type() == QEvent::Wheel && field && !field->hasFocus()) {
        // Left unaccepted, the wheel goes on to the widgets under the field: the scrolled page.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DesignPanel::showBoxes(const analysis::Lengths &lengths) {
    for (std::size_t i = 0; i < rows_.size() && i < lengths.mm.size(); ++i) {
        const QSignalBlocker quietBox(rows_[i].box);
        // A box is set only where its number changes: setting one sets its text again and
        // repaints it, and a drag changes one length of several.
        QDoubleSpinBox *box = rows_[i].box;
        if (box->value() != box->valueFromText(box->textFromValue(lengths.mm[i])))
            box->setValue(lengths.mm[i]);
    }
}

void DesignPanel::showFields(const analysis::Lengths &lengths) {
    showBoxes(lengths);
    for (std::size_t i = 0; i < rows_.size() && i < lengths.mm.size(); ++i) {
        const QSignalBlocker quietSlider(rows_[i].slider);
        rows_[i].slider->setValue(sliderValue(lengths.mm[i]));
    }
    if (assembly_ && lengths.assembly) {
        const QSignalBlocker quiet(assembly_);
        assembly_->setCurrentIndex(assembly_->findData(int(*lengths.assembly)));
    }
}

// --------------------------------------------------------------------------- changing it

bool DesignPanel::setLength(int index, double mm) {
    if (!mechanism_ || index < 0 || index >= int(shown_.mm.size()))
        return false;
    analysis::Lengths lengths = shown_;
    lengths.mm[index] = mm;
    return propose(lengths, index);
}

bool DesignPanel::setAssembly(analysis::Assembly assembly) {
    if (!mechanism_ || !shown_.assembly)
        return false;
    analysis::Lengths lengths = shown_;
    lengths.assembly = assembly;
    return propose(lengths, -1);
}

bool DesignPanel::setLengths(const analysis::Lengths &lengths) {
    if (!propose(lengths, -1))
        return false;
    showFields(shown_);
    return true;
}

bool DesignPanel::dragTo(const analysis::Lengths &lengths) {
    if (!mechanism_)
        return false;
    if (!dragFrom_)
        dragFrom_ = shown_;
    return propose(lengths, -1);
}

void DesignPanel::restore() {
    setLengths(described_);
}

// ------------------------------------------------------------------------------ design files

bool DesignPanel::saveTo(const QString &path, QString *why) const {
    if (!mechanism_) {
        if (why)
            *why = tr("打開一個機構畫面，就可以在這裡改變它的長度。");
        return false;
    }
    return analysis::writeDesignFile(path, mechanism_->form, mechanism_->design, shown_, why);
}

bool DesignPanel::openFrom(const QString &path, QString *why) {
    if (!mechanism_) {
        if (why)
            *why = tr("打開一個機構畫面，就可以在這裡改變它的長度。");
        return false;
    }
    const analysis::DesignRead read =
        analysis::readDesignFile(path, mechanism_->form, mechanism_->design);
    if (!read) {
        if (why)
            *why = read.reason;
        return false;
    }
    // The file's design has passed the same check a field's change does.
    return setLengths(*read.lengths);
}

void DesignPanel::saveWithDialog() {
    if (!mechanism_)
        return;
    const QString path = framework::askSaveFileName(
        this, tr("儲存設計"), form_ + QStringLiteral(".json"), tr("設計檔 (*.json)"));
    if (path.isEmpty())
        return;
    QString why;
    if (!saveTo(path, &why)) {
        QMessageBox::warning(this, tr("無法儲存設計"), why);
        return;
    }
    emit said(tr("已存成 %1").arg(QDir::toNativeSeparators(path)));
}

void DesignPanel::openWithDialog() {
    if (!mechanism_)
        return;
    QFileDialog dialog(this, tr("開啟設計"), QString(), tr("設計檔 (*.json)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    framework::fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    QString why;
    if (!openFrom(path, &why)) {
        QMessageBox::warning(this, tr("無法開啟設計"), why);
        return;
    }
    emit said(tr("已開啟 %1").arg(QDir::toNativeSeparators(path)));
}

void DesignPanel::forgetAll() {
    follow(QString());
    stacks_.clear();
    kept_.clear();
    showButtons();
}

bool DesignPanel::propose(const analysis::Lengths &lengths, int field) {
    if (!mechanism_)
        return false;
    const analysis::Check check = analysis::check(mechanism_->design, lengths);
    if (!check) {
        const bool named = check.length >= 0 && check.length < int(named_.size());
        showRefusal(named ? check.length : field,
                    reasonText(check, named ? &named_[check.length] : nullptr));
        // The boxes go back to the lengths in use, the reason under them; a slider being
        // dragged stays under the pointer until it is let go.
        showBoxes(shown_);
        return false;
    }
    clearRefusal();
    if (lengths == shown_)
        return true;
    const analysis::Lengths before = shown_;
    take(lengths);
    if (!dragFrom_)
        undoStack()->push(new Step(this, before, lengths));
    return true;
}

void DesignPanel::take(const analysis::Lengths &lengths) {
    shown_ = lengths;
    if (lengths == described_)
        kept_.erase(form_);
    else
        kept_[form_] = lengths;
    clearRefusal();
    showFields(lengths);
    emit designed(lengths);
}

// A drag let go: one step from where it started, if it came to another design.
void DesignPanel::endDrag() {
    showFields(shown_);
    if (!dragFrom_)
        return;
    const analysis::Lengths from = *dragFrom_;
    dragFrom_.reset();
    if (from != shown_ && undoStack())
        undoStack()->push(new Step(this, from, shown_));
}

void DesignPanel::showRefusal(int field, const QString &why) {
    clearRefusal();
    refusal_ = why;
    QLabel *line = field >= 0 && field < int(rows_.size()) ? rows_[field].why : assemblyWhy_;
    if (!line && !rows_.empty())
        line = rows_.back().why;
    if (!line)
        return;
    line->setText(why);
    line->show();
}

void DesignPanel::clearRefusal() {
    refusal_.clear();
    for (const Row &row : rows_)
        row.why->hide();
    if (assemblyWhy_)
        assemblyWhy_->hide();
}

} // namespace window
