// What the painted controls tell assistive technology: role, name, value, state and actions.
#include "uDAccessible.h"

#include "uDButton.h"
#include "uDForm.h"
#include "uDImage.h"
#include "uDLabel.h"
#include "uDView.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Accessible : public testing::Test {
protected:
    void SetUp() override { InstallControlAccessibility(); }

    static QAccessibleInterface* Of(QWidget* Widget)
    {
        QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Widget);
        EXPECT_NE(Interface, nullptr);
        return Interface;
    }

    QWidget FForm;
};

TEST_F(Accessible, ALabelReadsItsCaptionAndNamesItsFocusControl)
{
    const struct {
        const char* Caption;
        const char* AccessibleName;
        const char* Expected;
    } Cases[] = {
        {"&Alpha [°]", "", "Alpha [°]"},
        {"Fish && chips", "", "Fish & chips"},
        {"", "", ""},
        {"&Tau", "Charge per length", "Charge per length"},
    };
    auto* Edit = new QLineEdit(&FForm);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Caption);
        auto* Label = new TDLabel(&FForm);
        Label->SetCaption(QString::fromUtf8(C.Caption));
        Label->setAccessibleName(QString::fromUtf8(C.AccessibleName));
        Label->SetFocusControl(Edit);
        QAccessibleInterface* Interface = Of(Label);
        EXPECT_EQ(Interface->role(), QAccessible::StaticText);
        EXPECT_EQ(Interface->text(QAccessible::Name), QString::fromUtf8(C.Expected));
        const auto Labelled = Interface->relations(QAccessible::Labelled);
        ASSERT_EQ(Labelled.size(), 1);
        EXPECT_EQ(Labelled.front().first->object(), Edit);
    }
}

TEST_F(Accessible, ALabelWithoutFocusControlLabelsNothing)
{
    auto* Label = new TDLabel(&FForm);
    Label->SetCaption(QStringLiteral("Zoom"));
    EXPECT_TRUE(Of(Label)->relations(QAccessible::Labelled).isEmpty());
}

TEST_F(Accessible, ALabelNamesItsBoxAndTheBoxEditButKeepsANameOfTheirOwn)
{
    auto* Box = new QComboBox(&FForm);
    Box->setEditable(true);
    auto* Named = new QLineEdit(&FForm);
    Named->setAccessibleName(QStringLiteral("x of wire A [m]"));
    auto* Label = new TDLabel(&FForm);
    Label->SetCaption(QStringLiteral("&Tau [C/m]"));
    Label->SetFocusControl(Box);
    EXPECT_EQ(Box->accessibleName(), QStringLiteral("Tau [C/m]"));
    EXPECT_EQ(Box->lineEdit()->accessibleName(), QStringLiteral("Tau [C/m]"));
    Label->SetCaption(QStringLiteral("Ladung [C/m]"));
    EXPECT_EQ(Box->lineEdit()->accessibleName(), QStringLiteral("Ladung [C/m]"));
    Label->SetFocusControl(Named);
    Label->SetCaption(QStringLiteral("A"));
    EXPECT_EQ(Named->accessibleName(), QStringLiteral("x of wire A [m]"));
}

TEST_F(Accessible, AButtonSpeaksItsShownCaptionAndItsOwnStates)
{
    const struct {
        const char* Name;
        const char* Caption;
        bool Enabled, Toggle, Down, Default;
        const char* Expected;
        QAccessible::Role Role;
    } Cases[] = {
        {"ButtonOK", "&OK", true, false, false, true, "OK", QAccessible::PushButton},
        {"ButtonSysInfo", "/", true, false, false, false, "Sys Info", QAccessible::PushButton},
        {"ButtonCancel", "Cancel", false, false, false, false, "Cancel", QAccessible::PushButton},
        {"ButtonLoop", "&Loop", true, true, true, false, "Loop", QAccessible::CheckBox},
        {"ButtonMute", "&Mute", true, true, false, false, "Mute", QAccessible::CheckBox},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* Button = new TDButton(&FForm);
        Button->setObjectName(QString::fromLatin1(C.Name));
        Button->SetCaption(QString::fromLatin1(C.Caption));
        Button->SetEnabled(C.Enabled);
        Button->SetAutoChange(C.Toggle);
        Button->SetDown(C.Down);
        Button->SetDefault(C.Default);
        QAccessibleInterface* Interface = Of(Button);
        EXPECT_EQ(Interface->text(QAccessible::Name), QString::fromLatin1(C.Expected));
        EXPECT_EQ(Interface->role(), C.Role);
        const QAccessible::State State = Interface->state();
        EXPECT_EQ(bool(State.disabled), !C.Enabled);
        EXPECT_EQ(bool(State.checked), C.Down);
        EXPECT_EQ(bool(State.defaultButton), C.Default);
        EXPECT_EQ(Interface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                  C.Enabled);
    }
}

TEST_F(Accessible, PressingAButtonThroughItsActionClicksIt)
{
    for (const bool Enabled : {true, false}) {
        SCOPED_TRACE(Enabled);
        auto* Button = new TDButton(&FForm);
        Button->SetCaption(QStringLiteral("&Apply"));
        Button->SetEnabled(Enabled);
        int Clicks = 0;
        Button->OnClick = [&Clicks](QObject*) { ++Clicks; };
        Of(Button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(Clicks, Enabled ? 1 : 0);
    }
}

TEST_F(Accessible, ThePictureIsAGraphicDescribedByItsOwner)
{
    auto* Image = new TDImage(&FForm);
    Image->setAccessibleName(QStringLiteral("Field"));
    QAccessibleInterface* Interface = Of(Image);
    EXPECT_EQ(Interface->role(), QAccessible::Graphic);
    EXPECT_EQ(Interface->text(QAccessible::Name), QStringLiteral("Field"));
    EXPECT_EQ(Interface->text(QAccessible::Description), QString());
    EXPECT_EQ(Interface->textInterface()->characterCount(), 0);

    QString ReadOut = QStringLiteral("x = 1 m");
    Image->OnDescribe = [] { return QStringLiteral("Potential, 30 degrees"); };
    Image->OnReadOut = [&ReadOut] { return ReadOut; };
    EXPECT_EQ(Interface->text(QAccessible::Description), QStringLiteral("Potential, 30 degrees"));
    EXPECT_EQ(Interface->text(QAccessible::Value), ReadOut);
    ReadOut = QStringLiteral("x = 2.5 m");
    QAccessibleTextInterface* Text = Interface->textInterface();
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Text->characterCount(), ReadOut.size());
    EXPECT_EQ(Text->text(0, Text->characterCount()), ReadOut);
    EXPECT_EQ(Text->text(4, 7), QStringLiteral("2.5"));
}

TEST_F(Accessible, AFormIsAWindowNamedByItsTitleAndADialogWhileModal)
{
    TDForm Form;
    Form.SetCaption(QStringLiteral("Global Options"));
    QAccessibleInterface* Interface = Of(&Form);
    EXPECT_EQ(Interface->role(), QAccessible::Window);
    EXPECT_EQ(Interface->text(QAccessible::Name), QStringLiteral("Global Options"));
    Form.setWindowModality(Qt::ApplicationModal);
    EXPECT_EQ(Interface->role(), QAccessible::Dialog);
}

TEST_F(Accessible, AProblemDescribesTheBoxAndItsEditUntilCleared)
{
    auto* Box = new QComboBox(&FForm);
    Box->setEditable(true);
    auto* Edit = new QLineEdit(&FForm);
    for (QWidget* Control : {static_cast<QWidget*>(Box), static_cast<QWidget*>(Edit)}) {
        SCOPED_TRACE(Control->metaObject()->className());
        QWidget* Spoken = Control == Box ? Box->lineEdit() : Edit;
        SetAccessibleProblem(Control, QStringLiteral("Number expected"));
        EXPECT_EQ(Of(Control)->text(QAccessible::Description), QStringLiteral("Number expected"));
        EXPECT_EQ(Of(Spoken)->text(QAccessible::Description), QStringLiteral("Number expected"));
        SetAccessibleProblem(Control, QString());
        EXPECT_EQ(Of(Spoken)->text(QAccessible::Description), QString());
    }
}

// A grid of three columns and up to four rows, shown.
class AccessibleGrid : public Accessible {
protected:
    void SetUp() override
    {
        Accessible::SetUp();
        V.AddColumn("Name", 60);
        V.AddColumn("Group", 60);
        V.AddColumn("Value", 60, taRightJustify);
        V.OnGetRowCount = [this](TDView&) { return Rows; };
        V.OnGetData = [](TDView&, QString& Text, int Column, int Row, const QRect&) {
            static const char* const Data[4][3] = {{"b", "y", "2"}, {"a", "y", "1"}, {"c", "x", "3"}, {"a", "x", "4"}};
            Text = QString::fromLatin1(Data[Row][Column]);
        };
        V.resize(240, 120);
        V.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&V));
        V.DataChanged();
        Table = Of(&V)->tableInterface();
        ASSERT_NE(Table, nullptr);
    }
    QString CellText(int Row, int Column) const
    {
        QAccessibleInterface* Cell = Table->cellAt(Row, Column);
        return Cell ? Cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    TDView V;
    int Rows = 4;
    QAccessibleTableInterface* Table = nullptr;
};

TEST_F(AccessibleGrid, IsATableOfTheShownRowsUnderItsHeader)
{
    EXPECT_EQ(Of(&V)->role(), QAccessible::Table);
    EXPECT_EQ(Table->rowCount(), 4);
    EXPECT_EQ(Table->columnCount(), 3);
    EXPECT_EQ(Of(&V)->childCount(), 5 * 3);
    const struct {
        int Row, Column;
        const char* Text;
        QAccessible::Role Role;
    } Cases[] = {
        {-1, 0, "Name", QAccessible::ColumnHeader}, {-1, 2, "Value", QAccessible::ColumnHeader},
        {0, 0, "b", QAccessible::Cell},             {3, 2, "4", QAccessible::Cell},
        {2, 1, "x", QAccessible::Cell},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        QAccessibleInterface* Cell = Table->cellAt(C.Row, C.Column);
        ASSERT_NE(Cell, nullptr);
        EXPECT_EQ(Cell->text(QAccessible::Name), QString::fromLatin1(C.Text));
        EXPECT_EQ(Cell->role(), C.Role);
        EXPECT_EQ(Cell->parent(), Of(&V));
        EXPECT_EQ(Of(&V)->indexOfChild(Cell), (C.Row + 1) * 3 + C.Column);
        EXPECT_EQ(Of(&V)->child((C.Row + 1) * 3 + C.Column), Cell);
        QAccessibleTableCellInterface* Place = Cell->tableCellInterface();
        EXPECT_EQ(Place->rowIndex(), C.Row);
        EXPECT_EQ(Place->columnIndex(), C.Column);
        const QList<QAccessibleInterface*> Header =
            C.Row >= 0 ? QList<QAccessibleInterface*>{Table->cellAt(-1, C.Column)} : QList<QAccessibleInterface*>{};
        EXPECT_EQ(Place->columnHeaderCells(), Header);
    }
    EXPECT_EQ(Table->columnDescription(1), QStringLiteral("Group"));
    for (const auto& [Row, Column] : {std::pair{4, 0}, {0, 3}, {-2, 0}, {0, -1}})
        EXPECT_EQ(Table->cellAt(Row, Column), nullptr) << Row << ", " << Column;
}

TEST_F(AccessibleGrid, CellsFollowSortingAndTheRowCount)
{
    V.SetSortBy(0);
    V.DataChanged();
    EXPECT_EQ(CellText(0, 0), QStringLiteral("a"));
    EXPECT_EQ(CellText(3, 0), QStringLiteral("c"));
    Rows = 2;
    V.DataChanged();
    EXPECT_EQ(Table->rowCount(), 2);
    EXPECT_EQ(Table->cellAt(3, 0), nullptr);
    EXPECT_EQ(CellText(1, 0), QStringLiteral("b"));
}

TEST_F(AccessibleGrid, SelectionAndPlaceReadBack)
{
    EXPECT_TRUE(Table->selectRow(2));
    EXPECT_EQ(Table->selectedRows(), QList<int>{2});
    EXPECT_EQ(Table->selectedCellCount(), 3);
    EXPECT_TRUE(Table->cellAt(2, 1)->state().selected);
    EXPECT_FALSE(Table->cellAt(1, 1)->state().selected);
    EXPECT_FALSE(Table->selectRow(7));
    const QRect Cell = Table->cellAt(1, 1)->rect();
    EXPECT_EQ(Cell.topLeft(), V.mapToGlobal(QPoint(60, 2 * V.RowHeight())));
    EXPECT_EQ(Of(&V)->childAt(Cell.center().x(), Cell.center().y()), Table->cellAt(1, 1));
    const QPoint Header = V.mapToGlobal(QPoint(130, V.RowHeight() / 2));
    EXPECT_EQ(Of(&V)->childAt(Header.x(), Header.y()), Table->cellAt(-1, 2));
}

} // namespace
