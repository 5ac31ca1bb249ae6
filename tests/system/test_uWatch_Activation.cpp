// The watch list's pass runs when the GUI application becomes active.
#include "FileTestSupport.h"
#include "uWatch.h"

#include <QApplication>
#include <QDateTime>

namespace {

using WatchActivation = ScratchFolder;

TEST_F(WatchActivation, ActivatingTheApplicationChecksTheFiles)
{
    WriteRaw(Path("w"), "a");
    WatchFile(Path("w"), nullptr);
    QFile File(Path("w"));
    ASSERT_TRUE(File.open(QIODevice::ReadWrite));
    // Moving the time stamp back is enough to count as an outside change; the content stays the
    // same.
    ASSERT_TRUE(File.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    File.close();
    // The signal is raised by name, so the test needs no window or real focus change. Becoming
    // inactive must not start a pass, becoming active must.
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    EXPECT_TRUE(Seams.Questions.isEmpty());
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    EXPECT_EQ(Seams.Questions.size(), 1);
    UnwatchFile(Path("w"));
}

} // namespace
