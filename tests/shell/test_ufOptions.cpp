// The options dialog built from a table: its grid, its controls, editing, reset, templates,
// Apply, OK and Cancel; and the colour editor's text.
#include "DictionaryFixture.h"

#include "uDAccessible.h"
#include "uDButton.h"
#include "uGetInt.h"
#include "uOutputFormat.h"
#include "uStrings.h"
#include "ufOptions.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The unnamed third member of the option stays empty. DefaultStr does double duty: for vsString it
// is the default text, for vsCombo it is the tab-separated list of items, and there Default, Min
// and Max are item indexes.
TOption Opt(const char* Name, TVisualStyle Typ, int Default, int Min, int Max, const QString& DefaultStr = {})
{
    return {QLatin1String(Name), Typ, {}, Default, Min, Max, DefaultStr};
}

// A small table with one option of each kind the dialog edits in place, and its values.
class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDisplayFormats();
        // The position in this list is the index the tests pass to Editor, Label, DefaultButton
        // and Params: 0 check box, 1 spin, 2 colour, 3 combo box, 4 float, 5 string. Insert new
        // kinds at the end, or the literal indexes below shift. The colour spans the whole 32-bit
        // range because system colours are negative numbers, clBtnFace being -16777201.
        Options = {Opt("ShowSplash", vsCheck, 1, 0, 0), Opt("DaysPeriod", vsSpin, 14, 0, 365),
                   Opt("Colour", vsColor, int(clBtnFace), INT32_MIN, INT32_MAX),
                   Opt("Shape", vsCombo, 0, 0, 2, "Round\tSquare\tStar"), Opt("Ratio", vsFloat, 2, 0, 10),
                   Opt("Greeting", vsString, 0, 0, 0, "hello")};
        // Params runs parallel to Options, so it gets its size before the defaults are filled in.
        Params.resize(Options.size());
        DefaultParams(Options, Params);
    }
    // The dialog writes accepted values back into the fixture's Params, and its callback captures
    // the fixture, so a dialog must not outlive the test. Tests that need other options or
    // starting values set them before calling this.
    std::unique_ptr<TfOptions> Make(std::vector<TOptionTemplate> Templates = {})
    {
        return std::make_unique<TfOptions>("Test Options", Options, std::move(Templates),
                                           [this](int Index) { Changed << Index; }, Params);
    }
    // The cast is unchecked. It holds for indexes 1, 2, 4 and 5, whose editors are line edits; 0
    // is a check box and 3 a combo box, which the tests cast themselves.
    static QLineEdit* Edit(TfOptions& D, int Index) { return static_cast<QLineEdit*>(D.Editor(Index)); }

    TOptions Options;
    TOptionParams Params;
    // Indexes of the options reported by the dialog, in the order of the calls, so that tests can
    // check the order as well as the set.
    QList<int> Changed;
};

} // namespace

// Rows is the count divided by the columns, rounded up. With 40 options and 10 rows of room, four
// columns give 10 rows; if three columns are the limit, 40 / 3 gives 14 rows although that is more
// than fit. Sixteen options take two columns of 8 even where 20 rows would fit, so the room for
// rows is not the sole trigger.
TEST(OptionsGrid, ColumnsGrowOnlyWhileRowsDoNotFitAndColumnsDo)
{
    const struct {
        int Count, ColumnsFit, RowsFit, Columns, Rows;
    } Cases[] = {
        {9, 5, 20, 1, 9},  {0, 5, 20, 1, 0},   {16, 5, 20, 2, 8},  {33, 10, 100, 3, 11},
        {40, 5, 10, 4, 10}, {40, 3, 10, 3, 14}, {9, 4, 3, 3, 3},    {9, 1, 3, 1, 9},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Count << " options, " << C.ColumnsFit << " x " << C.RowsFit);
        const TOptionsGrid G = OptionsGrid(C.Count, C.ColumnsFit, C.RowsFit);
        EXPECT_EQ(G.Columns, C.Columns);
        EXPECT_EQ(G.Rows, C.Rows);
    }
}

// Accepted are the identifier in either case and with spaces around it, the displayed name, a
// decimal number and hexadecimal after a dollar sign. Hexadecimal is taken as a 32-bit pattern:
// $FF00000F is 4278190095, which less 4294967296 gives -16777201, the same value as clBtnFace.
TEST(ColorEditor, NamesAndNumbersConvertOtherTextIsRefused)
{
    const struct {
        const char* Text;
        bool Valid;
        std::int32_t Value;
    } Cases[] = {
        {"clBtnFace", true, -16777201}, {"clred", true, 255}, {" clWhite ", true, 0xFFFFFF},
        {"Button Face", true, -16777201}, {"tooltip background", true, int(clInfoBk)}, {"No Color", true, int(clNone)},
        {"$FF0000", true, 0xFF0000},    {"255", true, 255},   {"$FF00000F", true, -16777201},
        {"blue-ish", false, 7},         {"", false, 7},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        // Seeded with a value that no valid case yields, so a refused text shows that it left the
        // caller's variable untouched.
        std::int32_t Value = 7;
        QString Message;
        EXPECT_EQ(ColorFromText(QLatin1String(C.Text), Value, Message), C.Valid);
        EXPECT_EQ(Value, C.Value);
        EXPECT_EQ(Message.isEmpty(), C.Valid);
    }
    // The way back prefers the displayed name for a system colour and falls back to eight
    // hexadecimal digits for a colour without one.
    EXPECT_EQ(ColorEditText(-16777201), "Button Face");
    EXPECT_EQ(ColorEditText(0x123456), "$00123456");
}

TEST_F(OptionsDialog, BuildsALabelledEditorPerOptionWithItsButtons)
{
    auto D = Make();
    EXPECT_EQ(D->windowTitle(), "Test Options");
    const struct {
        int Index;
        const char* Label;
        const char* EditorClass;
        bool Browse;
    } Rows[] = {
        {0, "Show Splash", "QCheckBox", false}, {1, "Days Period", "QLineEdit", true},
        {2, "Colour", "QLineEdit", true},          {3, "Shape", "QComboBox", false},
        {4, "Ratio", "QLineEdit", true},           {5, "Greeting", "QLineEdit", true},
    };
    for (const auto& R : Rows) {
        SCOPED_TRACE(R.Label);
        ASSERT_NE(D->Label(R.Index), nullptr);
        EXPECT_EQ(D->Label(R.Index)->text(), R.Label);
        // This compares the exact class name, so an editor replaced by a subclass with its own
        // meta-object fails here, even though the casts in the other tests would still hold.
        EXPECT_STREQ(D->Editor(R.Index)->metaObject()->className(), R.EditorClass);
        EXPECT_EQ(D->Editor(R.Index)->objectName(), Options[R.Index].Name);
        EXPECT_EQ(D->BrowseButton(R.Index) != nullptr, R.Browse);
        EXPECT_EQ(D->DefaultButton(R.Index)->objectName(), QStringLiteral("Default%1").arg(R.Index));
        // The dialog is never shown in this test, so isVisible() would be false for any child.
        // isVisibleTo() tells whether the button would appear once the dialog does.
        EXPECT_FALSE(D->DefaultButton(R.Index)->isVisibleTo(D.get())) << "every value is its default";
        // The editor lies right of its label and ends where its buttons begin, in design units.
        EXPECT_GT(D->Editor(R.Index)->x(), D->Label(R.Index)->geometry().right());
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. An editor without
        // a browse button is 20 units longer, since it takes over that button's place.
        EXPECT_EQ(D->Editor(R.Index)->geometry().right() + 1, D->DesignedX(8) + D->DesignedX(R.Browse ? 254 : 274));
    }
    // Items 0 and 1 are built in, so templates handed to the dialog start at index 2.
    EXPECT_EQ(D->ComboBoxTemplate->itemText(0), "Previous");
    EXPECT_EQ(D->ComboBoxTemplate->itemText(1), "Default");
    EXPECT_EQ(D->ComboBoxTemplate->currentIndex(), 0);
    EXPECT_EQ(Edit(*D, 1)->text(), "14");
    EXPECT_EQ(Edit(*D, 2)->text(), "Button Face");
    EXPECT_EQ(static_cast<QComboBox*>(D->Editor(3))->currentText(), "Round");
    EXPECT_TRUE(D->Editor(1)->toolTip().startsWith("Default: 14 [0..365]"));
    EXPECT_EQ(D->Editor(0)->toolTip(), "Default: true");
    EXPECT_FALSE(D->ButtonApply->isEnabled());
    // Six options stand in one column, 32 design units a row, with 88 more units for the parts
    // above and below the rows.
    EXPECT_EQ(D->height(), 6 * D->DesignedY(32) + D->DesignedY(24 + 40 + 24));
}

TEST_F(OptionsDialog, ScreenReadersHearEachEditorByItsLabelAndAProblemAsItsDescription)
{
    // Installed before any interface is queried, because Qt keeps the interface it first creates
    // for a widget and would go on answering with the plain one.
    InstallControlAccessibility();
    auto D = Make();
    const auto Spoken = [](QWidget* W, QAccessible::Text T) { return QAccessible::queryAccessibleInterface(W)->text(T); };
    for (int I : {0, 1, 2, 5}) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Spoken(D->Editor(I), QAccessible::Name), D->Label(I)->text());
        EXPECT_EQ(Spoken(D->DefaultButton(I), QAccessible::Name), "Default Value");
    }
    EXPECT_EQ(Spoken(D->BrowseButton(1), QAccessible::Name), "Browse...");
    EXPECT_EQ(D->Label(1)->buddy(), D->Editor(1));
    // An expression broken off in the middle. Its problem takes the place of the default hint as
    // the spoken description, and the hint returns as soon as the text is valid again.
    Edit(*D, 1)->setText("2*(");
    const QString Problem = Spoken(D->Editor(1), QAccessible::Description);
    EXPECT_FALSE(Problem.isEmpty());
    EXPECT_FALSE(Problem.startsWith("Default:"));
    Edit(*D, 1)->setText("2");
    EXPECT_TRUE(Spoken(D->Editor(1), QAccessible::Description).startsWith("Default: 14"));
}

TEST_F(OptionsDialog, AnEditShowsTheResetButtonAndEnablesApplyUntilReset)
{
    auto D = Make();
    Edit(*D, 1)->setText("20");
    EXPECT_TRUE(D->ButtonApply->isEnabled());
    EXPECT_TRUE(D->DefaultButton(1)->isVisibleTo(D.get()));
    // Reset works on the editor alone. Params still holds 14 because nothing was applied, and the
    // callback stays silent; Apply goes grey again since the editor matches the stored value.
    D->DefaultButton(1)->Click();
    EXPECT_EQ(Edit(*D, 1)->text(), "14");
    EXPECT_FALSE(D->DefaultButton(1)->isVisibleTo(D.get()));
    EXPECT_FALSE(D->ButtonApply->isEnabled());
    EXPECT_EQ(Params[1].Num, 14);
    EXPECT_TRUE(Changed.isEmpty());
}

TEST_F(OptionsDialog, InvalidInputIsMarkedAndNeverBlocks)
{
    auto D = Make();
    // A copy taken before the invalid text, as the editor's own palette changes with the marking.
    const QPalette Normal = Edit(*D, 1)->palette();
    Edit(*D, 1)->setText("2*(");
    EXPECT_NE(Edit(*D, 1)->palette(), Normal);
    EXPECT_FALSE(D->Editor(1)->toolTip().startsWith("Default:"));
    Edit(*D, 1)->setText("999");
    // ReadEditor already clamps, before Apply: 999 lies above the maximum of 365. Apply then
    // stores that same clamped value.
    EXPECT_EQ(D->ReadEditor(1).Num, 365) << "out of range gives the nearer limit";
    Edit(*D, 2)->setText("no colour");
    EXPECT_FALSE(D->Editor(2)->toolTip().startsWith("Default:"));
    // Apply goes through although the colour's text is still invalid; the bad field does not hold
    // back the others.
    D->Apply();
    EXPECT_EQ(Params[1].Num, 365);
    EXPECT_EQ(Params[2].Num, int(clBtnFace)) << "an invalid colour keeps the default";
}

TEST_F(OptionsDialog, ApplyTellsOnlyTheChangedOptionsInOrder)
{
    auto D = Make();
    // The edits are made in the order 5, 0, 3, 4 while 0, 3, 5 is expected, so the report follows
    // the table and not the order of editing. Option 4 is missing because values are compared, not
    // texts.
    Edit(*D, 5)->setText("hi");
    static_cast<QCheckBox*>(D->Editor(0))->setChecked(false);
    static_cast<QComboBox*>(D->Editor(3))->setCurrentIndex(2);
    Edit(*D, 4)->setText("2");  // unchanged value, new text
    D->ButtonApply->Click();
    EXPECT_EQ(Changed, (QList<int>{0, 3, 5}));
    EXPECT_EQ(Params[0].Bool, 0);
    EXPECT_EQ(Params[3].Num, 2);
    EXPECT_EQ(Params[5].Str, "hi");
    EXPECT_FALSE(D->ButtonApply->isEnabled());
}

TEST_F(OptionsDialog, DefaultTemplateResetsEveryEditorAndPreviousBringsTheValuesBack)
{
    // Set before the dialog is made, so that "Previous" and "Default" stand for different values.
    Params[1].Num = 30;
    Params[5].Str = "bye";
    // A template carries a value for each option, so it starts from the defaults and then departs
    // in one place.
    TOptionParams Template(Options.size());
    DefaultParams(Options, Template);
    Template[1].Num = 100;
    auto D = Make({{"Hundred", Template}});
    EXPECT_EQ(D->ComboBoxTemplate->itemText(2), "Hundred");
    D->SelectTemplate(1);
    EXPECT_EQ(Edit(*D, 1)->text(), "14");
    EXPECT_EQ(Edit(*D, 5)->text(), "hello");
    EXPECT_TRUE(D->ButtonApply->isEnabled());
    // Back to the values the dialog was opened with, 30 and not 14. Apply is disabled again
    // because the editors now agree with Params.
    D->SelectTemplate(0);
    EXPECT_EQ(Edit(*D, 1)->text(), "30");
    EXPECT_FALSE(D->ButtonApply->isEnabled());
    D->SelectTemplate(2);
    EXPECT_EQ(Edit(*D, 1)->text(), "100");
    D->Apply();
    // Option 5 is reported too: the template holds its default "hello", while the stored value was
    // "bye".
    EXPECT_EQ(Changed, (QList<int>{1, 5}));
}

TEST_F(OptionsDialog, OkAppliesAndCancelLeavesTheValues)
{
    for (bool Ok : {false, true}) {
        SCOPED_TRACE(Ok ? "OK" : "Cancel");
        // Each pass starts from fresh values and an empty list, so the result of one button cannot
        // leak into the check of the other.
        DefaultParams(Options, Params);
        Changed.clear();
        auto D = Make();
        // ShowModal blocks, so the input is queued beforehand and runs inside the modal loop. The
        // captures by reference hold because D lives until the pass ends, after ShowModal has
        // returned.
        QTimer::singleShot(0, [&] {
            Edit(*D, 1)->setText("20");
            (Ok ? D->ButtonOk : D->ButtonCancel)->Click();
        });
        EXPECT_EQ(D->ShowModal(), Ok ? mrOk : mrCancel);
        EXPECT_EQ(Params[1].Num, Ok ? 20 : 14);
        EXPECT_EQ(Changed, Ok ? QList<int>{1} : QList<int>{});
    }
}

TEST_F(OptionsDialog, TheIntegerDialogFillsTheEditorWhenConfirmed)
{
    auto D = Make();
    for (bool Confirm : {false, true}) {
        SCOPED_TRACE(Confirm ? "OK" : "Cancel");
        // The browse click below blocks while the integer dialog is open, so its input is queued
        // first. The form is fetched when the timer fires, not when it is set.
        QTimer::singleShot(0, [Confirm] {
            GetIntForm()->EditInput->setText("99");
            (Confirm ? GetIntForm()->ButtonOk : GetIntForm()->ButtonCancel)->Click();
        });
        D->BrowseButton(1)->Click();
        // Cancel comes first, so the editor must still show its default of 14; the confirmed pass
        // then puts 99 there.
        EXPECT_EQ(Edit(*D, 1)->text(), Confirm ? "99" : "14");
    }
    EXPECT_TRUE(D->ButtonApply->isEnabled());
    // The integer form is reached through a global accessor, not owned by this dialog, so the test
    // frees it itself.
    FreeGetIntForm();
}

TEST_F(OptionsDialog, ClickingALabelFocusesItsEditor)
{
    auto D = Make();
    D->show();
    // Qt reports hasFocus() as true only within the active window, so showing the dialog is not
    // enough.
    QApplication::setActiveWindow(D.get());
    QTest::mouseClick(D->Label(1), Qt::LeftButton);
    EXPECT_TRUE(D->Editor(1)->hasFocus());
}

TEST_F(OptionsDialog, UnknownKindRaisesWhileBuilding)
{
    Options.push_back(Opt("Odd", vsUnknown, 0, 0, 0));
    // Params grows along with Options, so that the exception comes from the unknown kind and not
    // from lists of unequal length.
    Params.resize(Options.size());
    EXPECT_THROW(Make(), EOptionError);
}

// The colour editor shows the colour itself beside its name, and no colour while its text is
// none.
TEST_F(OptionsDialog, TheColourEditorShowsASwatchOfItsColour)
{
    auto D = Make();
    EXPECT_EQ(Edit(*D, 2)->cursorPosition(), 0) << "a name too long for the editor shows its start";
    // The swatch is the icon of the editor's first action. Without an action the result is a null
    // image, which the loop takes as "no colour shown".
    const auto Swatch = [&] {
        const QList<QAction*> Actions = Edit(*D, 2)->actions();
        return Actions.isEmpty() ? QImage() : Actions.front()->icon().pixmap(16, 16).toImage();
    };
    const struct {
        const char* Text;
        TColor Shown;  // clNone: no swatch
    } Cases[] = {{"Button Face", clBtnFace}, {"$000000FF", clRed}, {"Tooltip Text", clInfoText}, {"bluish", clNone}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        Edit(*D, 2)->setText(C.Text);
        const QImage Picture = Swatch();
        if (C.Shown == clNone) {
            EXPECT_TRUE(Picture.isNull());
            continue;
        }
        ASSERT_FALSE(Picture.isNull());
        // The middle of the 16 x 16 picture, away from any frame at its edge. The expected colour
        // passes through ColorToQColor, so a system colour is compared as it appears on screen.
        EXPECT_EQ(Picture.pixelColor(8, 8), ColorToQColor(C.Shown));
    }
}

// The window speaks the user's language like every other: caption, labels, buttons, the
// template items, the hints and the colour's name; the editors start after the translated
// labels, and a colour typed by its translated name is taken.
TEST_F(OptionsDialog, IsTranslatedLikeEveryWindow)
{
    TLanguagesFolder Folder;
    const auto Dict = Folder.Single("Test Options\tTestoptionen\n"
                                    "OK\tJawohl\nCancel\tAbbrechen\nApply\tÜbernehmen\n"
                                    "Show Splash\tStartbild beim Programmstart zeigen\n"
                                    "Previous\tVorherige\nDefault:\tStandard:\ntrue\tein\n"
                                    "Button Face\tSchaltfläche\nRed\tRot\n");
    // Dictionary is a plain pointer to what Dict owns. It and the hooks are in place before
    // Make(), so the dialog is built with the translation active.
    Dictionary = Dict.get();
    InstallDictionaryHooks();
    auto D = Make();
    EXPECT_EQ(D->windowTitle(), "Testoptionen");
    EXPECT_EQ(RemoveAccelerators(D->ButtonOk->Caption()), "Jawohl");
    EXPECT_EQ(RemoveAccelerators(D->ButtonCancel->Caption()), "Abbrechen");
    EXPECT_EQ(RemoveAccelerators(D->ButtonApply->Caption()), "Übernehmen");
    EXPECT_EQ(D->ComboBoxTemplate->itemText(0), "Vorherige");
    EXPECT_EQ(D->Label(0)->text(), "Startbild beim Programmstart zeigen");
    // The German label is much longer than "Show Splash", so a fixed start for the editors would
    // let it run underneath them.
    EXPECT_GT(D->Editor(0)->x(), D->Label(0)->geometry().right());
    // The hint is put together from separately translated pieces, "Default:" with its colon and
    // "true".
    EXPECT_EQ(D->Editor(0)->toolTip(), "Standard: ein");
    EXPECT_EQ(Edit(*D, 2)->text(), QString::fromUtf8("Schaltfläche"));
    std::int32_t Value = 0;
    QString Message;
    // The translated name is matched regardless of case: the dictionary has "Rot".
    EXPECT_TRUE(ColorFromText("rot", Value, Message));
    EXPECT_EQ(Value, int(clRed));
    // Dict is destroyed at the end of this scope, so hooks and pointer go first or later tests
    // would use a dead dictionary. The checks above are EXPECT and not ASSERT, so a failing one
    // still gets here.
    RemoveDictionaryHooks();
    Dictionary = nullptr;
}
