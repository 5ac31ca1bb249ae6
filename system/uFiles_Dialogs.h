// The file and folder dialogs and the long-operation cursor: the part of the file utilities that
// needs Qt Widgets.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks for a file to open (an existing one) or to save (asking before an existing one is
// replaced), starting in the nearest existing folder of FileName with its name; an empty Filter
// offers every file. On OK FileName becomes the choice, shortened for storage, and FilterIndex,
// when given, the number of the filter chosen (0 for the first). FilterIndex also says which
// filter the dialog starts with. Extra, when given, is shown below the dialog's own controls
// (the dialog is then always the toolkit's own) and stays the caller's.
bool SelectFile(QString& FileName, const QString& Title, const QString& Filter, bool Save, int* FilterIndex = nullptr,
                QWidget* Extra = nullptr);
// Asks for a folder, titled "Select <Title>."; on OK Dir is the choice with a final "/".
bool SelectFolder(QString& Dir, const QString& Title);

// The busy cursor over the whole application: the background form while the program stays usable.
void BeginLongOperation(bool Background);
// Back to the normal cursor; with Sound the sound of a finished operation plays.
void EndLongOperation(bool Sound);
// Plays the sound of a finished operation; installed by the sound layer. None by default.
void SetEndOperationSound(std::function<void()> Sound);
