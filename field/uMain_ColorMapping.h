// How a value of the picture (a potential in V or a field strength in V/m) becomes a colour step
// of the scale, as FieldColor takes it, and back. The tiles, the fine pixels and the extended
// reference all colour through one mapping, so that their colour steps agree exactly.
#pragma once

#include "uMain_Tails.h"

#include <QtGlobal>

// Beyond this many colour steps every scale saturates; the mapping never gives more.
constexpr qint64 MaxColorSteps = 1000000000000000LL;


struct TColorMapping {
    // Linear: step = (Value - Offset) / Step. Logarithmic: step = (log10 Value - Offset) / Step,
    // and every value at or below zero takes the lowest step. Rounded to the nearest step, ties
    // to even, then limited to Lowest ... Highest.
    bool Logarithmic = false;
    double Offset = 0;
    // Volts (or volts per metre) per colour step; decades per colour step when logarithmic.
    double Step = 2000;
    qint64 Lowest = -MaxColorSteps, Highest = MaxColorSteps;

    // The colour step of Value in extended precision: what every fast path must give.
    qint64 StepOf(long double Value) const;
    // The value at colour step S (a fraction of a step is allowed): the inverse of StepOf before
    // rounding, for the legend's ticks.
    long double ValueAt(long double S) const;

    bool operator==(const TColorMapping&) const = default;
};
