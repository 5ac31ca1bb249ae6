// The owner-drawn button: geometry rules, its look on small bitmaps, clicks, keys and sounds.
#include "uDButton.h"

#include "../PixelColor.h"
#include "uDForm.h"
#include "uEventSound.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The three-argument form returns the active border as Default, the inactive border as Cancel and
// their even mix as Both, provided the three inputs differ. As soon as two of them coincide, a
// frame would be invisible or ambiguous, so the fixed trio of green, red and yellow is expected
// instead.
TEST(ButtonFrameColors, TellsDefaultFromCancelWhenTheBordersDiffer)
{
    // These literals are in 0x00BBGGRR order, so 0x00FF00 below is green and 0x0000FF is red, not
    // blue.
    const TColor Face = 0xF0F0F0, Active = 0xB4B4B4, Inactive = 0xFCF7F4;
    const struct {
        const char* Name;
        TColor Face, Active, Inactive;
        TButtonFrameColors Expected;
    } Cases[] = {
        {"distinct", Face, Active, Inactive, {Active, Inactive, MixColors(Active, Inactive)}},
        {"face is the active border", Face, Face, Inactive, {0x00FF00, 0x0000FF, clYellow}},
        {"face is the inactive border", Face, Active, Face, {0x00FF00, 0x0000FF, clYellow}},
        {"borders equal", Face, Active, Active, {0x00FF00, 0x0000FF, clYellow}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(ButtonFrameColors(C.Face, C.Active, C.Inactive), C.Expected);
    }
}

// The form without arguments works from the current palette. The three inequalities come first
// because a palette that breaks one of them would bring in the fixed colours, and the last two
// checks would then fail for that reason.
TEST(ButtonFrameColors, ThePaletteKeepsTheTwoBordersApart)
{
    const TColor Face = ColorToRGB(clBtnFace);
    const TColor Active = ColorToRGB(clActiveBorder), Inactive = ColorToRGB(clInactiveBorder);
    EXPECT_NE(Active, Inactive);
    EXPECT_NE(Active, Face);
    EXPECT_NE(Inactive, Face);
    EXPECT_EQ(ButtonFrameColors().Default, Active);
    EXPECT_EQ(ButtonFrameColors().Cancel, Inactive);
}

TEST(ButtonGeometry, ShapeAndPictureSize)
{
    // A wide button gets rounded corners, a square one gets 0 and keeps its plain rectangle.
    EXPECT_EQ(ButtonEllipseSize(75, 25), 12);
    EXPECT_EQ(ButtonEllipseSize(20, 20), 0);
    EXPECT_FALSE(IsSmallButton(23, 20));
    EXPECT_TRUE(IsSmallButton(22, 22));
    // The room for a picture is the height less 6. At height 16 that is 10, so a 30 x 20 picture
    // becomes 30 * 10 / 20 = 15 wide and 10 high. At height 25 a 1 x 1000 picture would be 19 /
    // 1000 wide, which rounds to nothing. The empty braces stand for a default QSize, which is -1
    // x -1 and not 0 x 0, so the function has to return an invalid size when there is nothing to
    // draw.
    const struct {
        const char* Name;
        QSize Picture;
        int Height;
        QSize Expected;
    } Cases[] = {
        {"fits", {16, 16}, 25, {16, 16}},
        {"scaled to the height less 6", {40, 40}, 25, {19, 19}},
        {"proportions kept and rounded", {30, 20}, 16, {15, 10}},
        {"button too low for any picture", {40, 20}, 6, {}},
        {"button lower than its border", {40, 20}, 2, {}},
        {"empty picture", {0, 0}, 25, {}},
        {"thin picture scales to nothing", {1, 1000}, 25, {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(ButtonGlyphSize(C.Picture, C.Height), C.Expected);
    }
}

// With margin 6, spacing 2 and a 10 pixel picture, a picture on the left sits at x = 6 and pushes
// the text's left edge by 6 + 10 + 2, from 2 to 20. On the right it sits at 75 - 10 - 6 = 59, and
// the text's right edge moves by 10 + 2 only, from 72 to 60. Top and bottom follow the same two
// rules. Across the layout direction the picture is centred with rounding up: (75 - 10 + 1) / 2 =
// 33. Without a caption it is centred both ways and the text rectangle is returned unchanged.
TEST(ButtonGeometry, PicturePlacement)
{
    const TRect R{2, 2, 72, 22};
    const QSize Client(75, 25), Glyph(10, 10);
    const struct {
        TButtonLayout Layout;
        bool Caption;
        QPoint Pos;
        TRect Text;
    } Cases[] = {
        {blGlyphLeft, true, {6, 8}, {20, 2, 72, 22}},
        {blGlyphRight, true, {59, 8}, {2, 2, 60, 22}},
        {blGlyphTop, true, {33, 6}, {2, 20, 72, 22}},
        {blGlyphBottom, true, {33, 9}, {2, 2, 72, 10}},
        {blGlyphLeft, false, {33, 8}, R},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(int(C.Layout));
        const TGlyphPlace P = PlaceButtonGlyph(C.Layout, Client, Glyph, C.Caption, 6, 2, R);
        EXPECT_EQ(P.Pos, C.Pos);
        EXPECT_EQ(P.TextRect, C.Text);
    }
}

TEST(ButtonCaption, AcceleratorAndNameCaption)
{
    EXPECT_EQ(PrepareButtonCaption("OK", "ButtonOk"), "&OK");
    EXPECT_EQ(PrepareButtonCaption("&Cancel", "ButtonCancel"), "&Cancel");
    EXPECT_EQ(PrepareButtonCaption("C&ur", "ButtonCur"), "C&ur") << "its own accelerator stays the only one";
    EXPECT_EQ(PrepareButtonCaption("Save && Close", "ButtonSave"), "&Save && Close");
    EXPECT_EQ(PrepareButtonCaption("/...", "ButtonSysInfo"), "&Sys Info...");
    EXPECT_EQ(PrepareButtonCaption("", "Button1"), "");
}

class Button : public testing::Test {
protected:
    void Show(int W, int H, const QString& Caption = QString())
    {
        B.setObjectName("ButtonTest");
        B.SetCaption(Caption);
        B.resize(W, H);
        B.show();
        // A fatal assertion inside a helper leaves the helper, not the calling test, so after a
        // failure here the test body still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&B));
        // A lone window takes the focus; the look without it is the one checked first.
        B.clearFocus();
        // Nor is the mouse over it, wherever the platform put the cursor.
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(&B, &Leave);
        Refresh();
    }
    // repaint() paints before it returns, whereas update() would wait for the event loop. A test
    // must call this after changing a property and before reading pixels with At().
    void Refresh()
    {
        B.repaint();
    }
    // Pixels come from the button's own bitmap and not from the screen, so overlapping windows
    // cannot disturb them.
    TColor At(int X, int Y) const { return PixelColor(B.Bitmap(), X, Y); }

    TDButton B;
};

TEST_F(Button, SmallButtonIsFlatAndLightensWhenDown)
{
    B.SetColor(0x808080);
    Show(20, 20);
    EXPECT_TRUE(B.IsSmall());
    // An empty mask means that the widget keeps its full rectangle.
    EXPECT_TRUE(B.mask().isEmpty());
    EXPECT_EQ(At(10, 10), 0x808080u);
    EXPECT_EQ(At(0, 10), 0x808080u) << "a small button's border is its face colour";
    B.SetDown(true);
    Refresh();
    EXPECT_EQ(At(10, 10), LighterColor(0x808080));
    // Pressed, the border looks sunken: shadow outside and highlight inside, the reverse of the
    // raised order tested on the rounded button.
    EXPECT_EQ(At(0, 10), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(1, 10), ColorToRGB(clBtnHighlight));
}

TEST_F(Button, RoundedButtonHasARegionAndRaisedBorder)
{
    Show(75, 25);
    EXPECT_EQ(B.EllipseSize(), 12);
    EXPECT_FALSE(B.mask().contains(QPoint(0, 0))) << "the corner lies outside the region";
    // Column 37 is the middle of the 75 pixels, well away from the rounded corners, so the rows
    // read below cross straight edges.
    EXPECT_TRUE(B.mask().contains(QPoint(37, 12)));
    EXPECT_EQ(At(37, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(37, 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(37, 24), ColorToRGB(clBtnHighlight));
}

TEST_F(Button, DefaultAndCancelFrames)
{
    Show(75, 25);
    // Row 2 lies just inside the two border rows. Without a frame it shows the face, so the face
    // has to be sampled before the flags are set. The last case clears both flags again and proves
    // that the frame disappears.
    const TColor Face = At(37, 2);
    const TButtonFrameColors Frames = ButtonFrameColors();
    const struct {
        bool Default, Cancel;
        TColor Expected;
    } Cases[] = {{true, false, Frames.Default}, {false, true, Frames.Cancel}, {true, true, Frames.Both},
                 {false, false, Face}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Default << C.Cancel);
        B.SetDefault(C.Default);
        B.SetCancel(C.Cancel);
        Refresh();
        EXPECT_EQ(At(37, 2), C.Expected);
    }
}

TEST_F(Button, FocusAndHotHighlight)
{
    Show(75, 25);
    const TColor Plain = At(37, 12);
    B.setFocus();
    // hasFocus() is true only in the active window, so setFocus() alone would not be enough for
    // the highlight.
    QApplication::setActiveWindow(&B);
    Refresh();
    ASSERT_TRUE(B.hasFocus());
    EXPECT_EQ(At(37, 12), MixColors(Plain, ColorToRGB(clHighlight))) << "half and half with the highlight";
    B.clearFocus();
    // The enter event is sent by hand, which spares the test from moving the real cursor.
    QEnterEvent Enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&B, &Enter);
    EXPECT_TRUE(B.HighNow());
    Refresh();
    EXPECT_EQ(At(37, 12), Plain) << "a button without caption or picture is not highlighted";
    B.SetCaption("x");
    Refresh();
    // The sample is taken at column 12, left of the centred "x", so that the letter's own pixels
    // do not count.
    EXPECT_GT(GetGValue(At(12, 12)), GetGValue(Plain)) << "the hot highlight adds to the face";
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&B, &Leave);
    EXPECT_FALSE(B.HighNow());
}

TEST_F(Button, PictureIsOpaqueWhenEnabledAndFaintWhenNot)
{
    Show(75, 25);
    // The picture is centred like any picture without a caption: X = 34 and Y = 9. Four pixels
    // further in is the middle of the red square. The face must be read there before the picture
    // covers it.
    const int X = (75 - 8 + 1) / 2, Y = (25 - 8 + 1) / 2;
    const TColor Face = At(X + 4, Y + 4);
    QImage Picture(8, 8, QImage::Format_RGB32);
    Picture.fill(QColor(255, 0, 0));
    B.SetGlyph(Picture);
    EXPECT_EQ(B.Margin(), 6);
    EXPECT_EQ(B.Spacing(), 2);
    Refresh();
    EXPECT_EQ(At(X + 4, Y + 4), 0x0000FFu);
    B.SetEnabled(false);
    Refresh();
    // A quarter of the picture over the face, within the blend's rounding.
    const TColor Faint = At(X + 4, Y + 4), Expected = MixColors(0x0000FF, Face, 4 * 4096, 12 * 4096);
    // The channels are compared one by one, because a difference of 1 in green or blue would be a
    // large difference in the packed number.
    EXPECT_NEAR(GetRValue(Faint), GetRValue(Expected), 1);
    EXPECT_NEAR(GetGValue(Faint), GetGValue(Expected), 1);
    EXPECT_NEAR(GetBValue(Faint), GetBValue(Expected), 1);
}

TEST_F(Button, PictureOfALowButtonIsDropped)
{
    // A height of 5 less 6 leaves no room, so the picture is refused when it is set and Glyph()
    // stays null, just as for a null image.
    Show(30, 5);
    QImage Picture(8, 8, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    B.SetGlyph(Picture);
    EXPECT_EQ(B.Glyph(), nullptr);
    B.SetGlyph(QImage());
    EXPECT_EQ(B.Glyph(), nullptr);
}

TEST_F(Button, LongCaptionBecomesTheHint)
{
    Show(40, 25, "A very long caption indeed");
    EXPECT_EQ(B.toolTip(), "A very long caption indeed");
    // The hint has to go again once the caption fits, or the old long text would stay on the
    // button.
    B.SetCaption("&Ok");
    Refresh();
    EXPECT_TRUE(B.toolTip().isEmpty());
}

TEST_F(Button, ToggleFlipsBeforeOnClickAndDisabledIgnoresClicks)
{
    Show(75, 25, "Sounds");
    EXPECT_EQ(B.text(), "&Sounds");
    B.SetAutoChange(true);
    std::vector<bool> Seen;
    // The handler records Down() while the click is being handled. Starting from up, two clicks
    // give true, then false, which holds only if the state flips before OnClick runs.
    B.OnClick = [&](QObject*) { Seen.push_back(B.Down()); };
    QTest::mouseClick(&B, Qt::LeftButton);
    QTest::mouseClick(&B, Qt::LeftButton);
    EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
    B.SetEnabled(false);
    QTest::mouseClick(&B, Qt::LeftButton);
    EXPECT_EQ(Seen.size(), 2u);
    B.setFocus();
    // SetEnabled(false) is the button's own state and leaves Qt's isEnabled() true. Disabling the
    // widget in Qt would stop it from taking the focus.
    EXPECT_TRUE(B.focusPolicy() != Qt::NoFocus && B.isEnabled()) << "a disabled button can still take the focus";
}

TEST_F(Button, PressAndReleasePlayOneSoundEach)
{
    std::vector<int> Played;
    SetEventSoundHandler([&](int Index, int, int Width) {
        Played.push_back(Index);
        EXPECT_GT(Width, 0);
    });
    // The handler is installed before the button is shown, so a sound caused by mere showing would
    // be caught too. The extra repaints below prove that painting the same state again plays
    // nothing.
    Show(75, 25, "OK");
    QTest::mousePress(&B, Qt::LeftButton);
    B.repaint();
    B.repaint();
    QTest::mouseRelease(&B, Qt::LeftButton);
    B.repaint();
    // The handler holds a reference to the local Played, so it must be removed before the test
    // returns.
    SetEventSoundHandler({});
    EXPECT_EQ(Played, (std::vector<int>{1, 0})) << "pressing plays event 1, releasing event 0";
}

TEST(ButtonOnForm, EnterAndEscapeCloseAModalForm)
{
    const struct {
        Qt::Key Key;
        int Expected;
    } Cases[] = {{Qt::Key_Return, mrOk}, {Qt::Key_Escape, mrCancel}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Key);
        TDForm Form;
        Form.resize(200, 100);
        auto* Ok = new TDButton(&Form);
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        auto* Cancel = new TDButton(&Form);
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Cancel->move(80, 0);
        auto* Edit = new QWidget(&Form);
        Edit->setFocusPolicy(Qt::StrongFocus);
        Edit->move(0, 50);
        // ShowModal() blocks until the form closes. The zero timer is therefore queued first and
        // fires inside the modal loop; set after the call, it would never run.
        QTimer::singleShot(0, [&] {
            // With the focus on a plain widget, neither button handles the key itself. The form
            // has to find the default button for Return and the cancel button for Escape.
            Edit->setFocus();
            QTest::keyClick(&Form, C.Key);
        });
        EXPECT_EQ(Form.ShowModal(), C.Expected);
        EXPECT_FALSE(Form.isVisible());
    }
}

TEST(ButtonOnForm, CloseBoxCancelsAModalForm)
{
    TDForm Form;
    QTimer::singleShot(0, [&] { Form.close(); });
    EXPECT_EQ(Form.ShowModal(), mrCancel);
}

TEST(ButtonSounds, RegisteredDisabledAtStartUpAndHandedToALaterRegistry)
{
    std::vector<std::pair<QStringList, bool>> Seen;
    // The sounds were registered before this registrar existed, so being called at once shows that
    // earlier registrations are kept and handed over. The lambda refers to Seen, so it is removed
    // before Seen goes out of scope.
    SetEventSoundRegistrar([&](const QStringList& Names, bool Disabled) { Seen.emplace_back(Names, Disabled); });
    SetEventSoundRegistrar({});
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.front().first, (QStringList{"BDown", "BUp"})) << "the button's events come first: indices 0 and 1";
    EXPECT_TRUE(Seen.front().second);
}

} // namespace
