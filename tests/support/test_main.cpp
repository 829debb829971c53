// Test entry point: the program's application object exists for every test, so that widget
// code and event processing behave as in the program (offscreen platform under CTest).
#include "core/forms/startup.h"
#include "platform/ui/qt/guarded_application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    tarix::ui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A test that started the program may leave its main window, and windows it opened,
    // for the end of the run: they go while the application object still exists, never
    // among the exit handlers after it.
    tarix::core::endProgram();
    return result;
}
