// The settings file: its text format, the encodings of typed values, saving and loading, the
// handlers, and what it does with damaged files and values.
#include "uDIniFile.h"

#include "IniTestSupport.h"
#include "uAPI.h"
#include "uWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's file. The members are
// made in the order they stand in: Dir must come before Path, whose initializer asks it for a
// name. Path names a file that does not exist until a test writes it or saves to it.
class IniFile : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path = Dir.filePath("Corvane.ini");
    TReportCapture Reports;
    TLogCapture Log;
};

// "[name]" for each section and name=value for each of its keys, in order.
QStringList Layout(const TIniSections& Sections)
{
    QStringList Lines;
    for (int S = 0; S < Sections.Count(); ++S) {
        Lines << "[" + Sections[S].Name + "]";
        // The bound is KeyCount and not Keys.size(), because the array grows in steps and holds
        // spare slots behind the last key.
        for (int K = 0; K < Sections[S].KeyCount; ++K)
            Lines << Sections[S].Keys[K].Name + "=" + Sections[S].Keys[K].Value;
    }
    return Lines;
}

} // namespace

TEST_F(IniFile, ParsesLinesAsTheFileFormatSays)
{
    // Layout puts the brackets back, so "[a]]" in the last case stands for a section named "a]":
    // only the last bracket is taken off. The first case loses its key because no section is open
    // yet, and a line splits at its first "=", which gives key A the value "B=C".
    const struct {
        const char* Text;
        QStringList Expected;
    } Cases[] = {
        {"k=dropped\r\n[a]\r\nx=1", {"[a]", "x=1"}},
        {"[open\nk=v", {"[open]", "k=v"}},
        {"[]\n=empty key\n", {"[]", "=empty key"}},
        {"[s]\nA=B=C\nnoequal\n;comment=1", {"[s]", "A=B=C", "noequal=", ";comment=1"}},
        {"[s]\n  padded  =  v  \n", {"[s]", "  padded  =  v  "}},
        {"[a]\rx=1\r\n\r\n[a]\nx=2\n", {"[a]", "x=1", "[a]", "x=2"}},
        {"[s]\nKey=1\nkey=2", {"[s]", "Key=1", "key=2"}},
        {"[a]]\n", {"[a]]"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        TIniSections Sections;
        ParseIniText(QString::fromUtf8(C.Text), Sections);
        EXPECT_EQ(Layout(Sections), C.Expected);
    }
}

TEST_F(IniFile, SaveWritesTheExactBytes)
{
    WriteFileBytes(Path, "k=before any section\n[b]\nx=1\n[a]\n");
    {
        TDIniFile Ini(Path);
        // Section a is already in the file and takes the key where it stands, while c is new and
        // goes to the end.
        Ini.WriteString("a", "y", "2");
        Ini.WriteString("c", "z", "ü");
        EXPECT_TRUE(Ini.Save());
    }
    // The bytes are the UTF-8 mark, an empty line before each section and CRLF throughout, though
    // the input had bare LF. The key that stood before any section is gone, and "ü" becomes the
    // two bytes C3 BC.
    EXPECT_EQ(ReadFileBytes(Path), QByteArray("\xEF\xBB\xBF\r\n[b]\r\nx=1\r\n\r\n[a]\r\ny=2\r\n\r\n[c]\r\nz=\xC3\xBC\r\n"));
}

TEST_F(IniFile, EmptyStoreSavesOneEmptyLine)
{
    TDIniFile Ini(Path);
    Ini.AddSection("gone");
    Ini.DeleteSection("gone");
    EXPECT_TRUE(Ini.Save());
    EXPECT_EQ(ReadFileBytes(Path), QByteArray("\xEF\xBB\xBF\r\n"));
}

TEST_F(IniFile, DuplicateSectionsAreKeptAndTheFirstIsUsed)
{
    WriteFileBytes(Path, "[a]\nx=1\n[a]\nx=2\ny=3\n");
    TDIniFile Ini(Path);
    EXPECT_EQ(Ini.ReadString("a", "x", ""), "1");
    // Key y exists only in the second [a]. The lookup stops at the first one and so returns the
    // default.
    EXPECT_EQ(Ini.ReadString("a", "y", "none"), "none");
    Ini.WriteString("a", "x", "9");
    ASSERT_TRUE(Ini.Save());
    EXPECT_EQ(ReadFileBytes(Path), QByteArray("\xEF\xBB\xBF\r\n[a]\r\nx=9\r\n\r\n[a]\r\nx=2\r\ny=3\r\n"));
}

TEST_F(IniFile, EveryEncodingReadsBackAfterASaveAndALoad)
{
    // Multi holds each control character that has an escape of its own, and a backslash, which
    // must be doubled so that it is not taken for the start of an escape.
    QString Text = "a b=c ; \\ é", File = "/home/u/my file.txt", Multi = "one\ntwo\r\tthree\\ \a\b\v\f\x1b";
    bool Flag = true;
    uint8_t ByteFlag = 1;
    int8_t I8 = -128;
    uint8_t U8 = 255;
    int16_t I16 = -32768;
    uint16_t U16 = 65535;
    int I32 = INT32_MIN;
    uint32_t U32 = 4294967295u;
    qint64 I64 = INT64_MIN;
    float F = 0.1f;
    double D = -1234.5678e-3, Tiny = 1e-300, Huge = 1e300;
    long double E = 1.0L / 3.0L;
    QPoint P(-5, 17);
    // Dates count days and times are fractions of a day. There are 86400000 milliseconds in a day,
    // so Time is noon plus 250 ms, and the .75 of Stamp is 18:00.
    TDateTime Date = 45000, Time = 0.5 + 1.0 / 86400000 * 250, Stamp = 45000.75;
    int Enum = 2;
    TFileNames Names = {"a.txt", "b c.txt"};
    QStringList Lines = {"first", "", "third"};
    const TEnumInfo WindowState{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
    // One routine serves both directions, so a value is read under the same section and key it was
    // written to. With Save true the variables go to the store; with false they are filled from
    // it.
    auto RWAll = [&](TDIniFile& Ini, bool Save) {
        Ini.RWString("V", "Text", Text, Save);
        Ini.RWFileName("V", "File", File, Save);
        Ini.RWMultilineString("V", "Multi", Multi, Save);
        Ini.RWBool("V", "Flag", Flag, Save);
        Ini.RWBool("V", "ByteFlag", ByteFlag, Save);
        Ini.RWNum("V", "I8", I8, Save);
        Ini.RWNum("V", "U8", U8, Save);
        Ini.RWNum("V", "I16", I16, Save);
        Ini.RWNum("V", "U16", U16, Save);
        Ini.RWNum("V", "I32", I32, Save);
        Ini.RWNum("V", "U32", U32, Save);
        Ini.RWNum("V", "I64", I64, Save);
        Ini.RWNum("V", "F", F, Save);
        Ini.RWNum("V", "D", D, Save);
        Ini.RWNum("V", "Tiny", Tiny, Save);
        Ini.RWNum("V", "Huge", Huge, Save);
        Ini.RWNum("V", "E", E, Save);
        Ini.RWPoint("V", "P", P, Save);
        Ini.RWDate("V", "Date", Date, Save);
        Ini.RWTime("V", "Time", Time, Save);
        Ini.RWDateTime("V", "Stamp", Stamp, Save);
        Ini.RWEnum("V", WindowState, Enum, Save);
        Ini.RWFileNames("Files", "ignored", Names, Save);
        Ini.RWStrings("Lines", Lines, Save);
    };
    {
        TDIniFile Ini(Path);
        RWAll(Ini, true);
        ASSERT_TRUE(Ini.Save());
    }
    // The tuple holds copies, so the resets below do not touch it. ByteFlag and E are left out
    // because they do not have to come back exactly as they were.
    const auto Saved = std::tuple(Text, File, Multi, Flag, I8, U8, I16, U16, I32, U32, I64, F, D, Tiny, Huge, P);
    const auto SavedDates = std::tuple(Date, Time, Stamp, Enum, Names);
    // Each variable gets a value other than the saved one. Otherwise a read that did nothing would
    // pass.
    Text = File = Multi = "";
    Flag = false;
    ByteFlag = 0;
    I8 = U8 = I16 = U16 = I32 = U32 = I64 = 0;
    F = D = Tiny = Huge = E = 0;
    P = QPoint();
    Date = Time = Stamp = 1;
    Enum = 0;
    Lines.clear();
    TDIniFile Ini(Path);
    RWAll(Ini, false);
    EXPECT_EQ(std::tuple(Text, File, Multi, Flag, I8, U8, I16, U16, I32, U32, I64, F, D, Tiny, Huge, P), Saved);
    // The value passes through decimal text, so the last bits of a long double are compared with a
    // tolerance.
    EXPECT_NEAR(double(E - 1.0L / 3.0L), 0.0, 1e-18);
    EXPECT_EQ(std::tuple(Date, Time, Stamp, Enum, Names), SavedDates);
    // A byte flag that went in as 1 comes back with all its bits set, so callers must test for
    // nonzero and not compare with 1.
    EXPECT_EQ(ByteFlag, 0xFF);
    EXPECT_EQ(Lines, QStringList({"first", "", "third"}));
    EXPECT_EQ(Ini.ReadString("V", "Multi", ""), "one\\ntwo\\r\\tthree\\\\ \\a\\b\\v\\f\\e");
    EXPECT_EQ(Ini.ReadString("V", "Date", ""), "2023-03-15");
    EXPECT_EQ(Ini.ReadString("V", "Time", ""), "12:00:00.25");
    EXPECT_EQ(Ini.ReadString("V", "Stamp", ""), "2023-03-15 18:00:00");
    EXPECT_EQ(Ini.ReadString("V", "D", ""), "-1.2345678");
    // The key is the type name without its leading T, and the value is the name at ordinal 2, not
    // the number.
    EXPECT_EQ(Ini.ReadString("V", "WindowState", ""), "wsMaximized");
    EXPECT_EQ(Ini.ReadString("V", "P", ""), "-5;17");
}

TEST_F(IniFile, StoredTextsReadAsTheirKinds)
{
    WriteFileBytes(Path, "[s]\nGrouped=1,234\nLoose= -12abc\nSigns=--5\nWord=abc\nEmpty=\nTwo=2\nYes=yes\n"
                         "Wide=99999999999\nPoint=3;x;4\nNoDate=\n");
    TDIniFile Ini(Path);
    // Commas are skipped, and digits followed by letters still count, so " -12abc" gives -12. A
    // word gives 0, but an empty or absent value gives the default 77. Wide does not fit 32 bits
    // and keeps its low half: 99999999999 - 23 * 4294967296 = 1215752191.
    const struct {
        const char* Key;
        int Expected;
    } Numbers[] = {{"Grouped", 1234}, {"Loose", -12}, {"Signs", 5}, {"Word", 0}, {"Empty", 77}, {"Absent", 77},
                   {"Wide", int(99999999999 & 0xFFFFFFFF)}};
    for (const auto& C : Numbers) {
        SCOPED_TRACE(C.Key);
        EXPECT_EQ(Ini.ReadNum("s", C.Key, int32_t(77)), C.Expected);
    }
    EXPECT_EQ(Ini.ReadNum("s", "Wide", int64_t(0)), 99999999999);
    EXPECT_TRUE(Ini.ReadBool("s", "Two", false));
    // The default is true, so the result shows that a word which is no number reads as false and
    // does not fall back to the default.
    EXPECT_FALSE(Ini.ReadBool("s", "Yes", true));
    // An absent key gives 0 whatever default is passed; only a key with an empty value gives the
    // default.
    EXPECT_EQ(Ini.ReadDateTime("s", "Absent", 5), 0);
    EXPECT_EQ(Ini.ReadDateTime("s", "NoDate", 5), 5);
    QPoint P;
    Ini.RWPoint("s", "Point", P, false);
    // The part that is no number becomes 0, and the third part is ignored.
    EXPECT_EQ(P, QPoint(3, 0));
}

TEST_F(IniFile, EnumerationsAcceptNamesInAnyCaseAndOnlyValidOrdinals)
{
    WriteFileBytes(Path, "[s]\nCase=WSMAXIMIZED\nDigit=2\nGrouped=0,1\nOutside=9\nLowByte=257\nWord=big\n");
    TDIniFile Ini(Path);
    const QStringList Names = {"wsNormal", "wsMinimized", "wsMaximized"};
    // -1 means that the variable was left alone. "0,1" loses its comma and reads as 1. For 257
    // only the low byte counts, 257 - 256 = 1, which is a valid ordinal, while 9 is outside the
    // three names and is refused.
    const struct {
        const char* Key;
        int Expected;
    } Cases[] = {{"Case", 2}, {"Digit", 2}, {"Grouped", 1}, {"Outside", -1}, {"LowByte", 1}, {"Word", -1}, {"Absent", -1}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Key);
        int Value = -1;
        Ini.RWEnum("s", C.Key, Names, Value, false);
        EXPECT_EQ(Value, C.Expected);
    }
}

TEST_F(IniFile, FloatsThatDoNotConvertKeepTheDefaultWithAWarning)
{
    WriteFileBytes(Path, "[fMain]\nZoom=abc\nScale=2*3\nHuge=1e99999\n");
    TDIniFile Ini(Path);
    double Zoom = 8, Scale = 1, Huge = 5;
    float Small = 3;
    EXPECT_NO_THROW(Ini.RWNum("fMain", "Zoom", Zoom, false));
    Ini.RWNum("fMain", "Scale", Scale, false);
    Ini.RWNum("fMain", "Huge", Huge, false);
    Ini.RWNum("fMain", "Huge", Small, false);
    EXPECT_EQ(Zoom, 8);
    // The text is evaluated as an expression: 2*3 gives 6.
    EXPECT_EQ(Scale, 6);
    // 1e99999 is beyond the range of a double and of a float, so both variables keep what they
    // held before the call.
    EXPECT_EQ(Huge, 5);
    EXPECT_EQ(Small, 3);
    EXPECT_TRUE(Log.Contains("\tW\tSettings value [fMain] Zoom=abc is no number"));
}

TEST_F(IniFile, LineBreaksNeverReachTheFile)
{
    TDIniFile Ini(Path);
    // Written as it is, this value would read back as a section of its own with a key in it.
    Ini.WriteString("s", "Name", "x\r\n[Injected]\r\nEvil=1");
    Ini.WriteString("s\n[t]", "k", "v");
    // A key with "=" would come back as key a with the value "b=v", and a key that starts with "["
    // would come back as a section header.
    Ini.WriteString("s", "a=b", "v");
    Ini.WriteString("s", "[k", "v");
    Ini.AddSection("u\nv");
    // Unlike WriteString, the multiline routine escapes line breaks, so this text is stored on one
    // line and reads back unchanged.
    QString Multi = "x\r\n[Injected]";
    Ini.RWMultilineString("s", "Multi", Multi, true);
    ASSERT_TRUE(Ini.Save());
    TDIniFile Again(Path);
    EXPECT_FALSE(Again.SectionExists("Injected"));
    // Only s remains: the two section names with line breaks created nothing.
    EXPECT_EQ(Again.SectionCount(), 1);
    EXPECT_FALSE(Again.ValueExists("s", "Name"));
    QString Read;
    Again.RWMultilineString("s", "Multi", Read, false);
    EXPECT_EQ(Read, Multi);
    EXPECT_TRUE(Log.Contains("\tW\tSettings value with a line break refused: [s] Name"));
}

TEST_F(IniFile, ArraysGrowByPowersOfTwoFromEight)
{
    TDIniFile Ini(Path);
    for (int I = 0; I < 9; ++I) {
        Ini.WriteNum("s", QString::number(I), int32_t(I));
        // Size is the capacity, not the number of keys. Eight slots last for I = 0 to 7, and the
        // ninth key doubles them to 16.
        EXPECT_EQ(Ini.GetSection("s")->Keys.size(), I < 8 ? 8 : 16);
    }
    // Deleting lowers KeyCount but never gives slots back, so the capacity stays at 16.
    for (int I = 0; I < 9; ++I)
        Ini.DeleteValue("s", QString::number(I));
    EXPECT_EQ(Ini.GetSection("s")->KeyCount, 0);
    EXPECT_EQ(Ini.GetSection("s")->Keys.size(), 16);
}

TEST_F(IniFile, DeletionsMarkTheFileUnsaved)
{
    WriteFileBytes(Path, "[a]\nx=1\ny=2\n[b]\nz=3\n");
    TDIniFile Ini(Path);
    const std::function<void(TDIniFile&)> Deletions[] = {
        [](TDIniFile& I) { I.DeleteValue("a", "x"); },
        [](TDIniFile& I) { I.EmptySection("a"); },
        [](TDIniFile& I) { I.DeleteSection("b"); },
    };
    for (const auto& Delete : Deletions) {
        // Saving first puts the store back into the saved state, so each deletion has to mark the
        // change by itself.
        ASSERT_TRUE(Ini.Save());
        ASSERT_TRUE(Ini.FileSaved());
        Delete(Ini);
        EXPECT_FALSE(Ini.FileSaved());
    }
    ASSERT_TRUE(Ini.Save());
    // EmptySection removed the keys of a but kept its header, and section b is gone altogether.
    EXPECT_EQ(ReadFileBytes(Path), QByteArray("\xEF\xBB\xBF\r\n[a]\r\n"));
}

TEST_F(IniFile, ShorterListsLeaveNoStaleLinesAndDamagedCountsStayBounded)
{
    TDIniFile Ini(Path);
    QStringList Lines = {"a", "b", "c"};
    Ini.RWStrings("L", Lines, true);
    Lines = {"z"};
    // The shorter list must also remove Line1 and Line2, which the first call left in the section.
    Ini.RWStrings("L", Lines, true);
    QStringList Section;
    Ini.ReadSection("L", Section);
    EXPECT_EQ(Section, QStringList({"LineCount=1", "Line0=z"}));

    // The count claims two billion names and no entry follows it, so the list must not be sized by
    // the number alone.
    Ini.WriteString("F", "Count", "2000000000");
    TFileNames Names = {"old"};
    Ini.RWFileNames("F", "", Names, false);
    EXPECT_EQ(Names.size(), 1);
}

TEST_F(IniFile, SecondSaveWithoutChangesLeavesTheFileTimeAlone)
{
    TDIniFile Ini(Path);
    Ini.WriteString("s", "k", "v");
    ASSERT_TRUE(Ini.Save());
    const QDateTime Old = QDateTime::currentDateTime().addDays(-3);
    // Setting the time three days back makes any rewrite visible without waiting for the clock to
    // move on.
    SetModified(Path, Old);
    Ini.WriteString("s", "k", "v");
    EXPECT_TRUE(Ini.Save());
    EXPECT_EQ(QFileInfo(Path).lastModified(), Old);
    Ini.WriteString("s", "k", "w");
    EXPECT_TRUE(Ini.Save());
    EXPECT_NE(QFileInfo(Path).lastModified(), Old);
}

TEST_F(IniFile, AFileThatCannotBeReadIsNeverOverwritten)
{
    // C3 announces a two-byte sequence, but 28 is no continuation byte. The mark at the start
    // declares the file to be UTF-8, so it is refused, not read in another character set.
    const QByteArray InvalidUtf8("\xEF\xBB\xBF[a]\nx=\xC3\x28\n");
    // The large file exceeds MaxIniFileSize by the four bytes of its header line. The zero byte
    // case passes its length of 9, since the array would otherwise end at the zero.
    const struct {
        const char* Name;
        std::function<void(const QString&)> Make;
    } Cases[] = {
        {"folder", [](const QString& P) { QDir().mkpath(P); }},
        {"too large", [](const QString& P) { WriteFileBytes(P, "[a]\n" + QByteArray(MaxIniFileSize, 'x')); }},
        {"invalid UTF-8", [&](const QString& P) { WriteFileBytes(P, InvalidUtf8); }},
        {"zero byte", [](const QString& P) { WriteFileBytes(P, QByteArray("[a]\nx=1\0\n", 9)); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTemporaryDir Own;
        const QString P = Own.filePath("Corvane.ini");
        C.Make(P);
        // A folder has no bytes to compare, so an empty array stands for it before and after.
        const QByteArray Before = QFileInfo(P).isFile() ? ReadFileBytes(P) : QByteArray();
        {
            TDIniFile Ini(P);
            int Zoom = 8;
            Ini.RWNum("fMain", "Zoom", Zoom, false);
            EXPECT_EQ(Zoom, 8);
            Zoom = 4;
            Ini.RWNum("fMain", "Zoom", Zoom, true);
            EXPECT_FALSE(Ini.Save());
            EXPECT_FALSE(Ini.FileSaved());
        }
        // The store has been destroyed by now, so this also covers whatever its destructor does
        // with the unsaved value.
        EXPECT_EQ(QFileInfo(P).isFile() ? ReadFileBytes(P) : QByteArray(), Before);
        EXPECT_TRUE(Reports.Contains(mlWarning, "cannot be read"));
    }
}

TEST_F(IniFile, AFileWithoutAMarkReadsInTheLocaleCharacterSetAndSavesAgain)
{
    // In the second case C5 BE is valid UTF-8 and gives "ž", while the lone E9 is not and reads as
    // Latin-1 "é". The first literal is split before its "e", because that letter is a hex digit
    // and would join the escape.
    const struct {
        const char* Name;
        QByteArray Content;
        QString Value;
    } Cases[] = {
        {"one Latin-1 byte", "[fMain]\r\nCaption=Gr\xFC\xDF" "e\r\nZoom=8\r\n", QString::fromUtf8("Grüße")},
        {"Latin-1 beside UTF-8", "[fMain]\nCaption=\xC5\xBEluv\xE9\nZoom=8\n", QString::fromUtf8("žluvé")},
        {"plain UTF-8", "[fMain]\nCaption=\xC3\xBC\nZoom=8\n", QString::fromUtf8("ü")},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTemporaryDir Own;
        const QString P = Own.filePath("Corvane.ini");
        WriteFileBytes(P, C.Content);
        {
            TDIniFile Ini(P);
            EXPECT_EQ(Ini.ReadString("fMain", "Caption", ""), C.Value);
            int Zoom = 1;
            Ini.RWNum("fMain", "Zoom", Zoom, false);
            EXPECT_EQ(Zoom, 8);
            Zoom = 4;
            Ini.RWNum("fMain", "Zoom", Zoom, true);
            EXPECT_TRUE(Ini.Save());
        }
        // After one save the file is UTF-8 with a mark, so the next load needs no fallback.
        EXPECT_EQ(ReadFileBytes(P), "\xEF\xBB\xBF\r\n[fMain]\r\nCaption=" + C.Value.toUtf8() + "\r\nZoom=4\r\n");
    }
    EXPECT_FALSE(Reports.Contains(mlWarning, "cannot be read"));
}

TEST_F(IniFile, ValuesWrittenWhileUnreadableSurviveTheLaterLoad)
{
    QDir().mkpath(Path);
    TDIniFile Ini(Path);
    Ini.WriteString("fMain", "Zoom", "4");
    EXPECT_FALSE(Ini.Save());
    QDir(Path).removeRecursively();
    WriteFileBytes(Path, "[fMain]\nZoom=1\nAlpha=45\n");
    // The file can be read now, so this save first takes it in and then lays the earlier write
    // over it: Zoom is 4 and not 1, and Alpha, which the store had never seen, survives.
    EXPECT_TRUE(Ini.Save());
    EXPECT_EQ(ReadFileBytes(Path), QByteArray("\xEF\xBB\xBF\r\n[fMain]\r\nZoom=4\r\nAlpha=45\r\n"));
}

namespace {

// A window-like owner of one value with its read-or-write routine.
struct TOwner {
    int Value = 0;
    // One entry for each call, holding its direction, so a test can check how often a handler ran
    // and whether it was saving.
    QList<bool> Calls;
    TDIniFile* Ini = nullptr;
    QString Key;
    void RW(bool Save)
    {
        Calls << Save;
        Ini->RWNum("Owners", Key, Value, Save);
    }
};

} // namespace

TEST_F(IniFile, HandlersReadAtRegistrationAndWriteAtUnregistration)
{
    WriteFileBytes(Path, "[Owners]\nA=1\nB=2\n");
    TDIniFile Ini(Path);
    TOwner A{0, {}, &Ini, "A"}, B{0, {}, &Ini, "B"};
    // Both options name the same method and differ only in the object, so telling them apart
    // depends on comparing the object too.
    const TRWOptions HA = MakeRWOptions<&TOwner::RW>(&A), HB = MakeRWOptions<&TOwner::RW>(&B);
    Ini.RegisterRW(HA);
    Ini.RegisterRW(HB);
    Ini.RegisterRW(HB);
    EXPECT_EQ(std::pair(A.Value, B.Value), std::pair(1, 2));
    Ini.RegisterRW(TRWOptions());

    // Two objects of one class: unregistering A removes A, and B stays registered twice.
    A.Value = 10;
    Ini.UnregisterRW(HA);
    // Unregistering ran the handler with Save true. The 10 is in the store's memory; nothing has
    // asked for the file to be written yet.
    EXPECT_EQ(Ini.ReadNum("Owners", "A", int32_t(0)), 10);
    A.Calls.clear();
    B.Calls.clear();
    Ini.RWData(true);
    EXPECT_TRUE(A.Calls.isEmpty());
    EXPECT_EQ(B.Calls, QList<bool>({true, true}));
    EXPECT_TRUE(Log.Contains("\tD\tRegisterRW "));
    EXPECT_TRUE(Log.Contains("\tD\tUnregisterRW "));
}

TEST_F(IniFile, ReloadReplacesMemoryOnlyWhenTheFileReads)
{
    WriteFileBytes(Path, "[Owners]\nA=1\n");
    TDIniFile Ini(Path);
    TOwner A{0, {}, &Ini, "A"};
    Ini.RegisterRW(MakeRWOptions<&TOwner::RW>(&A));
    WriteFileBytes(Path, "[Owners]\nA=5\n");
    // RWData(false) loads the file again before it calls the handlers, otherwise A would get the
    // old 1 from memory.
    Ini.RWData(false);
    EXPECT_EQ(A.Value, 5);

    QFile::remove(Path);
    // A folder under the same name makes the load fail. The sections in memory must then stay, or
    // the handlers would read defaults.
    QDir().mkpath(Path);
    Ini.RWData(false);
    EXPECT_EQ(A.Value, 5);
    EXPECT_EQ(Ini.SectionCount(), 1);
}

TEST_F(IniFile, AnAutosaveInsideASaveIsSkipped)
{
    TDIniFile Ini(Path);
    // The handler stands for a retry question whose event loop runs the next tick.
    struct TReentrant {
        TDIniFile* Ini;
        bool Armed = false;
        int Depth = 0, MaxDepth = 0;
        void RW(bool Save)
        {
            // A nested run of the handlers would bring Depth to 2, and MaxDepth keeps that after
            // the calls have returned.
            MaxDepth = std::max(MaxDepth, ++Depth);
            if (Armed)
                Ini->RWData(Save);
            --Depth;
        }
    } Handler{&Ini};
    Ini.RegisterRW(MakeRWOptions<&TReentrant::RW>(&Handler));
    // Registration itself calls the handler, so it is armed only afterwards, and the nesting
    // starts from RWData alone.
    Handler.Armed = true;
    Ini.RWData(true);
    Ini.RWData(false);
    EXPECT_EQ(Handler.MaxDepth, 1);
}

TEST_F(IniFile, OutsideChangesBeforeTheFirstAutosaveAreAskedAboutNotOverwritten)
{
    WriteFileBytes(Path, "[Owners]\nA=1\n");
    TDIniFile Ini(Path);
    TOwner A{0, {}, &Ini, "A"};
    Ini.RegisterRW(MakeRWOptions<&TOwner::RW>(&A));
    WriteFileBytes(Path, "[Owners]\nA=5\n");
    // Both writes may fall within one tick of the file clock. Ten seconds ahead, the change is
    // sure to show in the time.
    SetModified(Path, QDateTime::currentDateTime().addSecs(10));
    A.Value = 3;
    Ini.AutoSave();
    // The missing mark and the bare LF show that the store has not written the file, although A
    // holds an unsaved 3.
    EXPECT_EQ(ReadFileBytes(Path), QByteArray("[Owners]\nA=5\n"));

    // The answer is given while CheckWatchedFiles runs. Yes takes the file's 5 and drops the 3 in
    // memory. The handler is shared by the whole program, so it is reset for the tests that
    // follow.
    SetConfirmationHandler([](const QString&, uint32_t) { return int(mbYes); });
    CheckWatchedFiles();
    SetConfirmationHandler(nullptr);
    EXPECT_EQ(A.Value, 5);
}
