// The "Sounds" window: the grid's texts, the menu's changes on the editing copies, Apply and
// Cancel.
#include "ufSounds.h"

#include "uDButton.h"
#include "uDView.h"
#include "uOutputFormat.h"
#include "uSounds.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary sounds folder with two registered events, of which only BUp has
// a file. The registered sounds and the two enabled flags are global, so SetUp sets them again for
// every test.
class SoundsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDisplayFormats();
        ASSERT_TRUE(Folder.isValid());
        // The folder has to be set before RegisterSounds, which relies on it to find the files.
        SetSoundsFolder(Folder.path());
        QDir(Folder.path()).mkdir("Sounds");
        TWave Tone(1, 8, 11025);
        // 11025 samples at a rate of 11025 last one second, which the grid shows as 1.000.
        Tone.SetSampleCount(11025);
        ASSERT_TRUE(Tone.WriteToFile(Folder.filePath("Sounds/BUp.wav")));
        RegisterSounds({"BDown", "BUp"}, true);
        SoundsEnabled = true;
        MusicEnabled = true;
    }
    // Runs before the fixture's members are destroyed, so the sounds are released while the folder
    // still exists.
    void TearDown() override { FreeSounds(); }

    QTemporaryDir Folder;
};

TEST_F(SoundsWindow, GridShowsEventsFlagsFilesAndLengths)
{
    TfSounds Form;
    EXPECT_EQ(Form.ListView->RowCount(), 2);
    // The arguments are column and row; row 1 is BUp, the second registered event.
    EXPECT_EQ(Form.CellText(0, 1), "BUp");
    EXPECT_EQ(Form.CellText(1, 1), "No");
    EXPECT_EQ(Form.CellText(2, 1), "Sounds/BUp.wav");
    EXPECT_EQ(Form.CellText(3, 1), "1.000");
    EXPECT_FALSE(Form.Copies()[0].Exists);
    EXPECT_TRUE(Form.Copies()[1].Exists);
    EXPECT_TRUE(Form.ButtonSounds->Down());
}

TEST_F(SoundsWindow, MenuChangesCopiesAndApplyMakesThemCurrent)
{
    TfSounds Form;
    // The menu commands work on the grid's selection, so the row is made current and selected
    // first.
    Form.ListView->SetActualRow(1);
    Form.ListView->SelectRow(1);
    Form.Enable1->trigger();
    EXPECT_TRUE(Form.Copies()[1].Enabled);
    EXPECT_FALSE(Sounds()[1].Enabled) << "only the copy changed";
    Form.SetBeep1->trigger();
    // A beep is stored as an empty file name.
    EXPECT_TRUE(Form.Copies()[1].FileName.isEmpty());
    Form.SetDefault1->trigger();
    EXPECT_EQ(Form.Copies()[1].FileName, "Sounds/BUp.wav");
    // The button switches sounds off in the window, and Apply carries this over to the global flag
    // along with the copies.
    QTest::mouseClick(Form.ButtonSounds, Qt::LeftButton);
    Form.Apply();
    EXPECT_TRUE(Sounds()[1].Enabled);
    EXPECT_FALSE(SoundsEnabled);
    ASSERT_NE(Sounds()[1].Wave, nullptr) << "a file without a loaded copy is loaded at Apply";
    EXPECT_EQ(Sounds()[1].Wave->SampleCount(), 11025u);
}

TEST_F(SoundsWindow, CancelKeepsThePreviousFilesAndFlags)
{
    // ShowSoundsWindow creates its form itself and blocks, so this queued code runs inside it and
    // reaches the form as the active modal window.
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
    EXPECT_EQ(Sounds()[0].FileName, "Sounds/BDown.wav");
    EXPECT_FALSE(Sounds()[0].Enabled);
}

} // namespace
