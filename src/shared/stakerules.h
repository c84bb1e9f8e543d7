#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <span>

// Rules of typed stake boxes that every screen with parts and rooms (TC, RASI) shares: the key
// filter and typing limit, and the tally that counts a ticket's boxes in groups, wide, against the
// limits of the fields a sale sends them in. The screens differ by data only.
namespace stakerules {

// How many characters typing puts into a stake or line box; text written by the program is kept
// whole.
constexpr int kTypedLength = 3;

// What the key filter makes of a typed character: the code that goes on (0 drops it), and whether
// the box's typing limit is to be set. While the stakes are locked every character is dropped;
// Backspace and Tab pass untouched; only the digits "0" to "9" go in, and every other character
// (dropped) sets the limit as a digit does.
struct Typed {
    int key = 0;
    bool limit = false;
    bool operator==(const Typed&) const = default;
};
Typed keyfilter(int keyascii, bool locked);

// The groups a ticket's boxes are counted in and the limits of their sums: boxes are numbered
// through the groups in order (group 0 first).
struct Layout {
    QList<int> groups;     // boxes in each group
    qint64 groupLimit = 0; // the most one group may sum to
    qint64 totalLimit = 0; // the most the whole ticket may count
    int boxes() const;
};

// "TC": singles 0-9, doubles 00-99, then the ten rooms of triples; a sale sends the quantity as a
// signed 32-bit integer and no group has a field of its own.
const Layout& tcLayout();
// "RASI": singles A-L, doubles A0-L9, then the triples of each series A to L; each group sum and
// the quantity travel in 16-bit fields.
const Layout& rasiLayout();

// Whether a sum fits a limit: at least 0 and at most the limit (an infinite or undefined sum does
// not fit).
bool fits(double sum, qint64 limit);

// The count of one ticket: each box's value (the number its text begins with), each group's sum
// (its boxes added in box order, then rounded once, a half to the even neighbour) and the total of
// the group sums. Counted in doubles and 64-bit integers, so nothing wraps; a value that would take
// a group or the total past its limit is refused and leaves the count as it was.
class Tally {
public:
    explicit Tally(const Layout& layout);

    const Layout& layout() const { return layout_; }
    // The group of a box; -1 for a box not on the ticket.
    int groupOf(int box) const;

    // Counts `value` on `box` when the group and the total still fit; false (nothing changed) when
    // they would not, for a value below 0, or when the box is not on the ticket.
    bool set(int box, double value);
    // Whether several values together would fit, counted as if each were set in turn (a box named
    // twice counts its last value); the tally itself is not changed.
    struct Value {
        int box = 0;
        double value = 0;
    };
    bool wouldFit(const QList<Value>& values) const;
    // Sets several values as set() sets each in turn, when every one of them fits so (as
    // wouldFit() answers): true. Else nothing changes: false. A fill checked and counted at once.
    bool setAll(std::span<const Value> values);
    // Every box back to 0.
    void clear();

    double value(int box) const;
    qint64 group(int g) const;
    qint64 total() const { return total_; }

private:
    // The count of one group: its sum as the tally shows it, and what keeps that sum without
    // adding up the group again: the exact sum of its whole values and how many values are not
    // whole (a fraction, or a number too large to add exactly).
    struct GroupCount {
        qint64 sum = 0;
        qint64 whole = 0;
        int others = 0;
    };
    // The group's count with `value` on `box` in place of `old`, or nothing when the group would
    // pass its limit; valueAt(b) reads the other boxes of the group as they stand.
    template <class ValueAt>
    std::optional<GroupCount> counted(int g, GroupCount now, int box, double old, double value,
                                      const ValueAt& valueAt) const;
    Layout layout_;
    QList<int> first_;   // first box of each group
    QList<int> groupOf_; // group of each box
    QList<double> values_;
    QList<GroupCount> groups_;
    qint64 total_ = 0;
};

} // namespace stakerules
