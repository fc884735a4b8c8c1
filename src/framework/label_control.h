// A label: a caption in a box, optionally bordered, opaque or transparent.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/canvas.h"
#include "framework/colors.h"
#include "framework/fonts.h"
#include "framework/item.h"

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

namespace framework {

// A label: a caption in a box, optionally bordered, opaque or transparent.
class LabelControl : public Item {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width WRITE setWidth)
    Q_PROPERTY(float Height READ height WRITE setHeight)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE writeBackStyle)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE writeBorderStyle)
    Q_PROPERTY(int Alignment READ alignment WRITE writeAlignment)

public:
    // Numbered as the BackStyle, BorderStyle and Alignment properties are.
    enum Back : int { TransparentBack = 0, OpaqueBack = 1 };
    // Registering the enums lets Qt's meta-object system name their values, while the properties
    // still read and write them as plain ints.
    Q_ENUM(Back)
    enum Border : int { NoBorder = 0, SingleBorder = 1 };
    Q_ENUM(Border)
    enum Alignment : int { LeftJustified = 0, RightJustified = 1, Centred = 2 };
    Q_ENUM(Alignment)

    struct Style {
        // A default Style, which the layout builder passes when a row gives none, makes an opaque,
        // borderless, left-justified 9-point label in window-text colour on button face.
        FontSpec font = ming(9);
        QColor foreColor = kWindowText;
        QColor backColor = kButtonFace;
        Back backStyle = OpaqueBack;
        Border borderStyle = NoBorder;
        Alignment alignment = LeftJustified;
    };

    // LayoutBuilder::label passes a picture box as both canvas and parent when the label sits
    // inside one, and otherwise the form.
    LabelControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                 const QString &caption, Style style);

    QString caption() const { return caption_; }
    void setCaption(const QString &c);
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    // Each position setter takes a double, but the value is kept in a float field, so it reads
    // back in single precision.
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    QColor foreColor() const { return style_.foreColor; }
    void setForeColor(const QColor &c);
    QColor backColor() const { return style_.backColor; }
    void setBackColor(const QColor &c);
    Back backStyle() const { return style_.backStyle; }
    void setBackStyle(Back s);
    Border borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(Border s);
    Alignment alignment() const { return style_.alignment; }
    void setAlignment(Alignment a);
    // The font as the layout gives it; scaledFont() sets it at a form's scale.
    const FontSpec &font() const { return style_.font; }

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas, const QRect &area) const override;
    // Returning true makes MouseRouting treat a press, or a move with no button held, over the
    // label as the label's rather than the form's; a drag begun on the form stays the form's.
    bool takesMouse() const override { return true; }

private:
    // Property writes arrive as plain numbers.
    void writeBackStyle(int code) { setBackStyle(static_cast<Back>(code)); }
    // The cast passes whatever number arrives straight through, since each enum has int beneath
    // it.
    void writeBorderStyle(int code) { setBorderStyle(static_cast<Border>(code)); }
    void writeAlignment(int code) { setAlignment(static_cast<Alignment>(code)); }
    void draw(QPainter &painter, const QRectF &box, double scale) const;
    QByteArray keptAs(QSize pixels, qreal dpr, double scale) const;

    QString caption_;
    // Geometry is kept in single precision, as the Left, Top, Width and Height properties report
    // it.
    float left_, top_, width_, height_;
    // The colours, the font and the three styles all live here, so the getters read straight from
    // it.
    Style style_;
};

} // namespace framework
