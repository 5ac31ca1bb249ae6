// The command line without a window: reading the arguments, drawing the scene, and writing every
// file only when all of them are complete.
#include "uMain_Batch.h"

#include "uMain_RangeChoice.h"

#include "uDImage_Layout.h"
#include "uInputFormat.h"
#include "uMain_Values.h"
#include "uMain_Vector.h"
#include "uProjectInfo.h"
#include "uScene_File.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace {

// One finished file held in memory: Run collects all of them before WriteAll touches the disk.
struct TOutput {
    QString File;
    QByteArray Bytes;
};

// Every problem found here leaves through this exception, which RunBatch turns into a line on Err
// and exit status 2. Being noreturn, it lets callers go on without an else, as the code after a
// check runs only when the check passed.
[[noreturn]] void Fail(const QString& Message)
{
    throw EConvertError(Message);
}

void ReadSize(TBatchJob& Job, const QString& Text)
{
    // At most nine digits a side keeps toInt within int, since 999999999 is below 2147483647, so
    // an overflow cannot slip through as a number.
    static const QRegularExpression Size(QStringLiteral("^([0-9]{1,9})x([0-9]{1,9})$"));
    const QRegularExpressionMatch M = Size.match(Text);
    // A text that does not match gives 0 x 0 and so fails the same range check as a typed zero:
    // "1920x1080" gives 1920 and 1080, "1920" alone gives 0 and 0.
    const int W = M.hasMatch() ? M.captured(1).toInt() : 0, H = M.hasMatch() ? M.captured(2).toInt() : 0;
    if (W < 1 || H < 1 || W > MaxExportSide || H > MaxExportSide)
        Fail(QStringLiteral("--size %1: WIDTHxHEIGHT from 1x1 to %2x%2 is expected").arg(Text).arg(MaxExportSide));
    Job.Width = W;
    Job.Height = H;
}

void ReadSet(TBatchJob& Job, const QString& Text)
{
    // The first "=" splits the text, so the value may hold further ones. A missing "=" gives -1
    // and an empty key gives 0; both are refused. "Zoom=2" has it at 4, which gives the key "Zoom"
    // and the value "2".
    const qsizetype Equal = Text.indexOf(u'=');
    if (Equal <= 0)
        Fail(QStringLiteral("--set %1: KEY=VALUE is expected").arg(Text));
    try {
        SetSceneKey(Job.Scene, Text.left(Equal), Text.mid(Equal + 1));
    } catch (const EConvertError& E) {
        // The key's own problem is passed on with the option's name in front, so that the user
        // sees which argument it came from.
        Fail(QStringLiteral("--set ") + E.Message());
    }
}

// The scene a file holds takes the place of the first start's: its values, view and options. A
// scene saved in a fit mode is fitted to the picture's size.
void ReadSceneOption(TBatchJob& Job, const QString& FileName)
{
    TSceneFile File;
    QString Problem;
    if (!ReadSceneFile(FileName, File, Problem))
        Fail(QStringLiteral("--scene %1: %2").arg(FileName, Problem));
    // The whole scene is replaced, so any key set earlier would be lost; this is why
    // ParseBatchArguments reads the file before it applies the sets. The picture's size is not
    // part of the scene and stays.
    Job.Scene = SceneValuesOf(File.Scene);
}

QString Extension(const QString& File)
{
    // Only the part after the last dot counts, in lower case: "a.b.PNG" gives "png".
    return QFileInfo(File).suffix().toLower();
}

// The value of an option: the rest after "=", or the next argument.
QString OptionValue(const QStringList& Arguments, qsizetype& I, const QString& Name, qsizetype Equal)
{
    if (Equal >= 0)
        return Arguments[I].mid(Equal + 1);
    if (I + 1 >= Arguments.size())
        Fail(QStringLiteral("%1 needs a value").arg(Name));
    return Arguments[++I];
}

void CheckFiles(const TBatchJob& Job)
{
    if (Job.ExportFile.isEmpty() && Job.ValuesFile.isEmpty())
        Fail(QStringLiteral("nothing to write: --export FILE or --values FILE.csv is needed"));
    // ExportBytes relies on this list: whatever is neither csv, png nor svg it writes as PDF.
    static const QStringList Pictures = {"png", "svg", "pdf", "csv"};
    if (!Job.ExportFile.isEmpty() && !Pictures.contains(Extension(Job.ExportFile)))
        Fail(QStringLiteral("--export %1: the extension must be .png, .svg, .pdf or .csv").arg(Job.ExportFile));
    if (!Job.ValuesFile.isEmpty() && Extension(Job.ValuesFile) != QLatin1String("csv"))
        Fail(QStringLiteral("--values %1: the extension must be .csv").arg(Job.ValuesFile));
}

// The colour mapping of the chosen range; a typed range with a problem stops the export, as no
// box can show it.
TColorMapping BatchMapping(const TViewChoices& C, const TFieldModel& Model, const TFieldFrame& Frame, int Width,
                           int Height)
{
    // The choice starts fresh for this job, so its typed limits can be read only after MappingFor
    // has been given C.
    TRangeChoice Choice;
    const TColorMapping Mapping = Choice.MappingFor(C, Model, Frame, Width, Height);
    const TTypedRange& T = Choice.Typed();
    // Typed limits matter only where the view uses them: a user range in every view but
    // vmStandard, a logarithmic one only in vmE and only when something was typed. Elsewhere
    // faulty limits do not stop the export.
    const bool Typed = (C.ColorRange == crUser && Frame.ViewMode != vmStandard) ||
                       (C.ColorRange == crLogarithmic && Frame.ViewMode == vmE && !T.Empty());
    if (Typed && !T.Valid())
        Fail(QStringLiteral("RangeMin %1, RangeMax %2: two finite numbers, the minimum below the maximum (and above "
                            "zero for the logarithmic range), are expected")
                 .arg(C.RangeMin, C.RangeMax));
    return Mapping;
}

// The built model together with the picture's settings, so that the picture, the figures and the
// value grid of one job come from the same charges and frame.
struct TBatchScene {
    TFieldModel Model;
    TPictureExport Export;
};

TBatchScene BuildScene(const TBatchJob& Job)
{
    const TSceneValues& S = Job.Scene;
    TBatchScene Scene;
    SetModelInputs(Scene.Model, S.Inputs);
    // The mode is set before BuildCharges, and the charges are built before the zoom is fitted and
    // the colours are mapped, as both of these take the model.
    Scene.Model.Exact = S.Exact;
    Scene.Model.BuildCharges();
    TPictureExport& E = Scene.Export;
    // A scene without a zoom is fitted to the job's size. The scale, offsets, view and colour
    // scale must all be in the frame before BatchMapping, which receives the frame to choose the
    // colours.
    E.Frame.Scale = S.Zoom ? *S.Zoom : FittedZoom(Scene.Model, Job.Width, Job.Height);
    E.Frame.OfsX = S.OffsetX;
    E.Frame.OfsY = S.OffsetY;
    E.Frame.ViewMode = S.View;
    E.Frame.ColorScale = S.Scale;
    E.Frame.Mapping = BatchMapping(S.Choices, Scene.Model, E.Frame, Job.Width, Job.Height);
    E.Width = Job.Width;
    E.Height = Job.Height;
    E.Fine = S.FinePicture;
    E.Exact = S.Exact;
    E.EquipotentialLines = S.EquipotentialLines;
    E.FieldLines = S.FieldLines;
    E.Choices = S.Choices;
    return Scene;
}

QByteArray ExportBytes(const TBatchJob& Job, const TBatchScene& Scene)
{
    const QString Kind = Extension(Job.ExportFile);
    // The figures need only the inputs and the model, so CSV returns before any picture texts are
    // made.
    if (Kind == QLatin1String("csv"))
        return ResultsCSV(Job.Scene.Inputs, Scene.Model);
    const TPngTexts Texts = PictureTexts(InputValues(Job.Scene.Inputs), Scene.Export);
    QByteArray Bytes;
    QString Error;
    const bool Done = Kind == QLatin1String("png")
                          ? EncodePicture(Scene.Model, Scene.Export, Texts, Bytes, Error)
                          : EncodeVectorPicture(Scene.Model, Scene.Export, Texts,
                                                Kind == QLatin1String("svg") ? vfSvg : vfPdf, Bytes, Error);
    if (!Done)
        Fail(QStringLiteral("--export %1: %2").arg(Job.ExportFile, Error));
    return Bytes;
}

// Every file is opened before any is replaced, so that a path that cannot be written leaves all
// files as they were; each replaces its old file only when complete.
void WriteAll(const std::vector<TOutput>& Outputs)
{
    // QSaveFile writes to a temporary file and drops it when destroyed without a commit, so a Fail
    // in the first loop leaves the old files alone. The pointers are needed because a QSaveFile
    // cannot be copied or moved into the vector.
    std::vector<std::unique_ptr<QSaveFile>> Files;
    for (const TOutput& O : Outputs) {
        auto File = std::make_unique<QSaveFile>(O.File);
        // A short write counts as a failure too, not only an open that fails.
        if (!File->open(QIODevice::WriteOnly) || File->write(O.Bytes) != O.Bytes.size())
            Fail(QStringLiteral("cannot write %1: %2").arg(O.File, File->errorString()));
        Files.push_back(std::move(File));
    }
    for (std::size_t I = 0; I < Files.size(); ++I)
        if (!Files[I]->commit())
            Fail(QStringLiteral("cannot write %1: %2").arg(Outputs[I].File, Files[I]->errorString()));
}

void Run(const TBatchJob& Job)
{
    const TBatchScene Scene = BuildScene(Job);
    // Both contents are computed before WriteAll, so a picture that cannot be encoded stops the
    // job before any file is opened for writing.
    std::vector<TOutput> Outputs;
    if (!Job.ExportFile.isEmpty())
        Outputs.push_back({Job.ExportFile, ExportBytes(Job, Scene)});
    if (!Job.ValuesFile.isEmpty())
        Outputs.push_back({Job.ValuesFile, ValueGridCSV(Scene.Model, Scene.Export.Frame, Job.Width, Job.Height)});
    WriteAll(Outputs);
}

} // namespace

bool IsBatchCommandLine(const QStringList& Arguments)
{
    // One option anywhere is enough; a plain file name alone does not make a batch run.
    for (const QString& A : Arguments)
        if (A.startsWith(QLatin1String("--")) || A == QLatin1String("-h"))
            return true;
    return false;
}

TBatchJob ParseBatchArguments(const QStringList& Arguments)
{
    TBatchJob Job;
    // The scene file comes first and the keys after it in their order, wherever they are given.
    QString SceneFile;
    // Sets add up in the order given, while a repeated --scene, --export, --values or --size
    // replaces the one before.
    QStringList Sets;
    // A bad value given before -h is reported before the usage is printed.
    const auto ApplyScene = [&] {
        if (!SceneFile.isEmpty())
            ReadSceneOption(Job, SceneFile);
        for (const QString& Set : Sets)
            ReadSet(Job, Set);
    };
    for (qsizetype I = 0; I < Arguments.size(); ++I) {
        const QString& A = Arguments[I];
        // Only the first "=" separates name and value: "--set=Zoom=2" has it at 5, which gives the
        // name "--set" and the value "Zoom=2". Without one, Equal is -1 and OptionValue takes the
        // next argument.
        const qsizetype Equal = A.startsWith(QLatin1String("--")) ? A.indexOf(u'=') : -1;
        const QString Name = Equal >= 0 ? A.left(Equal) : A;
        if (Name == QLatin1String("--help") || Name == QLatin1String("-h"))
            Job.Kind = TBatchJob::bkHelp;
        else if (Name == QLatin1String("--version"))
            Job.Kind = TBatchJob::bkVersion;
        else if (Name == QLatin1String("--export"))
            Job.ExportFile = OptionValue(Arguments, I, Name, Equal);
        else if (Name == QLatin1String("--values"))
            Job.ValuesFile = OptionValue(Arguments, I, Name, Equal);
        else if (Name == QLatin1String("--size"))
            ReadSize(Job, OptionValue(Arguments, I, Name, Equal));
        else if (Name == QLatin1String("--set"))
            Sets << OptionValue(Arguments, I, Name, Equal);
        else if (Name == QLatin1String("--scene"))
            SceneFile = OptionValue(Arguments, I, Name, Equal);
        else
            Fail(QStringLiteral("unknown option %1").arg(A));
        // Help or version ends the reading here: later arguments are not looked at, and CheckFiles
        // is skipped because no output file is needed.
        if (Job.Kind != TBatchJob::bkRun) {
            ApplyScene();
            return Job;
        }
    }
    ApplyScene();
    CheckFiles(Job);
    return Job;
}

QString BatchUsage()
{
    // The first arg call fills both places of %1; the second fills %2 to %4 in one pass, so a
    // percent sign within the names would not be taken for a place marker.
    return QStringLiteral(
               "Usage: Corvane --export FILE [--size WIDTHxHEIGHT] [--scene SCENEFILE] [--set KEY=VALUE]... [--values FILE.csv]\n"
               "       Corvane --help | -h | --version\n"
               "Draws the scene without a window, starting from the values of a first start, then the scene file's.\n"
               "  --export FILE      .png, .svg or .pdf: the picture; .csv: the Results figures\n"
               "  --values FILE.csv  the potential and the field on the grid of the picture's tiles\n"
               "  --size WxH         the picture's size in pixels, up to %1x%1 (1920x1080)\n"
               "  --set KEY=VALUE    sets a key, in order; numbers in the fixed format (\".\"), expressions allowed\n"
               "  --scene FILE       a scene file (.corvane), read before every --set\n"
               "Keys: %2\n"
               "View: %3. Scale: %4.\n"
               "Without Zoom the picture is fitted to the size. Exit status 0 when every file was written, 2 for bad input.\n")
        .arg(MaxExportSide)
        .arg(SceneKeys().join(QStringLiteral(", ")), ViewModeNames().join(QStringLiteral(", ")),
             ColorScaleNames().join(QStringLiteral(", ")));
}

long double FittedZoom(const TFieldModel& Model, int Width, int Height)
{
    // The layout is computed at zoom 1 and FitZoom derives the fitting zoom from it; when it gives
    // none, the picture keeps zoom 1.
    const TViewMetrics View{Width, Height, 0, 0};
    const std::optional<double> Zoom = FitZoom(dmFitImage, ComputeLayout(PictureUserArea(Model), 1, View), View);
    return Zoom ? *Zoom : 1;
}

int RunBatch(const QStringList& Arguments, QTextStream& Out, QTextStream& Err)
{
    // Parsing and running share one handler, so a faulty argument and a file that cannot be
    // written both end in status 2. Exceptions of types other than EConvertError pass through to
    // the caller.
    try {
        const TBatchJob Job = ParseBatchArguments(Arguments);
        if (Job.Kind == TBatchJob::bkHelp)
            Out << BatchUsage();
        else if (Job.Kind == TBatchJob::bkVersion)
            Out << QStringLiteral("Corvane ") << GetProjectInfo(piProductVersion) << u'\n';
        else
            Run(Job);
        Out.flush();
        return 0;
    } catch (const EConvertError& E) {
        // Only the message's first line is printed: the text up to the first CR LF, or all of it
        // when there is none.
        Err << QStringLiteral("Corvane: ") << E.Message().section(QStringLiteral("\r\n"), 0, 0) << u'\n';
        Err.flush();
        return 2;
    }
}
