// Files and captured messages for the settings tests.
#pragma once

#include "../LogCapture.h"
#include "uReport.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include <ostream>

// GoogleTest finds this overload by argument type and prints readable strings in failure messages;
// the helpers below handle whole files and record reported messages.
inline void PrintTo(const QString& S, std::ostream* Os)
{
    *Os << '"' << S.toStdString() << '"';
}

// Old content is replaced; a file that cannot be opened is silently left unwritten.
inline void WriteFileBytes(const QString& Path, const QByteArray& Bytes)
{
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly))
        File.write(Bytes);
}

// A missing file and an empty one both give an empty array.
inline QByteArray ReadFileBytes(const QString& Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

inline void SetModified(const QString& Path, const QDateTime& Time)
{
    QFile File(Path);
    // ReadWrite keeps the content, which WriteOnly would truncate.
    if (File.open(QIODevice::ReadWrite))
        File.setFileTime(Time, QFileDevice::FileModificationTime);
}

// Collects the messages shown while it lives instead of showing them.
class TReportCapture {
public:
    TReportCapture()
    {
        // The handler keeps this object's address, so the object must stay in place until it is
        // destroyed.
        SetReportHandler([this](TMessageLevel Level, const QString& Text) { FShown.append({Level, Text}); });
    }
    // Clears the handler without restoring an earlier one, so captures must not be nested.
    ~TReportCapture() { SetReportHandler({}); }

    bool Contains(TMessageLevel Level, const QString& Part) const
    {
        for (const auto& [L, Text] : FShown)
            if (L == Level && Text.contains(Part))
                return true;
        return false;
    }
    const QList<QPair<TMessageLevel, QString>>& Shown() const { return FShown; }

private:
    QList<QPair<TMessageLevel, QString>> FShown;
};

