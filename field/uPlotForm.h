// A plot window of the View menu: its menu item's check mark follows its visibility, it keeps
// its position, and it refills whenever it is shown.
#pragma once

#include "uDForm.h"

class QAction;
class QLabel;
class QVBoxLayout;
class TRWSettings;

class TPlotForm : public TDForm {
public:
    TPlotForm(QAction& ViewItem, TRWSettings& Settings, QWidget* Owner);

    // Recomputes what the window shows from the model.
    virtual void Fill() = 0;

    // Why figures are missing; hidden while there is nothing to say.
    QLabel* LabelNotice = nullptr;

protected:
    // Adds the notice line under the window's controls, translates the window and reads its
    // stored position; called once the controls exist.
    void FinishLayout(QVBoxLayout& Layout);
    // Shows Text in the notice line; empty hides it.
    void ShowNotice(const QString& Text);
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    QAction& FViewItem;
    TRWSettings& FSettings;
};
