#include "platform/ui/look.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>

namespace ui::look {

QColor shade(const QColor& c, int percent) {
    return percent >= 0 ? c.lighter(100 + percent) : c.darker(100 - percent);
}

QColor textOn(const QColor& c) {
    const double luma = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    return luma > 150 ? text() : QColor(Qt::white);
}

void drawFace(QPainter& p, const QRect& r, const QColor& face, bool down, bool hover, bool focus,
              bool enabled, int radius) {
    QColor fill = enabled ? face : disabledFace();
    if (enabled && down)
        fill = shade(fill, -18);
    else if (enabled && hover)
        fill = shade(fill, 12);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, radius > 0);
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(shade(fill, -30), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    if (focus && enabled) {
        p.setPen(QPen(textOn(fill), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), qMax(0, radius - 2), qMax(0, radius - 2));
    }
    p.restore();
}

} // namespace ui::look
