// The painted label: frame and face without a caption, segment digits, effects, accelerator.
#include "uDLabel.h"

#include "uDEdit.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A label of the default 64 x 64 pixels, painted at once.
class Label : public testing::Test {
protected:
    void SetUp() override
    {
        L.SetColor(clSilver);
        L.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&L));
    }

    void Fill()
    {
        L.Invalidate();
        L.repaint();
    }

    TPixel At(int X, int Y) const { return *L.Bitmap().GetPixelAddr(X, Y); }
    TPixel Pixel(TColor C) const { return L.Bitmap().ColorToRGBStack(C); }

    // Every pixel of the back buffer.
    std::vector<TPixel> Pixels() const
    {
        std::vector<TPixel> P;
        for (int Y = 0; Y < L.height(); ++Y)
            for (int X = 0; X < L.width(); ++X)
                P.push_back(At(X, Y));
        return P;
    }

    TDLabel L;
};

TEST_F(Label, RaisedBevelLightTopLeftDarkBottomRight)
{
    Fill();
    ASSERT_EQ(L.width(), 64);
    EXPECT_EQ(At(10, 0), Pixel(clBtnHighlight));
    EXPECT_EQ(At(0, 10), Pixel(clBtnHighlight));
    EXPECT_EQ(At(10, 63), Pixel(clBtnShadow));
    EXPECT_EQ(At(63, 10), Pixel(clBtnShadow));
    L.SetBevelOuter(bvLowered);
    Fill();
    EXPECT_EQ(At(10, 0), Pixel(clBtnShadow));
    EXPECT_EQ(At(10, 63), Pixel(clBtnHighlight));
}

TEST_F(Label, OnPaintDrawsOverTheFilledLabel)
{
    int Paints = 0;
    L.OnPaint = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &L);
        ++Paints;
        L.Bitmap().Bar(20, 20, 30, 30, clBlue, ef16);
    };
    Fill();
    EXPECT_EQ(Paints, 1);
    EXPECT_EQ(At(25, 25), Pixel(clBlue));
    EXPECT_NE(At(40, 40), Pixel(clBlue));
}

TEST_F(Label, MouseEventsReachTheOwner)
{
    QStringList Events;
    L.OnMouseDown = [&](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
        Events << QString("down %1 %2 %3,%4").arg(int(Button)).arg(Shift.testFlag(Qt::ShiftModifier)).arg(X).arg(Y);
    };
    L.OnMouseUp = [&](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
        Events << QString("up %1 %2,%3").arg(int(Button)).arg(X).arg(Y);
    };
    L.OnMouseMove = [&](QObject*, Qt::KeyboardModifiers, int X, int Y) { Events << QString("move %1,%2").arg(X).arg(Y); };
    L.OnClick = [&](QObject*) { Events << "click"; };
    L.OnDblClick = [&](QObject*) { Events << "dblclick"; };

    QTest::mouseClick(&L, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    EXPECT_EQ(Events, QStringList({"down 1 1 5,6", "click", "up 1 5,6"}));
    Events.clear();
    QTest::mouseClick(&L, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    EXPECT_EQ(Events, QStringList({"down 2 0 7,8", "up 2 7,8"}));  // only the left button clicks
    Events.clear();
    // A double click as Qt delivers it: a click, then a press and the double click, then the
    // release, which is no second click.
    QTest::mouseClick(&L, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    QTest::mousePress(&L, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    QTest::mouseDClick(&L, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    QTest::mouseRelease(&L, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    EXPECT_EQ(Events, QStringList({"down 1 0 9,9", "click", "up 1 9,9", "down 1 0 9,9", "dblclick", "up 1 9,9"}));
    Events.clear();
    // Released away from the label: no click.
    QTest::mousePress(&L, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&L, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    EXPECT_EQ(Events, QStringList({"down 1 0 10,10", "up 1 100,10"}));
    Events.clear();
    QTest::mouseMove(&L, QPoint(20, 21));
    EXPECT_EQ(Events, QStringList({"move 20,21"}));
}

// A transparent label on a green panel: the panel shows through the face, not the frame.
TEST(TransparentLabel, LetsThePanelShowThroughItsFace)
{
    QWidget Panel;
    Panel.resize(100, 80);
    QPalette Green = Panel.palette();
    Green.setColor(QPalette::Window, QColor(0, 200, 0));
    Panel.setPalette(Green);
    Panel.setAutoFillBackground(true);
    TDLabel* Label = new TDLabel(&Panel);
    Label->setGeometry(10, 10, 64, 40);
    Label->SetColor(clSilver);
    Label->SetCaption("WWW");
    Panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
    const QPoint Face(10 + 60, 10 + 5);  // right of the caption, inside the bevel
    EXPECT_NE(Panel.grab().toImage().pixelColor(Face), QColor(0, 200, 0));
    Label->SetTransparent(true);
    const QImage Shown = Panel.grab().toImage();
    EXPECT_EQ(Shown.pixelColor(Face), QColor(0, 200, 0));
    EXPECT_NE(Shown.pixelColor(10, 20), QColor(0, 200, 0));  // the raised bevel
    int Caption = 0;  // caption pixels in the label's middle row
    for (int X = 12; X < 72; ++X)
        Caption += Shown.pixelColor(X, 30) != QColor(0, 200, 0);
    EXPECT_GT(Caption, 3);
}

TEST_F(Label, EmptyCaptionDrawsFrameAndFaceOnly)
{
    L.SetBorderStyle(bsSingle);
    L.SetBevelInner(bvLowered);
    L.SetBorderWidth(2);
    L.SetCaption("");
    Fill();
    // The face is a gradient between lighter and darker shades of the colour.
    EXPECT_NE(At(32, 32), Pixel(clSilver));
    EXPECT_EQ(At(10, 0), Pixel(clBtnShadow));  // the border's outer frame
    EXPECT_EQ(At(10, 1), Pixel(cl3DDkShadow));
    EXPECT_EQ(At(10, 2), Pixel(clBtnHighlight));  // the raised outer bevel
    EXPECT_EQ(At(10, 3), Pixel(clSilver));        // the border width in the colour
    EXPECT_EQ(At(10, 4), Pixel(clSilver));
    EXPECT_EQ(At(10, 5), Pixel(clBtnShadow));  // the lowered inner bevel
}

TEST_F(Label, CaptionChangesThePictureUnlessHidden)
{
    L.SetColor(clNone);  // no face: the pixels stay as the base fill left them
    L.SetBevelOuter(bvNone);
    L.SetFontEffect(ef00);
    L.SetCaption("Tau");
    Fill();
    const std::vector<TPixel> Hidden = Pixels();
    L.SetFontEffect(ef16);
    Fill();
    EXPECT_NE(Pixels(), Hidden);
}

TEST_F(Label, SevenInEightEightLightsTheRightCell)
{
    L.Displ().SetFormat("88");
    L.Displ().SetColorA(clRed);
    L.Displ().SetColorD(clBlue);
    L.Displ().SetEnabled(true);
    L.SetCaption("7");
    Fill();
    // Face (1, 1)-(62, 62) inside the bevel, less 1 for the caption: cells start at x 4, the
    // 15 rows high display is centred at y 24; each cell is 8 pixels wide.
    const int Top = 24;
    struct {
        int Segment, X, Y;
        bool LeftLit, RightLit;
    } Cases[] = {
        {0, 3, 0, false, true},   // top
        {1, 0, 3, false, false},  // upper left
        {2, 7, 3, false, true},   // upper right
        {3, 3, 7, false, false},  // middle
        {4, 0, 10, false, false}, // lower left
        {5, 7, 10, false, true},  // lower right
        {6, 3, 14, false, false}, // bottom
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Segment);
        EXPECT_EQ(At(4 + C.X, Top + C.Y), Pixel(C.LeftLit ? clRed : clBlue));
        EXPECT_EQ(At(12 + C.X, Top + C.Y), Pixel(C.RightLit ? clRed : clBlue));
    }
    // Unlit segments are left out with clNone.
    L.Displ().SetColorD(clNone);
    Fill();
    EXPECT_NE(At(4 + 3, Top), Pixel(clBlue));
    EXPECT_EQ(At(12 + 3, Top), Pixel(clRed));
}

TEST_F(Label, SegmentsFollowAlignmentAndLayout)
{
    L.Displ().SetFormat("8");
    L.Displ().SetColorA(clRed);
    L.Displ().SetEnabled(true);
    L.SetCaption("1");
    L.SetAlignment(taRightJustify);
    L.SetLayout(tlBottom);
    Fill();
    // Right: 61 - 8 - 2 = 51; bottom: 61 - 15 - 2 = 44. Segment 2 is column 7, rows 2..5.
    EXPECT_EQ(At(51 + 7, 44 + 3), Pixel(clRed));
    EXPECT_EQ(At(51 + 7, 44 + 10), Pixel(clRed));
}

TEST_F(Label, SetCaptionRepaintsOnlyOnChange)
{
    L.SetCaption("A");
    QApplication::processEvents();
    L.Bitmap().Bar(0, 0, 0, 0, clLime, ef16);
    L.SetCaption("A");
    QApplication::processEvents();
    EXPECT_EQ(At(0, 0), Pixel(clLime));
    L.SetCaption("B");
    QApplication::processEvents();
    EXPECT_NE(At(0, 0), Pixel(clLime));
}

TEST_F(Label, RotatedAndBlendedCaptionsAreDrawn)
{
    L.SetColor(clWhite);
    L.SetBevelOuter(bvNone);
    L.SetCaption("WWW");
    L.setFont(QFont(L.font().family(), 20));
    Fill();
    auto Dark = [&] {
        int N = 0;
        for (TPixel P : Pixels())
            N += (P & 0xFF) < 100;
        return N;
    };
    const int Plain = Dark();
    EXPECT_GT(Plain, 20);
    L.SetFontAngle(256);  // a quarter turn
    Fill();
    EXPECT_GT(Dark(), Plain / 2);
    L.SetFontAngle(0);
    L.SetFontEffect(ef08);  // half the text over the face: nothing dark remains
    Fill();
    EXPECT_EQ(Dark(), 0);
}

TEST(LabelAccelerator, FocusesTheFocusControl)
{
    QWidget Window;
    auto* Lbl = new TDLabel(&Window);
    auto* Edit = new TDEdit(&Window);
    auto* Other = new TDEdit(&Window);
    Edit->move(0, 70);
    Other->move(0, 100);
    Lbl->SetCaption("&Name");
    Lbl->SetFocusControl(Edit);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Other->setFocus();
    QTest::keyClick(&Window, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(Edit->hasFocus());
}

}  // namespace
