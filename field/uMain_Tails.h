// The last step of a row of tile or pixel values, eight cells at a time: each double value and
// its error bound become the colour step that the extended-precision model provably rounds to,
// or the cell is left open for the model. The kernels are compiled for processors with AVX-512
// and picked once at start; elsewhere the tiles keep their plain loops.
#pragma once

#include <cstdint>

// Where a value becomes a colour step, as the frame's colour mapping says: the offset and the
// step in volts (or volts per metre; decades of them when logarithmic) and the lowest and highest
// step the mapping and the colour scale tell apart.
// At or below this a field strength counts as zero on a logarithmic mapping: far below any range.
constexpr double SmallestLogValue = 1e-300;

struct TSettleRule {
    double Step = 1, Offset = 0, Lowest = 0, Highest = 0;
    bool Logarithmic = false;
};

// A row of potentials: per cell the mantissas and powers of two of the products of squared
// distances to the positive and to the negative charges, the scale K / 2 and the part of the
// logarithm's error bound that is the same for every cell.
struct TPotentialLanes {
    const double* Mantissa[2];
    const long long* Exponent[2];
    double ScaleK = 0, FixedLogError = 0;
};

// A row of field strengths: per cell the sums of (P - C) / d² over the charges with their signs,
// the sum of 1 / d² over all, and the least distance of any d² from R².
struct TFieldLanes {
    const double *SX, *SY, *SumInverse, *Gap;
    double ScaleK = 0, Charges = 0, AbsoluteError = 0, RadiusGap = 0;
};

// One wire of the exact solution: its place, polar form, sin(p theta0), K = Q / (2 pi Epsilon) and
// ln |K p sin(p theta0) / 2|.
struct TExactWireLanes {
    double X = 0, Y = 0, R = 0, Theta = 0, SinP = 0, K = 0, LogCoefficient = 0;
};

// A row of cells of the exact solution: the wedge (angle, p = pi / Alpha, the cut of the
// arguments), the wires that are not grounded, the squared wire radius with its margin, the
// margin kept from the cut, the factor the bounds are widened by, the cells' x (in groups of
// eight) and the row's y.
struct TExactLanes {
    double Alpha = 0, P = 1, Cut = 0;
    TExactWireLanes Wires[2];
    int WireCount = 0;
    double R2 = 0, CutMargin = 0, Safety = 1;
    bool Field = false;
    const double* X = nullptr;
    double Y = 0;
};

// The processor runs the kernels below (they are compiled for x86-64-v4, AVX-512).
bool ProcessorRunsVectorKernels();

// Settle Count cells: each settled cell's step goes to Values; the columns of the open ones go
// to Open, and their number is returned. The lanes are read in whole groups of eight.
using TPotentialTail = int (*)(const TPotentialLanes& Lanes, const TSettleRule& Rule, int Count,
                               std::int16_t* Values, int* Open);
using TFieldTail = int (*)(const TFieldLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values,
                           int* Open);

using TExactTail = int (*)(const TExactLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values,
                           int* Open);

int PotentialTailAvx512(const TPotentialLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values,
                        int* Open);
int FieldTailAvx512(const TFieldLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values, int* Open);
int ExactTailAvx512(const TExactLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values, int* Open);
