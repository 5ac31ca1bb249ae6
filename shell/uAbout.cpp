// The About window: animation, sparks, version and statistics views with their addresses, dragging.
#include "uAbout.h"

#include "uCanvasText.h"
#include "uClock.h"
#include "uCommon_Menu.h"
#include "uDButton.h"
#include "uDCanvas.h"
#include "uDImage.h"
#include "uDView.h"
#include "uFile.h"
#include "uFiles.h"
#include "uOutputFormat.h"
#include "uProjectVersion.h"
#include "uRWForms.h"
#include "uSysInfo.h"
#include "uTranslateHook.h"
#include "ufSysInfo.h"

#include <QFileInfo>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QShowEvent>

namespace {

// Step walks this cycle at 32 steps per second of animation clock, so one fade in and out takes 4
// seconds.
constexpr int LogoCycle = 128;
// Typ stays in 0 … 14 and is passed both to GenerateRGBEx as a TGenFunc and to RotatedBmp as its
// kind, so both must accept a new value when this grows.
constexpr int TransitionKinds = 15;
constexpr int TitleEvents = 200;
// The index is RunCount % 5, so the number of entries and that divisor must change together.
constexpr TGenFunc GeneratedLogoStyles[5] = {gfSpecHorz, gfTriaHorz, gfLineHorz, gfFade2x, gfFade2xx};
// The colours the pattern behind the logo is generated with.
constexpr TGenColors PatternColors = {0x804020, 0x206080, 0x408020, 0x602060};

// The pointer turns null when the window is destroyed, be it by FreeAboutForm or together with its
// owner, and ShowAbout then creates a new one.
QPointer<TfAbout> fAbout;

// Answers 0 … Bound - 1, and 0 for a bound of zero or less, which the generator is not asked
// about.
int RandomBelow(int Bound)
{
    return Bound > 0 ? int(QRandomGenerator::global()->bounded(Bound)) : 0;
}

QString Count(std::int64_t Value)
{
    return Int64ToText(Value, ofDisplay);
}

QFont TitleFont()
{
    QFont Font(QStringLiteral("Times New Roman"));
    Font.setPointSize(24);
    Font.setBold(true);
    return Font;
}

} // namespace

// The pieces meet without a jump: Q = 32 gives 16, Q = 93 gives 62 - 46 = 16, Q = 94 gives 15 and
// Q = 124 gives 0.
int AboutLogoEffect(int Q)
{
    if (Q <= 32)
        return Q / 2;
    if (Q <= 92)
        return 16;
    if (Q <= 124)
        return 62 - Q / 2;
    // Steps 125 … 127 keep the logo invisible; Step changes the transition kind in this gap, so
    // the switch is not seen on the logo.
    return 0;
}

// K is the number of steps per second of clock: with K = 32, a clock of 2.5 times
// PerformanceFrequency gives 80. The fraction is cut off.
std::int64_t AnimationTime(std::int64_t Clock, int K)
{
    // Clock counts nanoseconds: the product stays in range for centuries of animation.
    return std::int64_t((__int128(K) * Clock) / PerformanceFrequency);
}

void TAboutAnimation::Step(std::int64_t Clock)
{
    const int Q = int(AnimationTime(Clock, 32) % LogoCycle);
    Effect = AboutLogoEffect(Q);
    if (Q <= 124) {
        Reset = false;
        return;
    }
    // Several frames can fall into steps 125 … 127. Reset lets the first of them advance Typ and
    // holds the others back until the next cycle clears it.
    if (!Reset) {
        Typ = (Typ + 1) % TransitionKinds;
        Reset = true;
    }
}

TSpark NewSpark(int X, int Y, const TRandomBelow& Random)
{
    // The braces evaluate from left to right, so Random is asked for the life first and for the
    // colour second; a scripted Random has to answer in that order.
    return {X, Y, 160 + Random(111), FireColor(256 + Random(256))};
}

void MoveSparks(std::vector<TSpark>& Sparks, int W, int H, const TRandomBelow& Random)
{
    // Moving and removing share one pass: each spark is aged and shifted before it is tested. One
    // with a life of 160 is therefore removed by its 16th move, and none that stays has a life of
    // 0 or less.
    std::erase_if(Sparks, [&](TSpark& S) {
        S.Life -= 10;
        S.Y += 2;
        S.X += Random(2);
        return S.Life <= 0 || S.X < 0 || S.Y < 0 || S.X >= W || S.Y >= H;
    });
}

void LoadAboutLogo(TDBitmap& Logo, const QString& File, QSize View, std::uint32_t RunCount)
{
    // The old logo goes first, so a file that cannot be loaded leads to the generated pattern and
    // not to the previous picture.
    Logo.FreeImage();
    if (!File.isEmpty() && Logo.LoadFromFile(File) && !Logo.Empty()) {
        // One resize at most, and doubling is tested first. For a 320 x 180 view, 150 x 100
        // becomes 300 x 200 because 150 is below 160, while 400 x 100 becomes 200 x 50.
        if (Logo.Width() < View.width() / 2 || Logo.Height() < View.height() / 2)
            Logo.Resize(Logo.Width() * 2, Logo.Height() * 2);
        else if (Logo.Width() > View.width() || Logo.Height() > View.height())
            Logo.Resize(std::max(Logo.Width() / 2, 1), std::max(Logo.Height() / 2, 1));
        return;
    }
    if (!Logo.SetSize(64, 64))
        return;
    // The run count is unsigned, so the index cannot be negative; run 7 takes entry 2, gfLineHorz.
    Logo.GenerateRGB(GeneratedLogoStyles[RunCount % 5], {clBtnFace, clBlack, clBtnFace, clWhite}, ef16);
    Logo.Transparent = false;
}

QString AboutLogoFile(const QString& Folder, const QString& InternalName)
{
    // Every extension is tried for "Logo" before the internal name gets its turn. Folder is joined
    // as it is, so it must end with a separator.
    for (const QString& Stem : {QStringLiteral("Logo"), InternalName})
        for (const QString& Ext : TexturePictureExtensions) {
            const QString File = Folder + Stem + '.' + Ext;
            if (QFileInfo(File).isFile())
                return File;
        }
    return {};
}

QString SpacedName(const QString& Name)
{
    QString Result;
    for (qsizetype I = 0; I < Name.size(); ++I) {
        // "ProductName" becomes "Product Name", while "EMail" stays whole because its M follows
        // another capital.
        if (I > 0 && Name[I].isUpper() && Name[I - 1].isLower())
            Result += ' ';
        Result += Name[I];
    }
    return Result;
}

namespace {

// The entries the version view shows: those with a value, in entry order.
std::vector<TProjectInfoName> ShownProjectInfo()
{
    std::vector<TProjectInfoName> Names;
    for (int I = 0; I < ProjectInfoNameCount; ++I)
        if (!GetProjectInfo(TProjectInfoName(I)).isEmpty())
            Names.push_back(TProjectInfoName(I));
    return Names;
}

} // namespace

TAboutRows VersionRows()
{
    TAboutRows Rows;
    // The blanks go in before the translation, so the dictionary is asked for the spaced name.
    for (const TProjectInfoName Name : ShownProjectInfo())
        Rows.emplace_back(TranslateText(SpacedName(ProjectInfoKey(Name))), GetProjectInfo(Name));
    return Rows;
}

std::vector<QString> VersionRowAddresses()
{
    std::vector<QString> Addresses;
    for (const TProjectInfoName Name : ShownProjectInfo())
        Addresses.push_back(ProjectInfoAddress(Name, GetProjectInfo(Name)));
    return Addresses;
}

QString ProjectInfoAddress(TProjectInfoName Name, const QString& Value)
{
    const QString Address = Value.trimmed();
    if (Address.isEmpty())
        return {};
    if (Name == piWeb)
        return Address;
    // A value that already carries the scheme, in whatever case, is kept, so the prefix is not
    // doubled.
    if (Name == piEMail)
        return Address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? Address
                                                                                 : QStringLiteral("mailto:") + Address;
    return {};
}

TAboutRows StatisticsRows()
{
    const TRunStatistics& S = RunStatistics();
    const auto Row = [](const char* Name, const QString& Value) {
        return std::make_pair(TranslateText(QLatin1String(Name)), Value);
    };
    return {
        Row("Run Count", Count(S.RunCount())),
        Row("Now Run Time", DurationToText(4, 0, false, S.NowRunTime() + 500, ofDisplay)),
        Row("Total Run Time", DurationToText(4, 3, false, S.StoredRunTime(), ofDisplay)),
        Row("I/O Read Count", Count(ReadCount.load())),
        Row("I/O Read Bytes", ByteSizeToText(std::int64_t(ReadBytes.load()), ofDisplay)),
        Row("I/O Write Count", Count(WriteCount.load())),
        Row("I/O Write Bytes", ByteSizeToText(std::int64_t(WriteBytes.load()), ofDisplay)),
    };
}

// The controls are created at their designed positions before ScaleDesignedLayout runs, and before
// FRW is registered, because RWOptions uses the grid. Without an ini file nothing would call
// RWOptions, so the view is filled here.
TfAbout::TfAbout(QWidget* Owner) : TDForm(Owner)
{
    setObjectName(QStringLiteral("fAbout"));
    SetCaption(TranslateText(QStringLiteral("About")));
    setMinimumSize(344, 451);
    resize(344, 451);
    SetBackground(baGradient);
    CreateControls();
    ScaleDesignedLayout();
    // FIXME: the window is translated here once the dictionary exists.
    ButtonMemoryStatus->hide();
    Timer1.SetEventStep(esFrequency);
    Timer1.SetInterval(25);
    Timer1.SetActiveOnly(true);
    // The timer stays off until showEvent starts it, so a hidden window does not animate.
    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this](TDTimer*) { Tick(); };
    Timer1.Loaded();
    FRW = MakeRWOptions<&TfAbout::RWOptions>(this);
    if (MainIni)
        MainIni->RegisterRW(FRW);
    else
        FillView();
}

TfAbout::~TfAbout()
{
    // The timer and the registered options both call back into this object, so both are
    // disconnected before its members go.
    Timer1.SetEnabled(false);
    if (MainIni)
        MainIni->UnregisterRW(FRW);
}

TDButton* TfAbout::AddButton(const char* Name, const QString& Caption, const QRect& Place)
{
    // The window is the parent and deletes the button. Caption comes in untranslated, and Place is
    // in designed, unscaled pixels.
    auto* Button = new TDButton(this);
    Button->setObjectName(QLatin1String(Name));
    Button->SetCaption(TranslateText(Caption));
    Button->setGeometry(Place);
    return Button;
}

void TfAbout::CreateControls()
{
    ImageAbout = new TDImage(this);
    ImageAbout->setObjectName(QStringLiteral("ImageAbout"));
    ImageAbout->setGeometry(12, 12, 320, 180);
    ImageAbout->setFocusPolicy(Qt::StrongFocus);
    ImageAbout->OnFill = [this](QObject*) { ImageAboutFill(); };
    // Mouse events of the image pass through eventFilter to ImageMouse, which is how the picture
    // can drag the window.
    ImageAbout->installEventFilter(this);
    ButtonVersionInfo = AddButton("ButtonVersionInfo", QStringLiteral("&Version Info"), {12, 200, 104, 25});
    // The tag is the view number that the shared click handler below hands to SetViewInfo.
    ButtonVersionInfo->setProperty("Tag", 0);
    ButtonStatistics = AddButton("ButtonStatistics", QStringLiteral("&Statistics"), {120, 200, 104, 25});
    ButtonStatistics->setProperty("Tag", 1);
    ButtonSysInfo = AddButton("ButtonSysInfo", QStringLiteral("&System Info..."), {228, 200, 104, 25});
    ButtonMemoryStatus = AddButton("ButtonMemoryStatus", QStringLiteral("&Memory Status..."), {228, 230, 104, 25});
    DViewAbout = new TDView(this);
    DViewAbout->setObjectName(QStringLiteral("DViewAbout"));
    DViewAbout->setGeometry(12, 232, 320, 174);
    ImageAbout->setAccessibleName(TranslateText(QStringLiteral("Program Logo")));
    DViewAbout->setAccessibleName(TranslateText(QStringLiteral("Details")));
    ButtonOk = AddButton("ButtonOk", QStringLiteral("&OK"), {136, 414, 72, 25});
    ButtonOk->SetDefault(true);
    // The only button that closes: Escape presses it too.
    ButtonOk->SetCancel(true);
    ButtonOk->OnClick = [this](QObject*) { close(); };
    for (TDButton* Button : {ButtonVersionInfo, ButtonStatistics})
        Button->OnClick = [this, Button](QObject*) { SetViewInfo(Button->property("Tag").toInt()); };
    ButtonSysInfo->OnClick = [this](QObject*) { SysInfoClick(); };
    DViewAbout->OnGetRowCount = [this](TDView&) { return int(FRows.size()); };
    // The grid's texts are read from FRows on request; a row outside it leaves Data as it came.
    DViewAbout->OnGetData = [this](TDView&, QString& Data, int Column, int Row, const QRect&) {
        if (Row >= 0 && std::size_t(Row) < FRows.size())
            Data = Column == 0 ? FRows[std::size_t(Row)].first : FRows[std::size_t(Row)].second;
    };
    DViewAbout->OnDblClick = [this](QObject*) { OpenCurrentRow(); };
}

// Double-click or Enter on the Web or E-mail row opens the address with the user's program.
void TfAbout::OpenCurrentRow()
{
    const int Row = DViewAbout->ActualRow();
    // The statistics view leaves FAddresses empty, so the bounds test also makes its rows open
    // nothing.
    if (Row >= 0 && std::size_t(Row) < FAddresses.size() && !FAddresses[std::size_t(Row)].isEmpty())
        CommonMenu().Open(FAddresses[std::size_t(Row)]);
}

// Callers pass 0 or 1: FillView shows the statistics for anything but 0, yet presses their button
// for 1 only.
void TfAbout::SetViewInfo(int Value)
{
    FViewInfo = Value;
    FillView();
}

void TfAbout::FillView()
{
    FRows = FViewInfo == 0 ? VersionRows() : StatisticsRows();
    // Rows and addresses are replaced together, since OpenCurrentRow uses a row number of the one
    // as an index into the other.
    FAddresses = FViewInfo == 0 ? VersionRowAddresses() : std::vector<QString>();
    ButtonVersionInfo->SetDown(FViewInfo == 0);
    ButtonStatistics->SetDown(FViewInfo == 1);
    const int W = DViewAbout->width();
    // The columns are dropped first, as each fill adds both again. At a width of 320 they get 106
    // and 213 - 24 = 189 pixels.
    DViewAbout->SetColumnCount(0);
    DViewAbout->AddColumn(TranslateText(QStringLiteral("Item Name")), W / 3);
    DViewAbout->AddColumn(TranslateText(QStringLiteral("Value")), 2 * W / 3 - 24);
    DViewAbout->SetRowCount(int(FRows.size()));
    DViewAbout->DeselectAll();
    DViewAbout->ScrollTo(0, 0);
    DViewAbout->DataChanged();
}

void TfAbout::RWOptions(bool Save)
{
    // MainIni is used unchecked because the constructor registers this method only when there is
    // one.
    RWFormPos(*MainIni, *this, Save);
    DViewAbout->Serialize(*MainIni, Save);
    if (!Save)
        FillView();
}

void TfAbout::SysInfoClick()
{
    // A frequency of zero marks SysInfo as not yet initialised. Tick refreshes the same object
    // while its window is visible.
    if (SysInfo.PerformanceFrequency == 0)
        InitSysInfo(SysInfo);
    RefreshSysInfo(SysInfo);
    ShowSysInfo(SysInfo, this);
}

void TfAbout::LoadLogo(const QString& AboutFile)
{
    LoadAboutLogo(FBmpAbout, AboutFile, ImageAbout->size(), RunStatistics().RunCount());
}

void TfAbout::Tick()
{
    const std::int64_t Now = PerformanceCounter();
    // PerformanceFrequency counts make one second, so the System Info window is refreshed about
    // once a second however often the timer fires.
    if (Now - FLastRefresh >= PerformanceFrequency) {
        if (SysInfoForm() && SysInfoForm()->isVisible()) {
            RefreshSysInfo(SysInfo);
            UpdateSysInfoWindow(SysInfo);
        }
        FLastRefresh = Now;
    }
    // The cursor is polled, not followed by move events, so a mouse resting on the picture also
    // yields a spark on each tick.
    const QPoint Mouse = ImageAbout->mapFromGlobal(QCursor::pos());
    if (ImageAbout->rect().contains(Mouse))
        FSparks.push_back(NewSpark(Mouse.x(), Mouse.y(), RandomBelow));
    ImageAbout->Invalidate();
}

void TfAbout::ImageAboutFill()
{
    TDBitmap& Target = ImageAbout->Bitmap();
    if (Target.Empty())
        return;
    // FPicture carries the trails from frame to frame; a change of size restarts it from black.
    if (FPicture.Width() != Target.Width() || FPicture.Height() != Target.Height())
        FPicture.SetSize(Target.Width(), Target.Height(), clBlack);
    const std::int64_t Clock = Timer1.Clock;
    // The pattern is blended weakly over the last frame, which is what leaves the trails. Its
    // phase advances 16 per second, and the remainder keeps it within an int. It is drawn before
    // Step, so a new Typ reaches the pattern one frame after the logo.
    FPicture.GenerateRGBEx(0, 0, FPicture.Width() - 1, FPicture.Height() - 1, TGenFunc(FAnimation.Typ),
                           PatternColors, ef03, int(AnimationTime(Clock, 16) % (1 << 30)));
    FAnimation.Step(Clock);
    PaintLogoAndSparks(FPicture);
    Target.Bmp(0, 0, &FPicture, ef16);
    PaintTitleAndFrames(Target);
}

void TfAbout::PaintLogoAndSparks(TDBitmap& Picture)
{
    // The third argument runs through 0 … 1023 once every 8 seconds of clock.
    if (FAnimation.Effect != 0 && !FBmpAbout.Empty())
        Picture.RotatedBmp(&FBmpAbout, FAnimation.Typ, int(AnimationTime(Timer1.Clock, 128) % 1024),
                           TEffect(FAnimation.Effect));
    // Sparks move here and not in Tick, so their speed follows the number of paints.
    MoveSparks(FSparks, Picture.Width(), Picture.Height(), RandomBelow);
    for (const TSpark& S : FSparks) {
        // A spark fades with its life: 150 gives 9, and below 16 it gives 0. The cap takes effect
        // from 272 on, which NewSpark does not reach but a caller of Sparks() may.
        const auto Strength = TEffect(std::min(S.Life / 16, 16));
        Picture.Rec(S.X - 1, S.Y - 1, S.X + 1, S.Y + 1, S.Color, Strength);
        Picture.Pix(S.X, S.Y, Picture.ColorToRGBStack(S.Color), Strength);
    }
}

// The title and frames go on the shown frame only, so they do not smear into the next one.
void TfAbout::PaintTitleAndFrames(TDBitmap& Picture)
{
    const int W = Picture.Width(), H = Picture.Height();
    if (Timer1.TimerCount < TitleEvents) {
        // The canvas ends with this block, so its painter is finished before the frames are drawn
        // straight into the bitmap.
        TDCanvas Canvas(Picture);
        if (Canvas.IsActive()) {
            Canvas.Painter().setFont(TitleFont());
            OutlinedText(Canvas.Painter(), TRect{16, 16, W - 16, H - 16}, GetProjectInfo(piProductName), clBlack,
                         clWhite, clSilver, taCenter, tlCenter);
        }
    }
    // Three nested frames run from a strong black outside to a faint white inside; with the focus,
    // full-strength highlight frames cover them.
    const TColor FrameColors[3] = {clBlack, clGray, clWhite};
    const TEffect FrameEffects[3] = {ef12, ef08, ef04};
    for (int I = 0; I < 3; ++I)
        Picture.Rec(I, I, W - 1 - I, H - 1 - I, FrameColors[I], FrameEffects[I]);
    if (ImageAbout->hasFocus())
        for (int I = 0; I < 3; ++I)
            Picture.Rec(I, I, W - 1 - I, H - 1 - I, clHighlight, ef16);
}

bool TfAbout::eventFilter(QObject* Watched, QEvent* Event)
{
    // Answering true keeps the event from the image itself.
    if (Watched == ImageAbout && ImageMouse(Event))
        return true;
    return TDForm::eventFilter(Watched, Event);
}

// The left button drags the window and moves the transition on; the right one moves it back.
bool TfAbout::ImageMouse(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        // Both directions wrap: left takes 14 to 0, and right takes 0 to 14 by adding
        // TransitionKinds - 1, so the remainder never sees a negative number.
        if (Mouse->button() == Qt::LeftButton) {
            FAnimation.Typ = (FAnimation.Typ + 1) % TransitionKinds;
            FDragging = true;
            FDragOffset = Mouse->globalPosition().toPoint() - pos();
        } else if (Mouse->button() == Qt::RightButton)
            FAnimation.Typ = (FAnimation.Typ + TransitionKinds - 1) % TransitionKinds;
        else
            return false;
        return true;
    }
    case QEvent::MouseMove:
        if (!FDragging)
            return false;
        // The offset from window to cursor stays as it was at the press: pressed at (150, 130)
        // with the window at (100, 100), it is (50, 30), so a cursor at (160, 130) puts the window
        // at (110, 100).
        move(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint() - FDragOffset);
        return true;
    case QEvent::MouseButtonRelease:
        // Releasing any button ends the drag, and the image still receives the event.
        FDragging = false;
        return false;
    default:
        return false;
    }
}

void TfAbout::showEvent(QShowEvent* Event)
{
    TDForm::showEvent(Event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. hideEvent ignores its counterpart, so the timer is still enabled then.
    if (Event->spontaneous())
        return;
    // Counting starts now, so the first System Info refresh is due a second later, while the Tick
    // below brings the first frame at once.
    FLastRefresh = PerformanceCounter();
    Timer1.SetEnabled(true);
    Tick();
}

void TfAbout::hideEvent(QHideEvent* Event)
{
    if (!Event->spontaneous())
        Timer1.SetEnabled(false);
    TDForm::hideEvent(Event);
}

void ShowAbout(QWidget* Owner, const QString& AboutFile, bool Modal)
{
    if (Modal) {
        // The modal window lives on the stack and leaves fAbout alone, so AboutForm does not
        // report it.
        TfAbout About(Owner);
        About.LoadLogo(AboutFile);
        About.ShowModal();
        return;
    }
    // Owner counts only when the window is created; later calls reuse the window and just reload
    // its logo. The flag is set before the first showing because Qt hides a visible window when
    // its flags change.
    if (!fAbout) {
        fAbout = new TfAbout(Owner);
        fAbout->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    fAbout->LoadLogo(AboutFile);
    BringFormToFront(fAbout);
}

TfAbout* AboutForm()
{
    return fAbout;
}

void FreeAboutForm()
{
    // Deleting null does nothing, so this may be called without a window or twice; the QPointer
    // clears itself.
    delete fAbout.data();
}
