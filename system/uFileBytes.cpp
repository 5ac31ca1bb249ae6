// Whole-file reading with a size cap.
#include "uFileBytes.h"

#include "uFile.h"
#include "uFiles.h"

#include <QFileInfo>

namespace {

// Opening a pipe would wait for a writer, and a device has no end: only regular files are read.
bool NamesSomethingElse(const QString& FileName)
{
    return QFileInfo::exists(ExpandDir(FileName)) && !FileExistsEx(FileName);
}

// Byte-order marks are data here, so the file is opened without charset detection.
TReadBytesResult ReadOpened(TFile& File, std::int64_t MaxBytes, QByteArray& Bytes)
{
    if (File.FileSize() > MaxBytes) {
        File.Close(false);
        return rbTooLarge;
    }
    Bytes.resize(qsizetype(File.FileSize()));
    const bool Read = File.BlockRead(Bytes.data(), Bytes.size());
    return File.Close(false) && Read ? rbOK : rbFailed;
}

} // namespace

TReadBytesResult ReadFileBytes(const QString& FileName, std::int64_t MaxBytes, QByteArray& Bytes)
{
    Bytes.clear();
    if (NamesSomethingElse(FileName))
        return rbNotFile;
    TFile File;
    if (!File.Open(FileName, fmReadOnly, foNoCharset | foSequentialScan))
        return rbFailed;
    const TReadBytesResult Result = ReadOpened(File, MaxBytes, Bytes);
    if (Result != rbOK)
        Bytes.clear();
    return Result;
}
