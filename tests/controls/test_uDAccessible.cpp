// What the painted controls tell assistive technology: role, name, value, state and actions.
#include "uDAccessible.h"

#include "uDButton.h"
#include "uDForm.h"
#include "uDImage.h"
#include "uDLabel.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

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

} // namespace
