// Tiles coloured from the model through the colour scales, and the overlay lines.
#include "uMain_Picture.h"

#include "uDBitmap.h"
#include "uMain_Arrows.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_Conductor.h"
#include "uMain_Workers.h"
#include "uColor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr TColor AxisColor = 0x808080;
constexpr TColor FirstSideColor = 0xFFFFFF;
// The low byte is red and the third is blue, so 0x7F7FFF is red 255 with green and blue 127, a
// light red, and 0xFF7F7F is the matching light blue.
constexpr TColor PositiveChargeColor = 0x7F7FFF;
constexpr TColor NegativeChargeColor = 0xFF7F7F;
// The rows of one band of the polygons that the workers paint side by side.
constexpr int PolygonBandRows = 64;
// Far beyond any view, yet small enough for the drawing coordinates.
constexpr double Far = 32767;

// Copies G into the three colour bytes, so 128 gives 0x808080. G must lie in 0 .. 255, as a larger
// one would carry into the next byte.
TColor Grey(int G)
{
    return TColor(G) * 0x010101;
}

// Clamps while the value still has 64 bits; narrowing to int first could wrap a huge value back
// into the range.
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
    // Written as a negation so that a NaN, which fails the comparison, also comes back unchanged.
    if (!(std::fabs(V) < Shift))
        return V;
    // The parentheses fix the order: 2.5 becomes 2 and 3.5 becomes 4 because the first sum is
    // rounded before the shift is taken away again. This needs a 64-bit mantissa and compiler
    // settings that do not regroup floating-point sums.
    return V >= 0 ? (V + Shift) - Shift : (V - Shift) + Shift;
}

int RoundToInt(long double V)
{
    return int(std::clamp<long double>(RoundEven(V), -2147483647.0L, 2147483647.0L));
}

void PaintTiles(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    // Rounded up so that a cut-off tile at the right or bottom edge is painted too: a width of 100
    // gives (100 + 15) / 16 = 7 columns, the last starting at pixel 96.
    const int Columns = (Bitmap.Width() + TileSize - 1) / TileSize;
    const int Rows = (Bitmap.Height() + TileSize - 1) / TileSize;
    for (int J = 0; J < Rows; ++J)
        for (int I = 0; I < Columns; ++I) {
            // One sample at the tile's pixel (8, 8) colours the whole tile.
            const TPoint P = ScreenToWorld(Model, Frame, TileSize * I + TileSize / 2, TileSize * J + TileSize / 2);
            const TColor Color = FieldColor(FieldValue(Model, Frame.ViewMode, P, Frame.Mapping), Frame.ColorScale);
            Bitmap.Bar(TileSize * I, TileSize * J, TileSize * I + TileSize - 1, TileSize * J + TileSize - 1,
                       Color, ef16);
        }
}

} // namespace

TBitmapCanvas::TBitmapCanvas(TDBitmap& Bitmap, TRowWorkers* Workers)
    : FBitmap(Bitmap), FWorkers(Workers), FCanvas(Bitmap)
{
}

int TBitmapCanvas::Width() const
{
    return FBitmap.Width();
}

int TBitmapCanvas::Height() const
{
    return FBitmap.Height();
}

namespace {

std::vector<QPointF> PolygonCorners(const std::vector<TScreenPoint>& Points)
{
    std::vector<QPointF> Corners;
    Corners.reserve(Points.size());
    for (const TScreenPoint& P : Points)
        Corners.emplace_back(P.X, P.Y);
    return Corners;
}

// The rows each polygon reaches, widened by its outline and the anti-aliasing.
std::vector<std::pair<double, double>> PolygonRows(const std::vector<QPointF>& Points, int Corners)
{
    std::vector<std::pair<double, double>> Rows;
    // A trailing group of fewer than Corners points gets no entry: 10 points at 4 corners give
    // two. Corners must be positive, or N would never advance.
    for (std::size_t N = 0; N + std::size_t(Corners) <= Points.size(); N += std::size_t(Corners)) {
        const auto [Top, Bottom] = std::minmax_element(Points.begin() + std::ptrdiff_t(N),
                                                       Points.begin() + std::ptrdiff_t(N) + Corners,
                                                       [](const QPointF& A, const QPointF& B) { return A.y() < B.y(); });
        Rows.emplace_back(Top->y() - 2, Bottom->y() + 2);
    }
    return Rows;
}

} // namespace

// With workers, each band of rows is painted by a painter of its own, clipped to the band, with
// the polygons that reach into it.
void TBitmapCanvas::Polygons(const std::vector<TScreenPoint>& Points, int Corners, TColor Fill, TColor Outline)
{
    // Fewer than three corners enclose no area, and this check also keeps the step in PolygonRows
    // positive.
    if (Corners < 3)
        return;
    const std::vector<QPointF> All = PolygonCorners(Points);
    if (!FWorkers) {
        FCanvas.Polygons(All.data(), int(All.size()), Corners, Fill, Outline);
        return;
    }
    const std::vector<std::pair<double, double>> Rows = PolygonRows(All, Corners);
    const int Bands = (FBitmap.Height() + PolygonBandRows - 1) / PolygonBandRows;
    // Bands share no rows, and the tasks only read All and Rows, so they need no lock. A polygon
    // that crosses a band's edge is painted in both bands, each keeping its own part. Inside keeps
    // the order of Points, so overlapping polygons stack the same way as without workers.
    FWorkers->Run(Bands, [&](int Band, int) {
        const int Top = Band * PolygonBandRows, Bottom = Top + PolygonBandRows - 1;
        std::vector<QPointF> Inside;
        for (std::size_t N = 0; N < Rows.size(); ++N)
            if (Rows[N].second >= Top && Rows[N].first <= Bottom)
                Inside.insert(Inside.end(), All.begin() + std::ptrdiff_t(N * Corners),
                              All.begin() + std::ptrdiff_t((N + 1) * Corners));
        if (!Inside.empty())
            TDVectorCanvas(FBitmap, Top, Bottom).Polygons(Inside.data(), int(Inside.size()), Corners, Fill, Outline);
    });
}

void TBitmapCanvas::Conductor(const TConductorMask& Mask)
{
    PaintConductor(FBitmap, Mask, FWorkers);
}

void TBitmapCanvas::Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width)
{
    FCanvas.Line(X1, Y1, X2, Y2, Color, Width);
}

void TBitmapCanvas::Outline(double X1, double Y1, double X2, double Y2, TColor Color)
{
    FCanvas.Outline(X1, Y1, X2, Y2, Color);
}

void TBitmapCanvas::Fill(double X1, double Y1, double X2, double Y2, TColor Color)
{
    // Limited before the cast, because converting a double outside the range of int is undefined.
    const auto Pixel = [](double V) { return int(std::clamp(std::round(V), -1e9, 1e9)); };
    // X2 and Y2 are exclusive while Bar takes inclusive corners, hence the - 1. From 0.4 to 3.6
    // the pixels 0 .. 3 are filled, and a neighbour starting at 3.6 begins at pixel 4, without gap
    // or overlap. A span whose ends round to the same pixel paints nothing.
    if (Pixel(X2) > Pixel(X1) && Pixel(Y2) > Pixel(Y1))
        FBitmap.Bar(Pixel(X1), Pixel(Y1), Pixel(X2) - 1, Pixel(Y2) - 1, Color, ef16);
}

void TBitmapCanvas::Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font)
{
    FCanvas.Text(X, Y, Text, Color, Align, Font);
}

void TBitmapCanvas::TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize)
{
    FCanvas.TurnedText(X, Y, Angle, Text, Color, PixelSize);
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

// World Y grows upwards and screen Y downwards, so the top edge comes from P.Y + R. Each side
// moves out by one pixel: a WireR of 2 at 10 pixels per metre gives 40 + 2 = 42 pixels across. A
// charge of exactly zero takes the negative colour.
TChargeSquare SquareOf(const TFieldModel& Model, const TFieldFrame& Frame, const TQ& C)
{
    const long double R = Model.WireR;
    return {WorldToScreenX(Model, Frame, C.P.X - R) - 1, WorldToScreenY(Model, Frame, C.P.Y + R) - 1,
            WorldToScreenX(Model, Frame, C.P.X + R) + 1, WorldToScreenY(Model, Frame, C.P.Y - R) + 1,
            C.Q > 0 ? PositiveChargeColor : NegativeChargeColor};
}

// Charges whose squares one worker computes at a time.
constexpr int SquaresPerTask = 512;

// With the conductor shown and the image charges hidden, only the two wires keep their squares.
bool SquareShown(const TFieldModel& Model, const TFieldFrame& Frame, int Charge)
{
    return !Frame.Layers.Conductor || Frame.Layers.ImageCharges || Charge == 0 || Charge == Model.FirstB;
}

// The conductor, the arrows, the axes and the wedge sides, then the squares in the order of the
// charges.
void PaintOverlayLayers(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame,
                        const std::vector<TChargeSquare>& Squares, TRowWorkers* Workers)
{
    if (Frame.Layers.Conductor)
        Canvas.Conductor(TConductorMask(Model, Frame));
    if (Frame.Layers.Arrows)
        PaintArrows(Canvas, ComputeArrows(Model, Frame, Canvas.Width(), Canvas.Height(), Workers));
    const auto SX = [&](long double X) { return WorldToScreenX(Model, Frame, X); };
    const auto SY = [&](long double Y) { return WorldToScreenY(Model, Frame, Y); };
    const double OX = SX(0), OY = SY(0);
    // The axes cross at the screen position of the world's origin, which may itself lie outside
    // the view.
    Canvas.Line(-Far, OY, Far, OY, AxisColor, 1.0);
    Canvas.Line(OX, -Far, OX, Far, AxisColor, 1.0);
    // Drawn after the horizontal axis, which would otherwise cover this side in grey.
    Canvas.Line(OX, OY, Far, OY, FirstSideColor, 1.0);
    // The second side leaves the origin at the angle Alpha and is 1000 metres long in the world,
    // so its length on the screen follows the zoom, unlike the lines that end at Far.
    Canvas.Line(OX, OY, SX(1000 * std::cos(Model.Alpha)), SY(1000 * std::sin(Model.Alpha)), AxisColor, 1.0);
    for (std::size_t N = 0; N < Squares.size(); ++N)
        if (SquareShown(Model, Frame, int(N)))
            Canvas.Outline(Squares[N].X1, Squares[N].Y1, Squares[N].X2, Squares[N].Y2, Squares[N].Color);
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
    PaintOverlayLayers(Canvas, Model, Frame, Squares, nullptr);
}

void PaintOverlay(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TRowWorkers& Workers)
{
    const int Count = int(Model.Charges.size());
    // Sized in full beforehand, so that each task writes its own elements and the vector never
    // moves its storage under them.
    std::vector<TChargeSquare> Squares(Model.Charges.size());
    // The task count is rounded up: 1300 charges make 3 tasks, the last handling 1024 .. 1299. The
    // overlay reads Squares right afterwards, so this relies on Run returning only once the tasks
    // are done.
    Workers.Run((Count + SquaresPerTask - 1) / SquaresPerTask, [&](int Task, int) {
        for (int N = Task * SquaresPerTask; N < std::min(Count, (Task + 1) * SquaresPerTask); ++N)
            Squares[std::size_t(N)] = SquareOf(Model, Frame, Model.Charges[std::size_t(N)]);
    });
    TBitmapCanvas Canvas(Bitmap, &Workers);
    PaintOverlayLayers(Canvas, Model, Frame, Squares, &Workers);
}

TColor FieldColor(qint64 V, TColorScale Scale)
{
    const qint64 Magnitude = V < 0 ? -V : V;
    switch (Scale) {
    // Halving fits both signs into the 1530 spectrum entries: -1529 gives 0, zero gives 764 and
    // 1529 gives 1529.
    case csSpectrum: return SpectrumColor(Limit((V + 1529) / 2, 0, 1529));
    case csSpectrum2: return SpectrumColor(Limit(Magnitude, 0, 1529));
    case csWhite: return Grey(Limit(V + 128, 0, 255));
    case csWhite2: return Grey(Limit(Magnitude, 0, 255));
    case csFire: return FireColor(Limit(V + 383, 0, 765));
    case csFire2: return FireColor(Limit(Magnitude, 0, 765));
    // Positive values light the red byte and negative ones the blue: 100 gives 0x000064, -100
    // gives 0x640000 and zero is black.
    case csRB: {
        const int L = Limit(V, -255, 255);
        return L >= 0 ? TColor(L) : TColor(-L) << 16;
    }
    }
    return 0;
}

// These ranges mirror the limits in FieldColor, so a change to a scale there must be made here as
// well. The scales that colour by magnitude still keep the sign of V.
qint64 SaturatedValue(qint64 V, TColorScale Scale)
{
    switch (Scale) {
    // The lower end is -1528, not -1529, because (-1528 + 1529) / 2 already truncates to entry 0;
    // -1527 is the first value to give entry 1.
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
    // Any mode other than vmFi, vmStandard included, yields the field strength.
    return Mapping.StepOf(Mode == vmFi ? Model.GetFi(P) : VectorAbs(Model.GetE(P)));
}

QRect PictureUserArea(const TFieldModel& Model)
{
    // QRect counts both corner points as inside, so an extent from 0 to 10 has a width of 11.
    return QRect(QPoint(RoundToInt(Model.MinX), RoundToInt(Model.MinY)),
                 QPoint(RoundToInt(Model.MaxX), RoundToInt(Model.MaxY)));
}

double WorldToScreenX(const TFieldModel& Model, const TFieldFrame& Frame, long double X)
{
    // Rounded before the offset is subtracted, so that scrolling by whole pixels moves points
    // without changing their rounding. With MinX = -5, Scale = 10 and OfsX = 20, X = 0.26 gives
    // 52.6, then 53, then 33.
    return double(RoundEven((X - Model.MinX) * Frame.Scale) - Frame.OfsX);
}

double WorldToScreenY(const TFieldModel& Model, const TFieldFrame& Frame, long double Y)
{
    // Y is negated first, so MinY bounds the flipped coordinate: with MinY = -5, Scale = 10 and no
    // offset, Y = 2 lands on row 30 and Y = 3 above it on row 20.
    return double(RoundEven((-Y - Model.MinY) * Frame.Scale) - Frame.OfsY);
}

TPoint ScreenToWorld(const TFieldModel& Model, const TFieldFrame& Frame, long double PX, long double PY)
{
    // Inverts the two functions above without rounding, so a world point sent to its pixel and
    // back returns within half a pixel per axis. Scale must not be zero.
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
