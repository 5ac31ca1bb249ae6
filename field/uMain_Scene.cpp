// The main window as the view of a scene: its menus, the one step that applies a scene, the
// history of the steps and the presets.
#include "uMain.h"

#include "uDImage.h"
#include "uMain_RangeBoxes.h"
#include "uMain_ViewChoices.h"
#include "uScene_Presets.h"
#include "uTranslateHook.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The menu owns the action it creates, so the pointer handed back is good only as long as Menu
// lives.
QAction* AddItem(QMenu& Menu, const char* Name, const char* Caption)
{
    QAction* Item = Menu.addAction(QString::fromUtf8(Caption));
    Item->setObjectName(QLatin1String(Name));
    return Item;
}

} // namespace

// File1 and Edit1 must exist before this runs. The texts of Undo1 and Redo1 are just first
// captions: UpdateSceneCommands replaces them with the name of the step and switches the items on
// and off.
void TfMain::CreateSceneMenus()
{
    NewScene1 = AddItem(*File1, "NewScene1", "New Scene");
    OpenScene1 = AddItem(*File1, "OpenScene1", "Open Scene...");
    OpenScene1->setShortcut(QKeySequence::Open);
    RecentScenes1 = File1->addMenu(QStringLiteral("Recent Scenes"));
    RecentScenes1->setObjectName(QStringLiteral("RecentScenes1"));
    SaveScene1 = AddItem(*File1, "SaveScene1", "Save Scene");
    SaveScene1->setShortcut(QKeySequence::Save);
    SaveSceneAs1 = AddItem(*File1, "SaveSceneAs1", "Save Scene As...");
    File1->addSeparator();
    Undo1 = AddItem(*Edit1, "Undo1", "Undo");
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = AddItem(*Edit1, "Redo1", "Redo");
    // BoxOwnsShortcut tests for Ctrl+Y by hand to match the second of these keys; a change here
    // has to be made there too.
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(NewScene1, &QAction::triggered, this, [this] { NewScene1Click(); });
    connect(OpenScene1, &QAction::triggered, this, [this] { OpenScene1Click(); });
    connect(SaveScene1, &QAction::triggered, this, [this] { SaveScene1Click(); });
    connect(SaveSceneAs1, &QAction::triggered, this, [this] { SaveSceneAs1Click(); });
    connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });
    connect(Redo1, &QAction::triggered, this, [this] { Redo1Click(); });
}

void TfMain::CreatePresetsMenu()
{
    Presets1 = MainMenu1->addMenu(QStringLiteral("Presets"));
    Presets1->setObjectName(QStringLiteral("Presets1"));
    // Each item keeps its index by value for ChoosePreset, while the object names count from 1:
    // index 0 becomes "Preset1".
    for (int I = 0; I < int(ScenePresets().size()); ++I) {
        QAction* Item = Presets1->addAction(QString::fromUtf8(ScenePresets()[I].Name));
        Item->setObjectName(QStringLiteral("Preset%1").arg(I + 1));
        connect(Item, &QAction::triggered, this, [this, I] { ChoosePreset(I); });
    }
}

// Builds the scene from the controls as they stand, not from FScene. ChangeScene, ShowStep and
// StartScene call it again after ApplyScene, so what they keep is what the controls took, for
// instance a View already clamped, and not what was asked for.
TScene TfMain::Scene() const
{
    TScene S;
    for (int I = 0; I < spCount; ++I) {
        S.Texts[I] = FParameters[I].Box->currentText();
        S.Values[I] = FInputs[I];
    }
    S.Zoom = ScrollImageM->Zoom();
    S.OffsetX = ScrollImageM->GetImageOffset().x();
    S.OffsetY = ScrollImageM->GetImageOffset().y();
    S.DisplayMode = int(ScrollImageM->DisplayMode());
    S.View = ComboBoxView->currentIndex();
    S.Show = ComboBoxShow->currentIndex();
    S.Exact = Exact1->isChecked();
    S.FinePicture = FinePicture1->isChecked();
    S.EquipotentialLines = EquipotentialLines1->isChecked();
    S.FieldLines = FieldLines1->isChecked();
    S.Choices = FViewChoices->Choices();
    return S;
}

// Only what differs is written, so that the box being typed into keeps its cursor.
void TfMain::ApplyScene(const TScene& New)
{
    // Stays true until the last line, while the setters below send their change signals. The box
    // texts are the exception: they are written with signals blocked.
    FApplying = true;
    for (int I = 0; I < spCount; ++I) {
        QComboBox* Box = FParameters[I].Box;
        if (Box->currentText() == New.Texts[I])
            continue;
        // Without the blocker each box would report its new text while later boxes still hold the
        // old scene's. TypedIntoBox is called once below instead, when all the texts are in place.
        const QSignalBlocker Blocker(Box);
        Box->setEditText(New.Texts[I]);
        Box->lineEdit()->setCursorPosition(0);
    }
    // A scene can come from a file with any number in it. An index outside the list would leave
    // the box without a selection, so -3 becomes 0 and one too high becomes the last allowed.
    ComboBoxView->setCurrentIndex(std::clamp(New.View, 0, MaxSceneView));
    ComboBoxShow->setCurrentIndex(std::clamp(New.Show, 0, MaxSceneShow));
    Exact1->setChecked(New.Exact);
    FinePicture1->setChecked(New.FinePicture);
    EquipotentialLines1->setChecked(New.EquipotentialLines);
    FieldLines1->setChecked(New.FieldLines);
    // Has to be read before SetChoices overwrites it: ApplyRangeChoice needs the old choice to
    // tell a switch to typed limits from a scene that had them already.
    const TColorRange RangeBefore = FViewChoices->Choices().ColorRange;
    FViewChoices->SetChoices(New.Choices);
    ApplyRangeChoice(New, RangeBefore);
    if (!New.FinePicture)
        FFine.Stop();
    // With a faulty box the model keeps its last valid values; it takes the new mode all the same.
    if (FModel.Exact != New.Exact) {
        FModel.Exact = New.Exact;
        FModel.BuildCharges();
    }
    TypedIntoBox();
    // The view's range follows the new model before the offsets are set.
    ScrollImageM->SetUserArea(PictureUserArea(FModel));
    const double Zoom = ScrollImageM->Zoom();
    // Clamped before the cast, so that a number from a file cannot become a mode outside dmCustom
    // to dmFitHeight.
    const TDisplayMode Mode = TDisplayMode(std::clamp(New.DisplayMode, int(dmCustom), int(dmFitHeight)));
    if (Mode != ScrollImageM->DisplayMode())
        ScrollImageM->SetDisplayMode(Mode);
    // The scene's zoom and offset are applied in the custom mode alone. The zoom goes first, as
    // the offset compared and scrolled to next belongs to it.
    if (Mode == dmCustom) {
        ScrollImageM->SetZoom(New.Zoom);
        // An unchanged offset leaves one the settings still hold for the first layout.
        if (ScrollImageM->GetImageOffset() != QPoint(New.OffsetX, New.OffsetY))
            ScrollImageM->ScrollTo(New.OffsetX, New.OffsetY);
    }
    // The zoom box follows a new zoom; a zoom being typed stays as it is otherwise.
    if (ScrollImageM->Zoom() != Zoom)
        ScrollImageMZoomChange();
    ScrollImageM->Invalidate();
    FApplying = false;
}

void TfMain::ApplyRangeChoice(const TScene& New, TColorRange Before)
{
    const TViewChoices& C = New.Choices;
    // Decades are a scale of the field strength: with the potential the item rests, the choice
    // is kept and the potential is shown with the fixed range.
    FViewChoices->ColorRangeLogarithmic1->setEnabled(New.View == vmE);
    // The boxes open only on the change into a choice with typed limits. Going from crUser to
    // crLogarithmic, or undoing within one of them, does not bring back boxes that were hidden.
    const bool Typed = C.ColorRange == crUser || C.ColorRange == crLogarithmic;
    if (Typed && Before != crUser && Before != crLogarithmic)
        ShowRangeBoxes();
    if (!FRangeBoxes)
        return;
    FRangeBoxes->ShowChoices(C);
    if (!Typed)
        FRangeBoxes->hide();
}

void TfMain::ShowRangeBoxes()
{
    // Made on first use and then kept, as a child of the window. OnTyped reads the scene afresh at
    // each call, so typed limits join whatever else has changed since the boxes were opened.
    if (!FRangeBoxes) {
        FRangeBoxes = new TRangeBoxes(this);
        FRangeBoxes->OnTyped = [this](const QString& Minimum, const QString& Maximum) {
            TScene S = Scene();
            S.Choices.RangeMin = Minimum;
            S.Choices.RangeMax = Maximum;
            ChangeScene(S, TranslateText(QStringLiteral("Colour Range")));
        };
        FRangeBoxes->ShowChoices(FViewChoices->Choices());
    }
    FRangeBoxes->show();
    FRangeBoxes->raise();
}

// A box's tooltip doubles as its fault mark: any text in it counts as a fault. Giving a parameter
// box a tooltip for another purpose would stop ChangeScene from recording steps.
bool TfMain::AnyBoxFaulty() const
{
    return std::any_of(FParameters.begin(), FParameters.end(),
                       [](const TParameterBox& P) { return !P.Box->toolTip().isEmpty(); });
}

// Applies first and records afterwards. While a box is faulty FScene stays at the last good scene,
// so the next good one makes a single step from there, without the faulty texts between. A change
// that SameContent does not count still updates FScene but adds no step.
void TfMain::ChangeScene(const TScene& New, const QString& Name, const QString& Source)
{
    const TScene Before = FScene;
    ApplyScene(New);
    if (!AnyBoxFaulty()) {
        FScene = Scene();
        if (!FScene.SameContent(Before))
            FHistory.Record(Before, FScene, Name, Source);
    }
    UpdateSceneCommands();
}

void TfMain::SceneDragged(const QString& Name)
{
    // The controls hold the result of the drag already; FScene still holds the state before it,
    // and the step is recorded from that difference.
    ChangeScene(Scene(), Name);
}

void TfMain::Undo1Click()
{
    ShowStep(FHistory.Undo(FScene));
}

void TfMain::Redo1Click()
{
    ShowStep(FHistory.Redo(FScene));
}

// The view stays where it is: undo steps back through what the scene shows, not where it is
// looked at.
void TfMain::ShowStep(const std::optional<TScene>& Step)
{
    // An empty Step means there was nothing to go to. FScene is set without a call of Record, so
    // undo and redo add no steps of their own.
    if (Step) {
        ApplyScene(Step->WithViewOf(Scene()));
        FScene = Scene();
    }
    UpdateSceneCommands();
}

// True leaves the key to the box, false lets the window's undo or redo have it. A box first takes
// back its own typing, and only when its line edit has nothing left does the key reach the scene's
// history. Event must be a key event, as the cast does not check it.
bool TfMain::BoxOwnsShortcut(QObject* Watched, QEvent* Event) const
{
    const auto* Key = static_cast<QKeyEvent*>(Event);
    const bool IsUndo = Key->matches(QKeySequence::Undo);
    const bool IsRedo = Key->matches(QKeySequence::Redo) ||
                        QKeySequence(Key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
    if (!IsUndo && !IsRedo)
        return true;
    const auto* Box = qobject_cast<const QComboBox*>(Watched);
    if (!Box || !Box->lineEdit())
        return true;
    return IsUndo ? Box->lineEdit()->isUndoAvailable() : Box->lineEdit()->isRedoAvailable();
}

void TfMain::ChoosePreset(int Index)
{
    // PresetScene gets the current scene as its base, and the result goes through ChangeScene like
    // any other edit, so choosing a preset can be undone.
    if (Index < 0 || Index >= int(ScenePresets().size()))
        return;
    const TScenePreset& P = ScenePresets()[size_t(Index)];
    ChangeScene(PresetScene(P, Scene()), TranslateText(QStringLiteral("Preset %1")).arg(TranslateText(QString::fromUtf8(P.Name))));
    const QString Note = TranslateText(QString::fromUtf8(P.Note));
    LabelNotice->setText(FSceneNotice.isEmpty() ? Note : Note + u' ' + FSceneNotice);
    LabelNotice->setToolTip(LabelNotice->text());
}
