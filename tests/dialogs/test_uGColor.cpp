// The colour dialog: basic colours, bit-depth reduction and number texts as plain values; the
// strips, edits, swatches, popup and the modal and live dialog driven with real keys and clicks.
#include "uGColor.h"

#include "uDButton.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Tests the colour dialog from its pure functions up to the whole form. The plain tests call the
// colour and text functions with fixed values; the fixture tests work on the one shared form,
// where Start sets the colour, input changes it, and NowColor or NowRGB tells the result. Because
// that form survives from test to test, a test that changes the number format or bit depth has to
// put it back or free the form.
TEST(BasicColor, HuesHalfHuesGreysAndTints)
{
    // The hues lie 127.5 apart and halves go to the even number: index 1 is 127.5, so 128, while
    // index 3 is 382.5, so 382. The greys from index 25 to 30 rise by 32, from 64 to 224.
    const struct {
        int Index;
        TColor Expected;
    } Cases[] = {
        {0, SpectrumColor(0)}, {1, SpectrumColor(128)}, {3, SpectrumColor(382)}, {11, SpectrumColor(1402)},
        {12, RGB(128, 0, 0)}, {24, clBlack}, {25, RGB(64, 64, 64)}, {30, RGB(224, 224, 224)},
        {31, clWhite}, {32, 0xC0DCC0}, {35, 0xA4A0A0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Index);
        EXPECT_EQ(BasicColor(C.Index), C.Expected);
    }
    // Twelve swatches fill a row, 20 pixels apart from x = 8: index 13 is column 1, at 8 + 20 =
    // 28, and index 35 is column 11, at 8 + 220 = 228.
    EXPECT_EQ(BasicColorPos(13), QPoint(28, 28));
    EXPECT_EQ(BasicColorPos(24), QPoint(8, 56));
    EXPECT_EQ(BasicColorPos(35), QPoint(228, 56));
}

TEST(ReduceColor, EveryDepth)
{
    // With 15 bits each channel loses its low three bits, so 8 stays and 7 becomes 0; with 18 bits
    // it loses two, so 4 stays and 3 becomes 0. A depth of 24 drops the top byte, which 32 keeps.
    const struct {
        int Bits;
        TColor In, Expected;
    } Cases[] = {
        {1, RGB(200, 200, 200), clWhite}, {1, RGB(20, 40, 20), clBlack},
        {4, RGB(100, 100, 100), clGray}, {4, RGB(96, 96, 96), clGray},
        {4, RGB(64, 0, 0), clMaroon} /* tie with black: the later colour wins */,
        {15, RGB(255, 8, 7), RGB(255, 8, 0)}, {18, RGB(255, 4, 3), RGB(255, 4, 0)},
        {24, 0x12345678, 0x345678}, {32, 0x12345678, 0x12345678},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Bits << " bit of " << std::hex << C.In);
        EXPECT_EQ(ReduceColor(C.In, C.Bits), C.Expected);
    }
}

TEST(ColorNumberText, HexadecimalNeverTouchesTheProcessBase)
{
    SetDefaultDisplayFormats();
    EXPECT_EQ(ColorNumberText(255, true), "$FF");
    // A negative number is written as a sign and its magnitude, not as its two's complement bits.
    EXPECT_EQ(ColorNumberText(-1, true), "-$1");
    EXPECT_EQ(ColorNumberText(4294967295LL, true), "$FFFFFFFF");
    // Read after the hexadecimal calls, to show that they left the shared display settings alone.
    EXPECT_EQ(NumericBase, 10);
    EXPECT_TRUE(UseThousandSeparator);
    EXPECT_EQ(ColorNumberText(4294967295LL, false), "4,294,967,295");
}

TEST(ColorToText, NamesAndNumbers)
{
    EXPECT_EQ(ColorToText(clRed), "clRed");
    EXPECT_EQ(ColorToText(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToText(clNone), "clNone");
    // A colour without a name is padded to eight digits, so the top byte is always visible.
    EXPECT_EQ(ColorToText(0x123456), "$00123456");
}

TEST(StripColumnColor, ChannelsHueAndMarkers)
{
    const TColor C = RGB(10, 20, 30);
    const THLSColor HLS = RGBToHLS(C);
    // The last of 256 columns stands for 255; the two other channels keep the value of the current
    // colour.
    EXPECT_EQ(StripColumnColor(ckGreen, 255, 256, C, HLS), RGB(10, 255, 30));
    EXPECT_EQ(StripColumnColor(ckRed, 0, 256, C, HLS), RGB(0, 20, 30));
    EXPECT_EQ(StripMarkerColumn(ckBlue, 256, C, HLS), 30);
    const THLSColor Grey = RGBToHLS(RGB(90, 90, 90));
    EXPECT_EQ(StripColumnColor(ckHue, 100, 306, RGB(90, 90, 90), Grey), RGB(90, 90, 90)) << "grey columns";
    // A grey has no hue to mark, and -1 stands for no marker.
    EXPECT_EQ(StripMarkerColumn(ckHue, 306, RGB(90, 90, 90), Grey), -1);
    EXPECT_EQ(StripMarkerColumn(ckHue, 306, clRed, RGBToHLS(clRed)), 0);
}

// A strip made wider by a large font marks the column that paints the current value.
TEST(StripMarkerColumn, MarksTheColumnPaintingTheValueAtAnyWidth)
{
    for (const int Width : {256, 300, 384, 512}) {
        for (const int Value : {0, 1, 30, 128, 254, 255}) {
            SCOPED_TRACE(testing::Message() << Width << " columns, value " << Value);
            const TColor C = RGB(Value, 20, 30);
            const THLSColor HLS = RGBToHLS(C);
            // A round trip: the marked column is painted again and must give the value back. Above
            // 256 columns some neighbours share a value, so the test accepts whichever of them is
            // marked instead of a fixed column number.
            const int Column = StripMarkerColumn(ckRed, Width, C, HLS);
            ASSERT_GE(Column, 0);
            ASSERT_LT(Column, Width);
            // Red is the lowest byte of a TColor.
            EXPECT_EQ(int(StripColumnColor(ckRed, Column, Width, C, HLS) & 0xFF), Value);
        }
    }
}

class GColor : public testing::Test {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }
    // Runs once after the last test of the suite, so the tests share one form and its combo box
    // choices.
    static void TearDownTestSuite() { FreeGColorForm(); }
    // Fetched anew for each test's fixture object, so a test may free the form at its end and the
    // next one gets a fresh form.
    TfGColor& F = *GColorForm();

    static void Type(QLineEdit* Edit, const QString& Text)
    {
        // The edit is emptied first and then filled key by key, so the dialog also sees each
        // partial text: "300" passes through 3 and 30.
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Delete);
        QTest::keyClicks(Edit, Text);
    }
};

TEST_F(GColor, SystemColourShowsResolvedBytesAndItsName)
{
    F.Start("Color", clBtnFace, clWhite, {});
    // The edits need real channel values, so the system colour is resolved for them, while
    // NowColor still returns the system constant itself.
    const TColor RGBValue = ColorToRGB(clBtnFace);
    EXPECT_EQ(F.EditR->text(), QString::number(GetRValue(RGBValue)));
    EXPECT_EQ(F.EditB->text(), QString::number(GetBValue(RGBValue)));
    EXPECT_EQ(F.PanelCurrent->Caption(), "clBtnFace");
    EXPECT_EQ(F.PanelDefaultColor->Caption(), "clWhite");
    EXPECT_EQ(F.NowColor(), clBtnFace);
}

// A label shows its accelerator mark as an underline only with a buddy; without one the "&"
// shows as written.
TEST_F(GColor, EveryLabelWithAnAcceleratorHasABuddy)
{
    for (const QLabel* Label : F.findChildren<QLabel*>()) {
        SCOPED_TRACE(Label->text().toStdString());
        if (Label->text().contains(u'&')) {
            EXPECT_NE(Label->buddy(), nullptr);
        }
    }
}

TEST_F(GColor, TypingIntoTheEdits)
{
    F.Start("Color", RGB(10, 20, 30), clWhite, {});
    F.show();
    Type(F.EditR, "300");
    EXPECT_EQ(F.NowRGB(), RGB(255, 20, 30));
    EXPECT_FALSE(F.EditR->toolTip().isEmpty()) << "an out-of-range hint";
    EXPECT_EQ(F.EditR->text(), "300") << "the edit keeps what was typed";
    Type(F.EditG, "2*50");
    EXPECT_EQ(F.NowRGB(), RGB(255, 100, 30));
    EXPECT_TRUE(F.EditG->toolTip().isEmpty());
    // Zero lightness is black whatever the hue, and the red edit, which is not the one being typed
    // in, follows to 0.
    Type(F.EditL, "0");
    EXPECT_EQ(F.NowRGB(), clBlack);
    EXPECT_EQ(F.EditR->text(), "0");
    F.ComboBoxNF->setCurrentIndex(1);
    // The digits run blue, green, red, so the last pair is the red channel.
    Type(F.EditRGBA, "$0000FF");
    EXPECT_EQ(F.NowColor(), clRed);
    EXPECT_EQ(F.EditR->text(), "$FF");
    EXPECT_EQ(NumericBase, 10) << "the hexadecimal edits leave the process in decimal";
    // Back to decimal, since later tests read the edits of this same form.
    F.ComboBoxNF->setCurrentIndex(0);
    F.hide();
}

TEST_F(GColor, StripsInvertSwatchesAndReducedColour)
{
    F.Start("Color", RGB(0, 0, 0), clWhite, {});
    F.show();
    TColorStrip* Red = F.Strips[ckRed];
    // The last column of the strip is the channel's maximum, 255, at any width.
    QTest::mouseClick(Red, Qt::LeftButton, {}, QPoint(Red->width() - 1, 8));
    EXPECT_EQ(F.NowRGB(), RGB(255, 0, 0));
    // The button turns the channel into 255 minus its value, here 0 into 255.
    QTest::mouseClick(F.ButtonG, Qt::LeftButton);
    EXPECT_EQ(F.NowRGB(), RGB(255, 255, 0));
    QTest::mouseClick(F.PanelColor[24], Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(F.NowColor(), clBlack);
    EXPECT_TRUE(F.ShapeBorder->isVisible());
    EXPECT_EQ(F.ShapeBorder->geometry(), F.PanelColor[24]->geometry().adjusted(-2, -2, 2, 2));

    F.Start("Color", RGB(100, 100, 100), clWhite, {});
    // Entry 1 reduces to 4 bits, where 100 is nearer to the grey of 128 than to black or to the
    // lighter grey.
    F.ComboBoxBitDepth->setCurrentIndex(1);
    EXPECT_EQ(F.PanelNowBitColor->Color(), clGray);
    QTest::mouseClick(F.PanelNowBitColor, Qt::LeftButton);
    EXPECT_EQ(F.NowColor(), clGray);
    EXPECT_EQ(F.ShapeBorder->geometry(), F.PanelColor[27]->geometry().adjusted(-2, -2, 2, 2)) << "the grey swatch of 128";
    F.Start("Color", RGB(1, 2, 3), clWhite, {});
    EXPECT_FALSE(F.ShapeBorder->isVisible()) << "no basic colour is this one";
    // Start does not reset the depth, so it is put back by hand for the tests that follow.
    F.ComboBoxBitDepth->setCurrentIndex(5);

    // Grey has no hue, yet a click on the hue strip sets one.
    F.Start("Color", RGB(90, 90, 90), clWhite, {});
    TColorStrip* Hue = F.Strips[ckHue];
    QTest::mouseClick(Hue, Qt::LeftButton, {}, QPoint(Hue->width() / 2, 8));
    // The hue runs over 1530 steps, so the middle is 765. On a strip of 306 columns one column
    // covers 5 steps, and the tolerance of 3 allows for about half a column.
    EXPECT_NEAR(F.NowHLS().H, 765, 3) << "the middle of the strip, however wide the font makes it";
    F.hide();
}

TEST_F(GColor, PopupGivesSystemColoursAndNone)
{
    F.Start("Color", clRed, clWhite, {});
    const QList<QAction*> Items = F.PopupMenu()->actions();
    ASSERT_EQ(Items.size(), 26);
    // The menu shows the names without the "cl" that captions and ColorToText use.
    EXPECT_EQ(Items[15]->text(), "BtnFace");
    Items[15]->trigger();
    EXPECT_EQ(F.NowColor(), clBtnFace);
    Items.back()->trigger();
    EXPECT_EQ(F.NowColor(), clNone);
    EXPECT_EQ(F.PanelCurrent->Caption(), "clNone");
}

TEST_F(GColor, ModalOkReturnsTheSystemColourItself)
{
    const struct {
        Qt::Key Key;
        bool Result;
    } Cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Key);
        TColor Color = clBtnFace;
        // Queued before the call because GetColor blocks in its own event loop; the key press runs
        // inside that loop and ends it.
        QTimer::singleShot(0, [&] { QTest::keyClick(&F, C.Key); });
        EXPECT_EQ(GetColor("Color", Color, clWhite), C.Result);
        EXPECT_EQ(Color, clBtnFace);
        EXPECT_FALSE(F.isVisible());
    }
    TColor Color = clBtnFace;
    QTimer::singleShot(0, [&] {
        // Changing one channel replaces the system colour by a plain one. Only blue is compared,
        // as the other two channels depend on the system's palette.
        Type(F.EditB, "7");
        QTest::keyClick(&F, Qt::Key_Return);
    });
    EXPECT_TRUE(GetColor("Color", Color, clWhite));
    EXPECT_EQ(GetBValue(Color), 7);
}

TEST_F(GColor, LiveFormAppliesAtOnceAndCancelRestores)
{
    std::vector<TColor> Applied;
    TColor Color = clBlue;
    // With a callback GetColor returns at once and leaves the form open, so the following lines
    // can drive it directly instead of through a timer.
    EXPECT_TRUE(GetColor("Grate Color", Color, clWhite, [&](TColor V) { Applied.push_back(V); }));
    EXPECT_TRUE(F.isVisible());
    EXPECT_TRUE(F.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Applied, std::vector<TColor>{clBlue}) << "the starting colour is applied once";
    // Emptying the edit may apply something as well, so only the last applied colour is compared.
    Type(F.EditR, "9");
    EXPECT_EQ(Applied.back(), RGB(9, 0, 255));
    QTest::mouseClick(F.ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(Applied.back(), clBlue);
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(Color, clBlue) << "the live form never writes the colour";
}

TEST_F(GColor, BitDepthAndFormatAreKeptInTheSettings)
{
    TMemorySettings Settings;
    SetGColorSettings(&Settings);
    F.Start("Color", clRed, clWhite, {});
    F.show();
    F.ComboBoxBitDepth->setCurrentIndex(2);
    F.ComboBoxNF->setCurrentIndex(1);
    F.close();
    // From here F refers to a freed form; the new one can know the two choices only from the
    // settings.
    FreeGColorForm();
    TfGColor& Again = *GColorForm();
    EXPECT_EQ(Again.ComboBoxBitDepth->currentText(), "15 bit");
    EXPECT_EQ(Again.ComboBoxNF->currentText(), "Hexadecimal");
    // The settings are a local object and must be detached before they go out of scope. Freeing
    // the form as well keeps 15 bit and hexadecimal out of the next test.
    SetGColorSettings(nullptr);
    FreeGColorForm();
}

} // namespace
