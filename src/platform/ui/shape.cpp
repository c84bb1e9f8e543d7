/*
 * Draws figures and straight lines on canvases that let the mouse through. Shape keeps numeric
 * style codes, turns them into Qt pens and brushes at paint time, and fits the figure into the
 * widget's rectangle. Line works the other way round: its end points are the source of truth, and
 * setEnds derives the widget's place and size from them. Its paint then maps the same points back
 * into widget pixels.
 */
#include "platform/ui/shape.h"

#include "platform/ui/internal.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

QWidget* passive(Control* c, QWidget* parent) {
    auto* w = new detail::Canvas(c, parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

// Codes without a case of their own, 1 and 6 among them, draw a solid line.
Qt::PenStyle penStyle(int borderStyle) {
    switch (borderStyle) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Code 1 and unknown codes leave the inside unfilled.
Qt::BrushStyle brushStyle(int fillStyle) {
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

} // namespace

// ---- Shape ----

Shape::Shape(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* Shape::createWidget(QWidget* parent) {
    return passive(this, parent);
}

void Shape::setKind(ShapeKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    repaint();
}
void Shape::setFillStyle(ShapeFill style) {
    if (style == fillStyle_) return;
    fillStyle_ = style;
    repaint();
}
void Shape::setFillColor(const QColor& c) {
    if (c == fillColor_) return;
    fillColor_ = c;
    repaint();
}
void Shape::setBorderStyle(ShapeBorder style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    repaint();
}
void Shape::setBorderColor(const QColor& c) {
    if (c == borderColor_) return;
    borderColor_ = c;
    repaint();
}
void Shape::setBorderWidth(int pixels) {
    borderWidth_ = std::max(1, pixels);
    repaint();
}
void Shape::setBackStyle(BackKind style) {
    if (style == backStyle_) return;
    backStyle_ = style;
    repaint();
}

void Shape::paint(QPainter& p, const QRect& r) {
    QRectF box(r);
    // These kinds need equal sides, so the shorter one is used and centred: a 60 x 40 box becomes
    // 40 x 40, starting 10 pixels in.
    if (kind_ == 1 || kind_ == 3 || kind_ == 5) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    // A pen straddles its path, half on each side. Pulling the box in by half the width, 2 pixels
    // for a 4-pixel border, keeps the outer edge from being cut off.
    const double inset = borderStyle_ == 0 ? 0 : borderWidth_ / 2.0;
    box.adjust(inset, inset, -inset, -inset);
    const double radius = std::min(box.width(), box.height()) / 6;
    p.setRenderHint(QPainter::Antialiasing);
    const auto draw = [&](const QBrush& brush, const QPen& pen) {
        p.setBrush(brush);
        p.setPen(pen);
        if (kind_ == 2 || kind_ == 3)
            p.drawEllipse(box);
        else if (kind_ == 4 || kind_ == 5)
            p.drawRoundedRect(box, radius, radius);
        else
            p.drawRect(box);
    };
    // The back colour goes down first and without an outline, so it shows through the gaps of a
    // pattern or an unfilled figure.
    if (backStyle_ == 1) draw(BackColor(), Qt::NoPen);
    QPen pen(borderColor_, borderWidth_, penStyle(borderStyle_));
    // Mitred joins keep the corners of thick rectangles sharp.
    pen.setJoinStyle(Qt::MiterJoin);
    draw(QBrush(fillColor_, brushStyle(fillStyle_)), pen);
}

// ---- Line ----

Line::Line(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* Line::createWidget(QWidget* parent) {
    return passive(this, parent);
}

// The setters of single coordinates and of the width come through here, so the widget stays in
// step with the ends. With a pad of 15, x ends of 300 and 900 give a left of 285 and a width of
// 630, whichever end comes first.
void Line::setEnds(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The widget covers the line with room for its width.
    const double pad = borderWidth_ * TwipsPerPixel;
    const double left = std::min(x1, x2) - pad, top = std::min(y1, y2) - pad;
    Move(left, top, std::abs(x2 - x1) + 2 * pad, std::abs(y2 - y1) + 2 * pad);
}

void Line::setBorderColor(const QColor& c) {
    if (c == borderColor_) return;
    borderColor_ = c;
    repaint();
}

void Line::setBorderWidth(int pixels) {
    borderWidth_ = std::max(1, pixels);
    // The padding depends on the width, so the widget must be laid out again or a thicker line
    // would be clipped.
    setEnds(x1_, y1_, x2_, y2_);
    repaint();
}

void Line::paint(QPainter& p, const QRect&) {
    // From twips of the container to pixels of the widget, which starts at the rounded Left, Top.
    const auto at = [this](double x, double y) {
        // Subtracting the unrounded Left or Top would shift the line by up to half a pixel within
        // its container.
        return QPointF(x / TwipsPerPixel - std::lround(Left() / TwipsPerPixel),
                       y / TwipsPerPixel - std::lround(Top() / TwipsPerPixel));
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor_, borderWidth_));
    p.drawLine(at(x1_, y1_), at(x2_, y2_));
}

} // namespace ui
