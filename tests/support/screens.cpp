// The screen checks: picture differences, proportions, clicks at a point, and the layout faults of a
// window.
#include "screens.h"

#include "platform/ui/control.h"
#include "platform/ui/form.h"

#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Checks a window in two ways: by comparing grabbed pictures pixel by pixel, and by comparing the
// rectangles of its widgets. changedArea finds what a control paints by setting a grab with the
// control against one without it; shownProportions turns that area into a ratio, and
// proportionsFault holds the ratio against the picture's own. rectIn brings widgets with different
// parents into one coordinate system, so that placements can be compared. The fault functions
// return an empty string for a pass, otherwise the text of the first fault they meet.
double pictureDifference(const QImage& a, const QImage& b) {
    // Two null pictures have equal sizes, yet count as wholly different: going on would divide
    // zero by zero at the end.
    if (a.size() != b.size() || a.isNull()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    // Three channels per pixel: one black pixel against one white gives a sum of 765, and 765 / 3
    // = 255.
    return sum / (3.0 * x.width() * x.height());
}

QImage stretchedOver(const QPixmap& picture, QSize size, const QImage& beneath) {
    // With a picture beneath, the canvas keeps that picture's size, and `size` sets only the
    // rectangle drawn into.
    QImage out = beneath.isNull() ? QImage(size, QImage::Format_ARGB32_Premultiplied)
                                  : beneath.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, which would show through the
    // transparent parts of the picture.
    if (beneath.isNull()) out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(QPoint(0, 0), size), picture);
    return out;
}

QRect rectIn(QWidget* widget, QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

QRect changedArea(const QImage& a, const QImage& b, int by) {
    // Different sizes give the same empty rectangle as no change, so a caller cannot tell the two
    // apart.
    if (a.size() != b.size()) return {};
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    QRect area;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // One channel over the limit is enough, and the limit itself does not count: with `by`
            // at 24, a difference of 24 is ignored and 25 is taken in.
            if (qAbs(qRed(p) - qRed(q)) > by || qAbs(qGreen(p) - qGreen(q)) > by ||
                qAbs(qBlue(p) - qBlue(q)) > by)
                area |= QRect(col, row, 1, 1);
        }
    return area;
}

double shownProportions(ui::Control& picture) {
    QWidget* window = picture.form().widget();
    const QRect r = rectIn(picture.widget(), window);
    // Both grabs cover the same rectangle, so they match in size and the control is the only thing
    // meant to differ. What it paints in nearly the background's colour falls under changedArea's
    // limit and is not measured.
    const QImage with = window->grab(r).toImage();
    picture.setVisible(false);
    const QImage without = window->grab(r).toImage();
    picture.setVisible(true);
    const QRect area = changedArea(with, without);
    return area.isEmpty() ? 0 : double(area.width()) / area.height();
}

double ownProportions(const QPixmap& picture) {
    // A picture without an alpha channel becomes fully opaque here, so its whole area counts.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect area;
    // Pixels with an alpha of 32 or less are left out, so a faint soft edge does not widen the
    // measured drawing.
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            if (qAlpha(image.pixel(col, row)) > 32) area |= QRect(col, row, 1, 1);
    return area.isEmpty() ? 0 : double(area.width()) / area.height();
}

QWidget* clickAt(QWidget* window, QPoint at) {
    QWidget* target = window->childAt(at);
    // childAt gives null where no child lies under the point; the window itself then takes the
    // click.
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    return target;
}

QString proportionsFault(ui::Control& control, const QPixmap& picture) {
    const double own = ownProportions(picture), shown = shownProportions(control);
    // The test of `own` keeps a wholly transparent picture from dividing by zero; it is reported
    // as a fault. With an own ratio of 1.5, a shown 1.58 is 5.3% off and passes, while 1.60 is
    // 6.7% off and fails.
    if (own > 0 && qAbs(shown / own - 1) < 0.06) return {};
    return QString("%1: shown %2 wide for its height, its picture %3")
        .arg(controlName(control))
        .arg(shown, 0, 'f', 3)
        .arg(own, 0, 'f', 3);
}

void screenshot(ui::Form& form, const QString& name) {
    const QString shots = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
    // save() does not create the folder, so it must exist beforehand.
    if (!shots.isEmpty()) form.widget()->grab().save(shots + "/" + name + ".png");
}

QString controlName(const ui::Control& c) {
    // A negative index marks a control outside any array; element 0 still gets its "(0)".
    return c.Index() >= 0 ? QString("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

QString placementFault(ui::Form& form, const QRect& screen, const QStringList& placedSo,
                       const QRect& measured) {
    QWidget* window = form.widget();
    // The frame too, where the window has one: the window system may report a passing frame for a
    // window without one while the window manager takes it in.
    const QRect inner = window->geometry(), framed = window->frameGeometry();
    // The caller's measure comes first. A reported frame that does not enclose the window's own
    // rectangle cannot be its frame, so the inner rectangle is used instead.
    const QRect outer = !measured.isNull() ? measured
                        : (window->windowFlags() & Qt::FramelessWindowHint) || !framed.contains(inner)
                            ? inner
                            : framed;
    const auto text = [](const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (!screen.contains(outer))
        return QString("%1 stands at %2, past the screen %3").arg(form.Name(), text(outer), text(screen));
    // Leads from a widget back to its control, for the exemptions and for naming the container.
    QHash<QWidget*, const ui::Control*> byWidget;
    for (const ui::Control* c : form.Controls())
        if (c->hasWidget()) byWidget.insert(const_cast<ui::Control*>(c)->widget(), c);
    for (ui::Control* c : form.Controls()) {
        QWidget* w = c->hasWidget() ? c->widget() : nullptr;
        // isVisibleTo leaves out controls hidden themselves or by a parent, but does not need the
        // window itself to be showing.
        if (!w || !w->isVisibleTo(window)) continue;
        bool exempt = false;
        // The climb starts at the control itself, so a listed name frees both that control and all
        // it holds. A plain name frees a whole array, "name(2)" just one element.
        for (QWidget* up = w; up && up != window && !exempt; up = up->parentWidget())
            if (const ui::Control* holder = byWidget.value(up))
                exempt = placedSo.contains(controlName(*holder)) || placedSo.contains(holder->Name());
        if (exempt) continue;
        QWidget* container = w->parentWidget();
        if (!container) continue;
        // geometry() is in the parent's coordinates, as is rect(). In a container 200 wide, a
        // control at x 150 may be 50 wide; at 60 it sticks out.
        if (!container->rect().contains(w->geometry())) {
            const ui::Control* holder = byWidget.value(container);
            return QString("%1 of %2 stands at %3, out of its container %4 (%5)")
                .arg(controlName(*c), form.Name(), text(w->geometry()),
                     holder ? controlName(*holder) : form.Name(), text(container->rect()));
        }
    }
    return {};
}

namespace {

// The room a widget gives its text: a line box loses its frame and its text margins.
QSize textRoom(QWidget* w) {
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) return w->size();
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins m = edit->textMargins();
    const int horizontalMargin = 2; // QLineEdit's own, each side
    // Contents 100 wide with text margins of 3 on each side leave 100 - 6 - 4 = 90 for the text.
    return QSize(contents.width() - m.left() - m.right() - 2 * horizontalMargin,
                 contents.height() - m.top() - m.bottom());
}

QString where(const Placed& c, QWidget* window) {
    const QRect r = rectIn(c.widget, window);
    return QString("%1 (%2,%3 %4x%5)").arg(c.name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QString layoutFault(QWidget* window, const QList<Placed>& controls) {
    for (const Placed& c : controls) {
        // Checked before the skip for empty texts, because the overlap pass below uses the widget
        // of every entry.
        if (!c.widget) return c.name + " has no widget";
        if (c.text.isEmpty()) continue;
        const QFontMetrics m(c.widget->font());
        const QSize room = textRoom(c.widget);
        // The text is measured as a single line; a text exactly as wide as its room still fits.
        const int width = m.horizontalAdvance(c.text);
        if (width > room.width() || m.height() > room.height())
            return QString("\"%1\" (%2x%3) does not fit %4, room %5x%6")
                .arg(c.text)
                .arg(width)
                .arg(m.height())
                .arg(where(c, window))
                .arg(room.width())
                .arg(room.height());
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const Placed &a = controls[i], &b = controls[j];
            const QRect ra = rectIn(a.widget, window), rb = rectIn(b.widget, window);
            // Either of the pair may be the caption, as the list has no set order. Widgets are not
            // null by now, so an entry with no `over` never matches.
            if (a.over == b.widget || b.over == a.widget) {
                const bool inside = a.over == b.widget ? rb.contains(ra) : ra.contains(rb);
                if (!inside)
                    return where(a, window) + " and " + where(b, window) + ": the caption sticks out";
                continue;
            }
            // Neighbours may touch: one covering x 0 to 99 does not intersect one that starts at
            // 100.
            if (ra.intersects(rb)) return where(a, window) + " overlaps " + where(b, window);
        }
    return {};
}

} // namespace testsupport
