// The input watch: an event filter on the window and its native children.
#include "inputwatch.h"
#include "xsession.h"

#include <QGuiApplication>

namespace testsupport {

InputWatch::InputWatch(XSession& x, QWindow* window) : x_(x), window_(window) {
    qApp->installEventFilter(this);
}

bool InputWatch::eventFilter(QObject* o, QEvent* e) {
    const bool press = e->type() == QEvent::MouseButtonPress;
    if ((!press && e->type() != QEvent::MouseButtonRelease) || !o->isWindowType()) return false;
    QWindow* w = static_cast<QWindow*>(o);
    while (w->parent())
        w = w->parent();
    if (!window_ || w != window_) return false;
    if (press) {
        ++presses_;
        stackingAtPress_ = x_.stacking();
    } else {
        ++releases_;
    }
    return false;
}

} // namespace testsupport
