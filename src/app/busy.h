#pragma once

namespace app {

// One of a screen's Buy, Cancel, Claim and Repeat at a time: a second press while one runs does
// nothing. Holds the screen's flag for as long as it lives, when it got it.
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag), mine_(!flag) { flag_ = true; }
    ~Busy() {
        if (mine_) flag_ = false;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool acquired() const { return mine_; }

private:
    bool& flag_;
    bool mine_;
};

} // namespace app
