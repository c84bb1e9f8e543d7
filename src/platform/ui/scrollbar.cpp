/*
 * Wraps a native scroll bar and paints a progress bar, both holding a value kept between two
 * limits that may be reversed. For the scroll bar, value_ is the settled state: code changes go
 * through push to the widget, and operator changes come back through its signals. syncing_ tells
 * the two directions apart, and dragValue_ stands in for value_ while the thumb is held.
 */
#include "platform/ui/scrollbar.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QScrollBar>
#include <algorithm>

namespace ui {

namespace {

QScrollBar* bar(QWidget* w) {
    return static_cast<QScrollBar*>(w);
}

} // namespace

// ---- ScrollBar ----

ScrollBar::ScrollBar(Container* parent, const QString& name, Qt::Orientation orientation)
    : Control(parent, name), orientation_(orientation) {
    Scroll.setForm(&form());
}

// std::clamp needs its lower bound first, so reversed limits are sorted: Min 10 and Max 0 clamp to
// 0..10.
int ScrollBar::clamp(int v) const {
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

int ScrollBar::Value() const {
    return dragging_ ? dragValue_ : value_;
}

void ScrollBar::setValue(int value) {
    value = clamp(value);
    if (value == value_) return;
    value_ = value;
    push();
    fireChange();
}

// The range goes out first, then setValue pulls the value in. With Value 5 and Max 100, a Min of
// 10 makes it 10 and fires Change.
void ScrollBar::setMin(int value) {
    min_ = value;
    push();
    setValue(value_);
}

void ScrollBar::setMax(int value) {
    max_ = value;
    push();
    setValue(value_);
}

void ScrollBar::setSmallChange(int value) {
    small_ = std::max(1, value);
    push();
}

void ScrollBar::setLargeChange(int value) {
    large_ = std::max(1, value);
    push();
}

QWidget* ScrollBar::createWidget(QWidget* parent) {
    auto* w = new QScrollBar(orientation_, parent);
    // The value moves when the drag ends (Change); while it lasts the thumb reports Scroll.
    w->setTracking(false);
    // Starting from value_ keeps Value correct between the press and the first move.
    QObject::connect(w, &QScrollBar::sliderPressed, [this] {
        dragging_ = true;
        dragValue_ = value_;
    });
    // Qt emits this before the valueChanged that ends a drag, so Change handlers already read
    // value_.
    QObject::connect(w, &QScrollBar::sliderReleased, [this] { dragging_ = false; });
    QObject::connect(w, &QScrollBar::sliderMoved, [this](int pos) {
        if (syncing_ || !form().isLoaded()) return;
        detail::Dispatch d(&form());
        dragValue_ = pos;
        Scroll();
    });
    QObject::connect(w, &QScrollBar::valueChanged, [this](int v) {
        if (syncing_ || !form().isLoaded() || v == value_) return;
        detail::Dispatch d(&form());
        value_ = v;
        fireChange();
    });
    return w;
}

void ScrollBar::syncWidget() {
    push();
}

// setRange and setValue can emit valueChanged; syncing_ keeps those echoes from being taken for
// operator input. Qt wants an ascending range, so Min above Max is shown by inverting the bar.
void ScrollBar::push() {
    if (!w_) return;
    QScrollBar* w = bar(w_);
    syncing_ = true;
    w->setRange(std::min(min_, max_), std::max(min_, max_));
    w->setInvertedAppearance(min_ > max_);
    w->setInvertedControls(min_ > max_);
    w->setSingleStep(small_);
    w->setPageStep(large_);
    w->setValue(value_);
    syncing_ = false;
}

// ---- ProgressBar ----

ProgressBar::ProgressBar(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* ProgressBar::createWidget(QWidget* parent) {
    return new detail::Canvas(this, parent);
}

QColor ProgressBar::defaultBackColor() const {
    return look::boxBack();
}

QColor ProgressBar::defaultForeColor() const {
    return look::barFill();
}

void ProgressBar::setValue(double value) {
    value_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    repaint();
}

void ProgressBar::setMin(double value) {
    min_ = value;
    setValue(value_);
}

void ProgressBar::setMax(double value) {
    max_ = value;
    setValue(value_);
}

void ProgressBar::paint(QPainter& p, const QRect& r) {
    p.fillRect(r, BackColor());
    const double span = max_ - min_;
    // Reversed limits work as well: Min 100, Max 0 and Value 75 give -25 / -100 = 0.25. An empty
    // range would divide by zero, so it draws no fill.
    const double part = span == 0 ? 0 : (value_ - min_) / span;
    const QRect inner = r.adjusted(2, 2, -2, -2);
    p.fillRect(QRect(inner.left(), inner.top(), int(inner.width() * part + 0.5), inner.height()),
               ForeColor());
    p.setPen(look::boxBorder());
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to stay inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace ui
