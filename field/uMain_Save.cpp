// The main window's File commands that save the picture, the figures and the value grid, and the
// switch of the fine picture.
#include "uMain.h"
#include "uMain_ViewChoices.h"

#include "uDImage.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uMain_Values.h"
#include "uMain_Vector.h"
#include "uMsg.h"
#include "uTranslateHook.h"

#include <QFileInfo>

namespace {

// In the order of the filters in SavePicture1Click, because the chosen filter's number is the
// index into this list.
const QStringList PictureExtensions = {"png", "svg", "pdf"};

// A name without one of the picture extensions gets the chosen filter's.
QString WithPictureExtension(const QString& FileName, int Filter)
{
    // A known extension wins over the chosen filter, in upper or lower case: "plot.SVG" stays as
    // it is. Any other suffix counts as part of the name, so "plot.v2" with the first filter
    // becomes "plot.v2.png".
    if (PictureExtensions.contains(QFileInfo(FileName).suffix().toLower()))
        return FileName;
    return FileName + u'.' + PictureExtensions[std::clamp(Filter, 0, int(PictureExtensions.size()) - 1)];
}

} // namespace

void TfMain::FinePicture1Click()
{
    ChangeScene(Scene(), TranslateText(QStringLiteral("Fine Picture")));
}

void TfMain::SavePicture1Click()
{
    const QString Filter = MakeFilter(QStringLiteral("PNG Picture"), {QStringLiteral("png")}) + QLatin1Char('|') +
                           MakeFilter(QStringLiteral("SVG Drawing"), {QStringLiteral("svg")}) + QLatin1Char('|') +
                           MakeFilter(QStringLiteral("PDF Document"), {QStringLiteral("pdf")});
    const TDBitmap& Shown = ScrollImageM->Bitmap();
    TPictureSizeBox SizeBox(FPictureSize, QSize(Shown.Width(), Shown.Height()));
    if (!SelectFile(FPictureFile, QStringLiteral("Save Picture"), Filter, true, &FPictureFilter, &SizeBox))
        return;
    // Taken over only after the dialog is accepted; cancelling keeps the previous size.
    FPictureSize = SizeBox.Value();
    // Must come before SavePicture, which chooses the format by the file name's suffix alone.
    FPictureFile = WithPictureExtension(FPictureFile, FPictureFilter);
    SavePicture(ExpandDir(FPictureFile), FPictureSize);
}

void TfMain::SaveResults1Click()
{
    const QString Filter = MakeFilter(QStringLiteral("Comma-Separated Values"), {QStringLiteral("csv")});
    if (SelectFile(FResultsFile, QStringLiteral("Save Results"), Filter, true))
        SaveResults(ExpandDir(FResultsFile));
}

void TfMain::SaveValues1Click()
{
    const QString Filter = MakeFilter(QStringLiteral("Visible Area"), {QStringLiteral("csv")}) + QLatin1Char('|') +
                           MakeFilter(QStringLiteral("Whole Model at the Current Zoom"), {QStringLiteral("csv")});
    // Both filters write csv files, so only the filter's number tells the areas apart: 1, the
    // second, is the whole model.
    if (SelectFile(FValuesFile, QStringLiteral("Save Values"), Filter, true, &FValuesFilter))
        SaveValues(ExpandDir(FValuesFile), FValuesFilter == 1);
}

// Gathers what the encoders and the value grid need. It starts from the visible picture at its
// shown size; the whole model or a custom size then replaces frame and dimensions.
TPictureExport TfMain::PictureExport(const TPictureSize& Size) const
{
    const bool Fine = FinePicture1->isChecked();
    const TDBitmap& Shown = ScrollImageM->Bitmap();
    TPictureExport Export{CurrentFrame(), Shown.Width(), Shown.Height(), Fine, false};
    if (Size.Kind == pkWhole)
        Export = WholeModelExport(FModel, Export.Frame, Fine);
    else if (Size.Kind == pkCustom)
        Export = {ScaledFrame(Export.Frame, Shown.Width(), Shown.Height(), Size.Width, Size.Height), Size.Width,
                  Size.Height, Fine, false};
    // Set only here because the branches above replace Export as a whole and would discard these
    // values.
    Export.Exact = FModel.Exact;
    Export.EquipotentialLines = EquipotentialLines1->isChecked();
    Export.FieldLines = FieldLines1->isChecked();
    Export.Choices = FViewChoices->Choices();
    return Export;
}

bool TfMain::SavePicture(const QString& FileName, bool Whole)
{
    // Width and height stay unset: PictureExport reads them only for a custom size.
    return SavePicture(FileName, TPictureSize{Whole ? pkWhole : pkVisible});
}

// The picture is encoded completely in memory before the file is touched, so a failed encoding
// leaves an existing file as it was. The suffixes svg and pdf go to the vector encoder, and every
// other one goes to EncodePicture.
bool TfMain::SavePicture(const QString& FileName, const TPictureSize& Size)
{
    const TPictureExport Export = PictureExport(Size);
    const TPngTexts Texts = PictureTexts(InputValues(FInputs), Export);
    const QString Kind = QFileInfo(FileName).suffix().toLower();
    QByteArray Bytes;
    QString Error;
    BeginLongOperation(false);
    const bool Encoded = Kind == QLatin1String("svg") || Kind == QLatin1String("pdf")
                             ? EncodeVectorPicture(FModel, Export, Texts, Kind == QLatin1String("svg") ? vfSvg : vfPdf,
                                                   Bytes, Error)
                             : EncodePicture(FModel, Export, Texts, Bytes, Error);
    // Ended before the result is looked at, so that the error message does not appear during the
    // long operation and both outcomes close it.
    EndLongOperation(false);
    if (!Encoded) {
        ErrorMsg(QStringLiteral("The picture cannot be saved: %1"), {Error});
        return false;
    }
    // The file object reports its own errors and replaces the file only when all is written.
    return WriteBufferToFile(FileName, Bytes);
}

bool TfMain::SaveResults(const QString& FileName)
{
    return WriteBufferToFile(FileName, ResultsCSV(FInputs, FModel));
}

// Uses the same export as the picture, so the grid has the frame and dimensions of a picture saved
// with the same choice of area.
bool TfMain::SaveValues(const QString& FileName, bool Whole)
{
    const TPictureExport Export = PictureExport(TPictureSize{Whole ? pkWhole : pkVisible});
    QString Error;
    // Checked before the grid is built, since the whole model at a high zoom can be far larger
    // than the window.
    if (!CheckExportSize(Export, Error)) {
        ErrorMsg(QStringLiteral("The values cannot be saved: %1"), {Error});
        return false;
    }
    return WriteBufferToFile(FileName, ValueGridCSV(FModel, Export.Frame, Export.Width, Export.Height));
}
