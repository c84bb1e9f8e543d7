#include "platform/ui/image.h"

#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QPixmapCache>

namespace ui {

QPixmap LoadPicture(const QString& file) {
    const QString key = QStringLiteral("vx:") + file;
    QPixmap pic;
    if (QPixmapCache::find(key, &pic)) return pic;
    if (pic.load(file)) QPixmapCache::insert(key, pic);
    return pic;
}

// ---- Image ----

Image::Image(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* Image::createWidget(QWidget* parent) {
    return new detail::Canvas(this, parent);
}

void Image::fitToPicture() {
    if (!stretch_ && !picture_.isNull())
        Move(Left(), Top(), picture_.width() * TwipsPerPixel, picture_.height() * TwipsPerPixel);
}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    fitToPicture();
    repaint();
}

void Image::setStretch(bool on) {
    stretch_ = on;
    fitToPicture();
    repaint();
}

void Image::setBorderStyle(BorderKind style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    repaint();
}

void Image::paint(QPainter& p, const QRect& r) {
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(r, picture_);
        } else {
            p.drawPixmap(0, 0, picture_);
        }
    }
    if (borderStyle_ != 0) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---- AlphaImage ----

AlphaImage::AlphaImage(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* AlphaImage::createWidget(QWidget* parent) {
    return new detail::Canvas(this, parent);
}

void AlphaImage::setPicture(const QPixmap& picture) {
    picture_ = picture;
    repaint();
}

void AlphaImage::setOpacity(int percent) {
    opacity_ = std::clamp(percent, 0, 100);
    repaint();
}

void AlphaImage::typeKey(QWidget*, QKeyEvent*, int ascii, int) {
    // Enter and Space press the picture that has the focus; nothing else is typed into it.
    if (ascii == 13 || ascii == ' ') Click();
}

void AlphaImage::paint(QPainter& p, const QRect& r) {
    if (!picture_.isNull()) {
        p.save();
        p.setOpacity(opacity_ / 100.0);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(r, picture_);
        p.restore();
    }
    if (hasFocus() && w_ && w_->isEnabled()) {
        // A light ring with a dark one inside reads on any picture.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        p.setPen(QPen(look::text(), 1, Qt::DotLine));
        p.drawRect(QRectF(r).adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

} // namespace ui
