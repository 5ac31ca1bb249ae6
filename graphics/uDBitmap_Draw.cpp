// Fills, single pixels, straight lines and frames of the bitmap, on its own pixel memory.
#include "uDBitmap.h"

#include "uDBitmap_Blend.h"

#include <utility>

using namespace Blend;

void TDBitmap::Bar(int XD1, int YD1, int XD2, int YD2, TColor C, TEffect Effect)
{
    if (Effect == ef00 || C == clNone || !FData)
        return;
    const TRect R = ClippedRect(XD1, YD1, XD2, YD2);
    if (R.Right < R.Left || R.Bottom < R.Top)
        return;
    const TPixel Colour = ColorToRGBStack(C);
    const int Count = R.Right - R.Left + 1;
    PPixel Row = GetPixelAddr(R.Left, R.Top);
    // The plain fill has no pixels to spare and no blending to do, so it can skip the per-pixel
    // test.
    if (Effect == ef16 && !Transparent) {
        for (int Y = R.Top; Y <= R.Bottom; ++Y, Row = NextRow(Row, FByteX))
            std::fill_n(Row, Count, Colour);
        return;
    }
    VisitEffect(Effect, brTruncating, [&](auto Op) {
        // Row is shared by reference and ends below the rectangle, so Fill can run once per call.
        const auto Fill = [&](auto Skip) {
            for (int Y = R.Top; Y <= R.Bottom; ++Y, Row = NextRow(Row, FByteX))
                FillRow(Row, Colour, Count, Op, Skip);
        };
        // Pixels of this bitmap that already have its transparent colour are left alone, so a fill
        // cannot cover the see-through areas.
        if (Transparent)
            Fill(TSkipDest{ColorToRGBStack(TransparentColor)});
        else
            Fill(TSkipNone{});
    });
}

// Color is a finished pixel value, so callers convert a TColor with ColorToRGBStack first. The
// transparent colour is not consulted.
void TDBitmap::Pix(int X, int Y, TPixel Color, TEffect Effect)
{
    const TRect Clip = DrawableRect();
    if (X < Clip.Left || X > Clip.Right || Y < Clip.Top || Y > Clip.Bottom)
        return;
    const PPixel P = GetPixelAddr(X, Y);
    // Rounding can differ by one from the truncating fills: ef04 with 255 over 0 gives (1020 + 8)
    // >> 4 = 64 here, but 63 in Bar.
    VisitEffect(Effect, brRounding, [&](auto Op) { *P = Op(*P, Color); });
}

// Draws vertical and horizontal lines, both ends included; a slanted line draws nothing. A single
// point counts as vertical.
void TDBitmap::LineFast(int X1, int Y1, int X2, int Y2, TPixel Color, TEffect Effect)
{
    if (X1 == X2) {
        if (X1 < 0 || X2 >= FWidth)
            return;
        if (Y2 < Y1)
            std::swap(Y1, Y2);
        // The limits keep the loop short for far-off ends; Pix still tests every pixel against the
        // drawable rectangle.
        for (int Y = std::max(Y1, 0); Y <= std::min(Y2, FHeight - 1); ++Y)
            Pix(X1, Y, Color, Effect);
    } else if (Y1 == Y2) {
        if (Y1 < 0 || Y2 >= FHeight)
            return;
        if (X2 < X1)
            std::swap(X1, X2);
        for (int X = std::max(X1, 0); X <= std::min(X2, FWidth - 1); ++X)
            Pix(X, Y1, Color, Effect);
    }
}

void TDBitmap::Line(int X1, int Y1, int X2, int Y2, TColor Color, TEffect Effect)
{
    if (Color == clNone)
        return;
    // LineFast takes a converted pixel value, while the general line is handed the TColor itself.
    // The double arguments select that other overload.
    if (X1 == X2 || Y1 == Y2)
        LineFast(X1, Y1, X2, Y2, ColorToRGBStack(Color), Effect);
    else
        Line(double(X1), double(Y1), double(X2), double(Y2), Color, Effect, 1.0);
}

void TDBitmap::Rec(int X1, int Y1, int X2, int Y2, TColor C, TEffect Effect)
{
    if (X1 == X2 || Y1 == Y2)
        return;
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    // Each side stops one pixel short of the next corner, so no pixel is blended twice.
    Line(X1, Y1, X2 - 1, Y1, C, Effect);
    Line(X1, Y1 + 1, X1, Y2, C, Effect);
    Line(X1 + 1, Y2, X2, Y2, C, Effect);
    Line(X2, Y1, X2, Y2 - 1, C, Effect);
}

void TDBitmap::Border(int X1, int Y1, int X2, int Y2, TColor C1, TColor C2, int Lines,
                      TEffect Effect)
{
    // System colours are resolved to plain RGB first, because the channels are averaged next.
    // Black and white give corners of 127.
    const TColor A = ::ColorToRGB(C1), B = ::ColorToRGB(C2);
    const TPixel Corner = ColorToRGBStack(RGB((GetRValue(A) + GetRValue(B)) / 2,
                                              (GetGValue(A) + GetGValue(B)) / 2,
                                              (GetBValue(A) + GetBValue(B)) / 2));
    // A frame thicker than half the rectangle stops where the rectangle runs out rather than
    // drawing turned-over lines across it.
    for (int K = 0; K < Lines && X1 + K <= X2 - K && Y1 + K <= Y2 - K; ++K) {
        // Ring K lies K pixels inside the rectangle. C1 colours the top and left sides, C2 the
        // bottom and right ones; the two corners where the colours meet get the average. A ring
        // from (0,0) to (3,3) takes 3 + 2 + 3 + 2 pixels plus these 2 corners.
        const int L = X1 + K, T = Y1 + K, R = X2 - K, B2 = Y2 - K;
        Line(L, T, R - 1, T, C1, Effect);
        Line(L, T + 1, L, B2 - 1, C1, Effect);
        Line(L + 1, B2, R, B2, C2, Effect);
        Line(R, T + 1, R, B2 - 1, C2, Effect);
        Pix(L, B2, Corner, Effect);
        Pix(R, T, Corner, Effect);
    }
}

void TDBitmap::Border(TColor C1, TColor C2, int Lines, TEffect Effect)
{
    // The frame of the whole bitmap is drawn if it is thinner than both the width and the height;
    // otherwise nothing is.
    if (Lines < FWidth && Lines < FHeight)
        Border(0, 0, FWidth - 1, FHeight - 1, C1, C2, Lines, Effect);
}

void TDBitmap::BarBorder(int X1, int Y1, int X2, int Y2, TColor C, TEffect Effect)
{
    // The fill stays one pixel inside, so the frame blends with the old background and not with
    // the new fill.
    Bar(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1, C, Effect);
    // Half the effect: the frame is laid over the background at half strength (ef16 → ef08).
    Border(X1, Y1, X2, Y2, clBlack, clWhite, 1, TEffect(Effect / 2));
}

void TDBitmap::DrawArrow(int X1, int Y1, int X2, int Y2, bool Down, bool Hot,
                         TArrowOrient Orient, TEffect ScrollEf)
{
    const TColor Frame = Down ? 0xC0C0C0 : clWhite;
    Line(X1 + 1, Y1 + 1, X2 - 1, Y1 + 1, Frame, ef16);
    // The bottom line starts a pixel further in and the sides end a pixel higher, which leaves the
    // two lower corners undrawn. The outermost ring of the button is not touched at all.
    Line(X1 + 2, Y2 - 1, X2 - 2, Y2 - 1, Frame, ef16);
    Line(X1 + 1, Y1 + 1, X1 + 1, Y2 - 2, Frame, ef16);
    Line(X2 - 1, Y1 + 1, X2 - 1, Y2 - 2, Frame, ef16);
    const TColor Light = Hot ? 0xFFFFFD : 0xFFE6D6, Dark = Hot ? 0xFBDAB9 : 0xF1C3AE;
    GenerateRGBEx(X1 + 2, Y1 + 2, X2 - 2, Y2 - 2, gfFade2x, {Light, Dark, Light, Dark});
    // A pressed button moves its arrow one pixel right and down.
    const int Shift = Down ? 1 : 0;
    // The head is inset by 3 pixels on every side, so 7 is the smallest size that leaves it a box,
    // of one pixel.
    if (X2 - X1 + 1 < 7 || Y2 - Y1 + 1 < 7)
        return;
    DrawArrowHead({X1 + Shift + 3, Y1 + Shift + 3, X2 + Shift - 3, Y2 + Shift - 3}, Orient,
                  ScrollEf);
}

void TDBitmap::DrawArrowHead(const TRect& Box, TArrowOrient Orient, TEffect Effect)
{
    const int W = Box.Right - Box.Left + 1, H = Box.Bottom - Box.Top + 1;
    const bool Across = Orient == aoLeft || Orient == aoRight;
    // The head is worked out as if it pointed up; for left and right the box is turned, so its
    // width and height change places.
    const int w = Across ? H : W, h = Across ? W : H;
    // Points of an upward arrow in a w × h box, turned into the box of the orientation.
    const auto Place = [&](int X, int Y) -> std::pair<int, int> {
        switch (Orient) {
        case aoLeft:
            return {Box.Left + Y, Box.Top + X};
        case aoDown:
            return {Box.Left + X, Box.Top + H - 1 - Y};
        case aoRight:
            return {Box.Left + W - 1 - Y, Box.Top + H - 1 - X};
        default:
            return {Box.Left + X, Box.Top + Y};
        }
    };
    const auto Stroke = [&](int XA, int YA, int XB, int YB) {
        const auto [X1, Y1] = Place(XA, YA);
        const auto [X2, Y2] = Place(XB, YB);
        Line(X1, Y1, X2, Y2, 0x85614D, Effect);
    };
    // A box of one pixel gives N = 0, and then the loop with its divisions by N does not run.
    const int N = std::max(w / 2, h / 2);
    for (int I = 0; I < N; ++I) {
        // Every pass draws two strokes from the tip to the feet, and the passes close in on each
        // other to fill the head. In a 12 × 12 box N is 6: pass 0 runs from (6,3) to (1,8) and
        // (10,8), pass 5 from (6,6) to (2,7) and (9,7).
        const int TipY = (h * I) / (3 * N) + h / 4;
        const int BaseY = h - 1 - h / 4 - (h * I) / (6 * N);
        const int Inset = (w * I) / (6 * N) + w / 12;
        Stroke(w / 2, TipY, Inset, BaseY);
        Stroke(w / 2, TipY, w - 1 - Inset, BaseY);
    }
}
