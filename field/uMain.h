// The main window: the row of parameter boxes, the zoomable field picture, and the menu that
// shows the Results window.
#pragma once

#include "uDForm.h"
#include "uMain_Model.h"
#include "uMain_Painter.h"

class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QMenuBar;
class TDImage;
class TDLabel;
class TRWSettings;
class TfResults;

class TfMain : public TDForm {
public:
    // Settings holds the window's state between runs; it must outlive the window.
    explicit TfMain(TRWSettings& Settings, QWidget* Parent = nullptr);
    ~TfMain() override;

    // The field model that the picture and the Results window show.
    const TFieldModel& Model() const { return FModel; }
    TfResults* Results() const { return fResults; }

    // Event handlers. ComboBoxChange and ComboBoxZoomChange raise EConvertError for a faulty
    // box; the model and the picture then stay as they were.
    void ComboBoxChange();
    void ComboBoxZoomChange();
    void ScrollImageMZoomChange();
    void Results1Click();
    void ScrollImageMFill();

    // Reads or writes the window's settings.
    void RWOptions(bool Save);

    QFrame* PanelInput;
    TDLabel *LabelAlpha, *LabelEpsilon, *LabelA, *LabelB, *LabelTau, *LabelWire, *LabelZoom, *ViewLabel, *LabelTim;
    QComboBox *ComboBoxAlpha, *ComboBoxEpsilonR, *ComboBoxXA, *ComboBoxYA, *ComboBoxXB, *ComboBoxYB;
    QComboBox *ComboBoxTau, *ComboBoxWireR, *ComboBoxZoom, *ComboBoxView, *ComboBoxShow;
    QFrame* PanelM;
    TDImage* ScrollImageM;
    QMenuBar* MainMenu1;
    QMenu *File1, *Options1, *Help1;
    QAction* Results1;

protected:
    // The settings are written while the Results window is still shown, so that closing the
    // program does not clear its check mark.
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateInputRow();
    void CreatePicture();
    void CreateMenu();
    void ConnectHandlers();
    TDLabel* AddLabel(const char* Name, QRect Place, const QString& Caption);
    QComboBox* AddComboBox(const char* Name, QRect Place, const QString& Text, const QStringList& Items = {});
    QComboBox* AddListBox(const char* Name, QRect Place, const QStringList& Items, int Index);
    // Reads every parameter box; the model takes the values only when all of them are valid.
    void ReadInputs();
    void ShowCapNotice();

    TRWSettings& FSettings;
    TFieldModel FModel;
    TFieldPainter FPainter;
    TfResults* fResults = nullptr;
    bool FSaved = false;
};
