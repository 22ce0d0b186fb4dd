#pragma once

#include <QTest>

#include "platform/tallimo_application.h"

// Runs a Qt Test class inside the console's own application object, so that the general error
// handler, the request waiter and the console's style are those of the program.
#define TALLIMO_GUI_TEST_MAIN(TestObject)         \
  int main(int argc, char** argv) {               \
    tallimo::TTallimoApplication app(argc, argv); \
    app.setAttribute(Qt::AA_Use96Dpi, true);      \
    TestObject tc;                                \
    QTEST_SET_MAIN_SOURCE_PATH                    \
    return QTest::qExec(&tc, argc, argv);         \
  }
