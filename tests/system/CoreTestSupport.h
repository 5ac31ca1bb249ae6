// Shared by the system tests that need Qt's event loop: one core application object.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

// A test whose cases use timers, threads' answers or deferred deletion.
class TCoreTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int Argc = 1;
        static char Name[] = "test";
        static char* Argv[] = {Name, nullptr};
        if (!QCoreApplication::instance())
            App = std::make_unique<QCoreApplication>(Argc, Argv);
    }
    // Before the program's static objects go: Qt's own are gone by then.
    static void TearDownTestSuite() { App.reset(); }
    static inline std::unique_ptr<QCoreApplication> App;
};
