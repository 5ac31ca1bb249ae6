// Segment coordinates, glyph tables and cell placement of the segment display.
#include "uDispl_Segments.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

constexpr int GlyphCount = 38;

// Bit N of the result stands for segment N, so Segs({2, 5}) is 4 + 32 = 36. GlyphLights reads the
// masks back by shifting. Being constexpr, it lets both tables be built at compile time.
constexpr unsigned Segs(std::initializer_list<int> Segments)
{
    unsigned Mask = 0;
    for (int S : Segments)
        Mask |= 1u << S;
    return Mask;
}

// Lit segments per glyph: blank, "-", "0".."9", "A".."Z".
constexpr std::array<unsigned, GlyphCount> SevenGlyphs = {
    Segs({}), Segs({3}),
    Segs({0, 1, 2, 4, 5, 6}), Segs({2, 5}), Segs({0, 2, 3, 4, 6}), Segs({0, 2, 3, 5, 6}), Segs({1, 2, 3, 5}),
    Segs({0, 1, 3, 5, 6}), Segs({0, 1, 3, 4, 5, 6}), Segs({0, 2, 5}), Segs({0, 1, 2, 3, 4, 5, 6}),
    Segs({0, 1, 2, 3, 5, 6}),
    Segs({0, 1, 2, 3, 4, 5}), Segs({1, 3, 4, 5, 6}), Segs({0, 1, 4, 6}), Segs({2, 3, 4, 5, 6}),
    Segs({0, 1, 3, 4, 6}), Segs({0, 1, 3, 4}), Segs({0, 1, 4, 5, 6}), Segs({1, 3, 4, 5}), Segs({2, 5}),
    Segs({2, 4, 5, 6}), Segs({1, 2, 3, 4, 5}), Segs({1, 4, 6}), Segs({0, 1, 2, 4, 5}), Segs({3, 4, 5}),
    Segs({3, 4, 5, 6}), Segs({0, 1, 2, 3, 4}), Segs({0, 1, 2, 3, 5}), Segs({3, 4}), Segs({0, 1, 3, 5, 6}),
    Segs({1, 3, 4, 6}), Segs({1, 2, 4, 5, 6}), Segs({4, 5, 6}), Segs({1, 2, 3, 4, 5, 6}), Segs({1, 2, 3, 4, 5}),
    Segs({1, 2, 3, 5, 6}), Segs({0, 2, 3, 4, 6}),
};

// Same glyph order as SevenGlyphs, since GlyphOf supplies one index for both. Segment 3 appears in
// no entry here: its place is taken by the two halves 13 and 14, and TDisplPlacer::Cell skips it
// for these cells.
constexpr std::array<unsigned, GlyphCount> FourteenGlyphs = {
    Segs({}), Segs({13, 14}),
    Segs({0, 1, 2, 4, 5, 6}), Segs({2, 5}), Segs({0, 2, 4, 6, 13, 14}), Segs({0, 2, 5, 6, 13, 14}),
    Segs({1, 2, 5, 13, 14}), Segs({0, 1, 5, 6, 13, 14}), Segs({0, 1, 4, 5, 6, 13, 14}), Segs({0, 2, 5}),
    Segs({0, 1, 2, 4, 5, 6, 13, 14}), Segs({0, 1, 2, 5, 6, 13, 14}),
    Segs({0, 1, 2, 4, 5, 13, 14}), Segs({0, 2, 5, 6, 8, 11, 14}), Segs({0, 1, 4, 6}), Segs({0, 2, 5, 6, 8, 11}),
    Segs({0, 1, 4, 6, 13}), Segs({0, 1, 4, 13}), Segs({0, 1, 4, 5, 6, 14}), Segs({1, 2, 4, 5, 13, 14}),
    Segs({0, 6, 8, 11}), Segs({2, 4, 5, 6}), Segs({8, 9, 11, 12}), Segs({1, 4, 6}), Segs({1, 2, 4, 5, 7, 9}),
    Segs({1, 2, 4, 5, 7, 12}), Segs({4, 5, 6, 13, 14}), Segs({0, 1, 2, 4, 13, 14}), Segs({0, 1, 2, 4, 5, 6, 12}),
    Segs({0, 1, 2, 4, 12, 13, 14}), Segs({0, 1, 5, 6, 13, 14}), Segs({0, 8, 11}), Segs({1, 2, 4, 5, 6}),
    Segs({1, 4, 9, 10}), Segs({1, 2, 4, 5, 6, 11}), Segs({7, 9, 10, 12}), Segs({7, 9, 11}), Segs({0, 6, 9, 10}),
};

// Derived lengths of the middle of a cell: Q the extra gap of the lower half, L the cell's
// inner height, M the row below the middle segment.
struct TMiddle {
    int Q, L, M;
};

TMiddle MiddleOf(const TSegmentSizes& S)
{
    // The correction adds 1 when T and SY differ in parity, which gives Q the parity of T. An odd
    // stroke then gets an even L and so an exact middle row. With X = Y = 4, T = 1, SX = SY = 2: Q
    // = 3, L = 14 and M = 7, so rows 0 to 14 have row 7 as their centre.
    const int Q = S.SY + ((S.T % 2) ^ (S.SY % 2));
    const int L = 2 * S.Y - 1 + 2 * S.SY + Q;
    return {Q, L, L / 2 + 1 - S.T % 2};
}

TSegmentLine MiddleSegment(int K, const TSegmentSizes& S, const TMiddle& Mid)
{
    // Strokes alternate around the centre: even K go to L / 2 and upwards, odd K below it. For T =
    // 3 the rows are L / 2, L / 2 + 1 and L / 2 - 1. E shortens the lower strokes of an odd T by
    // one pixel at each end, so that they match their upper counterparts.
    const int I = K / 2;
    const int E = (S.T % 2 == 1 && K % 2 == 1) ? 1 : 0;
    const int Y = K % 2 == 1 ? Mid.M + I + S.T % 2 : Mid.L / 2 - I;
    return {S.SX + I + E, Y, S.X + S.SX - E - I - 1, Y};
}

// Places the cells one by one; the text is aligned with the right end of the format.
class TDisplPlacer {
public:
    // FPos starts negative when the text is shorter than the format: "5" in "888" starts at -2,
    // leaving two cells blank before the digit. A longer text loses its left end: "1234" in "888"
    // starts at 1 and shows "234". FText is a reference, so the text must outlive the placer.
    TDisplPlacer(const QString& Text, const TSegmentSizes& Sizes, QChar DecimalSeparator, int FormatLength)
        : FText(Text), FSizes(Sizes), FDecimal(DecimalSeparator), FPos(Text.size() - FormatLength)
    {
    }

    // The comma is tested before the decimal separator, so a "," in the format makes a comma cell
    // even where the locale's separator is a comma.
    void Place(QChar F)
    {
        if (F == ' ')
            Blank();
        else if (F == ',')
            Comma();
        else if (F == '.' || F == FDecimal)
            Point();
        else if (F == ':')
            Colon();
        else
            Cell(F == '8');
    }

    TDisplLayout Result() { FLayout.Width = FX; return FLayout; }

private:
    bool HasChar() const { return FPos >= 0 && FPos < FText.size(); }
    // Outside the text this yields a null character, which GlyphOf treats as blank. Point also
    // asks HasChar, so that a null decimal separator cannot match a missing character.
    QChar Char() const { return HasChar() ? FText[FPos] : QChar(); }
    int CellStep() const { return FSizes.X + 2 * FSizes.SX + FSizes.S; }
    // Row of the comma, point and lower colon dot: just below the lower segments.
    int LowRow() const { return 3 * FSizes.SY + 2 * FSizes.Y - 1; }

    void Block(int Top, int Rows, bool Lit)
    {
        FLayout.Elements.push_back({TDisplElement::deBlock, FX, Top, FX + FSizes.T - 1, Top + Rows - 1, Lit});
    }

    void Blank()
    {
        FX += CellStep();
        ++FPos;
    }

    void Comma()
    {
        // A comma is a block twice as tall as a point. It is drawn at the current position and
        // advances only by what the cell spacing S does not already cover: 3 for T = 1 and S = 0,
        // nothing for S = 4.
        Block(LowRow(), 2 * FSizes.T, Char() == ',');
        ++FPos;
        FX += std::max(0, FSizes.T + 2 - FSizes.S);
    }

    // An optional cell: a text without a point here keeps its character for the next cell.
    void Point()
    {
        const bool Lit = Char() == '.' || (HasChar() && Char() == FDecimal);
        Block(LowRow(), FSizes.T, Lit);
        if (Lit)
            ++FPos;
        FX += FSizes.T + 2;
    }

    void Colon()
    {
        // The colon uses up a text character whether or not it is lit, unlike the point. Both dots
        // share one column; with Y = 4, SY = 2, T = 1 they lie on rows 5 and 9, evenly around the
        // middle row 7.
        const bool Lit = Char() == ':';
        Block(3 * FSizes.SY - 1, FSizes.T, Lit);
        Block(FSizes.Y + FSizes.Y / 2 + 2 * FSizes.SY - 1, FSizes.T, Lit);
        ++FPos;
        FX += FSizes.T + 2;
    }

    void Cell(bool Seven)
    {
        const int Glyph = HasChar() ? GlyphOf(Char()) : 0;
        const int Last = Seven ? 6 : 14;
        // Unlit segments are recorded too, which lets the drawing side show them in their own
        // colour or omit them. At T = 1 a seven-segment cell adds 7 elements and a
        // fourteen-segment cell 14.
        for (int Segment = 0; Segment <= Last; ++Segment) {
            if (!Seven && Segment == 3)
                continue;
            const bool Lit = GlyphLights(Glyph, Segment, !Seven);
            for (int K = 0; K < FSizes.T; ++K) {
                const TSegmentLine L = SegmentLine(Segment, K, FSizes);
                FLayout.Elements.push_back({TDisplElement::deLine, FX + L.X1, L.Y1, FX + L.X2, L.Y2, Lit});
                FLayout.Height = std::max(FLayout.Height, L.Y2 + 1);
            }
        }
        ++FPos;
        FX += CellStep();
    }

    const QString& FText;
    TSegmentSizes FSizes;
    QChar FDecimal;
    qsizetype FPos;
    int FX = 0;
    TDisplLayout FLayout;
};

}  // namespace

TSegmentSizes EffectiveSegmentSizes(int SizeX, int SizeY, int SizeT, int SpaceSX, int SpaceSY, int Spacing)
{
    TSegmentSizes S;
    S.X = std::max(SizeX, 1);
    S.Y = std::max(SizeY, 1);
    // Stroke K is K pixels shorter at both ends, so T is held to half the segment length, rounded
    // up, to leave the innermost stroke at least one pixel. For length 5 the limit is 3, and
    // stroke 2 is a single pixel. Preset 0, all zeros, comes out as X = Y = T = 1.
    S.T = std::min({std::max(SizeT, 1), (S.X + 1) / 2, (S.Y + 1) / 2});
    S.SX = SpaceSX;
    S.SY = SpaceSY;
    S.S = Spacing;
    return S;
}

TSegmentLine SegmentLine(int Segment, int K, const TSegmentSizes& S)
{
    // For the outer segments 0, 1, 2, 4, 5 and 6 a higher K moves the stroke inwards and trims
    // both ends, giving bevelled corners: with X = 4 and SX = 2, segment 0 runs from 2 to 5 on row
    // 0 and from 3 to 4 on row 1. Segments 4 and 5 are 1 and 2 moved down by Y + Q.
    const TMiddle Mid = MiddleOf(S);
    const int X = S.X, Y = S.Y, SX = S.SX, SY = S.SY, Q = Mid.Q, L = Mid.L, M = Mid.M;
    switch (Segment) {
    case 0: return {SX + K, K, X + SX - K - 1, K};
    case 1: return {K, SY + K, K, Y + SY - K - 1};
    case 2: return {X + 2 * SX - K - 1, SY + K, X + 2 * SX - K - 1, Y + SY - K - 1};
    case 3: return MiddleSegment(K, S, Mid);
    case 4: return {K, Y + SY + Q + K, K, 2 * Y + SY + Q - K - 1};
    case 5: return {X + 2 * SX - K - 1, Y + SY + Q + K, X + 2 * SX - K - 1, 2 * Y + SY + Q - K - 1};
    case 6: return {SX + K, 2 * Y + 2 * SY + Q - K - 1, X + SX - K - 1, 2 * Y + 2 * SY + Q - K - 1};
    case 7: return {K + 2, 2, X / 2, Y - K + 2};
    case 8: return {SX + X / 2 + K, SY, SX + X / 2 + K, L / 2 - 1};
    case 9: return {X - K + 1, SY, SX + X / 2 + 1, L / 2 - 1 - K};
    case 10: return {X / 2 + K + 1, Y, 1, 2 * Y + K};
    case 11: return {SX + X / 2 + K, M + 1, SX + X / 2 + K, L - SY};
    case 12: return {SX + X / 2 + 1, M + 1, X + SX, L + K - 1};
    case 13: return {0, Y + K + 1, X / 2 - 1, Y + K + 1};
    default: return {X / 2 + 1, Y + K + 1, X + 1, Y + K + 1};
    }
}

int GlyphOf(QChar C)
{
    // The offsets must follow the order of the glyph tables: "7" gives 9, and both "C" and "c"
    // give 14.
    const char16_t U = C.unicode();
    if (U == '-')
        return 1;
    if (U >= '0' && U <= '9')
        return 2 + (U - '0');
    if (U >= 'A' && U <= 'Z')
        return 12 + (U - 'A');
    if (U >= 'a' && U <= 'z')
        return 12 + (U - 'a');
    return 0;
}

bool GlyphLights(int Glyph, int Segment, bool Fourteen)
{
    // The bounds are checked before the table is indexed and the mask shifted, so a number out of
    // range simply reads as unlit.
    if (Glyph < 0 || Glyph >= GlyphCount || Segment < 0 || Segment > 14)
        return false;
    const unsigned Mask = Fourteen ? FourteenGlyphs[Glyph] : SevenGlyphs[Glyph];
    return (Mask >> Segment) & 1u;
}

TDisplLayout LayoutDispl(const QString& Format, const QString& Text, const TSegmentSizes& Sizes,
                         QChar DecimalSeparator)
{
    // The whole format length is needed before the first cell, because the right alignment is
    // fixed in the constructor; the cells then have to be placed from left to right, each moving
    // the shared position.
    TDisplPlacer Placer(Text, Sizes, DecimalSeparator, Format.size());
    for (QChar F : Format)
        Placer.Place(F);
    return Placer.Result();
}
