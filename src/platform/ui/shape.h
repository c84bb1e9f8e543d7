#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

namespace ui {

// A drawn figure. It takes no input: clicks go to what lies under it.
class Shape : public Control {
public:
    Shape(Container* parent, const QString& name);

    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    ShapeKind Kind() const { return ShapeKind(kind_); }
    void setKind(ShapeKind kind);
    // 0 solid, 1 transparent, 2 horizontal lines, 3 vertical lines, 4 upward diagonals,
    // 5 downward diagonals, 6 cross, 7 diagonal cross.
    ShapeFill FillStyle() const { return ShapeFill(fillStyle_); }
    void setFillStyle(ShapeFill style);
    QColor FillColor() const { return fillColor_; }
    void setFillColor(const QColor& c);
    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
    ShapeBorder BorderStyle() const { return ShapeBorder(borderStyle_); }
    void setBorderStyle(ShapeBorder style);
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);
    // 0 transparent, 1 filled with BackColor under the fill pattern.
    BackKind BackStyle() const { return BackKind(backStyle_); }
    void setBackStyle(BackKind style);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    void paint(QPainter& p, const QRect& r) override;

private:
    int kind_ = 0, fillStyle_ = 1, borderStyle_ = 1, borderWidth_ = 1, backStyle_ = 0;
    QColor fillColor_ = Qt::black, borderColor_ = Qt::black;
};

// A straight line from (X1, Y1) to (X2, Y2), in twips of its container. The scaler leaves lines
// where they are; windows that hold lines scale them themselves.
class Line : public Control {
public:
    Line(Container* parent, const QString& name);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v) { setEnds(v, y1_, x2_, y2_); }
    void setY1(double v) { setEnds(x1_, v, x2_, y2_); }
    void setX2(double v) { setEnds(x1_, y1_, v, y2_); }
    void setY2(double v) { setEnds(x1_, y1_, x2_, v); }
    void setEnds(double x1, double y1, double x2, double y2);
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    bool movable() const override { return false; }
    void paint(QPainter& p, const QRect& r) override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor borderColor_ = Qt::black;
    int borderWidth_ = 1;
};

} // namespace ui
