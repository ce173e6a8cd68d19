#pragma once

#include <QTest>

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif

// A folder's test classes share one executable, which runs the class named first on its command line.
namespace TestMain {
using Run = int (*)(int argc, char *argv[]);
// Files a class under the base name of its source file, which is also its name in CTest.
bool add(const char *sourceFile, Run run);
}

// As QTEST_MAIN and QTEST_GUILESS_MAIN, but the class waits to be named rather than owning main().
#define KWIB_TEST_RUN_WITH(TestObject, Application)                                                 \
    namespace {                                                                                      \
    int run##TestObject(int argc, char *argv[])                                                      \
    {                                                                                                \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                           \
        Application app(argc, argv);                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                     \
        TestObject tc;                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                        \
    }                                                                                                \
    [[maybe_unused]] const bool added##TestObject = TestMain::add(__FILE__, run##TestObject);        \
    }

#if defined(QT_WIDGETS_LIB)
#define KWIB_TEST_MAIN(TestObject) KWIB_TEST_RUN_WITH(TestObject, QApplication)
#elif defined(QT_GUI_LIB)
#define KWIB_TEST_MAIN(TestObject) KWIB_TEST_RUN_WITH(TestObject, QGuiApplication)
#else
#define KWIB_TEST_MAIN(TestObject) KWIB_TEST_RUN_WITH(TestObject, QCoreApplication)
#endif
#define KWIB_TEST_GUILESS_MAIN(TestObject) KWIB_TEST_RUN_WITH(TestObject, QCoreApplication)
