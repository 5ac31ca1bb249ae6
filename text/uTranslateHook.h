// The translation of texts made at run time, as seen from the lower layers: unchanged until the
// application installs its dictionary.
#pragma once

#include <QString>
#include <functional>

using TTranslateHandler = std::function<QString(const QString& Line)>;

// Line in the user's language, or Line itself while no dictionary is installed.
QString TranslateText(const QString& Line);

// Replaces the handler; an empty handler leaves texts unchanged again.
void SetTranslateHandler(TTranslateHandler Handler);
