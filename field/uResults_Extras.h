// The Results window's group under its own fields: field energy, capacitance matrix and the
// charge each wire induces on the grounded sides.
#pragma once

#include "uMain_Induced.h"

#include <QWidget>

class QLabel;
class TDEdit;
class TFieldModel;
class TVoltmeter;

class TResultsExtras : public QWidget {
public:
    static constexpr int GroupHeight = 120;

    explicit TResultsExtras(QWidget* Parent);
    void Fill(const TFieldModel& Model);
    // Names each field for screen readers by its row heading, as shown, and its column.
    void NameEdits();

    TDEdit *EditEnergy, *EditC11, *EditC12, *EditC22, *EditQInducedA, *EditQInducedB;
    // The voltmeter's probe potentials and their difference, empty while it has no two probes.
    TDEdit *EditProbe1, *EditVoltage, *EditProbe2;
    // The voltmeter whose probes the group shows; none leaves that row empty.
    const TVoltmeter* Voltmeter = nullptr;

private:
    void FillProbes(const TFieldModel& Model);

    QLabel* FNotice;
};

// A read-only field of the Results window: button-face background, the given name and place.
TDEdit* AddResultsEdit(QWidget* Parent, const char* Name, int X, int Y);
// Why the induced charges are missing, in the user's language; empty for ipNone.
QString InducedProblemText(TInducedProblem Problem);
// A row or column heading of the Results window.
void AddResultsLabel(QWidget* Parent, const char* Name, QRect Place, const char* Caption);
