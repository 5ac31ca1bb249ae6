// Lists, menu items, edits and check boxes kept through the settings file.
#include "uDIniFile_Controls.h"

#include "IniTestSupport.h"
#include "uDIniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Checks that the state of Qt controls survives a round trip through the settings store. A test
// sets up a control, stores it by calling an RW function with true, changes the control or makes a
// second one, and calls the function again with false to restore it. The object name of the
// control decides the key or section, so both calls must see the same name. Ini takes its path
// from Dir, so Dir has to be declared first; it is then also destroyed last.
class IniControls : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TDIniFile Ini{Dir.filePath("Corvane.ini")};
};

} // namespace

TEST_F(IniControls, EditsAndCheckBoxesUseTheirNamesWithoutTheKindPrefix)
{
    QLineEdit Edit;
    Edit.setObjectName("EditFiA");
    Edit.setText("2*pi");
    QCheckBox Box;
    Box.setObjectName("CheckBoxGrid");
    Box.setChecked(true);
    RWEdit(Ini, "Options", Edit, true);
    RWCheckBox(Ini, "Options", Box, true);
    // The key for EditFiA is FiA, without "Edit", while the check box keeps its whole name as the
    // key.
    EXPECT_EQ(Ini.ReadString("Options", "FiA", ""), "2*pi");
    EXPECT_EQ(Ini.ReadString("Options", "CheckBoxGrid", ""), "1");

    Edit.setText("");
    Box.setChecked(false);
    // Created after the text is cleared, so it counts only changes made by loading. A count of 0
    // shows that loading sets the text without emitting textChanged.
    QSignalSpy Changes(&Edit, &QLineEdit::textChanged);
    RWEdit(Ini, "Options", Edit, false);
    RWCheckBox(Ini, "Options", Box, false);
    EXPECT_EQ(Edit.text(), "2*pi");
    EXPECT_TRUE(Box.isChecked());
    EXPECT_EQ(Changes.count(), 0);
}

TEST_F(IniControls, MenuItemsKeepMarksNumbersAndEnumerations)
{
    QMenu Levels;
    QAction Item("Logging Level");
    Item.setObjectName("LoggingLevel1");
    Item.setMenu(&Levels);
    for (const char* Name : {"Debug", "Information", "Warning"})
        Levels.addAction(Name)->setCheckable(true);
    int Level = 2;
    RWNumM(Ini, "Options", Item, Level, true, true);
    // The digits at the end of LoggingLevel1 are not part of the key; Results_12 below likewise
    // loses its underscore and number.
    EXPECT_EQ(Ini.ReadString("Options", "LoggingLevel", ""), "2");
    Level = 0;
    RWNumM(Ini, "Options", Item, Level, false, true);
    EXPECT_EQ(Level, 2);
    // Loading also marks the submenu entry at the position given by the number, here the third.
    EXPECT_TRUE(Levels.actions()[2]->isChecked());

    const TEnumInfo Type{"TLevel", {"lvDebug", "lvInformation", "lvWarning"}};
    Ini.WriteString("Options", "Level", "LVINFORMATION");
    RWEnumM(Ini, "Options", Item, Type, Level, false);
    EXPECT_EQ(Level, 1);
    EXPECT_TRUE(Levels.actions()[1]->isChecked());

    QAction Mark("Results");
    Mark.setObjectName("Results_12");
    Mark.setCheckable(true);
    Mark.setChecked(true);
    // Starts out different from the mark: when saving, the mark is the source and is copied into
    // Value.
    bool Value = false;
    RWBoolM(Ini, "Options", Mark, Value, true);
    EXPECT_TRUE(Value);
    EXPECT_EQ(Ini.ReadString("Options", "Results", ""), "1");
    Ini.WriteString("Options", "Results", "0");
    RWBoolM(Ini, "Options", Mark, false);
    EXPECT_FALSE(Mark.isChecked());
}

TEST_F(IniControls, ListViewsKeepWidthsAndColumnOrder)
{
    QStandardItemModel Model(1, 3);
    QTreeView View;
    View.setObjectName("ListViewFiles");
    View.setModel(&Model);
    View.header()->setSectionsMovable(true);
    View.setColumnWidth(0, 50);
    View.setColumnWidth(1, 70);
    View.setColumnWidth(2, 90);
    // Moves the last column to the front, so the visual order is 2, 0, 1. Index0 then holds 2, the
    // logical column shown first.
    View.header()->moveSection(2, 0);
    RWListView(Ini, View, true);
    EXPECT_EQ(Ini.ReadString("ListViewFiles", "Index0", ""), "2");

    QTreeView Again;
    Again.setObjectName("ListViewFiles");
    Again.setModel(&Model);
    Again.header()->setSectionsMovable(true);
    RWListView(Ini, Again, false);
    EXPECT_EQ(Again.columnWidth(1), 70);
    EXPECT_EQ(Again.header()->logicalIndex(0), 2);
    EXPECT_EQ(Again.header()->logicalIndex(1), 0);
}

TEST_F(IniControls, ListBoxesKeepTheirSelection)
{
    QListWidget Box;
    Box.setObjectName("ListBoxSounds");
    Box.setSelectionMode(QAbstractItemView::MultiSelection);
    Box.addItems({"a", "b", "c"});
    Box.item(1)->setSelected(true);
    RWListBox(Ini, Box, true);
    // Swaps the selection, so loading has to select item 1 again and also deselect item 2.
    Box.item(1)->setSelected(false);
    Box.item(2)->setSelected(true);
    RWListBox(Ini, Box, false);
    EXPECT_TRUE(Box.item(1)->isSelected());
    EXPECT_FALSE(Box.item(2)->isSelected());
}

TEST_F(IniControls, FormVisibilityIsShownByDefault)
{
    QWidget Form;
    Form.setObjectName("fResults");
    Form.resize(200, 100);
    // Nothing is stored yet, so this call has to show the form; only a stored hidden state, as
    // below, hides it.
    RWFormPosV(Ini, Form, false);
    EXPECT_TRUE(Form.isVisible());
    Form.hide();
    RWFormPosV(Ini, Form, true);
    Form.show();
    RWFormPosV(Ini, Form, false);
    EXPECT_FALSE(Form.isVisible());
}
