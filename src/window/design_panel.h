// The analysis window's 設計 tab: the lengths of the mechanism on screen in millimetres, each
// with a spin box and a slider kept in step, the four-bars' assembly, undo and redo of the
// changes, and 還原 back to the described design. It keeps each mechanism's changed design until
// 還原 or the end of the program; laying the screen and the analysis out with a design is the
// window's part.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/coupler.h"
#include "analysis/lengths.h"

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QUndoStack;

namespace registry {
struct Mechanism;
}

namespace window {

class DesignPanel : public QWidget {
    Q_OBJECT
public:
    explicit DesignPanel(QWidget *parent = nullptr);
    ~DesignPanel() override;

    // Shows the lengths of the form's mechanism as kept for it, or as described; an empty tab
    // for a form that is no mechanism.
    void follow(const QString &form);
    // The design kept for a mechanism where it is not the described one; null where it is.
    const analysis::Lengths *kept(const QString &form) const;
    // The last good design of the mechanism followed, as the screen shows it.
    const analysis::Lengths &lengths() const { return shown_; }

    // A length set, in mm, as its field sets it: taken if the design is good, else refused
    // beside the field with the reason, the last good design staying. Whether it was taken.
    bool setLength(int index, double mm);
    bool setAssembly(analysis::Assembly assembly);
    // Any set of lengths at once, as a design file gives it: one step to undo.
    bool setLengths(const analysis::Lengths &lengths);
    // A drag that moves lengths on the way, as a slider's or a handle's on the screen does: each
    // design on the way is taken or refused as a field's change is, and the drag, once ended,
    // is one step to undo, from where it began to where it ended.
    bool dragTo(const analysis::Lengths &lengths);
    void endDrag();
    // Back to the described design (還原), a step that can be undone.
    void restore();
    // Every mechanism's changed design and steps to undo forgotten, as at the program's start,
    // and no mechanism followed; the screens are not laid out again. For a run of events that
    // must start from the described designs whatever ran before it.
    void forgetAll();
    // Why the last change was refused, as shown beside its field; empty when it was taken.
    QString refusal() const { return refusal_; }
    // The design shown saved as a design file, whole or not at all; or why not.
    bool saveTo(const QString &path, QString *why) const;
    // A design file's lengths taken, one step to undo; or why it is refused, nothing changed.
    bool openFrom(const QString &path, QString *why);
    // The same through a file dialog, a refusal told in a message box.
    void saveWithDialog();
    void openWithDialog();

    // The point on the coupler whose path is drawn, as the window chose it (a click on the
    // coupler, or these fields); nothing for none, or a mechanism with no coupler.
    void showCoupler(std::optional<analysis::CouplerPoint> point);

    // The changes of the mechanism followed; null while no mechanism is followed.
    QUndoStack *undoStack() const;

    // What a refused design is told, in the language the program speaks.
    static QString reasonText(const analysis::Check &check, const analysis::NamedLength *entry);
    // The mark a changed design's captions end with.
    static QString changedMark();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // A good design for the mechanism followed, kept or given up (the described one): the
    // screen and the analysis are to be laid out with it.
    void designed(const analysis::Lengths &lengths);
    // A coupler point chosen in the tab's fields, or none when its box is unticked.
    void couplerChosen(std::optional<analysis::CouplerPoint> point);
    // A file saved or opened, for the window's status line.
    void said(const QString &text);

private:
    // A box, slider or list the wheel scrolls past, as it scrolls the rest of the tab.
    void scrollsPast(QWidget *field);
    struct Row {
        QDoubleSpinBox *box;
        QSlider *slider;
        QLabel *why;
    };
    class Step;

    void build();
    void showMechanism();
    void showButtons();
    void clearRows();
    void buildRows();
    // Checks a design; takes it, as one step to undo unless a slider is being dragged, or says
    // beside the field at `field` (the assembly's at -1) why not.
    bool propose(const analysis::Lengths &lengths, int field);
    // Makes a good design the one shown and kept, and hands it on.
    void take(const analysis::Lengths &lengths);
    // The boxes alone, as showFields sets them: a slider being dragged is left under the pointer.
    void showBoxes(const analysis::Lengths &lengths);
    void showFields(const analysis::Lengths &lengths);
    void showRefusal(int field, const QString &why);
    void clearRefusal();

    const registry::Mechanism *mechanism_ = nullptr;
    QString form_;
    std::vector<analysis::NamedLength> named_;
    analysis::Lengths described_;
    analysis::Lengths shown_;
    std::map<QString, analysis::Lengths> kept_;
    std::map<QString, std::unique_ptr<QUndoStack>> stacks_;
    // The design a slider's drag started from: the whole drag is one step.
    std::optional<analysis::Lengths> dragFrom_;
    int typed_ = -1; // the box typed in since its number was last taken, or -1
    QString refusal_;

    // Null until the tab is first opened.
    QLabel *title_ = nullptr;
    QGridLayout *grid_ = nullptr;
    QGridLayout *buttons_ = nullptr;
    std::vector<Row> rows_;
    std::vector<QWidget *> rowWidgets_; // rebuilt for each mechanism
    QComboBox *assembly_ = nullptr;
    QLabel *assemblyWhy_ = nullptr;
    QPushButton *undo_ = nullptr;
    QPushButton *redo_ = nullptr;
    QPushButton *restore_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *open_ = nullptr;
    QCheckBox *couplerBox_ = nullptr;
    QDoubleSpinBox *couplerAlong_ = nullptr, *couplerAcross_ = nullptr;
    std::optional<analysis::CouplerPoint> coupler_;
    void chooseCoupler();
};

} // namespace window
