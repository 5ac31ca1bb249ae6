/*
 * Ties a plot window's visibility to its menu item, its contents and its stored position. A
 * derived class creates its controls and then calls FinishLayout; from then on showing the window
 * refills it and hiding it saves the position.
 */
#include "uPlotForm.h"

#include "uRWForms.h"
#include "uTranslateHook.h"

#include <QAction>
#include <QHideEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QShowEvent>

TPlotForm::TPlotForm(QAction& ViewItem, TRWSettings& Settings, QWidget* Owner)
    : TDForm(Owner), FViewItem(ViewItem), FSettings(Settings)
{
    setWindowFlags(Qt::Window);
}

void TPlotForm::FinishLayout(QVBoxLayout& Layout)
{
    // ShowNotice, and so a Fill that uses it, needs this label. It is created before
    // TranslateWindow so that the translation finds it too.
    LabelNotice = new QLabel(this);
    LabelNotice->setObjectName(QStringLiteral("LabelNotice"));
    LabelNotice->setWordWrap(true);
    LabelNotice->hide();
    Layout.addWidget(LabelNotice);
    TranslateWindow(this);
    RWFormPos(FSettings, *this, false);
}

void TPlotForm::ShowNotice(const QString& Text)
{
    LabelNotice->setText(Text);
    LabelNotice->setVisible(!Text.isEmpty());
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
