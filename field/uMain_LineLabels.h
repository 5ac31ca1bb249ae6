// Value labels on the equipotential lines: every few drawn levels one label, on a fairly straight
// stretch of its line, turned with it, inside the view, clear of the wires and of other labels;
// the line is left open under its label.
#pragma once

#include "uMain_Contours.h"

#include <QString>

struct TLineLabel {
    double Level = 0;
    TPoint At;          // the label's centre, on its line
    double Angle = 0;   // on the screen, radians, clockwise from the x axis, text kept upright
    double Width = 0;   // pixels
};

// The label font's pixel height and the width its digits are reckoned at.
constexpr double LabelPixels = 11;
constexpr double LabelCharWidth = 0.62 * LabelPixels;
// Labels go on every this many-th drawn level, the roundest among them included.
constexpr int LabelEvery = 3;

// The label's width in pixels for its text.
double LabelWidth(const QString& Text);

// Places the labels and opens the lines under them. Charges are the places to keep clear of
// (each with the radius Radius), Area the view.
std::vector<TLineLabel> PlaceLabels(std::vector<TContour>& Contours, const TWorldRect& Area, double Pixel,
                                    const std::vector<TPoint>& Charges, double Radius);
