// The small tool window of the user's colour range: a box for the minimum and one for the
// maximum, typed as expressions in the user's number format. Typing never opens a message: a
// faulty box is marked like a parameter box, its problem in its tool tip.
#pragma once

#include "uMain_RangeChoice.h"

#include <QWidget>

#include <functional>

class TDEdit;

class TRangeBoxes : public QWidget {
public:
    explicit TRangeBoxes(QWidget* Parent);

    // Shows the limits without calling OnTyped; a box already holding its text keeps its cursor.
    void SetTexts(const QString& Minimum, const QString& Maximum);
    // Marks each box with the problem of the limits read from it, or clears its mark. Empty boxes
    // of a logarithmic range are no problem: it then takes automatic decades.
    void Mark(const TTypedRange& Typed, bool Logarithmic);
    // The limits of Choices and their problems under its range.
    void ShowChoices(const TViewChoices& Choices);
    QString Problem(bool Maximum) const;

    // Called on every keystroke with both boxes' texts.
    std::function<void(const QString& Minimum, const QString& Maximum)> OnTyped;

    TDEdit *EditMin, *EditMax;
};
