// The file object through which the library reads and writes every file: open modes, byte-order
// marks, buffered line I/O with character-set conversion, unbuffered block I/O, atomic protected
// saves, a retry question on every system error, debug logging and program-wide I/O counters.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>

enum TFileMode { fmReadOnly, fmRewrite, fmAppend, fmReadAndWrite };

enum TFileCharset {
    fcAnsi, fcUTF8, fcUTF16BE, fcUTF16LE, fcUTF32BE, fcUTF32LE, fcUTF7a, fcUTF7b, fcUTF7c, fcUTF7d,
    fcUTF1, fcUTFEBCDIC, fcSCSU, fcBOCU1, fcBOCU1b, fcGB18030
};

// Flags of Open.
constexpr uint32_t foNoCharset = 8;                 // neither write a BOM nor detect one
constexpr uint32_t foSequentialScan = 0x08000000;  // hint: read from start to end
constexpr uint32_t foNoBuffering = 0x20000000;     // no charset detection either

// "Read Only", "Rewrite", "Append", "Read And Write".
QString FileModeName(TFileMode Mode);
// The byte-order mark of a charset; empty for fcAnsi.
QByteArray CharsetBOM(TFileCharset Charset);

// Creates a new empty file of a unique hidden name in Target's folder, with Target's permissions
// when it exists; the open handle, or -1 with errno set.
int CreateFileBeside(const QString& Target, QString& TempName);
// Removes what killed processes left of those files: regular files of the current user, named
// as CreateFileBeside names them for Target and last modified before Before. The paths removed.
QStringList RemoveStaleTemporaries(const QString& Target, const QDateTime& Before);

// Copies from the position of Source to its end into Dest; false with errno set on an error.
bool CopyFileContent(int Source, int Dest);

// Successful block transfers and their bytes, for the whole program.
extern std::atomic<uint32_t> ReadCount;
extern std::atomic<uint64_t> ReadBytes;
extern std::atomic<uint32_t> WriteCount;
extern std::atomic<uint64_t> WriteBytes;

class TFile {
public:
    static constexpr int64_t BufferSize = 131072;
    // A longer line is returned in pieces of this many bytes.
    static constexpr int64_t MaxLineLength = 1048576;

    TFile() = default;
    virtual ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool Open(const QString& FileName, TFileMode Mode, uint32_t Flags = 0);
    bool Close(bool ChangeDate = true, bool Forced = false);

    bool Seek(int64_t Pos);
    bool SeekBegin() { return Seek(0); }
    bool SeekEnd() { return Seek(FFileSize); }
    bool BlockRead(void* Buf, int64_t Count);
    bool BlockWrite(const void* Buf, int64_t Count);
    // Count zero bytes, at most one buffer size per write.
    bool FillWrite(int64_t Count);

    // One line up to a line feed, carriage returns dropped; false at the end of the file.
    bool ReadlnNoConversion(QByteArray& Line);
    // The line in the system's 8-bit character set.
    bool Readln(QByteArray& Line);
    bool Readln(QString& Line);
    bool WriteNoConversion(const char* Line, int64_t LineLength);
    bool WriteNoConversion(const QByteArray& Line);
    // Line given in the system's 8-bit character set.
    bool Write(const QByteArray& Line);
    bool Write(const QString& Line);
    bool Writeln(const QByteArray& Line);
    bool Writeln(const QString& Line);

    // Ends the file at the current position.
    bool Truncate();
    // Saves the line buffer and asks the system to write the file to disk.
    bool FlushFileBuffers();
    bool Lock(int64_t From, int64_t Count);
    bool UnLock(int64_t From, int64_t Count);

    bool Eof() const { return FFilePos >= FFileSize; }
    bool Opened() const { return FHandle >= 0; }
    int Handle() const { return FHandle; }
    QString FileName() const { return FFileName; }
    // The file actually open: a temporary file beside the target during a protected save.
    QString TempFileName() const { return FTempFileName; }
    TFileMode Mode() const { return FMode; }
    int64_t FilePos() const { return FFilePos; }
    int64_t FileSize() const { return FFileSize; }
    int64_t FileBegin() const { return FFileBegin; }

    TFileCharset Charset() const { return FCharset; }
    void SetCharset(TFileCharset Value) { FCharset = Value; }
    TFileCharset DefaultCharset() const { return FDefaultCharset; }
    void SetDefaultCharset(TFileCharset Value) { FDefaultCharset = Value; }
    // Rewrite and read-and-write openings write a temporary file that replaces the target at
    // Close; takes effect at the next Open.
    bool Protection() const { return FProtection; }
    void SetProtection(bool Value) { FProtection = Value; }
    bool DeleteAfterClose() const { return FDeleteAfterClose; }
    void SetDeleteAfterClose(bool Value) { FDeleteAfterClose = Value; }
    // A quiet file never asks nor logs: each error is one line on standard error. The log
    // writes through such a file.
    bool Quiet() const { return FQuiet; }
    void SetQuiet(bool Value) { FQuiet = Value; }

private:
    int OpenHandle(uint32_t Flags);
    bool CopyTargetInto(int Handle);
    bool StartMode(uint32_t Flags);
    bool DetectCharset();
    bool Transfer(void* Buf, int64_t Count, bool Writing);
    bool SaveBuffer();
    bool LoadBuffer();
    void ResetBuffer();
    bool FinishProtectedSave(bool Forced);
    bool WaitRetry(int Error);
    void ReportError(int Error) const;
    void Warn(const QString& Text, const QString& Param) const;
    void Warn(const QString& Line) const;
    void Debug(const QString& Text) const;
    bool WriteUnicode(const QString& Line);
    QString DecodeLine(const QByteArray& Raw, bool& Supported) const;

    TFileCharset FCharset = fcUTF8;
    bool FProtection = true;
    TFileCharset FDefaultCharset = fcAnsi;
    bool FDeleteAfterClose = false;
    bool FQuiet = false;
    int FHandle = -1;
    QString FFileName;
    QString FTargetName;   // FFileName as a full path
    QString FTempFileName;
    bool FAtomic = false;  // this opening writes a temporary file that replaces the target
    bool FFailed = false;  // a write of this opening failed: the target must not be replaced
    TFileMode FMode = fmReadOnly;
    // The buffer holds the valid data positions FBufStart … FBufEnd (none when FBufEnd < FBufStart).
    QByteArray FBuffer;
    int64_t FBufStart = 0;
    int64_t FBufEnd = -1;
    bool FNeedSaveBuffer = false;
    int64_t FFileBegin = 0;
    int64_t FFilePos = 0;
    int64_t FFileSize = 0;
};
