// What the grid view needs of a text filter and its find dialog, both of which live above the
// controls: the dialogs library installs them, and until then Ctrl+F in a grid does nothing.
#pragma once

#include "uRowFilter.h"

#include <QWidget>

#include <functional>
#include <memory>

struct TFindHook {
    // A new, empty filter.
    std::function<std::unique_ptr<TRowFilter>()> CreateFilter;
    // Shows a find dialog that edits Filter; Owner is the grid, which frees the dialog before
    // the filter.
    std::function<QWidget*(TRowFilter& Filter, QWidget* Owner)> ShowFindDialog;
};

// The installed filter and dialog; empty members while none is installed.
const TFindHook& FindHook();
// Replaces them; an empty hook takes them away again.
void SetFindHook(TFindHook Hook);
