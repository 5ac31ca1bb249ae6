// The log file: opening with varied names, rotation, line format, migration and MainLog.
#include "uLog.h"

#include "uCharset.h"
#include "uEscape.h"
#include "uFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

// Turns each event into one tab-separated UTF-8 line, written at once or collected in FData until
// Flush or the destructor. A thread-local flag keeps the file object's own messages from
// re-entering the log while it works on its file, and FLock orders the threads. The constructor
// opens, rotates and heads the file before the first event. At start-up the folder and the
// migration come before the log is created, because migration does nothing once the new name
// exists.
std::atomic<TLog*> MainLog{nullptr};

namespace {

// The leading semicolon also identifies the current format: MigrateOldLog moves a file that starts
// with it instead of converting it.
const char* const Header = ";Local Date Time\tType\tMessage\r\n";

// Set while this thread writes to a log: the file object's own debug lines must not re-enter.
thread_local bool WritingLog = false;

// The destructor sets false and does not restore an earlier value, so guards must not be nested on
// one thread: the inner one would end the protection too soon.
class TWritingGuard {
public:
    TWritingGuard() { WritingLog = true; }
    ~TWritingGuard() { WritingLog = false; }
};

QString LevelLetter(TMessageLevel Level)
{
    return MessageLevelToStr(Level).left(1);
}

// The fixed form of the log: 2011-05-07 09:05:02.030, whatever the user's locale.
QString LogTimeText(TDateTime Time)
{
    return DateTimeToQDate(Time).toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
           DateTimeToQTime(Time).toString(QStringLiteral("hh:mm:ss.zzz"));
}

TDateTime Now()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

} // namespace

TLog::TLog(const QString& FileName, TMessageLevel LogLevel, bool DirectWrite)
    : FFileName(FileName), FFile(std::make_unique<TFile>()), FDirectWrite(DirectWrite), FLoggingLevel(LogLevel)
{
    FFile->SetCharset(fcUTF8);
    FFile->SetQuiet(true);
    {
        TWritingGuard Guard;
        // When no name can be opened the object stays usable with a closed file, and no start line
        // is added.
        if (!OpenWithVariedName())
            return;
        RotateIfLarge();
        // A new log holds only its byte-order mark.
        if (FFile->Opened() && FFile->FileSize() <= CharsetBOM(fcUTF8).size())
            WriteText(QString::fromLatin1(Header));
    }
    // This stands outside the guarded block because Add drops every line while WritingLog is set.
    Add(QStringLiteral("Started Version ") + QStringLiteral(CORVANE_VERSION), mlInformation);
}

TLog::~TLog()
{
    // Must precede both the guard and the lock: the guard would make Add drop the line, and Add
    // takes FLock itself, which is not recursive.
    Add(QStringLiteral("Finished"), mlInformation);
    TWritingGuard Guard;
    std::lock_guard<std::mutex> Lock(FLock);
    if (!FFile->Opened())
        return;
    if (!FDirectWrite)
        FFile->Write(FData);
    FFile->Close(true, false);
}

// The digits accumulate: X.log, then X1.log, X12.log, X123.log and so on.
bool TLog::OpenWithVariedName()
{
    for (int Attempt = 1;; ++Attempt) {
        if (FFile->Open(FFileName, fmAppend, foSequentialScan))
            return true;
        // The test comes before the renaming, so FFileName stays the name last tried. With nine
        // attempts that is X12345678.log.
        if (Attempt == OpenAttempts)
            return false;
        // The extension is cut off before FFileName changes: "run.log" without its extension has 3
        // characters, so mid(3) gives ".log" and the next name is "run1.log".
        const QString Extension = FFileName.mid(DelFileExt(FFileName).size());
        FFileName = DelFileExt(FFileName) + QString::number(Attempt) + Extension;
    }
}

// When the archive name of the day is taken, the large log simply goes on.
void TLog::RotateIfLarge()
{
    // A log of exactly 4194304 bytes goes on; one byte more archives it. Only the constructor
    // checks this, so a log may grow past the limit during a run.
    if (FFile->FileSize() <= RotationSize)
        return;
    FFile->Close(false);
    // The archive carries the day of the last write, not today's: a log last written on 7 May 2011
    // becomes X_2011-05-07.log.
    const TDateTime Written = FileTimeToDateTime(GetFileModified(FFileName));
    const QString Extension = FFileName.mid(DelFileExt(FFileName).size());
    const QString Archive =
        DelFileExt(FFileName) + u'_' + DateTimeToQDate(Written).toString(QStringLiteral("yyyy-MM-dd")) + Extension;
    // The rename is tried only when the archive name is free. Its failure goes to standard error,
    // as the log is closed at this point.
    if (!QFileInfo::exists(Archive) &&
        std::rename(QFile::encodeName(FFileName).constData(), QFile::encodeName(Archive).constData()) != 0)
        std::fprintf(stderr, "The log %s cannot be archived.\n", qPrintable(FFileName));
    // After a successful rename this starts a new file, which the constructor then gives its
    // header; otherwise it continues the large one.
    FFile->Open(FFileName, fmAppend, foSequentialScan);
}

void TLog::Add(const QString& Line, TMessageLevel MessageLevel)
{
    Add(Now(), Line, MessageLevel);
}

void TLog::Add(TDateTime LogTime, const QString& Line, TMessageLevel MessageLevel)
{
    // The re-entry test must come before the lock: a nested call on the same thread would wait for
    // a mutex that the thread already holds.
    if (MessageLevel < FLoggingLevel.load() || WritingLog)
        return;
    TWritingGuard Guard;
    // The line is built before FLock is taken, so other threads wait only for the write.
    const QString Text = LogTimeText(LogTime) + u'\t' + LevelLetter(MessageLevel) + u'\t' +
                         EscapeText(Line, true) + QStringLiteral("\r\n");
    std::lock_guard<std::mutex> Lock(FLock);
    WriteText(Text);
}

// One system write per line, so the log is complete up to the last event if the program dies.
// A failed write is reported on standard error by the quiet file and the line is lost.
void TLog::WriteText(const QString& Text)
{
    if (Text.isEmpty())
        return;
    // FData is shared, so Add calls this under FLock. The constructor needs no lock, as no other
    // thread can know the object yet.
    if (!FDirectWrite) {
        FData += Text;
        return;
    }
    if (!FFile->Opened())
        return;
    const QByteArray Bytes = TextToUtf8(Text);
    FFile->BlockWrite(Bytes.constData(), Bytes.size());
}

void TLog::Flush()
{
    TWritingGuard Guard;
    std::lock_guard<std::mutex> Lock(FLock);
    if (!FFile->Opened())
        return;
    if (!FDirectWrite) {
        FFile->Write(FData);
        FData.clear();
    }
    FFile->FlushFileBuffers();
}

void MainLogAdd(const QString& Line, TMessageLevel Level)
{
    // The pointer is loaded once, so the test and the call use the same value.
    if (TLog* Log = MainLog.load())
        Log->Add(Line, Level);
}

bool MainLogEnabled(TMessageLevel Level)
{
    const TLog* Log = MainLog.load();
    return Log && Log->Enabled(Level);
}

namespace {

// Puts the time first and spells out the letter: "S", a tab and "09:05" become "09:05", "I" and
// "Started", separated by tabs. A line without a tab is taken as the kind with an empty time;
// empty lines are dropped.
QString ConvertOldLog(const QString& Old)
{
    QString Result = QString::fromLatin1(Header);
    for (QString Line : Old.split(u'\n')) {
        Line.remove(u'\r');
        if (Line.isEmpty())
            continue;
        const qsizetype Tab = Line.indexOf(u'\t');
        QString Kind = Tab >= 0 ? Line.left(Tab) : Line;
        const QString Time = Tab >= 0 ? Line.mid(Tab + 1) : QString();
        Kind.replace(u'S', QStringLiteral("Started")).replace(u'F', QStringLiteral("Finished"));
        Result += Time + QStringLiteral("\tI\t") + Kind + QStringLiteral("\r\n");
    }
    return Result;
}

} // namespace

void MigrateOldLog(const QString& OldName, const QString& NewName)
{
    if (!QFileInfo(OldName).isFile() || QFileInfo::exists(NewName) || SameFileName(OldName, NewName))
        return;
    QString Old;
    if (!ReadStringFromFile(OldName, Old))
        return;
    if (Old.isEmpty() || Old.startsWith(u';')) {
        RenameFileEx(OldName, NewName);
        return;
    }
    // The old log is deleted only after the converted one was written, so a failure keeps the
    // history.
    if (WriteStringToFile(NewName, ConvertOldLog(Old), false, fcUTF8))
        DeleteFileEx(OldName);
}

void CreateMainLog()
{
    const QString Name = MainLogFile();
    CreateDirEx(QFileInfo(Name).path() + u'/');
    MigrateOldLog(ExeDir() + QStringLiteral(CORVANE_INTERNAL_NAME) + QStringLiteral(".log"), Name);
    MainLog = new TLog(Name, mlInformation, true);
}

void FreeMainLog()
{
    // MainLog is cleared before the destructor runs, so later MainLogAdd calls find no log, while
    // the destructor adds its last line directly. Without a log the delete does nothing.
    delete MainLog.exchange(nullptr);
}

QString LogLevelNames()
{
    QStringList Names;
    // The loop relies on the levels being consecutive values from mlConfirmation to mlNone;
    // LogLevelFromText does too.
    for (int Level = mlConfirmation; Level <= mlNone; ++Level)
        Names.append(MessageLevelToStr(TMessageLevel(Level)));
    return Names.join(u'|');
}

TMessageLevel LogLevelFromText(const QString& Text)
{
    if (Text.isEmpty())
        return mlInformation;
    if (Text.startsWith(u'0'))
        return mlNone;
    for (int Level = mlConfirmation; Level <= mlNone; ++Level)
        if (Text.compare(MessageLevelToStr(TMessageLevel(Level)), Qt::CaseInsensitive) == 0)
            return TMessageLevel(Level);
    return mlInformation;
}
