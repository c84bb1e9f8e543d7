// Bet lists of an exact length, for tests at the edge of a field.
#pragma once

#include <QString>

namespace testsupport {

// A bet list of items "code * 1" exactly `size` characters long (at least one item): the last
// item's quantity is padded with leading zeros, so that every item still reads as a bet of 1.
inline QString betListOfLength(const QString& code, qsizetype size) {
    const QString item = code + " * 1";
    QString out = item;
    while (out.size() + 1 + item.size() <= size)
        out += "," + item;
    out.insert(out.size() - 1, QString(size - out.size(), '0'));
    return out;
}

} // namespace testsupport
