// The conductor outside the wedge, exact to the pixel against the drawn wedge sides.
#include "uMain_Conductor.h"

#include "uDBitmap.h"
#include "uMain_Workers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rows of the conductor one worker paints at a time.
constexpr int RowsPerTask = 16;

int FloorMod(long long V, int N)
{
    const long long M = V % N;
    return int(M < 0 ? M + N : M);
}

int ClampToRow(long double V, int Width)
{
    return int(std::clamp<long double>(V, 0, Width));
}

} // namespace

bool ReadOutInConductor(const TFieldModel& Model, const TPoint& P, bool ConductorShown)
{
    return (Model.Exact || ConductorShown) && !Model.InWedge(P);
}

TConductorMask::TConductorMask(const TFieldModel& Model, const TFieldFrame& Frame)
    : FApexX(WorldToScreenX(Model, Frame, 0)), FApexY(WorldToScreenY(Model, Frame, 0)),
      FReflex(Model.Alpha > Pi), FPictureX(Frame.OfsX), FPictureY(Frame.OfsY)
{
    const long double EndX = WorldToScreenX(Model, Frame, 1000 * std::cos(Model.Alpha));
    const long double EndY = WorldToScreenY(Model, Frame, 1000 * std::sin(Model.Alpha));
    FSideX = EndX - FApexX;
    FSideY = FApexY - EndY;
    // At a zoom that draws the side as a point, its direction is the angle's own.
    if (FSideX == 0 && FSideY == 0) {
        FSideX = std::cos(Model.Alpha);
        FSideY = std::sin(Model.Alpha);
    }
}

// The centre lies on the inner side when it is turned clockwise from the side's direction, or
// lies on the side: the cross product of the two is then not negative. Whole-pixel centres and
// sides make the product exact in extended precision.
bool TConductorMask::WithinSecondSide(int PX, int PY) const
{
    const long double U = PX - FApexX, V = FApexY - PY;
    return U * FSideY - V * FSideX >= 0;
}

bool TConductorMask::Conductor(int PX, int PY) const
{
    const bool Above = AboveFirstSide(PY), Within = WithinSecondSide(PX, PY);
    return FReflex ? !(Above || Within) : !(Above && Within);
}

// The condition is linear in the column, so the run has one end in the row: estimated by the
// division, then settled by the exact test of its neighbours.
TPixelRun TConductorMask::SecondSideRun(int PY, int Width) const
{
    if (FSideY == 0)
        return WithinSecondSide(0, PY) ? TPixelRun{0, Width} : TPixelRun{0, 0};
    const long double V = FApexY - PY;
    const long double Edge = FApexX + V * FSideX / FSideY;
    if (FSideY > 0) {
        int From = ClampToRow(std::ceil(Edge), Width);
        while (From > 0 && WithinSecondSide(From - 1, PY))
            --From;
        while (From < Width && !WithinSecondSide(From, PY))
            ++From;
        return {From, Width};
    }
    int To = ClampToRow(std::floor(Edge) + 1, Width);
    while (To < Width && WithinSecondSide(To, PY))
        ++To;
    while (To > 0 && !WithinSecondSide(To - 1, PY))
        --To;
    return {0, To};
}

int TConductorMask::Runs(int PY, int Width, TPixelRun (&Runs)[2]) const
{
    if (Width <= 0)
        return 0;
    const bool Above = AboveFirstSide(PY);
    TPixelRun Inside{0, 0};
    if (FReflex)
        Inside = Above ? TPixelRun{0, Width} : SecondSideRun(PY, Width);
    else if (Above)
        Inside = SecondSideRun(PY, Width);
    if (Inside.From >= Inside.To) {
        Runs[0] = {0, Width};
        return 1;
    }
    int Count = 0;
    if (Inside.From > 0)
        Runs[Count++] = {0, Inside.From};
    if (Inside.To < Width)
        Runs[Count++] = {Inside.To, Width};
    return Count;
}

void PaintConductor(TDBitmap& Bitmap, const TConductorMask& Mask, TRowWorkers* Workers)
{
    const TRect Clip = Bitmap.DrawableRect();
    if (Clip.Left > Clip.Right || Clip.Top > Clip.Bottom)
        return;
    // One line of the hatch, HatchPeriod pixels longer than a row: row Y starts at its phase.
    std::vector<TPixel> Line(std::size_t(Bitmap.Width() + HatchPeriod));
    const TPixel Metal = Bitmap.ColorToRGBStack(ConductorColor), Hatch = Bitmap.ColorToRGBStack(ConductorHatchColor);
    for (std::size_t K = 0; K < Line.size(); ++K)
        Line[K] = int(K % HatchPeriod) < HatchWidth ? Hatch : Metal;
    const auto PaintRow = [&](int Y) {
        TPixelRun Runs[2];
        const int Count = Mask.Runs(Y, Bitmap.Width(), Runs);
        const int Phase = FloorMod(static_cast<long long>(Mask.PictureX()) + Mask.PictureY() + Y, HatchPeriod);
        for (int N = 0; N < Count; ++N) {
            const int From = std::max(Runs[N].From, Clip.Left), To = std::min(Runs[N].To, Clip.Right + 1);
            if (From < To)
                std::copy_n(Line.data() + Phase + From, To - From, Bitmap.GetPixelAddr(From, Y));
        }
    };
    const int Rows = Clip.Bottom - Clip.Top + 1;
    const auto PaintTask = [&](int Task, int) {
        for (int Y = Clip.Top + Task * RowsPerTask; Y <= std::min(Clip.Bottom, Clip.Top + (Task + 1) * RowsPerTask - 1); ++Y)
            PaintRow(Y);
    };
    const int Tasks = (Rows + RowsPerTask - 1) / RowsPerTask;
    if (Workers)
        Workers->Run(Tasks, PaintTask);
    else
        for (int Task = 0; Task < Tasks; ++Task)
            PaintTask(Task, 0);
}
