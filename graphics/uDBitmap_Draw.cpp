// Fills, single pixels, straight lines and frames of the bitmap, on its own pixel memory.
#include "uDBitmap.h"

#include "uDBitmap_Blend.h"

#include <utility>

using namespace Blend;

void TDBitmap::Bar(int XD1, int YD1, int XD2, int YD2, TColor C, TEffect Effect)
{
    if (Effect == ef00 || C == clNone || !FData)
        return;
    if (XD2 < XD1)
        std::swap(XD1, XD2);
    if (YD2 < YD1)
        std::swap(YD1, YD2);
    const TRect Clip = DrawableRect();
    XD1 = std::max(XD1, Clip.Left);
    YD1 = std::max(YD1, Clip.Top);
    XD2 = std::min(XD2, Clip.Right);
    YD2 = std::min(YD2, Clip.Bottom);
    if (XD2 < XD1 || YD2 < YD1)
        return;
    const TPixel Colour = ColorToRGBStack(C);
    const int Count = XD2 - XD1 + 1;
    PPixel Row = GetPixelAddr(XD1, YD1);
    if (Effect == ef16 && !Transparent) {
        for (int Y = YD1; Y <= YD2; ++Y, Row = NextRow(Row, FByteX))
            std::fill_n(Row, Count, Colour);
        return;
    }
    VisitEffect(Effect, brTruncating, [&](auto Op) {
        const auto Fill = [&](auto Skip) {
            for (int Y = YD1; Y <= YD2; ++Y, Row = NextRow(Row, FByteX))
                FillRow(Row, Colour, Count, Op, Skip);
        };
        if (Transparent)
            Fill(TSkipColour{ColorToRGBStack(TransparentColor)});
        else
            Fill(TSkipNone{});
    });
}
