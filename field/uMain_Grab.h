// What a press on the field picture grabs and the values a drag gives: the wires' squares, the
// wedge's second side, positions rounded to what one pixel stands for, and angles that snap to
// the whole divisors of 180 degrees.
#pragma once

#include "uMain_Picture.h"

#include <QtCore/qnamespace.h>

enum TGrabTarget { gtNone, gtWireA, gtWireB, gtSide };

// Pixels around a drawn square or line that still grab it.
constexpr double GrabTolerance = 3;
// Near the apex the side's angle is too coarse to grab it.
constexpr double ApexRadius = 8;

// What the back-buffer pixel (PX, PY) grabs in the frame: a wire's square (the nearer centre
// when both are near), else the wedge's second side away from the apex.
TGrabTarget GrabTargetAt(const TFieldModel& Model, const TFieldFrame& Frame, double PX, double PY);

// Decimal places whose last place is at most one pixel at Scale pixels per metre (0 to 15).
int PixelDecimals(long double Scale);
// V in units of the last of Decimals places, rounded half away from zero.
qint64 ScaledToDecimals(long double V, int Decimals);

// The angle in degrees of the side through the world point P: 1 to 180 in steps of 0.1, a
// point below the x axis giving the nearer end; with Snap the nearest whole divisor of 180.
long double SideAngle(const TPoint& P, bool Snap);
// The resize cursor whose arrows show the way the side turns when it lies at Alpha (radians).
Qt::CursorShape SideCursor(long double Alpha);
