// The View menu's choices that shape the picture around and over its field: the legend, the
// rulers, the colour range, the conductor, the image charges' markers and the field arrows; with
// one table of their keys, as the settings, scene files, the command line and saved pictures
// name them.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

enum TColorRange { crFixed, crAutomatic, crUser, crLogarithmic };
// The ranges by name, in the order of TColorRange.
extern const std::array<const char*, 4> ColorRangeNames;

struct TViewChoices {
    bool Legend = true, Rulers = true;
    TColorRange ColorRange = crFixed;
    // The user range's limits as typed, in the user's number format.
    QString RangeMin, RangeMax;
    bool ShowConductor = false, ShowImageCharges = false, FieldArrows = false;

    bool operator==(const TViewChoices& Other) const = default;
};

// The choices' keys, in the order they are written.
const QStringList& ViewChoiceKeys();
// The text of the choice Key (one of ViewChoiceKeys): "0" or "1", a range's name, a limit as typed.
QString ViewChoiceText(const TViewChoices& Choices, const QString& Key);
// Sets the choice Key (any ASCII case) from Text and gives true; false, changing nothing, when Key
// is no choice's. Raises EConvertError saying what is expected when Text is none of the key's.
bool SetViewChoice(TViewChoices& Choices, const QString& Key, const QString& Text);
