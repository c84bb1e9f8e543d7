/*
 * Works on flat lists that hold the five series one after another, so division gives the series of
 * a cell or box and the remainder its place inside. A stake goes in through written, which asks
 * copyTargets where else the text belongs; the row and column fills cut out one series' boxes and
 * leave the rest to lineboxes. Nothing is kept between calls.
 */
#include "digitrules.h"

#include "formats.h"

#include <cmath>
#include <numeric>

namespace digit {

namespace {

bool onBoard(int cell) {
    return cell >= 0 && cell < cellCount;
}

// The texts of one series' ten boxes out of the board's fifty.
QStringList seriesBoxes(const QStringList& boxes, int series) {
    QStringList out;
    for (int k = 0; k < boxesPerSeries; ++k)
        out << boxes.value(series * boxesPerSeries + k);
    return out;
}

} // namespace

// Cell 205 with A, C and E ticked gives 5 and 405: C is its own series and is left out.
QList<int> copyTargets(int cell, const Ticks& ticked) {
    QList<int> out;
    if (!onBoard(cell)) return out;
    const int own = seriesOf(cell);
    const int number = cell % numbersPerSeries;
    for (int s = 0; s < seriesCount; ++s)
        if (s != own && ticked[std::size_t(s)]) out << s * numbersPerSeries + number;
    return out;
}

QStringList written(QStringList cells, int cell, const QString& text, const Ticks& ticked) {
    if (!onBoard(cell)) return cells;
    // A short list is filled up first, since the writes below index up to cell 499.
    while (cells.size() < cellCount)
        cells << QString();
    const QString stake = lineboxes::absolutetext(text).value_or(text);
    cells[cell] = stake;
    for (int target : copyTargets(cell, ticked))
        cells[target] = stake;
    return cells;
}

bool Totals::fits() const {
    // A negative sum can pull the quantity under the limit while another series is over it, so the
    // sums are checked one by one.
    for (qint64 s : sums)
        if (s > maxQuantity) return false;
    return quantity <= maxQuantity;
}

Totals totals(const QStringList& cells) {
    std::array<double, cellCount> values{};
    for (int i = 0; i < cellCount; ++i)
        values[std::size_t(i)] = fmt::val(cells.value(i));
    return totals(values);
}

Totals totals(const std::array<double, cellCount>& values) {
    Totals t;
    for (int s = 0; s < seriesCount; ++s) {
        double sum = 0;
        for (int n = 0; n < numbersPerSeries; ++n)
            sum += values[std::size_t(s * numbersPerSeries + n)];
        // A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
        t.sums[std::size_t(s)] = qint64(std::nearbyint(sum));
    }
    // Adds the rounded sums: two series of 2.5 give 4, not 5.
    t.quantity = std::accumulate(t.sums.begin(), t.sums.end(), qint64(0));
    return t;
}

QList<lineboxes::CellWrite> rowFill(int box, const QStringList& rowboxes, const QStringList& columnboxes) {
    if (box < 0 || box >= boxCount) return {};
    const int s = box / boxesPerSeries;
    return lineboxes::rowfill(grid(s), box % boxesPerSeries, seriesBoxes(rowboxes, s),
                              seriesBoxes(columnboxes, s));
}

QList<lineboxes::CellWrite> columnFill(int box, const QStringList& rowboxes, const QStringList& columnboxes) {
    if (box < 0 || box >= boxCount) return {};
    const int s = box / boxesPerSeries;
    return lineboxes::columnfill(grid(s), box % boxesPerSeries, seriesBoxes(rowboxes, s),
                                 seriesBoxes(columnboxes, s));
}

QStringList resultNumbers(const QString& result) {
    const QString code = fmt::trim(result);
    QStringList out;
    // mid past the end gives an empty text, so the list has five entries even for an empty code.
    for (int s = 0; s < seriesCount; ++s)
        out << code.mid(1 + 4 * s, 2);
    return out;
}

std::optional<int> pickCount(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == '0')
        ++i;
    int n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + text[i].digitValue();
        // Tested after each digit, so n never passes 999 and a long text cannot overflow it.
        if (n > maxPick) return std::nullopt;
    }
    return n;
}

QList<int> luckyPick(int series, int count, QRandomGenerator& random) {
    QList<int> out;
    if (series < 0 || series >= seriesCount || count < 0 || count > maxPick) return out;
    // A partial shuffle: each step takes one of the numbers not yet drawn, all equally likely.
    QList<int> left(numbersPerSeries);
    std::iota(left.begin(), left.end(), series * numbersPerSeries);
    for (int j = 0; j < count; ++j) {
        // Places before j hold the numbers already drawn; k starts at j, so none comes twice.
        const int k = j + int(random.bounded(numbersPerSeries - j));
        std::swap(left[j], left[k]);
        out << left[j];
    }
    return out;
}

} // namespace digit
