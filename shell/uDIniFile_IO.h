// Reading and writing the settings file on disk, and its log lines.
#pragma once

#include "uReport.h"

#include <QDateTime>
#include <QString>

class TIniSections;

// Larger settings files count as unreadable: nothing the program writes comes near.
constexpr qint64 MaxIniFileSize = 16 * 1024 * 1024;

enum TIniReadResult { irMissing, irUnreadable, irRead };

// The file that could not be read last, so that it is read and reported again only once it
// has changed.
struct TIniReadFailure {
    QString FileName;
    qint64 Size = -1;
    QDateTime Modified;
};

// A missing file reads as empty. A file that is no regular file, is too large, holds a zero
// byte or, after a UTF-8 byte-order mark, bytes that are no UTF-8 is unreadable, with a warning
// shown once until it changes. A file without a mark is read in the locale's character set.
TIniReadResult ReadIniFile(const QString& FileName, TIniReadFailure& Failure, TIniSections& Sections);
// Writes the text as UTF-8 with a byte-order mark, all or nothing; an unchanged file keeps its
// time. True when the file holds the text afterwards.
bool WriteIniFile(const QString& FileName, const QString& Text);
