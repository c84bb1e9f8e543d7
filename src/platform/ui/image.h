#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

#include <QPixmap>
#include <QSize>
#include <functional>

namespace ui {

// How a stretched picture takes its control: as much of it as the picture's own proportions let,
// centred, so that a screen of other proportions than the design's does not widen a card or a
// chip; or all of it, where a picture is meant to fill its place (a result slot, a backdrop).
enum class PictureFit { Proportional, Fill };
// A picture that is painted for a size in pixels (the terminal's own art).
using Art = std::function<QPixmap(QSize)>;

// The picture in a file, or a null picture when it cannot be read. Pictures read once are kept,
// so boards that show the same card many times read its file once.
QPixmap LoadPicture(const QString& file);

// A picture on a form. Without Stretch the control takes the picture's size; with it the picture
// is drawn to the control's size as its Fit says. Click fires for the left and the right button.
class Image : public Control {
public:
    Image(Container* parent, const QString& name);

    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // Art painted afresh for the control's size whenever that changes (the screen scaler), so
    // that it fills the control at any proportions without being stretched; it stretches.
    void setArt(Art paint);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    PictureFit Fit() const { return fit_; }
    void setFit(PictureFit fit);
    // 0 none, 1 a one-pixel line.
    BorderKind BorderStyle() const { return BorderKind(borderStyle_); }
    void setBorderStyle(BorderKind style);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    int clickButtons() const override { return vbLeftButton | vbRightButton; }
    bool countsEveryPress() const override { return true; }
    void paint(QPainter& p, const QRect& r) override;
    void geometryChanged() override;

private:
    void fitToPicture();
    void paintArt(QSize size);

    QPixmap picture_;
    Art art_;
    bool stretch_ = false;
    PictureFit fit_ = PictureFit::Proportional;
    int borderStyle_ = 0;
};

// A picture drawn with its alpha channel over what lies behind it, at an overall Opacity
// (0 to 100 per cent), stretched to the control as its Fit says. It is a picture button: it takes
// the focus (Tab reaches it, a ring inside the picture's edge shows it), and Enter or Space fires
// Click as a click does.
class AlphaImage : public Control {
public:
    AlphaImage(Container* parent, const QString& name);

    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // As Image::setArt.
    void setArt(Art paint);
    int Opacity() const { return opacity_; }
    void setOpacity(int percent);
    PictureFit Fit() const { return fit_; }
    void setFit(PictureFit fit);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    bool canFocus() const override { return true; }
    int clickButtons() const override { return vbLeftButton | vbRightButton; }
    bool countsEveryPress() const override { return true; }
    void typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) override;
    void paint(QPainter& p, const QRect& r) override;
    void geometryChanged() override;

private:
    void paintArt(QSize size);

    QPixmap picture_;
    Art art_;
    PictureFit fit_ = PictureFit::Proportional;
    int opacity_ = 100;
};

} // namespace ui
