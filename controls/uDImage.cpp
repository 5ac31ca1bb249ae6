// The image view: zoom, offsets, user area, the fill with the user bitmap, settings, clipboard.
#include "uDImage.h"

#include "uClock.h"
#include "uDCanvas.h"
#include "uMultiLineText.h"
#include "uOutputFormat.h"
#include "uReport.h"
#include "uRWSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>

#include <cmath>

namespace {

// Rejects zero, negative numbers, infinity and NaN. The zoom is a divisor in SToL, and a bad one
// would spread into every offset.
bool ValidZoom(double Z)
{
    return std::isfinite(Z) && Z > 0;
}

// Adds in 64 bits and stops at the limits of int: 2,000,000,000 + 1,000,000,000 gives
// 2,147,483,647 instead of wrapping to a negative offset.
int SaturatedSum(qint64 A, qint64 B)
{
    return int(std::clamp<qint64>(A + B, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Passed to RWEnum together with the mode as a number, so the order must follow TDisplayMode.
const QStringList DisplayModeNames = {"dmCustom", "dmFitImage", "dmFitWidth", "dmFitHeight"};

}  // namespace

qint64 TickCount()
{
    // With a frequency of 10,000,000 the divisor is 10,000, and a counter of 25,009,999 gives
    // 2500; the fraction is dropped. The frequency must be at least 1000, or the divisor would be
    // zero.
    return PerformanceCounter() / (PerformanceFrequency / 1000);
}

// Pixmaps need the running GUI application, so the first call must come after it is created.
QCursor HandCursor(THandCursor Cursor)
{
    // Loaded once for the whole program; the hot spot is the middle of the palm.
    static const QCursor Open(QPixmap(QStringLiteral(":/cursors/HANDPOINT.xpm")), 16, 16);
    static const QCursor Closed(QPixmap(QStringLiteral(":/cursors/HANDPOINTDOWN.xpm")), 16, 16);
    return Cursor == hcHandPointDown ? Closed : Open;
}

TDImage::TDImage(QWidget* Parent) : TDWinControl(Parent)
{
    SetColor(clAppWorkSpace);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The timer fires once per start; each further repeat needs a new start.
    FRepeatTimer.setSingleShot(true);
    QObject::connect(&FRepeatTimer, &QTimer::timeout, this, [this] { AutoRepeatTick(); });
}

TDImage::~TDImage() = default;

int TDImage::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// Measured on the back buffer, not the widget, so the layout belongs to the size last filled.
TViewMetrics TDImage::Metrics() const
{
    const int Extent = ScrollBarExtent();
    return {Bitmap().Width(), Bitmap().Height(), Extent, Extent};
}

void TDImage::ComputeLayout()
{
    FLayout = ::ComputeLayout(FUserArea, TargetZoom, Metrics());
}

// Leaves the offsets as they are and does not raise OnZoomChange; ZoomAroundCenter moves the
// offsets and does raise it.
void TDImage::SetZoom(double Value)
{
    // A zoom read from a damaged settings file must not reach the arithmetic.
    if (!ValidZoom(Value) || Value == TargetZoom)
        return;
    TargetZoom = Value;
    ActualZoom = Value;
    ComputeLayout();
    Invalidate();
    UpdateZoomMenu();
}

// Asks for no repaint, because ApplyDisplayMode calls it in the middle of a fill; FitImage, which
// runs outside one, adds its own Invalidate. An unusable zoom becomes 1 here, where SetZoom
// ignores it.
void TDImage::ZoomAroundCenter(double Value)
{
    if (!ValidZoom(Value))
        Value = 1;
    // During fills the fit usually yields the same zoom again; returning here keeps OnZoomChange
    // from being raised each time.
    if (Value == TargetZoom)
        return;
    const QPoint Offset = ZoomOffset({FOfsX, FOfsY}, TargetZoom, Value, {FLayout.NowMaxWidth, FLayout.NowMaxHeight});
    TargetZoom = Value;
    ActualZoom = Value;
    // Clamped against the layout of the previous zoom: the next fill lays out anew.
    const QPoint Clamped = ::OffsetRange(Offset, FLayout);
    FOfsX = Clamped.x();
    FOfsY = Clamped.y();
    UpdateZoomMenu();
    if (OnZoomChange)
        OnZoomChange(this);
}

void TDImage::SetDisplayMode(TDisplayMode Value)
{
    if (Value == FDisplayMode)
        return;
    FDisplayMode = Value;
    ApplyDisplayMode();
    UpdateZoomMenu();
}

void TDImage::ApplyDisplayMode()
{
    if (const std::optional<double> Z = FitZoom(FDisplayMode, FLayout, Metrics()))
        ZoomAroundCenter(*Z);
}

// Fits once without changing FDisplayMode: if another fitting mode is set, the next fill applies
// that one again.
void TDImage::FitImage()
{
    if (const std::optional<double> Z = FitZoom(dmFitImage, FLayout, Metrics())) {
        ZoomAroundCenter(*Z);
        Invalidate();
    }
}

void TDImage::SetAreaCursor(const QCursor& Value)
{
    FAreaCursor = Value;
    UpdateCursor();
}

void TDImage::SetUserBitmap(TDBitmap* Value)
{
    // Compares pointers only. When the pixels of the same bitmap change, UserBitmapChanged must be
    // called to drop what was derived from them.
    if (Value == FUserBitmap)
        return;
    FUserBitmap = Value;
    BmpS = nullptr;
    BmpSourceS.reset();
    Invalidate();
}

void TDImage::UserBitmapChanged()
{
    BmpS = nullptr;
    BmpSourceS.reset();
    Invalidate();
}

void TDImage::SetUserArea(const QRect& Value)
{
    if (Value == FUserArea)
        return;
    // No repaint is asked for here, and the offsets are clamped to the new area at the start of
    // the next fill.
    FUserArea = Value;
    ComputeLayout();
}

QRect TDImage::GetDisplayedArea() const
{
    return QRect(FBlit.SX, FBlit.SY, FBlit.SW, FBlit.SH);
}

QPointF TDImage::SToL(QPoint P) const
{
    // With the area's left at 10, zoom 2, FOfsX 50 and no CenterOffset, x 150 gives (150 + 50) / 2
    // + 10 = 110; GetFloPoint leads back with (110 - 10) * 2 - 50 = 150.
    return {(P.x() + FOfsX) / ActualZoom + FUserArea.left(), (P.y() + FOfsY) / ActualZoom + FUserArea.top()};
}

QPointF TDImage::GetFloPoint(double X, double Y) const
{
    return {(X - FUserArea.left()) * ActualZoom - FOfsX + CenterOffset.x(),
            (Y - FUserArea.top()) * ActualZoom - FOfsY + CenterOffset.y()};
}

QPoint TDImage::GetPoint(double X, double Y) const
{
    return {RoundSat((X - FUserArea.left()) * ActualZoom - FOfsX) + CenterOffset.x(),
            RoundSat((Y - FUserArea.top()) * ActualZoom - FOfsY) + CenterOffset.y()};
}

int TDImage::GetPosX(int X) const
{
    // Same formula and rounding as GetPoint, so both give the same pixel. The conversion to double
    // comes before the subtraction, which could overflow in int.
    return RoundSat((double(X) - FUserArea.left()) * ActualZoom - FOfsX) + CenterOffset.x();
}

int TDImage::GetPosY(int Y) const
{
    return RoundSat((double(Y) - FUserArea.top()) * ActualZoom - FOfsY) + CenterOffset.y();
}

void TDImage::OffsetRange(int& NOfsX, int& NOfsY) const
{
    const QPoint P = ::OffsetRange({NOfsX, NOfsY}, FLayout);
    NOfsX = P.x();
    NOfsY = P.y();
}

void TDImage::ScrollTo(int NOfsX, int NOfsY)
{
    // A deliberate scroll wins over an offset still waiting from the settings.
    FStoredOffset.reset();
    // The scrolling methods pass unclamped targets and rely on this. At the end of the range the
    // clamped offset equals the present one, and no repaint follows.
    OffsetRange(NOfsX, NOfsY);
    if (NOfsX == FOfsX && NOfsY == FOfsY)
        return;
    FOfsX = NOfsX;
    FOfsY = NOfsY;
    Invalidate();
}

void TDImage::OffsetOnRect(const QRect& Rect)
{
    ScrollTo(OffsetOnRectAxis(FOfsX, Rect.left(), Rect.right(), FLayout.NowMaxWidth),
             OffsetOnRectAxis(FOfsY, Rect.top(), Rect.bottom(), FLayout.NowMaxHeight));
}

void TDImage::PageDownUp(int N)
{
    // At offset 100 with 600 visible pixels, N = 2 aims at 1300. N is widened before the
    // multiplication, since the product itself could overflow an int.
    ScrollTo(FOfsX, SaturatedSum(FOfsY, qint64(N) * FLayout.NowMaxHeight));
}

void TDImage::PageLeftRight(int N)
{
    ScrollTo(SaturatedSum(FOfsX, qint64(N) * FLayout.NowMaxWidth), FOfsY);
}

void TDImage::LineDownUp(int N)
{
    // A line is 24 pixels: N = -3 at offset 50 aims at -22, which ScrollTo brings back into range.
    ScrollTo(FOfsX, SaturatedSum(FOfsY, qint64(N) * 24));
}

void TDImage::LineLeftRight(int N)
{
    ScrollTo(SaturatedSum(FOfsX, qint64(N) * 24), FOfsY);
}

void TDImage::CursorDownUp(int N)
{
    LineDownUp(N);
}

void TDImage::ScrollHome()
{
    ScrollTo(FOfsX, 0);
}

void TDImage::ScrollEnd()
{
    ScrollTo(FOfsX, FLayout.MaxOfsY);
}

void TDImage::FillBitmap()
{
    // The area, the zoom or the layout may have changed since the offsets were set, so they are
    // clamped before anything is drawn with them.
    OffsetRange(FOfsX, FOfsY);
    FillContent();
    // The content is filled at most twice, because ApplyStoredOffset uses up the stored offset
    // before it returns true. Cursor, frame, bars and rate come afterwards, as a second fill would
    // paint over them.
    if (ApplyStoredOffset())
        FillContent();
    PaintKeyCursor();
    PaintFocusFrame();
    PaintScrollBars();
    if (FDrawFPS)
        DrawFillRate();
}

void TDImage::FillContent()
{
    TDWinControl::FillBitmap();
    if (FEnableZoom) {
        // Reset on each fill, so that GetDisplayedArea is empty rather than out of date when no
        // user bitmap is drawn.
        FBlit = {};
        if (FUserBitmap)
            PrepareUserBitmap();
        CenterOffset = {0, 0};
    }
    // Before the drawing, so that the user bitmap and OnFill already use the fitted zoom.
    ApplyDisplayMode();
    if (FUserBitmap && BmpS)
        DrawUserBitmap();
    RaiseFill();
    // ZoomAroundCenter changes the zoom without a new layout, so it is computed here, before the
    // stored offset is clamped and the bars are painted.
    ComputeLayout();
}

// Offsets read from the settings before the first fill were clamped against the layout of an
// empty back buffer; they take effect once the content is laid out at the real size. True when
// the content must be filled again at the restored offset.
bool TDImage::ApplyStoredOffset()
{
    // While the back buffer is empty the offset keeps waiting for a later fill.
    if (!FStoredOffset || Bitmap().Empty())
        return false;
    const QPoint Offset = ::OffsetRange(*FStoredOffset, FLayout);
    FStoredOffset.reset();
    if (Offset == QPoint(FOfsX, FOfsY))
        return false;
    FOfsX = Offset.x();
    FOfsY = Offset.y();
    return true;
}

void TDImage::RaiseFill()
{
    if (!OnFill)
        return;
    // The owner's failure to paint is told to the user; the bars and the rate still appear.
    try {
        // Only exceptions derived from std::exception are caught; others pass through to the
        // caller of the fill.
        OnFill(this);
    } catch (const std::exception& E) {
        ReportMessage(mlError, QString::fromUtf8(E.what()));
    }
}

void TDImage::Serialize(TRWSettings& IniFile, bool Save)
{
    const QWidget* Parent = parentWidget();
    // An image "Image" in a parent "fMain" uses the section "fMain.Image", so images under one
    // parent need different object names to keep their settings apart.
    const QString Section = Parent ? Parent->objectName() + '.' + objectName() : objectName();
    // A local copy, so that a number read from the file is checked before it can reach TargetZoom.
    double Z = Save ? TargetZoom : 1;
    IniFile.RWNum(Section, "Zoom", Z, Save);
    if (!Save && !ValidZoom(Z))
        ReportMessage(mlWarning, QStringLiteral("The zoom %1 of %2 is not a positive number; it is ignored.")
                                     .arg(Z).arg(Section));
    else if (!Save)
        SetZoom(Z);
    IniFile.RWNum(Section, "OffsetX", FOfsX, Save);
    IniFile.RWNum(Section, "OffsetY", FOfsY, Save);
    // The next fill may clamp FOfsX and FOfsY against a layout that is still empty; this copy
    // keeps the values as read until ApplyStoredOffset takes them.
    if (!Save)
        FStoredOffset = QPoint(FOfsX, FOfsY);
    int Mode = FDisplayMode;
    IniFile.RWEnum(Section, "DisplayMode", DisplayModeNames, Mode, Save);
    // A number outside the enum is moved to the nearest mode. The field is set directly, and the
    // next fill applies the mode's zoom.
    FDisplayMode = TDisplayMode(std::clamp<int>(Mode, dmCustom, dmFitHeight));
    IniFile.RWBool(Section, "Center", FCenter, Save);
    IniFile.RWBool(Section, "Grate", FGrate, Save);
    int Grate = int(FGrateColor);
    IniFile.RWNum(Section, "GrateColor", Grate, Save);
    FGrateColor = TColor(Grate);
    if (!Save)
        Invalidate();
}

void TDImage::ToClipboard()
{
    QImage Image;
    // Copies the back buffer as last filled, including a fill rate drawn into it.
    Bitmap().ToBitmap(Image);
    QApplication::clipboard()->setImage(Image);
}

void TDImage::DrawFillRate()
{
    // The rate's clock is 32-bit and wraps like a tick count.
    AdvanceMsClock(0);
    // Counted before the early returns, so fills that show no rate are counted as well.
    FFillRate.CountFill(MsClock());
    if (FFillRate.FPS == 0)
        return;
    TDCanvas Canvas(Bitmap(), coFlipped);
    if (!Canvas.IsActive())
        return;
    QPainter& P = Canvas.Painter();
    QFont Font = font();
    // A quarter of the shorter side, kept between 8 and 11 pixels: 20 gives 5 and so 8, 40 gives
    // 10, 100 gives 25 and so 11.
    Font.setPixelSize(std::clamp(std::min(width(), height()) / 4, 8, 11));
    P.setFont(Font);
    P.setPen(ColorToQColor(clWindowText));
    P.setBackgroundMode(Qt::TransparentMode);
    const QString Text = Int64ToText(FFillRate.FPS, 3, ofDisplay);
    DrawMultiLineText(P, Text, TRect{2, 2, width() - 2, height() - 2}, TTextOptions{});
}
