// Test entry for the executables that need a QApplication: offscreen, fixed locale.
#include <gtest/gtest.h>
#include <QLocale>

#include <cstdlib>

#include "platform/forms/GuardedApplication.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QLocale::setDefault(QLocale::c());
    // Errors reach the test that raised them; the guard's own tests switch it on.
    platform::GuardedApplication app(argc, argv);
    app.SetGuarding(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
