// Reads a whole file into memory with a size cap, for the readers that parse from a buffer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The outcome of ReadFileBytes.
enum TReadBytesResult : std::uint8_t { rbOK, rbNotFound, rbTooLarge, rbFailed };

// Reads FileName whole into Bytes when it holds at most MaxBytes bytes. Bytes is cleared on
// every failure. FIXME: move onto the file object once it exists, for its retry question and
// its counters.
TReadBytesResult ReadFileBytes(const QString& FileName, std::int64_t MaxBytes, QByteArray& Bytes);
