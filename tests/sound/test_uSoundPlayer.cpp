// The player against a real sound server of the test's own: sounds started, stopped, replaced
// and abandoned in quick succession, as a user clicking buttons and closing the program makes
// them, never crash it (run under the address and thread checkers).
#include "uSoundPlayer.h"

#include "TestServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <memory>
#include <numbers>
#include <vector>

#include <sys/prctl.h>

namespace {

std::unique_ptr<TWave> Tone(int Channels, int Bits, std::uint32_t Rate, int Milliseconds)
{
    auto Wave = std::make_unique<TWave>(Channels, 16, Rate);
    const std::uint32_t Frames = Rate * std::uint32_t(Milliseconds) / 1000;
    Wave->SetSampleCount(Frames);
    for (std::uint32_t I = 0; I < Frames * std::uint32_t(Channels); ++I)
        Wave->AddSample(I, std::int16_t(16000 * std::sin(2 * std::numbers::pi * 440 * (I / Channels) / Rate)));
    return Bits == 16 ? std::move(Wave) : Wave->ConvertBitsPerSample(Bits);
}

// Waits while the application (if any) handles its events.
void Pass(int Milliseconds)
{
    const QDeadlineTimer Until(Milliseconds);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (!Until.hasExpired());
}

enum TStep { stLong, stShort, stMono8, stStop, stPass, stRest, stQuit };

struct TSequence {
    const char* Name;
    std::vector<TStep> Steps;
    int Repeats;
};

// A private server with a null output, reached through its own socket, for the whole test
// process; none of the machine's sound is touched.
class TSoundServer : public testing::Environment {
public:
    void SetUp() override
    {
        static int Argc = 1;
        static char Name[] = "test";
        static char* Argv[] = {Name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(Argc, Argv);
        const QString Program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (Program.isEmpty())
            return;
        const QString Socket = TTestServices::Root() + QStringLiteral("runtime/sound");
        FServer = std::make_unique<QProcess>();
        FServer->setStandardOutputFile(QProcess::nullDevice());
        FServer->setStandardErrorFile(QProcess::nullDevice());
        // The server ends with the test process however it ends: a death test's child leaves
        // through exit() and a crash leaves through no tear-down at all.
        FServer->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        FServer->start(Program, {"--daemonize=no", "--exit-idle-time=-1", "--system=false", "-n",
                                "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--disable-shm=yes",
                                "--load=module-null-sink sink_name=test rate=44100 channels=2",
                                "--load=module-native-protocol-unix socket=" + Socket + " auth-anonymous=1"});
        qputenv("PULSE_SERVER", QFile::encodeName("unix:" + Socket));
        for (int I = 0; I < 100 && !QFile::exists(Socket) && FServer->state() != QProcess::NotRunning; ++I)
            Pass(50);
        Running = FServer->state() == QProcess::Running && QFile::exists(Socket);
    }
    void TearDown() override
    {
        if (!FServer)
            return;
        FServer->kill();
        FServer->waitForFinished();
        FServer.reset();
    }

    static inline bool Running = false;

private:
    std::unique_ptr<QProcess> FServer;
};

[[maybe_unused]] const auto* const Server = testing::AddGlobalTestEnvironment(new TSoundServer);

class SoundPlayerEnd : public testing::Test {
protected:
    void SetUp() override
    {
        if (!TSoundServer::Running)
            GTEST_SKIP() << "no sound server could be started";
    }
};

class SoundPlayerStress : public SoundPlayerEnd, public testing::WithParamInterface<TSequence> {};

TEST_P(SoundPlayerStress, NeverCrashes)
{
    const auto Long = Tone(2, 16, 44100, 1000), Short = Tone(2, 16, 44100, 40),
               Mono8 = Tone(1, 8, 11025, 300);
    auto Player = std::make_unique<TSoundPlayer>();
    for (int R = 0; R < GetParam().Repeats; ++R)
        for (TStep Step : GetParam().Steps)
            switch (Step) {
            case stLong: EXPECT_TRUE(Player->Play(*Long)); break;
            case stShort: EXPECT_TRUE(Player->Play(*Short)); break;
            case stMono8: EXPECT_TRUE(Player->Play(*Mono8)); break;
            case stStop: Player->Stop(); break;
            case stPass: Pass(3); break;
            case stRest: Pass(100); break;
            case stQuit: Player = std::make_unique<TSoundPlayer>(); break;
            }
    Player->Stop();
}

// The program's own player outlives the application object and everything else in the
// process: a program that ends while it plays must end cleanly all the same.
TEST_F(SoundPlayerEnd, ProgramThatEndsWhilePlaying)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto Long = Tone(2, 16, 44100, 1000), Mono8 = Tone(1, 8, 11025, 300);
    const struct {
        const char* Name;
        int PlayedFor;
        bool WithApplication;
    } Cases[] = {
        {"at once", 0, true},
        {"after a while", 30, true},
        {"after its application ended", 30, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EXIT(
            {
                SoundPlayer().Play(*Long);
                Pass(C.PlayedFor);
                SoundPlayer().Play(*Mono8);
                if (!C.WithApplication)
                    delete QCoreApplication::instance();
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SoundPlayerStress,
    testing::Values(TSequence{"StoppedAtOnce", {stLong, stStop}, 150},
                    TSequence{"ReplacedWhilePlaying", {stLong, stPass, stLong}, 150},
                    TSequence{"ReplacedByAnotherFormat", {stLong, stMono8, stPass, stShort}, 100},
                    TSequence{"PlayedOutThenAgain", {stShort, stRest, stShort}, 15},
                    TSequence{"ProgramEndsWhilePlaying", {stLong, stPass, stQuit}, 80},
                    TSequence{"ProgramEndsBeforeItStarts", {stMono8, stQuit}, 150}),
    [](const testing::TestParamInfo<TSequence>& Info) { return std::string(Info.param.Name); });

} // namespace
