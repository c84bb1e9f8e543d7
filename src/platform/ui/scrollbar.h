#pragma once

#include "platform/ui/control.h"

namespace ui {

// A scroll bar. Change fires when Value changes: a click of the operator, the end of a drag, or a
// write of code that changes it; Scroll fires while the thumb is dragged (Value follows it).
// Min may be above Max: the bar then runs the other way.
class ScrollBar : public Control {
public:
    ScrollBar(Container* parent, const QString& name, Qt::Orientation orientation = Qt::Vertical);

    int Value() const;
    void setValue(int value);
    int Min() const { return min_; }
    void setMin(int value);
    int Max() const { return max_; }
    void setMax(int value);
    int SmallChange() const { return small_; }
    void setSmallChange(int value);
    int LargeChange() const { return large_; }
    void setLargeChange(int value);

    Event<> Scroll;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void syncWidget() override;
    bool canFocus() const override { return true; }
    bool hasFont() const override { return false; }

private:
    void push();
    int clamp(int v) const;

    Qt::Orientation orientation_;
    int value_ = 0, min_ = 0, max_ = 32767, small_ = 1, large_ = 1;
    int dragValue_ = 0;
    bool dragging_ = false, syncing_ = false;
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Container* parent, const QString& name) : ScrollBar(parent, name, Qt::Vertical) {}
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Container* parent, const QString& name) : ScrollBar(parent, name, Qt::Horizontal) {}
};

// A progress bar from Min to Max, drawn flat.
class ProgressBar : public Control {
public:
    ProgressBar(Container* parent, const QString& name);

    double Value() const { return value_; }
    void setValue(double value);
    double Min() const { return min_; }
    void setMin(double value);
    double Max() const { return max_; }
    void setMax(double value);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    QColor defaultBackColor() const override;
    QColor defaultForeColor() const override;
    void paint(QPainter& p, const QRect& r) override;

private:
    double value_ = 0, min_ = 0, max_ = 100;
};

} // namespace ui
