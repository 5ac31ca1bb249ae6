// Copying, moving, deleting, file times and whole-file reads and writes.
#include "uFiles.h"

#include "uAPI.h"
#include "uCharset.h"
#include "uLog.h"
#include "uReport.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies, moves, deletes and dates files through POSIX calls, and reads or writes whole files
// through TFile. The copy and move helpers make a single attempt and return 0 or an errno value;
// the public functions expand the names and repeat the attempt for as long as IOErrorRetry agrees.
// Whole-file calls meet in ReadData and WriteData, which carry the charset beside the bytes.
// WriteStringToFile opens the file itself, because it can also append and leaves unchanged content
// alone.
QByteArray Encoded(const QString& Name)
{
    return QFile::encodeName(Name);
}

QString Quoted(const QString& Text)
{
    return u'"' + Text + u'"';
}

// One attempt; 0 or the system error. The copy is written beside Dest and renamed over it.
int CopyOnce(const QString& Source, const QString& Dest, bool FailIfExists)
{
    struct stat Info;
    // lstat does not follow links, so even a symlink whose target is gone counts as an existing
    // Dest.
    if (FailIfExists && ::lstat(Encoded(Dest).constData(), &Info) == 0)
        return EEXIST;
    const int In = ::open(Encoded(Source).constData(), O_RDONLY | O_CLOEXEC);
    if (In < 0)
        return errno;
    QString Temp;
    const int Out = CreateFileBeside(Dest, Temp);
    bool Ok = Out >= 0;
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes 0644. Failing to carry the mode over does not fail the copy.
    if (Ok && ::fstat(In, &Info) == 0)
        ::fchmod(Out, Info.st_mode & 07777);
    // The data must reach the disk before the rename; otherwise a crash could leave Dest naming a
    // file whose content was never stored.
    Ok = Ok && CopyFileContent(In, Out) && ::fsync(Out) == 0;
    // errno is saved at once, since the close calls below may overwrite it.
    int Error = Ok ? 0 : errno;
    ::close(In);
    // Out is closed even after a failure, but a close error counts only when nothing failed
    // earlier, so the first cause is the one returned.
    if (Out >= 0 && ::close(Out) != 0 && Ok)
        Error = errno;
    // A rename replaces its target in one step only within one file system, which is why the data
    // was written beside Dest. Until it succeeds, an old Dest is intact.
    if (Error == 0 && ::rename(Encoded(Temp).constData(), Encoded(Dest).constData()) != 0)
        Error = errno;
    // This also covers a failed rename, so no failure path keeps the temporary file on purpose.
    if (Error != 0 && Out >= 0)
        ::unlink(Encoded(Temp).constData());
    return Error;
}

int MoveOnce(const QString& Source, const QString& Dest)
{
    if (::rename(Encoded(Source).constData(), Encoded(Dest).constData()) == 0)
        return 0;
    // Only a move across file systems falls back to copying; any other rename error goes to the
    // caller.
    if (errno != EXDEV)
        return errno;
    const int Error = CopyOnce(Source, Dest, false);
    if (Error != 0)
        return Error;
    // Source is removed only after a complete copy. If the removal fails, both files exist and the
    // error is returned, so a retry copies again.
    return ::unlink(Encoded(Source).constData()) == 0 ? 0 : errno;
}

constexpr int64_t FileTimeEpochOffset = 11644473600LL; // seconds from 1601 to 1970

// Seconds are shifted to the 1601 epoch and scaled to 100-nanosecond units, with the remainder cut
// off. One second after the start of 1970 gives (1 + 11644473600) * 10000000 = 116444736010000000,
// and 250 nanoseconds add 2.
TFileTime ToFileTime(const struct statx_timestamp& Time)
{
    return (Time.tv_sec + FileTimeEpochOffset) * 10000000 + Time.tv_nsec / 100;
}

} // namespace

bool CreateDir(const QString& Dir)
{
    const QByteArray Name = Encoded(DelTrailingSlash(ExpandDir(Dir)));
    struct stat Info;
    // stat follows links, so a symlink to a folder is accepted as that folder.
    if (::stat(Name.constData(), &Info) == 0 && S_ISDIR(Info.st_mode))
        return true;
    if (::mkdir(Name.constData(), 0777) == 0 || errno == EEXIST)
        return true;
    IOError(Dir, errno);
    return false;
}

bool CreateDirEx(const QString& Dir)
{
    const QString Full = ExpandDir(Dir);
    // The search starts at index 1 to skip the root slash. For "/a/b/c" it finds the slashes at 2
    // and 4 and creates "/a" and "/a/b"; the call after the loop creates the full path. The first
    // level that fails stops the walk, and the levels already made stay.
    for (qsizetype Slash = Full.indexOf(u'/', 1); Slash > 0; Slash = Full.indexOf(u'/', Slash + 1))
        if (!CreateDir(Full.left(Slash)))
            return false;
    return CreateDir(Full);
}

bool CopyFileEx(const QString& Source, const QString& Dest, bool FailIfExists)
{
    const QString From = ExpandDir(Source), To = ExpandDir(Dest);
    MainLogAdd(QStringLiteral("Copy file ") + Quoted(From) + QStringLiteral(" to ") + Quoted(To), mlDebug);
    const QString During = QStringLiteral("During copying file\n") + From + QStringLiteral("\nto\n") + To;
    // Each retry is a complete new copy, because a failed attempt removes its temporary file.
    // IOErrorRetry decides whether the loop goes on.
    for (;;) {
        const int Error = CopyOnce(From, To, FailIfExists);
        if (Error == 0)
            return true;
        if (!IOErrorRetry(During, Error))
            return false;
    }
}

bool RenameFileEx(const QString& Source, const QString& Dest)
{
    const QString From = ExpandDir(Source), To = ExpandDir(Dest);
    for (;;) {
        const int Error = MoveOnce(From, To);
        if (Error == 0)
            return true;
        if (!IOErrorRetry(From + u'\n' + To, Error))
            return false;
    }
}

bool DeleteFileEx(const QString& Name)
{
    const QString Full = ExpandDir(Name);
    MainLogAdd(QStringLiteral("Delete file ") + Quoted(Full), mlDebug);
    // unlink removes a symlink itself, not its target, and does not remove folders.
    if (::unlink(Encoded(Full).constData()) == 0)
        return true;
    IOError(Full, errno);
    return false;
}

bool GetFileTimes(const QString& Name, TFileTime& Creation, TFileTime& Access, TFileTime& Write)
{
    struct statx Info;
    const int Mask = STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (::statx(AT_FDCWD, Encoded(ExpandDir(Name)).constData(), 0, Mask, &Info) != 0) {
        IOError(Name, errno);
        // All three results are cleared so that a caller ignoring the return value does not use
        // uninitialised times.
        Creation = Access = Write = 0;
        return false;
    }
    // The kernel sets this mask bit only when the file system supplies a creation time; without it
    // the field must not be used.
    Creation = (Info.stx_mask & STATX_BTIME) ? ToFileTime(Info.stx_btime) : 0;
    Access = ToFileTime(Info.stx_atime);
    Write = ToFileTime(Info.stx_mtime);
    return true;
}

TFileTime GetFileModified(const QString& Name)
{
    TFileTime Creation, Access, Write;
    return GetFileTimes(Name, Creation, Access, Write) ? Write : 0;
}

TDateTime QDateTimeToDateTime(const QDateTime& Time)
{
    return QDateToDateTime(Time.date()) + QTimeToDateTime(Time.time());
}

TDateTime FileTimeToDateTime(TFileTime Time)
{
    // 10000 units make a millisecond. 116444736000000000 gives 11644473600000 - 11644473600000 =
    // 0, the start of 1970 in UTC, which is then shown in local time.
    const int64_t Milliseconds = Time / 10000 - FileTimeEpochOffset * 1000;
    return QDateTimeToDateTime(QDateTime::fromMSecsSinceEpoch(Milliseconds).toLocalTime());
}

namespace {

// The data after the byte-order mark, and the charset the mark names.
bool ReadData(const QString& Name, QByteArray& Buffer, int64_t MaxSize, TFileCharset* Charset)
{
    TFile File;
    if (!File.Open(Name, fmReadOnly, foSequentialScan))
        return false;
    // The limit is checked before the buffer is sized, so a file that is too large costs no
    // memory. A negative MaxSize switches the check off, while 0 is a real limit.
    if (MaxSize >= 0 && File.FileSize() > MaxSize) {
        ReportMessage(mlWarning, ReplaceParam(QStringLiteral("File %1 is larger than %2 bytes."),
                                              {Name, QString::number(MaxSize)}));
        File.Close(false);
        return false;
    }
    Buffer.resize(File.FileSize());
    const bool Ok = File.BlockRead(Buffer.data(), Buffer.size());
    if (Charset)
        *Charset = File.Charset();
    // Close stands first in the condition so that the file is closed even when the read failed.
    return File.Close(false) && Ok;
}

bool WriteData(const QString& Name, const QByteArray& Buffer, TFileCharset Charset)
{
    TFile File;
    File.SetCharset(Charset);
    if (!File.Open(Name, fmRewrite))
        return false;
    const bool Ok = File.BlockWrite(Buffer.constData(), Buffer.size()) && File.Truncate();
    // As in ReadData, Close comes before Ok, or a failed write would skip it.
    return File.Close() && Ok;
}

} // namespace

bool ReadBufferFromFile(const QString& Name, QByteArray& Buffer, int64_t MaxSize)
{
    return ReadData(Name, Buffer, MaxSize, nullptr);
}

bool WriteBufferToFile(const QString& Name, const QByteArray& Buffer)
{
    return WriteData(Name, Buffer, fcAnsi);
}

bool WriteBufferToFileUTF8(const QString& Name, const QByteArray& Buffer)
{
    return WriteData(Name, Buffer, fcUTF8);
}

bool ReadStringFromFile(const QString& Name, QString& Text, int64_t MaxSize)
{
    QByteArray Data;
    TFileCharset Charset = fcAnsi;
    // Cleared before the read, so after a failure Text is empty and not the caller's old text.
    Text.clear();
    if (!ReadData(Name, Data, MaxSize, &Charset))
        return false;
    // For UTF-16 the length is passed in two-byte units, so 5 bytes give 2 units and the odd last
    // byte is dropped.
    if (Charset == fcUTF8)
        Text = Utf8ToText(Data);
    else if (Charset == fcUTF16LE)
        Text = QString::fromUtf16(reinterpret_cast<const char16_t*>(Data.constData()), Data.size() / 2);
    else
        Text = AnsiToText(Data);
    return true;
}

bool SameFileContent(const QString& Name, const QByteArray& Bytes)
{
    if (!FileExistsEx(Name))
        return false;
    TFile File;
    if (!File.Open(Name, fmReadOnly, foSequentialScan))
        return false;
    // Different sizes settle the answer without reading. Otherwise blocks are compared until one
    // differs; data of two and a half buffers take three passes, the last with half a block. Empty
    // Bytes match an empty file without a pass.
    bool Same = File.FileSize() == Bytes.size();
    QByteArray Block;
    for (int64_t Pos = 0; Same && Pos < Bytes.size(); Pos += TFile::BufferSize) {
        Block.resize(std::min<int64_t>(TFile::BufferSize, Bytes.size() - Pos));
        Same = File.BlockRead(Block.data(), Block.size()) &&
               memcmp(Block.constData(), Bytes.constData() + Pos, size_t(Block.size())) == 0;
    }
    File.Close(false);
    return Same;
}

bool WriteStringToFile(const QString& Name, const QString& Text, bool Append, TFileCharset Charset)
{
    if (Charset != fcAnsi && Charset != fcUTF8) {
        ReportMessage(mlWarning, QStringLiteral("Unsupported charset."));
        return false;
    }
    const QByteArray Bytes = Charset == fcUTF8 ? TextToUtf8(Text) : TextToAnsi(Text);
    // The comparison serves rewriting only; an append has to write even when the file already
    // holds the same text.
    if (!Append && SameFileContent(Name, Bytes))
        return true;
    TFile File;
    File.SetCharset(Charset);
    if (!File.Open(Name, Append ? fmAppend : fmRewrite))
        return false;
    // Bytes are already encoded in Charset, so a second conversion would garble them.
    const bool Ok = File.WriteNoConversion(Bytes);
    return File.Close() && Ok;
}

bool ReadStreamFromFile(const QString& Name, QIODevice& Stream, int64_t MaxSize)
{
    QByteArray Data;
    // A stream that takes fewer bytes than were read counts as a failure.
    return ReadBufferFromFile(Name, Data, MaxSize) && Stream.write(Data) == Data.size();
}

bool WriteStreamToFile(const QString& Name, QIODevice& Stream)
{
    // Takes the stream from its current position to its end, all held in memory at once.
    return WriteBufferToFile(Name, Stream.readAll());
}
