// The find dialog: edits a grid's text filter while it is open, every change filtering the grid
// at once; closing it clears the filter again.
#pragma once

#include "uDForm.h"

class QCheckBox;
class QComboBox;
class TDButton;
class TRWSettings;
class TTextFilter;

class TfFindDialog : public TDForm {
public:
    // Settings may be null: the dialog then keeps nothing between uses.
    TfFindDialog(TTextFilter& Filter, TRWSettings* Settings, QWidget* Parent = nullptr);

    QComboBox* cbPattern;
    QCheckBox* cbIgnoreCaseSensitive;
    QCheckBox* cbIgnoreDiacriticMarks;
    QCheckBox* cbWholeWordsOnly;
    QCheckBox* cbInteligentMode;
    TDButton* ButtonOk;
    TDButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void CreateControls();
    QCheckBox* MakeCheckBox(const char* Name, const QString& Caption, int Top, bool Checked);
    void RWOptions(bool Save);
    void TakeOptions();
    void OkClick();

    TTextFilter& FTextFilter;
    TRWSettings* FSettings;
};

// Shows a new find dialog on Filter, owned by Owner, without waiting.
TfFindDialog* ShowFindDialog(TTextFilter& Filter, TRWSettings* Settings, QWidget* Owner);

// Lets the grid views open this dialog on Ctrl+F, with Settings (may be null) for its options.
void InstallFindDialog(TRWSettings* Settings);
