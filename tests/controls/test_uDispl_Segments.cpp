// Segment display geometry: coordinates, glyph tables, cell placement and measuring.
#include "uDispl_Segments.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The LayoutDispl tests count on these sizes: a digit cell is 8 wide (M = 7, plus 1) and 15 high
// (L = 14, plus 1). The cell offsets 8, 16 and 24 and the expected widths follow from that, so
// changing a size here means recalculating them.
const TSegmentSizes Default = EffectiveSegmentSizes(4, 4, 1, 2, 2, 0);

// The lit segment numbers of one cell, recovered from the strokes by their coordinates.
std::set<int> LitSegments(const TDisplLayout& L, int CellX, const TSegmentSizes& S, int Last)
{
    std::set<int> Lit;
    for (const TDisplElement& E : L.Elements) {
        // Unlit segments are laid out as elements too, so they have to be dropped here, along with
        // the point and colon blocks.
        if (E.Kind != TDisplElement::deLine || !E.Lit)
            continue;
        for (int Segment = 0; Segment <= Last; ++Segment) {
            // Only stroke 0 of a segment is compared. That is enough to identify it, and the set
            // would absorb repeats. CellX shifts the horizontal coordinates only, because cells
            // differ in their left edge and not in their top.
            const TSegmentLine G = SegmentLine(Segment, 0, S);
            if (E.X1 == CellX + G.X1 && E.Y1 == G.Y1 && E.X2 == CellX + G.X2 && E.Y2 == G.Y2)
                Lit.insert(Segment);
        }
    }
    return Lit;
}

TEST(SegmentLine, SevenSegmentsOfTheDefaultSizes)
{
    // X = Y = 4, T = 1, SX = SY = 2: Q = 3, L = 14, M = 7.
    const TSegmentLine Expected[] = {
        {2, 0, 5, 0},   {0, 2, 0, 5},   {7, 2, 7, 5},   {2, 7, 5, 7},
        {0, 9, 0, 12},  {7, 9, 7, 12},  {2, 14, 5, 14},
    };
    for (int S = 0; S < 7; ++S) {
        SCOPED_TRACE(S);
        const TSegmentLine L = SegmentLine(S, 0, Default);
        EXPECT_EQ(L.X1, Expected[S].X1);
        EXPECT_EQ(L.Y1, Expected[S].Y1);
        EXPECT_EQ(L.X2, Expected[S].X2);
        EXPECT_EQ(L.Y2, Expected[S].Y2);
    }
}

TEST(SegmentLine, ThickMiddleStrokesAlternateAroundTheCentre)
{
    // T = 3, X = Y = 6, SX = SY = 2: Q = 3, L = 18, M = 9. Even strokes go up from L div 2,
    // odd strokes down from M + 1, and odd strokes of an odd T are shortened by one each end.
    const TSegmentSizes S = EffectiveSegmentSizes(6, 6, 3, 2, 2, 3);
    // L div 2 = 9 for stroke 0, M + 1 = 10 for stroke 1, then one row above the centre, 8, for
    // stroke 2.
    const int Rows[] = {9, 10, 8};
    for (int K = 0; K < 3; ++K) {
        SCOPED_TRACE(K);
        const TSegmentLine L = SegmentLine(3, K, S);
        EXPECT_EQ(L.Y1, Rows[K]);
        EXPECT_EQ(L.Y2, Rows[K]);
    }
    // Without the shortening the bar would run from 2 to 7, as X = 6 asks. Stroke 1 loses one
    // pixel at each end and runs from 3 to 6.
    EXPECT_EQ(SegmentLine(3, 1, S).X1, 3);
    EXPECT_EQ(SegmentLine(3, 1, S).X2, 6);
    EXPECT_EQ(SegmentLine(3, 2, S).X1, 3);
}

TEST(EffectiveSegmentSizes, LimitsTheStroke)
{
    // X = 0 is raised to 1, which then limits the stroke of 9 to (1 + 1) div 2 = 1. Y is already
    // valid and stays 3.
    const TSegmentSizes S = EffectiveSegmentSizes(0, 3, 9, 1, 1, 0);
    EXPECT_EQ(S.X, 1);
    EXPECT_EQ(S.Y, 3);
    EXPECT_EQ(S.T, 1);  // at most (X + 1) div 2
    EXPECT_EQ(EffectiveSegmentSizes(6, 6, 0, 0, 0, 0).T, 1);
    // The upper limit is (6 + 1) div 2 = 3, while a stroke of 0 in the line before is raised to 1.
    EXPECT_EQ(EffectiveSegmentSizes(6, 6, 9, 0, 0, 0).T, 3);
}

TEST(GlyphOf, MapsCharactersToGlyphs)
{
    // Digits start at 2 and letters at 12, so '9' is 2 + 9 = 11 and 'Z' is 12 + 25 = 37. Lower
    // case shares the glyph of upper case. Other characters, including an accented letter such as
    // U+00C4, get the blank glyph 0.
    const struct {
        QChar C;
        int Glyph;
    } Cases[] = {{'-', 1}, {'0', 2}, {'9', 11}, {'A', 12}, {'a', 12}, {'Z', 37}, {'z', 37}, {' ', 0}, {'#', 0},
                 {QChar(0x00C4), 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(QString(C.C).toStdString());
        EXPECT_EQ(GlyphOf(C.C), C.Glyph);
    }
}

TEST(GlyphLights, TablesOfSomeGlyphs)
{
    auto Lit = [](int Glyph, bool Fourteen) {
        std::set<int> S;
        // All fifteen numbers are asked for in both modes, so a seven-segment glyph that lit
        // anything above 6 would also fail.
        for (int I = 0; I <= 14; ++I)
            if (GlyphLights(Glyph, I, Fourteen))
                S.insert(I);
        return S;
    };
    EXPECT_EQ(Lit(GlyphOf('8'), false), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    // In fourteen-segment mode segment 3 gives way to the pair 13 and 14, which is the only
    // difference from the seven-segment '8'.
    EXPECT_EQ(Lit(GlyphOf('8'), true), (std::set<int>{0, 1, 2, 4, 5, 6, 13, 14}));
    EXPECT_EQ(Lit(GlyphOf('-'), false), (std::set<int>{3}));
    EXPECT_EQ(Lit(GlyphOf('K'), true), (std::set<int>{8, 9, 11, 12}));
    EXPECT_EQ(Lit(GlyphOf('z'), false), (std::set<int>{0, 2, 3, 4, 6}));
    EXPECT_EQ(Lit(GlyphOf('Z'), true), (std::set<int>{0, 6, 9, 10}));
    EXPECT_TRUE(Lit(0, true).empty());
}

TEST(LayoutDispl, SevenInEightEightLightsOnlyTheRightCell)
{
    const TDisplLayout L = LayoutDispl("88", "7", Default, '.');
    // The text is shorter than the format, so the left cell stays dark and the "7" lands in the
    // cell that starts at 8.
    EXPECT_TRUE(LitSegments(L, 0, Default, 6).empty());
    EXPECT_EQ(LitSegments(L, 8, Default, 6), (std::set<int>{0, 2, 5}));
    EXPECT_EQ(L.Elements.size(), 14u);  // every segment of both cells, lit or not
    EXPECT_EQ(L.Width, 16);
    EXPECT_EQ(L.Height, 15);
}

TEST(LayoutDispl, FourteenSegmentCellsSkipTheSingleMiddle)
{
    const TDisplLayout L = LayoutDispl("AA", "K", Default, '.');
    // Segments 0 to 14 without number 3 make 14 per cell, and two cells make 28.
    EXPECT_EQ(L.Elements.size(), 28u);
    EXPECT_EQ(LitSegments(L, 8, Default, 14), (std::set<int>{8, 9, 11, 12}));
}

TEST(LayoutDispl, PointCommaAndColonCells)
{
    struct TCase {
        const char* Format;
        const char* Text;
        std::vector<bool> BlocksLit;
        int Width;
    } Cases[] = {
        {"8.8", "1.2", {true}, 8 + 3 + 8},
        {"8,8", "1,2", {true}, 8 + 3 + 8},
        {"8:8", "1:2", {true, true}, 8 + 3 + 8},
        {"8.8", "12", {false}, 8 + 3 + 8},  // no point in the text: the point cell stays dark
        {"8:8", "12", {false, false}, 8 + 3 + 8},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Format + std::string(" / ") + C.Text);
        const TDisplLayout L = LayoutDispl(C.Format, C.Text, Default, '.');
        std::vector<bool> Blocks;
        // Blocks are collected in layout order, lit or not, so the vector checks their number as
        // well as their state: one for a point or comma, two for a colon.
        for (const TDisplElement& E : L.Elements)
            if (E.Kind == TDisplElement::deBlock)
                Blocks.push_back(E.Lit);
        EXPECT_EQ(Blocks, C.BlocksLit);
        EXPECT_EQ(L.Width, C.Width);
        EXPECT_EQ(L.Height, 15);  // the blocks do not count
    }
}

TEST(LayoutDispl, PointTakesTheLocaleSeparatorAndKeepsAnotherCharacter)
{
    const TDisplLayout L = LayoutDispl("8.8", "1,2", Default, ',');
    EXPECT_EQ(LitSegments(L, 0, Default, 6), (std::set<int>{2, 5}));       // "1"
    EXPECT_EQ(LitSegments(L, 8 + 3, Default, 6), (std::set<int>{0, 2, 3, 4, 6}));  // "2"
    // Without a point the text character stays for the next cell.
    const TDisplLayout K = LayoutDispl("8.8", "12", Default, ',');
    // The right cell shows "1": the point cell was offered that character first, did not take it,
    // and passed it on.
    EXPECT_EQ(LitSegments(K, 8 + 3, Default, 6), (std::set<int>{2, 5}));
}

TEST(LayoutDispl, BlankCellsKeepTheTextRightAligned)
{
    // The blank in the format takes up a full cell of 8, so the last two digits start at 16 and 24
    // and the width is 4 * 8 = 32.
    const TDisplLayout L = LayoutDispl("8 88", "12", Default, '.');
    EXPECT_EQ(LitSegments(L, 16, Default, 6), (std::set<int>{2, 5}));
    EXPECT_EQ(LitSegments(L, 24, Default, 6), (std::set<int>{0, 2, 3, 4, 6}));
    EXPECT_EQ(L.Width, 32);
}

TEST(LayoutDispl, EmptyFormatHasNoSize)
{
    const TDisplLayout L = LayoutDispl("", "123", Default, '.');
    EXPECT_TRUE(L.Elements.empty());
    EXPECT_EQ(L.Width, 0);
    EXPECT_EQ(L.Height, 0);
}

}  // namespace
