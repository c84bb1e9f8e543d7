// What a window takes from the real window system (presses, releases, stacking), for the tests on
// Xvfb.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace testsupport {

class XSession;

// What the application takes from the window system for one window and its native children: the
// presses and releases, once each (a widget's parents may see an event again), and the window
// manager's stacking as each press arrives. The window manager raises the window it is given a
// press on before it lets the press through, so that stacking is its answer to the click, before
// the application has done anything about it.
class InputWatch : public QObject {
public:
    InputWatch(XSession& x, QWindow* window);
    int presses() const { return presses_; }
    int releases() const { return releases_; }
    const QList<unsigned long>& stackingAtPress() const { return stackingAtPress_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    XSession& x_;
    QPointer<QWindow> window_;
    int presses_ = 0, releases_ = 0;
    QList<unsigned long> stackingAtPress_;
};

} // namespace testsupport
