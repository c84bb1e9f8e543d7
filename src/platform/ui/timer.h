#pragma once

#include "platform/ui/control.h"

class QTimer;

namespace ui {

// A window timer: while Enabled with an Interval above 0 it fires Tick every Interval
// milliseconds, on the user-interface thread. A tick that falls due while the previous tick of
// the same timer is still running (inside doevents() or a message box) is skipped, so a handler
// never runs inside itself. The timers of a form stop when it unloads.
class Timer : public Control {
public:
    Timer(Container* parent, const QString& name);
    ~Timer() override;

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);

    // The classic Timer event (a member cannot share its class's name).
    Event<> Tick;

    // Holds every timer of the process from firing on its own while Enabled and Interval keep
    // their meaning: tests that set the terminal clock call the handlers themselves, and a real
    // tick in between would see the clock they set for another step.
    static void holdAll(bool held);

protected:
    QWidget* createWidget(QWidget*) override { return nullptr; }
    bool visual() const override { return false; }
    bool hasFont() const override { return false; }
    bool movable() const override { return false; }
    void enabledChanged() override { restart(); }

private:
    friend class Form;
    friend class Forms;
    void restart();
    void halt();
    void timeout();

    QTimer* timer_ = nullptr;
    int interval_ = 0;
    bool running_ = false;
};

} // namespace ui
