// The splash window: its picture, its fade and its mouse rules.
#include "uSplash.h"

#include "uCanvasText.h"
#include "uClock.h"
#include "uDCanvas.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uInputFormat.h"
#include "uLog.h"
#include "uOutputFormat.h"
#include "uProjectInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

// Builds the splash picture and runs its window from showing to closing. ShowSplash has
// BuildSplashPicture make a logo or pattern with texts and frame, then ShowPicture displays it and
// starts the clock and timer. From then on the timer, the mouse, close requests and HideSplash all
// act through one TSplashFade, which goes from showing to fading once per start and grants a close
// only while fading. An accepted close deletes the window, so the free functions test the shared
// pointer before they use it.
constexpr int TextMargin = 16;
// A logo thinner than this leaves no room inside the text margins on both sides.
constexpr int MinLogoSide = 2 * TextMargin + 1;
// Enough halvings to bring any picture the readers accept down to one pixel.
constexpr int MaxHalvings = 31;
// Eight doublings take even a side of 1 to 256, past both minimum sizes in SplashLogoSize.
constexpr int MaxDoublings = 8;
// Limits the delay of the start-up when the display never reports the window as exposed.
constexpr int MaxExposeWaitMs = 500;

// Becomes null by itself when the window is deleted, whether by its own close, by its owner or by
// FreeSplash.
QPointer<TfSplash> Splash;

// Picture scaled by 2 to the power Exponent, each side at least 1.
QSize ScaledBy(QSize Picture, int Exponent)
{
    // A shift can reach 0, hence the lower bound: 300 at exponent -1 gives 150, at -9 it gives 1.
    const auto Side = [Exponent](int V) {
        return Exponent >= 0 ? V << Exponent : std::max(V >> -Exponent, 1);
    };
    return {Side(Picture.width()), Side(Picture.height())};
}

bool FitsHalf(QSize S, QSize WorkArea)
{
    return S.width() <= WorkArea.width() / 2 && S.height() <= WorkArea.height() / 2;
}

// The exponent after halving from Exponent while the picture does not fit; false when even the
// smallest picture does not.
bool HalveToFit(QSize Picture, QSize WorkArea, int& Exponent)
{
    // A picture that fits already keeps its exponent. A work area one pixel wide has half width 0,
    // which no picture fits, so the limit ends the loop.
    while (!FitsHalf(ScaledBy(Picture, Exponent), WorkArea)) {
        if (Exponent <= -MaxHalvings)
            return false;
        --Exponent;
    }
    return true;
}

QFont TextFont(const char* Family, int PixelHeight)
{
    QFont Font{QLatin1String(Family)};
    Font.setPixelSize(PixelHeight);
    Font.setBold(true);
    // Smoothed edges would mix with the layer's transparent colour and leave a silver halo.
    Font.setStyleStrategy(QFont::NoAntialias);
    return Font;
}

void DrawFooter(QPainter& Canvas, const QRect& Rect, int Alignment, const QString& Text)
{
    // The black copy, one pixel right and down, comes first so that the white text lies over its
    // own shadow.
    Canvas.setPen(Qt::black);
    Canvas.drawText(Rect.translated(1, 1), Alignment | Qt::AlignBottom, Text);
    Canvas.setPen(Qt::white);
    Canvas.drawText(Rect, Alignment | Qt::AlignBottom, Text);
}

void DrawTexts(TDBitmap& Picture, const TSplashTexts& Texts)
{
    const int W = Picture.Width(), H = Picture.Height();
    TDBitmap Layer;
    if (!Layer.SetSize(W, H, clSilver))
        return;
    {
        // The inner block destroys the canvas before the finished layer is drawn onto the picture.
        TDCanvas Canvas(Layer);
        if (!Canvas.IsActive())
            return;
        QPainter& P = Canvas.Painter();
        P.setFont(TextFont("Times New Roman", 38));
        OutlinedText(P, TRect{TextMargin, TextMargin, W - TextMargin, H - TextMargin}, Texts.Title, clBlack, clWhite,
                     clSilver, taCenter, tlCenter);
        P.setFont(TextFont("Tahoma", 16));
        if (!Texts.Release.isEmpty())
            DrawFooter(P, QRect(9, 0, W - 9, H - 9), Qt::AlignLeft, Texts.Release);
        if (!Texts.Author.isEmpty())
            DrawFooter(P, QRect(0, 0, W - 10, H - 9), Qt::AlignRight, QStringLiteral("by ") + Texts.Author);
    }
    Layer.Transparent = true;
    Layer.TransparentColor = clSilver;
    Picture.Bmp(0, 0, &Layer, ef12);
}

// Seven lines from white at the edge to black inside.
void DrawFrame(TDBitmap& Picture)
{
    for (int I = 0; I < 7; ++I) {
        const TColor C = MixColors(clWhite, clBlack, std::uint32_t((6 - I) * 65536 / 6), std::uint32_t(I * 65536 / 6));
        Picture.Rec(I, I, Picture.Width() - 1 - I, Picture.Height() - 1 - I, C, ef08);
    }
}

bool LoadLogo(TDBitmap& Picture, const QString& LogoFile, QSize WorkArea)
{
    TDBitmap Logo;
    if (LogoFile.isEmpty() || !Logo.LoadFromFile(LogoFile))
        return false;
    const QSize Size = SplashLogoSize(QSize(Logo.Width(), Logo.Height()), WorkArea);
    if (Size.isEmpty()) {
        MainLogAdd(QStringLiteral("Logo unusable for the splash window, a pattern is shown instead: ") + LogoFile,
                   mlWarning);
        return false;
    }
    // A logo that already has the right size is copied without resampling; the comma expression
    // makes that branch count as done.
    const bool Done = Size == QSize(Logo.Width(), Logo.Height()) ? (Picture.FromBitmap(&Logo), true)
                                                                 : Picture.Resize(Size.width(), Size.height(), &Logo);
    Picture.Transparent = false;
    return Done && !Picture.Empty();
}

void GeneratePicture(TDBitmap& Picture, QSize WorkArea)
{
    const QSize Size = GeneratedSplashSize(WorkArea);
    if (!Picture.SetSize(Size.width(), Size.height()))
        return;
    Picture.GenerateRGB(gfTriaHorz, {clRed, clGreen, clBlue, clSilver}, ef16);
    Picture.GenerateRGB(gfFade2x, {clWhite, clBlack, clWhite, clBlack}, ef10);
}

QRect WorkAreaOf(const QWidget* Near)
{
    // Without any screen a work area of 1024 x 768 is assumed, so the sizes can still be computed.
    const QScreen* Screen = Near && Near->screen() ? Near->screen() : QGuiApplication::primaryScreen();
    return Screen ? Screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QSize SplashLogoSize(QSize Picture, QSize WorkArea)
{
    if (Picture.isEmpty() || WorkArea.isEmpty())
        return {};
    int Exponent = 0;
    // Only a picture that fits at its own size is enlarged. In 1920 x 1080, 100 x 50 doubles twice
    // to 400 x 200, while 3000 x 2000 skips this and is halved twice to 750 x 500.
    if (FitsHalf(Picture, WorkArea)) {
        while (Exponent < MaxDoublings) {
            const QSize S = ScaledBy(Picture, Exponent);
            if (S.width() >= 200 && S.height() >= 192)
                break;
            ++Exponent;
        }
    }
    // Doubling ignores the work area, so a narrow picture can overshoot: 20 x 150 grows to 320 x
    // 2400 and comes back to 40 x 300 in 1920 x 1080.
    if (!HalveToFit(Picture, WorkArea, Exponent))
        return {};
    const QSize Result = ScaledBy(Picture, Exponent);
    // A 10 x 300 logo ends at 10 x 300 there and is rejected, as 10 is below 33.
    if (Result.width() < MinLogoSide || Result.height() < MinLogoSide)
        return {};
    return Result;
}

QSize GeneratedSplashSize(QSize WorkArea)
{
    const QSize Full(512, 384);
    // A work area of 800 x 600 allows 400 x 300, so one halving gives 256 x 192. If eight halvings
    // do not suffice, the ninth gives 1 x 1 without a test.
    for (int Halvings = 0; Halvings < 9; ++Halvings)
        if (FitsHalf(ScaledBy(Full, -Halvings), WorkArea))
            return ScaledBy(Full, -Halvings);
    return ScaledBy(Full, -9);
}

TSplashTexts ProgramSplashTexts()
{
    TSplashTexts Texts;
    Texts.Title = GetProjectInfo(piProductName) + ' ' + GetProjectInfo(piProductVersion);
    const QString Release = GetProjectInfo(piRelease);
    if (!Release.isEmpty()) {
        // The empty handler drops messages about the date; a result of 0 leaves the release line
        // out.
        const TDateTime Date = TextToDate(Release, ifIO, [](TMessageLevel, const QString&) {});
        if (Date != 0)
            Texts.Release = DateToText(ofDisplay, Date);
    }
    Texts.Author = GetProjectInfo(piAuthor);
    return Texts;
}

void BuildSplashPicture(TDBitmap& Picture, const QString& LogoFile, QSize WorkArea, const TSplashTexts& Texts)
{
    Picture.FreeImage();
    if (!LoadLogo(Picture, LogoFile, WorkArea))
        GeneratePicture(Picture, WorkArea);
    if (Picture.Empty())
        return;
    // The frame comes last so that it lies over the text layer.
    DrawTexts(Picture, Texts);
    DrawFrame(Picture);
}

void TSplashFade::Start(std::uint32_t Now)
{
    // Resetting MoveCount makes the next mouse report the new reference point when the window is
    // shown again.
    State = 0;
    StartTime = Now;
    CurrentAlpha = Alpha;
    MoveCount = 0;
}

TSplashFade::TAction TSplashFade::Tick(std::uint32_t Now)
{
    const std::uint32_t T = TimeDifference(Now, StartTime);
    if (State == 0) {
        // This tick only changes the state; the opacity first drops on the next one.
        if (T >= ShowMs)
            StartFade(Now);
        return saNone;
    }
    if (T > FadeMs)
        return saClose;
    // 360000 is 240 * 1500, so the alpha falls in a straight line: 240 at 0 ms, 120 at 750 ms, 0
    // at 1500 ms. The constants must change together with Alpha and FadeMs.
    CurrentAlpha = RoundDiv<std::int64_t>(360000 - 240 * std::int64_t(T), 1500);
    return saAlpha;
}

void TSplashFade::StartFade(std::uint32_t Now)
{
    // Repeated requests must not restart a running fade.
    if (State != 0)
        return;
    State = 1;
    // From here StartTime marks the start of the fade, no longer that of the showing.
    StartTime = Now;
}

void TSplashFade::MouseAt(QPoint Pos, std::uint32_t Now)
{
    // The first report only sets the reference, since a window that opens under a resting pointer
    // may get one. Distance counts from that point, not from the last report: after (100, 100),
    // (109, 112) is 15 away and does nothing, (110, 113) is over 16 and starts the fade.
    if (MoveCount++ == 0) {
        FirstX = Pos.x();
        FirstY = Pos.y();
        return;
    }
    if (std::hypot(double(Pos.x() - FirstX), double(Pos.y() - FirstY)) >= MouseDistance)
        StartFade(Now);
}

bool TSplashFade::CloseQuery(std::uint32_t Now)
{
    if (State == 1)
        return true;
    StartFade(Now);
    return false;
}

TfSplash::TfSplash(QWidget* Owner) : TDForm(Owner)
{
    setObjectName(QStringLiteral("fSplash"));
    // Without a title of its own the window would carry the program's, like the main window.
    setWindowTitle(objectName());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::WaitCursor);
    // Without tracking, Qt reports moves only while a button is held, and MouseAt would miss plain
    // movement.
    setMouseTracking(true);
    SetBackground(baUser);
    // At 40 ms a step, the fade takes about 37 steps.
    Timer1.setInterval(40);
    connect(&Timer1, &QTimer::timeout, this, [this] { Step(); });
}

TfSplash::~TfSplash()
{
    // Done here as well for a splash that goes without HideSplash.
    EndLongOperation(false);
    BackBitmap().FreeImage();
    Timer1.stop();
}

void TfSplash::ShowPicture(const TDBitmap& Picture, const QRect& Screen)
{
    setFixedSize(Picture.Width(), Picture.Height());
    BackBitmap().FromBitmap(&Picture);
    move(Screen.center() - QPoint(Picture.Width() / 2, Picture.Height() / 2));
    setWindowOpacity(TSplashFade::Alpha / 255.0);
    show();
    // The display maps the window a moment later; only then can the painting be seen, and the
    // start-up keeps the event loop busy until the main window is ready.
    const QDeadlineTimer Deadline(MaxExposeWaitMs);
    // User input stays queued during the wait, so no click or key is handled in the middle of
    // start-up.
    while (!(windowHandle() && windowHandle()->isExposed()) && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The clock starts after the wait, so that time does not count towards ShowMs.
    FFade.Start(GetTickCount());
    Timer1.start();
}

void TfSplash::Step()
{
    switch (FFade.Tick(GetTickCount())) {
    case TSplashFade::saAlpha:
        setWindowOpacity(FFade.CurrentAlpha / 255.0);
        break;
    case TSplashFade::saClose:
        // The state is fading by now, so closeEvent accepts this.
        close();
        break;
    case TSplashFade::saNone:
        break;
    }
}

bool TfSplash::eventFilter(QObject* Watched, QEvent* Event)
{
    // The main window closed while the splash is still there: it goes too, and the program ends.
    if (Watched == MainForm() && Event->type() == QEvent::Hide && !Event->spontaneous()) {
        // The fade must start first, or CloseQuery would refuse the close. Hiding by the window
        // system, a spontaneous event, does not get here.
        FFade.StartFade(GetTickCount());
        close();
    }
    return TDForm::eventFilter(Watched, Event);
}

void TfSplash::mouseMoveEvent(QMouseEvent* Event)
{
    FFade.MouseAt(Event->globalPosition().toPoint(), GetTickCount());
    TDForm::mouseMoveEvent(Event);
}

void TfSplash::mousePressEvent(QMouseEvent* Event)
{
    FFade.StartFade(GetTickCount());
    Event->accept();
}

void TfSplash::closeEvent(QCloseEvent* Event)
{
    if (!FFade.CloseQuery(GetTickCount())) {
        Event->ignore();
        return;
    }
    Timer1.stop();
    TDForm::closeEvent(Event);
}

void ShowSplash(const QString& LogoFile)
{
    // An existing window is used again; a new one belongs to the main form, if there is one yet.
    if (!Splash)
        Splash = new TfSplash(MainForm());
    TDBitmap Picture;
    const QRect Screen = WorkAreaOf(Splash);
    BuildSplashPicture(Picture, LogoFile, Screen.size(), ProgramSplashTexts());
    if (Picture.Empty())
        return;
    Splash->ShowPicture(Picture, Screen);
}

void HideSplash(bool Fast)
{
    if (!Splash || !Splash->isVisible())
        return;
    // Lets eventFilter see the main window being hidden. Qt keeps one entry per filter object, so
    // repeated calls do no harm.
    if (MainForm())
        MainForm()->installEventFilter(Splash);
    // The main window came up over it where no window manager keeps it on top.
    Splash->raise();
    Splash->setCursor(Qt::ArrowCursor);
    EndLongOperation(false);
    const std::uint32_t Now = GetTickCount();
    // Fast starts the fade before closing so that the close is granted. Otherwise a splash shown
    // for only 1200 ms is left alone, and Tick starts its fade at 2000 ms.
    if (Fast) {
        Splash->Fade().StartFade(Now);
        Splash->close();
    } else if (Splash->Fade().ShownFor(Now) >= TSplashFade::ShowMs)
        Splash->Fade().StartFade(Now);
}

void FreeSplash()
{
    // Deleting null does nothing, so this may follow a splash that has already closed.
    delete Splash.data();
}

TfSplash* SplashForm()
{
    return Splash;
}

QString SplashLogoFile(const QString& Folder)
{
    // The index is signed so that the loop can end below 0. Folder must end with a separator,
    // because the name is appended directly.
    for (qsizetype I = PictureExtensions.size() - 1; I >= 0; --I) {
        const QString File = Folder + QStringLiteral("Logo.") + PictureExtensions[I];
        if (QFileInfo(File).isFile())
            return File;
    }
    return {};
}
