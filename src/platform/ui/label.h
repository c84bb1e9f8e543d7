#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

namespace ui {

// Text on a form. The caption wraps at the label's width; Change fires when it changes.
class Label : public Control {
public:
    Label(Container* parent, const QString& name);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // 0 left, 1 right, 2 centre.
    TextAlign Alignment() const { return TextAlign(alignment_); }
    void setAlignment(TextAlign alignment);
    // 0 transparent: what lies behind shows through; 1 opaque, filled with BackColor.
    BackKind BackStyle() const { return BackKind(backStyle_); }
    void setBackStyle(BackKind style);
    // 0 none, 1 a one-pixel line.
    BorderKind BorderStyle() const { return BorderKind(borderStyle_); }
    void setBorderStyle(BorderKind style);
    // Sizes the label to its caption on one line.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // "&" marks an access key and is not shown ("&&" shows one).
    bool UseMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool on);

protected:
    QWidget* createWidget(QWidget* parent) override;
    int clickButtons() const override { return vbLeftButton | vbRightButton; }
    void paint(QPainter& p, const QRect& r) override;
    void fontChanged() override { fit(); }

private:
    void fit();

    QString caption_;
    int alignment_ = 0, backStyle_ = 1, borderStyle_ = 0;
    bool autoSize_ = false, useMnemonic_ = true;
};

} // namespace ui
