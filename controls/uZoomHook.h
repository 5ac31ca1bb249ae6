// What the image view's zoom menu needs of the live integer and colour dialogs, which live above
// the controls: the dialogs library installs them, and until then "Zoom To..." and
// "Grate Color..." do nothing.
#pragma once

#include "uColor.h"

#include <QString>

#include <functional>

struct TZoomHook {
    // Opens the live integer dialog; Apply is told every value.
    std::function<void(const QString& Caption, qint64 Value, qint64 MinVal, qint64 DefVal, qint64 MaxVal,
                       std::function<void(qint64)> Apply)>
        GetNumberLive;
    // Opens the live colour dialog; Apply is told every colour.
    std::function<void(const QString& Caption, TColor Color, TColor Default, std::function<void(TColor)> Apply)>
        GetColorLive;
};

// The installed dialogs; empty members while none are installed.
const TZoomHook& ZoomHook();
// Replaces them; an empty hook takes them away again.
void SetZoomHook(TZoomHook Hook);
