#include "stakerules.h"

#include <QVarLengthArray>

#include <cmath>
#include <numeric>
#include <utility>

namespace stakerules {

Typed keyfilter(int keyascii, bool locked) {
    if (locked) return {0, false};
    if (keyascii == 8 || keyascii == 9) return {keyascii, false};
    const bool digit = keyascii >= '0' && keyascii <= '9';
    return {digit ? keyascii : 0, true};
}

int Layout::boxes() const {
    return std::accumulate(groups.begin(), groups.end(), 0);
}

const Layout& tcLayout() {
    static const Layout l{
        {10, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 2147483647, 2147483647};
    return l;
}

const Layout& rasiLayout() {
    static const Layout l{
        {12, 120, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 32767, 32767};
    return l;
}

bool fits(double sum, qint64 limit) {
    return sum >= 0 && sum <= double(limit);
}

namespace {

// Whole values up to 2^40 are added as integers: a group of them (a few hundred at most) sums
// exactly in a double too, in any order, so its count follows each write without a pass over the
// group. Any other value (a fraction, a larger number, an infinity) sends the group back to the
// pass in box order.
constexpr double kWholeBound = 1099511627776.0;

bool isWhole(double v) {
    return v >= 0 && v <= kWholeBound && v == std::trunc(v);
}

} // namespace

Tally::Tally(const Layout& layout) : layout_(layout) {
    int box = 0;
    for (int g = 0; g < layout_.groups.size(); ++g) {
        first_ << box;
        for (int k = 0; k < layout_.groups[g]; ++k)
            groupOf_ << g;
        box += layout_.groups[g];
    }
    values_.fill(0.0, box);
    groups_.fill(GroupCount{}, layout_.groups.size());
}

int Tally::groupOf(int box) const {
    return box >= 0 && box < groupOf_.size() ? groupOf_[box] : -1;
}

template <class ValueAt>
std::optional<Tally::GroupCount> Tally::counted(int g, GroupCount now, int box, double old, double value,
                                                const ValueAt& valueAt) const {
    if (isWhole(old))
        now.whole -= qint64(old);
    else
        --now.others;
    if (isWhole(value))
        now.whole += qint64(value);
    else
        ++now.others;
    double sum = double(now.whole);
    if (now.others > 0) {
        // Added in box order and rounded once, a half to the even neighbour (the default rounding
        // mode).
        sum = 0;
        const int end = first_[g] + layout_.groups[g];
        for (int b = first_[g]; b < end; ++b)
            sum += b == box ? value : valueAt(b);
        sum = std::nearbyint(sum);
    }
    if (!fits(sum, layout_.groupLimit)) return std::nullopt;
    now.sum = qint64(sum);
    return now;
}

bool Tally::set(int box, double value) {
    const int g = groupOf(box);
    // No stake is below 0 (and nothing undefined is counted).
    if (g < 0 || !(value >= 0)) return false;
    const double* values = values_.constData();
    const std::optional<GroupCount> next =
        counted(g, groups_[g], box, values[box], value, [values](int b) { return values[b]; });
    if (!next) return false;
    const double total = double(total_) - double(groups_[g].sum) + double(next->sum);
    if (!fits(total, layout_.totalLimit)) return false;
    values_[box] = value;
    groups_[g] = *next;
    total_ = qint64(total);
    return true;
}

bool Tally::wouldFit(const QList<Value>& values) const {
    // Tried on the side, the tally untouched: the group counts copied (a handful), the boxes
    // written so far kept in a short list, or in a copy of every box once the writes are many.
    QVarLengthArray<GroupCount, 16> groups(groups_.begin(), groups_.end());
    QVarLengthArray<std::pair<int, double>, 32> written;
    QList<double> all;
    const bool many = values.size() > 32;
    if (many) all = values_;
    const auto valueAt = [&](int b) {
        if (many) return all[b];
        for (const auto& [box, v] : written)
            if (box == b) return v;
        return values_[b];
    };
    double total = double(total_);
    for (const Value& v : values) {
        const int g = groupOf(v.box);
        if (g < 0 || !(v.value >= 0)) return false;
        const std::optional<GroupCount> next = counted(g, groups[g], v.box, valueAt(v.box), v.value, valueAt);
        if (!next) return false;
        const double t = total - double(groups[g].sum) + double(next->sum);
        if (!fits(t, layout_.totalLimit)) return false;
        total = double(qint64(t));
        groups[g] = *next;
        if (many) {
            all[v.box] = v.value;
            continue;
        }
        bool found = false;
        for (auto& [box, value] : written)
            if (box == v.box) {
                value = v.value;
                found = true;
            }
        if (!found) written.append({v.box, v.value});
    }
    return true;
}

bool Tally::setAll(std::span<const Value> values) {
    double* at = values_.data();
    // The usual fill: whole values into one group that holds whole values only. The group's sum is
    // then its whole sum, followed value by value in integers and checked at each step as set()
    // checks it; the values are set as they go and put back when one does not fit.
    const int g = values.empty() ? -1 : groupOf(values.front().box);
    if (g >= 0 && groups_[g].others == 0) {
        GroupCount count = groups_[g];
        const qint64 rest = total_ - count.sum;
        QVarLengthArray<double, 16> was;
        bool whole = true, fitted = true;
        for (const Value& v : values) {
            whole = groupOf(v.box) == g && isWhole(v.value);
            if (!whole) break;
            count.whole += qint64(v.value) - qint64(at[v.box]);
            fitted = count.whole <= layout_.groupLimit && rest + count.whole <= layout_.totalLimit;
            if (!fitted) break;
            was.append(at[v.box]);
            at[v.box] = v.value;
        }
        if (whole && fitted) {
            count.sum = count.whole;
            groups_[g] = count;
            total_ = rest + count.sum;
            return true;
        }
        for (qsizetype i = was.size(); i-- > 0;)
            at[values[size_t(i)].box] = was[i];
        if (whole) return false;
    }
    // Any other: set in turn; a value that does not fit puts back every one set before it.
    struct Undo {
        int box = 0;
        double value = 0;
        int group = 0;
        GroupCount count;
    };
    QVarLengthArray<Undo, 16> undo;
    const qint64 total = total_;
    for (const Value& v : values) {
        const int vg = groupOf(v.box);
        if (vg >= 0) undo.append({v.box, at[v.box], vg, groups_[vg]});
        if (set(v.box, v.value)) continue;
        for (auto u = undo.crbegin(); u != undo.crend(); ++u) {
            values_[u->box] = u->value;
            groups_[u->group] = u->count;
        }
        total_ = total;
        return false;
    }
    return true;
}

void Tally::clear() {
    values_.fill(0.0);
    groups_.fill(GroupCount{});
    total_ = 0;
}

double Tally::value(int box) const {
    return groupOf(box) < 0 ? 0.0 : values_[box];
}

qint64 Tally::group(int g) const {
    return g >= 0 && g < groups_.size() ? groups_[g].sum : 0;
}

} // namespace stakerules
