// The image view's zoom menu: its items, their enabling and checks, the mirror under a main-menu
// item, the actions, and the live dialogs reached through the zoom hook.
#include "uDImage.h"

#include "uZoomHook.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the zoom menu of a live picture widget with triggered actions and key presses, and checks
// the resulting zoom, display mode and item states. Each test gets a shown parent window, the view
// as its child, and a second menu which CreateZoom fills with copies of the items. The window must
// be exposed and the view painted before a test body runs, because the content's size is only set
// in the fill callback. The dialog hook is state shared between tests, so teardown resets it.
class ZoomMenu : public testing::Test {
protected:
    void SetUp() override
    {
        Parent.setObjectName("PanelM");
        Parent.resize(200, 120);
        View = new TDImage(&Parent);
        View->setObjectName("ScrollImageM");
        View->resize(200, 120);
        // The content is 799 x 239 units, larger than the 200 x 120 view both ways, so at zoom 1
        // and above both scroll bars appear. The lambda reads View when it is called, so the
        // member must be assigned before the first paint.
        View->OnFill = [this](QObject*) { View->SetUserArea(QRect(0, 0, 799, 239)); };
        View->CreateZoom(&Mirror);
        Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        View->repaint();
    }
    // A test's hook lambdas capture its locals by reference. Those locals are gone once the test
    // body returns, so the empty hook has to replace them here.
    void TearDown() override { SetZoomHook({}); }

    QAction* Item(TZoomItem I) const { return View->ZoomItem(I); }

    QWidget Parent;
    QMenu Mirror;
    // Parent owns the view through Qt's parent-child link, so the fixture has no delete of its
    // own.
    TDImage* View = nullptr;
};

TEST_F(ZoomMenu, ThirteenItemsWithSeparatorsNamesAndShortcuts)
{
    // Thirteen items and two separators make 15 actions. Separators take up indices too, which is
    // why the 1:1 item is found at index 4 in the other tests.
    const QList<QAction*> Items = View->PopupMenu()->actions();
    ASSERT_EQ(Items.size(), 15);
    EXPECT_TRUE(Items[2]->isSeparator());
    EXPECT_TRUE(Items[10]->isSeparator());
    const struct {
        TZoomItem Item;
        const char* Text;
        const char* Name;
        QKeySequence Shortcut;
    } Cases[] = {
        {ziZoomIn, "Zoom In", "InZoom", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {ziZoomOut, "Zoom Out", "OutZoom", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {zi1To1, "1:1", "11", QKeySequence(Qt::CTRL | Qt::Key_0)},
        {ziFitImage, "Fit Image", "FitImage", {}},
        {ziZoomTo, "Zoom To...", "ZoomTo", {}},
        {ziGrateColor, "Grate Color...", "GrateColor", {}},
        {ziCopy, "Copy", "Copy", {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(Item(C.Item)->text(), C.Text);
        EXPECT_EQ(Item(C.Item)->objectName(), C.Name);
        EXPECT_EQ(Item(C.Item)->shortcut(), C.Shortcut);
        EXPECT_EQ(Item(C.Item)->data().toInt(), int(C.Item));
    }
    EXPECT_TRUE(View->EnableZoom());
    ASSERT_EQ(Mirror.actions().size(), 15);
    // The copy's object name is the original's with a 1 appended, so the two can be told apart by
    // name.
    EXPECT_EQ(Mirror.actions()[0]->objectName(), "InZoom1");
}

// The zoom keys belong to the picture: an edit box beside it keeps its own Ctrl keys.
TEST_F(ZoomMenu, ShortcutsActWhileThePictureHasTheFocusAndLeaveEditsTheirKeys)
{
    auto* Edit = new QLineEdit(&Parent);
    // A child added after its parent is shown stays hidden until shown itself, and a hidden edit
    // could not take the focus.
    Edit->show();
    // The steps build on each other: zoom goes 1, 2, 4, 2, 1 with the focus on the picture, then
    // has to stay at 1 while the edit has it.
    const struct {
        QWidget* Target;
        int Key;
        double Zoom;
    } Steps[] = {
        {View, Qt::Key_I, 2},    {View, Qt::Key_I, 4}, {View, Qt::Key_U, 2}, {View, Qt::Key_0, 1},
        {Edit, Qt::Key_I, 1},    {Edit, Qt::Key_U, 1}, {Edit, Qt::Key_0, 1},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Key);
        S.Target->setFocus();
        QTest::keyClick(S.Target, Qt::Key(S.Key), Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(View->Zoom(), S.Zoom);
    }
    Edit->setFocus();
    QTest::keyClicks(Edit, "4.5");
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Edit->selectedText(), "4.5");
    QTest::keyClick(Edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit->text(), "");
    QTest::keyClick(Edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View->Zoom(), 1);
}

TEST_F(ZoomMenu, PictureKeysZoomAboutTheMiddleAndFit)
{
    View->SetPictureKeys(true);
    View->ZoomAroundCenter(2);
    View->repaint();
    // The middle of the area the scroll bars leave.
    const QPoint Middle(View->NowMaxWidth() / 2, View->NowMaxHeight() / 2);
    const struct {
        int Key;
        Qt::KeyboardModifiers Mods;
        double Zoom;
    } Steps[] = {
        {Qt::Key_Plus, Qt::NoModifier, 4}, {Qt::Key_Minus, Qt::NoModifier, 2}, {Qt::Key_Plus, Qt::ShiftModifier, 4},
        {Qt::Key_Equal, Qt::NoModifier, 8}, {Qt::Key_Minus, Qt::KeypadModifier, 4},
    };
    // Each step doubles or halves the zoom left by the one before: 2, 4, 2, 4, 8, 4. Both bars
    // stay throughout, so Middle remains the centre of the visible area.
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Key);
        const QPointF Before = View->SToL(Middle);
        QTest::keyClick(View, Qt::Key(S.Key), S.Mods);
        View->repaint();
        EXPECT_DOUBLE_EQ(View->Zoom(), S.Zoom);
        // Offsets are whole pixels, so the content point under the middle may shift slightly; one
        // unit is allowed.
        EXPECT_NEAR(View->SToL(Middle).x(), Before.x(), 1);
        EXPECT_NEAR(View->SToL(Middle).y(), Before.y(), 1);
    }
    QTest::keyClick(View, Qt::Key_Home);
    EXPECT_EQ(View->DisplayMode(), dmFitImage);
}

TEST_F(ZoomMenu, EnablingAndChecksFollowTheZoom)
{
    // A preset is disabled just when the zoom equals it. The second row is the fourth root of 2,
    // which matches no preset, so everything is enabled. The last two rows are the ends of the
    // range, 256 and 1/256, where zooming further in or out is disabled.
    const struct {
        double Zoom;
        bool In, Out, Half, One, Two;
    } Cases[] = {
        {1, true, true, true, false, true},
        {1.189207115002721066, true, true, true, true, true},
        {0.5, true, true, false, true, true},
        {256, false, true, true, true, true},
        {1.0 / 256, true, false, true, true, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Zoom);
        View->SetZoom(C.Zoom);
        EXPECT_EQ(Item(ziZoomIn)->isEnabled(), C.In);
        EXPECT_EQ(Item(ziZoomOut)->isEnabled(), C.Out);
        EXPECT_EQ(Item(zi1To2)->isEnabled(), C.Half);
        EXPECT_EQ(Item(zi1To1)->isEnabled(), C.One);
        EXPECT_EQ(Item(zi1To1)->isChecked(), !C.One);
        EXPECT_EQ(Item(zi2To1)->isEnabled(), C.Two);
        EXPECT_EQ(Mirror.actions()[4]->isEnabled(), C.One) << "the mirror follows";
    }
}

TEST_F(ZoomMenu, ItemsZoomFitAndToggle)
{
    Item(ziZoomIn)->trigger();
    EXPECT_EQ(View->Zoom(), 2);
    // The presets set an absolute zoom: from 2 this gives 0.5, not 1.
    Item(zi1To2)->trigger();
    EXPECT_EQ(View->Zoom(), 0.5);
    Item(ziFitImage)->trigger();
    EXPECT_EQ(View->DisplayMode(), dmFitImage);
    EXPECT_TRUE(Item(ziFitImage)->isChecked());
    View->repaint();
    // Width is the tighter side: 200 / 799 is about 0.25 against 120 / 239, about 0.5. The content
    // then fills the width and takes about 60 rows.
    EXPECT_LE(View->Layout().UserWidth, View->width()) << "the whole content fits";
    EXPECT_LE(View->Layout().UserHeight, View->height());
    Mirror.actions()[4]->trigger();  // "1:1" of the mirror
    EXPECT_EQ(View->Zoom(), 1);
    EXPECT_EQ(View->DisplayMode(), dmCustom);
    // Compared with the earlier state, so the test does not depend on the default.
    const bool Grate = View->Grate();
    Item(ziGrate)->trigger();
    EXPECT_NE(View->Grate(), Grate);
    EXPECT_EQ(Item(ziGrate)->isChecked(), View->Grate());
}

TEST_F(ZoomMenu, LiveDialogsActOnTheViewAtOnce)
{
    // The hook stores the callbacks instead of opening dialogs, so the test can apply values
    // later, as a dialog that stays open would.
    std::function<void(qint64)> ApplyZoom;
    std::function<void(TColor)> ApplyColor;
    qint64 Started = 0;
    TZoomHook Hook;
    Hook.GetNumberLive = [&](const QString& Caption, qint64 Value, qint64 Min, qint64 Def, qint64 Max,
                             std::function<void(qint64)> Apply) {
        // The dialog works in whole thousandths: zoom 1.5 is offered as 1500, the upper limit
        // 256000 is zoom 256, and applying 250 gives 0.25.
        EXPECT_EQ(Caption, "Zoom To (×1000)");
        EXPECT_EQ(Min, 1);
        EXPECT_EQ(Def, 1000);
        EXPECT_EQ(Max, 256000);
        Started = Value;
        ApplyZoom = std::move(Apply);
    };
    Hook.GetColorLive = [&](const QString& Caption, TColor Color, TColor Default, std::function<void(TColor)> Apply) {
        EXPECT_EQ(Caption, "Grate Color");
        EXPECT_EQ(Color, View->GrateColor());
        EXPECT_EQ(Default, clWhite);
        ApplyColor = std::move(Apply);
    };
    SetZoomHook(Hook);
    View->SetZoom(1.5);
    Item(ziZoomTo)->trigger();
    EXPECT_EQ(Started, 1500);
    ASSERT_TRUE(ApplyZoom);
    ApplyZoom(250);
    EXPECT_EQ(View->Zoom(), 0.25);
    Item(ziGrateColor)->trigger();
    ASSERT_TRUE(ApplyColor);
    ApplyColor(clRed);
    EXPECT_EQ(View->GrateColor(), clRed);
    // Deleting a child also removes it from its parent, so Parent will not delete it again. Both
    // stored callbacks outlive the view and must notice that it is gone.
    delete View;
    View = nullptr;
    ApplyZoom(500);  // the view is gone: nothing happens
    ApplyColor(clBlue);
}

TEST_F(ZoomMenu, WithoutDialogsTheDialogItemsDoNothing)
{
    // No hook is installed here, so triggering either item must neither call an empty function nor
    // change the zoom.
    View->SetZoom(3);
    Item(ziZoomTo)->trigger();
    Item(ziGrateColor)->trigger();
    EXPECT_EQ(View->Zoom(), 3);
}

} // namespace
