#pragma once

#include "platform/ui/control.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

namespace ui {

template <class T> class ControlArray;

namespace detail {

template <class T> class ArrayStore {
public:
    // Counted in 64 bits: a bound at either end of int's range must not wrap the loop.
    ArrayStore(const std::function<Container*(int)>& place, const QString& name, int lbound, int ubound)
        : lbound_(lbound) {
        for (long long i = lbound; i <= ubound; ++i) {
            items_.emplace_back(place(int(i)), name);
            items_.back().index_ = int(i);
        }
    }

protected:
    template <class E, class... A> friend class ArrayEventImpl;
    std::deque<T> items_;
    int lbound_;
};

// One event of a whole array: the handler gets the element's index first. Binding it binds every
// element's own event to call the handler with that element's index.
template <class T, class... A> class ArrayEventImpl {
public:
    ArrayEventImpl(ArrayStore<T>* store, Event<A...> T::*member) : store_(store), member_(member) {}
    ArrayEventImpl(const ArrayEventImpl&) = delete;
    ArrayEventImpl& operator=(const ArrayEventImpl&) = delete;

    template <class F>
    requires std::is_invocable_v<F&, int, A...> ArrayEventImpl& operator=(F&& handler) {
        fn_ = std::forward<F>(handler);
        for (T& item : store_->items_) {
            const int index = item.Index();
            (item.*member_) = [this, index](A... args) { fn_(index, args...); };
        }
        return *this;
    }
    void operator()(int index, A... args) const {
        if (fn_) fn_(index, args...);
    }
    explicit operator bool() const { return bool(fn_); }

private:
    ArrayStore<T>* store_;
    Event<A...> T::*member_;
    std::function<void(int, A...)> fn_;
};

// Events that only some kinds of control have.
template <class T> struct ArrayExtras {
    explicit ArrayExtras(ArrayStore<T>*) {}
};

template <> struct ArrayExtras<Timer> {
    explicit ArrayExtras(ArrayStore<Timer>* s) : Tick(s, &Timer::Tick) {}
    ArrayEventImpl<Timer> Tick;
};

template <class T>
requires std::is_base_of_v<ScrollBar, T>
struct ArrayExtras<T> {
    explicit ArrayExtras(ArrayStore<T>* s) : Scroll(s, &T::Scroll) {}
    ArrayEventImpl<T> Scroll;
};

} // namespace detail

// A control array: elements of one kind with indexes LBound() to UBound(), created in index order
// when the array is created (so they take that place in the form's control order). One handler
// per event serves the whole array and receives the element's index first:
//
//     ui::ControlArray<ui::TextBox> card122{this, "card122", 0, 11};
//     for (int i = 0; i <= 11; ++i) card122[i].Move(600 + 900 * (i % 4), 1200 + 500 * (i / 4), 800, 400);
//     card122.Change = [this](int Index) { card122_Change(Index); };
//     card122.KeyPress = [this](int Index, int& KeyAscii) { card122_KeyPress(Index, KeyAscii); };
//
// Elements may stand in different containers: the second constructor asks for each index's.
//     ui::ControlArray<ui::TextBox> teqty{[this](int i) -> ui::Container* { return &frmtab[i / 100]; },
//                                         "teqty", 0, 999};
template <class T> class ControlArray : public detail::ArrayStore<T>, public detail::ArrayExtras<T> {
    using Store = detail::ArrayStore<T>;
    template <class... A> using Ev = detail::ArrayEventImpl<T, A...>;

public:
    ControlArray(Container* parent, const QString& name, int lbound, int ubound)
        : ControlArray([parent](int) { return parent; }, name, lbound, ubound) {}
    ControlArray(const std::function<Container*(int)>& place, const QString& name, int lbound, int ubound)
        : Store(place, name, lbound, ubound), detail::ArrayExtras<T>(this), name_(name) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    T& operator()(int index) { return at(index); }
    const T& operator()(int index) const { return at(index); }
    T& operator[](int index) { return at(index); }
    const T& operator[](int index) const { return at(index); }

    int LBound() const { return this->lbound_; }
    // An empty array (upper bound below the lower) answers LBound() - 1, as far as int reaches.
    int UBound() const {
        return int(std::max<long long>(INT_MIN, static_cast<long long>(this->lbound_) + Count() - 1));
    }
    int Count() const { return int(this->items_.size()); }
    bool contains(int index) const { return offset(index) >= 0 && offset(index) < Count(); }
    const QString& Name() const { return name_; }

    // Every element, in index order.
    auto begin() { return this->items_.begin(); }
    auto end() { return this->items_.end(); }
    auto begin() const { return this->items_.begin(); }
    auto end() const { return this->items_.end(); }

    Ev<> Click{this, &Control::Click};
    Ev<> DblClick{this, &Control::DblClick};
    Ev<> Change{this, &Control::Change};
    Ev<> GotFocus{this, &Control::GotFocus};
    Ev<> LostFocus{this, &Control::LostFocus};
    Ev<int&, int> KeyDown{this, &Control::KeyDown};
    Ev<int&, int> KeyUp{this, &Control::KeyUp};
    Ev<int&> KeyPress{this, &Control::KeyPress};
    Ev<int, int, float, float> MouseDown{this, &Control::MouseDown};
    Ev<int, int, float, float> MouseUp{this, &Control::MouseUp};
    Ev<int, int, float, float> MouseMove{this, &Control::MouseMove};

private:
    // An index outside the array is a fault of the window's code, as on the classic toolkit.
    void check(int index) const {
        if (!contains(index))
            throw std::out_of_range("control array " + name_.toStdString() + " has no element " +
                                    std::to_string(index));
    }
    // Place of an index in the store, in 64 bits: the distance between two ints may not fit one.
    long long offset(int index) const { return static_cast<long long>(index) - this->lbound_; }
    T& at(int index) {
        check(index);
        return this->items_[size_t(offset(index))];
    }
    const T& at(int index) const {
        check(index);
        return this->items_[size_t(offset(index))];
    }

    QString name_;
};

} // namespace ui
