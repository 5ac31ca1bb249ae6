// The grounded conductor outside the wedge: which points and which pixels of a frame lie in the
// metal, and its hatched grey on the bitmap.
#pragma once

#include "uMain_Picture.h"

class TDBitmap;
class TRowWorkers;

// True when the read-out at P stands in the conductor: outside the wedge in exact mode (whose
// formula there is only its continuation), and with the image charges when the conductor is
// shown.
bool ReadOutInConductor(const TFieldModel& Model, const TPoint& P, bool ConductorShown);

// A run of pixels [From, To) of one row.
struct TPixelRun {
    int From = 0, To = 0;
};

// The conductor's pixels of a frame. A pixel's centre decides, against the wedge sides as the
// overlay draws them: from the origin's screen point along the x axis, and towards the screen
// point 1000 m out at the angle Alpha. Pixel centres lie on whole screen coordinates, as the
// overlay and the tiles' samples place them; a centre on a side is inside, under the side's line.
class TConductorMask {
public:
    TConductorMask(const TFieldModel& Model, const TFieldFrame& Frame);
    bool Conductor(int PX, int PY) const;
    // The conductor's pixels of row PY within [0, Width), at most two runs, left to right;
    // returns how many.
    int Runs(int PY, int Width, TPixelRun (&Runs)[2]) const;

    // The apex on the screen and the second side's direction (x right, y up).
    double ApexX() const { return double(FApexX); }
    double ApexY() const { return double(FApexY); }
    double SideX() const { return double(FSideX); }
    double SideY() const { return double(FSideY); }
    // The wedge is wider than a half plane, so the inside is the union of the two half planes.
    bool Reflex() const { return FReflex; }
    // The zoomed picture's coordinates of the frame's top-left pixel: the hatch is tied to the
    // picture, not to the window.
    int PictureX() const { return FPictureX; }
    int PictureY() const { return FPictureY; }

private:
    bool AboveFirstSide(int PY) const { return FApexY - PY >= 0; }
    bool WithinSecondSide(int PX, int PY) const;
    // The pixels of row PY within [0, Width) whose centres lie on the inner side of the second
    // side's line.
    TPixelRun SecondSideRun(int PY, int Width) const;

    long double FApexX = 0, FApexY = 0, FSideX = 1, FSideY = 0;
    bool FReflex = false;
    int FPictureX = 0, FPictureY = 0;
};

// The metal's colours: a steel grey and its hatch lines, both bluer than green and greener than
// red, which no colour scale gives. The hatch runs diagonally every HatchPeriod pixels, HatchWidth
// pixels wide.
constexpr TColor ConductorColor = 0xAAA29A;
constexpr TColor ConductorHatchColor = 0x70665E;
constexpr int HatchPeriod = 8;
constexpr int HatchWidth = 2;

// Paints the conductor's pixels of Mask hatched into Bitmap, within its clip rectangle; the rows
// on the workers' threads when given.
void PaintConductor(TDBitmap& Bitmap, const TConductorMask& Mask, TRowWorkers* Workers = nullptr);
