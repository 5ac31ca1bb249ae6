// A log of every level in a scratch folder that stands in for the program's log while it lives.
#pragma once

#include "uLog.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TLogCapture {
public:
    TLogCapture() : FLog(std::make_unique<TLog>(FDir.filePath("test.log"), mlDebug, true)) { MainLog = FLog.get(); }
    ~TLogCapture() { MainLog = nullptr; }

    // The log's text so far.
    QString Text() const
    {
        QFile File(FLog->FileName());
        return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
    }
    bool Contains(const QString& Part) const { return Text().contains(Part); }
    int Count(const QString& Part) const { return int(Text().count(Part)); }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TLog> FLog;
};
