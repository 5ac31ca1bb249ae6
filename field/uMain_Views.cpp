/*
 * Builds the View menu and connects its three items to two plot windows and two tools that work on
 * the picture. The windows are made on first use and then only shown or hidden; rebuilds of the
 * model and changes of the profile refill those that are visible. The tools form a chain for mouse
 * presses, from the voltmeter to the profile tool to the owner given by the main window. Settings
 * are read first, and OpenWanted() then acts on the check marks they left.
 */
#include "uMain_Views.h"

#include "uMain.h"
#include "uMain_ProfileTool.h"
#include "uMain_Voltmeter.h"
#include "uProfile.h"
#include "uDImage.h"
#include "uRWForms.h"
#include "uSurfaceCharge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString ViewSection = QStringLiteral("Options");

QAction* AddItem(QMenu& Menu, const char* Name, const char* Caption)
{
    QAction* Item = Menu.addAction(QString::fromLatin1(Caption));
    Item->setObjectName(QString::fromLatin1(Name));
    Item->setCheckable(true);
    return Item;
}

} // namespace

// The main window's menu bar, its Help menu and its model must exist before this runs.
TViewWindows::TViewWindows(TfMain& Main, TImageDragOwner& Drag, TRWSettings& Settings)
    : FMain(Main), FSettings(Settings)
{
    View1 = new QMenu(QStringLiteral("View"), Main.MainMenu1);
    View1->setObjectName(QStringLiteral("View1"));
    Main.MainMenu1->insertMenu(Main.Help1->menuAction(), View1);
    SurfaceCharge1 = AddItem(*View1, "SurfaceCharge1", "Surface Charge");
    Profile1 = AddItem(*View1, "Profile1", "Profile");
    Voltmeter1 = AddItem(*View1, "Voltmeter1", "Voltmeter");
    // The tools get a function and not a frame, so they ask for the frame in use at each call.
    const auto Frame = [&Main] { return Main.CurrentFrame(); };
    FProfileTool = std::make_unique<TProfileTool>(*Profile1, Main.Model(), Frame, Drag);
    FProfileTool->OnChanged = [this] { ProfileChanged(); };
    // A Shift + drag draws a profile even while its window is closed: the window opens with it.
    FProfileTool->OnDrawn = [this] { Profile1Click(); };
    // The voltmeter takes the profile tool as its next drag owner, so the profile tool has to be
    // made before it.
    FVoltmeter = std::make_unique<TVoltmeter>(*Voltmeter1, Main.Model(), Frame, *FProfileTool);
    QObject::connect(SurfaceCharge1, &QAction::triggered, View1, [this] { SurfaceCharge1Click(); });
    QObject::connect(Profile1, &QAction::triggered, View1, [this] { Profile1Click(); });
    QObject::connect(Voltmeter1, &QAction::triggered, View1, [this] { FVoltmeter->ItemClicked(); });
}

// Defined here because the unique_ptr members need the complete tool types, which the header only
// declares.
TViewWindows::~TViewWindows() = default;

std::vector<TNamedValue> TViewWindows::Scene() const
{
    std::vector<TNamedValue> Scene = InputValues(FMain.Inputs());
    // The model's mode follows the inputs as one more value, 1 for exact and 0 otherwise.
    Scene.push_back({QStringLiteral("Exact"), FMain.Model().Exact ? 1.0L : 0.0L, QString()});
    return Scene;
}

TImageDragOwner& TViewWindows::DragOwner() const
{
    return *FVoltmeter;
}

void TViewWindows::ModelBuilt()
{
    if (fSurfaceCharge && fSurfaceCharge->isVisible())
        fSurfaceCharge->Fill();
    if (fProfile && fProfile->isVisible())
        fProfile->Fill();
}

void TViewWindows::ProfileChanged()
{
    if (fProfile && fProfile->isVisible())
        fProfile->Fill();
    // The segment is drawn over the picture, so the picture is repainted even when no profile
    // window is open.
    FMain.ScrollImageM->Invalidate();
}

void TViewWindows::Paint(TDBitmap& Bitmap, const TFieldFrame& Frame) const
{
    // The voltmeter paints second, so its probes lie over the profile segment.
    FProfileTool->Paint(Bitmap, Frame);
    FVoltmeter->Paint(Bitmap, Frame);
}

void TViewWindows::PictureMouse(std::optional<QPoint> Pixel)
{
    if (fProfile && fProfile->isVisible())
        fProfile->ShowMarker(Pixel ? FProfileTool->DistanceAlong(*Pixel) : std::nullopt);
}

void TViewWindows::RWOptions(bool Save)
{
    RWMenuItem(FSettings, ViewSection, *SurfaceCharge1, Save);
    RWMenuItem(FSettings, ViewSection, *Profile1, Save);
    RWMenuItem(FSettings, ViewSection, *Voltmeter1, Save);
    FProfileTool->RWOptions(FSettings, Save);
    FVoltmeter->RWOptions(FSettings, Save);
}

// The click handlers toggle, so this is to be called while the windows are still closed; a window
// already open would be hidden.
void TViewWindows::OpenWanted()
{
    if (SurfaceCharge1->isChecked())
        SurfaceCharge1Click();
    if (Profile1->isChecked())
        Profile1Click();
}

// The check mark follows the window (its show and hide events set it); the click only toggles.
void TViewWindows::SurfaceCharge1Click()
{
    if (!fSurfaceCharge)
        fSurfaceCharge = new TfSurfaceCharge(FMain.Model(), *SurfaceCharge1, FSettings, [this] { return Scene(); }, &FMain);
    fSurfaceCharge->setVisible(!fSurfaceCharge->isVisible());
}

// Opening the window without a segment makes the next drag on the picture draw one.
void TViewWindows::Profile1Click()
{
    if (!fProfile)
        fProfile = new TfProfile(FMain.Model(), *FProfileTool, *Profile1, FSettings, [this] { return Scene(); }, &FMain);
    fProfile->setVisible(!fProfile->isVisible());
    if (fProfile->isVisible() && !FProfileTool->Segment().Drawn)
        FProfileTool->DrawNext();
    // Repaints the picture on hiding as well as on showing.
    FMain.ScrollImageM->Invalidate();
}
