#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>

// The two-digit board's rolling result: one label per series shows random numbers near its drawn
// number until it rests on it; series A rests first and each later series only after the one
// before it, so the result comes to rest from A to E.
namespace digit {

class Roll {
public:
    // The roll of a result code ("A05-B17-C23-D40-E99"): each series rolls within ten of its
    // drawn number, held to 0 to 99.
    explicit Roll(const QString& result);
    Roll() = default;

    // The lowest and highest number a series' label may show.
    int low(int series) const { return low_[std::size_t(series)]; }
    int high(int series) const { return high_[std::size_t(series)]; }
    // The drawn number of a series as the result code writes it ("05").
    const QString& drawn(int series) const { return drawn_[std::size_t(series)]; }
    bool stopped(int series) const { return stopped_[std::size_t(series)]; }
    // Every series rests on its drawn number (a roll made of no result rests at once).
    bool done() const { return stopped_.back(); }

    // A label's new text: the series and what it shows.
    struct Show {
        int series = 0;
        QString text;
        bool operator==(const Show&) const = default;
    };
    // One step: every series still rolling draws a number of its range and shows it as a plain
    // number ("7"); a series that draws its drawn number while the series before it rests (or it
    // is A) shows the drawn number as the code writes it ("07") and rests from then on.
    QList<Show> step(QRandomGenerator& random);

private:
    std::array<QString, 5> drawn_;
    std::array<int, 5> number_{}, low_{}, high_{};
    std::array<bool, 5> stopped_{true, true, true, true, true};
};

} // namespace digit
