// The Results window: potentials, capacitances, field strengths, forces and surface charge
// densities of the field model, in read-only fields.
#pragma once

#include "uDForm.h"

class QAction;
class QLabel;
class TDEdit;
class TExactSwitch;
class TFieldModel;
class TRWSettings;
class TResultsExtras;

class TfResults : public TDForm {
public:
    // ViewResults is the menu item whose check mark follows the window's visibility.
    TfResults(const TFieldModel& Model, QAction& ViewResults, TRWSettings& Settings, QWidget* Owner);
    // A window that is still shown when the program ends keeps its place for the next start.
    ~TfResults() override;

    // Computes every quantity from the model and writes the fields; the energy, capacitance and
    // induced-charge group follows from a helper thread (TResultsExtras::FillLater).
    void FillEdits();
    // A notice about the model shown under the fields; empty hides it. With SwitchToExact, a
    // button beside it triggers that action.
    void ShowNotice(const QString& Text, QAction* SwitchToExact = nullptr);

    TDEdit *EditFiA, *EditFiAB, *EditFiB, *EditCA0, *EditCAB, *EditCB0;
    TDEdit *EditEAX, *EditEABX, *EditEBX, *EditEAY, *EditEABY, *EditEBY, *EditEA, *EditEAB, *EditEB;
    TDEdit *EditFAX, *EditFBX, *EditFAY, *EditFBY, *EditFA, *EditFB;
    TDEdit *EditSigX1, *EditSigX12, *EditSigX2;
    // Energy, capacitance matrix and induced charges.
    TResultsExtras* Extras;

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateLabels();
    void CreateEdits();
    TDEdit* AddEdit(const char* Name, int X, int Y);
    void PlaceBeside(const QWidget& Owner);
    void NameEdits();

    const TFieldModel& FModel;
    QAction& FViewResults;
    TRWSettings& FSettings;
    QLabel* FNotice;
    TExactSwitch* FSwitch;
};
