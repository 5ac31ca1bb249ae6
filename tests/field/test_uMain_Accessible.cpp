// What the main window tells assistive technology: the boxes' names, a faulty box's problem,
// and the picture's description and read-out.
#include "uApplication.h"
#include "uDAccessible.h"
#include "uDImage.h"
#include "uDLabel.h"
#include "uMain.h"
#include "uMain_ReadOut.h"
#include "uMain_Strips.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"
#include "uResults.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Asks Qt's accessibility layer what a screen reader would be told about the main window and
// compares the answers with fixed texts. Tests on the fixture build a TfMain, drive it through its
// boxes, actions and keys, and read names, descriptions and values back through Spoken or the
// interface itself. Number formats and the decimal separator are global, so SetUp fixes them
// before a window exists; the last test runs without the fixture and sets them itself.
class MainWindowAccessible : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts use a decimal point, as in 15.628 m. Assigning the separator after
        // the defaults lets it win over whatever they choose.
        SetDefaultDisplayFormats();
        DisplayDecimalSeparator = ".";
        InstallControlAccessibility();
    }

    static QString Spoken(QWidget* Widget, QAccessible::Text Text)
    {
        QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Widget);
        return Interface ? Interface->text(Text) : QStringLiteral("<none>");
    }

    TMemorySettings Settings;
};

TEST_F(MainWindowAccessible, EveryBoxIsNamedWhereReadersLookForIt)
{
    TfMain W(Settings);
    const struct {
        QComboBox* Box;
        const char* Name;
    } Cases[] = {
        {W.ComboBoxAlpha, "Alpha [°]"},       {W.ComboBoxEpsilonR, "Epsilon r"},    {W.ComboBoxXA, "x of wire A [m]"},
        {W.ComboBoxYA, "y of wire A [m]"},    {W.ComboBoxXB, "x of wire B [m]"},    {W.ComboBoxYB, "y of wire B [m]"},
        {W.ComboBoxTau, "Tau [C/m]"},         {W.ComboBoxWireR, "Wire r [m]"},      {W.ComboBoxZoom, "Zoom"},
        {W.ComboBoxView, "View"},             {W.ComboBoxShow, "Colour scale"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A list box is read by its choice on this platform and keeps its name for the others.
        if (C.Box->lineEdit()) {
            EXPECT_EQ(Spoken(C.Box->lineEdit(), QAccessible::Name), QString::fromUtf8(C.Name));
        }
        EXPECT_EQ(C.Box->accessibleName(), QString::fromUtf8(C.Name));
    }
    EXPECT_EQ(Spoken(W.LabelA, QAccessible::Name), QStringLiteral("A"));
    EXPECT_EQ(Spoken(W.ScrollImageM, QAccessible::Name), QStringLiteral("Field picture"));
}

TEST_F(MainWindowAccessible, AFaultyBoxDescribesItsProblemUntilItIsMended)
{
    TfMain W(Settings);
    QLineEdit* Edit = W.ComboBoxTau->lineEdit();
    // Selecting everything first makes the typed keys replace the old text. After 2* the
    // expression lacks its right operand; the 3 typed later completes it to 2*3, and the
    // description must then be empty again.
    Edit->selectAll();
    QTest::keyClicks(Edit, "2*");
    const QString Problem = Spoken(Edit, QAccessible::Description);
    EXPECT_FALSE(Problem.isEmpty());
    EXPECT_EQ(Problem, W.ComboBoxTau->toolTip());
    QTest::keyClicks(Edit, "3");
    EXPECT_EQ(Spoken(Edit, QAccessible::Description), QString());
}

TEST_F(MainWindowAccessible, ThePictureSaysWhatItShowsAndFollowsTheReadOut)
{
    TfMain W(Settings);
    const struct {
        int View;
        const char* Begins;
    } Cases[] = {{0, "Wires and lines, "}, {1, "Potential, "}, {2, "Field strength, "}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Begins);
        W.ComboBoxView->setCurrentIndex(C.View);
        // Only the opening words depend on the view; the wedge and wire figures are those the
        // window starts with.
        EXPECT_EQ(Spoken(W.ScrollImageM, QAccessible::Description),
                  QString::fromLatin1(C.Begins) +
                      QStringLiteral("wedge 30°, wire A at 15.628 m, 3.19 m, wire B at 25.845 m, 10.9576 m"));
    }
    W.resize(600, 400);
    // grab() paints the view without showing the window, so a picture of the new size has been
    // drawn before the read-out is asked for at pixel 10, 10.
    W.ScrollImageM->grab();
    W.ShowReadOut({10, 10});
    EXPECT_TRUE(Spoken(W.ScrollImageM, QAccessible::Value).startsWith("x = "));
    EXPECT_EQ(Spoken(W.ScrollImageM, QAccessible::Value), W.LabelReadOut->text());
    W.ClearReadOut();
    EXPECT_EQ(Spoken(W.ScrollImageM, QAccessible::Value), QString());
}

// The legend is a graphic named for what it is, its description the range of the view's colours.
TEST_F(MainWindowAccessible, TheLegendSaysTheRangeOfItsColours)
{
    TfMain W(Settings);
    W.resize(600, 400);
    W.show();
    const struct { int View, Show; const char* Description; } Cases[] = {
        {vmE, csRB, "Colours from 0 V/m to 510 kV/m"},
        {vmFi, csSpectrum, "Colours from -3.06 MV to 3.06 MV"},
        {vmStandard, csRB, ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Description);
        W.ComboBoxView->setCurrentIndex(C.View);
        W.ComboBoxShow->setCurrentIndex(C.Show);
        // Painting after both boxes are set means the legend is asked about this row's picture and
        // not the previous one.
        W.ScrollImageM->grab();
        QWidget* Legend = W.Strips().Legend();
        QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Legend);
        ASSERT_NE(Interface, nullptr);
        EXPECT_EQ(Interface->role(), QAccessible::Graphic);
        EXPECT_EQ(Interface->text(QAccessible::Name), QStringLiteral("Colour legend"));
        EXPECT_EQ(Interface->text(QAccessible::Description), QString::fromUtf8(C.Description));
    }
}

// In exact mode the metal beyond the sides reads as the conductor, for the keyboard cursor and
// for assistive technology alike.
TEST_F(MainWindowAccessible, TheKeyboardCursorInTheConductorReadsItAsSuch)
{
    TfMain W(Settings);
    W.resize(600, 400);
    W.show();
    W.Exact1->trigger();
    W.ScrollImageM->grab();
    // This key press has to come before the first call of CursorPoint, which dereferences
    // KeyCursor().
    QTest::keyClick(W.ScrollImageM, Qt::Key_Down, Qt::ControlModifier);
    // Model and frame are read anew at each call, so the world point stays right if the picture
    // scrolls under the cursor.
    const auto CursorPoint = [&] { return ScreenToWorld(W.Model(), W.CurrentFrame(), W.ScrollImageM->KeyCursor()->x(), W.ScrollImageM->KeyCursor()->y()); };
    // World y grows upwards, so moving down lowers Y until it reaches -1 or less. The limit of 30
    // presses turns a cursor that stops moving into a failed assertion instead of an endless loop.
    for (int N = 0; N < 30 && CursorPoint().Y > -1; ++N)
        QTest::keyClick(W.ScrollImageM, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_LE(double(CursorPoint().Y), -1);
    EXPECT_TRUE(W.LabelReadOut->text().contains("in the conductor")) << qPrintable(W.LabelReadOut->text());
    EXPECT_TRUE(Spoken(W.ScrollImageM, QAccessible::Value).contains("in the conductor   Fi = 0 V"));
}

TEST_F(MainWindowAccessible, EveryResultIsNamedByItsRowAndColumn)
{
    TfMain W(Settings);
    W.show();
    TfResults* R = W.Results();
    ASSERT_NE(R, nullptr);
    const struct {
        QWidget* Edit;
        const char* Name;
    } Cases[] = {
        {R->findChild<QWidget*>("EditFiA"), "Fi [V], A [x1, y1]"},
        {R->findChild<QWidget*>("EditCAB"), "C [F/m], AB"},
        {R->findChild<QWidget*>("EditEABY"), "EAB [V/m] Y, AB"},
        {R->findChild<QWidget*>("EditFB"), "F [N/m] Abs, B [x2, y2]"},
        {R->findChild<QWidget*>("EditSigX12"), "Sig [C/m^2], [(x1 + x2) / 2; 0]"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_NE(C.Edit, nullptr);
        EXPECT_EQ(Spoken(C.Edit, QAccessible::Name), QString::fromLatin1(C.Name));
    }
    // The table samples five edits; this sweep demands some name of every line edit in the
    // results.
    for (auto* Edit : R->findChildren<QLineEdit*>())
        EXPECT_FALSE(Spoken(Edit, QAccessible::Name).isEmpty()) << qPrintable(Edit->objectName());
}

TEST(PictureDescriptionText, WritesTheWedgeAndTheWiresAsTheReadOutDoes)
{
    // With no fixture the formats are set here, this time with a comma: 1234567 is cut to six
    // significant digits as 1,23457E6, and 2/3 becomes 0,666667.
    SetDefaultDisplayFormats();
    DisplayDecimalSeparator = ",";
    TFieldModel Model;
    Model.Alpha = Pi / 4;
    Model.Wires[0].P = {0.5L, 1234567.0L};
    Model.Wires[1].P = {2.0L / 3, 0};
    EXPECT_EQ(PictureDescriptionText(Model, vmFi),
              QStringLiteral("Potential, wedge 45°, wire A at 0,5 m, 1,23457E6 m, wire B at 0,666667 m, 0 m"));
    SetDefaultDisplayFormats();
}

} // namespace
