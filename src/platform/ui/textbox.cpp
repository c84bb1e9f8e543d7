#include "platform/ui/textbox.h"

#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <functional>
#include <limits>

namespace ui {

namespace detail {

// Shows typed characters of a masked box as the box's own character, at once.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask) : mask_(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return mask_.unicode();
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar mask_;
};

QStyle* maskStyle(QChar mask) {
    static QHash<QChar, QStyle*> styles;
    QStyle*& s = styles[mask];
    if (!s) s = new MaskStyle(mask);
    return s;
}

} // namespace detail

namespace {

// The kit's line edit: flat, with a one-pixel line that takes the accent colour with the focus.
class LineEdit : public QLineEdit {
public:
    explicit LineEdit(QWidget* parent) : QLineEdit(parent) {
        setFrame(false);
        setTextMargins(2, 0, 2, 0);
    }
    bool border = true;
    // The box's back colour, which its face is filled in: a new colour needs no new palette.
    std::function<QColor()> back;

protected:
    // The face's colour goes into the style's options of the paint alone: the line edit asks for
    // its options at every focus and input-method query too, where the colour plays no part.
    void initStyleOption(QStyleOptionFrame* option) const override {
        QLineEdit::initStyleOption(option);
        if (painting_ && back) option->palette.setColor(QPalette::Base, back());
    }
    void paintEvent(QPaintEvent* e) override {
        painting_ = true;
        QLineEdit::paintEvent(e);
        painting_ = false;
        if (!border) return;
        QPainter p(this);
        p.setPen(hasFocus() ? look::accent() : look::boxBorder());
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    bool painting_ = false;
};

LineEdit* edit(QWidget* w) {
    return static_cast<LineEdit*>(w);
}

} // namespace

TextBox::TextBox(Container* parent, const QString& name) : Control(parent, name) {}

QColor TextBox::defaultForeColor() const {
    return look::text();
}

QColor TextBox::defaultBackColor() const {
    return look::boxBack();
}

double TextBox::Val() const {
    if (valDirty_) {
        val_ = detail::leadingNumber(text_);
        valDirty_ = false;
    }
    return val_;
}

void TextBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    valDirty_ = true;
    selStart_ = selLength_ = 0;
    if (w_) {
        // The caret goes to the start after a write by code, as on the classic toolkit.
        syncing_ = true;
        edit(w_)->setText(text);
        edit(w_)->setCursorPosition(0);
        syncing_ = false;
    }
    fireChange();
}

void TextBox::widgetEdited(const QString& text) {
    if (syncing_) return;
    // Only typed keys change a no-paste box; any other edit (a paste, a drop, an input method,
    // a menu) is put back. No edit of the operator grows the text past MaxLength (typed keys
    // stop before it; a paste that would is put back), and none changes a locked box.
    const bool tooLong = maxLength_ > 0 && text.size() > maxLength_ && text.size() > text_.size();
    if ((noPaste_ && !typing_) || tooLong || locked_) {
        syncing_ = true;
        const int caret = edit(w_)->cursorPosition();
        edit(w_)->setText(text_);
        edit(w_)->setCursorPosition(std::min(caret, int(text_.size())));
        syncing_ = false;
        return;
    }
    text_ = text;
    valDirty_ = true;
    fireChange();
}

void TextBox::setMaxLength(int length) {
    maxLength_ = length < 0 ? 0 : length;
}

void TextBox::setLocked(bool locked) {
    locked_ = locked;
    if (!w_) return;
    edit(w_)->setReadOnly(locked);
    applyInputMethods();
}

void TextBox::applyInputMethods() {
    // Qt's read-only switch sets this too; the kit's own rule must have the last word, whichever
    // of Locked and NoPaste was set last.
    if (w_) w_->setAttribute(Qt::WA_InputMethodEnabled, !noPaste_ && !locked_);
}

void TextBox::setPasswordChar(const QString& c) {
    passwordChar_ = c.left(1);
    applyEcho();
}

void TextBox::applyEcho() {
    if (!w_) return;
    if (passwordChar_.isEmpty()) {
        edit(w_)->setEchoMode(QLineEdit::Normal);
        return;
    }
    w_->setStyle(detail::maskStyle(passwordChar_.at(0)));
    edit(w_)->setEchoMode(QLineEdit::Password);
}

void TextBox::setNoPaste(bool on) {
    noPaste_ = on;
    if (!w_) return;
    w_->setContextMenuPolicy(on ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    w_->setAcceptDrops(!on);
    applyInputMethods();
}

int TextBox::SelStart() const {
    if (!w_) return std::min(selStart_, int(text_.size()));
    const QLineEdit* e = edit(w_);
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TextBox::setSelStart(int start) {
    selStart_ = std::clamp(start, 0, int(text_.size()));
    selLength_ = 0;
    if (w_) edit(w_)->setCursorPosition(selStart_);
}

int TextBox::SelLength() const {
    if (!w_) return std::min(selLength_, int(text_.size()) - SelStart());
    return edit(w_)->selectionLength();
}

void TextBox::setSelLength(int length) {
    selStart_ = SelStart();
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
    if (w_) edit(w_)->setSelection(selStart_, selLength_);
}

QString TextBox::SelText() const {
    return text_.mid(SelStart(), SelLength());
}

void TextBox::setSelText(const QString& text) {
    const int start = SelStart();
    QString t = text_;
    t.replace(start, SelLength(), text);
    setText(t);
    setSelStart(start + int(text.size()));
}

void TextBox::setAlignment(TextAlign alignment) {
    alignment_ = alignment;
    if (w_)
        edit(w_)->setAlignment((alignment == 1   ? Qt::AlignRight
                                : alignment == 2 ? Qt::AlignHCenter
                                                 : Qt::AlignLeft) |
                               Qt::AlignVCenter);
}

void TextBox::setBorderStyle(BorderKind style) {
    borderStyle_ = style;
    if (w_) {
        edit(w_)->border = style != 0;
        w_->update();
    }
}

QWidget* TextBox::createWidget(QWidget* parent) {
    auto* e = new LineEdit(parent);
    e->back = [this] { return BackColor(); };
    // QLineEdit cuts its text at 32,767 characters by default; MaxLength is the kit's, and code
    // may write any length.
    e->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(e, &QLineEdit::textChanged, [this](const QString& t) { widgetEdited(t); });
    return e;
}

void TextBox::syncWidget() {
    LineEdit* e = edit(w_);
    syncing_ = true;
    e->setText(text_);
    syncing_ = false;
    e->setReadOnly(locked_);
    e->border = borderStyle_ != 0;
    applyPalette();
    setAlignment(TextAlign(alignment_));
    applyEcho();
    setNoPaste(noPaste_);
    if (selLength_ > 0)
        e->setSelection(selStart_, selLength_);
    else
        e->setCursorPosition(std::min(selStart_, int(text_.size())));
}

bool TextBox::filterEvent(QWidget* /*w*/, QEvent* e) {
    if (!noPaste_) return false;
    switch (e->type()) {
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        e->ignore();
        return true;
    default:
        return false;
    }
}

bool TextBox::blocksMouse(int button) const {
    // The middle button pastes the selection on X11.
    return noPaste_ && button == vbMiddleButton;
}

void TextBox::typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) {
    // MaxLength needs nothing here: an edit that would grow the text past it is put back.
    if (noPaste_ && (e->matches(QKeySequence::Paste) ||
                     (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier))))
        return;
    typing_ = true;
    Control::typeKey(w, e, ascii, typed);
    typing_ = false;
}

} // namespace ui
