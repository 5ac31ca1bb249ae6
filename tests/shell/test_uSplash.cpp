// Splash window: logo scaling, the picture, the fade and mouse rules on a clock moved by hand.
#include "uSplash.h"

#include "../PixelColor.h"
#include "uClock.h"
#include "uDBitmap.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QSize FullHd(1920, 1080);

// The program clock stands still until the test moves it.
class HandClock {
public:
    HandClock()
    {
        // Converts the milliseconds held here to ticks of the performance counter. The source
        // keeps a pointer to this object, so the destructor has to take it away again.
        SetClockSource([this] { return FMs * (PerformanceFrequency / 1000); });
    }
    ~HandClock() { SetClockSource({}); }
    void Advance(std::int64_t Ms) { FMs += Ms; }

private:
    std::int64_t FMs = 5000;
};

void FlushDeletes()
{
    // Objects released with deleteLater go only when their deferred delete event is delivered. No
    // event loop runs in these tests, so the event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString WriteLogo(const QTemporaryDir& Dir, QSize Size, QRgb Color)
{
    QImage Logo(Size, QImage::Format_RGB32);
    Logo.fill(Color);
    const QString File = Dir.path() + QStringLiteral("/Logo.png");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns one.
    // The file name is fixed, so a second logo in the same folder replaces the first.
    EXPECT_TRUE(Logo.save(File));
    return File;
}

} // namespace

TEST(SplashLogoSize, ScalesByOneFactorAndRefusesDegeneratePictures)
{
    // The accepted pictures change by a power of two and stay within half the work area. For 1920
    // x 1080 that is 960 x 540: a picture of just that size is kept, while 961 x 540 is halved to
    // 480 x 270, rounded down. 3000 x 2000 needs two halvings to reach 750 x 500. The huge square
    // has an area of 2^58, far beyond 32 bits. An empty Expected is the default QSize of -1 x -1,
    // so a refusal must return that and not 0 x 0.
    struct {
        QSize Picture, WorkArea, Expected;
    } const Cases[] = {
        {{512, 384}, FullHd, {512, 384}},
        {{100, 100}, FullHd, {200, 200}},
        {{1, 1}, FullHd, {256, 256}},
        {{300, 100}, FullHd, {600, 200}},
        {{3000, 2000}, FullHd, {750, 500}},
        {{150, 1000}, FullHd, {75, 500}},
        {{100, 100}, {300, 300}, {100, 100}},
        {{960, 540}, FullHd, {960, 540}},
        {{961, 540}, FullHd, {480, 270}},
        // Too thin to carry the texts once scaled: the generated picture takes its place.
        {{4000, 1}, FullHd, {}},
        {{1, 4000}, FullHd, {}},
        {{50, 1}, FullHd, {}},
        {{3000, 40}, FullHd, {}},
        {{0, 0}, FullHd, {}},
        {{0, 100}, FullHd, {}},
        {{100, 0}, FullHd, {}},
        {{100, 100}, {0, 0}, {}},
        {{100, 100}, {10, 10}, {}},
        {{1 << 29, 1 << 29}, FullHd, {512, 512}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Picture.width() << " x " << C.Picture.height() << " in "
                                        << C.WorkArea.width() << " x " << C.WorkArea.height());
        EXPECT_EQ(SplashLogoSize(C.Picture, C.WorkArea), C.Expected);
    }
}

TEST(SplashLogoSize, GeneratedPictureHalvesToFit)
{
    // Starts from 512 x 384 and halves until the picture fits half the work area. 1024 x 768 has a
    // half of 512 x 384, which just fits; 800 x 600 has 400 x 300, so one halving gives 256 x 192.
    // An empty or negative area must end at 1 x 1.
    struct {
        QSize WorkArea, Expected;
    } const Cases[] = {
        {FullHd, {512, 384}}, {{800, 600}, {256, 192}}, {{1024, 768}, {512, 384}}, {{0, 0}, {1, 1}}, {{-5, 20}, {1, 1}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.WorkArea.width() << " x " << C.WorkArea.height());
        EXPECT_EQ(GeneratedSplashSize(C.WorkArea), C.Expected);
    }
}

TEST(SplashPicture, ThinOrMissingLogoGivesTheGeneratedPicture)
{
    QTemporaryDir Dir;
    struct {
        const char* Name;
        QSize Logo;
        QSize Expected;
    } const Cases[] = {
        {"4000 x 1", {4000, 1}, {512, 384}},
        {"1 x 4000", {1, 4000}, {512, 384}},
        {"none", {}, {512, 384}},
        {"small", {100, 80}, {400, 320}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The default QSize counts as empty, so the "none" case passes no file name at all.
        const QString File = C.Logo.isEmpty() ? QString() : WriteLogo(Dir, C.Logo, qRgb(10, 20, 30));
        TDBitmap Picture;
        BuildSplashPicture(Picture, File, FullHd, {});
        EXPECT_EQ(QSize(Picture.Width(), Picture.Height()), C.Expected);
    }
}

TEST(SplashPicture, FrameRunsFromWhiteToBlack)
{
    QTemporaryDir Dir;
    TDBitmap Picture;
    // A logo of 300 x 200 keeps its size on this work area, so the coordinates below are also
    // those of the logo.
    BuildSplashPicture(Picture, WriteLogo(Dir, {300, 200}, qRgb(100, 100, 100)), FullHd, {});
    ASSERT_EQ(Picture.Width(), 300);
    // Half way from the logo's grey to the line colour: white outside, black at the seventh line.
    EXPECT_EQ(PixelColor(Picture, 0, 100), RGB(177, 177, 177));
    // Outside the mix is (100 + 255) / 2 = 177, here it is (100 + 0) / 2 = 50. Column 6 is the
    // seventh line; column 7 already shows the plain logo.
    EXPECT_EQ(PixelColor(Picture, 6, 100), RGB(50, 50, 50));
    EXPECT_EQ(PixelColor(Picture, 7, 100), RGB(100, 100, 100));
    EXPECT_EQ(PixelColor(Picture, 150, 199), RGB(177, 177, 177));
}

TEST(SplashPicture, FooterTextsStayInTheirCorners)
{
    QTemporaryDir Dir;
    const QString Logo = WriteLogo(Dir, {400, 300}, qRgb(90, 90, 160));
    TDBitmap Plain, WithRelease, WithAuthor;
    BuildSplashPicture(Plain, Logo, FullHd, {});
    BuildSplashPicture(WithRelease, Logo, FullHd, {.Release = "31.12.2026"});
    BuildSplashPicture(WithAuthor, Logo, FullHd, {.Author = "Someone"});
    // Counts the pixels that differ from the picture without texts, in columns X1 up to but not
    // including X2. The logo keeps its width of 400, so column 200 separates the two halves.
    const auto Changed = [&](const TDBitmap& B, int X1, int X2) {
        int N = 0;
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = X1; X < X2; ++X)
                N += PixelColor(B, X, Y) != PixelColor(Plain, X, Y);
        return N;
    };
    EXPECT_GT(Changed(WithRelease, 0, 200), 0);
    EXPECT_EQ(Changed(WithRelease, 200, 400), 0);
    EXPECT_GT(Changed(WithAuthor, 200, 400), 0);
    EXPECT_EQ(Changed(WithAuthor, 0, 200), 0);
}

TEST(SplashFade, ShowsTwoSecondsThenFadesOverOneAndAHalf)
{
    TSplashFade Fade;
    Fade.Start(1000);
    // The steps share one Fade and must stay in this order. Showing ends 2000 ms after Start, at
    // 3000; that tick only changes the state, and the next one at the same time already asks for
    // an alpha. The alpha falls from 240 over 1500 ms: at 3750 half is gone, which leaves 120, and
    // at 4497 the remaining 0.48 rounds to 0. Closing needs more than 1500 ms, so 4500 still fades
    // and 4501 closes.
    struct {
        std::uint32_t Now;
        TSplashFade::TAction Action;
        int State;
        int Alpha;
    } const Steps[] = {
        {1040, TSplashFade::saNone, 0, 240},
        {2999, TSplashFade::saNone, 0, 240},
        {3000, TSplashFade::saNone, 1, 240},
        {3000, TSplashFade::saAlpha, 1, 240},
        {3001, TSplashFade::saAlpha, 1, 240},
        {3750, TSplashFade::saAlpha, 1, 120},
        {4497, TSplashFade::saAlpha, 1, 0},
        {4500, TSplashFade::saAlpha, 1, 0},
        {4501, TSplashFade::saClose, 1, 0},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Now);
        EXPECT_EQ(Fade.Tick(S.Now), S.Action);
        EXPECT_EQ(Fade.State, S.State);
        EXPECT_EQ(Fade.CurrentAlpha, S.Alpha);
    }
}

TEST(SplashFade, CountsAcrossTheTickCountWrap)
{
    TSplashFade Fade;
    // The counter wraps 256 ms after this start, so the next tick is the small number 1743. Only
    // an unsigned difference still gives 1999 there.
    Fade.Start(0xFFFFFF00u);
    EXPECT_EQ(Fade.Tick(0xFFFFFF00u + 1999u), TSplashFade::saNone);
    EXPECT_EQ(Fade.State, 0);
    Fade.Tick(0xFFFFFF00u + 2000u);
    EXPECT_EQ(Fade.State, 1);
}

TEST(SplashFade, MouseMovingSixteenPixelsOrClosingStartsTheFade)
{
    // The first position seen is just the reference, wherever it lies. From there the straight
    // distance counts: (10, 10) is about 14.1 and stays, (12, 12) is about 16.97 and starts the
    // fade. Going 15 out and 15 back does not add up to 30.
    struct {
        const char* Name;
        std::vector<QPoint> Moves;
        int State;
    } const Cases[] = {
        {"first sight only", {{100, 100}}, 0},
        {"14 pixels", {{100, 100}, {110, 110}}, 0},
        {"15 pixels and back", {{100, 100}, {115, 100}, {100, 100}}, 0},
        {"16 pixels", {{100, 100}, {116, 100}}, 1},
        {"diagonal 17", {{100, 100}, {112, 112}}, 1},
        {"far at first sight", {{500, 500}, {505, 500}}, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSplashFade Fade;
        Fade.Start(0);
        for (QPoint P : C.Moves)
            Fade.MouseAt(P, 100);
        EXPECT_EQ(Fade.State, C.State);
        if (C.State == 1) {
            // The fade counts from the time of the mouse move, not from Start.
            EXPECT_EQ(Fade.StartTime, 100u);
        }
    }
    TSplashFade Fade;
    Fade.Start(0);
    // A close request during showing is refused and begins the fade; once the fade runs, the same
    // question is answered with true.
    EXPECT_FALSE(Fade.CloseQuery(300));
    EXPECT_EQ(Fade.State, 1);
    // Moving on while fading does not start the fade again.
    Fade.MouseAt({0, 0}, 400);
    Fade.MouseAt({100, 0}, 500);
    EXPECT_EQ(Fade.StartTime, 300u);
    EXPECT_TRUE(Fade.CloseQuery(600));
}

TEST(SplashWindow, ShowsFadesAndGoes)
{
    // The clock must exist before ShowSplash, so that the window takes its start time from it.
    HandClock Clock;
    ShowSplash(QString());
    TfSplash* Splash = SplashForm();
    ASSERT_NE(Splash, nullptr);
    EXPECT_TRUE(Splash->isVisible());
    EXPECT_EQ(Splash->objectName(), QStringLiteral("fSplash"));
    EXPECT_NEAR(Splash->windowOpacity(), 240 / 255.0, 0.01);
    EXPECT_EQ(Splash->cursor().shape(), Qt::WaitCursor);

    // Closing while showing is refused and starts the fade instead.
    Clock.Advance(500);
    Splash->close();
    EXPECT_TRUE(Splash->isVisible());
    EXPECT_EQ(Splash->Fade().State, 1);
    Clock.Advance(750);
    Splash->Step();
    EXPECT_NEAR(Splash->windowOpacity(), 120 / 255.0, 0.01);
    // 750 + 751 = 1501 ms of fading, the first millisecond past the limit. The window is deleted
    // later, so SplashForm becomes null only after the flush.
    Clock.Advance(751);
    Splash->Step();
    FlushDeletes();
    EXPECT_EQ(SplashForm(), nullptr);
}

TEST(SplashWindow, HideWaitsForTwoSecondsUnlessFast)
{
    HandClock Clock;
    ShowSplash(QString());
    ASSERT_NE(SplashForm(), nullptr);
    Clock.Advance(1000);
    // One second is too early to fade. The call only changes the cursor, and the fade starts by
    // itself in the Step at 2000 ms.
    HideSplash(false);
    EXPECT_EQ(SplashForm()->Fade().State, 0);
    EXPECT_EQ(SplashForm()->cursor().shape(), Qt::ArrowCursor);
    Clock.Advance(999);
    SplashForm()->Step();
    EXPECT_EQ(SplashForm()->Fade().State, 0);
    Clock.Advance(1);
    SplashForm()->Step();
    EXPECT_EQ(SplashForm()->Fade().State, 1);

    // The fast form does not wait for the fade that is running, but the deletion still needs the
    // flush.
    HideSplash(true);
    FlushDeletes();
    EXPECT_EQ(SplashForm(), nullptr);
    HideSplash(true);  // nothing left to hide
}

TEST(SplashWindow, HideAfterTwoSecondsFadesAtOnce)
{
    HandClock Clock;
    ShowSplash(QString());
    ASSERT_NE(SplashForm(), nullptr);
    Clock.Advance(2500);
    HideSplash(false);
    // No Step has run since the clock moved, so the call itself must have started the fade.
    EXPECT_EQ(SplashForm()->Fade().State, 1);
    EXPECT_EQ(SplashForm()->Fade().StartTime, GetTickCount());
    // The splash is global; it is removed here, while Clock still exists, so that the next test
    // starts without one.
    HideSplash(true);
    FlushDeletes();
}

TEST(SplashLogoFile, SearchesTheExtensionsFromTheEnd)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.path() + '/';
    EXPECT_TRUE(SplashLogoFile(Folder).isEmpty());
    // The files are empty, as the search goes by name alone. Earlier files stay in the folder, so
    // each new one has to win against them.
    for (const char* Name : {"Logo.bmp", "Logo.png", "Logo.tga"}) {
        QFile F(Folder + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.close();
        SCOPED_TRACE(Name);
        // Each new file has an extension later in the picture list than the ones before.
        EXPECT_EQ(SplashLogoFile(Folder), Folder + QLatin1String(Name));
    }
}

TEST(SplashWindow, GoesWithTheMainWindow)
{
    HandClock Clock;
    QWidget Main;
    SetMainForm(&Main);
    Main.show();
    ShowSplash(QString());
    ASSERT_NE(SplashForm(), nullptr);
    HideSplash(false);
    // The gentle hide leaves the window in place at this early time. This proves that closing Main
    // is what removes it below.
    ASSERT_NE(SplashForm(), nullptr);
    Main.close();
    FlushDeletes();
    EXPECT_EQ(SplashForm(), nullptr);
    SetMainForm(nullptr);
}
