#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database layer: the driver's text and a number the caller can show.
class DbError : public std::runtime_error {
public:
    // The number ADO gives a provider error it has no number of its own for.
    static constexpr int kGenericNumber = -2147467259;

    explicit DbError(const QString& description, int number = kGenericNumber)
        : std::runtime_error(description.toStdString()), description_(description), number_(number) {}

    const QString& description() const { return description_; }
    int number() const { return number_; }

private:
    QString description_;
    int number_;
};

} // namespace db
