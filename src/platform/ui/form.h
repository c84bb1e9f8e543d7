#pragma once

#include "platform/ui/codes.h"

// Windows are forms. Each window is one class derived from ui::Form, named as the window is
// named; its controls are members with their own names, created in its constructor in the
// window's control order (that order is the tab order and the scaler's order), and its handlers
// are member functions named after control and event, bound once in the constructor:
//
//     class login : public ui::Form {
//     public:
//         login();
//         ui::TextBox user{this, "user"};
//         ui::CommandButton play{this, "play"};
//         ui::Frame pad{this, "pad"};
//         ui::ControlArray<ui::TextBox> digit{&pad, "digit", 0, 9};  // inside the frame
//         ui::Timer clock{this, "clock"};
//         void Form_Load() override;
//         void Form_KeyDown(int& KeyCode, int Shift) override;
//     private:
//         void play_Click();
//         void digit_Change(int Index);
//         void clock_Timer();
//     };
//
//     login::login() : Form("login") {
//         Move(0, 0, 15360, 11520);
//         user.Move(4200, 3000, 3000, 405);
//         user.setFont("Arial", 12, true);
//         play.Move(4200, 3600, 1500, 495);
//         play.setCaption("PLAY");
//         pad.Move(0, 6000, 6000, 1000);
//         for (int i = 0; i <= 9; ++i) digit[i].Move(100 + 560 * i, 300, 500, 375);
//         clock.setInterval(500);
//         play.Click = [this] { play_Click(); };
//         digit.Change = [this](int Index) { digit_Change(Index); };
//         clock.Tick = [this] { clock_Timer(); };
//     }
//
// ui::forms().get<login>() loads the window on first touch (its constructor, then Form_Load)
// and returns it; Show() shows it; Unload() or forms().unload<login>() runs Form_Unload, stops
// its timers and destroys it once every running handler of the form has returned and control is
// back in the event loop, so a handler may unload its own form, even while another handler of it
// waits on a message box. The next get() loads a fresh one. Timers start enabled, as designed
// timers do: one that a window starts later is made with setEnabled(false) in the constructor.

#include "platform/ui/control.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class QEvent;
class QEventLoop;
class QWidget;

namespace ui {

class Timer;

namespace detail {
class Running;
} // namespace detail

class Form : public Container {
public:
    explicit Form(const QString& name = QString());
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }

    // Loads the form if it is not loaded (runs Form_Load once per load).
    void Load();
    bool isLoaded() const { return state_ == State::Loaded; }
    // Loads if needed, shows the form and makes it the active one, in front of the owner when one
    // is given. A form shown again comes to the front. One shown without an owner is kept in front
    // of the window it was opened from (the active form then) while both are on the screen, but
    // it does not go with it.
    void Show(Form* owner = nullptr);
    // Shows the form modal and returns when it is hidden or unloaded.
    void ShowModal(Form* owner = nullptr);
    void Hide();
    // Unload Me: Form_Unload (which may cancel), stops the timers, closes the window.
    void Unload();
    Form* Owner() const { return owner_; }

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Place and size on the screen, in twips.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { Move(v, top_, width_, height_); }
    void setTop(double v) { Move(left_, v, width_, height_); }
    void setWidth(double v) { Move(left_, top_, v, height_); }
    void setHeight(double v) { Move(left_, top_, width_, v); }
    void Move(double left, double top) { Move(left, top, width_, height_); }
    void Move(double left, double top, double width, double height);

    QColor BackColor() const;
    void setBackColor(const QColor& c);
    // A background picture, drawn at the top-left corner over the back colour.
    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // 0 no border (and no title bar), 1 fixed single, 2 sizable.
    BorderKind BorderStyle() const { return BorderKind(borderStyle_); }
    void setBorderStyle(BorderKind style);
    // 0 normal, 1 minimized, 2 maximized.
    WindowKind WindowState() const { return WindowKind(windowState_); }
    void setWindowState(WindowKind state);
    // Where the window comes up each time it is shown afresh: at its Left and Top, centred on its
    // owner (shown without one, on the window that was active when it was shown; on the screen when
    // none was), or centred on the screen. Wherever that is, the whole window stays on the screen.
    StartUpKind StartUpPosition() const { return StartUpKind(startUp_); }
    void setStartUpPosition(StartUpKind where) { startUp_ = where; }
    // With key preview the form's key events see every key before the focused control.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // The control that has (or last had) the focus on this form.
    Control* ActiveControl() const { return active_; }
    // Every control in the form's control order, those inside frames included.
    const std::vector<Control*>& Controls() const { return controls_; }
    void Refresh();

    // The window's Qt widget, created on first use.
    QWidget* widget();

    // Event procedures. Key handlers may set KeyCode or KeyAscii to 0 to swallow the key.
    virtual void Form_Load() {}
    virtual void Form_Unload(int& /*Cancel*/) {}
    virtual void Form_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}
    virtual void Form_KeyPress(int& /*KeyAscii*/) {}
    virtual void Form_KeyUp(int& /*KeyCode*/, int /*Shift*/) {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseDown(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_MouseUp(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}
    virtual void Form_MouseMove(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {}

protected:
    QWidget* surface() override { return widget(); }

private:
    friend class Control;
    friend class Forms;
    friend class Timer;
    friend struct detail::Access;
    friend class detail::Running;
    friend class FormWidget;

    enum class State { Fresh, Loaded, Unloaded };

    void materializeShown();
    void comeUp();
    void keepOnScreen();
    void putOnScreen();
    void applyWindow();
    void activate();
    Control* firstFocusable() const;
    void tabFrom(Control* from, bool forward);
    bool onEvent(QEvent* e);
    static void destroy(Form* f);
    void reap();

    QString name_;
    State state_ = State::Fresh;
    bool owned_ = false;     // by the Forms registry
    bool unloading_ = false; // inside Form_Unload
    bool dying_ = false;     // being destroyed: widgets no longer report to the kit
    bool doomed_ = false;    // unloaded from the registry: destroyed once no handler of it runs
    bool reaped_ = false;    // its destruction is posted: once only
    int running_ = 0;        // handlers of this form running now, event loops inside them included
    std::vector<Control*> controls_;
    std::vector<Control*> tabOrder_;
    std::vector<Timer*> timers_;
    Control* active_ = nullptr;
    Form* owner_ = nullptr;
    Form* openedFrom_ = nullptr;
    QPointer<QWidget> window_;
    QEventLoop* modalLoop_ = nullptr;
    QString caption_;
    bool visible_ = false, enabled_ = true, keyPreview_ = false;
    double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    QColor back_;
    QPixmap picture_;
    int borderStyle_ = 2, windowState_ = 0, startUp_ = vbStartUpManual;
    int pressed_ = 0;
    bool afterDblClick_ = false;
    bool firstActivation_ = false; // shown, and its window not yet activated since
    bool framePending_ = false;    // shown, and the frame the window manager draws not yet known
};

// The registry that owns the windows. No other global holds a window.
class Forms {
public:
    // The loaded instance of T; the first touch constructs it and runs Form_Load.
    template <class T> T& get() {
        if (Form* f = find(typeid(T))) return static_cast<T&>(*f);
        T* f = new T();
        adopt(typeid(T), f);
        return *f;
    }
    // The loaded instance of T, or nullptr.
    template <class T> T* loaded() const { return static_cast<T*>(find(typeid(T))); }
    // Unloads T when it is loaded; false when it was not loaded or Form_Unload cancelled.
    template <class T> bool unload() {
        Form* f = find(typeid(T));
        return f ? unload(*f) : false;
    }
    bool unload(Form& f) { return unload(f, false); }
    // Unloads every form (Form_Unload runs; a cancel is ignored). Outside any event handler the
    // forms are destroyed at once, which is what tests want between cases.
    void unloadAll();
    // Closes every form without running its Form_Unload: the program's end, which runs no handler
    // of its windows.
    void discardAll();
    // The loaded forms, in load order.
    std::vector<Form*> list() const;

private:
    friend class Form;
    Form* find(std::type_index type) const;
    void adopt(std::type_index type, Form* f);
    enum class Handlers { Run, Skip };
    bool unload(Form& f, bool force, Handlers handlers = Handlers::Run);
    std::vector<std::pair<std::type_index, Form*>> forms_;
};

Forms& forms();

// The form that was activated last and is still shown, or nullptr.
Form* activeForm();

// Lets the event queue run once: pending paints, input and due timer ticks.
void doevents();

} // namespace ui
