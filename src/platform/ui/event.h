#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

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
        if (fn_) fn_(args...);
    }
    explicit operator bool() const { return bool(fn_); }

private:
    std::function<void(A...)> fn_;
};

} // namespace ui
