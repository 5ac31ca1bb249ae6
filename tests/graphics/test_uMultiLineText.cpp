// Forming and placing the lines of a caption; drawing them on a bitmap.
#include "uMultiLineText.h"

#include "uDBitmap.h"
#include "GuiTestSupport.h"
#include "uDCanvas.h"

#include <gtest/gtest.h>


namespace {

// Every character 6 pixels wide, lines 10 pixels high.
const TTextMeasure Fixed{[](const QString& S) { return 6 * int(S.size()); }, 10};

// The fixed measure makes the expected positions plain arithmetic, independent of the installed
// fonts.
std::vector<TTextLine> Layout(const QString& Text, TRect Rect, TTextOptions Options = {})
{
    return LayoutMultiLineText(Text, Rect, Options, Fixed);
}

TTextOptions With(TAlignment Alignment, TTextLayout Layout, bool WordWrap = false)
{
    TTextOptions Options;
    Options.Alignment = Alignment;
    Options.Layout = Layout;
    Options.WordWrap = WordWrap;
    return Options;
}

TEST(MultiLineText, LinesBreakAtEveryKindOfLineEnd)
{
    // The pair \r\n counts as one break, while \n\n leaves an empty line that still takes its 10
    // pixels: "" stands at 37 and "gh" at 47.
    const auto Lines = Layout("ab\r\ncd\ref\n\ngh", {5, 7, 200, 100});
    const std::vector<TTextLine> Expected = {
        {"ab", 5, 7, -1}, {"cd", 5, 17, -1}, {"ef", 5, 27, -1}, {"", 5, 37, -1}, {"gh", 5, 47, -1}};
    EXPECT_EQ(Lines, Expected);
}

TEST(MultiLineText, AlignmentAndLayoutPlaceTheBlock)
{
    struct TCase {
        const char* Name;
        TTextOptions Options;
        int X, FirstY;
    };
    TTextOptions Shadowed = With(taRightJustify, tlTop);
    Shadowed.Shadow = 2;
    // Both lines are 12 wide and the block is 20 high. Right and bottom alignment give X = 100 -
    // 12 = 88 and Y = 80 - 20 = 60; centring gives 49 and 40. A shadow of 2 is kept inside the
    // right edge, so the text moves left to 86.
    const TCase Cases[] = {
        {"left top", With(taLeftJustify, tlTop), 10, 20},
        {"right bottom", With(taRightJustify, tlBottom), 100 - 12, 80 - 20},
        {"right with shadow", Shadowed, 100 - 2 - 12, 20},
        {"centre centre", With(taCenter, tlCenter), (10 + 100 - 12) / 2, (20 + 80 - 20) / 2},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Lines = Layout("ab\ncd", {10, 20, 100, 80}, Case.Options);
        // The size is asserted, not just expected, because the next lines index into the vector.
        ASSERT_EQ(Lines.size(), 2u);
        EXPECT_EQ(Lines[0].X, Case.X);
        EXPECT_EQ(Lines[0].Y, Case.FirstY);
        EXPECT_EQ(Lines[1].Y, Case.FirstY + 10);
    }
}

TEST(MultiLineText, OverlongLinesAreShortenedWithAnEllipsis)
{
    struct TCase {
        QString Text;
        int Width;
        QString Shown;
    };
    // The dots count towards the width. At 59 pixels six letters and three dots take 54, and a
    // seventh letter would need 60; at 40 pixels three letters and the dots take 36. The dots are
    // 18 wide, yet they are still shown in a width of 10.
    const TCase Cases[] = {
        {"abcdefghij", 60, "abcdefghij"}, // fits exactly
        {"abcdefghij", 59, "abcdef..."},
        {"abcdefghij", 40, "abc..."},
        {"abcdefghij", 10, "..."}, // nothing else fits
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Width);
        const auto Lines = Layout(Case.Text, {0, 0, Case.Width, 50});
        ASSERT_EQ(Lines.size(), 1u);
        EXPECT_EQ(Lines[0].Text, Case.Shown);
    }
}

TEST(MultiLineText, WordWrapBreaksAtTheLastBlankWhileLinesFit)
{
    struct TCase {
        const char* Name;
        QString Text;
        TRect Rect;
        QStringList Lines;
    };
    // A width of 50 holds eight characters, so "one two" fits and "three four" with ten must
    // split. At 24 the blank after "abcd" lies just outside and is dropped instead of starting the
    // next line. Text without blanks is cut by characters, four to a line at 25. When the height
    // allows no further line, the last one takes the whole remainder and is shortened: "efghij"
    // becomes "e...".
    const TCase Cases[] = {
        {"at blanks", "one two three four", {0, 0, 50, 100}, {"one two", "three", "four"}},
        {"blank just past the edge", "abcd efgh", {0, 0, 24, 100}, {"abcd", "efgh"}},
        {"no blank", "abcdefghij", {0, 0, 25, 100}, {"abcd", "efgh", "ij"}},
        {"height for two lines", "abcdefghij", {0, 0, 25, 25}, {"abcd", "e..."}},
        {"height for one line", "one two", {0, 0, 30, 19}, {"on..."}},
        {"each paragraph", "ab cd\nef", {0, 0, 20, 100}, {"ab", "cd", "ef"}},
        {"one wide character", "W", {0, 0, 3, 100}, {"..."}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QStringList Shown;
        for (const TTextLine& Line : Layout(Case.Text, Case.Rect, With(taLeftJustify, tlTop, true)))
            Shown << Line.Text;
        EXPECT_EQ(Shown, Case.Lines);
    }
}

TEST(MultiLineText, AcceleratorMarksAreRemovedAndRemembered)
{
    struct TCase {
        QString Caption;
        QStringList Lines;
        std::vector<int> Accel;
    };
    // The index counts within the shown line, after marks and line ends are taken out: 5 in "Save
    // as", 1 in the second line of "ab\r\nc&d". A doubled mark yields a literal one, and a mark at
    // the very end disappears without naming a character. In the last case ten characters fit,
    // seven of them letters, so the marked twelfth is gone and the index falls back to -1.
    const TCase Cases[] = {
        {"&File", {"File"}, {0}},
        {"A&&B", {"A&B"}, {-1}},
        {"Save &as", {"Save as"}, {5}},
        {"x&", {"x"}, {-1}},
        {"ab\n&cd", {"ab", "cd"}, {-1, 0}},
        {"ab\r\nc&d", {"ab", "cd"}, {-1, 1}},
        {"abcdefghijk&lm", {"abcdefg..."}, {-1}}, // cut off by the ellipsis
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Caption.toStdString());
        const auto Lines = Layout(Case.Caption, {0, 0, 60, 100});
        ASSERT_EQ(Lines.size(), Case.Lines.size());
        for (std::size_t I = 0; I < Lines.size(); ++I) {
            EXPECT_EQ(Lines[I].Text, Case.Lines[qsizetype(I)]);
            EXPECT_EQ(Lines[I].AccelIndex, Case.Accel[I]);
        }
    }
    // With the option off, the mark is ordinary text and stays in the line.
    TTextOptions Plain;
    Plain.ShowAccelChar = false;
    EXPECT_EQ(Layout("A&B", {0, 0, 40, 100}, Plain)[0].Text, "A&B");
}

TEST(MultiLineText, AcceleratorFollowsItsWordAcrossAWrap)
{
    // Five characters fit in 30 pixels, so the text wraps at the blank. The marked "t" is at index
    // 4 of the unwrapped text and must be counted anew from the start of its own line, giving 0.
    const auto Lines = Layout("one &two", {0, 0, 30, 100}, With(taLeftJustify, tlTop, true));
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0].AccelIndex, -1);
    EXPECT_EQ(Lines[1].Text, "two");
    EXPECT_EQ(Lines[1].AccelIndex, 0);
}

using MultiLineTextDrawing = TGuiTest;

TEST_F(MultiLineTextDrawing, LinesAreDrawnInsideTheirCellsAndUpright)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(120, 60, clWhite);
    {
        TDCanvas Canvas(Bitmap);
        Canvas.Painter().setPen(Qt::black);
        DrawMultiLineText(Canvas.Painter(), "T\nT", {10, 5, 110, 55}, With(taLeftJustify, tlTop));
    }
    // The drawing tests use real fonts, so the limits come from the font's line height instead of
    // fixed numbers.
    const int LineHeight = QFontMetrics(QGuiApplication::font()).height();
    const TRect Box = Painted(Bitmap, 0xFFFFFF);
    EXPECT_GE(Box.Left, 10 - 1); // anti-aliasing may reach one pixel out of the cell
    EXPECT_GE(Box.Top, 5);
    EXPECT_LT(Box.Bottom, 5 + 2 * LineHeight);
    EXPECT_GE(Box.Bottom, 5 + LineHeight); // a second line was drawn
    // The T's bar is the first painted row: its row is wider than the stem below it.
    int TopRowPixels = 0, StemRowPixels = 0;
    // A T painted upside down would begin with its stem, and the upper row would no longer have
    // more painted pixels than the one three below. Thirty columns are enough for a letter that
    // starts at X = 10.
    for (int X = 0; X < 30; ++X) {
        TopRowPixels += (*Bitmap.GetPixelAddr(X, Box.Top) & 0xFFFFFF) != 0xFFFFFF;
        StemRowPixels += (*Bitmap.GetPixelAddr(X, Box.Top + 3) & 0xFFFFFF) != 0xFFFFFF;
    }
    EXPECT_GT(TopRowPixels, StemRowPixels);
}

TEST_F(MultiLineTextDrawing, ShadowIsDrawnGreyDownAndRight)
{
    TDBitmap Plain, Shadowed;
    // The two bitmaps differ only in the shadow option, so a difference between their painted
    // boxes comes from the shadow.
    for (TDBitmap* Bitmap : {&Plain, &Shadowed}) {
        Bitmap->SetSize(80, 40, clWhite);
        TDCanvas Canvas(*Bitmap);
        Canvas.Painter().setPen(Qt::black);
        TTextOptions Options;
        Options.Shadow = Bitmap == &Shadowed ? 3 : 0;
        DrawMultiLineText(Canvas.Painter(), "H", {5, 5, 75, 35}, Options);
    }
    const TRect Face = Painted(Plain, 0xFFFFFF), All = Painted(Shadowed, 0xFFFFFF);
    EXPECT_EQ(All.Left, Face.Left);
    EXPECT_EQ(All.Top, Face.Top);
    EXPECT_EQ(All.Right, Face.Right + 3);
    EXPECT_EQ(All.Bottom, Face.Bottom + 3);
    // The outermost corner belongs to the grey shadow (anti-aliased against white).
    const TPixel Corner = *Shadowed.GetPixelAddr(All.Right, All.Bottom) & 0xFFFFFF;
    // Multiplying the low byte by 0x010101 repeats it in all three channels, for example 0x90 to
    // 0x909090, so equality means a neutral grey.
    EXPECT_EQ(Corner, (Corner & 0xFF) * 0x010101);
    EXPECT_GE(Corner & 0xFF, 0x80u);
    EXPECT_LT(Corner & 0xFF, 0xFFu);
}

TEST_F(MultiLineTextDrawing, AcceleratorIsUnderlined)
{
    TDBitmap Marked, Plain;
    for (TDBitmap* Bitmap : {&Marked, &Plain}) {
        Bitmap->SetSize(60, 30, clWhite);
        TDCanvas Canvas(*Bitmap);
        Canvas.Painter().setPen(Qt::black);
        DrawMultiLineText(Canvas.Painter(), Bitmap == &Marked ? "&ab" : "ab", {2, 2, 58, 28}, {});
    }
    const TRect MarkedBox = Painted(Marked, 0xFFFFFF), PlainBox = Painted(Plain, 0xFFFFFF);
    // Neither "a" nor "b" reaches below the baseline, so the underline is what lowers the box. The
    // equal left edges show that the mark itself takes up no room.
    EXPECT_GT(MarkedBox.Bottom, PlainBox.Bottom);
    EXPECT_EQ(MarkedBox.Left, PlainBox.Left);
}

} // namespace
