// The lightweight controls: bars (Line), figures (Shape), labels and images. They are not
// widgets but entries in their canvas's paint list, painted back to front; a property write
// repaints only the area the control covered and now covers.
#pragma once

#include "framework/canvas.h"
#include "framework/colors.h"
#include "framework/fonts.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

namespace framework {

class Item : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isShown WRITE setShown)

public:
    Item(const QString &name, Canvas *canvas, QObject *parent);

    bool isShown() const { return shown_; }
    void setShown(bool shown);

    // The area the item paints, in twips of its canvas.
    virtual QRectF boundsTwips() const = 0;
    virtual void paint(QPainter &painter, const Canvas &canvas) const = 0;
    // Labels and images take the mouse events that land on them; bars and figures pass
    // them through to the form.
    virtual bool takesMouse() const { return false; }
    bool hit(QPointF twips) const;

signals:
    void Click();
    void MouseDown(int button, int shift, float x, float y);

protected:
    // Runs a property change and repaints what the item covered before and after it.
    template <typename Change> void changing(Change &&change) {
        const QRectF before = shownBounds();
        change();
        canvas_->invalidateTwips(before.united(shownBounds()));
    }
    Canvas *canvas() const { return canvas_; }

private:
    QRectF shownBounds() const { return shown_ ? boundsTwips() : QRectF(); }

    Canvas *canvas_;
    bool shown_ = true;
};

// A bar: a straight segment from (X1, Y1) to (X2, Y2).
class LineControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float X1 READ x1 WRITE setX1)
    Q_PROPERTY(float Y1 READ y1 WRITE setY1)
    Q_PROPERTY(float X2 READ x2 WRITE setX2)
    Q_PROPERTY(float Y2 READ y2 WRITE setY2)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)

public:
    struct Style {
        QColor color = kBlack;
        int width = 1;       // design pixels
        int borderStyle = 1; // 0 invisible, 1 solid, 3 dotted
    };

    LineControl(const QString &name, Canvas *canvas, QObject *parent, QLineF ends, Style style);

    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    // Both ends at once, stored in single precision like the separate writes.
    void setEnds(QPointF p1, QPointF p2);
    QPointF p1() const { return {x1_, y1_}; }
    QPointF p2() const { return {x2_, y2_}; }

    QColor borderColor() const { return style_.color; }
    void setBorderColor(const QColor &c);
    int borderWidth() const { return style_.width; }
    void setBorderWidth(int w);
    int borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(int s);

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas) const override;

private:
    void setCoordinate(float &slot, double v);

    float x1_, y1_, x2_, y2_;
    Style style_;
};

// A figure: rectangle, oval, circle or rounded rectangle in a box.
class ShapeControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width WRITE setWidth)
    Q_PROPERTY(float Height READ height WRITE setHeight)
    Q_PROPERTY(int Shape READ kind WRITE setKind)
    Q_PROPERTY(int FillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(QColor FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)

public:
    enum Kind {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    enum Fill {
        Solid = 0,
        Transparent = 1,
        Horizontal = 2,
        Vertical = 3,
        UpwardDiagonal = 4,
        DownwardDiagonal = 5,
        Cross = 6,
        DiagonalCross = 7
    };

    struct Style {
        int kind = Rectangle;
        int fillStyle = Transparent;
        QColor fillColor = kBlack;
        QColor borderColor = kBlack;
        int borderStyle = 1; // 0 none, 1 solid, 3 dotted
        int borderWidth = 1;
        QColor backColor = kWhite;
        int backStyle = 0; // 0 transparent, 1 opaque
    };

    ShapeControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box, Style style);

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    // Left and Top at once, stored in single precision like the separate writes.
    void moveTo(QPointF topLeft);

    int kind() const { return style_.kind; }
    void setKind(int k);
    int fillStyle() const { return style_.fillStyle; }
    void setFillStyle(int s);
    QColor fillColor() const { return style_.fillColor; }
    void setFillColor(const QColor &c);
    QColor borderColor() const { return style_.borderColor; }
    void setBorderColor(const QColor &c);
    int borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(int s);
    int borderWidth() const { return style_.borderWidth; }
    void setBorderWidth(int w);
    QColor backColor() const { return style_.backColor; }
    void setBackColor(const QColor &c);
    int backStyle() const { return style_.backStyle; }
    void setBackStyle(int s);

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas) const override;

private:
    float left_, top_, width_, height_;
    Style style_;
};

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
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)

public:
    struct Style {
        FontSpec font = ming(9);
        QColor foreColor = kWindowText;
        QColor backColor = kButtonFace;
        int backStyle = 1;   // 0 transparent, 1 opaque
        int borderStyle = 0; // 0 none, 1 single
        int alignment = 0;   // 0 left, 1 right, 2 centred
    };

    LabelControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                 const QString &caption, Style style);

    QString caption() const { return caption_; }
    void setCaption(const QString &c);
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    QColor foreColor() const { return style_.foreColor; }
    void setForeColor(const QColor &c);
    QColor backColor() const { return style_.backColor; }
    void setBackColor(const QColor &c);
    int backStyle() const { return style_.backStyle; }
    void setBackStyle(int s);
    int borderStyle() const { return style_.borderStyle; }
    void setBorderStyle(int s);
    int alignment() const { return style_.alignment; }
    void setAlignment(int a);

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas) const override;
    bool takesMouse() const override { return true; }

private:
    QString caption_;
    float left_, top_, width_, height_;
    Style style_;
    // The font at the scale it was last painted at; rebuilt only when the scale changes.
    mutable QFont font_;
    mutable double fontScale_ = -1.0;
};

// A picture from the resources, stretched to its box or at its natural size (15 twips to a
// pixel of the picture).
class ImageControl : public Item {
    Q_OBJECT
    Q_PROPERTY(float Left READ left WRITE setLeft)
    Q_PROPERTY(float Top READ top WRITE setTop)
    Q_PROPERTY(float Width READ width)
    Q_PROPERTY(float Height READ height)
    Q_PROPERTY(bool Stretch READ stretch)

public:
    ImageControl(const QString &name, Canvas *canvas, QObject *parent, QRectF box,
                 const QString &picture, bool stretch);
    ~ImageControl() override;

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    bool stretch() const { return stretch_; }
    void setLeft(double v);
    void setTop(double v);
    void moveTo(QPointF topLeft);

    QRectF boundsTwips() const override;
    void paint(QPainter &painter, const Canvas &canvas) const override;
    bool takesMouse() const override { return true; }

private:
    const QPixmap &rendered(QSize pixels, qreal dpr) const;

    float left_, top_, width_, height_;
    bool stretch_;
    std::unique_ptr<QSvgRenderer> svg_;
    QImage bitmap_;
    // The picture rendered at the size it is painted at, so a repaint only copies pixels.
    mutable QPixmap cache_;
};

} // namespace framework
