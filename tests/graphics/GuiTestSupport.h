// Shared by the graphics tests that draw text: a GUI application for the fonts, and the box
// of painted pixels.
#pragma once

#include "uDBitmap.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <memory>

// A test whose cases need fonts, and so a GUI application (on the offscreen platform).
class TGuiTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int Argc = 1;
        static char Name[] = "test";
        static char* Argv[] = {Name, nullptr};
        if (!QGuiApplication::instance())
            App = std::make_unique<QGuiApplication>(Argc, Argv);
    }
    // Before the program's static objects go: Qt's own are gone by then.
    static void TearDownTestSuite() { App.reset(); }
    static inline std::unique_ptr<QGuiApplication> App;
};

// The smallest rectangle (inclusive) holding every pixel whose colour is not Background.
inline TRect Painted(const TDBitmap& Bitmap, TPixel Background)
{
    TRect Box{Bitmap.Width(), Bitmap.Height(), -1, -1};
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            if ((*Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF) != Background)
                Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X),
                       std::max(Box.Bottom, Y)};
    return Box;
}
