// The main window's scene files: the title that names the scene, opening, saving and the
// question before unsaved changes are left, the recent scenes and the command line's files.
#include "uMain.h"

#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uMain_ScenePicture.h"
#include "uMsg.h"
#include "uParams.h"
#include "uScene_File.h"
#include "uTranslateHook.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

namespace {

// Also the number of settings entries, Recent1 to Recent8, that RWScenes reads and writes.
constexpr int MaxRecentScenes = 8;
const QString ScenesSection = QStringLiteral("Scenes");

QString SceneFilter()
{
    return MakeFilter(QStringLiteral("Corvane Scene"), {SceneFileExtension}) + QLatin1Char('|') +
           MakeFilter(QStringLiteral("PNG Picture"), {QStringLiteral("png")}) + QLatin1Char('|') +
           MakeFilter(QStringLiteral("SVG Drawing"), {QStringLiteral("svg")}) + QLatin1Char('|') +
           MakeFilter(QStringLiteral("PDF Document"), {QStringLiteral("pdf")});
}

} // namespace

// A scene without a file does not count as modified, whatever was changed in it, so MayLeaveScene
// asks nothing about it and the title gets no star.
bool TfMain::SceneModified() const
{
    return !FSceneFile.isEmpty() && !FScene.SameContent(FSavedScene);
}

// Brings the title and both history items in line with the state; whatever changes FScene,
// FSceneFile or FHistory calls it last. A changed scene in "Two.Wires.corvane" is titled
// "*Two.Wires - Corvane", since just the last suffix is cut.
void TfMain::UpdateSceneCommands()
{
    QString Title = QStringLiteral("Corvane");
    if (!FSceneFile.isEmpty())
        Title = QFileInfo(FSceneFile).completeBaseName() + QStringLiteral(" - ") + Title;
    if (SceneModified())
        Title.prepend(u'*');
    SetCaption(Title);
    Undo1->setEnabled(FHistory.CanUndo());
    Undo1->setText(FHistory.CanUndo() ? TranslateText(QStringLiteral("Undo %1")).arg(FHistory.UndoName())
                                      : TranslateText(QStringLiteral("Undo")));
    Redo1->setEnabled(FHistory.CanRedo());
    Redo1->setText(FHistory.CanRedo() ? TranslateText(QStringLiteral("Redo %1")).arg(FHistory.RedoName())
                                      : TranslateText(QStringLiteral("Redo")));
}

void TfMain::StartScene(const TScene& New, const QString& File, const TKeys& Unknown)
{
    ApplyScene(New);
    // Read back from the controls, so that a value adjusted while it was applied does not make a
    // freshly opened scene look modified.
    FScene = FSavedScene = Scene();
    FSceneFile = File;
    FSceneUnknown = Unknown;
    // The old steps belong to the scene just left; kept, they would let undo bring its content
    // back under the new file's name.
    FHistory.Clear();
    UpdateSceneCommands();
}

// True when the current scene may be replaced. The answers count in the order of the buttons: 0
// saves, and a failed save keeps the scene; 1 leaves without saving; anything else stays.
bool TfMain::MayLeaveScene()
{
    if (!SceneModified())
        return true;
    const int Answer = MessageDialog(QStringLiteral("The scene %1 has changes that are not saved. Save them?"),
                                     {QDir::toNativeSeparators(FSceneFile)}, 0, MsgButtons({mbYes, mbNo, mbCancel}),
                                     mlConfirmation, false);
    if (Answer == 0)
        return SaveScene(FSceneFile);
    return Answer == 1;
}

void TfMain::NewScene1Click()
{
    if (MayLeaveScene())
        StartScene(DefaultScene(), QString(), {});
}

bool TfMain::OpenScene(const QString& FileName)
{
    // The absolute path lets SaveScene compare it with FSceneFile and lets the recent list
    // recognise a file opened before.
    const QString Path = QFileInfo(FileName).absoluteFilePath();
    if (IsScenePicture(Path))
        return OpenPictureScene(Path);
    TSceneFile File;
    QString Problem;
    // Read into locals before the question is asked, so a file that cannot be read neither asks
    // about unsaved changes nor touches the current scene.
    if (!ReadSceneFile(Path, File, Problem)) {
        ErrorMsg(QStringLiteral("The scene %1 cannot be opened. %2"), {QDir::toNativeSeparators(Path), Problem});
        return false;
    }
    if (!MayLeaveScene())
        return false;
    StartScene(File.Scene, Path, File.Unknown);
    AddRecentScene(Path);
    return true;
}

// A picture's scene opens as a new, unnamed scene: saving it never writes over the picture.
bool TfMain::OpenPictureScene(const QString& Path)
{
    TSceneValues Values;
    QString Problem;
    // The same order as in OpenScene: read, ask, start. The picture is not added to the recent
    // scenes.
    if (!ReadPictureScene(Path, Values, Problem)) {
        ErrorMsg(QStringLiteral("The scene %1 cannot be opened. %2"), {QDir::toNativeSeparators(Path), Problem});
        return false;
    }
    if (!MayLeaveScene())
        return false;
    StartScene(SceneOf(Values), QString(), {});
    return true;
}

bool TfMain::SaveScene(const QString& FileName)
{
    const QString Path = QFileInfo(FileName).absoluteFilePath();
    // The content is FScene, the last one without a faulty box, and just the view comes from the
    // controls. A faulty text still standing in a box is therefore not written.
    const TScene Shown = FScene.WithViewOf(Scene());
    // Keys the program did not know go back into the file they came from; under another path they
    // are left out, and forgotten once the write succeeds. A failed write returns before any state
    // changes, so the scene still counts as modified.
    if (!WriteSceneFile(Path, {Shown, Path == FSceneFile ? FSceneUnknown : TKeys()}))
        return false;
    if (Path != FSceneFile)
        FSceneUnknown.clear();
    FSceneFile = Path;
    FSavedScene = Shown;
    // Typing after a save is a step of its own, so that undo comes back to what was saved.
    FHistory.EndJoining();
    AddRecentScene(Path);
    UpdateSceneCommands();
    return true;
}

void TfMain::OpenScene1Click()
{
    // The dialog starts at the scene's own file, or for an unnamed scene at the most recent one,
    // if there is any.
    QString Name = FSceneFile.isEmpty() && !FRecentScenes.isEmpty() ? FRecentScenes.front() : FSceneFile;
    if (SelectFile(Name, QStringLiteral("Open Scene"), SceneFilter(), false))
        OpenScene(ExpandDir(Name));
}

void TfMain::SaveScene1Click()
{
    if (FSceneFile.isEmpty())
        SaveSceneAs1Click();
    else
        SaveScene(FSceneFile);
}

void TfMain::SaveSceneAs1Click()
{
    QString Name = FSceneFile.isEmpty() ? QStringLiteral("Scene.") + SceneFileExtension : FSceneFile;
    if (SelectFile(Name, QStringLiteral("Save Scene"), SceneFilter(), true))
        SaveScene(SceneFileName(ExpandDir(Name)));
}

void TfMain::AddRecentScene(const QString& FileName)
{
    // Removing first moves a known file to the front instead of listing it twice: adding C to A,
    // B, C gives C, A, B.
    FRecentScenes.removeAll(FileName);
    FRecentScenes.prepend(FileName);
    while (FRecentScenes.size() > MaxRecentScenes)
        FRecentScenes.removeLast();
    UpdateRecentScenes();
}

void TfMain::UpdateRecentScenes()
{
    RecentScenes1->clear();
    for (int I = 0; I < FRecentScenes.size(); ++I) {
        const QString File = FRecentScenes[I];
        QString Caption = QDir::toNativeSeparators(File);
        // The single "&" makes the number the item's access key; those in the path are doubled so
        // that they show as characters, "R&D" going in as "R&&D".
        QAction* Item = RecentScenes1->addAction(QStringLiteral("&%1 ").arg(I + 1) + Caption.replace(u'&', QStringLiteral("&&")));
        Item->setObjectName(QStringLiteral("RecentScene%1").arg(I + 1));
        // File is captured by value, so the item opens the right scene whatever happens to the
        // list.
        connect(Item, &QAction::triggered, this, [this, File] { OpenScene(File); });
    }
    RecentScenes1->setEnabled(!FRecentScenes.isEmpty());
}

// One loop serves both directions. Saving writes every entry, with those past the end of the list
// empty, so a shorter list leaves no older names behind: three files also blank Recent4 to
// Recent8. Loading drops empty and repeated entries.
void TfMain::RWScenes(bool Save)
{
    QStringList Read;
    for (int I = 0; I < MaxRecentScenes; ++I) {
        QString File = I < FRecentScenes.size() ? FRecentScenes[I] : QString();
        FSettings.RWString(ScenesSection, QStringLiteral("Recent%1").arg(I + 1), File, Save);
        if (!File.isEmpty() && !Read.contains(File))
            Read << File;
    }
    if (!Save) {
        FRecentScenes = Read;
        UpdateRecentScenes();
    }
}

void RegisterSceneParam(TfMain& Main)
{
    // The registered handler may outlive the window; the QPointer then turns null and the
    // parameter does nothing.
    const QPointer<TfMain> Window = &Main;
    RegisterParam(QStringLiteral("--file"), QStringLiteral("A scene file to open: FILE.corvane"), [Window](const QString& File) {
        if (Window)
            Window->OpenScene(File);
    });
}
