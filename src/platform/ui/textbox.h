#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

namespace ui {

// A one-line text box.
// - Change fires inside every write of Text that changes it, typed or by code, and before the
//   write returns; a write of the same text fires nothing.
// - MaxLength limits typing only; code may write longer text.
// - Locked stops the operator (typing, pasting, input methods), not the code; key events still fire.
// - NoPaste closes every way of pasting (Ctrl+V, Shift+Insert, the middle button, drag and drop,
//   the context menu): only typed keys and code change the text.
class TextBox : public Control {
public:
    TextBox(Container* parent, const QString& name);

    const QString& Text() const { return text_; }
    void setText(const QString& text);
    // The number the text begins with ("007" is 7, "12abc" is 12, "" is 0), kept with the text.
    double Val() const;

    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    // The character shown for each typed one; empty shows the text.
    const QString& PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& c);
    bool NoPaste() const { return noPaste_; }
    void setNoPaste(bool on);

    // Selection: start and length in characters; with no selection SelStart is the caret.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);

    // 0 left, 1 right, 2 centre.
    TextAlign Alignment() const { return TextAlign(alignment_); }
    void setAlignment(TextAlign alignment);
    // 0 none, 1 a one-pixel line.
    BorderKind BorderStyle() const { return BorderKind(borderStyle_); }
    void setBorderStyle(BorderKind style);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void syncWidget() override;
    bool canFocus() const override { return true; }
    int clickButtons() const override { return vbLeftButton; }
    QColor defaultForeColor() const override;
    QColor defaultBackColor() const override;
    bool paintsOwnBack() const override { return true; }
    bool filterEvent(QWidget* w, QEvent* e) override;
    bool blocksMouse(int button) const override;
    void typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) override;

private:
    void widgetEdited(const QString& text);
    void applyEcho();
    void applyInputMethods();

    QString text_;
    mutable double val_ = 0;
    mutable bool valDirty_ = false;
    int maxLength_ = 0;
    bool locked_ = false;
    bool noPaste_ = false;
    QString passwordChar_;
    int selStart_ = 0, selLength_ = 0;
    int alignment_ = 0;
    int borderStyle_ = 1;
    bool syncing_ = false; // the kit is writing the widget's text
    bool typing_ = false;  // a key is being handed to the widget
};

} // namespace ui
