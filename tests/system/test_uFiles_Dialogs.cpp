// The file and folder dialogs answered by a simulated user, and the busy cursor.
#include "FileTestSupport.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace {

using FileDialogs = ScratchFolder;

// Chooses Name in the dialog that is about to open, or cancels it when Name is empty.
void AnswerNextDialog(const QString& Name, QString* Title = nullptr)
{
    // The call that opens the dialog blocks, so the answer is queued beforehand and runs in the
    // dialog's own event loop. The captures are copies because this function has returned by then;
    // the string Title points to must still exist.
    QTimer::singleShot(0, [=] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        if (Title)
            *Title = Dialog->windowTitle();
        if (Name.isEmpty()) {
            Dialog->reject();
            return;
        }
        Dialog->selectFile(Name);
        // accept is protected in QFileDialog, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(Dialog, "accept");
    });
}

TEST_F(FileDialogs, OpenAndFolderDialogsReturnTheChoice)
{
    WriteRaw(Path("pick.txt"), "x");
    // The starting name lies in a folder that does not exist, which must not keep the dialog from
    // opening.
    QString Name = Path("missing/nothing.txt");
    AnswerNextDialog(Path("pick.txt"));
    EXPECT_TRUE(SelectFile(Name, "Open", MakeFilter("Text", {"txt"}), false));
    EXPECT_EQ(Name, ShortDir(Path("pick.txt")));
    AnswerNextDialog(QString());
    // Cancelling returns false and leaves the earlier choice in Name.
    EXPECT_FALSE(SelectFile(Name, "Open", QString(), false));
    EXPECT_EQ(Name, ShortDir(Path("pick.txt")));

    QDir(Dir.path()).mkdir("folder");
    QString Folder = Path("folder/deeper/");
    QString Title;
    AnswerNextDialog(Path("folder"), &Title);
    EXPECT_TRUE(SelectFolder(Folder, "Data Folder"));
    // The chosen folder comes back with a closing slash, though it was selected without one.
    EXPECT_EQ(Folder, Path("folder/"));
    EXPECT_EQ(Title, "Select Data Folder.");
}

// Extra controls sit in the dialog while it is open and go back to their owner afterwards.
TEST_F(FileDialogs, ExtraControlsAreShownInTheDialogAndGivenBack)
{
    QWidget Owner;
    auto* Extra = new QWidget(&Owner);
    bool Inside = false;
    QTimer::singleShot(0, [&] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        // This is noted while the dialog is open, because the control has its old parent again
        // once SelectFile returns.
        Inside = Extra->parentWidget() == Dialog && Extra->isVisible();
        Dialog->selectFile(Path("saved.txt"));
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    QString Name = Path("first.txt");
    EXPECT_TRUE(SelectFile(Name, "Save", MakeFilter("Text", {"txt"}), true, nullptr, Extra));
    EXPECT_TRUE(Inside);
    EXPECT_EQ(Extra->parentWidget(), &Owner);
    EXPECT_EQ(Name, ShortDir(Path("saved.txt")));
}

// Two operations are begun, yet the first end already removes the cursor. The second end finds
// none and must do no harm, and both ends together give one sound.
TEST(LongOperation, BusyCursorUntilTheEnd)
{
    int Sounds = 0;
    SetEndOperationSound([&] { ++Sounds; });
    BeginLongOperation(false);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    BeginLongOperation(true);
    EndLongOperation(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EndLongOperation(false);
    EXPECT_EQ(Sounds, 1);
    // The handler refers to the local counter, so it is taken out before the counter goes out of
    // scope.
    SetEndOperationSound(nullptr);
}

} // namespace
