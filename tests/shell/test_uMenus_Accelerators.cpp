// Accelerator letters put on the menus when they are shown, and Alt with a letter in a window.
#include "uMenus.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Shows a real window with a menu bar and an edit box, because the letters appear only when a menu
// is shown and Alt with a letter needs a focused control. The window owns the bar, the menus and
// the box.
class MenuAccelerators : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the window is shown, or the bar would miss the moment at which it gets its
        // letters.
        InstallMenuAccelerators();
        auto* Layout = new QVBoxLayout(&Window);
        Bar = new QMenuBar(&Window);
        Layout->setMenuBar(Bar);
        File = Bar->addMenu("File");
        File->addAction("Save Picture...");
        File->addAction("Save Results...");
        File->addSeparator();
        File->addAction("Exit");
        Bar->addMenu("Options")->addAction("Fine Picture");
        Bar->addMenu("Help");
        Edit = new QLineEdit(&Window);
        Layout->addWidget(Edit);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // A separator gives an empty string, so positions match those of the actions.
    static QStringList Captions(const QWidget& Menu)
    {
        QStringList Texts;
        for (const QAction* Item : Menu.actions())
            Texts += Item->text();
        return Texts;
    }

    QWidget Window;
    QMenuBar* Bar = nullptr;
    QMenu* File = nullptr;
    QLineEdit* Edit = nullptr;
};

TEST_F(MenuAccelerators, TheBarAndEachMenuGetTheirLettersWhenShown)
{
    EXPECT_EQ(Captions(*Bar), QStringList({"&File", "&Options", "&Help"}));
    EXPECT_EQ(Captions(*File), QStringList({"Save Picture...", "Save Results...", "", "Exit"})) << "not shown yet";
    File->popup(Window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(File));
    // Both "Save" items begin with S: the first takes it, the second moves on to the R of
    // "Results".
    EXPECT_EQ(Captions(*File), QStringList({"&Save Picture...", "Save &Results...", "", "&Exit"}));
    File->hide();
}

// Without letters Alt+F typed an "f" into the box that had the focus and made it faulty.
TEST_F(MenuAccelerators, AltAndALetterOpenTheMenuAndTypeNothing)
{
    Window.activateWindow();
    Edit->setFocus();
    // Lets the pending activation and focus events arrive before the key is sent.
    QApplication::processEvents();
    QTest::keyClick(Edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Edit->text(), "");
    // The menu may open only after the key event has returned, so the test waits up to a second.
    EXPECT_TRUE(QTest::qWaitFor([this] { return File->isVisible(); }, 1000));
    File->hide();
}

} // namespace
