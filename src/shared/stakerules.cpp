#include "stakerules.h"

#include <cmath>
#include <numeric>

namespace stakerules {

Typed keyfilter(int keyascii, bool locked) {
    if (locked) return {0, false};
    if (keyascii == 8 || keyascii == 9) return {keyascii, false};
    const bool digit = keyascii >= '0' && keyascii <= '9';
    return {digit ? keyascii : 0, true};
}

bool pastelock(int key, int shift, PasteKeys keys) {
    constexpr int ctrl = 2, keyV = 86, code118 = 118;
    if (shift != ctrl) return false;
    return key == keyV || (keys == PasteKeys::CtrlVAnd118 && key == code118);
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

Tally::Tally(const Layout& layout) : layout_(layout) {
    int box = 0;
    for (int g = 0; g < layout_.groups.size(); ++g) {
        first_ << box;
        for (int k = 0; k < layout_.groups[g]; ++k)
            groupOf_ << g;
        box += layout_.groups[g];
    }
    values_.fill(0.0, box);
    groups_.fill(0, layout_.groups.size());
}

int Tally::groupOf(int box) const {
    return box >= 0 && box < groupOf_.size() ? groupOf_[box] : -1;
}

double Tally::groupsum(int g, int box, double value) const {
    // Added in box order and rounded once, a half to the even neighbour (the default rounding
    // mode), so a group of whole stakes sums exactly.
    double sum = 0;
    const int end = first_[g] + layout_.groups[g];
    for (int b = first_[g]; b < end; ++b)
        sum += b == box ? value : values_[b];
    return std::nearbyint(sum);
}

bool Tally::set(int box, double value) {
    const int g = groupOf(box);
    // No stake is below 0 (and nothing undefined is counted).
    if (g < 0 || !(value >= 0)) return false;
    const double sum = groupsum(g, box, value);
    if (!fits(sum, layout_.groupLimit)) return false;
    const double total = double(total_) - double(groups_[g]) + sum;
    if (!fits(total, layout_.totalLimit)) return false;
    values_[box] = value;
    groups_[g] = qint64(sum);
    total_ = qint64(total);
    return true;
}

bool Tally::wouldFit(const QList<Value>& values) const {
    Tally trial = *this;
    for (const Value& v : values)
        if (!trial.set(v.box, v.value)) return false;
    return true;
}

void Tally::clear() {
    values_.fill(0.0);
    groups_.fill(0);
    total_ = 0;
}

double Tally::value(int box) const {
    return groupOf(box) < 0 ? 0.0 : values_[box];
}

qint64 Tally::group(int g) const {
    return g >= 0 && g < groups_.size() ? groups_[g] : 0;
}

} // namespace stakerules
