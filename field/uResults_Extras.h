// The Results window's group under its own fields: field energy, capacitance matrix and the
// charge each wire induces on the grounded sides.
#pragma once

#include "uMain_Extras.h"
#include "uMain_ModelJob.h"

#include <QWidget>

class QLabel;
class TDEdit;
class TFieldModel;
class TVoltmeter;

class TResultsExtras : public QWidget {
public:
    static constexpr int GroupHeight = 120;

    explicit TResultsExtras(QWidget* Parent);
    // Computes the figures of Model and shows them.
    void Fill(const TFieldModel& Model);
    // Empties the figures and computes them on a helper thread, so that a change of the scene
    // never waits for their integrals; they are shown when ready if Model is still of the
    // generation they were computed for and no later fill came. The probes are shown at once.
    void FillLater(const TFieldModel& Model);
    // The figures of the last FillLater are still being computed.
    bool Computing() const { return FLater.Busy(); }
    // Names each field for screen readers by its row heading, as shown, and its column.
    void NameEdits();

    TDEdit *EditEnergy, *EditC11, *EditC12, *EditC22, *EditQInducedA, *EditQInducedB;
    // The voltmeter's probe potentials and their difference, empty while it has no two probes.
    TDEdit *EditProbe1, *EditVoltage, *EditProbe2;
    // The voltmeter whose probes the group shows; none leaves that row empty.
    const TVoltmeter* Voltmeter = nullptr;

private:
    // The figures and whether the wires coincide, which the notice tells apart.
    struct TShown {
        TFieldExtras X;
        bool WiresCoincide = false;
    };
    void Show(const TShown& Shown);
    void FillProbes(const TFieldModel& Model);

    QLabel* FNotice;
    TModelJob<TShown> FLater{*this};
};

// A read-only field of the Results window: button-face background, the given name and place.
TDEdit* AddResultsEdit(QWidget* Parent, const char* Name, int X, int Y);
// Why the induced charges are missing, in the user's language; empty for ipNone.
QString InducedProblemText(TInducedProblem Problem);
// A row or column heading of the Results window.
void AddResultsLabel(QWidget* Parent, const char* Name, QRect Place, const char* Caption);
