// The charge that the wires induce on the grounded sides: its surface density along each side
// and its total per unit length, for each wire alone.
#pragma once

#include "uMain_Model.h"

// The two grounded sides: the ray along the x axis and the ray at the wedge angle.
enum TWedgeSide { wsXAxis, wsSecond };

// The model with only wire Wire charged: the other wire's charge and its images removed.
TFieldModel WireAlone(const TFieldModel& Model, int Wire);

// Surface charge density in C/m^2 on Side at distance R from the apex: Epsilon times the field's
// component along the side's normal into the wedge, so it is negative where field lines end.
long double SideDensity(const TFieldModel& Model, TWedgeSide Side, long double R);

// Why the induced charges of a scene are no numbers.
enum TInducedProblem {
    ipNone,
    // The two wires at one place: their charges cancel.
    ipCoincide,
    // The image charges do not add up to zero (the group was cut off or does not close): the
    // field falls off as 1/r along the sides and their charge grows without bound.
    ipOpen,
    // The quadrature did not reach its accuracy within its budget of field evaluations.
    ipNoConvergence,
};

// The induced charge per unit length in C/m, integrated along the sides out to infinity.
struct TInducedCharges {
    long double QSide[2][2] = {};  // [wire][side]
    long double QInduced[2] = {};  // [wire], both sides together
    TInducedProblem Problem = ipNone;  // the values are NaN unless ipNone
};

TInducedCharges InducedCharges(const TFieldModel& Model);
// The charge wire Wire alone induces on Side, integrated along the whole side.
long double SideCharge(const TFieldModel& Model, int Wire, TWedgeSide Side);
