// The watch list: files whose last-write time is remembered and compared with the disk each time
// the application is activated; the user decides whether a file changed by another program is
// reloaded.
#pragma once

#include "uFiles.h"

#include <QString>
#include <functional>

using TWatchFileChanged = void (*)(const QString& FileName);
using TWatchFileChangedEx = std::function<void(const QString& FileName)>;

struct TWatchedFile {
    TFileTime LastWriteTime = 0; // 0: the file did not exist at registration
    QString FileName;
    TWatchFileChanged OnChange = nullptr;
    TWatchFileChangedEx OnChangeEx;
};

// Appends an entry with the file's current time (no duplicate check); the first call hooks the
// list to the application's activation.
void WatchFile(const QString& FileName, TWatchFileChangedEx OnChangeEx);
// Removes the first entry of the same file, if any.
void UnwatchFile(const QString& FileName);
// The activation pass: changed files are asked about ("&Yes", "Yes to &All", "&No",
// "N&o to All") and reloaded. An activation during a pass queues one more pass.
void CheckWatchedFiles();
// True when FileName is watched, exists and its time differs from the stored one.
bool WatchedFileChanged(const QString& FileName);
// The entries as they stand.
QList<TWatchedFile> WatchedFiles();
