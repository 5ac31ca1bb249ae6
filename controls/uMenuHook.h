// How the controls' own menus (the image view's zoom menu) get the program's menu look, which
// lives in the shell: the shell installs it, and until then the menus keep the toolkit's look.
#pragma once

#include <functional>

class QMenu;

using TMenuLookHook = std::function<void(QMenu& Menu)>;

// Replaces the installed look; an empty hook takes it away again.
void SetMenuLookHook(TMenuLookHook Hook);
// Gives Menu the installed look; nothing while none is installed.
void ApplyMenuLook(QMenu& Menu);
