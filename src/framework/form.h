// A form: one screen of the program, a top-level window whose design client area (in twips)
// is mapped onto the window with one uniform scale, top-left anchored. It holds the painted
// controls in layout order, the real widgets above them, an optional menu bar and the trace
// layer, and emits Load and the mouse events in twips. The form itself keeps the mapping and
// its life from Load to unloading; what its screen's layout table calls comes from
// LayoutBuilder, and it hands the gathering of repaints to a RepaintScheduler and the
// question whose a mouse event is to a MouseRouting.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/item.h"
#include "framework/layout_builder.h"
#include "framework/mouse_routing.h"
#include "framework/repaint_scheduler.h"
#include "framework/trace_layer.h"
#include "framework/widgets.h"

#include <QWidget>
#include <vector>

namespace framework {

class Form : public QWidget, public Canvas, protected LayoutBuilder {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(int DrawWidth READ drawWidth WRITE setDrawWidth)
    Q_PROPERTY(bool AutoRedraw READ autoRedraw)
    Q_PROPERTY(float Width READ outerWidth)
    Q_PROPERTY(float Height READ outerHeight)
    Q_PROPERTY(float ScaleWidth READ clientWidth)
    Q_PROPERTY(float ScaleHeight READ clientHeight)

public:
    struct Design {
        QString caption;
        QColor backColor = kButtonFace;
        QSizeF client;           // design client area, twips
        bool autoRedraw = false; // whether the form keeps a trace layer
        int drawWidth = 1;       // design pixels
        QColor foreColor = kWindowText;
    };

    Form(const QString &name, const Design &design);
    ~Form() override;

    // Twips of the client area <-> pixels of this widget (the menu bar lies above the client).
    QPointF toPixels(QPointF twips) const;
    QPointF toTwips(QPointF pixels) const;

    double scale() const override;
    QPointF canvasOrigin() const override;
    void invalidateTwips(const QRectF &twips) override { repaints_.repaintTwips(twips); }
    bool gather(Item *item) override { return repaints_.gather(item); }
    void adoptItem(Item *item) override { items_.push_back(item); }

    QSizeF designClientSize() const { return design_.client; }
    // The box of twips the window shows whole, by default the design client area. A changed
    // design whose motion would leave that area widens it, and the whole form is then drawn at
    // the smaller scale that keeps the box in the window, its top-left at the client's
    // top-left; setting the client area again brings back the described scale exactly.
    QRectF extent() const { return extent_; }
    void setExtent(const QRectF &twips);
    QColor backColor() const { return design_.backColor; }
    void setBackColor(const QColor &c);
    QColor foreColor() const { return design_.foreColor; }
    void setForeColor(const QColor &c) { design_.foreColor = c; }
    int drawWidth() const { return design_.drawWidth; }
    void setDrawWidth(int w);
    bool autoRedraw() const { return design_.autoRedraw; }
    // The window's outer size and the client area's size, in twips at the current scale.
    float outerWidth() const;
    float outerHeight() const;
    float clientWidth() const;
    float clientHeight() const;

    // The trace layer: a segment in a colour, a point in the foreground colour, both with
    // the pen of DrawWidth pixels; clear wipes it.
    void drawSegment(QPointF from, QPointF to, const QColor &color);
    void plotPoint(QPointF at);
    void clearTrace();
    const TraceLayer &traceLayer() const { return trace_; }
    // The colour of the trace layer under a point of the client area (twips).
    QColor tracePixel(QPointF twips) const;

    // The drawing alone, as it goes on paper or a slide: the trace layer's strokes and the
    // painted controls over `ground` instead of the form's back colour, without the buttons,
    // scroll bars, picture boxes and menu bar, which are widgets. The client area's `twips`
    // rectangle lands with its top-left on the painter's origin, `pixelsPerTwip` painter units
    // to a twip, whatever size the window has; nothing outside it is painted. The labels go
    // with the bars, or are left out where the drawing has words of its own beside it.
    enum class Captions { Kept, Left };
    void paintDrawing(QPainter &painter, const QRectF &twips, double pixelsPerTwip,
                      const QColor &ground, Captions captions = Captions::Kept) const;
    // The same as a picture `pixels` in size, the extent fitted into it as the window fits
    // it, top-left anchored, with `devicePixelRatio` device pixels to a pixel.
    QImage drawing(QSize pixels, const QColor &ground, qreal devicePixelRatio = 1) const;
    // What the drawing covers, twips: every shown control (labels as asked) and every stroke.
    QRectF drawingBounds(Captions captions = Captions::Kept) const;

    // Lifecycle, driven by navigation.
    bool isUnloaded() const { return unloaded_; }
    void unloadNow();
    void giveInitialFocus();
    // Lets pending events run, as a long handler must; false when those events unloaded
    // this form, in which case the caller must leave it alone and return.
    [[nodiscard]] bool letPendingEventsRun();

    // Pixels above the client area, the menu bar's.
    int menuHeight() const { return menuHeight_; }

signals:
    void Load();
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    // The controls were placed anew, at a new size of the window or a new extent: twips map to
    // other pixels from now on.
    void laidOut();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void relayout();
    void menuChanged() override { relayout(); }
    // Matches the trace layer's pictures to the window's present size, scale and colour; a
    // form that keeps no drawing and has none about to be drawn holds no picture.
    void syncTrace(bool drawing = false) const;

    Design design_;
    QRectF extent_;
    std::vector<Item *> items_;
    RepaintScheduler repaints_{*this, *this};
    MouseRouting mouse_{*this, items_};
    int menuHeight_ = 0; // pixels, above the client area
    mutable TraceLayer trace_;
    bool unloaded_ = false;
    int eventsRunning_ = 0;
};

} // namespace framework

// The screens are named as the program's forms are (`MainForm`, `Caption_form`, ...), outside
// any namespace; so is the class they share.
using framework::Form;
