// The translation of texts made at run time and of whole windows, as seen from the lower
// layers: unchanged until the application installs its dictionary.
#pragma once

#include <QString>
#include <functional>

class QObject;

using TTranslateHandler = std::function<QString(const QString& Line)>;
using TTranslateWindowHandler = std::function<void(QObject* Window)>;

// Line in the user's language, or Line itself while no dictionary is installed.
QString TranslateText(const QString& Line);

// Replaces the handler; an empty handler leaves texts unchanged again.
void SetTranslateHandler(TTranslateHandler Handler);

// Translates a window's caption and the texts of its controls; a window calls it once, when
// its controls exist. Nothing happens while no dictionary is installed.
void TranslateWindow(QObject* Window);
void SetTranslateWindowHandler(TTranslateWindowHandler Handler);
