#include "uMain_Views.h"

#include "uMain.h"
#include "uMain_Voltmeter.h"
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

TViewWindows::TViewWindows(TfMain& Main, TImageDragOwner& Drag, TRWSettings& Settings)
    : FMain(Main), FSettings(Settings)
{
    View1 = new QMenu(QStringLiteral("View"), Main.MainMenu1);
    View1->setObjectName(QStringLiteral("View1"));
    Main.MainMenu1->insertMenu(Main.Help1->menuAction(), View1);
    SurfaceCharge1 = AddItem(*View1, "SurfaceCharge1", "Surface Charge");
    Voltmeter1 = AddItem(*View1, "Voltmeter1", "Voltmeter");
    FVoltmeter = std::make_unique<TVoltmeter>(*Voltmeter1, Main.Model(), [&Main] { return Main.CurrentFrame(); }, Drag);
    QObject::connect(SurfaceCharge1, &QAction::triggered, View1, [this] { SurfaceCharge1Click(); });
    QObject::connect(Voltmeter1, &QAction::triggered, View1, [this] { FVoltmeter->ItemClicked(); });
}

TViewWindows::~TViewWindows() = default;

std::vector<TNamedValue> TViewWindows::Scene() const
{
    std::vector<TNamedValue> Scene = InputValues(FMain.Inputs());
    Scene.push_back({QStringLiteral("Exact"), FMain.Model().Exact ? 1.0L : 0.0L, QString()});
    return Scene;
}

void TViewWindows::ModelBuilt()
{
    if (fSurfaceCharge && fSurfaceCharge->isVisible())
        fSurfaceCharge->Fill();
}

void TViewWindows::RWOptions(bool Save)
{
    RWMenuItem(FSettings, ViewSection, *SurfaceCharge1, Save);
    RWMenuItem(FSettings, ViewSection, *Voltmeter1, Save);
    FVoltmeter->RWOptions(FSettings, Save);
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
        fSurfaceCharge = new TfSurfaceCharge(FMain.Model(), *SurfaceCharge1, FSettings, [this] { return Scene(); }, &FMain);
    fSurfaceCharge->setVisible(!fSurfaceCharge->isVisible());
}
