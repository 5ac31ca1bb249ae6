// A file in memory that the file object can open by name, so the file harnesses never touch the
// disk; and a report handler that keeps the fuzzer's output quiet.
#pragma once

#include "uReport.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

// Replaces the content of the one memory file and returns its name.
inline QString MemoryFile(const uint8_t* Data, size_t Size)
{
    static const int Handle = [] {
        SetReportHandler([](TMessageLevel, const QString&) {});
        return memfd_create("fuzz", MFD_CLOEXEC);
    }();
    if (Handle < 0 || ftruncate(Handle, 0) != 0 || pwrite(Handle, Data, Size, 0) != ssize_t(Size))
        std::abort();
    return QStringLiteral("/proc/self/fd/") + QString::number(Handle);
}

inline QString MemoryFile(const QByteArray& Bytes)
{
    return MemoryFile(reinterpret_cast<const uint8_t*>(Bytes.constData()), size_t(Bytes.size()));
}

inline void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}
