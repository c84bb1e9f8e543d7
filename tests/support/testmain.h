// The main function of every test program: Qt Test's, with the server copies dropped however the run
// ends.
#pragma once

#include "refserver.h"

#include <QTest>
#include <cstdio>
#include <exception>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using VxTestApp = QApplication;
#else
#include <QCoreApplication>
using VxTestApp = QCoreApplication;
#endif

// Like QTEST_MAIN, and drops this executable's copy of the reference server afterwards, however
// the run ends: an exception that escapes a test (which ends Qt Test's run) is reported as a
// failure here; crashes, qFatal and abort are covered by RefServer's signal handlers.
#define VX_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char** argv) {                                                                        \
        VxTestApp app(argc, argv);                                                                           \
        int rc = 1;                                                                                          \
        try {                                                                                                \
            TestClass tc;                                                                                    \
            rc = QTest::qExec(&tc, argc, argv);                                                              \
        } catch (const std::exception& e) {                                                                  \
            std::fprintf(stderr, "\n*** The run stopped on an exception: %s\n", e.what());                   \
        } catch (...) {                                                                                      \
            std::fprintf(stderr, "\n*** The run stopped on an exception of an unknown type\n");              \
        }                                                                                                    \
        testsupport::RefServer::dropAll();                                                                   \
        return rc;                                                                                           \
    }
