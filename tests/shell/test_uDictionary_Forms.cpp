// The language menu and the translation of windows, menus and controls.
#include "DictionaryFixture.h"

#include "uDButton.h"
#include "uDForm.h"
#include "uDLabel.h"
#include "uDView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Pairs of English text and translation, one per line. The keys carry no "&", yet "&Grid" and
// "&Options" on the sample window must find theirs, and the result has no "&" either. "Tea" is the
// one entry whose translation contains its own key, which makes a repeated pass visible.
const QByteArray German = "Language,Sprache\n"
                          "Default,Standard\n"
                          "Options,Optionen\n"
                          "View Results,Ergebnisse anzeigen\n"
                          "Results,Ergebnisse\n"
                          "Zoom In,Vergrößern\n"
                          "Fire,Feuer\n"
                          "White,Weiß\n"
                          "Event,Ereignis\n"
                          "Length,Länge\n"
                          "Grid,Raster\n"
                          "Show the grid,Raster zeigen\n"
                          "Tea,Tea Tea\n";

QStringList Captions(const QMenu& Menu)
{
    QStringList Result;
    for (const QAction* Item : Menu.actions())
        Result += Item->text();
    return Result;
}

// Each test gets a folder with two language files and an ini file beside them. TearDown
// dereferences D, so every test here has to assign D, even one that works with another dictionary.
class LanguageMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder.Write("German", German);
        Folder.Write("Czech", "Language,Jazyk\n");
    }
    // The stored choice goes into the ini file before the dictionary is built from it. "German" is
    // only the default, which the menu marks as "German (Default)" even while another language is
    // chosen.
    std::unique_ptr<TDictionary> Make(const char* Stored)
    {
        Ini.WriteString("Options", "Language", Stored);
        return Folder.Make("German", &Ini);
    }
    void TearDown() override { Ini.UnregisterRW(D->RWOptions()); }

    TLanguagesFolder Folder;
    // The path comes from Folder, so Folder has to be declared first. D stands last and is
    // therefore destroyed first, while the ini file and the folder still exist.
    TDIniFile Ini{Folder.Dir.filePath("Corvane.ini")};
    std::unique_ptr<TDictionary> D;
};

TEST_F(LanguageMenu, ListsEnglishThenTheFilesAndMarksTheChoice)
{
    // The capitals differ from the file name "Czech" on purpose: the stored name has to match
    // whatever its case.
    D = Make("CZECH");
    QMenu Options;
    D->CreateLanguageMenu(&Options);
    ASSERT_NE(D->LanguageMenuItem, nullptr);
    EXPECT_EQ(Options.actions().last()->menu(), D->LanguageMenuItem);
    EXPECT_EQ(D->LanguageMenuItem->title(), "Language");
    // Czech is chosen: the default mark is translated through the Czech file, which lacks it.
    EXPECT_EQ(Captions(*D->LanguageMenuItem), QStringList({"English", "Czech", "German (Default)"}));
    // All checked captions are collected, so a second mark left on another item fails the test as
    // well as a missing one.
    QStringList Checked;
    for (const QAction* Item : D->LanguageMenuItem->actions())
        if (Item->isChecked())
            Checked += Item->text();
    EXPECT_EQ(Checked, QStringList({"Czech"}));
}

TEST_F(LanguageMenu, AClickChoosesTheLanguageThatIsSavedAtTheEnd)
{
    D = Make("English");
    QMenu Options;
    D->CreateLanguageMenu(&Options);
    // Item 2 is German, after English and Czech. LanguageIndex counts the files without the
    // English item, so the click on item 2 gives index 1.
    D->LanguageMenuItem->actions()[2]->trigger();
    EXPECT_EQ(D->LanguageIndex, 1);
    EXPECT_TRUE(D->LanguageMenuItem->actions()[2]->isChecked());
    EXPECT_FALSE(D->LanguageMenuItem->actions()[0]->isChecked());
    // Texts made from now on are German; the choice is written when the handler goes.
    EXPECT_EQ(D->Translate("Options"), "Optionen");
    // Unregistering is what writes the choice, so the ini file can be checked while the dictionary
    // still lives. TearDown then makes the same call a second time.
    Ini.UnregisterRW(D->RWOptions());
    EXPECT_EQ(Ini.ReadString("Options", "Language", ""), "German");

    // Reading the settings again moves the mark.
    Ini.WriteString("Options", "Language", "English");
    // False means reading: the choice goes from the ini file to the dictionary, and the mark has
    // to follow without a click.
    D->RWLanguage(false);
    EXPECT_TRUE(D->LanguageMenuItem->actions()[0]->isChecked());
}

TEST_F(LanguageMenu, NoMenuWithoutLanguageFiles)
{
    // Not used by the checks, but TearDown needs a dictionary in D.
    D = Make("English");
    TLanguagesFolder Empty;
    const auto None = Empty.Make("German");
    QMenu Options;
    None->CreateLanguageMenu(&Options);
    EXPECT_EQ(None->LanguageMenuItem, nullptr);
    EXPECT_TRUE(Options.actions().isEmpty());
}

// A window may keep its menu after the dictionary is gone; a click must then do nothing.
TEST(LanguageMenuAlone, OutlivesItsDictionary)
{
    TLanguagesFolder Folder;
    Folder.Write("German", German);
    // Declared outside the inner block, so the menu and its items remain when D is destroyed at
    // the closing brace.
    QMenu Options;
    {
        const auto D = Folder.Make("English");
        D->CreateLanguageMenu(&Options);
    }
    QAction* GermanItem = Options.actions()[0]->menu()->actions()[1];
    GermanItem->trigger();
    // Qt sets the mark of a checkable item by itself, so it moves even though no dictionary is
    // left to take the choice.
    EXPECT_TRUE(GermanItem->isChecked());
}

// A window with one control of every kind the dictionary knows.
struct TSampleForm {
    explicit TSampleForm(const char* Name)
    {
        // The object name matters: a window called "fMain" keeps its caption, as a later test
        // shows.
        Form.setObjectName(Name);
        Form.SetCaption("Results");
        // The two labels sit one level deeper than the other controls, so they are translated only
        // if the walk goes down into plain containers.
        auto* Panel = new QFrame(&Form);
        Label = new TDLabel(Panel);
        Label->SetCaption("Event");
        Label->setToolTip("Show the grid");
        Plain = new QLabel("Length", Panel);
        Check = new QCheckBox("&Grid", &Form);
        Button = new TDButton(&Form);
        Button->SetCaption("Zoom In");
        List = new QComboBox(&Form);
        List->addItems({"White", "Fire"});
        // Not the first item, so that a list which is refilled and falls back to index 0 is
        // noticed.
        List->setCurrentIndex(1);
        Typed = new QComboBox(&Form);
        Typed->setEditable(true);
        Typed->addItems({"White", "Fire"});
        Typed->setCurrentIndex(1);
        // The typed text has an entry too; if the edit field were translated, it would read
        // "Feuer".
        Typed->setEditText("Fire");
        Bar = new QMenuBar(&Form);
        QMenu* Options = Bar->addMenu("&Options");
        Options->addAction("View Results");
        // The separator counts as an action, which puts the "Language" submenu at index 2.
        Options->addSeparator();
        Options->addMenu("Language")->addAction("Default");
        View = new TDView(&Form);
        View->AddColumns({{"Event", 100, taLeftJustify}, {"Length", 64, taLeftJustify}});
        Owned = new TDForm(&Form);
        Owned->SetCaption("Options");
    }

    // Owns all the controls below through Qt's parent links; the pointers are valid as long as
    // this window is.
    TDForm Form;
    TDLabel* Label;
    QLabel* Plain;
    QCheckBox* Check;
    TDButton* Button;
    QComboBox *List, *Typed;
    QMenuBar* Bar;
    TDView* View;
    TDForm* Owned;
};

TEST(DictionaryForms, TranslatesEveryKindOfControlOnce)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(German);
    TSampleForm S("fSample");
    D->TranslateForm(&S.Form);
    // The repeated call must leave every text as the first one made it.
    D->TranslateForm(&S.Form);
    EXPECT_EQ(S.Form.Caption(), "Ergebnisse");
    EXPECT_EQ(S.Label->Caption(), "Ereignis");
    EXPECT_EQ(S.Label->toolTip(), "Raster zeigen");
    EXPECT_EQ(S.Plain->text(), "Länge");
    EXPECT_EQ(S.Check->text(), "Raster");
    EXPECT_EQ(S.Button->Caption(), "Vergrößern");
    EXPECT_EQ(S.List->itemText(0), "Weiß");
    EXPECT_EQ(S.List->currentIndex(), 1);
    EXPECT_EQ(S.List->currentText(), "Feuer");
    // An editable box keeps what was typed; its list is translated.
    EXPECT_EQ(S.Typed->currentText(), "Fire");
    EXPECT_EQ(S.Typed->itemText(0), "Weiß");
    QMenu* Options = S.Bar->actions()[0]->menu();
    EXPECT_EQ(S.Bar->actions()[0]->text(), "Optionen");
    EXPECT_EQ(Options->actions()[0]->text(), "Ergebnisse anzeigen");
    EXPECT_EQ(Options->actions()[2]->text(), "Sprache");
    EXPECT_EQ(Options->actions()[2]->menu()->actions()[0]->text(), "Standard");
    EXPECT_EQ(S.View->Columns()[0].Caption, "Ereignis");
    EXPECT_EQ(S.View->Columns()[1].Caption, "Länge");
    EXPECT_EQ(S.Owned->Caption(), "Optionen");
}

// Screen readers speak a box by its line edit, which the window does not hold itself.
TEST(DictionaryForms, TranslatesTheNamesScreenReadersSpeak)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(German);
    TSampleForm S("fSample");
    S.Typed->setAccessibleName("Length");
    // The box and its line edit are separate widgets, each with a name of its own, so both are set
    // and both are checked.
    S.Typed->lineEdit()->setAccessibleName("Length");
    S.Check->setAccessibleName("Show the grid");
    D->TranslateForm(&S.Form);
    EXPECT_EQ(S.Typed->accessibleName(), "Länge");
    EXPECT_EQ(S.Typed->lineEdit()->accessibleName(), "Länge");
    EXPECT_EQ(S.Check->accessibleName(), "Raster zeigen");
    EXPECT_EQ(S.List->accessibleName(), "");
}

// A second pass would translate translated texts: "Tea" would become four times "Tea".
TEST(DictionaryForms, AWindowIsTranslatedOnlyOnce)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(German);
    TDForm Form;
    auto* Label = new QLabel("Tea", &Form);
    auto* Owned = new TDForm(&Form);
    auto* Inner = new QLabel("Tea", Owned);
    // The inner window goes first and is met again through its owner. Unless each window is
    // remembered by itself, Inner would end with four times "Tea".
    D->TranslateForm(Owned);
    D->TranslateForm(&Form);
    D->TranslateForm(&Form);
    EXPECT_EQ(Label->text(), "Tea Tea");
    EXPECT_EQ(Inner->text(), "Tea Tea");
}

TEST(DictionaryForms, TheMainWindowKeepsItsCaption)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(German);
    TSampleForm S("fMain");
    D->TranslateForm(&S.Form);
    // "Results" has an entry, so only the window's name keeps it in English; the label below is
    // still translated.
    EXPECT_EQ(S.Form.Caption(), "Results");
    EXPECT_EQ(S.Plain->text(), "Länge");
}

// What a control makes for itself, such as its own pop-up menu, it translates itself.
TEST(DictionaryForms, LeavesAControlsOwnChildrenToTheControl)
{
    TLanguagesFolder Folder;
    const auto D = Folder.Single(German);
    TDForm Form;
    auto* Button = new TDButton(&Form);
    // The parent is the button, not the window. Unlike the frame in TSampleForm, a button is not
    // searched for children.
    auto* Popup = new QMenu(Button);
    Popup->addAction("Tea");
    D->TranslateForm(&Form);
    EXPECT_EQ(Popup->actions()[0]->text(), "Tea");
}

TEST(DictionaryForms, NothingChangesInEnglish)
{
    TLanguagesFolder Folder;
    // A translation is at hand, so the texts stay because English is chosen. Even the "&" remains,
    // which a translation would have dropped.
    Folder.Write("German", German);
    const auto D = Folder.Make("English");
    TSampleForm S("fSample");
    D->TranslateForm(&S.Form);
    EXPECT_EQ(S.Form.Caption(), "Results");
    EXPECT_EQ(S.Check->text(), "&Grid");
    EXPECT_EQ(S.Bar->actions()[0]->text(), "&Options");
}

} // namespace
