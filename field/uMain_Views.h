// The main window's View menu: the plot windows it opens, which follow every rebuild of the
// model, and the voltmeter on the picture.
#pragma once

#include "uMain_Export.h"

#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class TImageDragOwner;
class TRWSettings;
class TVoltmeter;
class TDBitmap;
class TProfileTool;
class TfProfile;
struct TFieldFrame;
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
    void Profile1Click();
    // The marks over the picture: the probes and the profile segment.
    void Paint(TDBitmap& Bitmap, const TFieldFrame& Frame) const;
    // The mouse over the picture at a back-buffer pixel, or gone from it: the profile's marker
    // follows it along the segment.
    void PictureMouse(std::optional<QPoint> Pixel);
    // The parameters as a plot's file records them, with the model's mode.
    std::vector<TNamedValue> Scene() const;

    TfSurfaceCharge* SurfaceCharge() const { return fSurfaceCharge; }
    TfProfile* Profile() const { return fProfile; }
    TVoltmeter& Voltmeter() const { return *FVoltmeter; }
    TProfileTool& ProfileTool() const { return *FProfileTool; }
    // The first of the picture's drag owners: the voltmeter, then the profile, then the wires.
    TImageDragOwner& DragOwner() const;

    QMenu* View1;
    QAction *SurfaceCharge1, *Profile1, *Voltmeter1;

private:
    TfMain& FMain;
    TRWSettings& FSettings;
    void ProfileChanged();

    TfSurfaceCharge* fSurfaceCharge = nullptr;
    TfProfile* fProfile = nullptr;
    std::unique_ptr<TProfileTool> FProfileTool;
    std::unique_ptr<TVoltmeter> FVoltmeter;
};
