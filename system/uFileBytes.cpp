// Whole-file reading with a size cap.
#include "uFileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr std::int64_t ChunkBytes = 1 << 20;

// Reads in chunks up to one byte past the cap, so that files whose reported size is 0 (the
// kernel's) or that grow while read are still bounded.
bool ReadCapped(QFile& File, std::int64_t MaxBytes, QByteArray& Bytes)
{
    Bytes.reserve(qsizetype(std::min<std::int64_t>(File.size(), MaxBytes) + 1));
    while (Bytes.size() <= MaxBytes) {
        const QByteArray Chunk = File.read(std::min<std::int64_t>(ChunkBytes, MaxBytes + 1 - Bytes.size()));
        if (Chunk.isEmpty())
            break;
        Bytes += Chunk;
    }
    return Bytes.size() <= MaxBytes;
}

} // namespace

TReadBytesResult ReadFileBytes(const QString& FileName, std::int64_t MaxBytes, QByteArray& Bytes)
{
    Bytes.clear();
    if (!QFileInfo(FileName).isFile())
        return rbNotFound;
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return rbFailed;
    if (File.size() > MaxBytes || !ReadCapped(File, MaxBytes, Bytes)) {
        Bytes.clear();
        return rbTooLarge;
    }
    if (File.error() != QFileDevice::NoError) {
        Bytes.clear();
        return rbFailed;
    }
    return rbOK;
}
