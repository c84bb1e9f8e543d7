#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

#include <QPixmap>

namespace ui {

// The picture in a file, or a null picture when it cannot be read. Pictures read once are kept,
// so boards that show the same card many times read its file once.
QPixmap LoadPicture(const QString& file);

// A picture on a form. Without Stretch the control takes the picture's size; with it the picture
// fills the control. Click fires for the left and the right button.
class Image : public Control {
public:
    Image(Container* parent, const QString& name);

    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    // 0 none, 1 a one-pixel line.
    BorderKind BorderStyle() const { return BorderKind(borderStyle_); }
    void setBorderStyle(BorderKind style);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    int clickButtons() const override { return vbLeftButton | vbRightButton; }
    bool countsEveryPress() const override { return true; }
    void paint(QPainter& p, const QRect& r) override;

private:
    void fitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

// A picture drawn with its alpha channel over what lies behind it, at an overall Opacity
// (0 to 100 per cent). It fills the control. It is a picture button: it takes the focus (Tab
// reaches it, a ring inside its edge shows it), and Enter or Space fires Click as a click does.
class AlphaImage : public Control {
public:
    AlphaImage(Container* parent, const QString& name);

    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    int Opacity() const { return opacity_; }
    void setOpacity(int percent);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    bool canFocus() const override { return true; }
    int clickButtons() const override { return vbLeftButton | vbRightButton; }
    bool countsEveryPress() const override { return true; }
    void typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) override;
    void paint(QPainter& p, const QRect& r) override;

private:
    QPixmap picture_;
    int opacity_ = 100;
};

} // namespace ui
