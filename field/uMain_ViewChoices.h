// The View menu's items of the picture's choices: the legend, the rulers, the colour range, the
// conductor, the image charges and the field arrows. They hold the choices; the main window reads
// them into its scene and sets them from it.
#pragma once

#include "uViewChoices.h"

#include <functional>

class QAction;
class QMenu;
class TRWSettings;

class TViewChoiceMenu {
public:
    // The items go at the end of Menu, after a separator.
    explicit TViewChoiceMenu(QMenu& Menu);

    TViewChoices Choices() const;
    void SetChoices(const TViewChoices& Choices);
    // Reads or writes the choices under their keys in Section; a stored text that is none of its
    // key's keeps the choice as it is.
    void RW(TRWSettings& Settings, const QString& Section, bool Save);

    // Called after a click on an item changed the choices, with the item's caption as shown.
    std::function<void(const QString& Caption)> OnChanged;

    QAction *Legend1, *Rulers1;
    QMenu* ColorRange1;
    QAction *ColorRangeFixed1, *ColorRangeAutomatic1, *ColorRangeUser1, *ColorRangeLogarithmic1;
    QAction *ShowConductor1, *ShowImageCharges1, *FieldArrows1;

private:
    QAction* RangeItem(TColorRange Range) const;

    // The user range's texts, which no item shows.
    QString FRangeMin, FRangeMax;
};
