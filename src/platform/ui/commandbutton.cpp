/*
 * Implements three clickable controls that share one kind of widget and draw themselves.
 * clickable() makes the widget and routes its clicks to a function given by each control: the
 * command button raises Click() at once, while the check box and option button go through
 * setValue(), which raises Click() when the value changes as its rules allow. Setters store the
 * new state and ask for a repaint, and paint() draws from that state. The check box and option
 * button share drawMarked() and differ in the mark's shape and in how values change.
 */
#include "platform/ui/commandbutton.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <functional>

namespace ui {

namespace {

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The cast is unchecked: the widget must be one that clickable() made.
detail::ButtonCanvas* button(QWidget* w) {
    return static_cast<detail::ButtonCanvas*>(w);
}

// The square or round mark of a check or option button, and its caption beside it.
void drawMarked(QPainter& p, const QRect& r, const QString& caption, int alignment, bool enabled,
                const QColor& fore, bool round, int state, bool focus) {
    // The mark grows with its caption's font (a scaled screen's larger text), never past the
    // control's height.
    const int natural = std::max(14, int(std::lround(QFontMetricsF(p.font()).height() * 1.1)));
    // With a font height of 20 the natural size is 22; in a control 18 high the box becomes 16 and
    // sits 1 pixel below the top.
    const int box = std::min(natural, std::max(8, r.height() - 2));
    const int y = r.top() + (r.height() - box) / 2;
    // Alignment 1 moves the mark to the right edge, with one pixel left free as on the left side.
    // The caption stays left-aligned in the space that remains.
    const QRect mark =
        alignment == 1 ? QRect(r.right() - box, y, box, box) : QRect(r.left() + 1, y, box, box);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(enabled ? look::boxBorder().darker(120) : look::disabledFace(), 1));
    // State 2 is shown by a grey fill alone; the tick or dot below is drawn for state 1 only.
    p.setBrush(state == 2 ? look::disabledFace() : look::boxBack());
    // Half a pixel inwards puts the 1-pixel outline on pixel centres, so it stays sharp with
    // antialiasing on.
    const QRectF m = QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5);
    round ? p.drawEllipse(m) : p.drawRoundedRect(m, 2, 2);
    if (state == 1) {
        const QColor on = enabled ? look::accent() : look::disabledText();
        if (round) {
            p.setPen(Qt::NoPen);
            p.setBrush(on);
            // The inset scales with the box: at 14 the outline is 13 wide and 3.78 comes off each
            // side, leaving a dot of about 5.4.
            p.drawEllipse(m.adjusted(box * 0.27, box * 0.27, -box * 0.27, -box * 0.27));
        } else {
            p.setPen(QPen(on, std::max(1.5, box / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            const QPolygonF tick{QPointF(m.left() + box * 0.22, m.top() + box * 0.52),
                                 QPointF(m.left() + box * 0.42, m.top() + box * 0.72),
                                 QPointF(m.left() + box * 0.78, m.top() + box * 0.28)};
            p.drawPolyline(tick);
        }
    }
    p.restore();
    // The mark takes one pixel of margin plus its own width, so an offset of box + 5 leaves a gap
    // of 4 pixels before the caption.
    const QRect text = alignment == 1 ? r.adjusted(1, 0, -(box + 5), 0) : r.adjusted(box + 5, 0, -1, 0);
    p.setPen(enabled ? fore : look::disabledText());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    if (focus) {
        p.setPen(QPen(look::accent(), 1, Qt::DotLine));
        p.drawRect(p.boundingRect(text,
                                  Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic,
                                  caption)
                       .adjusted(-1, 0, 1, 0));
    }
}

// The click handler runs only while the control's form is loaded, and the Dispatch object for that
// form lives until the handler returns. The connection holds the plain pointer c, so the control
// must still exist whenever its widget can be clicked.
QWidget* clickable(Control* c, QWidget* parent, std::function<void()> onClick) {
    auto* b = new detail::ButtonCanvas(c, parent);
    QObject::connect(b, &QAbstractButton::clicked, [c, onClick] {
        if (!c->form().isLoaded()) return;
        detail::Dispatch d(&c->form());
        onClick();
    });
    return b;
}

} // namespace

// ---- CommandButton ----

CommandButton::CommandButton(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* CommandButton::createWidget(QWidget* parent) {
    return clickable(this, parent, [this] { Click(); });
}

QColor CommandButton::defaultBackColor() const {
    return look::buttonFace();
}

void CommandButton::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    repaint();
}

void CommandButton::setStyle(ButtonKind style) {
    if (style == style_) return;
    style_ = style;
    repaint();
}

void CommandButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    repaint();
}

// Click() is called directly, not through the widget's clicked signal, and the return keeps Enter
// from the general key handling that other keys get.
void CommandButton::typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) {
    // Enter presses the button that has the focus.
    if (ascii == 13) {
        Click();
        return;
    }
    Control::typeKey(w, e, ascii, typed);
}

void CommandButton::paint(QPainter& p, const QRect& r) {
    auto* b = button(w_);
    const QColor face = style_ == 1 ? BackColor() : look::buttonFace();
    look::drawFace(p, r, face, b->isDown(), b->underMouse(), hasFocus(), b->isEnabled(), 3);
    QRect area = r.adjusted(3, 2, -3, -2);
    // Moves picture and caption one pixel right and down while pressed, so that they follow the
    // face.
    if (b->isDown()) area.translate(1, 1);
    if (style_ == 1 && !picture_.isNull()) {
        QPixmap pic = picture_;
        // A caption reserves a third of the height: a button 34 high has an area of 30, so the
        // picture gets at most 20. A larger picture is shrunk in proportion; a smaller one is
        // never enlarged.
        const int room = caption_.isEmpty() ? area.height() : area.height() * 2 / 3;
        if (pic.width() > area.width() || pic.height() > room)
            pic = pic.scaled(area.width(), room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(area.left() + (area.width() - pic.width()) / 2, area.top(), pic);
        // The caption is centred in what remains below the picture, so this must follow the
        // drawing of the picture.
        area.setTop(area.top() + pic.height());
    }
    // The disabled colour comes first, then a text colour set on the control, and otherwise one
    // chosen to suit the face.
    p.setPen(!b->isEnabled() ? look::disabledText() : foreColorSet() ? ForeColor() : look::textOn(face));
    p.drawText(area, kCaptionFlags, caption_);
}

// ---- CheckBox ----

CheckBox::CheckBox(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* CheckBox::createWidget(QWidget* parent) {
    // A click turns 1 into 0 and both 0 and 2 into 1, so the grey state 2 can only be set from
    // code.
    return clickable(this, parent, [this] { setValue(value_ == 1 ? 0 : 1); });
}

void CheckBox::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    repaint();
}

// Values outside 0 to 2 and the present value are ignored without a Click(). A real change raises
// Click() even when it comes from code, and only after the value is stored, so a handler reads the
// new one.
void CheckBox::setValue(int value) {
    if (value < 0 || value > 2 || value == value_) return;
    value_ = value;
    repaint();
    Click();
}

void CheckBox::setAlignment(TextAlign alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    repaint();
}

void CheckBox::paint(QPainter& p, const QRect& r) {
    // Without a colour of its own the control fills nothing, and what lies behind it stays.
    if (backColorSet()) p.fillRect(r, BackColor());
    drawMarked(p, r, caption_, alignment_, w_->isEnabled(), ForeColor(), false, value_, hasFocus());
}

// ---- OptionButton ----

OptionButton::OptionButton(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* OptionButton::createWidget(QWidget* parent) {
    return clickable(this, parent, [this] { setValue(true); });
}

void OptionButton::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    repaint();
}

// Switching on clears the other option buttons directly in the same container; buttons in another
// container form their own group. Switching off from code raises no Click() and can leave the
// group with none chosen, and choosing the button that is already on does nothing.
void OptionButton::setValue(bool on) {
    if (on == value_) return;
    value_ = on;
    repaint();
    if (!on) return;
    for (Control* c : container()->children())
        if (auto* other = dynamic_cast<OptionButton*>(c); other && other != this && other->value_) {
            // Set directly, so the button that loses the choice raises no Click(). This is done
            // before the Click() below, whose handler therefore finds only this button on in the
            // group.
            other->value_ = false;
            other->repaint();
        }
    Click();
}

void OptionButton::setAlignment(TextAlign alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    repaint();
}

void OptionButton::paint(QPainter& p, const QRect& r) {
    if (backColorSet()) p.fillRect(r, BackColor());
    drawMarked(p, r, caption_, alignment_, w_->isEnabled(), ForeColor(), true, value_ ? 1 : 0, hasFocus());
}

} // namespace ui
