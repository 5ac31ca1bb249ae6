// The Profile window: the potential, the field strength and the field's components along and
// across the profile segment against the distance along it, with a marker that follows the
// mouse on the picture and, moved on the plot, shows its place on the picture.
#pragma once

#include "uPlotForm.h"
#include "uPlot.h"

#include <optional>

class QAction;
class QCPItemTracer;
class QCustomPlot;
class TFieldModel;
class TProfileTool;
class TRWSettings;

class TfProfile : public TPlotForm {
public:
    static constexpr int Points = 2000;

    TfProfile(const TFieldModel& Model, TProfileTool& Tool, QAction& ViewItem, TRWSettings& Settings,
              std::function<std::vector<TNamedValue>()> Scene, QWidget* Owner);

    // Samples the segment anew from the model.
    void Fill() override;
    // The marker at a distance along the segment; none hides it.
    void ShowMarker(std::optional<double> S);
    bool Export(TPlotFormat Format, const QString& FileName);

    QCustomPlot* PlotProfile;
    QCPItemTracer* Marker;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TPlotTable Table() const;

    const TFieldModel& FModel;
    TProfileTool& FTool;
    TPlotSource FSource;
};
