// The potentials the equipotential lines are drawn at: round 1-2-5 levels over the values a view
// shows, how round each level is (the rounder ones are kept where lines crowd), and a level's
// value as a label in engineering units.
#pragma once

#include <QString>

#include <vector>

// Levels at a 1-2-5 step over Min ... Max, chosen so that the bulk of the values (Low ... High,
// the range most of the view lies in) is crossed by about Lines levels; at most MaxLevels in all
// (the step grows until they fit). Empty for an empty or non-finite range.
constexpr int MaxLevels = 4000;
std::vector<double> RoundLevels(double Min, double Max, double Low, double High, int Lines = 16);

// Round levels for a view's potentials (changed in place): the bulk leaves out a tenth of the
// values at either end, so that the steep potential next to a wire does not set the step.
std::vector<double> ViewLevels(std::vector<double>& Values);

// For ascending levels: how round each one is, as the number of 1-2-5 steps (of the smallest
// spacing) that divide it: 0 for a level on the spacing alone, 1 for an even multiple of it, 2
// for a multiple of five times it, 3 for ten times and so on; 0 is the roundest. Levels that lie
// on no common spacing are all 0.
std::vector<int> LevelRoundness(const std::vector<double>& Levels);

// A potential in volts with an engineering prefix and at most three significant digits, with
// Decimal as the decimal separator: "20 kV", "-1.5 MV", "0 V", "250 mV".
QString LevelText(double Volts, QChar Decimal = u'.');
