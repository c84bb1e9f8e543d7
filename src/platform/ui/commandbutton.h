#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

#include <QPixmap>

namespace ui {

// A push button. Click fires on a left click, on Space, and on Enter while it has the focus.
class CommandButton : public Control {
public:
    CommandButton(Container* parent, const QString& name);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 standard (the kit's button colours), 1 graphical (BackColor and Picture show).
    ButtonKind Style() const { return ButtonKind(style_); }
    void setStyle(ButtonKind style);
    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool canFocus() const override { return true; }
    bool countsEveryPress() const override { return true; }
    QColor defaultBackColor() const override;
    void typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) override;
    void paint(QPainter& p, const QRect& r) override;

private:
    QString caption_;
    int style_ = 0;
    QPixmap picture_;
};

// A check box: Value 0 unchecked, 1 checked, 2 greyed. Click fires whenever Value changes, by a
// click of the operator or a write of code.
class CheckBox : public Control {
public:
    CheckBox(Container* parent, const QString& name);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Value() const { return value_; }
    void setValue(int value);
    // 0 box on the left, 1 box on the right.
    TextAlign Alignment() const { return TextAlign(alignment_); }
    void setAlignment(TextAlign alignment);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool canFocus() const override { return true; }
    void paint(QPainter& p, const QRect& r) override;

private:
    QString caption_;
    int value_ = 0, alignment_ = 0;
};

// An option button; one of the option buttons of a container is on. Setting Value true (by a
// click or by code) turns the others of the container off and fires Click.
class OptionButton : public Control {
public:
    OptionButton(Container* parent, const QString& name);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Value() const { return value_; }
    void setValue(bool on);
    TextAlign Alignment() const { return TextAlign(alignment_); }
    void setAlignment(TextAlign alignment);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool canFocus() const override { return true; }
    void paint(QPainter& p, const QRect& r) override;

private:
    QString caption_;
    bool value_ = false;
    int alignment_ = 0;
};

} // namespace ui
