// Sound events: panning by place on the screen, the registry with its default files, the
// options in the settings, and the controls' seam reaching the registry.
#include "uSounds.h"

#include "uDButton.h"
#include "uEventSound.h"
#include "uMemorySettings.h"
#include "uSoundPlayer.h"

#include <QFile>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// 65536 stands for full volume. The two sides share it in proportion to the place: 500 of 1000
// gives 32768 each. X is held to the area's edges, and a width of zero or less gives the centre,
// where there is nothing to divide by. INT_MAX times 65536 needs more than 32 bits, which the
// far-off cases exercise.
TEST(PanVolumes, EdgesCentreAndAreasThatWouldOverflow)
{
    const struct {
        const char* Name;
        std::int64_t X, Width;
        std::int32_t Left, Right;
    } Cases[] = {
        {"left edge", 0, 1919, 65536, 0},
        {"right edge", 1919, 1919, 0, 65536},
        {"centre", 500, 1000, 32768, 32768},
        {"left of the area", -300, 1000, 65536, 0},
        {"far off to the right", INT_MAX, 1000, 0, 65536},
        {"far off to the left", INT_MIN, 1000, 65536, 0},
        {"area without width", 10, 0, 32768, 32768},
        {"negative width", 10, -5, 32768, 32768},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPanning P = PanVolumes(C.X, C.Width);
        EXPECT_EQ(P.Left, C.Left);
        EXPECT_EQ(P.Right, C.Right);
    }
}

// The switches, the options link and the registry are global, so they are set before each test and
// cleared after it. The link must go because a test may have it capture its own local settings.
class SoundEvents : public testing::Test {
protected:
    void SetUp() override
    {
        SoundsEnabled = true;
        MusicEnabled = true;
    }
    void TearDown() override
    {
        SetSoundOptionsLink({});
        FreeSounds();
    }
};

// The flag asks for default files: the name becomes Sounds/<name>.wav and the event starts
// disabled. Without it the event has no file and starts enabled.
TEST_F(SoundEvents, RegisteredWithDefaultFilesAndFlags)
{
    RegisterSounds({"BDown", "BUp"}, true);
    RegisterSounds({"Warning"}, false);
    ASSERT_EQ(Sounds().size(), 3u);
    EXPECT_EQ(Sounds()[0].FileName, "Sounds/BDown.wav");
    EXPECT_FALSE(Sounds()[1].Enabled);
    EXPECT_TRUE(Sounds()[2].DefaultFileName.isEmpty());
    EXPECT_TRUE(Sounds()[2].Enabled);
}


TEST_F(SoundEvents, ShippedButtonSoundsAreShortCleanClicksBesideTheProgram)
{
    SetSoundsFolder(QStringLiteral(SOUNDS_PARENT_DIR));
    RegisterSounds({"BDown", "BUp"}, true);
    for (const TSound& Sound : Sounds()) {
        SCOPED_TRACE(Sound.Name.toStdString());
        TWave Wave;
        QStringList Messages;
        QFile File(ExpandSoundFileName(Sound.DefaultFileName));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        ASSERT_TRUE(Wave.ReadFromBytes(File.readAll(), Messages));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
        // The unary plus passes a plain value, as the macro would otherwise bind a reference to
        // the header's field itself.
        EXPECT_EQ(+Wave.Format().FormatTag, wfPCM);
        EXPECT_EQ(+Wave.Format().Channels, 1);
        EXPECT_EQ(+Wave.Format().BitsPerSample, 16);
        EXPECT_EQ(+Wave.Format().SampleRate, 44100u);
        // Lengths are in milliseconds.
        EXPECT_GE(Wave.Length(), 20);
        EXPECT_LE(Wave.Length(), 60);
        std::int32_t Peak = 0;
        for (std::int64_t I = 0; I < Wave.SampleCount(); ++I)
            Peak = std::max(Peak, std::abs(Wave.Sample(I, 0)));
        // The peak has to lie between 6553 and 29490, a fifth and nine tenths of the 16-bit
        // maximum.
        EXPECT_GT(Peak, 32767 / 5) << "audible";
        EXPECT_LT(Peak, 32767 * 9 / 10) << "not clipped";
        EXPECT_LT(std::abs(Wave.Sample(0, 0)), 100) << "no crack at the start";
        EXPECT_LT(std::abs(Wave.Sample(Wave.SampleCount() - 1, 0)), 100) << "no crack at the end";
    }
}
TEST_F(SoundEvents, ControlsReachTheRegistryThroughTheirSeam)
{
    // Links the button's unit, whose start-up registers its two events, as any program with
    // buttons does.
    volatile auto ButtonUnit = &IsSmallButton;
    (void)ButtonUnit;
    InstallSounds();
    // At least two, since other linked units may register events of their own.
    ASSERT_GE(Sounds().size(), 2u) << "the button's events registered at start-up";
    EXPECT_EQ(Sounds()[0].Name, "BDown");
    EXPECT_EQ(Sounds()[1].Name, "BUp");
    EXPECT_FALSE(Sounds()[0].Enabled);
    // A disabled event loads nothing when played.
    PlayControlEventSound(1, 0, 100);
    EXPECT_EQ(Sounds()[1].Wave, nullptr);
}

TEST_F(SoundEvents, OptionsAreReadOnFirstPlayAndEventsWrittenOnlyWhenChanged)
{
    TMemorySettings Settings;
    bool Off = false, On = true;
    QString File = "Sounds/Other.wav";
    // With true as the last argument these calls write, which fills the settings that the link
    // reads later.
    Settings.RWBool("Sounds", "Music", Off, true);
    Settings.RWBool("Sounds", "Tick Enabled", On, true);
    Settings.RWString("Sounds", "Tick", File, true);
    RegisterSounds({"Tick"}, true);
    // The link's argument says whether to read, while RWSoundOptions takes true for writing, hence
    // the negation.
    SetSoundOptionsLink([&](bool Join) { RWSoundOptions(Settings, !Join); });
    // This first play runs the link. The event was registered as disabled with Sounds/Tick.wav, so
    // the values below can come only from the settings.
    PlayEventSound(0, 0, 100);
    EXPECT_FALSE(MusicEnabled);
    EXPECT_TRUE(Sounds()[0].Enabled);
    EXPECT_EQ(Sounds()[0].FileName, "Sounds/Other.wav");

    TMemorySettings Out;
    RWSoundOptions(Out, true);
    EXPECT_TRUE(Out.ValueExists("Sounds", "Enabled"));
    EXPECT_FALSE(Out.ValueExists("Sounds", "Tick")) << "unchanged events are not written";
    // Marking makes the next write include the events; the general options were written without
    // it.
    MarkSoundEventsChanged();
    RWSoundOptions(Out, true);
    EXPECT_EQ(Out.ReadRaw("Sounds", "Tick"), "Sounds/Other.wav");
}

TEST_F(SoundEvents, NothingPlaysWhileSoundsAreOffOrTheEventIsUnknown)
{
    RegisterSounds({"Tick"}, false);
    SoundsEnabled = false;
    PlayEventSound(0, 0, 100);
    // No wave object means that the event was turned away before its sound was loaded.
    EXPECT_EQ(Sounds()[0].Wave, nullptr);
    SoundsEnabled = true;
    // Both indexes lie outside the registry of one event. The calls have to return without
    // touching it; surviving them is the check.
    PlayEventSound(7, 0, 100);
    PlayEventSound(-1, 0, 100);
}

} // namespace
