#pragma once

#include <QString>
#include <exception>

namespace lobby {

// A failure of a lobby transaction that is not the server's answer: what to tell and its number.
struct Failure {
    QString description;
    int number;

    static Failure of(const std::exception& e);
};

} // namespace lobby
