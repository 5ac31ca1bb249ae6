// The file object: opening, block and line I/O, the protected save and the retry question.
#include "uFile.h"

#include "uAPI.h"
#include "uCharset.h"
#include "uFiles.h"
#include "uLog.h"
#include "uOutputFormat.h"
#include "uReport.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Moves file data between memory and a raw descriptor, as whole blocks or as lines through one
// buffer. Open chooses the descriptor: the target itself, or with protection a temporary file
// beside it that Close renames over the target. StartMode then truncates, seeks to the end or
// reads the byte-order mark, which sets the charset for later line calls. Line calls work in the
// buffer at FFilePos and reach the disk through SaveBuffer and LoadBuffer; block calls go straight
// to Transfer at the system pointer. A failed write sets FFailed, and a protected save then leaves
// the target alone.
std::atomic<uint32_t> ReadCount{0};
// Shared by all files of the process; Transfer adds to them after a transfer ends without an
// error, including a read cut short by the end of the file.
std::atomic<uint64_t> ReadBytes{0};
std::atomic<uint32_t> WriteCount{0};
std::atomic<uint64_t> WriteBytes{0};

namespace {

struct TBOM {
    TFileCharset Charset;
    const char* Bytes;
    int Length;
};

// In the order they are tried when reading: the first full match wins.
const TBOM BOMs[] = {
    {fcUTF8, "\xEF\xBB\xBF", 3},       {fcUTF16BE, "\xFE\xFF", 2},        {fcUTF16LE, "\xFF\xFE", 2},
    {fcUTF32BE, "\x00\x00\xFE\xFF", 4}, {fcUTF32LE, "\xFF\xFE\x00\x00", 4}, {fcUTF7a, "\x2B\x2F\x76\x38", 4},
    {fcUTF7b, "\x2B\x2F\x76\x39", 4},   {fcUTF7c, "\x2B\x2F\x76\x2B", 4},   {fcUTF7d, "\x2B\x2F\x76\x2F", 4},
    {fcUTF1, "\xF7\x64\x4C", 3},        {fcUTFEBCDIC, "\xDD\x73\x66\x73", 4}, {fcSCSU, "\x0E\xFE\xFF", 3},
    {fcBOCU1, "\xFB\xEE\x28", 3},       {fcBOCU1b, "\xFB\xEE\x28\xFF", 4},  {fcGB18030, "\x84\x31\x95\x33", 4},
};

QString FolderOf(const QString& Path)
{
    return QFileInfo(Path).absolutePath();
}

// A rename is durable only once the folder that holds the new name is on disk.
void SyncFolder(const QString& Folder)
{
    const int Dir = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Dir < 0)
        return;
    ::fsync(Dir);
    ::close(Dir);
}

// Only a regular file (or a new one) is replaced by a renamed copy; a device, pipe or socket is
// written in place.
bool ReplaceableTarget(const QString& Target)
{
    struct stat Info;
    if (::stat(QFile::encodeName(Target).constData(), &Info) != 0)
        return errno == ENOENT;
    return S_ISREG(Info.st_mode);
}

} // namespace

QString FileModeName(TFileMode Mode)
{
    static const char* const Names[] = {"Read Only", "Rewrite", "Append", "Read And Write"};
    return QString::fromLatin1(Names[Mode]);
}

QByteArray CharsetBOM(TFileCharset Charset)
{
    for (const TBOM& Bom : BOMs)
        if (Bom.Charset == Charset)
            return QByteArray(Bom.Bytes, Bom.Length);
    return QByteArray();
}

bool CopyFileContent(int Source, int Dest)
{
    QByteArray Block(TFile::BufferSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t Got = ::read(Source, Block.data(), size_t(Block.size()));
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            return Got == 0;
        for (ssize_t Done = 0; Done < Got;) {
            const ssize_t Put = ::write(Dest, Block.constData() + Done, size_t(Got - Done));
            if (Put < 0 && errno == EINTR)
                continue;
            if (Put <= 0) {
                errno = Put == 0 ? ENOSPC : errno;
                return false;
            }
            Done += Put;
        }
    }
}

// An object destroyed while open gives up a protected save: the temporary file is removed and the
// target keeps its old content.
TFile::~TFile()
{
    if (!Opened())
        return;
    Warn(QStringLiteral("Forcing close of file %1."), FTempFileName);
    Close(true, true);
}

void TFile::Warn(const QString& Text, const QString& Param) const
{
    Warn(ReplaceParam(Text, {Param}));
}

void TFile::Warn(const QString& Line) const
{
    if (FQuiet)
        std::fprintf(stderr, "%s\n", qPrintable(Line));
    else
        ReportMessage(mlWarning, Line);
}

void TFile::Debug(const QString& Text) const
{
    if (!FQuiet && MainLogEnabled(mlDebug))
        MainLogAdd(Text, mlDebug);
}

// Quiet files never ask: the error goes to standard error and the operation gives up.
bool TFile::WaitRetry(int Error)
{
    if (!FQuiet)
        return IOErrorRetry(FFileName, Error);
    ReportError(Error);
    return false;
}

void TFile::ReportError(int Error) const
{
    if (FQuiet)
        std::fprintf(stderr, "%s: %s\n", qPrintable(ErrorCodeToStr(Error)), qPrintable(FFileName));
    else
        IOError(FFileName, Error);
}

// An empty buffer is a run whose end lies one before its start. Unsaved bytes are forgotten, so
// SaveBuffer has to come first where they matter.
void TFile::ResetBuffer()
{
    FBufStart = 0;
    FBufEnd = -1;
    FNeedSaveBuffer = false;
}

bool TFile::Open(const QString& FileName, TFileMode Mode, uint32_t Flags)
{
    if (Opened()) {
        Warn(QStringLiteral("Forcing close file %1."), FileName);
        Close(true, false);
    }
    FFileName = FileName;
    FFilePos = 0;
    FMode = Mode;
    FFailed = false;
    ResetBuffer();
    FTargetName = ExpandDir(FileName);
    FAtomic = FProtection && (Mode == fmRewrite || Mode == fmReadAndWrite);
    if (FAtomic) {
        // A link is followed, so the save replaces the file it points to and the link stays.
        const QString Linked = QFileInfo(FTargetName).canonicalFilePath();
        if (!Linked.isEmpty())
            FTargetName = Linked;
        FAtomic = ReplaceableTarget(FTargetName);
    }
    Debug(QStringLiteral("Opening for ") + FileModeName(Mode) + u' ' + FTargetName);
    struct stat Info;
    const bool Existed = ::lstat(QFile::encodeName(FTargetName).constData(), &Info) == 0;
    int Handle;
    while ((Handle = OpenHandle(Flags)) < 0)
        if (errno == 0 || !WaitRetry(errno))
            return false;
    FHandle = Handle;
    if (StartMode(Flags))
        return true;
    Close(false, true);
    // A file made by this open, with no more than a part of its byte-order mark (a full disk),
    // would only stand in the way of the next attempt.
    if (!FAtomic && !Existed)
        ::unlink(QFile::encodeName(FTargetName).constData());
    return false;
}

int TFile::OpenHandle(uint32_t Flags)
{
    int Handle;
    if (FAtomic) {
        Handle = CreateFileBeside(FTargetName, FTempFileName);
        // Read-and-write works on a copy of the old content, so the target stays untouched until
        // the rename.
        if (Handle >= 0 && FMode == fmReadAndWrite && !CopyTargetInto(Handle)) {
            const int Error = errno;
            ::close(Handle);
            ::unlink(QFile::encodeName(FTempFileName).constData());
            errno = Error;
            return -1;
        }
    } else {
        FTempFileName = FTargetName;
        // Indexed by TFileMode. Neither O_TRUNC nor O_APPEND is used: StartMode truncates or
        // seeks, with the retry question on failure.
        static const int Access[] = {O_RDONLY, O_WRONLY | O_CREAT, O_WRONLY | O_CREAT, O_RDWR | O_CREAT};
        Handle = ::open(QFile::encodeName(FTargetName).constData(), Access[FMode] | O_CLOEXEC, 0666);
    }
    if (Handle >= 0 && (Flags & foSequentialScan))
        ::posix_fadvise(Handle, 0, 0, POSIX_FADV_SEQUENTIAL);
    return Handle;
}

bool TFile::CopyTargetInto(int Handle)
{
    const int Source = ::open(QFile::encodeName(FTargetName).constData(), O_RDONLY | O_CLOEXEC);
    // A target that does not exist yet counts as copied, leaving the new file empty.
    if (Source < 0)
        return errno == ENOENT;
    const bool Ok = CopyFileContent(Source, Handle);
    const int Error = errno;
    ::close(Source);
    errno = Error;
    return Ok && ::lseek(Handle, 0, SEEK_SET) == 0;
}

bool TFile::StartMode(uint32_t Flags)
{
    struct stat Info;
    FFileSize = ::fstat(FHandle, &Info) == 0 ? Info.st_size : 0;
    FFileBegin = 0;
    const bool WriteBOM = !(Flags & foNoCharset);
    switch (FMode) {
    case fmRewrite:
        FFileSize = 0;
        if (!Truncate())
            return false;
        // The mark is written as ordinary data with FFileBegin at 0, so after a UTF-8 mark
        // FFilePos is 3 here, whereas a later read of the file counts from behind the mark.
        if (WriteBOM) {
            const QByteArray Bom = CharsetBOM(FCharset);
            return BlockWrite(Bom.constData(), Bom.size());
        }
        return true;
    case fmAppend:
        // A mark belongs at the start, so it is written just when the file is empty. The charset
        // of existing content is not detected, so FCharset has to fit it already.
        if (FFileSize > 0)
            return SeekEnd();
        if (WriteBOM) {
            const QByteArray Bom = CharsetBOM(FCharset);
            return BlockWrite(Bom.constData(), Bom.size());
        }
        return true;
    default:
        if (Flags & (foNoCharset | foNoBuffering))
            return true;
        return DetectCharset();
    }
}

bool TFile::DetectCharset()
{
    // Spaces occur in no mark, so a file shorter than four bytes cannot match by leftover bytes.
    char Start[4] = {' ', ' ', ' ', ' '};
    if (!BlockRead(Start, std::min<int64_t>(4, FFileSize)))
        return false;
    FCharset = FDefaultCharset;
    for (const TBOM& Bom : BOMs)
        if (memcmp(Start, Bom.Bytes, Bom.Length) == 0) {
            // From here positions and size exclude the mark: a 103-byte UTF-8 file gets FFileBegin
            // 3 and FFileSize 100, and position 0 is its fourth byte.
            FCharset = Bom.Charset;
            FFileBegin = Bom.Length;
            FFileSize -= Bom.Length;
            break;
        }
    return SeekBegin();
}

bool TFile::Seek(int64_t Pos)
{
    while (::lseek(FHandle, FFileBegin + Pos, SEEK_SET) < 0)
        if (!WaitRetry(errno))
            return false;
    FFilePos = Pos;
    return true;
}

// Bypasses the line buffer, so the system pointer has to stand at FFilePos; after line calls a
// Seek is needed first.
bool TFile::BlockRead(void* Buf, int64_t Count)
{
    return Transfer(Buf, Count, false);
}

bool TFile::BlockWrite(const void* Buf, int64_t Count)
{
    return Transfer(const_cast<void*>(Buf), Count, true);
}

// One transfer of Count bytes at the system pointer, repeated until all has moved: a short
// write is no success. A read that meets the end of the file is short.
bool TFile::Transfer(void* Buf, int64_t Count, bool Writing)
{
    if (Count <= 0)
        return Count == 0;
    char* Data = static_cast<char*>(Buf);
    int64_t Done = 0;
    while (Done < Count) {
        const ssize_t Moved = Writing ? ::write(FHandle, Data + Done, size_t(Count - Done))
                                      : ::read(FHandle, Data + Done, size_t(Count - Done));
        if (Moved > 0) {
            Done += Moved;
            continue;
        }
        if (Moved == 0 && !Writing)
            break;
        const int Error = Moved == 0 ? ENOSPC : errno;
        if (Error == EINTR)
            continue;
        // The pointer is set again, so a retry continues right behind the bytes already moved.
        if (WaitRetry(Error) && ::lseek(FHandle, FFileBegin + FFilePos + Done, SEEK_SET) >= 0)
            continue;
        // Stays set until the next Open, so even a later successful write cannot make a protected
        // save replace the target with incomplete content.
        FFailed = FFailed || Writing;
        FFilePos += Done;
        ::lseek(FHandle, FFileBegin + FFilePos, SEEK_SET);
        return false;
    }
    (Writing ? WriteCount : ReadCount) += 1;
    (Writing ? WriteBytes : ReadBytes) += uint64_t(Done);
    FFilePos += Done;
    if (Writing && FFilePos > FFileSize)
        FFileSize = FFilePos;
    const QString Direction = Writing ? QStringLiteral(" to ") : QStringLiteral(" from ");
    if (Done == Count) {
        Debug((Writing ? QStringLiteral("Writing ") : QStringLiteral("Reading ")) + Int64ToText(Done, ofIO) +
              Direction + FTempFileName);
        return true;
    }
    // A short read fails, yet Buf holds the bytes read and FFilePos has moved past them.
    Warn(QStringLiteral("Reading only ") + Int64ToText(Done, ofIO) + u'/' + Int64ToText(Count, ofIO) + Direction +
         FTempFileName);
    return false;
}

bool TFile::FillWrite(int64_t Count)
{
    const QByteArray Zeros(int(std::min(Count, BufferSize)), '\0');
    while (Count > 0) {
        const int64_t Piece = std::min(Count, BufferSize);
        if (!BlockWrite(Zeros.constData(), Piece))
            return false;
        Count -= Piece;
    }
    return true;
}

// The buffer always holds one run of valid data positions, so saving it writes back only bytes
// that were read or written, never stale ones.
bool TFile::SaveBuffer()
{
    if (!FNeedSaveBuffer || FBufEnd < FBufStart)
        return true;
    // Seek and BlockWrite move FFilePos, so it is put back afterwards, even when the write failed.
    const int64_t Pos = FFilePos;
    const bool Ok = Seek(FBufStart) && BlockWrite(FBuffer.constData(), FBufEnd - FBufStart + 1);
    FNeedSaveBuffer = FNeedSaveBuffer && !Ok;
    return Seek(Pos) && Ok;
}

// The aligned block that holds FFilePos; FFilePos stays where it was.
bool TFile::LoadBuffer()
{
    if (!SaveBuffer())
        return false;
    if (FBuffer.size() != BufferSize)
        FBuffer.resize(BufferSize);
    const int64_t Pos = FFilePos;
    // If BufferSize were 1000, position 2500 in a file of 2600 bytes would load 2000 to 2599.
    const int64_t Start = Pos - Pos % BufferSize;
    const int64_t End = std::min(Start + BufferSize, FFileSize) - 1;
    // Emptied before the read, so that a failed read leaves no run that claims to hold valid data.
    ResetBuffer();
    const bool Ok = Seek(Start) && BlockRead(FBuffer.data(), End - Start + 1);
    FFilePos = Pos;
    if (!Ok)
        return false;
    FBufStart = Start;
    FBufEnd = End;
    return true;
}

bool TFile::ReadlnNoConversion(QByteArray& Line)
{
    Line.clear();
    if (Eof())
        return false;
    const bool Wide = FCharset == fcUTF16LE;
    while (!Eof() && Line.size() < MaxLineLength) {
        // When loading fails, the part of the line read so far is returned as a line; without any
        // the call fails.
        if (FFilePos < FBufStart || FFilePos > FBufEnd)
            if (!LoadBuffer())
                return !Line.isEmpty();
        const char* Data = FBuffer.constData() - FBufStart;
        const int64_t Last = FBufEnd;
        while (FFilePos <= Last && Line.size() < MaxLineLength) {
            const char C = Data[FFilePos];
            if (C != '\n' && C != '\r') {
                Line += C;
                ++FFilePos;
                continue;
            }
            // Wide text: only whole CR or LF code units count, at an even position before a 00.
            if (Wide && (FFilePos % 2 != 0 || FFilePos + 1 >= FFileSize || FFilePos + 1 > Last ||
                         Data[FFilePos + 1] != 0)) {
                // The byte belongs to another character: U+010A is stored as 0A 01 and must not
                // end the line.
                Line += C;
                ++FFilePos;
                continue;
            }
            // A CR is dropped and reading goes on, so CR LF ends the line at its LF and a lone CR
            // does not end it.
            FFilePos += Wide ? 2 : 1;
            if (C == '\n')
                return true;
        }
    }
    // Reached at the end of the file without a line end, or at MaxLineLength, when the next call
    // continues the same line.
    return true;
}

QString TFile::DecodeLine(const QByteArray& Raw, bool& Supported) const
{
    Supported = true;
    switch (FCharset) {
    case fcAnsi:
        return AnsiToText(Raw);
    case fcUTF8:
        return Utf8ToText(Raw);
    case fcUTF16LE: {
        QString Text(Raw.size() / 2, Qt::Uninitialized);
        // Low byte first: 0D 01 becomes U+010D. An odd last byte is ignored by the halved size.
        for (qsizetype I = 0; I < Text.size(); ++I)
            Text[I] = QChar(uchar(Raw[2 * I]) | (uchar(Raw[2 * I + 1]) << 8));
        return Text;
    }
    default:
        Supported = false;
        Warn(QStringLiteral("Unsupported charset in file %1"), FFileName);
        return QString();
    }
}

// The result says whether a line was read; an unsupported charset shows as an empty Line and a
// warning.
bool TFile::Readln(QString& Line)
{
    QByteArray Raw;
    const bool Result = ReadlnNoConversion(Raw);
    bool Supported;
    Line = DecodeLine(Raw, Supported);
    return Result;
}

bool TFile::Readln(QByteArray& Line)
{
    QByteArray Raw;
    const bool Result = ReadlnNoConversion(Raw);
    if (FCharset == fcAnsi) {
        Line = Raw;
    } else if (FCharset == fcUTF8) {
        Line = TextToAnsi(Utf8ToText(Raw));
    } else {
        Line.clear();
        Warn(QStringLiteral("Unsupported charset in file %1"), FFileName);
    }
    return Result;
}

// Success means the bytes are in the buffer; a disk error can surface in a later write, flush or
// Close.
bool TFile::WriteNoConversion(const char* Line, int64_t LineLength)
{
    if (FBuffer.size() != BufferSize)
        FBuffer.resize(BufferSize);
    for (int64_t I = 0; I < LineLength;) {
        // The position right behind the run still counts, so consecutive writes extend it.
        const bool Inside = FFilePos >= FBufStart && FFilePos <= FBufEnd + 1 && FFilePos < FBufStart + BufferSize;
        if (!Inside) {
            if (!SaveBuffer())
                return false;
            // A new run starts exactly at FFilePos, not at an aligned block, so nothing has to be
            // read before writing.
            FBufStart = FFilePos;
            FBufEnd = FFilePos - 1;
        }
        // If BufferSize were 1000, a 25-byte line at position 990 of a run from 0 would put 10
        // bytes here and 15 into a new run from 1000.
        const int64_t Room = FBufStart + BufferSize - FFilePos;
        const int64_t Piece = std::min(Room, LineLength - I);
        memcpy(FBuffer.data() + (FFilePos - FBufStart), Line + I, size_t(Piece));
        I += Piece;
        FFilePos += Piece;
        FBufEnd = std::max(FBufEnd, FFilePos - 1);
        FFileSize = std::max(FFileSize, FFilePos);
        FNeedSaveBuffer = true;
    }
    return true;
}

bool TFile::WriteNoConversion(const QByteArray& Line)
{
    return WriteNoConversion(Line.constData(), Line.size());
}

bool TFile::WriteUnicode(const QString& Line)
{
    switch (FCharset) {
    case fcAnsi:
        return WriteNoConversion(TextToAnsi(Line));
    case fcUTF8:
        return WriteNoConversion(TextToUtf8(Line));
    case fcUTF16LE: {
        QByteArray Bytes(Line.size() * 2, Qt::Uninitialized);
        for (qsizetype I = 0; I < Line.size(); ++I) {
            Bytes[2 * I] = char(Line[I].unicode() & 0xFF);
            Bytes[2 * I + 1] = char(Line[I].unicode() >> 8);
        }
        return WriteNoConversion(Bytes);
    }
    default:
        Warn(QStringLiteral("Unsupported charset in file %1"), FFileName);
        return false;
    }
}

bool TFile::Write(const QString& Line)
{
    return Line.isEmpty() || WriteUnicode(Line);
}

bool TFile::Write(const QByteArray& Line)
{
    if (Line.isEmpty())
        return true;
    if (FCharset == fcAnsi)
        return WriteNoConversion(Line);
    return WriteUnicode(AnsiToText(Line));
}

bool TFile::Writeln(const QString& Line)
{
    return Write(Line + QStringLiteral("\r\n"));
}

bool TFile::Writeln(const QByteArray& Line)
{
    return Write(Line + "\r\n");
}

bool TFile::Truncate()
{
    // Buffered bytes before the cut have to reach the file first; those behind it are cut off with
    // the rest.
    if (!SaveBuffer())
        return false;
    while (::ftruncate(FHandle, FFileBegin + FFilePos) != 0)
        if (!WaitRetry(errno)) {
            FFailed = true;
            return false;
        }
    FFileSize = FFilePos;
    FBufEnd = std::min(FBufEnd, FFilePos - 1);
    return Seek(FFilePos);
}

bool TFile::FlushFileBuffers()
{
    if (!SaveBuffer())
        return false;
    while (::fsync(FHandle) != 0)
        if (!WaitRetry(errno)) {
            FFailed = true;
            return false;
        }
    return true;
}

namespace {

// The lock belongs to the open file description, so two TFile objects on one file can conflict
// even within a process. The call does not wait: a busy range fails at once and leads to the retry
// question. The zeroed structure matters, as l_pid must be 0 for this command.
bool RangeLock(int Handle, short Type, int64_t From, int64_t Count)
{
    struct flock Range = {};
    Range.l_type = Type;
    Range.l_whence = SEEK_SET;
    Range.l_start = From;
    Range.l_len = Count;
    return ::fcntl(Handle, F_OFD_SETLK, &Range) == 0;
}

} // namespace

bool TFile::Lock(int64_t From, int64_t Count)
{
    // A write lock needs a descriptor open for writing; read locks can be shared.
    const short Type = FMode == fmReadOnly ? F_RDLCK : F_WRLCK;
    while (!RangeLock(FHandle, Type, From, Count))
        if (!WaitRetry(errno))
            return false;
    return true;
}

bool TFile::UnLock(int64_t From, int64_t Count)
{
    while (!RangeLock(FHandle, F_UNLCK, From, Count))
        if (!WaitRetry(errno))
            return false;
    return true;
}

bool TFile::Close(bool ChangeDate, bool Forced)
{
    if (!Opened()) {
        Warn(QStringLiteral("Cannot again close file %1."), FTempFileName);
        return false;
    }
    Debug(QStringLiteral("Closing ") + FTempFileName);
    bool Ok = SaveBuffer();
    FBuffer = QByteArray();
    ResetBuffer();
    if (ChangeDate && FMode != fmReadOnly) {
        const struct timespec Times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
        ::futimens(FHandle, Times);
    }
    // The content has to be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (FAtomic && !Forced && !FFailed && !FDeleteAfterClose)
        Ok = FlushFileBuffers() && Ok;
    if (::close(FHandle) != 0 && errno != EINTR) {
        // The descriptor is gone whatever close reports, so there is nothing to retry.
        ReportError(errno);
        FFailed = FFailed || FMode != fmReadOnly;
        Ok = false;
    }
    // Cleared even after an error, so the destructor does not close the descriptor again.
    FHandle = -1;
    // FinishProtectedSave stands first so that it also runs when Ok is false and the temporary
    // file does not stay behind.
    if (FAtomic)
        return FinishProtectedSave(Forced) && Ok;
    if (FDeleteAfterClose)
        DeleteFileEx(FTargetName);
    return Ok;
}

// The temporary file replaces the target in one rename, or is dropped and the target stays as
// it was: after a failed write, a forced close or a cancelled retry.
bool TFile::FinishProtectedSave(bool Forced)
{
    const QByteArray Temp = QFile::encodeName(FTempFileName);
    if (Forced || FFailed || FDeleteAfterClose) {
        ::unlink(Temp.constData());
        // Dropping the file on request is a success; after a failed write it is not.
        return !FFailed;
    }
    while (::rename(Temp.constData(), QFile::encodeName(FTargetName).constData()) != 0)
        if (!WaitRetry(errno)) {
            ::unlink(Temp.constData());
            return false;
        }
    SyncFolder(FolderOf(FTargetName));
    return true;
}
