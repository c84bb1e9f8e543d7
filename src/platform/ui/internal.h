#pragma once

// Shared by the kit's own sources; not for windows.

#include "platform/ui/control.h"
#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <vector>

namespace ui::detail {

// Process-wide state of the kit.
struct Kit {
    Control* focus = nullptr;      // the control that holds the keyboard focus
    Control* arriving = nullptr;   // focus holder whose GotFocus has not run yet (inside LostFocus)
    unsigned focusMoves = 0;       // counts focus moves, so a move can tell that a handler made another
    Control* clickFocus = nullptr; // the control Qt gave the focus for the mouse press under way
    Form* active = nullptr;        // the active form
    std::vector<Form*> recent;     // shown forms, the most recently activated first
    int depth = 0;                 // input events and ticks being handled right now
    int changeDepth = 0;           // Change events running inside each other
    bool changeRunaway = false;    // the nesting bound was hit in the Change chain under way
};
Kit& kit();

// Counts an event the kit is handling for Qt for a form, so the kit knows when no handler is
// running, and keeps that form alive until the handling returns.
struct Dispatch {
    explicit Dispatch(Form* f) : running(f) { ++kit().depth; }
    ~Dispatch() { --kit().depth; }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
    Running running;
};

// A top-level window's place on the screen, the frame that the window manager draws around it
// included once it is known. A window without a frame is its client area: the window system may
// report passing values for the frame of such a window while the window manager takes it in.
inline QRect outerRect(const QWidget* w) {
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    return (w->windowFlags() & Qt::FramelessWindowHint) || !outer.contains(inner) ? inner : outer;
}

// Routes a widget's input to its control first.
void attach(QWidget* w, Control* c);
// Delivers an event to the widget's own handling, past every filter.
inline bool callBase(QWidget* w, QEvent* e) {
    return static_cast<QObject*>(w)->event(e);
}

int mouseButton(Qt::MouseButton b);
int mouseButtons(Qt::MouseButtons b);
int shiftOf(Qt::KeyboardModifiers m);
// A style that masks a line edit's characters with mask, shown at once (shared, never freed).
QStyle* maskStyle(QChar mask);
// The number a text begins with: "007" is 7, "12abc" is 12, "" is 0, " -3.5e2x" is -350;
// blanks between the digits are skipped, as the classic Val does.
double leadingNumber(const QString& text);

// The kit's reach into controls and forms.
struct Access {
    static void moveFocus(Control* to);
    static void focusControl(Control* c);
    static void focusForm(Form* f);
    static void bringToFront(Form* f);
    static void activateNext(Form* leaving);
    static void forget(Form* f);
    static void destroy(Form* f) { Form::destroy(f); }
    // Hands the controls of a container that goes before them to the form, widgets included.
    static void rehome(Container* from, Form* to) {
        for (Control* c : from->children_) {
            c->parent_ = to;
            c->slot_ = int(to->children_.size());
            to->children_.push_back(c);
            if (c->w_ && to->window_) c->w_->setParent(to->window_);
        }
        from->children_.clear();
    }
    static bool onEvent(Control* c, QWidget* w, QEvent* e) { return c->onEvent(w, e); }
    static bool dying(const Control* c) { return c->form_->dying_; }
    static void paint(Control* c, QPainter& p, const QRect& r) { c->paint(p, r); }
    static void scale(Control& c, float sx, float sy, float fs) { c.scaleBy(sx, sy, fs); }
    static bool visual(const Control& c) { return c.visual(); }
};

// Widget of the controls the kit paints itself.
class Canvas : public QWidget {
public:
    Canvas(Control* c, QWidget* parent) : QWidget(parent), control_(c) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Access::paint(control_, p, rect());
    }
    // Input is handled by the kit before it gets here; accepting keeps it from the container.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }

private:
    Control* control_;
};

// Widget of the push buttons the kit paints itself; Qt's button gives pressing, Space and clicked().
class ButtonCanvas : public QAbstractButton {
public:
    ButtonCanvas(Control* c, QWidget* parent) : QAbstractButton(parent), control_(c) {
        setAttribute(Qt::WA_Hover);
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Access::paint(control_, p, rect());
    }

private:
    Control* control_;
};

} // namespace ui::detail
