// Picture and figures for other programs: numbers in the fixed format at full precision, so that
// a spreadsheet or a script reads back exactly what the model computed.
#include "uMain_Export.h"

#include "uMain_Fine.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_Lines.h"

#include "uDBitmap.h"

#include <charconv>
#include <cmath>

// Quotes the field only when it holds a comma, a quote or a line-break character, and doubles the
// quotes inside, so a,"b" becomes "a,""b""". Other text passes through unchanged as UTF-8.
QByteArray CSVField(const QString& Text)
{
    QByteArray Field = Text.toUtf8();
    if (Field.contains(',') || Field.contains('"') || Field.contains('\r') || Field.contains('\n'))
        Field = '"' + Field.replace("\"", "\"\"") + '"';
    return Field;
}

namespace {

QString IntText(long long V)
{
    return QString::number(V);
}

QString SwitchText(bool On)
{
    return On ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// PictureTexts indexes this list with the frame's ViewMode, so the order must follow the values of
// that enumeration, and a new mode needs its name at the same position.
const QStringList& ViewModeNames()
{
    static const QStringList Names = {"Standard", "Fi", "E"};
    return Names;
}

// Indexed by the frame's ColorScale in the same way; inserting a name in the middle would mislabel
// the scales after it.
const QStringList& ColorScaleNames()
{
    static const QStringList Names = {"Spectrum", "Spectrum 2", "White", "White 2", "Fire", "Fire 2", "RB"};
    return Names;
}

// Ties each position in the inputs to a name and unit. The names serve both as CSV rows and as
// text keys in the PNG, so renaming one changes both outputs.
std::vector<TNamedValue> InputValues(const TFieldInputs& I)
{
    return {{"EpsilonR", I[0], ""}, {"Alpha", I[1], "deg"}, {"WireR", I[2], "m"}, {"XA", I[3], "m"},
            {"YA", I[4], "m"},      {"XB", I[5], "m"},      {"YB", I[6], "m"},    {"Tau", I[7], "C/m"}};
}

// The capacitances and forces are per metre of wire length.
std::vector<TNamedValue> ResultValues(const TFieldResults& R)
{
    return {{"FiA", R.FiA, "V"},          {"FiAB", R.FiAB, "V"},        {"FiB", R.FiB, "V"},
            {"CA0", R.CA0, "F/m"},        {"CAB", R.CAB, "F/m"},        {"CB0", R.CB0, "F/m"},
            {"EAX", R.EA.X, "V/m"},       {"EAY", R.EA.Y, "V/m"},       {"EA", R.EA.Abs, "V/m"},
            {"EABX", R.EAB.X, "V/m"},     {"EABY", R.EAB.Y, "V/m"},     {"EAB", R.EAB.Abs, "V/m"},
            {"EBX", R.EB.X, "V/m"},       {"EBY", R.EB.Y, "V/m"},       {"EB", R.EB.Abs, "V/m"},
            {"FAX", R.FA.X, "N/m"},       {"FAY", R.FA.Y, "N/m"},       {"FA", R.FA.Abs, "N/m"},
            {"FBX", R.FB.X, "N/m"},       {"FBY", R.FB.Y, "N/m"},       {"FB", R.FB.Abs, "N/m"},
            {"SigX1", R.SigX1, "C/m^2"},  {"SigX12", R.SigX12, "C/m^2"}, {"SigX2", R.SigX2, "C/m^2"}};
}

// In the QSide names the digit is the side and the letter the wire, while the array takes the wire
// first: QSide2A is QSide[0][wsSecond].
std::vector<TNamedValue> ExtraValues(const TFieldExtras& X)
{
    const auto& Q = X.Induced;
    return {{"Energy", X.Energy, "J/m"},
            {"C11", X.C.C11, "F/m"},
            {"C12", X.C.C12, "F/m"},
            {"C22", X.C.C22, "F/m"},
            {"QSide1A", Q.QSide[0][wsXAxis], "C/m"},
            {"QSide2A", Q.QSide[0][wsSecond], "C/m"},
            {"QSide1B", Q.QSide[1][wsXAxis], "C/m"},
            {"QSide2B", Q.QSide[1][wsSecond], "C/m"},
            {"QInducedA", Q.QInduced[0], "C/m"},
            {"QInducedB", Q.QInduced[1], "C/m"}};
}

QString ExactNumber(long double V)
{
    // An undefined quantity becomes an empty text, which leaves an empty cell in the CSV instead
    // of the word nan.
    if (std::isnan(V))
        return QString();
    char Buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back to the same
    // long double, with a point as decimal sign whatever the locale. Very small or large values
    // may come out with an exponent, such as 1e-12. No terminating zero is written, so the length
    // comes from the returned pointer.
    const std::to_chars_result R = std::to_chars(Buffer, Buffer + sizeof Buffer, V);
    return QString::fromLatin1(Buffer, R.ptr - Buffer);
}

QByteArray ValuesCSV(const std::vector<TNamedValue>& Values)
{
    QByteArray Text = "Quantity,Value,Unit\r\n";
    for (const TNamedValue& V : Values)
        Text += CSVField(V.Name) + ',' + CSVField(ExactNumber(V.Value)) + ',' + CSVField(V.Unit) + "\r\n";
    return Text;
}

// One table in a fixed order: inputs, then results, then extras. The caller must pass the inputs
// that Model was built from, since nothing here compares the two.
QByteArray ResultsCSV(const TFieldInputs& Inputs, const TFieldModel& Model)
{
    std::vector<TNamedValue> Values = InputValues(Inputs);
    const std::vector<TNamedValue> Results = ResultValues(Model.ComputeResults());
    Values.insert(Values.end(), Results.begin(), Results.end());
    const std::vector<TNamedValue> Extras = ExtraValues(ComputeExtras(Model));
    Values.insert(Values.end(), Extras.begin(), Extras.end());
    return ValuesCSV(Values);
}

// Takes the frame by value, so clearing the offsets leaves the caller's view alone; the scale is
// kept and the picture size follows from it.
TPictureExport WholeModelExport(const TFieldModel& Model, TFieldFrame Frame, bool Fine)
{
    Frame.OfsX = 0;
    Frame.OfsY = 0;
    const auto Pixels = [&](long double Span) {
        // Rounds up so that a partly covered last pixel is kept: a span of 2.501 at scale 100
        // gives 251 pixels. The clamp comes before the cast because converting a value beyond the
        // range of int is undefined. A huge size thus stays huge and is refused by
        // CheckExportSize.
        return int(std::clamp<long double>(std::ceil(Span * Frame.Scale), 1, 2147483647.0L));
    };
    return {Frame, Pixels(Model.MaxX - Model.MinX), Pixels(Model.MaxY - Model.MinY), Fine, true};
}

TPngTexts PictureTexts(const std::vector<TNamedValue>& Inputs, const TPictureExport& E)
{
    TPngTexts Texts{{"Software", "Corvane"}};
    for (const TNamedValue& V : Inputs)
        Texts.emplace_back(V.Name, ExactNumber(V.Value));
    Texts.emplace_back("View", ViewModeNames()[E.Frame.ViewMode]);
    Texts.emplace_back("Scale", ColorScaleNames()[E.Frame.ColorScale]);
    Texts.emplace_back("Zoom", ExactNumber(E.Frame.Scale));
    Texts.emplace_back("OffsetX", IntText(E.Frame.OfsX));
    Texts.emplace_back("OffsetY", IntText(E.Frame.OfsY));
    Texts.emplace_back("Width", IntText(E.Width));
    Texts.emplace_back("Height", IntText(E.Height));
    Texts.emplace_back("Exact", SwitchText(E.Exact));
    Texts.emplace_back("FinePicture", SwitchText(E.Fine));
    Texts.emplace_back("EquipotentialLines", SwitchText(E.EquipotentialLines));
    Texts.emplace_back("FieldLines", SwitchText(E.FieldLines));
    Texts.emplace_back("WholeModel", SwitchText(E.Whole));
    // Walks the shared key list, so a choice added there is written here without a change to this
    // function.
    for (const QString& Key : ViewChoiceKeys())
        Texts.emplace_back(Key, ViewChoiceText(E.Choices, Key));
    return Texts;
}

bool CheckExportSize(const TPictureExport& E, QString& Error)
{
    // Both sides must fit; a side of exactly MaxExportSide is accepted. Error is written only on
    // refusal.
    if (E.Width <= MaxExportSide && E.Height <= MaxExportSide)
        return true;
    Error = QStringLiteral("The picture would have %1 x %2 pixels, more than %3 x %3.")
                .arg(E.Width).arg(E.Height).arg(MaxExportSide);
    return false;
}

TPictureLayers PictureLayers(const TViewChoices& Choices)
{
    return {Choices.ShowConductor, Choices.ShowImageCharges, Choices.FieldArrows};
}

// The layers come from the export's choices and replace whatever E.Frame carried. Field and
// overlay both take their frame from here, so they agree on what is shown.
TFieldFrame ExportFrame(const TPictureExport& E)
{
    TFieldFrame Frame = E.Frame;
    Frame.Layers = PictureLayers(E.Choices);
    return Frame;
}

void PaintExportField(TDBitmap& Bitmap, const TFieldModel& Model, const TPictureExport& E)
{
    if (E.Fine) {
        TRowWorkers Workers;
        TFineValues Values;
        PaintFineField(Bitmap, Model, ExportFrame(E), Values, Workers);
    } else
        TFieldPainter().PaintField(Bitmap, Model, ExportFrame(E));
}

void PaintExportOverlay(TPictureCanvas& Canvas, const TFieldModel& Model, const TPictureExport& E)
{
    const TFieldFrame Frame = ExportFrame(E);
    PaintOverlay(Canvas, Model, Frame);
    // Lines are computed only when at least one kind is wanted, and are drawn after the overlay,
    // so they lie on top of it.
    if (E.EquipotentialLines || E.FieldLines)
        PaintFieldLines(Canvas, Model, Frame,
                        ComputeFieldLines(Model, FrameLineRequest(Model, Frame, E.Width, E.Height, E.EquipotentialLines,
                                                                  E.FieldLines, E.Choices.ShowConductor)));
}

// The field has to come first, since the overlay is drawn onto the same pixels.
void PaintExport(TDBitmap& Bitmap, const TFieldModel& Model, const TPictureExport& E)
{
    PaintExportField(Bitmap, Model, E);
    TBitmapCanvas Canvas(Bitmap);
    PaintExportOverlay(Canvas, Model, E);
}

// EncodePicture sizes the bitmap by this layout and PaintExportFigure places the parts by it; both
// must call it with the same export, or the parts would not fit the bitmap.
TFigureLayout ExportLayout(const TPictureExport& E)
{
    return FigureLayout(QSize(E.Width, E.Height), E.Frame, E.Choices.Legend, E.Choices.Rulers, FigureFont());
}

void PaintExportFigure(TDBitmap& Bitmap, const TFieldModel& Model, const TPictureExport& E)
{
    const TFigureLayout Layout = ExportLayout(E);
    // Equal sizes mean that no legend or ruler takes room, so the picture is painted straight into
    // the target without a second bitmap.
    if (Layout.Size == Layout.Picture.size()) {
        PaintExport(Bitmap, Model, E);
        return;
    }
    TDBitmap Picture;
    if (!Picture.SetSize(E.Width, E.Height))
        return;
    // PaintExport draws from the bitmap's own origin, so with strips the picture is made
    // separately and then copied to its place in the figure.
    PaintExport(Picture, Model, E);
    Bitmap.Bmp(Layout.Picture.left(), Layout.Picture.top(), &Picture, ef16);
    TBitmapCanvas Canvas(Bitmap);
    PaintFigureStrips(Canvas, Layout, Model, E.Frame, FigureFont());
}

bool EncodePicture(const TFieldModel& Model, const TPictureExport& E, const TPngTexts& Texts, QByteArray& Bytes,
                   QString& Error)
{
    // Checked before any bitmap is allocated. The limit applies to the picture alone; the figure
    // with its strips may be larger.
    if (!CheckExportSize(E, Error))
        return false;
    const QSize Size = ExportLayout(E).Size;
    TDBitmap Bitmap;
    if (!Bitmap.SetSize(Size.width(), Size.height())) {
        Error = QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.").arg(Size.width()).arg(Size.height());
        return false;
    }
    PaintExportFigure(Bitmap, Model, E);
    return WritePngTextBytes(Bitmap, Texts, Bytes, Error);
}
