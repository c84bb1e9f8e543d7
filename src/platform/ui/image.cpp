/*
 * Draws two picture controls, each fed either by a fixed pixmap or by an art function that paints
 * one for a given pixel size. Setting one source drops the other, and the current pixmap is held
 * in picture_ in both cases. Art is painted when it is set, when the geometry changes and, if the
 * size still differs, at the start of painting.
 */
#include "platform/ui/image.h"

#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QPixmapCache>
#include <cmath>

namespace ui {

namespace {

// Where a stretched picture is drawn in its control's rectangle.
QRect placed(const QPixmap& picture, const QRect& r, PictureFit fit) {
    // A null picture yields the whole rectangle, so a focus ring still has a place to go.
    if (fit == PictureFit::Fill || picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return r;
    // A 200 by 100 picture in a 100 by 100 rectangle becomes 100 by 50 and starts 25 pixels below
    // the top.
    const QSize size = picture.size().scaled(r.size(), Qt::KeepAspectRatio);
    return QRect(r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2,
                 size.width(), size.height());
}

// The control's size in pixels as its twips give it.
QSize pixels(double width, double height) {
    return QSize(int(std::lround(width / TwipsPerPixel)), int(std::lround(height / TwipsPerPixel)));
}

} // namespace

QPixmap LoadPicture(const QString& file) {
    const QString key = QStringLiteral("vx:") + file;
    QPixmap pic;
    // The prefix keeps these keys apart from other entries of the application-wide cache. A failed
    // load is not kept, so the next call tries the file again.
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
    // Art left in place would paint over the new picture at the next size check.
    art_ = nullptr;
    picture_ = picture;
    fitToPicture();
    repaint();
}

void Image::setArt(Art paint) {
    art_ = std::move(paint);
    stretch_ = true;
    // Emptying the picture makes the size check in paintArt fail, so new art is painted even when
    // the old picture had the same size.
    picture_ = QPixmap();
    paintArt(pixels(Width(), Height()));
    repaint();
}

void Image::paintArt(QSize size) {
    // The picture's own size tells whether it is current, so art that returns another size than
    // asked is called again at each paint.
    if (!art_ || size.isEmpty() || size == picture_.size()) return;
    picture_ = art_(size);
}

void Image::geometryChanged() {
    paintArt(pixels(Width(), Height()));
}

void Image::setStretch(bool on) {
    stretch_ = on;
    fitToPicture();
    repaint();
}

void Image::setFit(PictureFit fit) {
    if (fit == fit_) return;
    fit_ = fit;
    repaint();
}

void Image::setBorderStyle(BorderKind style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    repaint();
}

void Image::paint(QPainter& p, const QRect& r) {
    paintArt(r.size());
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(placed(picture_, r, fit_), picture_);
        } else {
            p.drawPixmap(0, 0, picture_);
        }
    }
    if (borderStyle_ != 0) {
        p.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // reduced to keep it inside.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---- AlphaImage ----

AlphaImage::AlphaImage(Container* parent, const QString& name) : Control(parent, name) {}

QWidget* AlphaImage::createWidget(QWidget* parent) {
    return new detail::Canvas(this, parent);
}

void AlphaImage::setPicture(const QPixmap& picture) {
    art_ = nullptr;
    picture_ = picture;
    repaint();
}

void AlphaImage::setArt(Art paint) {
    art_ = std::move(paint);
    picture_ = QPixmap();
    paintArt(pixels(Width(), Height()));
    repaint();
}

void AlphaImage::paintArt(QSize size) {
    if (!art_ || size.isEmpty() || size == picture_.size()) return;
    picture_ = art_(size);
}

void AlphaImage::geometryChanged() {
    paintArt(pixels(Width(), Height()));
}

void AlphaImage::setFit(PictureFit fit) {
    if (fit == fit_) return;
    fit_ = fit;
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

void AlphaImage::paint(QPainter& p, const QRect& rect) {
    paintArt(rect.size());
    // The ring goes round the picture as it is shown.
    const QRect r = placed(picture_, rect, fit_);
    if (!picture_.isNull()) {
        // The saved state keeps the picture's opacity from fading the focus ring, which shows even
        // at opacity 0.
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
        // The two-pixel pen straddles its line, so an inset of 1 covers pixels 0 to 2 from the
        // edge; the dotted line at 3.5 covers 3 to 4.
        p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        p.setPen(QPen(look::text(), 1, Qt::DotLine));
        p.drawRect(QRectF(r).adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

} // namespace ui
