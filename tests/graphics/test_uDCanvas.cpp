// The painter adapter: both orientations paint at the bitmap's own coordinates.
#include "uDCanvas.h"

#include "uDBitmap.h"

#include <gtest/gtest.h>

namespace {

// Canvases are opened on small bitmaps, painted through Qt and closed by an inner block before the
// pixels are read back, so the checks see what reached the bitmap's own memory.
TEST(DCanvas, BothOrientationsPaintAtTheBitmapsCoordinatesAndKeepTheRows)
{
    for (TCanvasOrientation Orientation : {coUpright, coFlipped}) {
        SCOPED_TRACE(int(Orientation));
        TDBitmap Bitmap;
        Bitmap.SetSize(4, 5, clBlack);
        Bitmap.Bar(0, 4, 0, 4, clBlue, ef16); // a marker in the bottom-left corner
        {
            TDCanvas Canvas(Bitmap, Orientation);
            ASSERT_TRUE(Canvas.IsActive());
            Canvas.Painter().fillRect(QRect(1, 0, 2, 2), QColor(255, 0, 0));
        }
        for (int Y = 0; Y < 5; ++Y)
            for (int X = 0; X < 4; ++X) {
                // The fill at (1, 0) of size 2 by 2 covers X 1 to 2 and Y 0 to 1. A vertical
                // mix-up would show as red in the lower rows or as the blue marker leaving row 4.
                const TPixel Expected = X == 0 && Y == 4               ? 0x0000FF
                                        : X >= 1 && X <= 2 && Y <= 1 ? 0xFF0000
                                                                      : 0;
                EXPECT_EQ(*Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF, Expected) << X << "," << Y;
            }
    }
}

TEST(DCanvas, ChangedByteOrderIsPaintedInTheSameColours)
{
    TDBitmap Bitmap;
    Bitmap.ChangeRB = true;
    Bitmap.SetSize(2, 2, clBlack);
    {
        TDCanvas Canvas(Bitmap);
        Canvas.Painter().fillRect(QRect(0, 0, 2, 2), QColor(255, 0, 0));
    }
    // The expected value goes through the bitmap's own conversion, since its red and blue are
    // swapped in memory.
    EXPECT_EQ(*Bitmap.GetPixelAddr(1, 1) & 0xFFFFFF, Bitmap.ColorToRGBStack(clRed));
}

TEST(DCanvas, EmptyBitmapGivesAnInactiveCanvas)
{
    TDBitmap Bitmap;
    TDCanvas Canvas(Bitmap);
    EXPECT_FALSE(Canvas.IsActive());
}

} // namespace
