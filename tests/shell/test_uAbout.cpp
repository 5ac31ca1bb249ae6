// About window: the logo cycle, sparks, logo loading, the two views, System Info, dragging and
// showing, with the animation driven by setting the timer's read-outs.
#include "uAbout.h"

#include "../PixelColor.h"
#include "uClock.h"
#include "uCommon_Menu.h"
#include "uDButton.h"
#include "uDImage.h"
#include "uDView.h"
#include "ufSysInfo.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Clock counts of step Q of the 128-step cycle (32 steps a second).
std::int64_t StepClock(std::int64_t Q)
{
    // Multiplying before dividing keeps the fraction: PerformanceFrequency / 32 first would lose
    // its remainder once for each step. Step 40, for instance, is 1.25 seconds.
    return Q * PerformanceFrequency / 32;
}

// A random source that gives Value at each draw, cut to Bound - 1 so that it stays a legal result.
// Fixed(0) thus picks the low end of a range, and Fixed(999) the high end for bounds up to 1000.
TRandomBelow Fixed(int Value)
{
    return [Value](int Bound) { return std::min(Value, Bound - 1); };
}

// Saves a picture of one colour and returns its path; QImage picks the file format from the suffix
// of Name. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
QString WritePicture(const QTemporaryDir& Dir, const char* Name, QSize Size)
{
    QImage Picture(Size, QImage::Format_RGB32);
    Picture.fill(qRgb(30, 60, 90));
    const QString File = Dir.path() + '/' + Name;
    EXPECT_TRUE(Picture.save(File));
    return File;
}

// Delivers the event directly, so the widget has handled it when this returns. The global position
// is worked out from where the widget is now, before the event can move its window.
void SendMouse(QWidget* Widget, QEvent::Type Type, Qt::MouseButton Button, QPoint Local)
{
    const QPoint Global = Widget->mapToGlobal(Local);
    // A move reports the left button as held, even when the test has already sent the release.
    QMouseEvent Event(Type, Local, Global, Button, Type == QEvent::MouseMove ? Qt::LeftButton : Button,
                      Qt::NoModifier);
    QApplication::sendEvent(Widget, &Event);
}

} // namespace

// The strength gains one for two steps up to 16 at step 32, holds through step 93 and falls at the
// same rate: 94 gives 15, 123 gives 1. The last steps must stay at 0 and not go negative.
TEST(AboutAnimation, LogoStrengthRisesHoldsAndFalls)
{
    const std::pair<int, int> Cases[] = {{0, 0},   {1, 0},   {2, 1},   {31, 15}, {32, 16}, {33, 16},
                                         {92, 16}, {93, 16}, {94, 15}, {123, 1}, {124, 0}, {125, 0},
                                         {127, 0}};
    for (auto [Q, Effect] : Cases) {
        SCOPED_TRACE(Q);
        EXPECT_EQ(AboutLogoEffect(Q), Effect);
    }
}

// Typ changes at step 125 of a cycle, where the logo strength is 0, and must not change again at
// 126, 127 or the start of the next cycle. Step 253 is 128 + 125, hence the second change. The
// steps build on each other, since A keeps its state between calls.
TEST(AboutAnimation, TransitionAdvancesOncePerCycle)
{
    TAboutAnimation A;
    struct {
        std::int64_t Q;
        int Effect, Typ;
    } const Steps[] = {
        {0, 0, 0}, {40, 16, 0}, {124, 0, 0}, {125, 0, 1}, {126, 0, 1}, {127, 0, 1},
        {128, 0, 1}, {160, 16, 1}, {253, 0, 2}, {255, 0, 2},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Q);
        A.Step(StepClock(S.Q));
        EXPECT_EQ(A.Effect, S.Effect);
        EXPECT_EQ(A.Typ, S.Typ);
    }
    // 14 is the last transition. Step 300 is 44 in the third cycle and step 381 is 256 + 125, so
    // the change comes due again and Typ wraps to 0.
    A.Typ = 14;
    A.Step(StepClock(300));
    A.Step(StepClock(381));
    EXPECT_EQ(A.Typ, 0);
}

TEST(AboutAnimation, TimeScalesWithoutOverflow)
{
    EXPECT_EQ(AnimationTime(PerformanceFrequency * 3 / 2, 16), 24);
    // One count short of a full second must round down to 31.
    EXPECT_EQ(AnimationTime(PerformanceFrequency - 1, 32), 31);
    // A hundred years of animation: 128 times the clock would not fit 64 bits.
    const std::int64_t Long = std::int64_t(100) * 365 * 24 * 3600 * PerformanceFrequency;
    // The 64-bit cast comes first in the product because the seconds alone, 3153600000, exceed a
    // 32-bit int.
    EXPECT_EQ(AnimationTime(Long, 128), std::int64_t(100) * 365 * 24 * 3600 * 128);
}

// A new spark lives 160 to 270 and takes its colour from 256 to 511 of FireColor; the two fixed
// sources pin both ends.
TEST(AboutSparks, LiveFallAndBurnOut)
{
    EXPECT_EQ(NewSpark(5, 6, Fixed(0)).Life, 160);
    EXPECT_EQ(NewSpark(5, 6, Fixed(999)).Life, 270);
    EXPECT_EQ(NewSpark(5, 6, Fixed(0)).Color, FireColor(256));
    EXPECT_EQ(NewSpark(5, 6, Fixed(999)).Color, FireColor(511));

    // One move in a 20 by 20 area takes 10 from Life, adds 2 to Y and adds the drawn 1 to X. The
    // second spark ends at Life 0, the third at Y 20 and the fourth at X 20, so these three go;
    // the last survives with Life 1.
    std::vector<TSpark> Sparks = {{10, 10, 100, clRed}, {10, 10, 10, clRed}, {10, 18, 100, clRed},
                                  {19, 5, 100, clRed},  {0, 0, 11, clRed}};
    MoveSparks(Sparks, 20, 20, Fixed(1));
    ASSERT_EQ(Sparks.size(), 2u);
    EXPECT_EQ(Sparks[0].X, 11);
    EXPECT_EQ(Sparks[0].Y, 12);
    EXPECT_EQ(Sparks[0].Life, 90);
    EXPECT_EQ(Sparks[1].Life, 1);
    // With a draw of 0, X stays at 11. The spark with Life 1 burns out and the other falls on to Y
    // 14.
    MoveSparks(Sparks, 20, 20, Fixed(0));
    ASSERT_EQ(Sparks.size(), 1u);
    EXPECT_EQ(Sparks[0].X, 11);
    EXPECT_EQ(Sparks[0].Y, 14);
}

// In these cases a picture is doubled when at least one doubled side still fits the view: 200 by
// 80 becomes 400 by 160, although 400 is wider than 320. This goes before halving, so the 4000 by
// 1 picture grows too. At 400 by 100 neither doubled side fits and the width is too large, so it
// is halved.
TEST(AboutLogo, DoubledHalvedOrGenerated)
{
    QTemporaryDir Dir;
    const QSize View(320, 180);
    struct {
        const char* Name;
        QSize Picture;
        QSize Expected;
    } const Cases[] = {
        {"small.png", {100, 50}, {200, 100}},
        {"low.png", {200, 80}, {400, 160}},
        {"fits.png", {200, 100}, {200, 100}},
        {"wide.png", {400, 100}, {200, 50}},
        {"thin.png", {4000, 1}, {8000, 2}},
        {"tall.png", {1, 4000}, {2, 8000}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDBitmap Logo;
        LoadAboutLogo(Logo, WritePicture(Dir, C.Name, C.Picture), View, 0);
        EXPECT_EQ(QSize(Logo.Width(), Logo.Height()), C.Expected);
    }
    QFile Broken(Dir.path() + "/broken.png");
    ASSERT_TRUE(Broken.open(QIODevice::WriteOnly));
    Broken.write("not a picture");
    // Closing writes the buffered text out, so that the loader meets content it cannot decode and
    // not an empty file.
    Broken.close();
    // No name, no file and an unreadable file must all end in the generated 64 by 64 logo, which
    // is opaque.
    for (const QString& File : {QString(), Dir.path() + "/missing.png", Broken.fileName()}) {
        SCOPED_TRACE(File.toStdString());
        TDBitmap Logo;
        LoadAboutLogo(Logo, File, View, 3);
        EXPECT_EQ(QSize(Logo.Width(), Logo.Height()), QSize(64, 64));
        EXPECT_FALSE(Logo.Transparent);
    }
}

TEST(AboutLogo, GeneratedPatternFollowsTheRunCount)
{
    const auto Pattern = [](std::uint32_t RunCount) {
        TDBitmap Logo;
        LoadAboutLogo(Logo, QString(), {320, 180}, RunCount);
        std::vector<TColor> Pixels;
        // Steps of 7 from 0 to 63 take 10 samples each way, 100 in all, including the far edges.
        for (int Y = 0; Y < 64; Y += 7)
            for (int X = 0; X < 64; X += 7)
                Pixels.push_back(PixelColor(Logo, X, Y));
        return Pixels;
    };
    EXPECT_NE(Pattern(0), Pattern(1));
    EXPECT_NE(Pattern(1), Pattern(2));
    // Different run counts may share a pattern, as 2 and 7 do.
    EXPECT_EQ(Pattern(2), Pattern(7));
}

TEST(AboutLogo, FileSearchPrefersLogoThenTheProgramName)
{
    QTemporaryDir Dir;
    const QString Folder = Dir.path() + '/';
    EXPECT_TRUE(AboutLogoFile(Folder, "Corvane").isEmpty());
    struct {
        const char* Add;
        const char* Expected;
    } const Steps[] = {
        {"Corvane.gif", "Corvane.gif"}, {"Corvane.png", "Corvane.png"}, {"Logo.ico", "Logo.ico"},
        {"Logo.jpg", "Logo.jpg"},       {"Logo.bmp", "Logo.jpg"},       {"Logo.png", "Logo.png"},
    };
    // The files pile up in the folder, so each step checks the newcomer against all earlier ones.
    // Logo.bmp is the one that does not win, as Logo.jpg ranks above it. The files are empty: the
    // choice goes by name alone.
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Add);
        QFile F(Folder + S.Add);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.close();
        EXPECT_EQ(AboutLogoFile(Folder, "Corvane"), Folder + S.Expected);
    }
}

// A space goes in where a capital follows a small letter. "EMail" stays whole because its M
// follows another capital.
TEST(AboutViews, NamesAreSpaced)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"ProductVersion", "Product Version"}, {"EMail", "EMail"}, {"Web", "Web"}, {"", ""},
        {"LegalTrademarks", "Legal Trademarks"}, {"aB", "a B"},
    };
    for (auto [Name, Spaced] : Cases)
        EXPECT_EQ(SpacedName(QLatin1String(Name)), QLatin1String(Spaced));
}

TEST(AboutWindow, SwitchesBetweenVersionAndStatistics)
{
    TfAbout About;
    EXPECT_EQ(About.Caption(), QStringLiteral("About"));
    EXPECT_EQ(About.minimumSize(), About.Designed(QSize(344, 451)));
    EXPECT_TRUE(About.ButtonMemoryStatus->isHidden());
    EXPECT_EQ(About.ViewInfo(), 0);
    const TAboutRows Version = VersionRows();
    EXPECT_EQ(About.Rows(), Version);
    // The two ends of the range come from separate calls, which works only while Rows() returns a
    // reference to the same list.
    const auto Has = [&](const QString& Name) {
        return std::any_of(About.Rows().begin(), About.Rows().end(), [&](const auto& R) { return R.first == Name; });
    };
    EXPECT_TRUE(Has(QStringLiteral("Product Name")));
    EXPECT_TRUE(About.ButtonVersionInfo->Down());
    ASSERT_EQ(About.DViewAbout->Columns().size(), 2u);
    EXPECT_EQ(About.DViewAbout->Columns()[0].Caption, QStringLiteral("Item Name"));
    EXPECT_EQ(About.DViewAbout->Columns()[0].Width, About.DViewAbout->width() / 3);
    // A width of 300 gives columns of 100 and 176, leaving 24 free.
    EXPECT_EQ(About.DViewAbout->Columns()[1].Width, 2 * About.DViewAbout->width() / 3 - 24);
    EXPECT_EQ(About.DViewAbout->RowCount(), int(Version.size()));

    About.ButtonStatistics->Click();
    EXPECT_EQ(About.ViewInfo(), 1);
    EXPECT_TRUE(About.ButtonStatistics->Down());
    EXPECT_FALSE(About.ButtonVersionInfo->Down());
    const char* Names[] = {"Run Count",      "Now Run Time",    "Total Run Time", "I/O Read Count",
                           "I/O Read Bytes", "I/O Write Count", "I/O Write Bytes"};
    // Stops the test on a wrong count, since the loop below indexes the rows.
    ASSERT_EQ(About.Rows().size(), std::size(Names));
    for (std::size_t I = 0; I < std::size(Names); ++I)
        EXPECT_EQ(About.Rows()[I].first, QLatin1String(Names[I]));
    EXPECT_EQ(About.DViewAbout->RowCount(), 7);

    About.ButtonVersionInfo->Click();
    EXPECT_EQ(About.ViewInfo(), 0);
    EXPECT_EQ(About.Rows(), Version);
}

// Only the web and e-mail entries yield an address. An e-mail value is trimmed and gets its
// "mailto:" unless it already has one in either case; an empty value stays empty and does not
// become a bare prefix.
TEST(AboutWindow, AddressRowsOpenTheirAddress)
{
    const struct {
        TProjectInfoName Name;
        const char* Value;
        const char* Address;
    } Cases[] = {
        {piWeb, "https://corvane.example.org/", "https://corvane.example.org/"},
        {piEMail, "corvane@example.org", "mailto:corvane@example.org"},
        {piEMail, " MAILTO:a@b.org ", "MAILTO:a@b.org"},
        {piEMail, "", ""},
        {piProductName, "Corvane", ""},
        {piAuthor, "https://not.an.address/", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        EXPECT_EQ(ProjectInfoAddress(C.Name, QLatin1String(C.Value)), QLatin1String(C.Address));
    }
}

TEST(AboutWindow, EnterOrDoubleClickOnTheWebAndEMailRowsOpensThem)
{
    QStringList Opened;
    // The action records the name in place of opening it. It refers to the local list, so it has
    // to be taken back before the test returns.
    CommonMenu().SetOpenAction([&](const QString& File) { Opened << File; });
    TfAbout About;
    About.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&About));
    const auto RowOf = [&](const QString& Name) {
        for (std::size_t I = 0; I < About.Rows().size(); ++I)
            if (About.Rows()[I].first == Name)
                return int(I);
        return -1;
    };
    const int Web = RowOf("Web"), EMail = RowOf("EMail"), Product = RowOf("Product Name");
    ASSERT_GE(Web, 0);
    ASSERT_GE(EMail, 0);
    TDView& View = *About.DViewAbout;
    // The product row is tried as well and must add nothing, which leaves two entries in the order
    // of the key presses.
    for (const int Row : {Web, EMail, Product}) {
        View.SelectRow(Row);
        QTest::keyClick(&View, Qt::Key_Return);
    }
    EXPECT_EQ(Opened, QStringList({GetProjectInfo(piWeb), "mailto:" + GetProjectInfo(piEMail)}));
    Opened.clear();
    View.repaint();
    View.ScrollTo(0, 0);
    // With the view scrolled to the top, row N starts N + 1 row heights down, and the half height
    // aims at its middle. For row 5 and a height of 20 that is 130.
    const QPoint WebCell(40, View.RowHeight() * (Web + 1) + View.RowHeight() / 2);
    QTest::mouseDClick(&View, Qt::LeftButton, {}, WebCell);
    EXPECT_EQ(Opened, QStringList({GetProjectInfo(piWeb)}));

    About.ButtonStatistics->Click();
    Opened.clear();
    // The same row index now belongs to a statistic, so opening must depend on the view shown and
    // not on the row number.
    View.SelectRow(Web);
    QTest::keyClick(&View, Qt::Key_Return);
    EXPECT_TRUE(Opened.isEmpty()) << "the statistics rows open nothing";
    CommonMenu().SetOpenAction({});
}

TEST(AboutWindow, SystemInfoButtonOpensTheSystemWindow)
{
    TfAbout About;
    About.show();
    bool Seen = false;
    // Must be set before the click: it fires in the event loop that the click runs, and closes the
    // window so that the click can return.
    QTimer::singleShot(0, [&] {
        Seen = SysInfoForm() && SysInfoForm()->isVisible();
        if (SysInfoForm())
            SysInfoForm()->ButtonOk->Click();
    });
    About.ButtonSysInfo->Click();
    EXPECT_TRUE(Seen);
    FreeSysInfoForm();
}

TEST(AboutWindow, ImageDragsTheWindowAndTurnsTheTransition)
{
    TfAbout About;
    About.move(100, 100);
    About.show();
    const QPoint Start = About.pos();
    // Starting from the last transition shows that a left press steps forward with wrapping, 14 to
    // 0. The two right presses further down step back, 0 to 14 to 13.
    About.Animation().Typ = 14;
    SendMouse(About.ImageAbout, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    EXPECT_EQ(About.Animation().Typ, 0);
    SendMouse(About.ImageAbout, QEvent::MouseMove, Qt::NoButton, {40, 30});
    EXPECT_EQ(About.pos(), Start + QPoint(30, 20));
    SendMouse(About.ImageAbout, QEvent::MouseButtonRelease, Qt::LeftButton, {40, 30});
    // This move still claims a held left button, so the window has to remember the release by
    // itself to stay where it is.
    SendMouse(About.ImageAbout, QEvent::MouseMove, Qt::NoButton, {80, 80});
    EXPECT_EQ(About.pos(), Start + QPoint(30, 20));
    SendMouse(About.ImageAbout, QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
    SendMouse(About.ImageAbout, QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
    EXPECT_EQ(About.Animation().Typ, 13);
}

TEST(AboutWindow, TimerRunsOnlyWhileShown)
{
    // Fixes the active state, so that between the checks only show and hide change.
    SetApplicationActive(true);
    TfAbout About;
    EXPECT_FALSE(About.Timer1.Enabled());
    About.show();
    EXPECT_TRUE(About.Timer1.Enabled());
    EXPECT_EQ(About.Timer1.TimerCount, 0u);
    About.hide();
    EXPECT_FALSE(About.Timer1.Enabled());
}

TEST(AboutWindow, PaintingFollowsTheAnimationClock)
{
    TfAbout About;
    About.show();
    // A known size gives the spark room to fall and puts the frame pixels read below at known
    // places.
    About.ImageAbout->Bitmap().SetSize(320, 180);
    About.Timer1.Clock = StepClock(40);
    About.ImageAboutFill();
    EXPECT_EQ(About.Animation().Effect, 16);
    About.Timer1.Clock = StepClock(125);
    About.ImageAboutFill();
    EXPECT_EQ(About.Animation().Effect, 0);
    EXPECT_EQ(About.Animation().Typ, 1);
    // Sparks fall with each painting and burn out.
    About.Sparks() = {{100, 50, 25, clYellow}};
    // Life goes 25, 15, 5 and then below zero, so the spark outlasts two paintings and is gone
    // after the third.
    About.ImageAboutFill();
    ASSERT_EQ(About.Sparks().size(), 1u);
    EXPECT_EQ(About.Sparks()[0].Y, 52);
    About.ImageAboutFill();
    About.ImageAboutFill();
    EXPECT_TRUE(About.Sparks().empty());
    // The focused picture carries a highlight frame three pixels wide.
    About.ImageAbout->setFocus();
    About.activateWindow();
    // Whether the window gets the focus is up to the window system, so the frame is checked only
    // if it did.
    if (About.ImageAbout->hasFocus()) {
        About.ImageAboutFill();
        const TColor Highlight = ColorToRGB(clHighlight);
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(PixelColor(About.ImageAbout->Bitmap(), I, 90), Highlight);
    }
}

// The window that is not modal is kept: its button only hides it, and the next ShowAbout must
// bring back the same object. It lasts until FreeAboutForm, after which AboutForm() gives null.
TEST(AboutWindow, MenuWindowStaysOnTopAndIsShownAgain)
{
    ShowAbout(nullptr, QString(), false);
    TfAbout* First = AboutForm();
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->isVisible());
    EXPECT_TRUE(First->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QSize(First->BmpAbout().Width(), First->BmpAbout().Height()), QSize(64, 64));
    First->ButtonOk->Click();
    EXPECT_FALSE(First->isVisible());
    ShowAbout(nullptr, QString(), false);
    EXPECT_EQ(AboutForm(), First);
    EXPECT_TRUE(First->isVisible());
    FreeAboutForm();
    EXPECT_EQ(AboutForm(), nullptr);
}

TEST(AboutWindow, ModalWindowIsFreedAfterwards)
{
    bool Seen = false;
    // ShowAbout does not return while the modal window is open, so the timer set beforehand has to
    // find the window among the top-level widgets and close it.
    QTimer::singleShot(0, [&] {
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* About = dynamic_cast<TfAbout*>(W); About && About->isVisible()) {
                Seen = true;
                About->ButtonOk->Click();
            }
    });
    ShowAbout(nullptr, QString(), true);
    EXPECT_TRUE(Seen);
    // Hidden windows are listed too, so this proves the window was destroyed and not just closed.
    // A window left over from another test would also fail here.
    for (QWidget* W : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TfAbout*>(W), nullptr);
}
