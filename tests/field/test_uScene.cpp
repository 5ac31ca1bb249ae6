// The scene value, its file format, its undo history and the presets.
#include "uScene.h"
#include "uScene_File.h"
#include "uScene_History.h"
#include "uScene_Presets.h"

#include "uInputFormat.h"
#include "uMain_Model.h"
#include "uOutputFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults come first, since they would overwrite the separators set below. The comma
        // as decimal separator differs from the file format's point, so a mix-up of the two
        // formats shows in the tests.
        SetDefaultDisplayFormats();
        DisplayDecimalSeparator = ",";
        DisplayThousandSeparator = ".";
    }
    // The separators are global, so they are put back for the tests that follow.
    void TearDown() override { SetDefaultDisplayFormats(); }
};

// Returns a copy of the scene with one parameter changed, text and value together. The text must
// be in the user's format at the time of the call; one outside the box's limits throws
// EConvertError.
TScene Changed(TScene S, int Parameter, const QString& Text)
{
    S.Texts[Parameter] = Text;
    S.Values[Parameter] = SceneParameterValue(Parameter, Text);
    return S;
}

TEST_F(SceneTest, DefaultsAreTheStartingTextsInTheUsersFormat)
{
    const TScene S = DefaultScene();
    EXPECT_EQ(S.Texts[spEpsilonR], "47,2");
    EXPECT_EQ(S.Texts[spTau], "0,0017607981");
    EXPECT_EQ(S.Values[spEpsilonR], 47.2L);
    EXPECT_EQ(S.Values[spAlpha], 30);
    EXPECT_EQ(S.Values[spYB], 10.9576L);
    EXPECT_EQ(S.View, 2);
    EXPECT_EQ(S.Show, 6);
    EXPECT_EQ(S.Zoom, 4);
    EXPECT_FALSE(S.Exact || S.FinePicture || S.EquipotentialLines || S.FieldLines);
}

TEST_F(SceneTest, EveryFieldTakesPartInEquality)
{
    const TScene Base = DefaultScene();
    // Each entry changes one field alone. The text case leaves Values as it was and the value case
    // leaves Texts, so equality has to compare both arrays. A field added to TScene needs an entry
    // here.
    const std::vector<std::pair<const char*, std::function<void(TScene&)>>> Changes = {
        {"text", [](TScene& S) { S.Texts[spXA] = "15,6280"; }},
        {"value", [](TScene& S) { S.Values[spXA] = 15.6281L; }},
        {"zoom", [](TScene& S) { S.Zoom = 8; }},
        {"offset x", [](TScene& S) { S.OffsetX = 1; }},
        {"offset y", [](TScene& S) { S.OffsetY = -1; }},
        {"display mode", [](TScene& S) { S.DisplayMode = 1; }},
        {"view", [](TScene& S) { S.View = 0; }},
        {"show", [](TScene& S) { S.Show = 0; }},
        {"exact", [](TScene& S) { S.Exact = true; }},
        {"fine", [](TScene& S) { S.FinePicture = true; }},
        {"equipotentials", [](TScene& S) { S.EquipotentialLines = true; }},
        {"field lines", [](TScene& S) { S.FieldLines = true; }},
        {"legend", [](TScene& S) { S.Choices.Legend = false; }},
        {"colour range", [](TScene& S) { S.Choices.ColorRange = crLogarithmic; }},
        {"range maximum", [](TScene& S) { S.Choices.RangeMax = "1"; }},
        {"field arrows", [](TScene& S) { S.Choices.FieldArrows = true; }},
    };
    for (const auto& [Name, Change] : Changes) {
        SCOPED_TRACE(Name);
        TScene S = Base;
        Change(S);
        EXPECT_NE(S, Base);
        const TScene Copy = S;
        EXPECT_EQ(Copy, S);
        // The view alone does not change the content.
        const bool ViewOnly = std::string(Name) == "zoom" || std::string(Name).starts_with("offset") ||
                              std::string(Name) == "display mode";
        // SameContent ignores Zoom, the two offsets and DisplayMode, and nothing else in the
        // table. The entries are told apart by their names, so renaming one of these changes what
        // is expected of it.
        EXPECT_EQ(S.SameContent(Base), ViewOnly);
    }
}

TEST_F(SceneTest, TextsConvertWithTheBoxesLimits)
{
    // A box takes an expression as well as a plain number, and an empty Alpha stands for its
    // starting value of 30.
    EXPECT_EQ(SceneParameterValue(spAlpha, "2*15"), 30);
    EXPECT_EQ(SceneParameterValue(spAlpha, ""), 30);
    // The upper limit belongs to the range: 1000 converts, 1001 throws.
    EXPECT_EQ(SceneParameterValue(spXA, "1000"), 1000);
    EXPECT_THROW(SceneParameterValue(spXA, "1001"), EConvertError);
    EXPECT_THROW(SceneParameterValue(spTau, "0"), EConvertError);
    EXPECT_THROW(SceneParameterValue(spEpsilonR, "abc"), EConvertError);
}

// ---- Files ----

// A file holds values: the texts read back are the values in the user's format.
TScene Normalized(TScene S)
{
    // Rewrites each text from its value, as reading a file does. A typed text such as "0,000001"
    // may differ from the form the formatter gives the same value, so a direct comparison of the
    // texts could fail.
    for (int I = 0; I < spCount; ++I)
        S.Texts[I] = SceneParameterText(S.Values[I]);
    return S;
}

class SceneFileTest : public SceneTest {
protected:
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    void Write(const QString& File, const QByteArray& Bytes)
    {
        QFile F(File);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }
    // Gives an empty array when the file cannot be opened, which a caller cannot tell from an
    // empty file.
    static QByteArray Read(const QString& File)
    {
        QFile F(File);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    // Each test gets a fresh folder, removed together with the fixture, so the file names may
    // repeat between tests.
    QTemporaryDir Dir;
};

// A scene far from the defaults, so that a key lost in writing or reading shows up as a default in
// the result. It also serves as the earlier content that a failed read must leave alone.
TScene Unusual()
{
    TScene S = Changed(Changed(DefaultScene(), spAlpha, "72"), spXB, "0,000001");
    S = Changed(S, spTau, "1000");
    // Must come back exactly, since scenes are compared with ==; a writer that rounds to a few
    // digits would fail.
    S.Zoom = 1.18920711500272;
    S.OffsetX = -12345;
    S.OffsetY = 678;
    S.DisplayMode = 3;
    S.View = 0;
    S.Show = 4;
    S.Exact = S.FinePicture = S.EquipotentialLines = S.FieldLines = true;
    // Every choice of the View menu away from its default, the limits as a user types them.
    S.Choices = {false, false, crUser, QStringLiteral("-1,5 k"), QStringLiteral("2*10^3 = x"), true, true, true};
    return S;
}

TEST_F(SceneFileTest, EveryKeyIsWrittenAndReadBack)
{
    for (const TScene& S : {DefaultScene(), Unusual()}) {
        const QString File = Path("a.corvane");
        ASSERT_TRUE(WriteSceneFile(File, {S, {}}));
        TSceneFile Back;
        QString Problem;
        ASSERT_TRUE(ReadSceneFile(File, Back, Problem)) << qPrintable(Problem);
        EXPECT_EQ(Back.Scene, Normalized(S));
        // The values are compared with the original scene, not the normalized one: writing them as
        // text must not lose a digit.
        EXPECT_EQ(Back.Scene.Values, S.Values);
        // A second save writes the same bytes.
        const QByteArray First = Read(File);
        ASSERT_TRUE(WriteSceneFile(File, Back));
        EXPECT_EQ(Read(File), First);
    }
}

// However small a value is, its fixed form is written whole, and the file opens with it again.
TEST_F(SceneFileTest, TinyValuesAreWrittenWholeAndReadBack)
{
    // The last number lies below the range of double, so it needs a long double with a wider
    // exponent; the trace, which converts to double, shows it as 0.
    for (const long double Tiny : {1.2000012000011899999e-127L, 1e-300L, 5e-1000L}) {
        SCOPED_TRACE(double(Tiny));
        TScene S = Changed(DefaultScene(), spXA, SceneParameterText(Tiny));
        TSceneFile Back;
        QString Problem;
        ASSERT_TRUE(ReadSceneText(SceneText({S, {}}), Back, Problem)) << qPrintable(Problem);
        EXPECT_EQ(Back.Scene.Values[spXA], S.Values[spXA]);
        // Equality alone is not enough. Had the text been cut to zeros, the value in S, which is
        // converted from that text, would be 0 as well and would match.
        EXPECT_GT(Back.Scene.Values[spXA], 0);
    }
}

TEST_F(SceneFileTest, NumbersAreInTheFixedFormatWhateverTheUsersSeparator)
{
    // The user's decimal separator is a comma here, yet the file has 47.2. Each line is checked
    // with its CR LF ending, so "Zoom=4" cannot match the start of a longer number.
    const QString Text = SceneText({DefaultScene(), {}});
    for (const char* Line : {"[Scene]", "FormatVersion=1", "EpsilonR=47.2", "Alpha=30", "Tau=0.0017607981", "View=2",
                             "Show=6", "Zoom=4", "OffsetX=0", "DisplayMode=dmCustom", "Exact=0", "FieldLines=0"})
        EXPECT_TRUE(Text.contains(QString::fromLatin1(Line) + "\r\n")) << Line;
    // Read back in a "." locale, the texts take that locale's separator.
    DisplayDecimalSeparator = ".";
    TSceneFile Back;
    QString Problem;
    ASSERT_TRUE(ReadSceneText(Text, Back, Problem));
    EXPECT_EQ(Back.Scene.Texts[spEpsilonR], "47.2");
    EXPECT_EQ(Back.Scene.Values[spEpsilonR], 47.2L);
}

TEST_F(SceneFileTest, MissingKeysTakeTheDefaultsAndUnknownKeysAreKept)
{
    TSceneFile File;
    QString Problem;
    // Alpha=5 belongs to another section and is passed over. Within [Scene] the first Alpha wins,
    // so 45 is read and the later 60 has no effect.
    ASSERT_TRUE(ReadSceneText(u"[Other]\nAlpha=5\n[Scene]\nFormatVersion=1\nAlpha=45\nGradient=1\nAlpha=60\n"
                              u"Colour Bar=left\n",
                              File, Problem))
        << qPrintable(Problem);
    // The missing keys keep the starting texts.
    EXPECT_EQ(File.Scene, Changed(DefaultScene(), spAlpha, "45"));
    // Gradient and Colour Bar are the two. Neither the repeated Alpha nor the key of the other
    // section counts as unknown.
    ASSERT_EQ(File.Unknown.size(), 2);
    const QString Saved = SceneText(File);
    EXPECT_TRUE(Saved.contains("Gradient=1\r\n"));
    EXPECT_TRUE(Saved.contains("Colour Bar=left\r\n"));
    TSceneFile Again;
    ASSERT_TRUE(ReadSceneText(Saved, Again, Problem));
    // File still has the text "45" and the starting texts, while Again has texts made from values,
    // hence the normalized comparison.
    EXPECT_EQ(Again.Scene, Normalized(File.Scene));
    EXPECT_EQ(Again.Unknown.size(), 2);
}

struct TBadScene {
    const char* Name;
    // Bytes rather than text, since some cases hold a zero byte or invalid UTF-8. A zero byte
    // needs the constructor with a length, because a plain literal would end there.
    QByteArray Bytes;
    const char* Problem; // a part of the message
};

TEST_F(SceneFileTest, BadInputOpensNothingAndNamesTheLineAndKey)
{
    const QByteArray Head = "[Scene]\r\nFormatVersion=1\r\n";
    const std::vector<TBadScene> Cases = {
        {"empty", "", "no section [Scene]"},
        {"a settings file", "[Options]\nAlpha=30\n", "no section [Scene]"},
        {"no version", "[Scene]\nAlpha=30\n", "no key FormatVersion"},
        {"a newer version", "[Scene]\nFormatVersion=2\n", "Line 2, key FormatVersion"},
        {"a version that is no number", "[Scene]\nFormatVersion=one\n", "Line 2, key FormatVersion"},
        {"out of range", Head + "Alpha=30\r\nXA=1001\r\n", "Line 4, key XA"},
        {"below the minimum", Head + "Tau=0\r\n", "Line 3, key Tau"},
        {"no number", Head + "\r\nEpsilonR=4x\r\n", "Line 4, key EpsilonR"},
        {"empty number", Head + "WireR=\r\n", "Line 3, key WireR"},
        {"not finite", Head + "Zoom=1e99999\r\n", "Line 3, key Zoom"},
        {"zoom zero", Head + "Zoom=0\r\n", "key Zoom"},
        {"view beyond the list", Head + "View=3\r\n", "Line 3, key View"},
        {"show negative", Head + "Show=-1\r\n", "key Show"},
        {"fractional offset", Head + "OffsetX=1.5\r\n", "key OffsetX"},
        {"huge offset", Head + "OffsetY=99999999999\r\n", "key OffsetY"},
        {"unknown display mode", Head + "DisplayMode=dmNone\r\n", "key DisplayMode"},
        {"Boolean 2", Head + "Exact=2\r\n", "key Exact"},
        {"Boolean text", Head + "FieldLines=yes\r\n", "key FieldLines"},
        {"a choice neither on nor off", Head + "Alpha=30\r\nShowConductor=2\r\n", "Line 4, key ShowConductor"},
        {"an unknown colour range", Head + "ColorRange=Rainbow\r\n", "Line 3, key ColorRange: one of Fixed"},
        {"a zero byte", Head + QByteArray("Alpha=3\0", 8), "damaged"},
        {"no UTF-8", "\xEF\xBB\xBF" + Head + "Alpha=\xFF\r\n", "damaged"},
        {"huge", Head + QByteArray(MaxSceneFileSize, ' '), "more than a scene"},
    };
    for (const TBadScene& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Starts from a filled scene and one kept key, so that a reader which resets or partly
        // fills its result before it finds the error is caught.
        TSceneFile File{Unusual(), {{"Kept", "1"}}};
        const TSceneFile Before = File;
        QString Problem;
        EXPECT_FALSE(ReadSceneBytes(C.Bytes, File, Problem));
        EXPECT_TRUE(Problem.contains(QString::fromUtf8(C.Problem))) << qPrintable(Problem);
        EXPECT_EQ(File.Scene, Before.Scene);
        EXPECT_EQ(File.Unknown.size(), 1);
    }
}

TEST_F(SceneFileTest, MissingOrUnreadableFilesAndFailedSaves)
{
    TSceneFile File;
    QString Problem;
    EXPECT_FALSE(ReadSceneFile(Path("missing.corvane"), File, Problem));
    EXPECT_FALSE(Problem.isEmpty());
    // A folder exists but cannot be read as a scene file.
    EXPECT_FALSE(ReadSceneFile(Dir.path(), File, Problem));
    // A save that cannot complete keeps the old file.
    const QString Good = Path("good.corvane");
    ASSERT_TRUE(WriteSceneFile(Good, {DefaultScene(), {}}));
    const QByteArray Old = Read(Good);
    // A folder under the target's name keeps the file from being put in place; the save after it
    // fails because its parent folder does not exist.
    ASSERT_TRUE(QDir().mkdir(Path("folder.corvane")));
    EXPECT_FALSE(WriteSceneFile(Path("folder.corvane"), {Unusual(), {}}));
    EXPECT_FALSE(WriteSceneFile(Path("no/such/folder/x.corvane"), {Unusual(), {}}));
    EXPECT_EQ(Read(Good), Old);
}

TEST_F(SceneFileTest, TheExtensionIsAddedOnlyWhenThereIsNone)
{
    EXPECT_EQ(SceneFileName("/a/lesson"), "/a/lesson.corvane");
    EXPECT_EQ(SceneFileName("/a/lesson.corvane"), "/a/lesson.corvane");
    EXPECT_EQ(SceneFileName("/a/lesson.txt"), "/a/lesson.txt");
}

// ---- History ----

TEST_F(SceneTest, TypingInOneBoxJoinsUntilTheBoxIsLeft)
{
    TSceneHistory H;
    TScene S0 = DefaultScene(), S1 = Changed(S0, spAlpha, "4"), S2 = Changed(S0, spAlpha, "45");
    // The arguments are the scene before, the scene after, the step's name and the key by which
    // steps join. The second call has the same key, so both keystrokes become one step from S0 to
    // S2.
    H.Record(S0, S1, "Alpha", "Alpha");
    H.Record(S1, S2, "Alpha", "Alpha");
    EXPECT_EQ(H.UndoCount(), 1);
    H.EndJoining();
    TScene S3 = Changed(S2, spAlpha, "60");
    H.Record(S2, S3, "Alpha", "Alpha");
    EXPECT_EQ(H.UndoCount(), 2);
    // Undo takes the current scene, which Redo can later return, and gives the one before the
    // step. The second call goes from S2 straight to S0, as S1 vanished in the join.
    EXPECT_EQ(H.Undo(S3), S2);
    EXPECT_EQ(H.Undo(S2), S0);
    // With no step left the result is empty, and the steps waiting for redo stay.
    EXPECT_FALSE(H.Undo(S0));
    EXPECT_EQ(H.RedoName(), "Alpha");
    EXPECT_EQ(H.Redo(S0), S2);
    EXPECT_EQ(H.Redo(S2), S3);
    EXPECT_FALSE(H.CanRedo());
}

TEST_F(SceneTest, HistorySteps)
{
    const TScene S0 = DefaultScene();
    struct TCase {
        const char* Name;
        // Run must leave its second argument at the scene current after its last step.
        std::function<void(TSceneHistory&, TScene&)> Run;
        int Undos;
        bool Redo;
    };
    const std::vector<TCase> Cases = {
        {"typing back to the start drops the step",
         [&](TSceneHistory& H, TScene& S) {
             TScene T = Changed(S, spXA, "1");
             H.Record(S, T, "XA", "XA");
             // The joined step would now lead from S to S, so it is removed and the count is back
             // to 0; the next Record makes it 1.
             H.Record(T, S, "XA", "XA");
             // The next keystroke starts a step of its own.
             H.Record(S, T, "XA", "XA");
             S = T;
         },
         1, false},
        {"other boxes make other steps",
         [&](TSceneHistory& H, TScene& S) {
             TScene T = Changed(S, spXA, "1"), U = Changed(T, spYA, "1");
             H.Record(S, T, "XA", "XA");
             H.Record(T, U, "YA", "YA");
             S = U;
         },
         2, false},
        {"options and drags never join",
         [&](TSceneHistory& H, TScene& S) {
             // Both calls to Record leave out the joining key, so each makes a step of its own.
             TScene T = S, U = S;
             T.Exact = true;
             U = Changed(T, spXB, "3");
             H.Record(S, T, "Exact");
             H.Record(T, U, "Drag of Wire B");
             S = U;
         },
         2, false},
        {"a new step clears redo",
         [&](TSceneHistory& H, TScene& S) {
             // Undo leaves one step to redo and none to undo. Recording U then discards the redo
             // step, which started from the same scene but led elsewhere.
             TScene T = Changed(S, spXA, "1");
             H.Record(S, T, "XA");
             H.Undo(T);
             TScene U = Changed(S, spYA, "2");
             H.Record(S, U, "YA");
             S = U;
         },
         1, false},
        {"the oldest steps go",
         [&](TSceneHistory& H, TScene& S) {
             // Records 20 steps more than the history holds. The remainder keeps XA below its
             // limit of 1000, and neighbouring numbers differ, so every call records a real
             // change.
             for (int I = 0; I < TSceneHistory::MaxSteps + 20; ++I) {
                 TScene T = Changed(S, spXA, QString::number(I % 500));
                 H.Record(S, T, "XA");
                 S = T;
             }
         },
         TSceneHistory::MaxSteps, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSceneHistory H;
        TScene S = S0;
        C.Run(H, S);
        EXPECT_EQ(H.UndoCount(), C.Undos);
        EXPECT_EQ(H.CanRedo(), C.Redo);
        EXPECT_GE(TSceneHistory::MaxSteps, 100);
    }
}

// ---- Presets ----

TEST_F(SceneTest, EveryPresetConvertsAndPutsBothWiresInsideItsWedge)
{
    ASSERT_EQ(ScenePresets().size(), 8u);
    for (const TScenePreset& P : ScenePresets()) {
        SCOPED_TRACE(P.Name);
        TScene Current = DefaultScene();
        // Differs from the default of 6, which shows that a preset takes the displayed quantity
        // from the current scene.
        Current.Show = 3;
        const TScene S = PresetScene(P, Current);
        EXPECT_EQ(S.Show, 3);
        EXPECT_TRUE(S.EquipotentialLines && S.FieldLines);
        TFieldModel M;
        // The scene holds degrees and a relative permittivity, the model radians and an absolute
        // one.
        M.Alpha = S.Values[spAlpha] / 180 * Pi;
        M.Epsilon = S.Values[spEpsilonR] * VacuumPermittivity;
        M.WireR = S.Values[spWireR];
        M.Wires[0] = {{S.Values[spXA], S.Values[spYA]}, S.Values[spTau]};
        // Wire B carries the opposite charge of wire A, so the scene needs only one Tau.
        M.Wires[1] = {{S.Values[spXB], S.Values[spYB]}, -S.Values[spTau]};
        M.Exact = S.Exact;
        M.BuildCharges();
        EXPECT_FALSE(M.WireOutsideWedge(0) || M.WireOutsideWedge(1));
        EXPECT_FALSE(M.WiresTouch());
        // Where the image charges do not close, the exact solution is chosen.
        const long double Ratio = 180 / S.Values[spAlpha];
        // Image charges close when 180 divided by the angle is a whole number. For 45 degrees the
        // ratio is 4 and Exact stays off; for 72 it is 2.5, which lies 0.5 from the nearest whole
        // number, so Exact is on. The tolerance absorbs rounding in the division.
        EXPECT_EQ(S.Exact, std::fabs(Ratio - std::round(Ratio)) > 1e-9L);
    }
}

} // namespace
