#pragma once

#include "platform/ui/event.h"
#include "platform/ui/keys.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

class QEvent;
class QKeyEvent;
class QPainter;
class QWidget;

namespace ui {

// Twips are the unit of every position and size: 1440 to the inch, 15 to the pixel of the
// 1024 x 768 design. Positions are kept in twips as floating values; pixels are derived from
// them, so scaling a window twice does not add up rounding.
constexpr double TwipsPerPixel = 15.0;

class Control;
class Form;

namespace detail {
struct Access;
template <class T> class ArrayStore;
} // namespace detail

// What holds controls: a form, or a frame on it.
class Container {
public:
    virtual ~Container() = default;
    Form& form() const { return *form_; }
    // The controls placed directly in this container, bottom to top.
    const std::vector<Control*>& children() const { return children_; }

protected:
    friend class Control;
    friend struct detail::Access;
    // The widget the children live on; created on first use.
    virtual QWidget* surface() = 0;
    virtual Control* asControl() { return nullptr; }

    Form* form_ = nullptr;
    std::vector<Control*> children_;
    int topWidgetSlot_ = -1; // highest place in children_ that has its widget
};

// A control on a form. The kit object holds the control's state; its Qt widget is created when
// the control is first shown, focused or asked for (widget()), and mirrors that state. Every
// event rule runs in the kit, so it holds whether or not the widget exists yet.
//
// Getters are named as the classic properties (Text(), Left()); setters prefix "set". Events are
// members named as the classic events; the window binds one handler to each in its constructor.
class Control {
public:
    Control(Container* parent, const QString& name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    // Place in a control array; -1 for a control outside one.
    int Index() const { return index_; }
    Form& form() const { return *form_; }
    Container* container() const { return parent_; }
    // Moves the control into another container of the same form (the classic Container property);
    // its Left and Top then count from the new container.
    void setContainer(Container* container);

    // Place and size in twips, relative to the container.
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

    // Own flag, as the classic property reads; shown on screen also needs the containers and form.
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Gives this control the keyboard focus: LostFocus of the control that had it, then GotFocus
    // of this one, before it returns. False (and nothing happens) when the control cannot take
    // the focus: hidden, disabled, on a hidden form, or a kind that never takes it.
    bool SetFocus();
    bool hasFocus() const;

    // Place in the form's tab order (creation order unless set); Tab skips controls without a stop.
    int TabIndex() const;
    void setTabIndex(int index);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool on) { tabStop_ = on; }

    const QString& FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    bool FontBold() const { return bold_; }
    bool FontItalic() const { return italic_; }
    bool FontUnderline() const { return underline_; }
    void setFontName(const QString& name);
    // Sizes of 0 points or below are refused and leave the size as it was.
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFont(const QString& name, double points, bool bold = false);

    // Colours; a control whose colour was never set shows the kit's default for its kind.
    QColor ForeColor() const;
    void setForeColor(const QColor& c);
    QColor BackColor() const;
    void setBackColor(const QColor& c);

    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    const QString& ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);

    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    // Repaints the control now.
    void Refresh();

    // The Qt widget, created on first use; nullptr for controls without one (timers).
    QWidget* widget();
    bool hasWidget() const { return w_ != nullptr; }

    // Events. X and Y are twips from the control's top-left corner; Button is 1 left, 2 right,
    // 4 middle; Shift is 1 Shift, 2 Ctrl, 4 Alt.
    // A key runs the form's Form_KeyDown (with KeyPreview), KeyDown, then for a key that types
    // (Enter, Backspace and Escape included) Form_KeyPress and KeyPress; a handler that sets the
    // code to 0 swallows the key, one that changes KeyAscii types the new character; a key that
    // raises no KeyPress (a chord with Alt or Ctrl) types no character. When a KeyDown
    // handler moves the focus, KeyPress and the character go to the control that has it now, and
    // KeyUp always goes to the control that has the focus when the key comes up. Tab and Shift+Tab
    // move along the tab order without KeyDown or KeyPress. MouseDown comes on the press, before
    // and apart from Click; a press gives a control that can take the focus the focus first.
    Event<> Click, DblClick, Change, GotFocus, LostFocus;
    Event<int&, int> KeyDown, KeyUp; // KeyCode, Shift
    Event<int&> KeyPress;            // KeyAscii
    Event<int, int, float, float> MouseDown, MouseUp, MouseMove;

protected:
    // What each kind of control supplies.
    virtual QWidget* createWidget(QWidget* parent) = 0;
    // Pushes the kind's own state into the new widget (the kit has applied the common state).
    virtual void syncWidget() {}
    virtual bool visual() const { return true; }
    virtual bool canFocus() const { return false; }
    // Mouse buttons whose press and release on the control make a Click (painted controls);
    // controls whose widget reports its own clicks return 0.
    virtual int clickButtons() const { return 0; }
    // Buttons and pictures take the second press of a double-click as a press of its own.
    virtual bool countsEveryPress() const { return false; }
    virtual bool hasFont() const { return true; }
    virtual bool movable() const { return true; }
    // One step of the scaler: place and size, then the font.
    virtual void scaleBy(float sx, float sy, float fontscale);
    virtual QColor defaultForeColor() const;
    virtual QColor defaultBackColor() const;
    // A kind whose widget fills its own background in BackColor when it paints: its palette leaves
    // the back colour out, so a new colour only repaints it. Qt answers every new palette by working
    // out again what each container above the widget has covered, all their children looked at.
    virtual bool paintsOwnBack() const { return false; }
    // First look at the widget's input, before the common rules; true eats the event.
    virtual bool filterEvent(QWidget* w, QEvent* e);
    // True keeps a mouse button's events from the widget (the events still fire).
    virtual bool blocksMouse(int /*button*/) const { return false; }
    // Hands a key that passed KeyDown and KeyPress to the widget; ascii is the KeyAscii the
    // handlers left (0 for keys without one), typed the one the key produced.
    virtual void typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed);
    // A click of a button in clickButtons(); local is where it was let go, in pixels.
    virtual void clickAt(const QPointF& /*local*/) { Click(); }
    // Painting of the controls the kit draws itself.
    virtual void paint(QPainter& /*p*/, const QRect& /*r*/) {}
    virtual void enabledChanged() {}
    virtual void geometryChanged() {}
    virtual void fontChanged() {}
    // A frame returns itself: the controls inside it are placed relative to it.
    virtual Container* asContainer() { return nullptr; }

    // Helpers for the kinds.
    // Fires Change, within MaxChangeNesting.
    void fireChange();
    QFont qfont() const;
    bool backColorSet() const { return back_.isValid(); }
    bool foreColorSet() const { return fore_.isValid(); }
    void repaint();      // schedules a repaint when the widget exists
    void applyPalette(); // Base/Window/Text colours from Fore/BackColor
    // True when the control and its containers are visible (the form aside).
    bool shownInContainer() const;
    bool enabledInContainer() const;
    bool canTakeFocusNow() const;
    // Creates the widget now (its container's first).
    void materialize();
    // Routes the input of a child widget (a scroll area's viewport) to this control as well.
    void attachPart(QWidget* part);

    QWidget* w_ = nullptr;

private:
    friend class Form;
    friend class Forms;
    friend struct detail::Access;
    template <class T> friend class detail::ArrayStore;

    QRect pixelRect() const;
    void applyGeometry();
    bool onEvent(QWidget* w, QEvent* e);
    bool keyDown(QWidget* w, QKeyEvent* e);
    // KeyPress (the form's with preview, then target's) for one typed key, then the key to
    // target's widget; false when a handler unloaded the form.
    bool pressKey(Control* target, QWidget* w, QKeyEvent* e);
    bool keyUp(QWidget* w, QKeyEvent* e);
    bool mouse(QWidget* w, QEvent* e);
    bool isInside(const Control* ancestor) const;
    void releaseFocusInside();

    Form* form_;
    Container* parent_;
    QString name_;
    int index_ = -1;
    int slot_ = 0; // place in the container's children
    double left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
    bool visible_ = true, enabled_ = true, tabStop_ = true;
    bool bold_ = false, italic_ = false, underline_ = false;
    QString fontName_;
    double fontSize_;
    QColor fore_, back_;
    QString tag_, toolTip_;
    int pressed_ = 0; // mouse buttons pressed on this control
    bool afterDblClick_ = false;
};

// How deep Change events may run inside each other. A Change handler that writes its box again
// with a new text each time (or boxes whose Change handlers write each other) would otherwise run
// out of stack: the write that would go deeper still changes the value but fires no Change, and
// the kit reports the runaway once with qCritical.
constexpr int MaxChangeNesting = 3000;

// The control holding the keyboard focus in this process, or nullptr.
Control* activeControl();

} // namespace ui
