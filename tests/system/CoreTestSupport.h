// Shared by the system tests that need Qt's event loop: one core application object.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

// Makes the application object when there is none yet; it lives until the program ends.
inline void EnsureCoreApplication()
{
    static int Argc = 1;
    static char Name[] = "test";
    static char* Argv[] = {Name, nullptr};
    static std::unique_ptr<QCoreApplication> App;
    if (!QCoreApplication::instance())
        App = std::make_unique<QCoreApplication>(Argc, Argv);
}

// A test whose cases use timers, threads' answers or deferred deletion.
class TCoreTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
};
