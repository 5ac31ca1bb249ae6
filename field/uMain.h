// The main window: the row of parameter boxes, the zoomable field picture, and the menu that
// shows the Results window.
#pragma once

#include "uDForm.h"
#include "uMain_Lines.h"
#include "uMain_Model.h"
#include "uMain_Export.h"
#include "uMain_Fine.h"
#include "uMain_RangeChoice.h"
#include "uMain_Painter.h"
#include "uMain_PictureSize.h"
#include "uScene.h"
#include "uScene_History.h"
#include "uDIniFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class TDImage;
class TDLabel;
class TExactSwitch;
class TFlowRow;
class TRWSettings;
class TfResults;
class TFieldDrag;
class TViewWindows;
class TPictureStrips;
class TViewChoiceMenu;
class TRangeBoxes;

class TfMain : public TDForm {
public:
    // Settings holds the window's state between runs; it must outlive the window.
    explicit TfMain(TRWSettings& Settings, QWidget* Parent = nullptr);
    ~TfMain() override;

    // The field model that the picture and the Results window show.
    const TFieldModel& Model() const { return FModel; }
    TfResults* Results() const { return fResults; }
    // The View menu's plot windows.
    TViewWindows& Views() const { return *FViews; }
    // The rulers and the colour legend round the picture.
    TPictureStrips& Strips() const { return *FStrips; }
    TViewChoiceMenu& ViewChoices() const { return *FViewChoices; }
    // The boxes of the user's colour range; null until the range is first chosen.
    TRangeBoxes* RangeBoxes() const { return FRangeBoxes; }

    // Event handlers. ComboBoxChange and ComboBoxZoomChange raise EConvertError for a faulty
    // box; the model and the picture then stay as they were. Typing does not call them
    // directly: it marks a faulty box and goes on (see ConnectHandlers).
    void ComboBoxChange();
    void ComboBoxZoomChange();
    void ScrollImageMZoomChange();
    void Results1Click();
    // Switches between the image charges and the exact solution.
    void Exact1Click();
    void ScrollImageMFill();
    void FinePicture1Click();
    // Ask for a file, then save; failures are reported.
    void SavePicture1Click();
    void SaveResults1Click();
    void SaveValues1Click();

    // The picture (the visible frame, the whole model at the current zoom, or the visible frame
    // at a size of its own) as PNG, SVG or PDF by FileName's extension (PNG for any other), the
    // parameters and Results figures as CSV, and the value grid of the visible frame or the whole
    // model as CSV, each replacing FileName only when complete.
    bool SavePicture(const QString& FileName, bool Whole);
    bool SavePicture(const QString& FileName, const TPictureSize& Size);
    bool SaveResults(const QString& FileName);
    bool SaveValues(const QString& FileName, bool Whole);
    // What a picture of Size shows, with the window's lines and mode.
    TPictureExport PictureExport(const TPictureSize& Size) const;

    // The frame the view shows: zoom, offsets, view mode and colour scale.
    TFieldFrame CurrentFrame() const;
    // The parameters as last read from the boxes.
    const TFieldInputs& Inputs() const { return FInputs; }
    // Shows the read-out of the back buffer's pixel; ClearReadOut empties it.
    void ShowReadOut(QPoint Pixel);
    void ClearReadOut();
    // The fine picture waits for its background frame.
    bool Refining() const { return FFine.Refining(); }
    // A change is not yet on screen as the finished frame it asked for.
    bool AwaitingFrame() const { return FWaitStart.has_value(); }

    // Reads or writes the window's settings.
    void RWOptions(bool Save);

    // The scene the window shows: the boxes' texts, the values they last gave, the view and the
    // options.
    TScene Scene() const;
    // The scene file shown, empty for the unnamed scene of the settings, and whether the shown
    // scene differs from it.
    QString SceneFile() const { return FSceneFile; }
    bool SceneModified() const;
    const TSceneHistory& History() const { return FHistory; }
    // Opens a scene file, or the scene a saved PNG or SVG picture carries, after asking about
    // unsaved changes; a faulty file is reported and changes nothing. False when nothing was
    // opened.
    bool OpenScene(const QString& FileName);
    // Saves the shown scene; a failure keeps the old file and is reported.
    bool SaveScene(const QString& FileName);
    void NewScene1Click();
    void OpenScene1Click();
    void SaveScene1Click();
    void SaveSceneAs1Click();
    void Undo1Click();
    void Redo1Click();
    void ChoosePreset(int Index);
    // A finished drag is one step of the history.
    void SceneDragged(const QString& Name);
    // Shows a scene as typed boxes would, without a step of the history (a drag in progress).
    void ShowScene(const TScene& New) { ApplyScene(New); }
    // Some parameter box holds a text that does not convert.
    bool AnyBoxFaulty() const;

    QFrame* PanelInput;
    TFlowRow* FInputFlow;
    TDLabel *LabelAlpha, *LabelEpsilon, *LabelA, *LabelB, *LabelTau, *LabelWire, *LabelZoom, *ViewLabel, *LabelTim;
    QComboBox *ComboBoxAlpha, *ComboBoxEpsilonR, *ComboBoxXA, *ComboBoxYA, *ComboBoxXB, *ComboBoxYB;
    QComboBox *ComboBoxTau, *ComboBoxWireR, *ComboBoxZoom, *ComboBoxView, *ComboBoxShow;
    QFrame* PanelM;
    TDImage* ScrollImageM;
    // The line under the picture: the problem of a box being typed into, else what the
    // scene's figures should be read with.
    QLabel* LabelNotice;
    TExactSwitch* ButtonExact;
    // The line under the notice: position and field under the mouse.
    QLabel* LabelReadOut;
    QMenuBar* MainMenu1;
    QMenu *File1, *Edit1, *Options1, *Presets1, *Help1, *RecentScenes1;
    QAction *NewScene1, *OpenScene1, *SaveScene1, *SaveSceneAs1, *Undo1, *Redo1;
    QAction* Results1;
    QAction* Exact1;
    QAction *EquipotentialLines1, *FieldLines1;
    QAction *FinePicture1, *SavePicture1, *SaveResults1, *SaveValues1;

protected:
    // The settings are written while the Results window is still shown, so that closing the
    // program does not clear its check mark.
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // One of the eight parameter boxes: its settings key and the limits of its value, in
    // the order the boxes are read.
    struct TParameterBox {
        QComboBox* Box;
        // Its entry of SceneParameters: the key and the limits.
        const TSceneParameter* Parameter;
    };

    void CreateInputRow();
    void CreateNoticeLine();
    void CreatePicture();
    void CreateMenu();
    void CreateSceneMenus();
    bool OpenPictureScene(const QString& Path);
    void CreatePresetsMenu();
    // The one step that puts a scene into the window: the boxes, the options and the view take
    // it, the parameters are read as typed ones are, and the model and the picture follow.
    void ApplyScene(const TScene& New);
    // The colour range's boxes and items follow the choices: the boxes appear when a typed range
    // is chosen and show its limits and their problems.
    void ApplyRangeChoice(const TScene& New, TColorRange Before);
    void ShowRangeBoxes();
    // Applies New; unless a box is faulty it becomes the scene, one step of the history named
    // Name (joined with the previous one of the same Source).
    void ChangeScene(const TScene& New, const QString& Name, const QString& Source = {});
    // Shows a scene of the history, if there is one.
    void ShowStep(const std::optional<TScene>& Step);
    // Shows New as a scene of its own: a new history, saved as File.
    void StartScene(const TScene& New, const QString& File, const TKeys& Unknown);
    void UpdateSceneCommands();
    void UpdateRecentScenes();
    void AddRecentScene(const QString& FileName);
    // Asks Save / Discard / Cancel for unsaved changes of a named scene; false for Cancel.
    bool MayLeaveScene();
    void RWScenes(bool Save);
    // Ctrl+Z in a box undoes its own typing while it has some; otherwise the scene's step.
    bool BoxOwnsShortcut(QObject* Watched, QEvent* Event) const;
    void CreateReadOutLine();
    void CreateAccessibility();
    void FollowMouse(QObject* Watched, QEvent* Event);
    void ConnectHandlers();
    TDLabel* AddLabel(const char* Name, QRect Place, const QString& Caption);
    QComboBox* AddComboBox(const char* Name, QRect Place, const QString& Text, const QStringList& Items = {});
    QComboBox* AddListBox(const char* Name, QRect Place, const QStringList& Items, int Index);
    // Reads every parameter box and marks each one; the model takes the values only when all
    // of them are valid, otherwise the first problem is raised.
    void ReadInputs();
    // The value of one box, raising its problem.
    static long double ReadBox(const TParameterBox& P);
    // Typing: a faulty box is marked, nothing interrupts; Enter raises the box's own problem.
    void TypedIntoBox();
    void TypedIntoZoom();
    void ConfirmBox(QObject* Box);
    // The name a box's problems are reported under: its settings key, or the zoom box's label.
    QString BoxName(const QComboBox* Box) const;
    void MarkBox(QComboBox* Box, const QString& Problem);
    void UpdateNotices();
    // A voltmeter probe was placed, moved or removed: the picture, the read-out and the Results.
    void ProbesChanged();

    TRWSettings& FSettings;
    TFieldModel FModel;
    std::array<TParameterBox, 8> FParameters;
    // What the figures of the current scene should be read with; empty for an ordinary scene.
    QString FSceneNotice;
    // The notice says the image charges do not solve the wedge: it offers the exact solution.
    bool FOfferExact = false;
    TFieldPainter FPainter;
    // The lines over the picture, computed on a helper thread for each new model or view; the
    // lines of the latest finished computation and the model generation they belong to.
    void PaintLines(const TFieldFrame& Frame);
    TLineWorker FLineWorker;
    quint64 FGeneration = 0;
    TFineView FFine;
    // The program clock when the user's latest change began to wait for its finished frame
    // (the change itself, or the first fill after it); empty once that frame is on screen.
    std::optional<std::int64_t> FWaitStart;
    void StartWaiting(std::int64_t T0);
    // The last fill made the frame the wait is for; the paint that shows it ends the wait.
    bool FFrameFinished = false;
    void ShowFrameTime();
    TFieldInputs FInputs{};
    // The inputs and the mode the model was last built from by a change of the boxes; empty
    // once it was built from anything else.
    std::optional<std::pair<TFieldInputs, bool>> FBuiltFrom;
    std::optional<QPoint> FReadOutPixel;
    // The files last saved to, and whether the picture was the whole model.
    QString FPictureFile = QStringLiteral("Corvane.png"), FResultsFile = QStringLiteral("Corvane.csv");
    QString FValuesFile = QStringLiteral("Corvane values.csv");
    int FPictureFilter = 0, FValuesFilter = 0;
    // The size the last picture was saved at; stored.
    TPictureSize FPictureSize;
    TfResults* fResults = nullptr;
    std::unique_ptr<TFieldDrag> FDrag;
    std::unique_ptr<TViewWindows> FViews;
    std::unique_ptr<TPictureStrips> FStrips;
    std::unique_ptr<TViewChoiceMenu> FViewChoices;
    TRangeBoxes* FRangeBoxes = nullptr;
    // The frames' colour mappings; its automatic range and last valid typed range are kept.
    mutable TRangeChoice FRangeChoice;
    bool FSaved = false;
    // The scene last taken (never with a faulty box), the history of the steps to it, the file
    // it belongs to with the keys of that file this version does not know, and the scene as
    // last opened or saved.
    TScene FScene, FSavedScene;
    TSceneHistory FHistory;
    QString FSceneFile;
    TKeys FSceneUnknown;
    QStringList FRecentScenes;
    bool FApplying = false;
};

// A command-line argument that names a file opens it as a scene in the window.
void RegisterSceneParam(TfMain& Main);
