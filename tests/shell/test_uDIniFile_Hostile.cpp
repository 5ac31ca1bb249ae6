// Hostile settings files: whatever a file holds, reading every kind of value and saving again
// neither crashes nor raises, windows stay on the desktop, and a file that cannot be read is
// left as it is.
#include "HostileIniFiles.h"
#include "IniTestSupport.h"
#include "uDIniFile.h"
#include "uDImage.h"
#include "uRWForms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What the windows and the shell read at start-up, and every other kind of value besides.
void ReadEverything(TDIniFile& Ini)
{
    QWidget Form;
    Form.setObjectName("fMain");
    Form.resize(400, 300);
    RWFormPos(Ini, Form, false);
    const QRect Desktop = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    EXPECT_TRUE(Desktop.contains(Form.frameGeometry())) << Form.frameGeometry().x() << "," << Form.frameGeometry().y();

    QWidget Panel;
    Panel.setObjectName("PanelM");
    TDImage View(&Panel);
    View.setObjectName("ScrollImageM");
    View.Serialize(Ini, false);
    EXPECT_GT(View.Zoom(), 0);

    for (const QString& Section : {"fMain", "Options", "S7", "Statistics"}) {
        double D = 1;
        long double E = 1;
        int Enum = 0;
        QPoint P;
        TFileNames Names;
        QStringList Lines;
        for (const QString& Key : {"Zoom", "Width", "Key", "Alpha", "RunTime"}) {
            Ini.RWNum(Section, Key, D, false);
            Ini.RWNum(Section, Key, E, false);
            Ini.RWEnum(Section, Key, {"a", "b"}, Enum, false);
            Ini.RWPoint(Section, Key, P, false);
            Ini.ReadDate(Section, Key, 0);
            Ini.ReadTime(Section, Key, 0);
            Ini.ReadDateTime(Section, Key, 0);
            Ini.ReadNum(Section, Key, int64_t(0));
        }
        Ini.RWFileNames(Section, "", Names, false);
        Ini.RWStrings(Section, Lines, false);
        EXPECT_LE(Enum, 1);
    }
}

} // namespace

TEST(HostileIniFiles, NoneCrashesRaisesOrIsOverwrittenUnread)
{
    TReportCapture Reports;
    TLogCapture Log;
    for (const auto& [Name, Content] : HostileIniFiles()) {
        SCOPED_TRACE(Name.toStdString());
        QTemporaryDir Dir;
        const QString Path = Dir.filePath("Corvane.ini");
        WriteFileBytes(Path, Content);
        bool Saved = false;
        {
            TDIniFile Ini(Path);
            EXPECT_NO_THROW(ReadEverything(Ini));
            Ini.WriteString("fMain", "Visited", "1");
            Saved = Ini.Save();
        }
        if (!Saved) {
            EXPECT_EQ(ReadFileBytes(Path), Content);
            continue;
        }
        // What was saved reads back and saves as the same bytes.
        const QByteArray First = ReadFileBytes(Path);
        {
            TDIniFile Ini(Path);
            EXPECT_EQ(Ini.ReadString("fMain", "Visited", ""), "1");
            Ini.WriteString("fMain", "Visited", "1");
            EXPECT_TRUE(Ini.Save());
        }
        EXPECT_EQ(ReadFileBytes(Path), First);
    }
}
