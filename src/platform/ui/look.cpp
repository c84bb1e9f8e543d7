#include "platform/ui/look.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <cmath>

namespace ui::look {

QColor shade(const QColor& c, int percent) {
    return percent >= 0 ? c.lighter(100 + percent) : c.darker(100 - percent);
}

QColor textOn(const QColor& c) {
    const double luma = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    return luma > 150 ? text() : QColor(Qt::white);
}

namespace {

// The face itself, drawn on p.
void paintFace(QPainter& p, const QRect& r, const QColor& fill, bool ring, int radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, radius > 0);
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(shade(fill, -30), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    if (ring) {
        p.setPen(QPen(textOn(fill), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), qMax(0, radius - 2), qMax(0, radius - 2));
    }
    p.restore();
}

// What a face looks like: its size on the device, its fill, its focus ring and its corners.
struct FaceLook {
    int width, height, scale;
    QRgb fill;
    bool ring;
    int radius;
    bool operator==(const FaceLook&) const = default;
};
size_t qHash(const FaceLook& f, size_t seed = 0) {
    return qHashMulti(seed, f.width, f.height, f.scale, f.fill, f.ring, f.radius);
}

} // namespace

void drawFace(QPainter& p, const QRect& r, const QColor& face, bool down, bool hover, bool focus,
              bool enabled, int radius) {
    QColor fill = enabled ? face : disabledFace();
    if (enabled && down)
        fill = shade(fill, -18);
    else if (enabled && hover)
        fill = shade(fill, 12);
    const bool ring = focus && enabled;
    // A screen shows thousands of buttons in a few looks, and their antialiased edges are most of
    // what a button's paint costs: each look is drawn once, off screen, and its picture put down
    // after. Only where the picture lands on whole pixels as drawn: a painter that scales, turns,
    // blends otherwise or fades draws the face itself.
    const QTransform& t = p.worldTransform();
    const qreal scale = p.device() ? p.device()->devicePixelRatio() : 1;
    const bool kept = t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) &&
                      t.dy() == std::round(t.dy()) && scale == std::round(scale) && scale >= 1 &&
                      p.opacity() == 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver &&
                      !r.isEmpty();
    if (!kept) {
        paintFace(p, r, fill, ring, radius);
        return;
    }
    static QHash<FaceLook, QImage> looks;
    static qsizetype keptBytes = 0;
    const FaceLook key{r.width(), r.height(), int(scale), fill.rgba(), ring, radius};
    auto at = looks.constFind(key);
    if (at == looks.constEnd()) {
        QImage picture(r.size() * int(scale), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        paintFace(q, QRect(QPoint(0, 0), r.size()), fill, ring, radius);
        q.end();
        // A bound on what is kept: past it, the looks in use are drawn again once.
        if (keptBytes + picture.sizeInBytes() > qsizetype(4) << 20) {
            looks.clear();
            keptBytes = 0;
        }
        keptBytes += picture.sizeInBytes();
        at = looks.insert(key, picture);
    }
    p.drawImage(r.topLeft(), *at);
}

} // namespace ui::look
