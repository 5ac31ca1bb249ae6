// The main window as the view of a scene: every source of change gives the same scene, the
// history's steps, the scene files through the File menu and the presets.
#include "uApplication.h"
#include "uDImage.h"
#include "uMain.h"
#include "uMain_ViewChoices.h"
#include "uMemorySettings.h"
#include "uMsg.h"
#include "uOutputFormat.h"
#include "uScene_File.h"
#include "uScene_Presets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the questions of the message window with a fixed button, and records what was shown.
class TAnswering : public TMsgWindow {
public:
    // Both arguments are kept as references into the fixture, so a test can change the answer
    // between two questions and read the texts afterwards. The window must therefore be gone
    // before the fixture is.
    explicit TAnswering(int& Answer, QStringList& Shown) : FAnswer(Answer), FShown(Shown) {}
    bool Visible() const override { return false; }
    void ShowModal(int Index) override
    {
        // Fills the placeholders as a reader would see them: the pattern becomes %1 for Param[0],
        // %2 for Param[1] and so on. Tests can then look for a file name in the finished text.
        const TIgnorePtr& Entry = MsgHistory().Item(Index);
        QString Text = Entry->Text;
        for (int I = 0; I < Entry->Param.size(); ++I)
            Text.replace(QStringLiteral("%%1").arg(I + 1), Entry->Param[I]);
        FShown << Text;
        // The caller finds the chosen button here, so a question is answered without any user and
        // the test never blocks.
        Entry->Res = FAnswer;
    }
    void HistoryChanged(int) override {}

private:
    int& FAnswer;
    QStringList& FShown;
};

class MainScene : public ::testing::Test {
public:
    void SetUp() override
    {
        // The separators are set after the defaults, which would otherwise be free to replace
        // them. Tests compare texts such as 15.628 literally and need the point.
        SetDefaultDisplayFormats();
        DisplayDecimalSeparator = ".";
        DisplayThousandSeparator = ",";
        InstallMessageApi();
        // Installed before the main window exists, so that a message shown while it is being built
        // is also recorded.
        SetMsgWindow(std::make_shared<TAnswering>(Answer, Shown));
        Main = std::make_unique<TfMain>(Settings);
        Main->show();
        // The tests move the focus and send keys, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }
    void TearDown() override
    {
        // The main window goes first, while messages still have a window to go to. Then the
        // answering window is released, as it refers to members of this fixture, and the history
        // is emptied for the next test.
        Main.reset();
        SetMsgWindow(nullptr);
        RemoveMessageApi();
        MsgHistory().Clear();
    }

    // Selecting the whole text makes the first key replace it. The keys arrive one by one, so
    // typing 45 passes through 4. The box keeps the focus on return, so its step in the history is
    // still open; call Leave to end it.
    static void TypeInto(QComboBox* Box, const QString& Text)
    {
        Box->setFocus();
        Box->lineEdit()->selectAll();
        QTest::keyClicks(Box->lineEdit(), Text);
    }
    void Leave(QComboBox* Box)
    {
        Box->clearFocus();
        // The focus needs a definite new owner, and the events still queued are handled before the
        // caller looks at the scene.
        Main->ScrollImageM->setFocus();
        QApplication::processEvents();
    }
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }

    QTemporaryDir Dir;
    // Declared before Main, which is built on it, and so destroyed after it. Tests also build
    // further windows on the same settings to stand for a later run of the program.
    TMemorySettings Settings;
    std::unique_ptr<TfMain> Main;
    // -1 is none of the buttons' numbers; a test that expects a question sets its own answer.
    int Answer = -1;
    QStringList Shown;
};

// Whatever the source, the same change gives the same scene.
TEST_F(MainScene, EverySourceOfAChangeGivesTheSameScene)
{
    // A scene holds each parameter both as text and as number, so the expected one needs both
    // changed.
    TScene Expected = Main->Scene();
    Expected.Texts[spAlpha] = "45";
    Expected.Values[spAlpha] = 45;
    Expected.Exact = true;

    TypeInto(Main->ComboBoxAlpha, "45");
    Main->Exact1->trigger();
    const TScene Typed = Main->Scene();
    EXPECT_EQ(Typed, Expected);
    // The two keys of 45 make one step and the Exact option another.
    EXPECT_EQ(Main->History().UndoCount(), 2);

    // Undo, then redo.
    Main->Undo1->trigger();
    Main->Undo1->trigger();
    EXPECT_EQ(Main->Model().Alpha, 30 / 180.0L * Pi);
    Main->Redo1->trigger();
    Main->Redo1->trigger();
    EXPECT_EQ(Main->Scene(), Expected);
    EXPECT_TRUE(Main->Model().Exact);

    // A file that holds the same.
    const QString File = Path("same.corvane");
    ASSERT_TRUE(WriteSceneFile(File, {Expected, {}}));
    // Goes back to the default scene first. Otherwise the comparison after opening the file would
    // pass even if nothing had been read.
    Main->NewScene1->trigger();
    EXPECT_NE(Main->Scene(), Expected);
    ASSERT_TRUE(Main->OpenScene(File));
    EXPECT_EQ(Main->Scene().Values, Expected.Values);
    // The texts of an opened scene need not be the typed ones, so the comparison uses a copy of
    // Expected whose texts are all written anew from the values.
    EXPECT_TRUE(Main->Scene().SameContent([&] {
        TScene S = Expected;
        for (int I = 0; I < spCount; ++I)
            S.Texts[I] = SceneParameterText(S.Values[I]);
        return S;
    }()));
    EXPECT_EQ(Main->Model().Alpha, 45 / 180.0L * Pi);
    // Opening a file starts a new history, so an undo cannot lead back into the scene before it.
    EXPECT_FALSE(Main->History().CanUndo());
}

TEST_F(MainScene, KeystrokesInOneBoxMakeOneStepUntilTheBoxIsLeft)
{
    // Steps is the expected length of the history after Run, and UndoText the caption of the Undo
    // item, which names the newest step.
    struct TCase {
        const char* Name;
        std::function<void(MainScene&)> Run;
        int Steps;
        const char* UndoText;
    };
    const std::vector<TCase> Cases = {
        {"one box", [](MainScene& T) { TypeInto(T.Main->ComboBoxAlpha, "45"); }, 1, "Undo Alpha"},
        {"left and typed again",
         [](MainScene& T) {
             // Same box both times; only the loss of focus in between separates the two steps.
             TypeInto(T.Main->ComboBoxAlpha, "45");
             T.Leave(T.Main->ComboBoxAlpha);
             TypeInto(T.Main->ComboBoxAlpha, "60");
         },
         2, "Undo Alpha"},
        {"Enter ends the step",
         [](MainScene& T) {
             // The 3 is sent straight to the line edit, without TypeInto and its change of focus,
             // so only the Enter can have ended the first step.
             TypeInto(T.Main->ComboBoxXA, "12");
             QTest::keyClick(T.Main->ComboBoxXA, Qt::Key_Return);
             QTest::keyClicks(T.Main->ComboBoxXA->lineEdit(), "3");
         },
         2, "Undo XA"},
        {"two boxes", [](MainScene& T) {
             // No Leave here: TypeInto moves the focus to the second box, and that alone has to
             // close the step of the first.
             TypeInto(T.Main->ComboBoxXA, "12");
             TypeInto(T.Main->ComboBoxYA, "2");
         }, 2, "Undo YA"},
        {"a faulty text makes no step",
         [](MainScene& T) { TypeInto(T.Main->ComboBoxXA, "abc"); }, 0, "Undo"},
        {"options are one step each",
         [](MainScene& T) {
             T.Main->FieldLines1->trigger();
             T.Main->EquipotentialLines1->trigger();
             T.Main->ComboBoxShow->setCurrentIndex(0);
         },
         3, "Undo Colour Scale"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Empties the history, so that each case counts its steps from zero. The scene has no file
        // name, so no question about saving comes up.
        Main->NewScene1->trigger();
        C.Run(*this);
        EXPECT_EQ(Main->History().UndoCount(), C.Steps);
        EXPECT_EQ(Main->Undo1->text(), C.UndoText);
        EXPECT_EQ(Main->Undo1->isEnabled(), C.Steps > 0);
    }
}

// Undo goes back to the last valid scene: the faulty text is gone and no box stays marked.
TEST_F(MainScene, UndoNeverLeavesABoxFaulty)
{
    TypeInto(Main->ComboBoxXA, "12");
    Leave(Main->ComboBoxXA);
    TypeInto(Main->ComboBoxYA, "abc");
    EXPECT_FALSE(Main->ComboBoxYA->toolTip().isEmpty());
    // The faulty text made no step, so the newest one is still XA = 12. Undo takes that back to
    // 15.628 and has to restore YA's text and clear its mark as well.
    Main->ScrollImageM->setFocus();
    Main->Undo1->trigger();
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "15.628");
    EXPECT_EQ(Main->ComboBoxYA->currentText(), "3.1900");
    for (QComboBox* Box : {Main->ComboBoxXA, Main->ComboBoxYA})
        EXPECT_TRUE(Box->toolTip().isEmpty());
    EXPECT_TRUE(Main->LabelNotice->text().isEmpty());
}

// In a box with typing of its own, Ctrl+Z undoes that typing; elsewhere the scene's step.
TEST_F(MainScene, CtrlZInABoxUndoesItsOwnTypingFirst)
{
    TypeInto(Main->ComboBoxAlpha, "45");
    // The line edit takes this key itself and goes back to 30. As the scene then equals the one
    // before the typing, the open step must vanish instead of staying as an empty one.
    QTest::keyClick(Main->ComboBoxAlpha, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "30");
    // Back to where it started: the step is gone.
    EXPECT_FALSE(Main->History().CanUndo());
    TypeInto(Main->ComboBoxXA, "7");
    Leave(Main->ComboBoxXA);
    Main->ComboBoxAlpha->setFocus();
    // Setting a line edit's text clears its own undo list. The Alpha box thus has no typing left
    // to take back, and the key sent to the picture must reach the step of XA.
    Main->ComboBoxAlpha->setEditText(Main->ComboBoxAlpha->currentText());
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "15.628");
    QTest::keyClick(Main->ScrollImageM, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "7");
}

// A faulty zoom being typed stays marked while another box changes the scene.
TEST_F(MainScene, AFaultyZoomStaysWhileAParameterIsTyped)
{
    TypeInto(Main->ComboBoxZoom, "0");
    ASSERT_FALSE(Main->ComboBoxZoom->toolTip().isEmpty());
    // This changes the scene and refreshes the window, which must not write the valid zoom over
    // the 0 still being typed.
    TypeInto(Main->ComboBoxAlpha, "45");
    EXPECT_EQ(Main->ComboBoxZoom->currentText(), "0");
    EXPECT_FALSE(Main->ComboBoxZoom->toolTip().isEmpty());
    EXPECT_EQ(Main->Model().Alpha, 45 / 180.0L * Pi);
}

TEST_F(MainScene, SavedScenesOpenWithTheirNameAndMarkChanges)
{
    EXPECT_EQ(Main->windowTitle(), "Corvane");
    const QString File = Path("lesson.corvane");
    TypeInto(Main->ComboBoxAlpha, "60");
    // The unnamed scene never counts as unsaved.
    EXPECT_EQ(Main->windowTitle(), "Corvane");
    ASSERT_TRUE(Main->SaveScene(File));
    EXPECT_EQ(Main->windowTitle(), "lesson - Corvane");
    TypeInto(Main->ComboBoxAlpha, "90");
    EXPECT_EQ(Main->windowTitle(), "*lesson - Corvane");
    EXPECT_TRUE(Main->SceneModified());
    // The star depends on the difference from the saved scene: undoing 90 gives the saved 60 again
    // and removes it.
    Main->Undo1->trigger();
    EXPECT_EQ(Main->windowTitle(), "lesson - Corvane");
    // The recent list holds it, and keeps it across runs.
    ASSERT_EQ(Main->RecentScenes1->actions().size(), 1);
    // True writes the options, among them the recent list. The second window reads them from the
    // same settings, as the next start would.
    Main->RWOptions(true);
    TfMain Again(Settings);
    ASSERT_EQ(Again.RecentScenes1->actions().size(), 1);
    Again.RecentScenes1->actions()[0]->trigger();
    EXPECT_EQ(Again.SceneFile(), File);
    // 60 is what was saved; the 90 typed later was undone and never reached the file.
    EXPECT_EQ(Again.ComboBoxAlpha->currentText(), "60");
}

TEST_F(MainScene, UnsavedChangesAskSaveDiscardOrCancel)
{
    const QString First = Path("first.corvane"), Second = Path("second.corvane");
    TScene Other = DefaultScene();
    Other.Texts[spAlpha] = "45";
    Other.Values[spAlpha] = 45;
    ASSERT_TRUE(WriteSceneFile(Second, {Other, {}}));
    struct TCase {
        const char* Name;
        // FirstAlpha is what the first file must hold afterwards. It is saved with 60 and then
        // changed to 90, so only Save leaves 90 in it.
        int Answer; // 0 Save, 1 Discard, 2 Cancel
        bool Opened;
        const char* FirstAlpha;
    };
    for (const TCase& C : {TCase{"save", 0, true, "90"}, TCase{"discard", 1, true, "60"}, TCase{"cancel", 2, false, "60"}}) {
        SCOPED_TRACE(C.Name);
        Main->NewScene1->trigger();
        TypeInto(Main->ComboBoxAlpha, "60");
        ASSERT_TRUE(Main->SaveScene(First));
        TypeInto(Main->ComboBoxAlpha, "90");
        Answer = C.Answer;
        Shown.clear();
        EXPECT_EQ(Main->OpenScene(Second), C.Opened);
        // Exactly one question, and it names the file that is about to lose changes, not the one
        // being opened.
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_TRUE(Shown[0].contains("first.corvane"));
        EXPECT_EQ(Main->SceneFile(), C.Opened ? Second : First);
        // Read back from the disk, because the scene in the window does not tell whether the file
        // was written.
        TSceneFile Read;
        QString Problem;
        ASSERT_TRUE(ReadSceneFile(First, Read, Problem));
        EXPECT_EQ(Read.Scene.Texts[spAlpha], C.FirstAlpha);
        // Saved or not, nothing is asked once the scene has no changes.
        if (!C.Opened)
            Main->Undo1->trigger();
        // After Cancel the undo has brought 90 back to the saved 60; in the other two cases the
        // second file has just been opened. Either way a new scene must start without a question.
        Shown.clear();
        Main->NewScene1->trigger();
        EXPECT_TRUE(Shown.isEmpty());
    }
}

TEST_F(MainScene, AFaultyFileOpensNothingAndSaysWhere)
{
    TypeInto(Main->ComboBoxAlpha, "45");
    const TScene Before = Main->Scene();
    const QString File = Path("bad.corvane");
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("[Scene]\nFormatVersion=1\nAlpha=60\nYB=-3\n");
    F.close();
    EXPECT_FALSE(Main->OpenScene(File));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains("Line 4, key YB")) << qPrintable(Shown[0]);
    EXPECT_EQ(Main->Scene(), Before);
    // The step typed before the failed opening can still be undone, so the history is untouched
    // too.
    EXPECT_TRUE(Main->History().CanUndo());
    EXPECT_TRUE(Main->SceneFile().isEmpty());
}

TEST_F(MainScene, PresetsFitTheViewShowTheirNoteAndUndoByName)
{
    const QList<QAction*> Items = Main->Presets1->actions();
    ASSERT_EQ(Items.size(), int(ScenePresets().size()));
    Items[0]->trigger();
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "90");
    EXPECT_EQ(Main->Undo1->text(), "Undo Preset 90 Degrees");
    EXPECT_TRUE(Main->LabelNotice->text().startsWith("A right-angled corner"));
    EXPECT_EQ(Main->ScrollImageM->DisplayMode(), dmFitImage);
    EXPECT_TRUE(Main->EquipotentialLines1->isChecked() && Main->FieldLines1->isChecked());
    // A second preset on top of the first. It is one step as a whole, so a single undo goes back
    // to the first preset with its 90 degrees, not to the default scene.
    Items[6]->trigger();
    EXPECT_TRUE(Main->Exact1->isChecked());
    EXPECT_TRUE(Main->Model().Exact);
    Main->Undo1->trigger();
    EXPECT_FALSE(Main->Model().Exact);
    EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "90");
}

TEST_F(MainScene, TheMenusHoldTheSceneCommands)
{
    const auto Names = [](const QMenu* Menu) {
        QStringList L;
        for (const QAction* A : Menu->actions())
            if (!A->isSeparator())
                L << A->objectName();
        return L;
    };
    // The empty name is the entry of the submenu with the recent scenes. Only the first five names
    // are compared, so entries further down may change freely.
    EXPECT_EQ(Names(Main->File1).mid(0, 5),
              QStringList({"NewScene1", "OpenScene1", "", "SaveScene1", "SaveSceneAs1"}));
    // Index 2 counts separators as well, which Names leaves out, so none may be put before this
    // entry.
    EXPECT_EQ(Main->File1->actions()[2]->menu(), Main->RecentScenes1);
    EXPECT_EQ(Names(Main->Edit1), QStringList({"Undo1", "Redo1"}));
    EXPECT_EQ(Main->Undo1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(Main->Redo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(Main->Redo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_FALSE(Main->Undo1->isEnabled());
    EXPECT_FALSE(Main->RecentScenes1->isEnabled());
}

TEST_F(MainScene, AtLeastAHundredStepsAreKept)
{
    // Leaving the box after each number closes its step; without that the entries could merge. The
    // texts run from 1 to 120.
    for (int I = 0; I < 120; ++I) {
        TypeInto(Main->ComboBoxXA, QString::number(I + 1));
        Leave(Main->ComboBoxXA);
    }
    EXPECT_GE(Main->History().UndoCount(), 100);
    for (int I = 0; I < 100; ++I)
        Main->Undo1->trigger();
    // 100 undos from 120 give 20. That needs only the newest 100 steps, so the history may drop
    // older ones.
    EXPECT_EQ(Main->ComboBoxXA->currentText(), "20");
}

// A picture the program saved opens its scene as a new, unnamed one, so that saving it never
// writes over the picture; a picture without a scene, or with a faulty one, opens nothing.
TEST_F(MainScene, APictureOpensTheSceneItCarries)
{
    const QString Scene = QStringLiteral("Alpha=45\nXA=3\nYA=1.25\nView=Fi\nScale=Fire\nZoom=8\nFieldLines=1\n");
    // Each line becomes one text entry of the PNG, split at the first equals sign: Alpha=45 gives
    // the key Alpha with the value 45. An empty text gives a picture without a scene.
    const auto Png = [&](const char* Name, const QString& Text) {
        QImage Image(4, 4, QImage::Format_RGB32);
        Image.fill(Qt::black);
        for (const QString& Line : Text.split(u'\n', Qt::SkipEmptyParts))
            Image.setText(Line.section(u'=', 0, 0), Line.section(u'=', 1));
        EXPECT_TRUE(Image.save(Path(Name), "png"));
        return Path(Name);
    };
    // Here the whole text goes into the desc element in one piece.
    const auto Svg = [&](const char* Name, const QString& Text) {
        QFile F(Path(Name));
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(("<svg xmlns=\"http://www.w3.org/2000/svg\"><title>Corvane</title><desc>" + Text +
                 "</desc></svg>").toUtf8());
        return Path(Name);
    };
    // Writes the bytes as they are, for damaged files. The file is closed when the lambda returns,
    // so it is complete before it is opened.
    const auto Raw = [&](const char* Name, const QByteArray& Bytes) {
        QFile F(Path(Name));
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
        return Path(Name);
    };
    // The scene of the PNG saved by the program as a PDF picture.
    EXPECT_TRUE(Main->OpenScene(Png("source.png", Scene)));
    // The window shows the scene from the PNG at this point, so the PDF carries the same values
    // and can share the checks at the end.
    EXPECT_TRUE(Main->SavePicture(Path("a.pdf"), false));
    QFile Saved(Path("a.pdf"));
    EXPECT_TRUE(Saved.open(QIODevice::ReadOnly));
    const QByteArray Pdf = Saved.readAll();
    // Start of the metadata. Cutting the file 300 bytes further on leaves its beginning without
    // its end.
    const qsizetype Packet = Pdf.indexOf("<x:xmpmeta");
    // A minimal start that the made-up PDF cases share; they differ in what follows. The huge one
    // adds 1 << 20 = 1,048,576 letters, the endless one 3 << 20 = 3,145,728 opening brackets
    // without a closing tag.
    const QByteArray Head = "%PDF-1.4\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">";
    const struct {
        const char* Name;
        QString File;
        bool Opened;
    } Cases[] = {
        {"PNG with its scene", Png("a.png", Scene), true},
        {"SVG with its scene", Svg("a.svg", Scene), true},
        {"PDF with its scene", Path("a.pdf"), true},
        {"PNG without a scene", Png("plain.png", QString()), false},
        {"SVG with a value out of range", Svg("bad.svg", QStringLiteral("Alpha=400\n")), false},
        {"empty PDF", Raw("empty.pdf", {}), false},
        {"PDF cut inside its metadata", Raw("cut.pdf", Pdf.left(Packet + 300)), false},
        {"PDF whose metadata is no XML", Raw("broken.pdf", Head + "<a><b></a></x:xmpmeta>"), false},
        {"PDF with a huge description",
         Raw("huge.pdf", Head + "<d>" + QByteArray(1 << 20, 'x') + "</d></x:xmpmeta>"), false},
        {"PDF whose metadata never ends", Raw("open.pdf", Head + QByteArray(3 << 20, '<')), false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Main->NewScene1->trigger();
        Shown.clear();
        const TScene Before = Main->Scene();
        EXPECT_EQ(Main->OpenScene(C.File), C.Opened);
        // Holds for both outcomes: a refused file sets no name, and an opened picture must not
        // become the target of Save.
        EXPECT_TRUE(Main->SceneFile().isEmpty());
        if (!C.Opened) {
            // One message for each refused file, and the scene stays the default one. The value
            // checks below apply only to opened files.
            EXPECT_EQ(Shown.size(), 1u);
            EXPECT_EQ(Main->Scene(), Before);
            continue;
        }
        const TScene S = Main->Scene();
        EXPECT_EQ(S.Values[spAlpha], 45);
        // 1.25 and 45 are exact in binary, so plain equality is right here.
        EXPECT_EQ(S.Values[spYA], 1.25L);
        EXPECT_EQ(S.Texts[spYA], "1.25");
        // View=Fi is index 1 and Scale=Fire index 4 of their boxes.
        EXPECT_EQ(S.View, 1);
        EXPECT_EQ(S.Show, 4);
        EXPECT_TRUE(S.FieldLines);
        EXPECT_EQ(Main->ComboBoxAlpha->currentText(), "45");
    }
}

} // namespace

// Each item of the View menu's choices is a step of the scene, undone by its name, and the
// choices live on in the settings.
TEST_F(MainScene, TheViewChoicesAreStepsOfTheSceneAndStayInTheSettings)
{
    TViewChoiceMenu& Menu = Main->ViewChoices();
    // Changed tells whether the item has done its work. The legend and the rulers start switched
    // on, so triggering them turns them off.
    const struct {
        QAction* Item;
        std::function<bool(const TViewChoices&)> Changed;
    } Cases[] = {
        {Menu.Legend1, [](const TViewChoices& C) { return !C.Legend; }},
        {Menu.Rulers1, [](const TViewChoices& C) { return !C.Rulers; }},
        {Menu.ColorRangeAutomatic1, [](const TViewChoices& C) { return C.ColorRange == crAutomatic; }},
        {Menu.ColorRangeLogarithmic1, [](const TViewChoices& C) { return C.ColorRange == crLogarithmic; }},
        {Menu.ShowConductor1, [](const TViewChoices& C) { return C.ShowConductor; }},
        {Menu.ShowImageCharges1, [](const TViewChoices& C) { return C.ShowImageCharges; }},
        {Menu.FieldArrows1, [](const TViewChoices& C) { return C.FieldArrows; }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(qPrintable(C.Item->objectName()));
        const TScene Before = Main->Scene();
        C.Item->trigger();
        EXPECT_TRUE(C.Changed(Main->Scene().Choices));
        // The menu text contains an ampersand for the access key, which the undo caption leaves
        // out. The text is a copy, so the item itself keeps it.
        EXPECT_EQ(Main->Undo1->text(), "Undo " + C.Item->text().remove('&'));
        Main->Undo1->trigger();
        EXPECT_EQ(Main->Scene(), Before);
        // Redoing leaves the choice in place, so the choices pile up over the loop. Automatic is
        // replaced by Logarithmic one case later.
        Main->Redo1->trigger();
    }
    const TViewChoices Chosen = Main->Scene().Choices;
    // The sum of all seven cases; the two empty braces are members that no case touches.
    EXPECT_EQ(Chosen, (TViewChoices{false, false, crLogarithmic, {}, {}, true, true, true}));
    Main->RWOptions(true);
    // The range is stored as a word, not as a number.
    EXPECT_EQ(Settings.ReadRaw("Options", "ColorRange"), "Logarithmic");
    TfMain Again(Settings);
    EXPECT_EQ(Again.Scene().Choices, Chosen);
    // A stored text that is no choice's keeps the default.
    QString Maybe = "maybe";
    // Replaces only the stored FieldArrows, which was on. The third window must fall back to off
    // for it and still read ShowConductor as on, so one bad entry does not spoil the others.
    Settings.RWString("Options", "FieldArrows", Maybe, true);
    TfMain Third(Settings);
    EXPECT_FALSE(Third.Scene().Choices.FieldArrows);
    EXPECT_TRUE(Third.Scene().Choices.ShowConductor);
}
