// The main window's View menu and the plot windows it opens, which follow every rebuild of the
// model.
#pragma once

#include "uMain_Export.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class TFieldModel;
class TRWSettings;
class TfSurfaceCharge;
class QWidget;

class TViewWindows {
public:
    // The menu goes into MenuBar before Before; Scene gives the parameters for exports.
    TViewWindows(QMenuBar& MenuBar, QAction* Before, const TFieldModel& Model, TRWSettings& Settings,
                 std::function<std::vector<TNamedValue>()> Scene, QWidget* Owner);

    // Refills the windows that are shown.
    void ModelBuilt();
    // Reads or writes which windows are wanted.
    void RWOptions(bool Save);
    // Opens the windows the settings asked for.
    void OpenWanted();
    void SurfaceCharge1Click();

    TfSurfaceCharge* SurfaceCharge() const { return fSurfaceCharge; }

    QMenu* View1;
    QAction* SurfaceCharge1;

private:
    const TFieldModel& FModel;
    TRWSettings& FSettings;
    std::function<std::vector<TNamedValue>()> FScene;
    QWidget* FOwner;
    TfSurfaceCharge* fSurfaceCharge = nullptr;
};
