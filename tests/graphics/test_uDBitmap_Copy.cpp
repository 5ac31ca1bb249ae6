// Copies between bitmaps: Bmp with clipping and transparency, tiling, resize and the
// rotating copy.
#include "uDBitmap.h"

#include "uReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The value that SetSize with clGray leaves in a pixel. No Mark of the small sources here equals
// it, so an untouched pixel cannot pass for a copied one.
constexpr TPixel Grey = 0x808080;

TPixel At(const TDBitmap& Bitmap, int X, int Y)
{
    return *Bitmap.GetPixelAddr(X, Y);
}

// A W × H source whose pixel (X, Y) is the distinct value Mark(X, Y).
TPixel Mark(int X, int Y)
{
    // Values are distinct only while Y stays below 16, because X counts in steps of 0x10: Mark(2,
    // 1) is 0x100021. The sources here have at most six rows.
    return TPixel(0x100000 + 0x10 * X + Y);
}

void MakeMarked(TDBitmap& Bitmap, int W, int H)
{
    Bitmap.SetSize(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            *Bitmap.GetPixelAddr(X, Y) = Mark(X, Y);
}

using TSourceOf = std::function<std::optional<std::pair<int, int>>(int, int)>;

// Expects each destination pixel to be the marked source pixel SourceOf names, or Grey.
void ExpectCopied(const TDBitmap& Dest, const TSourceOf& SourceOf)
{
    for (int Y = 0; Y < Dest.Height(); ++Y)
        for (int X = 0; X < Dest.Width(); ++X) {
            // An empty result from SourceOf means that nothing was drawn there and the grey
            // background must remain.
            const auto From = SourceOf(X, Y);
            ASSERT_EQ(At(Dest, X, Y), From ? Mark(From->first, From->second) : Grey)
                << "at " << X << "," << Y;
        }
}

// The source pixel at an offset when it lies in the rectangle (X1, Y1)-(X2, Y2) of the
// destination.
TSourceOf Shifted(int X1, int Y1, int X2, int Y2, int DX, int DY)
{
    // DX and DY say where source pixel (0, 0) would land. With 2 and 1, destination (5, 3) must
    // hold source (3, 2). The rectangle is inclusive, and (0, 0, -1, -1) expects no copy at all.
    return [=](int X, int Y) -> std::optional<std::pair<int, int>> {
        if (X < X1 || X > X2 || Y < Y1 || Y > Y2)
            return std::nullopt;
        return std::pair{X - DX, Y - DY};
    };
}

TEST(DBitmapCopy, BmpIsClippedAgainstBothBitmaps)
{
    struct TCase {
        const char* Name;
        std::function<void(TDBitmap& Dest, TDBitmap& Source)> Draw;
        TSourceOf Expected;
    };
    // Clipping must never shift the picture. Drawn at (-1, -2), the 4 by 3 source keeps only its
    // last row, in columns 0 to 2. A range starting at -2 leaves destination columns 0 and 1 grey,
    // since source column 0 still belongs at column 2.
    const TCase Cases[] = {
        {"whole source inside", [](TDBitmap& D, TDBitmap& S) { D.Bmp(2, 1, &S, ef16); },
         Shifted(2, 1, 5, 3, 2, 1)},
        {"above-left of the destination", [](TDBitmap& D, TDBitmap& S) { D.Bmp(-1, -2, &S, ef16); },
         Shifted(0, 0, 2, 0, -1, -2)},
        {"below-right", [](TDBitmap& D, TDBitmap& S) { D.Bmp(6, 4, &S, ef16); },
         Shifted(6, 4, 7, 5, 6, 4)},
        {"wholly outside", [](TDBitmap& D, TDBitmap& S) { D.Bmp(8, 0, &S, ef16); },
         Shifted(0, 0, -1, -1, 0, 0)},
        {"source range", [](TDBitmap& D, TDBitmap& S) { D.Bmp(0, 0, &S, 1, 1, 2, 2, ef16); },
         Shifted(0, 0, 1, 1, -1, -1)},
        {"range starting left of the source",
         [](TDBitmap& D, TDBitmap& S) { D.Bmp(0, 0, &S, -2, 0, 1, 0, ef16); },
         Shifted(2, 0, 3, 0, 2, 0)},
        {"range beyond the source",
         [](TDBitmap& D, TDBitmap& S) { D.Bmp(0, 0, &S, 2, 1, 40, 40, ef16); },
         Shifted(0, 0, 1, 1, -2, -1)},
        {"destination cut window",
         [](TDBitmap& D, TDBitmap& S) {
             D.SetCutWindow({2, 2, 4, 4});
             D.Bmp(0, 0, &S, ef16);
         },
         Shifted(2, 2, 3, 2, 0, 0)},
        {"source cut window",
         [](TDBitmap& D, TDBitmap& S) {
             // The source window selects pixels but does not move them: (1, 1) is still drawn at
             // (1, 1), not at the origin.
             S.SetCutWindow({1, 1, 2, 2});
             D.Bmp(0, 0, &S, ef16);
         },
         Shifted(1, 1, 2, 2, 0, 0)},
        {"cut windows beyond both bitmaps",
         [](TDBitmap& D, TDBitmap& S) {
             // Windows larger than the bitmaps must not widen the copy. At (5, 4) in an 8 by 6
             // destination, only columns 5 to 7 and rows 4 to 5 exist.
             S.SetCutWindow({-9, -9, 99, 99});
             D.SetCutWindow({-9, -9, 99, 99});
             D.Bmp(5, 4, &S, ef16);
         },
         Shifted(5, 4, 7, 5, 5, 4)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // New bitmaps for each case keep a cut window set by one Draw from reaching the next.
        TDBitmap Source, Dest;
        MakeMarked(Source, 4, 3);
        Dest.SetSize(8, 6, clGray);
        Case.Draw(Dest, Source);
        ExpectCopied(Dest, Case.Expected);
    }
}

TEST(DBitmapCopy, BmpBlendsWithTheTruncatingRule)
{
    TDBitmap Source, Dest;
    Source.SetSize(1, 1, RGB(0, 0, 255));
    Dest.SetSize(1, 1, clBlack);
    // ef04 takes 4/16 of 255, which is 63.75, and stores 63 = 0x3F.
    Dest.Bmp(0, 0, &Source, ef04);
    EXPECT_EQ(At(Dest, 0, 0), 0x00003Fu); // 63.75 truncated
    Source.SetSize(1, 1);
    *Source.GetPixelAddr(0, 0) = 0xAB000001;
    Dest.Bmp(0, 0, &Source, ef16);
    EXPECT_EQ(At(Dest, 0, 0), 0xAB000001u); // ef16 copies the whole pixel
    // The colour bytes equal those of the source and cancel to zero, while 0xAB in the fourth byte
    // stays.
    Dest.Bmp(0, 0, &Source, efXor);
    EXPECT_EQ(At(Dest, 0, 0), 0xAB000000u); // efXor only the colour bytes
    // There is nothing to compare here; a null source just has to return.
    Dest.Bmp(0, 0, nullptr, ef16);
}

TEST(DBitmapCopy, TransparentSourcePixelsLeaveTheDestination)
{
    for (TEffect Effect : {ef16, ef08, efAdd, efXor}) {
        SCOPED_TRACE(int(Effect));
        TDBitmap Source, Dest;
        Source.SetSize(2, 1, clWhite);
        // The second pixel is not the transparent colour and changes grey under all four effects,
        // for example to (128 + 40) / 2 = 84 with ef08. This shows that only the white pixel is
        // skipped.
        Source.Bar(1, 0, 1, 0, RGB(40, 40, 40), ef16);
        Source.Transparent = true;
        Source.TransparentColor = clWhite;
        Dest.SetSize(2, 1, clGray);
        Dest.Bmp(0, 0, &Source, Effect);
        EXPECT_EQ(At(Dest, 0, 0), Grey);
        EXPECT_NE(At(Dest, 1, 0), Grey);
    }
}

TEST(DBitmapCopy, BmpOntoItselfMovesTheRow)
{
    TDBitmap Bitmap;
    MakeMarked(Bitmap, 4, 1);
    // Source columns 0 to 2 and destination columns 1 to 3 overlap. A plain copy from left to
    // right would read pixels it had just written and spread column 0 over the whole row.
    Bitmap.Bmp(1, 0, &Bitmap, 0, 0, 2, 0, ef16);
    EXPECT_EQ(At(Bitmap, 0, 0), Mark(0, 0));
    EXPECT_EQ(At(Bitmap, 1, 0), Mark(0, 0));
    EXPECT_EQ(At(Bitmap, 2, 0), Mark(1, 0));
    EXPECT_EQ(At(Bitmap, 3, 0), Mark(2, 0));
}

TEST(DBitmapCopy, TextureTilesTheSourceInsideTheCutWindow)
{
    TDBitmap Source, Dest;
    MakeMarked(Source, 2, 3);
    Dest.SetSize(5, 7, clGray);
    // The window leaves out row 6, which must stay grey. Width 5 is no multiple of 2, so the last
    // column begins a tile that is cut off.
    Dest.SetCutWindow({0, 0, 4, 5});
    Dest.Texture(&Source, ef16);
    ExpectCopied(Dest, [](int X, int Y) -> std::optional<std::pair<int, int>> {
        if (Y > 5)
            return std::nullopt;
        return std::pair{X % 2, Y % 3};
    });
}

TEST(DBitmapCopy, ResizeAveragesAreasRoundingHalfAway)
{
    struct TCase {
        const char* Name;
        int W, H;
        std::vector<TPixel> Source; // rows top first
        int NewX, NewY;
        std::vector<TPixel> Expected;
    };
    // Each new pixel averages the source area it covers. From three columns to two, each covers
    // 1.5: the first is (0 + 0.5 × 90) / 1.5 = 30 = 0x1E, the second (0.5 × 90 + 180) / 1.5 = 150
    // = 0x96. An even mix of 0 and 255 is 127.5 and rounds to 0x80.
    const TCase Cases[] = {
        {"black and white columns to one pixel", 2, 2, {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF},
         1, 1, {0x808080}},
        {"three to two columns", 3, 1, {0x000000, 0x00005A, 0x0000B4}, 2, 1, {0x00001E, 0x000096}},
        {"one pixel to many", 1, 1, {0x123456}, 3, 2, std::vector<TPixel>(6, 0x123456)},
        {"two to three rows", 1, 2, {0x000000, 0x0000FF}, 1, 3, {0x000000, 0x000080, 0x0000FF}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Source, Dest;
        Source.SetSize(Case.W, Case.H);
        // The index runs along the rows: the remainder by the width is the column, the quotient
        // the row.
        for (int I = 0; I < Case.W * Case.H; ++I)
            *Source.GetPixelAddr(I % Case.W, I / Case.W) = Case.Source[std::size_t(I)];
        ASSERT_TRUE(Dest.Resize(Case.NewX, Case.NewY, &Source));
        ASSERT_EQ(Dest.Width(), Case.NewX);
        ASSERT_EQ(Dest.Height(), Case.NewY);
        for (int I = 0; I < Case.NewX * Case.NewY; ++I)
            EXPECT_EQ(At(Dest, I % Case.NewX, I / Case.NewX), Case.Expected[std::size_t(I)]) << I;
    }
}

TEST(DBitmapCopy, ResizeOfItselfAndTheShortcuts)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, clBlack);
    Bitmap.Bar(0, 0, 1, 1, clWhite, ef16);
    // Without a source the bitmap is scaled from its own pixels. Each new pixel covers a 2 by 2
    // block, so the white corner becomes pixel (0, 0), and the cut window is set to the new size.
    ASSERT_TRUE(Bitmap.Resize(2, 2));
    ASSERT_EQ(Bitmap.Width(), 2);
    EXPECT_EQ(At(Bitmap, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(Bitmap, 1, 1), 0u);
    EXPECT_EQ(Bitmap.CutWindow(), (TRect{0, 0, 1, 1}));

    // A zero dimension is refused and the bitmap keeps its present size.
    EXPECT_FALSE(Bitmap.Resize(0, 5));
    EXPECT_EQ(Bitmap.Width(), 2);

    TDBitmap Same, Empty;
    MakeMarked(Same, 2, 2);
    ASSERT_TRUE(Bitmap.Resize(2, 2, &Same)); // equal sizes: a plain copy
    EXPECT_EQ(At(Bitmap, 1, 0), Mark(1, 0));
    ASSERT_TRUE(Bitmap.Resize(3, 1, &Empty)); // an empty source only sizes
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Height(), 1);
}

TEST(DBitmapCopy, ResizeToAnImpossibleSizeIsReported)
{
    QString Reported;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reported = Text; });
    TDBitmap Source, Dest;
    Source.SetSize(2, 2, clRed);
    const bool Resized = Dest.Resize(100000, 100000, &Source);
    // The handler is removed before the checks because it refers to a local variable of this test.
    SetReportHandler(nullptr);
    EXPECT_FALSE(Resized);
    EXPECT_FALSE(Reported.isEmpty());
    EXPECT_TRUE(Dest.Empty());
}

TEST(DBitmapCopy, ResizeVotesForTheTransparentColour)
{
    struct TCase {
        int ClearPixels;
        bool Transparent;
        TPixel Expected;
    };
    // In the last row the vote is off, so two white and two black pixels average to 127.5, stored
    // as 0x80.
    const TCase Cases[] = {
        {2, true, 0xFFFFFF},  // half of the area: the transparent colour wins
        {1, true, 0x404040},  // (255 + 0 × 3) / 4 = 63.75 → 64
        {2, false, 0x808080}, // no vote without the destination's switch
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.ClearPixels);
        TDBitmap Source, Dest;
        Source.SetSize(2, 2, clBlack);
        Source.Bar(0, 0, Case.ClearPixels - 1, 0, clWhite, ef16);
        // The source gets the opposite switch, which proves that the value Dest had before the
        // call decides on the vote. Only afterwards does Dest take over the source's setting.
        Source.Transparent = !Case.Transparent;
        Source.TransparentColor = clWhite;
        Dest.Transparent = Case.Transparent;
        ASSERT_TRUE(Dest.Resize(1, 1, &Source));
        EXPECT_EQ(At(Dest, 0, 0), Case.Expected);
        EXPECT_EQ(Dest.Transparent, Source.Transparent); // the source's settings are taken
        EXPECT_EQ(Dest.TransparentColor, clWhite);
    }
}

TEST(DBitmapCopy, ResizeReportsProgressAndStopsWhenAsked)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(8, 8, clRed);
    std::vector<std::pair<int, int>> Calls;
    // Returning true asks Resize to stop, which happens here at the second call.
    const auto StopAtSecond = [&](int Progress, int Remainder) {
        Calls.emplace_back(Progress, Remainder);
        return Calls.size() == 2;
    };
    EXPECT_FALSE(Bitmap.Resize(3, 3, nullptr, StopAtSecond));
    // Progress runs on a scale of 1024 and comes with the remainder of the division: after one of
    // three rows, 1024 / 3 is 341 with 1 left over.
    EXPECT_EQ(Calls, (std::vector<std::pair<int, int>>{{0, 0}, {341, 1}}));
    EXPECT_EQ(Bitmap.Width(), 8); // a stopped resize of itself leaves the bitmap
    EXPECT_EQ(At(Bitmap, 7, 7), 0xFF0000u);
}

TEST(DBitmapCopy, RotatedKindZeroAtAngleZeroCopiesAnEvenSource)
{
    TDBitmap Source, Dest;
    MakeMarked(Source, 4, 6);
    Dest.SetSize(4, 6, clGray);
    Dest.RotatedBmp(&Source, 0, 0, ef16);
    ExpectCopied(Dest, Shifted(0, 0, 3, 5, 0, 0));
    Dest.SetSize(4, 6, clGray);
    // A full turn is 1024 units, so -2048 is two turns backwards and must act like angle 0.
    Dest.RotatedBmp(&Source, 0, -2048, ef16); // whole turns wrap
    ExpectCopied(Dest, Shifted(0, 0, 3, 5, 0, 0));
}

TEST(DBitmapCopy, RotatedOddSizesLandOnePixelLeftOfCentre)
{
    TDBitmap Source, Dest;
    MakeMarked(Source, 3, 3);
    Dest.SetSize(3, 3, clGray);
    Dest.RotatedBmp(&Source, 0, 0, ef16);
    // Column and row 2 land on 1, overwriting the centre; the last ones keep the background.
    ExpectCopied(Dest, [](int X, int Y) -> std::optional<std::pair<int, int>> {
        if (X == 2 || Y == 2)
            return std::nullopt;
        // Source columns 0, 1 and 2 land on 0, 1 and 1, and the later one wins; rows behave alike.
        // Destination (1, 0) therefore holds source (2, 0).
        return std::pair{X == 1 ? 2 : 0, Y == 1 ? 2 : 0};
    });
}

TEST(DBitmapCopy, RotatedKindFiveAtAngleZeroPilesOntoTheCentre)
{
    TDBitmap Source, Dest;
    MakeMarked(Source, 3, 2);
    Dest.SetSize(5, 4, clGray);
    Dest.RotatedBmp(&Source, 5, 0, ef16);
    ExpectCopied(Dest, [](int X, int Y) -> std::optional<std::pair<int, int>> {
        // All six source pixels land on the centre, 5 / 2 = 2 and 4 / 2 = 2, each replacing the
        // one before.
        if (X == 2 && Y == 2)
            return std::pair{2, 1}; // the last source pixel drawn
        return std::nullopt;
    });
}

TEST(DBitmapCopy, RotatedQuarterTurnMovesTheTopRowToTheLeftColumn)
{
    TDBitmap Source, Dest;
    Source.SetSize(8, 8, clBlack);
    Source.Bar(0, 0, 7, 0, clWhite, ef16); // the top row
    Dest.SetSize(8, 8, clGray);
    // 256 units are a quarter of a turn.
    Dest.RotatedBmp(&Source, 0, 256, ef16);
    // Counter-clockwise on the screen: the top row becomes (nearly) the left column.
    int WhiteInLeftColumns = 0, WhiteElsewhere = 0;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            if (At(Dest, X, Y) == 0xFFFFFF)
                ++(X <= 1 ? WhiteInLeftColumns : WhiteElsewhere);
    // Rounding may put two source pixels on one destination pixel, so six of the eight white ones
    // are enough, spread over columns 0 and 1. None may appear further right.
    EXPECT_GE(WhiteInLeftColumns, 6);
    EXPECT_EQ(WhiteElsewhere, 0);
}

TEST(DBitmapCopy, RotatedSkipsTransparentAndInvalidKinds)
{
    TDBitmap Source, Dest;
    Source.SetSize(2, 2, clWhite);
    Source.Bar(0, 0, 0, 0, clRed, ef16);
    Source.Transparent = true;
    Source.TransparentColor = clWhite;
    Dest.SetSize(2, 2, clGray);
    // Kinds 15 and -1 are out of range and ef00 draws nothing. These calls come first, while the
    // whole destination is still grey, so that any stray pixel would show.
    Dest.RotatedBmp(&Source, 15, 0, ef16);
    Dest.RotatedBmp(&Source, -1, 0, ef16);
    Dest.RotatedBmp(&Source, 0, 0, ef00);
    ExpectCopied(Dest, Shifted(0, 0, -1, -1, 0, 0));
    Dest.RotatedBmp(&Source, 0, 0, ef16);
    EXPECT_EQ(At(Dest, 0, 0), 0xFF0000u);
    // Source pixel (1, 1) is white, the transparent colour, and must not reach the destination.
    EXPECT_EQ(At(Dest, 1, 1), Grey);
}

TEST(DBitmapCopy, RotatedOntoItselfStartsFromPurple)
{
    TDBitmap Bitmap;
    MakeMarked(Bitmap, 3, 2);
    // Source and destination are the same bitmap, so its old pixels must be kept aside before the
    // purple fill; otherwise the marks expected below would be lost.
    Bitmap.RotatedBmp(&Bitmap, 0, 0, ef16);
    // Height 2 maps exactly; column 2 lands on column 1 and column 2 keeps the purple fill.
    for (int Y = 0; Y < 2; ++Y) {
        EXPECT_EQ(At(Bitmap, 0, Y), Mark(0, Y));
        EXPECT_EQ(At(Bitmap, 1, Y), Mark(2, Y));
        EXPECT_EQ(At(Bitmap, 2, Y), 0x800080u);
    }
}

} // namespace
