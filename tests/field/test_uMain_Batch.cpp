// The command line that draws without a window: its keys and arguments read in-process, and the
// program itself run on them, its files checked against the window's own picture.
#include "../PixelColor.h"
#include "TestServices.h"
#include "uDImage.h"
#include "uInputFormat.h"
#include "uMain.h"
#include "uMain_Batch.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Checks drawing without a window at two levels: scene keys and arguments parsed inside the test
// process, and the built program run as a child on real command lines. SceneValue reads a key back
// as text for the table of keys. CommandLine gives a test a temporary folder, runs the program in
// it and collects the exit status and both output streams; fixtures derived from it add bad input
// and a window to compare with. Computed expectations come from a TFieldModel filled by
// SetModelInputs and then BuildCharges, or from a second run of the program.
struct TKeyCase {
    const char* Key;
    const char* Text;
    // The scene's value after the key was set, as text; empty when the key must be refused.
    const char* Expected;
};

// Finds the key's place in SceneKeys() without regard to case, which is how ALPHA reads the same
// input as Alpha. The named keys after the inputs are compared exactly, and whatever matches no
// branch ends up reading FieldLines, so a new key needs a branch of its own here.
QString SceneValue(const TSceneValues& S, const QString& Key)
{
    const QStringList Keys = SceneKeys();
    int Index = 0;
    while (Index < Keys.size() && Keys[Index].compare(Key, Qt::CaseInsensitive) != 0)
        ++Index;
    // Relies on the first eight scene keys standing in the same order as the Inputs array.
    if (Index < 8)
        return ExactNumber(S.Inputs[std::size_t(Index)]);
    // Zoom is optional in a scene; unset, it reads as an empty text.
    if (Key == "Zoom")
        return S.Zoom ? ExactNumber(*S.Zoom) : QString();
    if (Key == "OffsetX")
        return QString::number(S.OffsetX);
    if (Key == "OffsetY")
        return QString::number(S.OffsetY);
    if (Key == "View")
        return ViewModeNames()[S.View];
    if (Key == "Scale")
        return ColorScaleNames()[S.Scale];
    if (ViewChoiceKeys().contains(Key, Qt::CaseInsensitive))
        return ViewChoiceText(S.Choices, Key);
    const bool On = Key == "Exact" ? S.Exact : Key == "FinePicture" ? S.FinePicture
                  : Key == "EquipotentialLines" ? S.EquipotentialLines : S.FieldLines;
    return On ? "1" : "0";
}

// Turns each row of the table into a test of its own, so one refused key does not hide the result
// of the next.
class SceneKeyTable : public testing::TestWithParam<TKeyCase> {};

TEST_P(SceneKeyTable, SetsTheKeyOrNamesTheKeyAndTheText)
{
    const TKeyCase& C = GetParam();
    TSceneValues S = FirstStartScene();
    if (*C.Expected) {
        SetSceneKey(S, C.Key, C.Text);
        EXPECT_EQ(SceneValue(S, QString::fromLatin1(C.Key).section('=', 0, 0)), C.Expected);
        return;
    }
    // Only EConvertError counts as a refusal; any other exception leaves the test body and is
    // reported as a failure. The message has to quote the key with its text, for example
    // Alpha=181, so that the user can find the faulty argument.
    try {
        SetSceneKey(S, C.Key, C.Text);
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("%1=%2").arg(C.Key, C.Text), Qt::CaseInsensitive))
            << qPrintable(E.Message());
    }
}

// Limits are tested from both sides: Alpha takes 180 but not 181, XA takes 1000 but not 1001.
// Numeric inputs are evaluated, so 2*22.5 reads back as 45 and sqrt(4) as 2, while RangeMin keeps
// its text -2*10^3 as typed. Offsets must be whole numbers, which is why 1.5 is refused for
// OffsetY although 2.5 is a good Zoom. Keys and choice names ignore case, and a choice reads back
// in its proper spelling, fi as Fi.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, SceneKeyTable,
    testing::Values(TKeyCase{"Alpha", "2*22.5", "45"}, TKeyCase{"Alpha", "180", "180"}, TKeyCase{"Alpha", "181", ""},
                    TKeyCase{"Alpha", "", "30"}, TKeyCase{"Alpha", "4..5", ""}, TKeyCase{"EpsilonR", "1", "1"},
                    TKeyCase{"EpsilonR", "0.5", ""}, TKeyCase{"WireR", "1e-6", "1e-06"}, TKeyCase{"WireR", "0", ""},
                    TKeyCase{"XA", "1000", "1000"}, TKeyCase{"XA", "1001", ""}, TKeyCase{"YA", "sqrt(4)", "2"},
                    TKeyCase{"XB", "-1", ""}, TKeyCase{"YB", "7.25", "7.25"}, TKeyCase{"Tau", "1e-3", "0.001"},
                    TKeyCase{"Tau", "abc", ""}, TKeyCase{"Zoom", "16", "16"}, TKeyCase{"Zoom", "2.5", "2.5"},
                    TKeyCase{"Zoom", "0.5", ""}, TKeyCase{"Zoom", "4096", ""}, TKeyCase{"OffsetX", "-40", "-40"},
                    TKeyCase{"OffsetY", "12", "12"}, TKeyCase{"OffsetY", "1.5", ""},
                    TKeyCase{"Exact", "1", "1"}, TKeyCase{"Exact", "on", "1"}, TKeyCase{"Exact", "2", ""},
                    TKeyCase{"FinePicture", "true", "1"}, TKeyCase{"EquipotentialLines", "1", "1"},
                    TKeyCase{"FieldLines", "0", "0"}, TKeyCase{"FieldLines", "yes", ""},
                    TKeyCase{"View", "Standard", "Standard"}, TKeyCase{"View", "fi", "Fi"}, TKeyCase{"View", "B", ""},
                    TKeyCase{"Scale", "Spectrum 2", "Spectrum 2"}, TKeyCase{"Scale", "fire", "Fire"},
                    TKeyCase{"Scale", "Rainbow", ""}, TKeyCase{"ALPHA", "60", "60"}, TKeyCase{"Beta", "1", ""},
                    TKeyCase{"Legend", "0", "0"}, TKeyCase{"Rulers", "2", ""},
                    TKeyCase{"ColorRange", "automatic", "Automatic"}, TKeyCase{"ColorRange", "Rainbow", ""},
                    TKeyCase{"RangeMin", "-2*10^3", "-2*10^3"}, TKeyCase{"RangeMax", "5000", "5000"},
                    TKeyCase{"ShowConductor", "1", "1"}, TKeyCase{"ShowImageCharges", " 1 ", "1"},
                    TKeyCase{"FieldArrows", "yes", ""}));

TEST(SceneKeys, TheFirstStartIsTheBoxesStartingTextsAndTheMenusDefaults)
{
    const TSceneValues S = FirstStartScene();
    // The order is that of SceneParameters, with Alpha at index 1. Comparing the exact texts shows
    // a changed digit that a tolerance would let through.
    const char* const Expected[] = {"47.2", "30", "0.00744", "15.628", "3.19", "25.845", "10.9576", "0.0017607981"};
    for (std::size_t I = 0; I < 8; ++I)
        EXPECT_EQ(ExactNumber(S.Inputs[I]), Expected[I]) << SceneParameters[I].Key;
    // No zoom is stored at first, because the fitting one depends on a picture size that the scene
    // does not know.
    EXPECT_FALSE(S.Zoom);
    EXPECT_EQ(S.View, vmE);
    EXPECT_EQ(S.Scale, csRB);
    EXPECT_FALSE(S.Exact || S.FinePicture || S.EquipotentialLines || S.FieldLines);
    // The legend and the rulers are shown; every other choice of the View menu is off.
    EXPECT_EQ(S.Choices, (TViewChoices{true, true, crFixed, {}, {}, false, false, false}));
}

TEST(BatchArguments, SizeDefaultsAndKeysApplyInOrder)
{
    const TBatchJob Default = ParseBatchArguments({"--export", "a.png"});
    EXPECT_EQ(Default.Width, 1920);
    EXPECT_EQ(Default.Height, 1080);
    // Mixes the forms "--key value" and "--key=value". In --set=Alpha=60 only the first equals
    // sign ends the option's name, and since keys apply in order the later 60 replaces 45. A width
    // of 8000 is the largest accepted; the table of bad input has 8001.
    const TBatchJob Job =
        ParseBatchArguments({"--export=a.svg", "--size", "8000x1", "--set", "Alpha=45", "--set=Alpha=60", "--values", "v.csv"});
    EXPECT_EQ(Job.ExportFile, "a.svg");
    EXPECT_EQ(Job.ValuesFile, "v.csv");
    EXPECT_EQ(Job.Width, 8000);
    EXPECT_EQ(Job.Height, 1);
    EXPECT_EQ(ExactNumber(Job.Scene.Inputs[1]), "60");
    // Parsing stops at -h, so the unknown option after it is not reported.
    EXPECT_EQ(ParseBatchArguments({"--set", "Alpha=40", "-h", "--bogus"}).Kind, TBatchJob::bkHelp);
    // A bad key before -h is reported first.
    EXPECT_THROW(ParseBatchArguments({"--set", "Alpha=400", "-h"}), EConvertError);
}

// The zoom that fits the user area, as the view's "Fit Image" computes it.
TEST(BatchArguments, TheFittedZoomShowsTheWholeUserArea)
{
    TFieldModel M;
    // The inputs must be in the model before BuildCharges, which works from them.
    SetModelInputs(M, FirstStartScene().Inputs);
    M.BuildCharges();
    const QRect Area = PictureUserArea(M);
    // A wide, a tall and a single-pixel picture, so that neither the width nor the height can be
    // taken for the limiting side.
    for (const QSize Size : {QSize(1920, 1080), QSize(300, 900), QSize(1, 1)}) {
        SCOPED_TRACE(testing::Message() << Size.width() << "x" << Size.height());
        const long double Zoom = FittedZoom(M, Size.width(), Size.height());
        EXPECT_LE(Area.width() * Zoom, Size.width() + 1e-9);
        EXPECT_LE(Area.height() * Zoom, Size.height() + 1e-9);
        // Fitting inside is not enough, as a tiny zoom would do that too: one side must be filled
        // exactly. For an area of 40 x 20 and a picture of 300 x 900 the sides allow 7.5 and 45;
        // only 7.5 passes, giving 300 x 150.
        EXPECT_TRUE(std::abs(Area.width() * Zoom - Size.width()) < 1e-9 ||
                    std::abs(Area.height() * Zoom - Size.height()) < 1e-9);
    }
}

// The program run on a command line in a folder of the test's own.
class CommandLine : public testing::Test {
protected:
    struct TRun {
        // Stays apart from the program's own exit codes: -1 stands for a run that did not end
        // normally.
        int Status = -1;
        QString Out, Err;
    };

    // Runs the program to its end and blocks meanwhile, for at most 60 seconds. The folder of the
    // test is the working directory, so relative names in the arguments land there. The wait is
    // checked with EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    TRun Run(const QStringList& Arguments)
    {
        QProcess P;
        P.setWorkingDirectory(Dir.path());
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        // The program must choose its platform itself and never need a display.
        Env.remove("QT_QPA_PLATFORM");
        Env.remove("DISPLAY");
        Env.remove("WAYLAND_DISPLAY");
        P.setProcessEnvironment(Env);
        P.start(QStringLiteral(CORVANE_PROGRAM), Arguments);
        EXPECT_TRUE(P.waitForFinished(60000));
        // QProcess gives a meaningful exit code only after a normal exit, hence the test of
        // exitStatus first.
        return {P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1, QString::fromUtf8(P.readAllStandardOutput()),
                QString::fromUtf8(P.readAllStandardError())};
    }

    QString File(const QString& Name) const { return Dir.filePath(Name); }

    // A file that cannot be opened reads as empty, so a missing output shows up as a failed
    // comparison.
    QByteArray Read(const QString& Name) const
    {
        QFile F(File(Name));
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    // A failed ASSERT here leaves only this helper, not the test that called it. The file is
    // flushed and closed when F goes out of scope.
    void Write(const QString& Name, const QByteArray& Bytes) const
    {
        QFile F(File(Name));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }

    // Hidden files are listed too, so a leftover temporary file would be noticed. The order is by
    // name, and expected lists must be written in that order.
    QStringList Files() const { return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder with its
    // contents when the fixture is destroyed.
    QTemporaryDir Dir{TTestServices::Root() + QStringLiteral("batch-XXXXXX")};
};

// Message is a part that the error line must contain, not the whole line.
struct TBadCase {
    std::vector<const char*> Arguments;
    const char* Message;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// beside the one CommandLine already has.
class BadCommandLine : public CommandLine, public testing::WithParamInterface<TBadCase> {};

TEST_P(BadCommandLine, ExitsWithStatusTwoAndOneLineAndWritesNothing)
{
    // Files from an earlier export stand ready under the names many of the cases use, so a run
    // that fails after opening or replacing its output is caught by the comparisons at the end.
    Write("old.png", "old picture");
    Write("old.csv", "old values");
    QStringList Arguments;
    for (const char* A : GetParam().Arguments)
        Arguments << QString::fromUtf8(A);
    const TRun R = Run(Arguments);
    EXPECT_EQ(R.Status, 2);
    EXPECT_TRUE(R.Err.startsWith("Corvane: ")) << qPrintable(R.Err);
    EXPECT_TRUE(R.Err.contains(QString::fromUtf8(GetParam().Message))) << qPrintable(R.Err);
    // Exactly one line break means one line of complaint, with no usage text or Qt warning beside
    // it.
    EXPECT_EQ(R.Err.count('\n'), 1) << qPrintable(R.Err);
    EXPECT_TRUE(R.Out.isEmpty());
    EXPECT_EQ(Files(), QStringList({"old.csv", "old.png"}));
    EXPECT_EQ(Read("old.png"), "old picture");
    EXPECT_EQ(Read("old.csv"), "old values");
}

// Two rows pair a writable file with one in a missing folder, once for each option: both targets
// must be found writable before either old file is touched. In the last row old.csv does exist,
// but its content is not a scene.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfBadInput, BadCommandLine,
    testing::Values(TBadCase{{"--export", "old.png", "--bogus"}, "unknown option --bogus"},
                    TBadCase{{"--export", "old.png", "--set", "Beta=1"}, "unknown key Beta in Beta=1"},
                    TBadCase{{"--export", "old.png", "--set", "Alpha=2*"}, "Alpha=2*"},
                    TBadCase{{"--export", "old.png", "--set", "XA=1001"}, "XA=1001"},
                    TBadCase{{"--export", "old.png", "--set", "View=Blue"}, "View=Blue"},
                    TBadCase{{"--export", "old.png", "--set", "Alpha"}, "--set Alpha: KEY=VALUE"},
                    TBadCase{{"--export", "old.png", "--size", "0x10"}, "--size 0x10"},
                    TBadCase{{"--export", "old.png", "--size", "8001x10"}, "--size 8001x10"},
                    TBadCase{{"--export", "old.png", "--size", "big"}, "--size big"},
                    TBadCase{{"--export", "old.gif"}, "--export old.gif: the extension"},
                    TBadCase{{"--export", "old.png", "--values", "old.txt"}, "--values old.txt"},
                    TBadCase{{"--export", "old.png", "--values", "missing/v.csv"}, "cannot write missing/v.csv"},
                    TBadCase{{"--export", "missing/a.png", "--values", "old.csv"}, "cannot write missing/a.png"},
                    TBadCase{{"--export"}, "--export needs a value"},
                    TBadCase{{"--size", "10x10"}, "nothing to write"},
                    TBadCase{{"--export", "old.png", "--scene", "missing.corvane"}, "--scene missing.corvane"},
                    TBadCase{{"--export", "old.png", "--scene", "old.csv"}, "--scene old.csv"}));

TEST_F(CommandLine, HelpAndVersionPrintOnTheStandardOutput)
{
    for (const char* Option : {"--help", "-h"}) {
        SCOPED_TRACE(Option);
        const TRun R = Run({Option});
        EXPECT_EQ(R.Status, 0);
        // The child's output is compared with BatchUsage() called in this process, so the usage
        // text is not repeated here.
        EXPECT_EQ(R.Out, BatchUsage());
        EXPECT_TRUE(R.Err.isEmpty()) << qPrintable(R.Err);
    }
    const TRun V = Run({"--version"});
    EXPECT_EQ(V.Status, 0);
    EXPECT_TRUE(QRegularExpression("^Corvane [0-9]+\\.[0-9]+\\.[0-9]+\n$").match(V.Out).hasMatch()) << qPrintable(V.Out);
    EXPECT_TRUE(Files().isEmpty());
}

// The defaults: a fitted 1920 x 1080 picture of the first start, whatever the user's settings say;
// nothing is read or written in the user's folders.
TEST_F(CommandLine, DefaultsGiveTheFirstStartFittedAndTouchNoUserFile)
{
    const QString Home = QDir::homePath();
    // Lists the paths of all files below the home folder, hidden ones included. A file that the
    // run creates or removes changes the list.
    const auto UserFiles = [&] {
        QStringList Found;
        for (QDirIterator It(Home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); It.hasNext();)
            Found << It.next();
        return Found;
    };
    const QStringList Before = UserFiles();
    const TRun R = Run({"--export", "a.png"});
    ASSERT_EQ(R.Status, 0) << qPrintable(R.Err);
    EXPECT_TRUE(R.Err.isEmpty()) << qPrintable(R.Err);
    const QImage Image(File("a.png"));
    // The picture of 1920 x 1080 pixels, with the legend and the rulers round it.
    EXPECT_EQ(Image.text("Width"), "1920");
    EXPECT_EQ(Image.text("Height"), "1080");
    EXPECT_GT(Image.width(), 1920);
    EXPECT_GT(Image.height(), 1080);
    EXPECT_EQ(Image.text("Alpha"), "30");
    EXPECT_EQ(Image.text("XA"), "15.628");
    EXPECT_EQ(Image.text("View"), "E");
    EXPECT_EQ(Image.text("Scale"), "RB");
    TFieldModel M;
    SetModelInputs(M, FirstStartScene().Inputs);
    M.BuildCharges();
    // The zoom is fitted to the 1920 x 1080 picture itself, not to the larger image that also
    // holds the legend and the rulers.
    EXPECT_EQ(Image.text("Zoom"), ExactNumber(FittedZoom(M, 1920, 1080)));
    EXPECT_EQ(UserFiles(), Before);
}

// Each picture carries its scene in the keys the command line sets, so that it can be drawn again.
TEST_F(CommandLine, APictureDrawnAgainFromItsSceneIsTheSame)
{
    // Alpha is given as an expression on purpose: the picture must carry the value 40, which the
    // second run can read back.
    ASSERT_EQ(Run({"--export", "a.png", "--size", "200x120", "--set", "Alpha=2*20", "--set", "Scale=Fire",
                   "--set", "View=Fi", "--set", "FieldLines=1", "--set", "Exact=1"})
                  .Status,
              0);
    const QImage First(File("a.png"));
    QStringList Again = {"--export", "b.png", "--size", "200x120"};
    // Takes every scene key from the first picture's text entries, so a key that is stored wrongly
    // or read back differently changes the second picture.
    for (const QString& Key : SceneKeys())
        Again << "--set" << Key + '=' + First.text(Key);
    ASSERT_EQ(Run(Again).Status, 0);
    const QImage Second(File("b.png"));
    EXPECT_EQ(First.text("Alpha"), "40");
    EXPECT_EQ(First.text("Exact"), "1");
    // Converting both to RGB32 compares the colours alone, whatever format the files were loaded
    // in.
    EXPECT_EQ(First.convertToFormat(QImage::Format_RGB32), Second.convertToFormat(QImage::Format_RGB32));
}

// A scene file replaces the first start's values; every --set applies after it, wherever it stands.
TEST_F(CommandLine, ASceneFileIsReadBeforeEveryKey)
{
    // The file says YA=1 while the command line says YA=2 ahead of --scene, so 2 proves that the
    // order on the line does not matter. The numbers View=1 and Show=4 stand for Fi and Fire, as
    // the second run spells them.
    Write("a.corvane", "[Scene]\r\nFormatVersion=1\r\nAlpha=45\r\nXA=3\r\nYA=1\r\nView=1\r\nShow=4\r\n"
                       "DisplayMode=dmCustom\r\nZoom=8\r\nFieldLines=1\r\n");
    ASSERT_EQ(Run({"--export", "a.png", "--size", "160x96", "--set", "YA=2", "--scene", "a.corvane"}).Status, 0);
    ASSERT_EQ(Run({"--export", "b.png", "--size", "160x96", "--set", "Alpha=45", "--set", "XA=3", "--set", "YA=2",
                   "--set", "View=Fi", "--set", "Scale=Fire", "--set", "Zoom=8", "--set", "FieldLines=1"})
                  .Status,
              0);
    const QImage A(File("a.png")), B(File("b.png"));
    EXPECT_EQ(A.text("Alpha"), "45");
    EXPECT_EQ(A.text("YA"), "2");
    EXPECT_EQ(A.text("Scale"), "Fire");
    EXPECT_EQ(A.convertToFormat(QImage::Format_RGB32), B.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CommandLine, AnExplicitZoomAndOffsetMoveThePicture)
{
    ASSERT_EQ(Run({"--export", "a.png", "--size", "64x48", "--set", "Zoom=8", "--set", "View=Fi"}).Status, 0);
    ASSERT_EQ(Run({"--export", "b.png", "--size", "64x48", "--set", "Zoom=8", "--set", "View=Fi", "--set", "OffsetX=16",
                   "--set", "OffsetY=32"})
                  .Status,
              0);
    const QImage A(File("a.png")), B(File("b.png"));
    EXPECT_EQ(A.text("Zoom"), "8");
    EXPECT_EQ(B.text("OffsetX"), "16");
    // The 16-pixel tiles line up, so the moved picture is the first one shifted: the centres of the
    // tiles both show agree, but for the few the overlay crosses.
    int Same = 0, Tiles = 0;
    // With these sizes Y takes only 8 and X takes 8, 24 and 40, which makes three comparisons, the
    // first of B at 8, 8 with A at 24, 40. At least two of the three must agree.
    for (int Y = 8; Y + 32 < 48; Y += 16)
        for (int X = 8; X + 16 < 64; X += 16) {
            ++Tiles;
            Same += B.pixel(X, Y) == A.pixel(X + 16, Y + 32);
        }
    EXPECT_GE(Same, Tiles - 1);
    // Guards against an offset that is accepted but has no effect.
    EXPECT_NE(A, B);
}

TEST_F(CommandLine, ResultsAndValuesAreTheWindowsFigures)
{
    ASSERT_EQ(Run({"--export", "r.csv", "--values", "v.csv", "--size", "40x20", "--set", "Alpha=45", "--set", "Zoom=2"})
                  .Status,
              0);
    // Builds the same scene in this process, so the files are checked against the functions
    // themselves and not against copied figures.
    TFieldModel M;
    TSceneValues S = FirstStartScene();
    SetSceneKey(S, "Alpha", "45");
    SetModelInputs(M, S.Inputs);
    M.BuildCharges();
    EXPECT_EQ(Read("r.csv"), ResultsCSV(S.Inputs, M));
    const QList<QByteArray> Lines = Read("v.csv").split('\n');
    // 3 x 2 tile centres, a header and the empty rest after the last line break.
    ASSERT_EQ(Lines.size(), 1 + 3 * 2 + 1);
    EXPECT_EQ(Lines[0], "x,y,Fi,Ex,Ey,|E|\r");
    TFieldFrame F;
    // Must equal the Zoom=2 of the command line, or the world point below belongs to another tile.
    F.Scale = 2;
    const TPoint P = ScreenToWorld(M, F, 24, 8);
    // Splitting at the line feed leaves the carriage return at the end, and chopped(1) drops it
    // before it sticks to the last field.
    const QList<QByteArray> Fields = Lines[2].chopped(1).split(',');
    ASSERT_EQ(Fields.size(), 6);
    EXPECT_EQ(Fields[0], ExactNumber(P.X).toLatin1());
    EXPECT_EQ(Fields[1], ExactNumber(P.Y).toLatin1());
    EXPECT_EQ(Fields[2], ExactNumber(M.GetFi(P)).toLatin1());
    EXPECT_EQ(Fields[5], ExactNumber(VectorAbs(M.GetE(P))).toLatin1());
}

TEST_F(CommandLine, SvgHoldsTheLinesAsPathsTheLabelsAsTextTheFieldAsOneImageAndTheScene)
{
    // Legend and rulers are switched off so that the viewBox is exactly the size asked for.
    ASSERT_EQ(Run({"--export", "a.svg", "--size", "320x200", "--set", "EquipotentialLines=1", "--set", "FieldLines=1", "--set", "Legend=0", "--set", "Rulers=0"})
                  .Status,
              0);
    QXmlStreamReader Xml(Read("a.svg"));
    int Images = 0, ContourPaths = 0, FieldLinePaths = 0, Rects = 0, Labels = 0;
    // Matches a number, a space, an optional unit prefix and V, as in -1.5 MV, so that other texts
    // in the drawing are not counted as labels.
    const QRegularExpression LabelText(QStringLiteral("^-?[0-9.]+ [GMkm\u00b5n]?V$"));
    QString Description, Width;
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString Name = Xml.name().toString();
        // Name and stroke are copied before any readElementText, which moves the reader on to the
        // end of the element. The stroke colour is what tells the groups of equipotential lines
        // from those of field lines.
        const QString Stroke = Xml.attributes().value("stroke").toString();
        if (Name == "svg")
            Width = Xml.attributes().value("viewBox").toString();
        else if (Name == "image")
            ++Images;
        else if (Name == "rect")
            ++Rects;
        else if (Name == "desc")
            Description = Xml.readElementText();
        else if (Name == "g" && Stroke == "#e0e0e0")
            ++ContourPaths;
        else if (Name == "g" && Stroke == "#ffff00")
            ++FieldLinePaths;
        else if (Name == "text")
            Labels += LabelText.match(Xml.readElementText().trimmed()).hasMatch();
    }
    // atEnd() is also true after a parse error, so a broken file ends the loop early and has to be
    // told apart here.
    EXPECT_FALSE(Xml.hasError()) << qPrintable(Xml.errorString());
    EXPECT_EQ(Width, "0 0 320 200");
    EXPECT_EQ(Images, 1);
    EXPECT_GE(ContourPaths, 1);
    EXPECT_GE(FieldLinePaths, 1);
    EXPECT_GE(Labels, 1);
    EXPECT_GE(Rects, 2);
    // The line breaks on both sides demand the whole line, so Alpha=300 would not pass for
    // Alpha=30.
    EXPECT_TRUE(Description.contains("\nAlpha=30\n")) << qPrintable(Description);
    EXPECT_TRUE(Description.contains("\nEquipotentialLines=1\n"));
    EXPECT_TRUE(Description.contains("\nScale=RB\n"));
}

TEST_F(CommandLine, PdfIsOnePageOfThePicturesSizeWithItsSceneAttached)
{
    ASSERT_EQ(Run({"--export", "a.pdf", "--size", "300x150", "--set", "FieldLines=1", "--set", "Tau=0.001", "--set", "Legend=0", "--set", "Rulers=0"}).Status, 0);
    QProcess Info;
    // Needs poppler's command line tools on the search path; without them the wait returns false
    // and the test stops.
    Info.start("pdfinfo", {File("a.pdf")});
    ASSERT_TRUE(Info.waitForFinished(30000));
    const QString Text = QString::fromUtf8(Info.readAllStandardOutput());
    EXPECT_TRUE(Text.contains(QRegularExpression("Pages:\\s+1\n"))) << qPrintable(Text);
    // One pixel of the picture becomes one point on the page.
    EXPECT_TRUE(Text.contains(QRegularExpression("Page size:\\s+300 x 150 pts"))) << qPrintable(Text);
    EXPECT_TRUE(Text.contains(QRegularExpression("Creator:\\s+Corvane"))) << qPrintable(Text);
    QProcess Detach;
    Detach.setWorkingDirectory(Dir.path());
    // Saves the first attachment under a name in the test's folder, where Read can find it.
    Detach.start("pdfdetach", {"-save", "1", "-o", File("scene.txt"), File("a.pdf")});
    ASSERT_TRUE(Detach.waitForFinished(30000));
    const QByteArray Scene = Read("scene.txt");
    EXPECT_TRUE(Scene.contains("\nTau=0.001\n")) << Scene.toStdString();
    EXPECT_TRUE(Scene.contains("\nFieldLines=1\n"));
    EXPECT_TRUE(Scene.contains("\nWidth=300\n"));
    // The same scene in the XMP metadata that poppler finds, as the document's description.
    QProcess Meta;
    Meta.start("pdfinfo", {"-meta", File("a.pdf")});
    ASSERT_TRUE(Meta.waitForFinished(30000));
    QXmlStreamReader Xml(Meta.readAllStandardOutput());
    QString Description;
    while (!Xml.atEnd()) {
        Xml.readNext();
        // In XMP the description holds a list element with the text in an item inside it, so two
        // steps down lead from the description to the text.
        if (Xml.isStartElement() && Xml.name() == QLatin1String("description") &&
            Xml.namespaceUri() == QLatin1String("http://purl.org/dc/elements/1.1/") && Xml.readNextStartElement() &&
            Xml.readNextStartElement())
            Description = Xml.readElementText();
    }
    EXPECT_FALSE(Xml.hasError()) << qPrintable(Xml.errorString());
    EXPECT_EQ(Description.toUtf8(), Scene);
}

// The same scene in the window and on the command line, pixel for pixel, lines included.
class WindowAndCommandLine : public CommandLine {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }
    TMemorySettings Settings;
};

TEST_F(WindowAndCommandLine, ThePngIsTheWindowsPicture)
{
    TfMain W(Settings);
    W.resize(520, 420);
    W.show();
    W.ComboBoxView->setCurrentIndex(vmFi);
    W.ComboBoxShow->setCurrentIndex(csSpectrum);
    W.ComboBoxZoom->setEditText("16");
    W.FieldLines1->trigger();
    // Scrolling away from the origin makes the offsets part of the comparison.
    W.ScrollImageM->ScrollTo(40, 24);
    // The lines are computed on a helper thread and shown with a later frame.
    for (int N = 0; N < 300; ++N) {
        // Painting alternates with 10 ms of event handling, in which results of the helper thread
        // can reach the window. The 300 rounds add up to at least 3 seconds.
        W.ScrollImageM->grab();
        QTest::qWait(10);
    }
    W.ScrollImageM->grab();
    // This is a reference to the view's own bitmap, so the window must not be repainted before the
    // pixels have been compared.
    const TDBitmap& Shown = W.ScrollImageM->Bitmap();
    const TFieldFrame F = W.CurrentFrame();
    // Size, zoom and offsets are taken from the frame actually shown, not from the values
    // requested above. Without legend and rulers the file holds the picture alone, so its pixels
    // have the same coordinates as the bitmap's.
    const TRun R = Run({"--export", "w.png", "--size", QStringLiteral("%1x%2").arg(Shown.Width()).arg(Shown.Height()),
                        "--set", "View=Fi", "--set", "Scale=Spectrum", "--set", "FieldLines=1", "--set",
                        "Zoom=" + ExactNumber(F.Scale), "--set", QStringLiteral("OffsetX=%1").arg(F.OfsX), "--set",
                        QStringLiteral("OffsetY=%1").arg(F.OfsY), "--set", "Legend=0", "--set", "Rulers=0"});
    ASSERT_EQ(R.Status, 0) << qPrintable(R.Err);
    const QImage Png(File("w.png"));
    ASSERT_EQ(Png.size(), QSize(Shown.Width(), Shown.Height()));
    // The view draws its scroll bars into its frame; the picture is what lies beside them.
    const int Bars = W.ScrollImageM->ScrollBarExtent();
    int Different = 0;
    for (int Y = 0; Y < Png.height() - Bars; ++Y)
        for (int X = 0; X < Png.width() - Bars; ++X) {
            const QRgb P = Png.pixel(X, Y);
            // Rebuilds the colour with RGB() because QRgb orders its channels differently from the
            // value PixelColor returns.
            Different += RGB(qRed(P), qGreen(P), qBlue(P)) != PixelColor(Shown, X, Y);
        }
    EXPECT_EQ(Different, 0);
    // Makes sure the view really had scrolled, since with a zero offset the comparison would say
    // nothing about OffsetX.
    EXPECT_GT(F.OfsX, 0);
}

} // namespace
