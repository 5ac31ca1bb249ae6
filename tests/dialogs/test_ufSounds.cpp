// The "Sounds" window: the grid's texts, the menu's changes on the editing copies, Apply and
// Cancel.
#include "ufSounds.h"

#include "uDButton.h"
#include "uDView.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"
#include "uSounds.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Tests the sounds window against a temporary folder in which one of two registered events has a
// file. The window edits its own copies of the events: menu actions change the selected rows of
// the copies, Apply carries them over to the shared list that Sounds() returns, and Cancel drops
// them. Index 0 is BDown, without a file, and index 1 is BUp, with one.
class SoundsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDisplayFormats();
        ASSERT_TRUE(Folder.isValid());
        SetSoundsFolder(Folder.path());
        QDir(Folder.path()).mkdir("Sounds");
        TWave Tone(1, 8, 11025);
        // 11025 samples at a rate of 11025 last one second, which the grid shows as "1.000".
        Tone.SetSampleCount(11025);
        ASSERT_TRUE(Tone.WriteToFile(Folder.filePath("Sounds/BUp.wav")));
        RegisterSounds({"BDown", "BUp"}, true);
        SoundsEnabled = true;
        MusicEnabled = true;
    }
    void TearDown() override { FreeSounds(); }

    QTemporaryDir Folder;
};

TEST_F(SoundsWindow, GridShowsEventsFlagsFilesAndLengths)
{
    TfSounds Form;
    EXPECT_EQ(Form.ListView->RowCount(), 2);
    EXPECT_EQ(Form.CellText(0, 1), "BUp");
    EXPECT_EQ(Form.CellText(1, 1), "No");
    EXPECT_EQ(Form.CellText(2, 1), "Sounds/BUp.wav");
    EXPECT_EQ(Form.CellText(3, 1), "1.000");
    EXPECT_FALSE(Form.Copies()[0].Exists);
    EXPECT_TRUE(Form.Copies()[1].Exists);
    EXPECT_TRUE(Form.ButtonSounds->Down());
}

TEST_F(SoundsWindow, DisabledEventsAndMissingFilesAreStruckOut)
{
    TfSounds Form;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    const auto StruckOut = [&](int Column, int Row) {
        // The handler reports strike-out through the grid's shared drawing font, so it is cleared
        // first; otherwise the answer for the previous cell could show up here.
        Form.ListView->CellDrawFont().setStrikeOut(false);
        QString Text;
        Form.ListView->OnGetData(*Form.ListView, Text, Column, Row, {});
        return Form.ListView->CellDrawFont().strikeOut();
    };
    // The menu acts on the selected rows, so the selection is narrowed to one row before each
    // action.
    const auto Only = [&](int Row) {
        Form.ListView->DeselectAll();
        Form.ListView->SelectRow(Row);
    };
    const struct {
        const char* Step;
        std::function<void()> Do;
        // A name is struck out while its event is disabled, a file while it is named but missing;
        // an event with no file at all has nothing to strike.
        bool Name0, File0, Name1, File1;
    } Steps[] = {
        {"registered disabled; BDown.wav is missing", [] {}, true, true, true, false},
        {"BUp enabled", [&] { Only(1); Form.Enable1->trigger(); }, true, true, false, false},
        {"BDown without a file", [&] { Only(0); Form.SetBeep1->trigger(); }, true, false, false, false},
        {"BUp's file gone", [&] { Only(1); Form.SelectFile(Folder.filePath("gone.wav")); },
         true, false, false, true},
    };
    // Each step builds on the state the earlier ones left, so the steps cannot be reordered.
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Step);
        S.Do();
        EXPECT_EQ(StruckOut(0, 0), S.Name0);
        EXPECT_EQ(StruckOut(2, 0), S.File0);
        EXPECT_EQ(StruckOut(0, 1), S.Name1);
        EXPECT_EQ(StruckOut(2, 1), S.File1);
        EXPECT_FALSE(StruckOut(1, 0) || StruckOut(3, 0)) << "flags and lengths are never struck out";
    }
}

TEST_F(SoundsWindow, PositionAndGridLayoutAreKeptInTheSettings)
{
    TMemorySettings Settings;
    SetSoundSettings(&Settings);
    QSize Size;
    {
        // The inner block ends the form's life, and nothing else closes it, so the layout is
        // written by the time the settings are read below.
        TfSounds Form;
        // Larger than the smallest size, which grows with the font.
        Size = Form.minimumSize() + QSize(62, 140);
        Form.setGeometry(QRect(QPoint(40, 50), Size));
        Form.ListView->SetColumn(0, "Event", 150, taLeftJustify, true, false);
        Form.ListView->SetSortKeys({{2, true}});
    }
    EXPECT_EQ(Settings.ReadRaw("fSounds", "Width"), QString::number(Size.width()));
    EXPECT_EQ(Settings.ReadRaw("fSounds.ListView1", "Width0"), "150");
    {
        TfSounds Form;
        EXPECT_EQ(Form.size(), Size);
        EXPECT_EQ(Form.ListView->Columns()[0].Width, 150);
        EXPECT_EQ(Form.ListView->SortKeys(), (std::vector<TSortKey>{{2, true}}));
    }
    // Detached while Settings still exists, because the window's unit holds a plain pointer to it.
    SetSoundSettings(nullptr);
}

TEST_F(SoundsWindow, MenuChangesCopiesAndApplyMakesThemCurrent)
{
    TfSounds Form;
    Form.ListView->SetActualRow(1);
    // Selects the row as well as making it current, so that the menu actions find it.
    Form.ListView->SelectRow(1);
    Form.Enable1->trigger();
    EXPECT_TRUE(Form.Copies()[1].Enabled);
    EXPECT_FALSE(Sounds()[1].Enabled) << "only the copy changed";
    Form.SetBeep1->trigger();
    EXPECT_TRUE(Form.Copies()[1].FileName.isEmpty());
    Form.SetDefault1->trigger();
    EXPECT_EQ(Form.Copies()[1].FileName, "Sounds/BUp.wav");
    // The button starts down because SetUp turned sounds on; the click releases it, and the flag
    // itself changes at Apply.
    QTest::mouseClick(Form.ButtonSounds, Qt::LeftButton);
    Form.Apply();
    EXPECT_TRUE(Sounds()[1].Enabled);
    EXPECT_FALSE(SoundsEnabled);
    ASSERT_NE(Sounds()[1].Wave, nullptr) << "a file without a loaded copy is loaded at Apply";
    EXPECT_EQ(Sounds()[1].Wave->SampleCount(), 11025u);
}

TEST_F(SoundsWindow, CancelKeepsThePreviousFilesAndFlags)
{
    // ShowSoundsWindow blocks until the window closes, so the whole visit is queued first and runs
    // inside its event loop. The window is created in there, which is why it is looked up as the
    // active modal widget.
    QTimer::singleShot(0, [] {
        auto* Form = QApplication::activeModalWidget() ? dynamic_cast<TfSounds*>(QApplication::activeModalWidget())
                                                       : nullptr;
        ASSERT_NE(Form, nullptr);
        Form->ListView->SetActualRow(0);
        Form->ListView->SelectRow(0);
        Form->SetBeep1->trigger();
        Form->Enable1->trigger();
        QTest::mouseClick(Form->ButtonCancel, Qt::LeftButton);
    });
    ShowSoundsWindow();
    // Both the emptied file name and the enabled flag were changes to the copy, so the registered
    // values must still stand.
    EXPECT_EQ(Sounds()[0].FileName, "Sounds/BDown.wav");
    EXPECT_FALSE(Sounds()[0].Enabled);
}

} // namespace
