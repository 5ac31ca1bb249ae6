// Reads a whole file into memory through the file object, with a size cap, for the readers that
// parse from a buffer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The outcome of ReadFileBytes.
enum TReadBytesResult : std::uint8_t { rbOK, rbNotFile, rbTooLarge, rbFailed };

// Reads FileName (expanded with the program folders) whole into Bytes, every byte as it stands,
// when it holds at most MaxBytes bytes. rbNotFile: the name is a folder, device or pipe, which is
// never opened; rbTooLarge and rbNotFile are left to the caller to report; rbFailed: the file
// object has reported the error and offered its retry. Bytes is cleared on every failure.
TReadBytesResult ReadFileBytes(const QString& FileName, std::int64_t MaxBytes, QByteArray& Bytes);
