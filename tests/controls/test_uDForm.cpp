// The window base: placement rules, icon by name, background modes, centring, full screen.
#include "uDForm.h"
#include "uFiles.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(KeepInArea, MovesTheFormIntoTheWorkArea)
{
    // The braces give x, y, width and height. In "beyond the right" the form ends at 700 + 200 =
    // 900, past 800, so x becomes 800 - 200 = 600.
    const QRect Work(0, 0, 800, 600);
    const struct {
        const char* Name;
        QRect Form;
        QPoint Expected;
    } Cases[] = {
        {"inside", {100, 100, 200, 100}, {100, 100}},
        {"beyond the right", {700, 100, 200, 100}, {600, 100}},
        {"below the bottom", {100, 550, 200, 100}, {100, 500}},
        {"left and above", {-50, -20, 200, 100}, {0, 0}},
        {"wider than the work area: left edge at its left", {300, 10, 1000, 100}, {0, 10}},
        {"taller than the work area: top edge at its top", {10, 300, 100, 900}, {10, 0}},
    };
    // The two oversize cases fix the order of the clamps. Pulling the 1000 wide form in from the
    // right alone would give 800 - 1000 = -200; the left edge has the last word and makes it 0.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(KeepInArea(C.Form, Work), C.Expected);
    }
    // The limits are measured from the area's own corner: 1000 + 50 stays within 800 + 400 and 800
    // + 50 within 600 + 300, so nothing moves.
    EXPECT_EQ(KeepInArea({1000, 800, 50, 50}, QRect(800, 600, 400, 300)), QPoint(1000, 800));
}

TEST(CenterOver, HalvesTowardsZero)
{
    // Half the spare room is added to the reference's corner: (301 - 100) / 2 is 100, so x is 10 +
    // 100, and (151 - 50) / 2 is 50, so y is 20 + 50.
    EXPECT_EQ(CenterOver({100, 50}, QRect(10, 20, 301, 151)), QPoint(110, 70));
    // A form larger than the reference: -1 div 2 is 0, not -1.
    EXPECT_EQ(CenterOver({101, 51}, QRect(0, 0, 100, 50)), QPoint(0, 0));
    // -3 / 2 truncates to -1, where rounding down would give -2.
    EXPECT_EQ(CenterOver({103, 53}, QRect(0, 0, 100, 50)), QPoint(-1, -1));
}

TEST(FormIconFile, NamedAfterTheForm)
{
    EXPECT_EQ(FormIconFile("fAbout", "Corvane", "/g/"), "/g/About.ico");
    EXPECT_EQ(FormIconFile("Options", "Corvane", "/g/"), "/g/Options.ico");
    // The main form takes the second argument instead of its own name. The comparison covers the
    // whole name, which is why fMainly below just loses its f.
    EXPECT_EQ(FormIconFile("fMain", "Corvane", "/g/"), "/g/Corvane.ico");
    EXPECT_EQ(FormIconFile("fMainly", "Corvane", "/g/"), "/g/Mainly.ico");
}

class Form : public testing::Test {
protected:
    void SetUp() override
    {
        F.resize(40, 30);
        F.SetBackground(baStandard);
        F.SetColor(clRed);
        F.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    }

    TDForm F;
};

TEST_F(Form, BackBitmapFollowsTheBackgroundMode)
{
    // One reference serves the whole test, so emptying and rebuilding must happen in this same
    // object.
    TDBitmap& B = F.BackBitmap();
    ASSERT_EQ(B.Width(), 40);
    ASSERT_EQ(B.Height(), 30);
    EXPECT_EQ(*B.GetPixelAddr(39, 29), B.ColorToRGBStack(clRed));
    EXPECT_EQ(F.grab().toImage().pixelColor(20, 15), QColor(255, 0, 0));
    F.SetBackground(baNone);
    EXPECT_TRUE(B.Empty());
    F.SetBackground(baGradient);
    EXPECT_EQ(B.Width(), 40);
    EXPECT_EQ(B.Height(), 30);
}

TEST_F(Form, BackBitmapIsRebuiltOnlyWhenSizeOrColourChange)
{
    TDBitmap& B = F.BackBitmap();
    // One blue pixel marks the bitmap. A rebuild would paint it over in the form's red, so finding
    // it after the update shows that nothing was redrawn.
    B.Bar(0, 0, 0, 0, clBlue, ef16);
    F.UpdateBackBitmap(false);
    EXPECT_EQ(*B.GetPixelAddr(0, 0), B.ColorToRGBStack(clBlue));
    F.SetColor(clGreen);
    F.UpdateBackBitmap(false);
    EXPECT_EQ(*B.GetPixelAddr(0, 0), B.ColorToRGBStack(clGreen));
    F.resize(50, 35);
    QApplication::processEvents();
    EXPECT_EQ(B.Width(), 50);
    EXPECT_EQ(B.Height(), 35);
}

TEST_F(Form, UserBackgroundIsPaintedByTheOwner)
{
    F.SetBackground(baUser);
    // The handler ignores its painter and draws into the back bitmap, so the blue reaches the grab
    // only if the form copies the bitmap out after calling OnPaint.
    F.OnPaint = [](TDForm& Sender, QPainter&) { Sender.BackBitmap().Bar(clBlue, ef16); };
    EXPECT_EQ(F.grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
}

TEST_F(Form, CentresInTheWorkAreaOrOverTheMainWindow)
{
    // The only window, whether it is active or the main form, centres in the work area.
    const QRect Work = F.screen()->availableGeometry();
    SetMainForm(&F);
    EXPECT_EQ(F.CenterPoint(), CenterOver(F.frameGeometry().size(), Work));
    TDForm Dialog;
    Dialog.resize(20, 10);
    F.move(100, 100);
    Dialog.Center();
    EXPECT_EQ(Dialog.pos(), CenterOver(Dialog.frameGeometry().size(), F.frameGeometry()));
    // The main form is set outside the fixture while F dies with the test, so the pointer is taken
    // back first.
    SetMainForm(nullptr);
}

// Without a window manager nothing else places a window: a dialog nobody moved opens centred
// on the main window; a placed dialog and a plain window keep their places.
TEST_F(Form, AnUnplacedDialogOpensCentredOnTheMainWindow)
{
    F.setGeometry(200, 150, 300, 200);
    F.show();
    SetMainForm(&F);
    const struct {
        const char* Name;
        Qt::WindowType Type;
        bool Placed;
        bool Centred;
    } Cases[] = {
        {"dialog", Qt::Dialog, false, true},
        {"placed dialog", Qt::Dialog, true, false},
        {"plain window", Qt::Window, false, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDForm Dialog(&F);
        Dialog.setWindowFlags(C.Type);
        Dialog.resize(100, 60);
        if (C.Placed)
            Dialog.move(10, 20);
        Dialog.show();
        // Worked out after show, when the frame's size is known. Without a frame it is (300, 220):
        // 200 + (300 - 100) / 2 and 150 + (200 - 60) / 2.
        const QPoint Centred = CenterOver(Dialog.frameGeometry().size(), F.frameGeometry());
        EXPECT_EQ(Dialog.pos() == Centred, C.Centred) << Dialog.pos().x() << "," << Dialog.pos().y();
    }
    SetMainForm(nullptr);
}

TEST_F(Form, ShowingKeepsAnOversizeFormInTheWorkArea)
{
    const QRect Work = F.screen()->availableGeometry();
    TDForm Wide;
    Wide.resize(Work.width() + 100, 50);
    Wide.move(Work.left() + 30, Work.top() + 10);
    Wide.show();
    // The same rule as in KeepInArea for a form that is too wide: the left edge wins and the 30
    // pixel offset is lost.
    EXPECT_EQ(Wide.pos().x(), Work.left());
}

TEST_F(Form, FullScreenRestoresThePlacement)
{
    F.move(30, 40);
    const QRect Before = F.geometry();
    F.SetFullScreen(true);
    QApplication::processEvents();
    EXPECT_TRUE(F.isFullScreen());
    // Asking for a display-mode switch while full screen neither leaves full screen nor
    // forgets the placement to come back to.
    EXPECT_FALSE(F.ChangeMode());
    F.SetChangeMode(true);
    QApplication::processEvents();
    EXPECT_TRUE(F.ChangeMode());
    EXPECT_TRUE(F.isFullScreen());
    EXPECT_TRUE(F.FullScreen());
    F.SetFullScreen(false);
    QApplication::processEvents();
    EXPECT_FALSE(F.isFullScreen());
    EXPECT_EQ(F.geometry(), Before);
}

TEST_F(Form, AlignHelpersKeepEightPixels)
{
    F.resize(200, 100);
    QWidget Child(&F);
    Child.setGeometry(20, 10, 50, 30);
    F.AlignControlRight(&Child);
    // The left edge stays at 20 and the width grows to 172. The bottom helper has two ways: with
    // true it moves the child to y 62 at its old height, with false it keeps y and stretches the
    // height to 82.
    EXPECT_EQ(Child.width(), 200 - 20 - 8);
    F.AlignControlBottom(&Child, true);
    EXPECT_EQ(Child.y(), 100 - 30 - 8);
    EXPECT_EQ(Child.height(), 30);
    Child.move(20, 10);
    F.AlignControlBottom(&Child, false);
    EXPECT_EQ(Child.height(), 100 - 10 - 8);
    const QRect Aligned = Child.geometry();
    F.AlignControl(&Child, Qt::RightEdge | Qt::BottomEdge);
    EXPECT_EQ(Child.geometry(), Aligned);
}

TEST(FormOptions, AssigningTheHandlerReadsTheOptions)
{
    TDForm Window;
    std::vector<bool> Calls;
    Window.SetOnRWOptions([&](TDForm& Sender, bool Save) {
        EXPECT_EQ(&Sender, &Window);
        Calls.push_back(Save);
    });
    // Assigning a handler calls it at once with Save false. The empty handler assigned further
    // down must not be called, so the count stays at 2.
    EXPECT_EQ(Calls, std::vector<bool>{false});
    Window.OnRWOptions()(Window, true);
    EXPECT_EQ(Calls, (std::vector<bool>{false, true}));
    Window.SetOnRWOptions({});
    EXPECT_EQ(Calls.size(), 2u);
}

TEST_F(Form, IconIsLoadedByName)
{
    const QString Dir = GraphDir();
    ASSERT_TRUE(QDir().mkpath(Dir));
    QImage Icon(16, 16, QImage::Format_ARGB32);
    Icon.fill(Qt::green);
    ASSERT_TRUE(Icon.save(Dir + "/TestIcon.ico"));
    TDForm Named;
    // Setting the object name is enough to load the icon, before the form is shown; fTestIcon
    // leads to TestIcon.ico by the rule of FormIconFile.
    Named.setObjectName("fTestIcon");
    EXPECT_FALSE(Named.windowIcon().isNull());
    TDForm Unnamed;
    Unnamed.setObjectName("fNoSuchIcon");
    EXPECT_TRUE(Unnamed.windowIcon().availableSizes().isEmpty());
    QFile::remove(Dir + "/TestIcon.ico");
}

TEST(FormFunctions, VisibleFreeAndFront)
{
    auto* F = new TDForm;
    EXPECT_FALSE(FormVisible(F));
    BringFormToFront(F);
    EXPECT_TRUE(FormVisible(F));
    BringFormToFront(F);
    EXPECT_TRUE(FormVisible(F));
    // FreeForm sets the caller's pointer to null, and both FormVisible and a second FreeForm have
    // to accept that null.
    FreeForm(F);
    EXPECT_EQ(F, nullptr);
    EXPECT_FALSE(FormVisible(F));
    FreeForm(F);  // twice is harmless
}

}  // namespace

namespace {

// A holder whose two halves meet and fill it, as an up-down control's arrows do: scaled by any
// font, the halves still meet, fill their holder and stay inside it.
TEST(ScaleDesignedLayout, NestedControlsKeepTouchingTheirHolderAtEveryScale)
{
    for (const int Pixels : {11, 12, 13, 15, 16, 19, 21, 23}) {
        SCOPED_TRACE(testing::Message() << Pixels << " pixels");
        TDForm Form;
        QFont Font = Form.font();
        Font.setFamilies({QStringLiteral("Liberation Sans")});
        Font.setPixelSize(Pixels);
        Form.setFont(Font);
        Form.setFixedSize(335, 193);
        auto* Holder = new QWidget(&Form);
        Holder->setGeometry(146, 24, 17, 21);
        auto* Up = new QWidget(Holder);
        Up->setGeometry(0, 0, 17, 10);
        auto* Down = new QWidget(Holder);
        Down->setGeometry(0, 10, 17, 11);
        Form.ScaleDesignedLayout();
        EXPECT_EQ(Holder->geometry(), Form.Designed(QRect(146, 24, 17, 21)));
        // QRect::bottom() is the last row inside, hence the + 1. Rounding each height by itself
        // would break this: at a scale of 1.25 the heights 10 and 11 become 13 and 14, together
        // 27, in a holder of 21 that becomes 26.
        EXPECT_EQ(Up->geometry().bottom() + 1, Down->y());
        EXPECT_EQ(Down->geometry().bottom(), Holder->height() - 1);
        EXPECT_EQ(Up->width(), Holder->width());
        EXPECT_EQ(Form.size(), Form.Designed(QSize(335, 193)));
    }
}

} // namespace
