// Tiles coloured from the model through the colour scales, and the overlay lines.
#include "uMain_Picture.h"

#include "uDBitmap.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_Workers.h"
#include "uColor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr TColor AxisColor = 0x808080;
constexpr TColor FirstSideColor = 0xFFFFFF;
constexpr TColor PositiveChargeColor = 0x7F7FFF;
constexpr TColor NegativeChargeColor = 0xFF7F7F;
// Far beyond any view, yet small enough for the drawing coordinates.
constexpr double Far = 32767;

TColor Grey(int G)
{
    return TColor(G) * 0x010101;
}

int Limit(qint64 V, int Low, int High)
{
    return int(std::clamp<qint64>(V, Low, High));
}

// Round to the nearest integer with ties to even, in the frame's extended precision. Below 2^63
// in magnitude, adding 2^63 (of the value's sign) leaves no fraction bits of the 64-bit mantissa,
// so the sum is rounded as the default rounding mode rounds; it is several times quicker than
// the library's rounding, which the overlay pays four times per charge. Larger values are whole.
long double RoundEven(long double V)
{
    constexpr long double Shift = 0x1p63L;
    if (!(std::fabs(V) < Shift))
        return V;
    return V >= 0 ? (V + Shift) - Shift : (V - Shift) + Shift;
}

int RoundToInt(long double V)
{
    return int(std::clamp<long double>(RoundEven(V), -2147483647.0L, 2147483647.0L));
}

void PaintTiles(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    const int Columns = (Bitmap.Width() + TileSize - 1) / TileSize;
    const int Rows = (Bitmap.Height() + TileSize - 1) / TileSize;
    for (int J = 0; J < Rows; ++J)
        for (int I = 0; I < Columns; ++I) {
            const TPoint P = ScreenToWorld(Model, Frame, TileSize * I + TileSize / 2, TileSize * J + TileSize / 2);
            const TColor Color = FieldColor(FieldValue(Model, Frame.ViewMode, P, Frame.Mapping), Frame.ColorScale);
            Bitmap.Bar(TileSize * I, TileSize * J, TileSize * I + TileSize - 1, TileSize * J + TileSize - 1,
                       Color, ef16);
        }
}

} // namespace

TBitmapCanvas::TBitmapCanvas(TDBitmap& Bitmap) : FCanvas(Bitmap) {}

void TBitmapCanvas::Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width)
{
    FCanvas.Line(X1, Y1, X2, Y2, Color, Width);
}

void TBitmapCanvas::Outline(double X1, double Y1, double X2, double Y2, TColor Color)
{
    FCanvas.Outline(X1, Y1, X2, Y2, Color);
}

void TBitmapCanvas::Text(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize)
{
    FCanvas.Text(X, Y, Angle, Text, Color, PixelSize);
}

void TBitmapCanvas::Polyline(const QPointF* Points, int Count, TColor Color, double Width)
{
    FCanvas.Polyline(Points, Count, Color, Width);
}

namespace {

// The outline of a charge's square on the screen, and its colour.
struct TChargeSquare {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TColor Color = 0;
};

TChargeSquare SquareOf(const TFieldModel& Model, const TFieldFrame& Frame, const TQ& C)
{
    const long double R = Model.WireR;
    return {WorldToScreenX(Model, Frame, C.P.X - R) - 1, WorldToScreenY(Model, Frame, C.P.Y + R) - 1,
            WorldToScreenX(Model, Frame, C.P.X + R) + 1, WorldToScreenY(Model, Frame, C.P.Y - R) + 1,
            C.Q > 0 ? PositiveChargeColor : NegativeChargeColor};
}

// Charges whose squares one worker computes at a time.
constexpr int SquaresPerTask = 512;

// The axes and the wedge sides, then the squares in the order of the charges.
void PaintOverlaySquares(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame,
                         const std::vector<TChargeSquare>& Squares)
{
    const auto SX = [&](long double X) { return WorldToScreenX(Model, Frame, X); };
    const auto SY = [&](long double Y) { return WorldToScreenY(Model, Frame, Y); };
    const double OX = SX(0), OY = SY(0);
    Canvas.Line(-Far, OY, Far, OY, AxisColor, 1.0);
    Canvas.Line(OX, -Far, OX, Far, AxisColor, 1.0);
    Canvas.Line(OX, OY, Far, OY, FirstSideColor, 1.0);
    Canvas.Line(OX, OY, SX(1000 * std::cos(Model.Alpha)), SY(1000 * std::sin(Model.Alpha)), AxisColor, 1.0);
    for (const TChargeSquare& S : Squares)
        Canvas.Outline(S.X1, S.Y1, S.X2, S.Y2, S.Color);
}

} // namespace

void PaintOverlay(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    TBitmapCanvas Canvas(Bitmap);
    PaintOverlay(Canvas, Model, Frame);
}

void PaintOverlay(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame)
{
    std::vector<TChargeSquare> Squares;
    Squares.reserve(Model.Charges.size());
    for (const TQ& C : Model.Charges)
        Squares.push_back(SquareOf(Model, Frame, C));
    PaintOverlaySquares(Canvas, Model, Frame, Squares);
}

void PaintOverlay(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TRowWorkers& Workers)
{
    const int Count = int(Model.Charges.size());
    std::vector<TChargeSquare> Squares(Model.Charges.size());
    Workers.Run((Count + SquaresPerTask - 1) / SquaresPerTask, [&](int Task, int) {
        for (int N = Task * SquaresPerTask; N < std::min(Count, (Task + 1) * SquaresPerTask); ++N)
            Squares[std::size_t(N)] = SquareOf(Model, Frame, Model.Charges[std::size_t(N)]);
    });
    TBitmapCanvas Canvas(Bitmap);
    PaintOverlaySquares(Canvas, Model, Frame, Squares);
}

TColor FieldColor(qint64 V, TColorScale Scale)
{
    const qint64 Magnitude = V < 0 ? -V : V;
    switch (Scale) {
    case csSpectrum: return SpectrumColor(Limit((V + 1529) / 2, 0, 1529));
    case csSpectrum2: return SpectrumColor(Limit(Magnitude, 0, 1529));
    case csWhite: return Grey(Limit(V + 128, 0, 255));
    case csWhite2: return Grey(Limit(Magnitude, 0, 255));
    case csFire: return FireColor(Limit(V + 383, 0, 765));
    case csFire2: return FireColor(Limit(Magnitude, 0, 765));
    case csRB: {
        const int L = Limit(V, -255, 255);
        return L >= 0 ? TColor(L) : TColor(-L) << 16;
    }
    }
    return 0;
}

qint64 SaturatedValue(qint64 V, TColorScale Scale)
{
    switch (Scale) {
    case csSpectrum: return std::clamp<qint64>(V, -1528, 1529);
    case csSpectrum2: return std::clamp<qint64>(V, -1529, 1529);
    case csWhite: return std::clamp<qint64>(V, -128, 127);
    case csWhite2:
    case csRB: return std::clamp<qint64>(V, -255, 255);
    case csFire: return std::clamp<qint64>(V, -383, 382);
    case csFire2: return std::clamp<qint64>(V, -765, 765);
    }
    return V;
}

qint64 FieldValue(const TFieldModel& Model, TViewMode Mode, const TPoint& P, const TColorMapping& Mapping)
{
    return Mapping.StepOf(Mode == vmFi ? Model.GetFi(P) : VectorAbs(Model.GetE(P)));
}

QRect PictureUserArea(const TFieldModel& Model)
{
    return QRect(QPoint(RoundToInt(Model.MinX), RoundToInt(Model.MinY)),
                 QPoint(RoundToInt(Model.MaxX), RoundToInt(Model.MaxY)));
}

double WorldToScreenX(const TFieldModel& Model, const TFieldFrame& Frame, long double X)
{
    return double(RoundEven((X - Model.MinX) * Frame.Scale) - Frame.OfsX);
}

double WorldToScreenY(const TFieldModel& Model, const TFieldFrame& Frame, long double Y)
{
    return double(RoundEven((-Y - Model.MinY) * Frame.Scale) - Frame.OfsY);
}

TPoint ScreenToWorld(const TFieldModel& Model, const TFieldFrame& Frame, long double PX, long double PY)
{
    return {(Frame.OfsX + PX) / Frame.Scale + Model.MinX, -((Frame.OfsY + PY) / Frame.Scale + Model.MinY)};
}

void PaintFieldReference(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    if (Frame.ViewMode == vmStandard)
        Bitmap.Bar(0x000000, ef16);
    else
        PaintTiles(Bitmap, Model, Frame);
    PaintOverlay(Bitmap, Model, Frame);
}

QString FrameTimeCaption(qint64 Nanoseconds)
{
    return QString::number(RoundDiv<qint64>(Nanoseconds, 1000000)) + QStringLiteral("ms");
}
