#include "uMain_Views.h"

#include "uRWForms.h"
#include "uSurfaceCharge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString ViewSection = QStringLiteral("Options");

} // namespace

TViewWindows::TViewWindows(QMenuBar& MenuBar, QAction* Before, const TFieldModel& Model, TRWSettings& Settings,
                           std::function<std::vector<TNamedValue>()> Scene, QWidget* Owner)
    : FModel(Model), FSettings(Settings), FScene(std::move(Scene)), FOwner(Owner)
{
    View1 = new QMenu(QStringLiteral("View"), &MenuBar);
    View1->setObjectName(QStringLiteral("View1"));
    MenuBar.insertMenu(Before, View1);
    SurfaceCharge1 = View1->addAction(QStringLiteral("Surface Charge"));
    SurfaceCharge1->setObjectName(QStringLiteral("SurfaceCharge1"));
    SurfaceCharge1->setCheckable(true);
    QObject::connect(SurfaceCharge1, &QAction::triggered, View1, [this] { SurfaceCharge1Click(); });
}

void TViewWindows::ModelBuilt()
{
    if (fSurfaceCharge && fSurfaceCharge->isVisible())
        fSurfaceCharge->Fill();
}

void TViewWindows::RWOptions(bool Save)
{
    RWMenuItem(FSettings, ViewSection, *SurfaceCharge1, Save);
}

void TViewWindows::OpenWanted()
{
    if (SurfaceCharge1->isChecked())
        SurfaceCharge1Click();
}

// The check mark follows the window (its show and hide events set it); the click only toggles.
void TViewWindows::SurfaceCharge1Click()
{
    if (!fSurfaceCharge)
        fSurfaceCharge = new TfSurfaceCharge(FModel, *SurfaceCharge1, FSettings, FScene, FOwner);
    fSurfaceCharge->setVisible(!fSurfaceCharge->isVisible());
}
