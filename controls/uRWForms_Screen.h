// A stored window placement held inside the available area of a screen (the work area, without
// panels and docks), frame and title bar included, so that a window never starts out of reach.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The client rectangle moved, and shrunk to no less than MinimumSize, as little as needed for the
// client with its frame Margins to lie inside Available; what cannot fit keeps the title bar,
// at the top left, on the area.
QRect FitFrameInto(const QRect& Client, const QMargins& Margins, const QRect& Available, QSize MinimumSize);

// Places the form so that it lies inside the available area of the screen that shows most of
// it (the primary screen when none does), with its frame once it is shown. A window not shown
// yet has no frame: the window manager hangs its frame, title bar first, from the requested
// top-left corner, which is therefore held on the area.
void KeepOnScreen(QWidget& Form);
