// The pointer as the operator uses it: presses and moves given to what lies on top at a point of a
// control.
#pragma once

#include "platform/ui/control.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cmath>

// The pointer as the operator uses it: a press lands on what lies on top at a point of the screen,
// as the window hands it down (a chip overlay over its number button, a label over its picture),
// never on a control out of sight.
namespace testsupport {

namespace detail {

// A control's name as a failure names it: "name(index)" for one of an array.
inline QString pointerName(const ui::Control& c) {
    return c.Index() >= 0 ? QString("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

} // namespace detail

// A point of a control in pixels, from twips off its top-left corner, rounded as the kit places
// controls.
inline QPoint pixelsOf(const QPointF& twips) {
    return {int(std::lround(twips.x() / ui::TwipsPerPixel)), int(std::lround(twips.y() / ui::TwipsPerPixel))};
}

// What the pointer meets at a point of a control (pixels from its top-left corner): the widget on
// top there in the control's window, and the point in that widget. Null, and a failure of the
// running test, when the control is not on view or the point is off it.
inline QWidget* under(ui::Control& c, const QPoint& at, QPoint* local = nullptr) {
    QWidget* w = c.widget();
    if (!w || !w->isVisible()) {
        QTest::qFail(qPrintable(detail::pointerName(c) + " is not on view"), __FILE__, __LINE__);
        return nullptr;
    }
    if (!w->rect().contains(at)) {
        QTest::qFail(qPrintable(detail::pointerName(c) + ": the point is off the control"), __FILE__,
                     __LINE__);
        return nullptr;
    }
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, at);
    QWidget* hit = window->childAt(inWindow);
    if (!hit) hit = window;
    if (local) *local = hit->mapFrom(window, inWindow);
    return hit;
}

// The middle of a control, in twips off its top-left corner.
inline QPointF middleOf(ui::Control& c) {
    QWidget* w = c.widget();
    const QPoint m = w ? w->rect().center() : QPoint();
    return {m.x() * ui::TwipsPerPixel, m.y() * ui::TwipsPerPixel};
}

// A press and release of a mouse button at a point of a control, in twips off its top-left corner,
// delivered to what lies on top there; click() presses its middle.
inline void clickAt(ui::Control& c, const QPointF& twips, Qt::MouseButton button = Qt::LeftButton) {
    QPoint local;
    QWidget* hit = under(c, pixelsOf(twips), &local);
    if (!hit) return;
    // Qt reads a point at a widget's own corner as "its middle".
    QVERIFY2(!local.isNull(), "a point at the corner of the widget hit stands for its middle");
    QTest::mouseClick(hit, button, Qt::NoModifier, local);
}
inline void click(ui::Control& c, Qt::MouseButton button = Qt::LeftButton) {
    clickAt(c, middleOf(c), button);
}

// The pointer moved, no button held, to a point of a control in twips (moveOver: its middle): the
// window system moves the cursor and the window hands the movement to what lies on top there.
inline void moveOverAt(ui::Control& c, const QPointF& twips) {
    const QPoint at = pixelsOf(twips);
    if (!under(c, at)) return;
    const QPoint target = c.widget()->mapToGlobal(at);
    // The window system reports no movement to where the cursor stands already: it comes from a
    // pixel beside.
    if (QCursor::pos() == target) {
        const QPoint beside = at + QPoint(at.x() + 1 < c.widget()->width() ? 1 : -1, 0);
        QCursor::setPos(c.widget()->mapToGlobal(beside));
        QCoreApplication::processEvents();
    }
    QCursor::setPos(target);
    QCoreApplication::processEvents();
}
inline void moveOver(ui::Control& c) {
    moveOverAt(c, middleOf(c));
}

// A point of a control where nothing else lies over it, in twips off its top-left corner: the
// board's back under its buttons, say. A failure of the running test when the control is hidden
// all over.
inline QPointF bareSpot(ui::Control& c) {
    QWidget* w = c.widget();
    if (!w || !w->isVisible()) {
        QTest::qFail(qPrintable(detail::pointerName(c) + " is not on view"), __FILE__, __LINE__);
        return {};
    }
    constexpr int kStep = 4;
    for (int y = 1; y < w->height(); y += kStep)
        for (int x = 1; x < w->width(); x += kStep) {
            QWidget* window = w->window();
            QWidget* hit = window->childAt(w->mapTo(window, QPoint(x, y)));
            if (hit == w) return {x * ui::TwipsPerPixel, y * ui::TwipsPerPixel};
        }
    QTest::qFail(qPrintable(detail::pointerName(c) + " lies under other controls all over"), __FILE__,
                 __LINE__);
    return {};
}

} // namespace testsupport
