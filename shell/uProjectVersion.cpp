// Run statistics on a 64-bit monotonic clock, so that a long run cannot wrap its time.
#include "uProjectVersion.h"

#include "uDIniFile.h"
#include "uFile.h"
#include "uProjectInfo.h"

#include <chrono>

namespace {

const QString Section = QStringLiteral("Statistics");

// Made at start-up, so the program's running time counts from then.
[[maybe_unused]] TRunStatistics& ProgramStatistics = RunStatistics();

// A counter of the file object: saving stores its total, loading adds the stored total of the
// earlier runs to what this run has counted already.
template <typename TStored, typename TCounter>
void RWCounter(TDIniFile& IniFile, const char* Key, std::atomic<TCounter>& Counter, bool Save)
{
    TStored Value = Save ? TStored(Counter.load()) : 0;
    IniFile.RWNum(Section, QLatin1String(Key), Value, Save);
    if (!Save)
        Counter += TCounter(Value);
}

} // namespace

int64_t MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TRunStatistics::TRunStatistics(TMsClock Clock) : FClock(std::move(Clock)), FStartTick(FClock()) {}

int64_t TRunStatistics::RunTime() const
{
    return FClock() - FStartTick + FLoadedRunTime;
}

void TRunStatistics::RWStatistics(TDIniFile* IniFile, bool Save)
{
    if (!Save && FLoaded)
        return;
    qint64 Time = Save ? RunTime() : FLoadedRunTime;
    FVersion = Save ? GetProjectInfo(piProductVersion) : QString();
    if (IniFile) {
        IniFile->RWString(Section, QStringLiteral("Version"), FVersion, Save);
        IniFile->RWNum(Section, QStringLiteral("RunCount"), FRunCount, Save);
        IniFile->RWNum(Section, QStringLiteral("RunTime"), Time, Save);
        RWCounter<uint32_t>(*IniFile, "ReadCount", ReadCount, Save);
        RWCounter<qint64>(*IniFile, "ReadBytes", ReadBytes, Save);
        RWCounter<uint32_t>(*IniFile, "WriteCount", WriteCount, Save);
        RWCounter<qint64>(*IniFile, "WriteBytes", WriteBytes, Save);
    }
    FStoredRunTime = Time;
    if (!Save) {
        ++FRunCount;
        FLoadedRunTime = Time;
        FLoaded = true;
    }
}

TRunStatistics& RunStatistics()
{
    static TRunStatistics Statistics;
    return Statistics;
}

void RWStatistics(TDIniFile* IniFile, bool Save)
{
    RunStatistics().RWStatistics(IniFile, Save);
}
