// The controls that are real Qt widgets, placed above the painted ones: buttons, scroll bars
// and picture boxes; and the two controls that are not seen: the timer and the menu item.
// Each is a named child of its form with the platform's property names and its events as
// signals.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/colors.h"
#include "framework/fonts.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

namespace framework {

// A widget placed on its form by a box in twips, moved and rescaled with the form.
class PlacedWidget {
public:
    PlacedWidget(QWidget *widget, Canvas *form, QRectF box, std::optional<FontSpec> font);
    virtual ~PlacedWidget() = default;

    // Puts the widget where its box lies at the form's current scale.
    void place();

    // The font its caption is set in, as the layout names it; none for a widget without text.
    const std::optional<FontSpec> &fontSpec() const { return font_; }
    void setFontSpec(const FontSpec &font);

    float boxLeft() const { return static_cast<float>(box_.left()); }
    float boxTop() const { return static_cast<float>(box_.top()); }
    float boxWidth() const { return static_cast<float>(box_.width()); }
    float boxHeight() const { return static_cast<float>(box_.height()); }
    void setBoxLeft(double v);
    void setBoxTop(double v);
    void setBoxWidth(double v);
    void setBoxHeight(double v);

protected:
    Canvas *placingCanvas() const { return form_; }

private:
    QWidget *widget_;
    Canvas *form_;
    QRectF box_;
    std::optional<FontSpec> font_;
};

// The cursor that a MousePointer number stands for (CommandButton::Pointer names them).
QCursor mousePointerCursor(int code);

class CommandButton : public QPushButton, public PlacedWidget {
    Q_OBJECT
    Q_PROPERTY(float Left READ boxLeft WRITE setBoxLeft)
    Q_PROPERTY(float Top READ boxTop WRITE setBoxTop)
    Q_PROPERTY(float Width READ boxWidth WRITE setBoxWidth)
    Q_PROPERTY(float Height READ boxHeight WRITE setBoxHeight)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(int MousePointer READ mousePointer WRITE writeMousePointer)

public:
    // The pointer shown over the button, numbered as the MousePointer property is. The property
    // stays an int over an enum with int beneath it, for the reasons LineControl::Border gives.
    enum Pointer : int {
        DefaultPointer = 0,
        ArrowPointer = 1,
        CrosshairPointer = 2,
        IBeamPointer = 3,
        IconPointer = 4,
        SizePointer = 5,
        SizeNeswPointer = 6,
        SizeNsPointer = 7,
        SizeNwsePointer = 8,
        SizeWePointer = 9,
        UpArrowPointer = 10,
        HourglassPointer = 11,
        NoDropPointer = 12,
        ArrowHourglassPointer = 13,
        ArrowQuestionPointer = 14,
        SizeAllPointer = 15
    };
    Q_ENUM(Pointer)

    CommandButton(const QString &name, Canvas *form, QWidget *parent, QRectF box,
                  const QString &caption, std::optional<FontSpec> font);

    Pointer mousePointer() const { return mousePointer_; }
    void setMousePointer(Pointer pointer);

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Property writes arrive as plain numbers.
    void writeMousePointer(int code) { setMousePointer(static_cast<Pointer>(code)); }

    Pointer mousePointer_ = DefaultPointer;
};

class ScrollBarControl : public QScrollBar, public PlacedWidget {
    Q_OBJECT
    Q_PROPERTY(float Left READ boxLeft WRITE setBoxLeft)
    Q_PROPERTY(float Top READ boxTop WRITE setBoxTop)
    Q_PROPERTY(float Width READ boxWidth WRITE setBoxWidth)
    Q_PROPERTY(float Height READ boxHeight WRITE setBoxHeight)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(int Value READ value WRITE setControlValue)
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int SmallChange READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int LargeChange READ pageStep WRITE setPageStep)

public:
    struct Range {
        int min = 0;
        int max = 32767;
        int value = 0;
        int smallChange = 1;
        int largeChange = 1;
    };

    ScrollBarControl(const QString &name, Canvas *form, QWidget *parent, Qt::Orientation,
                     QRectF box, Range range);

    // Writes Value, kept within Min and Max; Change follows when the value changes.
    void setControlValue(int v);

signals:
    // Follows every change of Value, whether the user or a handler made it.
    void Change();
};

class PictureBox : public QWidget, public PlacedWidget, public Canvas {
    Q_OBJECT
    Q_PROPERTY(float Left READ boxLeft WRITE setBoxLeft)
    Q_PROPERTY(float Top READ boxTop WRITE setBoxTop)
    Q_PROPERTY(float Width READ boxWidth WRITE setBoxWidth)
    Q_PROPERTY(float Height READ boxHeight WRITE setBoxHeight)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QString ToolTipText READ toolTip WRITE setToolTip)

public:
    PictureBox(const QString &name, Canvas *form, QWidget *parent, QRectF box, QColor back);

    QColor backColor() const { return back_; }
    void setBackColor(const QColor &c);
    // A pointer image of the box's own, with its hot spot in image pixels.
    void setMouseIcon(const QString &picture, QPoint hotSpot);

    double scale() const override { return placingCanvas()->scale(); }
    QPointF canvasOrigin() const override { return {0, 0}; }
    void invalidateTwips(const QRectF &twips) override;
    void adoptItem(Item *item) override { items_.push_back(item); }

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor back_;
    std::vector<Item *> items_;
    bool pressOnBackground_ = false;
};

// A timer: Interval 0 is idle, any other value gives a Timer event every Interval ms.
class TimerControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    TimerControl(const QString &name, QObject *parent, int interval);

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isRunning() const { return timer_.isActive(); }
    // Stops for good: the form that owns the timer is being unloaded.
    void halt();

signals:
    void Timer();

private:
    void apply();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool halted_ = false;
};

// A menu item: on the menu bar, or under another item that then opens it as a submenu.
class MenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    MenuItem(const QString &name, const QString &caption, QObject *parent);

signals:
    void Click();
};

} // namespace framework
