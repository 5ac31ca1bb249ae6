// Entry of the test programs with windows: their private folders and seams first, then the
// application object, on Qt's offscreen platform unless the caller chose another (also when
// CTest only lists the tests).
#include "TestServices.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TTestServices Services;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
