// The main window's File commands that save the picture and the figures, and the switch of the
// fine picture.
#include "uMain.h"

#include "uDImage.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uMsg.h"
#include "uTranslateHook.h"

void TfMain::FinePicture1Click()
{
    ChangeScene(Scene(), TranslateText(QStringLiteral("Fine Picture")));
}

void TfMain::SavePicture1Click()
{
    const QString Filter = MakeFilter(QStringLiteral("Visible Picture"), {QStringLiteral("png")}) + QLatin1Char('|') +
                           MakeFilter(QStringLiteral("Whole Model at the Current Zoom"), {QStringLiteral("png")});
    if (SelectFile(FPictureFile, QStringLiteral("Save Picture"), Filter, true, &FPictureFilter))
        SavePicture(ExpandDir(FPictureFile), FPictureFilter == 1);
}

void TfMain::SaveResults1Click()
{
    const QString Filter = MakeFilter(QStringLiteral("Comma-Separated Values"), {QStringLiteral("csv")});
    if (SelectFile(FResultsFile, QStringLiteral("Save Results"), Filter, true))
        SaveResults(ExpandDir(FResultsFile));
}

bool TfMain::SavePicture(const QString& FileName, bool Whole)
{
    const bool Fine = FinePicture1->isChecked();
    const TDBitmap& Shown = ScrollImageM->Bitmap();
    const TPictureExport Export = Whole ? WholeModelExport(FModel, CurrentFrame(), Fine)
                                        : TPictureExport{CurrentFrame(), Shown.Width(), Shown.Height(), Fine, false};
    QByteArray Bytes;
    QString Error;
    BeginLongOperation(false);
    const bool Encoded = EncodePicture(FModel, Export, PictureTexts(InputValues(FInputs), Export), Bytes, Error);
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
    std::vector<TNamedValue> Values = InputValues(FInputs);
    const std::vector<TNamedValue> Results = ResultValues(FModel.ComputeResults());
    Values.insert(Values.end(), Results.begin(), Results.end());
    return WriteBufferToFile(FileName, ValuesCSV(Values));
}
