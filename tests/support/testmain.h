#pragma once

#include "refserver.h"

#include <QTest>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using VxTestApp = QApplication;
#else
#include <QCoreApplication>
using VxTestApp = QCoreApplication;
#endif

// Like QTEST_MAIN, and drops this executable's copy of the reference server afterwards.
#define VX_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char** argv) {                                                                        \
        VxTestApp app(argc, argv);                                                                           \
        TestClass tc;                                                                                        \
        const int rc = QTest::qExec(&tc, argc, argv);                                                        \
        testsupport::RefServer::dropAll();                                                                   \
        return rc;                                                                                           \
    }
