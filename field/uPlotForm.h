// A plot window of the View menu: its menu item's check mark follows its visibility, it keeps
// its position, and it refills whenever it is shown.
#pragma once

#include "uDForm.h"

class QAction;
class TRWSettings;

class TPlotForm : public TDForm {
public:
    TPlotForm(QAction& ViewItem, TRWSettings& Settings, QWidget* Owner);

    // Recomputes what the window shows from the model.
    virtual void Fill() = 0;

protected:
    // Reads the stored position; called once the window's controls exist.
    void RestorePosition();
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    QAction& FViewItem;
    TRWSettings& FSettings;
};
