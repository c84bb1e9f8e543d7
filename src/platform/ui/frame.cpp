/*
 * Paints a box with an optional caption and keeps its settings in fields, so they can be set
 * before there is a widget. createWidget applies the stored pointer setting, while paint reads
 * caption and border afresh each time.
 */
#include "platform/ui/frame.h"

#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QFontMetrics>

namespace ui {

Frame::Frame(Container* parent, const QString& name) : Control(parent, name) {
    Container::form_ = &Control::form();
}

Frame::~Frame() {
    // Controls moved in after the frame was made outlive it: they stay on the form.
    if (!detail::Access::dying(this)) detail::Access::rehome(this, &Control::form());
}

QWidget* Frame::createWidget(QWidget* parent) {
    auto* w = new detail::Canvas(this, parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, pointerThrough_);
    return w;
}

void Frame::setPointerThrough(bool on) {
    pointerThrough_ = on;
    // Without a widget yet, the stored flag is enough: createWidget passes it on.
    if (w_) w_->setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

QWidget* Frame::surface() {
    materialize();
    return w_;
}

void Frame::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    repaint();
}

void Frame::setBorderStyle(BorderKind style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    repaint();
}

void Frame::paint(QPainter& p, const QRect& r) {
    p.fillRect(r, BackColor());
    if (borderStyle_ == 0) return;
    const QFontMetrics m(p.font());
    // The top edge runs through the caption's middle: a font 16 pixels high puts it at 8.
    const int line = caption_.isEmpty() ? 0 : m.height() / 2;
    p.setPen(look::boxBorder());
    p.drawRect(r.adjusted(0, line, -1, -1));
    if (caption_.isEmpty()) return;
    const QRect text(8, 0, std::min(r.width() - 16, m.horizontalAdvance(caption_) + 8), m.height());
    // Must follow drawRect: it wipes the stretch of border behind the caption.
    p.fillRect(text, BackColor());
    p.setPen(Enabled() ? ForeColor() : look::disabledText());
    p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
}

} // namespace ui
