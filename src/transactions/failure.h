#pragma once

#include <QString>
#include <exception>

namespace tx {

// A failure of a sale, claim or cancel that is not the server's answer (a print, the local copy, the
// link): what to tell and its number.
struct Failure {
    QString description;
    int number;

    static Failure of(const std::exception& e);
};

} // namespace tx
