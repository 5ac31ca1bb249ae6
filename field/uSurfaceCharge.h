// The Surface Charge window: the density of the induced charge along both grounded sides, for
// each wire alone and together, and its integral against the charge each wire mirrors.
#pragma once

#include "uMain_Induced.h"
#include "uMain_ModelJob.h"
#include "uPlotForm.h"
#include "uPlot.h"

class QAction;
class QCustomPlot;
class QLabel;
class TFieldModel;
class TRWSettings;

class TfSurfaceCharge : public TPlotForm {
public:
    // Points samples per side: enough for a smooth curve on any screen.
    static constexpr int Points = 1000;

    // ViewItem is the menu item whose check mark follows the window's visibility; Scene gives
    // the parameters that exports write into the file.
    TfSurfaceCharge(const TFieldModel& Model, QAction& ViewItem, TRWSettings& Settings,
                    std::function<std::vector<TNamedValue>()> Scene, QWidget* Owner);

    // Recomputes the curves from the model, and the integrated charges on a helper thread: their
    // integrals take longest, and a change of the scene does not wait for them.
    void Fill() override;
    // The integrated charges are still being computed.
    bool ComputingCharges() const { return FCharges.Busy(); }
    bool Export(int Side, TPlotFormat Format, const QString& FileName);

    QCustomPlot* PlotSide[2];
    // The integrated charges of each wire on each side and in total, against -Tau.
    QLabel* LabelCharges;

private:
    TPlotTable Table(int Side) const;
    void ShowCharges(const TInducedCharges& Q);

    const TFieldModel& FModel;
    TPlotSource FSource[2];
    std::function<std::vector<TNamedValue>()> FScene;
    TModelJob<TInducedCharges> FCharges{*this};
};
