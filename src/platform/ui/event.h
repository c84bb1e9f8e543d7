#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

class Form;

namespace detail {
// Counts a handler of a form while it runs, so an unloaded form outlives every handler of it that
// is still running, whatever event loops (a message box, doevents) run inside. Defined with the
// forms; a null form counts nothing.
class Running {
public:
    explicit Running(Form* f);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    Form* form_;
};
} // namespace detail

// One event of a control or control array. The window binds a handler once, in its constructor:
//     buy.Click = [this] { buy_Click(); };
// The kit fires it; firing an event that has no handler does nothing, as on the classic toolkit.
template <class... A> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class F>
    requires std::is_invocable_v<F&, A...> Event& operator=(F&& handler) {
        fn_ = std::forward<F>(handler);
        return *this;
    }
    Event& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }

    void operator()(A... args) const {
        if (!fn_) return;
        const detail::Running running(form_);
        fn_(args...);
    }
    explicit operator bool() const { return bool(fn_); }

    // The form whose handler this is, kept alive while the handler runs; the kit sets it.
    void setForm(Form* f) { form_ = f; }

private:
    std::function<void(A...)> fn_;
    Form* form_ = nullptr;
};

} // namespace ui
