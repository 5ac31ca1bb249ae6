// The run log: a UTF-8 text file with one tab-separated line per event, levels, rotation at
// start-up, and the one process-wide log every part writes to. Safe to use from several threads.
#pragma once

#include "uFile.h"
#include "uLogger.h"

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

class TLog : public TLogger {
public:
    // A log that grew beyond this many bytes is archived when the next run opens it.
    static constexpr int64_t RotationSize = 4194304;
    static constexpr int OpenAttempts = 9;

    TLog(const QString& FileName, TMessageLevel LogLevel, bool DirectWrite);
    ~TLog() override;

    void Add(const QString& Line, TMessageLevel MessageLevel) override;
    void Add(TDateTime LogTime, const QString& Line, TMessageLevel MessageLevel) override;
    // Writes collected text (without direct write) and asks the file system to flush.
    void Flush();

    // The name may change while opening: a name that cannot be opened is varied.
    QString FileName() const { return FFileName; }
    TMessageLevel LoggingLevel() const { return FLoggingLevel.load(); }
    void SetLoggingLevel(TMessageLevel Value) { FLoggingLevel = Value; }
    // Whether a line of Level would be written.
    bool Enabled(TMessageLevel Level) const { return Level >= FLoggingLevel.load(); }

private:
    bool OpenWithVariedName();
    void RotateIfLarge();
    void WriteText(const QString& Text);

    QString FData;
    QString FFileName;
    std::unique_ptr<TFile> FFile;
    bool FDirectWrite;
    std::atomic<TMessageLevel> FLoggingLevel;
    std::mutex FLock;
};

// The program's log, or none before start-up and after shutdown.
extern std::atomic<TLog*> MainLog;

// Adds a line to MainLog when it exists. A line logged while this thread is already writing to
// the log (the file object's own debug lines) is dropped.
void MainLogAdd(const QString& Line, TMessageLevel Level);
// True when MainLog exists and would write a line of Level.
bool MainLogEnabled(TMessageLevel Level);

// Start-up: makes the log folder, migrates an old log beside the program and creates MainLog.
void CreateMainLog();
// Shutdown: clears MainLog, then frees the log (which writes "Finished").
void FreeMainLog();

// An old log of one "S"/"F" letter, a tab and a time per line becomes NewName in the current
// format; an old log already in the current format is moved there. Nothing happens when
// NewName already exists, so its history is never overwritten.
void MigrateOldLog(const QString& OldName, const QString& NewName);

// The display names of the levels joined with "|": the values of the "Log" option.
QString LogLevelNames();
// Empty: mlInformation; a leading "0": mlNone; a level's display name in any case: that level;
// anything else: mlInformation.
TMessageLevel LogLevelFromText(const QString& Text);
