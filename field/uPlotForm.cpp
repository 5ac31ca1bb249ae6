#include "uPlotForm.h"

#include "uRWForms.h"

#include <QAction>
#include <QHideEvent>
#include <QShowEvent>

TPlotForm::TPlotForm(QAction& ViewItem, TRWSettings& Settings, QWidget* Owner)
    : TDForm(Owner), FViewItem(ViewItem), FSettings(Settings)
{
    setWindowFlags(Qt::Window);
}

void TPlotForm::RestorePosition()
{
    RWFormPos(FSettings, *this, false);
}

// Minimising and restoring come as spontaneous events; the window stays shown then.
void TPlotForm::showEvent(QShowEvent* Event)
{
    TDForm::showEvent(Event);
    if (Event->spontaneous())
        return;
    FViewItem.setChecked(true);
    Fill();
}

void TPlotForm::hideEvent(QHideEvent* Event)
{
    TDForm::hideEvent(Event);
    if (Event->spontaneous())
        return;
    FViewItem.setChecked(false);
    RWFormPos(FSettings, *this, true);
}
