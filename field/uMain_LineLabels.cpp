// Label places: scanned from the middle of each labelled line outwards, the first stretch that
// is straight enough, inside the view and clear of wires and labels.
#include "uMain_LineLabels.h"

#include "uMain_LineLevels.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double MarginPixels = 3;
// The line may bend away from the label's chord by this share of the label's width.
constexpr double Bend = 0.12;
constexpr double ScanPixels = 4;
// Labels keep this many pixels apart, so that they do not crowd one part of the picture.
constexpr double SpacingPixels = 60;

// A polyline with the arc length at each point.
class TArc {
public:
    explicit TArc(const std::vector<TPoint>& Points) : FPoints(Points), FAt(Points.size(), 0)
    {
        for (std::size_t K = 1; K < Points.size(); ++K)
            FAt[K] = FAt[K - 1] + double(Distance(Points[K - 1], Points[K]));
    }
    double Length() const { return FAt.back(); }
    // The index of the segment holding arc length S.
    std::size_t Segment(double S) const
    {
        const auto It = std::upper_bound(FAt.begin(), FAt.end(), S);
        return std::min<std::size_t>(std::max<std::ptrdiff_t>(It - FAt.begin(), 1) - 1, FPoints.size() - 2);
    }
    TPoint At(double S) const
    {
        const std::size_t K = Segment(S);
        const double Span = FAt[K + 1] - FAt[K], T = Span > 0 ? std::clamp((S - FAt[K]) / Span, 0.0, 1.0) : 0;
        const TPoint &A = FPoints[K], &B = FPoints[K + 1];
        return {A.X + T * (B.X - A.X), A.Y + T * (B.Y - A.Y)};
    }
    const std::vector<TPoint>& Points() const { return FPoints; }

private:
    const std::vector<TPoint>& FPoints;
    std::vector<double> FAt;
};

struct TPlaced {
    TPoint A, B;
};

class TPlacer {
public:
    TPlacer(const TWorldRect& Area, double Pixel, const std::vector<TPoint>& Charges, double Radius)
        : FArea(Area), FPixel(Pixel), FCharges(Charges), FRadius(Radius)
    {
    }

    // The arc length of a place for a label of Width pixels on the line, or a negative value.
    double Find(const TArc& Arc, double Width) const
    {
        const double Half = (Width / 2 + MarginPixels) * FPixel, Length = Arc.Length();
        if (Length < 2 * Half + 2 * MarginPixels * FPixel)
            return -1;
        for (double Off = 0; Off <= Length / 2 - Half; Off += ScanPixels * FPixel)
            for (const double S : {Length / 2 + Off, Length / 2 - Off})
                if (Fits(Arc, S, Half))
                    return S;
        return -1;
    }

    void Add(const TPoint& A, const TPoint& B) { FPlaced.push_back({A, B}); }

private:
    bool Fits(const TArc& Arc, double S, double Half) const
    {
        const TPoint A = Arc.At(S - Half), B = Arc.At(S + Half);
        for (std::size_t K = Arc.Segment(S - Half) + 1; K <= Arc.Segment(S + Half); ++K)
            if (SegmentsDistance(Arc.Points()[K], Arc.Points()[K], A, B) > Bend * 2 * Half)
                return false;
        const double Across = (LabelPixels / 2 + MarginPixels) * FPixel;
        for (const TPoint& P : {A, B})
            if (P.X - Across < FArea.MinX || P.X + Across > FArea.MaxX || P.Y - Across < FArea.MinY ||
                P.Y + Across > FArea.MaxY)
                return false;
        for (const TPoint& C : FCharges)
            if (SegmentsDistance(C, C, A, B) < Across + FRadius)
                return false;
        for (const TPlaced& L : FPlaced)
            if (SegmentsDistance(L.A, L.B, A, B) < SpacingPixels * FPixel)
                return false;
        return true;
    }

    const TWorldRect& FArea;
    double FPixel;
    const std::vector<TPoint>& FCharges;
    double FRadius;
    std::vector<TPlaced> FPlaced;
};

// The drawn levels that carry labels: every LabelEvery-th, counted from the roundest.
std::set<double> LabelledLevels(const std::vector<TContour>& Contours)
{
    std::vector<double> Levels;
    for (const TContour& C : Contours)
        Levels.push_back(C.Level);
    std::sort(Levels.begin(), Levels.end());
    Levels.erase(std::unique(Levels.begin(), Levels.end()), Levels.end());
    const std::vector<int> Roundness = LevelRoundness(Levels);
    const std::ptrdiff_t Anchor = std::max_element(Roundness.begin(), Roundness.end()) - Roundness.begin();
    std::set<double> Labelled;
    for (std::size_t K = 0; K < Levels.size(); ++K)
        if ((std::ptrdiff_t(K) - Anchor) % LabelEvery == 0)
            Labelled.insert(Levels[K]);
    return Labelled;
}

// The line without the stretch from arc length From to To, cut at its own points so that every
// point left lies on the level.
std::vector<std::vector<TPoint>> OpenAt(const TArc& Arc, double From, double To)
{
    const std::vector<TPoint>& P = Arc.Points();
    return {std::vector<TPoint>(P.begin(), P.begin() + std::ptrdiff_t(Arc.Segment(From)) + 1),
            std::vector<TPoint>(P.begin() + std::ptrdiff_t(Arc.Segment(To)) + 1, P.end())};
}

} // namespace

double LabelWidth(const QString& Text)
{
    return Text.size() * LabelCharWidth + 2;
}

std::vector<TLineLabel> PlaceLabels(std::vector<TContour>& Contours, const TWorldRect& Area, double Pixel,
                                    const std::vector<TPoint>& Charges, double Radius)
{
    const std::set<double> Labelled = LabelledLevels(Contours);
    std::vector<std::size_t> Order;
    for (std::size_t K = 0; K < Contours.size(); ++K)
        if (Labelled.count(Contours[K].Level))
            Order.push_back(K);
    std::vector<double> Lengths(Contours.size());
    for (const std::size_t K : Order)
        Lengths[K] = TArc(Contours[K].Points).Length();
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) { return Lengths[A] > Lengths[B]; });
    TPlacer Placer(Area, Pixel, Charges, Radius);
    std::vector<TLineLabel> Labels;
    std::vector<TContour> Opened;
    for (const std::size_t K : Order) {
        const TArc Arc(Contours[K].Points);
        const double Width = LabelWidth(LevelText(Contours[K].Level));
        const double S = Placer.Find(Arc, Width);
        if (S < 0)
            continue;
        const double Half = Width / 2 * Pixel;
        const TPoint A = Arc.At(S - Half), B = Arc.At(S + Half);
        double Angle = std::atan2(-double(B.Y - A.Y), double(B.X - A.X));
        if (Angle > Pi / 2)
            Angle -= double(Pi);
        else if (Angle <= -Pi / 2)
            Angle += double(Pi);
        Labels.push_back({Contours[K].Level, Arc.At(S), Angle, Width});
        Placer.Add(A, B);
        for (std::vector<TPoint>& Piece : OpenAt(Arc, S - Half, S + Half))
            if (Piece.size() >= 2)
                Opened.push_back({Contours[K].Level, std::move(Piece)});
        Contours[K].Points.clear();
    }
    std::erase_if(Contours, [](const TContour& C) { return C.Points.empty(); });
    Contours.insert(Contours.end(), Opened.begin(), Opened.end());
    return Labels;
}
