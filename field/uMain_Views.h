// The main window's View menu: the plot windows it opens, which follow every rebuild of the
// model, and the voltmeter on the picture.
#pragma once

#include "uMain_Export.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;
class TImageDragOwner;
class TRWSettings;
class TVoltmeter;
class TfMain;
class TfSurfaceCharge;

class TViewWindows {
public:
    // The menu goes into the main window's menu bar before Help; Drag takes the presses on the
    // picture that are no probe's.
    TViewWindows(TfMain& Main, TImageDragOwner& Drag, TRWSettings& Settings);
    ~TViewWindows();

    // Refills the windows that are shown.
    void ModelBuilt();
    // Reads or writes which windows are wanted and the voltmeter's probes.
    void RWOptions(bool Save);
    // Opens the windows the settings asked for.
    void OpenWanted();
    void SurfaceCharge1Click();
    // The parameters as a plot's file records them, with the model's mode.
    std::vector<TNamedValue> Scene() const;

    TfSurfaceCharge* SurfaceCharge() const { return fSurfaceCharge; }
    TVoltmeter& Voltmeter() const { return *FVoltmeter; }

    QMenu* View1;
    QAction *SurfaceCharge1, *Voltmeter1;

private:
    TfMain& FMain;
    TRWSettings& FSettings;
    TfSurfaceCharge* fSurfaceCharge = nullptr;
    std::unique_ptr<TVoltmeter> FVoltmeter;
};
