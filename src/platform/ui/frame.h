#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

namespace ui {

// A container on a form: the controls created with it as their parent are placed relative to
// its top-left corner, clipped to it, and hidden, disabled and moved with it. When it hides the
// control that holds the focus, the focus goes to the form.
class Frame : public Control, public Container {
public:
    Frame(Container* parent, const QString& name);
    ~Frame() override;

    using Control::form;

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 none, 1 a one-pixel line with the caption on it.
    BorderKind BorderStyle() const { return BorderKind(borderStyle_); }
    void setBorderStyle(BorderKind style);
    // A frame the pointer passes through, what it holds included: presses and clicks reach the
    // controls under it (a marker laid over controls that stay in use). Off by default.
    bool PointerThrough() const { return pointerThrough_; }
    void setPointerThrough(bool on);

protected:
    QWidget* createWidget(QWidget* parent) override;
    QWidget* surface() override;
    Control* asControl() override { return this; }
    Container* asContainer() override { return this; }
    int clickButtons() const override { return vbLeftButton | vbRightButton; }
    void paint(QPainter& p, const QRect& r) override;

private:
    QString caption_;
    int borderStyle_ = 1;
    bool pointerThrough_ = false;
};

} // namespace ui
