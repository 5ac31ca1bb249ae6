// Run statistics: how often the program started, how long it ran and how much file input and
// output it did, kept in the settings file's "Statistics" section.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class TDIniFile;

// Milliseconds on a 64-bit monotonic clock.
using TMsClock = std::function<int64_t()>;
int64_t MonotonicMs();

class TRunStatistics {
public:
    // The run starts now on Clock.
    explicit TRunStatistics(TMsClock Clock = MonotonicMs);

    // Loading counts this run and adds the stored file counters to the file object's; only the
    // first load does, so a reload after an outside change leaves the statistics as the program
    // keeps them. Saving stores the totals up to now.
    void RWStatistics(TDIniFile* IniFile, bool Save);

    uint32_t RunCount() const { return FRunCount; }
    // The running time of all runs up to now, this one included.
    int64_t RunTime() const;
    // The running time of this run.
    int64_t NowRunTime() const { return FClock() - FStartTick; }
    // The total running time as of the last load or save.
    int64_t StoredRunTime() const { return FStoredRunTime; }
    // The product version of the program that saved the statistics last.
    const QString& Version() const { return FVersion; }

private:
    TMsClock FClock;
    int64_t FStartTick;
    int64_t FLoadedRunTime = 0;
    int64_t FStoredRunTime = 0;
    uint32_t FRunCount = 0;
    QString FVersion;
    bool FLoaded = false;
};

// The program's own statistics, started when the program starts.
TRunStatistics& RunStatistics();
void RWStatistics(TDIniFile* IniFile, bool Save);
