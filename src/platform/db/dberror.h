#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database layer: the driver's text, a number the caller can show and, when the
// driver gave one, the SQLSTATE ("08S01"), whose class tells a lost link from a refusal.
class DbError : public std::runtime_error {
public:
    // The number ADO gives a provider error it has no number of its own for.
    static constexpr int kGenericNumber = -2147467259;

    explicit DbError(const QString& description, int number = kGenericNumber, const QString& state = {})
        : std::runtime_error(description.toStdString()),
          // A driver that fails without a word still gives the operator a reason.
          description_(description.trimmed().isEmpty() ? QStringLiteral("The database driver gave no reason")
                                                       : description),
          number_(number), state_(state) {}

    const QString& description() const { return description_; }
    int number() const { return number_; }
    const QString& state() const { return state_; }

private:
    QString description_;
    int number_;
    QString state_;
};

} // namespace db
