/*
 * Gives each series a range around its drawn number, then draws from it step by step until all
 * five have come to rest.
 */
#include "digitroll.h"

#include "digitrules.h"
#include "formats.h"

namespace digit {

Roll::Roll(const QString& result) {
    const QStringList numbers = resultNumbers(result);
    for (std::size_t s = 0; s < drawn_.size(); ++s) {
        drawn_[s] = numbers.value(int(s));
        const int n = int(fmt::val(drawn_[s]));
        number_[s] = n;
        low_[s] = n - 10 > 0 ? n - 10 : 0;
        high_[s] = n + 10 < 99 ? n + 10 : 99;
        stopped_[s] = false;
    }
}

QList<Roll::Show> Roll::step(QRandomGenerator& random) {
    QList<Show> out;
    for (std::size_t s = 0; s < drawn_.size(); ++s) {
        if (stopped_[s]) continue;
        const int v = low_[s] + int(random.bounded(high_[s] - low_[s] + 1));
        // The loop runs upward, so a series that comes to rest lets the next one rest in this same
        // step.
        if (v == number_[s] && (s == 0 || stopped_[s - 1])) {
            stopped_[s] = true;
            out.append({int(s), drawn_[s]});
        } else {
            out.append({int(s), fmt::plain(v)});
        }
    }
    return out;
}

} // namespace digit
