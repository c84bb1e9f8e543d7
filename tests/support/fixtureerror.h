// The error a fixture throws when it cannot make what the tests need; it ends the run as a failure.
#pragma once

#include <QString>
#include <QTest>
#include <cstdio>
#include <stdexcept>

namespace testsupport {

// A fixture that cannot make what the tests need (the reference server, a temporary installation,
// a table or plan a test looks up). Qt Test cannot go on past an exception, so the run ends:
// VX_TEST_MAIN reports it, drops the server copies and exits with a failure, instead of the
// binary aborting.
class FixtureError : public std::runtime_error {
public:
    explicit FixtureError(const QString& why) : std::runtime_error(why.toStdString()) {}

    // Fails the running test with the reason, then throws.
    [[noreturn]] static void raise(const QString& why) {
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        else
            std::fprintf(stderr, "%s\n", qPrintable(why));
        throw FixtureError(why);
    }
};

} // namespace testsupport
