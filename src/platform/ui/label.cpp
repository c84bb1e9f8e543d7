/*
 * Draws a text with optional fill and border, and can size itself to that text. The setters return
 * early when nothing changes; otherwise they store the value and repaint, refit or both. fit works
 * only while autoSize_ is on, and also runs when the font changes.
 */
#include "platform/ui/label.h"

#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QFontMetricsF>

namespace ui {

Label::Label(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* Label::createWidget(QWidget* parent) {
    return new detail::Canvas(this, parent);
}

void Label::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    fit();
    repaint();
    // Change comes last, so a handler already sees the new caption and size.
    fireChange();
}

void Label::setAlignment(TextAlign alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    repaint();
}

void Label::setBackStyle(BackKind style) {
    if (style == backStyle_) return;
    backStyle_ = style;
    repaint();
}

void Label::setBorderStyle(BorderKind style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    repaint();
}

void Label::setAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    fit();
}

void Label::setUseMnemonic(bool on) {
    if (on == useMnemonic_) return;
    useMnemonic_ = on;
    repaint();
}

void Label::fit() {
    if (!autoSize_) return;
    const QFontMetricsF m(qfont());
    QString shown = caption_;
    // Each "&&" is parked as \x01 while the single marks are removed: "A&&B &C" is measured as
    // "A&B C".
    if (useMnemonic_)
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    // paint insets the text by one pixel on each side; the extra four pixels cover that and leave
    // some slack.
    const double w = (m.horizontalAdvance(shown) + 4) * TwipsPerPixel;
    const double h = (m.height() + 2) * TwipsPerPixel;
    Move(Left(), Top(), w, h);
}

void Label::paint(QPainter& p, const QRect& r) {
    if (backStyle_ == 1) p.fillRect(r, BackColor());
    if (borderStyle_ != 0) {
        p.setPen(look::boxBorder());
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the box
        // is shrunk to stay inside r.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setPen(Enabled() ? ForeColor() : look::disabledText());
    int flags = Qt::AlignTop | Qt::TextWordWrap | (useMnemonic_ ? Qt::TextShowMnemonic : 0);
    flags |= alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(r.adjusted(1, 0, -1, 0), flags, caption_);
}

} // namespace ui
