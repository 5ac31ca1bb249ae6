// The bitmap into picture files, the format chosen by the extension.
#include "PPMImage.h"
#include "TGAImage.h"
#include "uDBitmap.h"
#include "uPictureBytes.h"
#include "uPictureCodecs.h"
#include "uReport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Holds the process-wide quality question that SetJpegQualityAsker installs and Encode consults
// for JPEG files. SaveToFile encodes the whole picture in memory first and opens the file after
// that has succeeded, so an encoding failure does not touch the disk. Encode picks the writer by
// the lower-case extension and returns either bytes or an error text. The bitmap itself is not
// changed.
TJpegQualityAsker& Asker()
{
    static TJpegQualityAsker Current;
    return Current;
}

bool EncodeThroughQt(const TDBitmap& Bitmap, const char* Format, QByteArray& Bytes, QString& Error)
{
    QImage Image;
    Bitmap.ToBitmap(Image);
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    if (Writer.write(Image))
        return true;
    Error = Writer.errorString();
    return false;
}

bool Encode(const TDBitmap& Bitmap, const QString& Ext, QByteArray& Bytes, QString& Error)
{
    if (Ext == "jpg" || Ext == "jpeg" || Ext == "jfif") {
        int Quality = DefaultJpegQuality;
        // A refusal returns false with Error still empty, which SaveToFile takes as a cancelled
        // save and does not report. Without an asker the default quality is used.
        if (Asker() && !Asker()(Quality))
            return false;
        return WriteJpegBytes(Bitmap, Quality, Bytes, Error);
    }
    if (Ext == "png")
        return WritePngBytes(Bitmap, Bytes, Error);
    if (Ext == "gif")
        return WriteGifBytes(Bitmap, Bytes, Error);
    if (Ext == "ppm")
        Bytes = WritePPMBytes(Bitmap);
    if (Ext == "tga")
        Bytes = WriteTGABytes(Bitmap);
    // These two writers have no error parameter; an empty result is their sign of failure.
    if (Ext == "ppm" || Ext == "tga") {
        if (Bytes.isEmpty())
            Error = PictureTooLargeText();
        return !Bytes.isEmpty();
    }
    if (Ext == "bmp" || Ext == "tif" || Ext == "tiff")
        return EncodeThroughQt(Bitmap, Ext == "bmp" ? "bmp" : "tiff", Bytes, Error);
    Error = QStringLiteral("Picture format not supported.");
    return false;
}

} // namespace

void SetJpegQualityAsker(TJpegQualityAsker NewAsker)
{
    Asker() = std::move(NewAsker);
}

bool TDBitmap::SaveToFile(const QString& FileName) const
{
    QByteArray Bytes;
    QString Error;
    if (!Empty() && Encode(*this, QFileInfo(FileName).suffix().toLower(), Bytes, Error)) {
        // FIXME: write through the file object once it exists, for its retry question.
        QSaveFile File(FileName);
        // QSaveFile writes to a temporary file and replaces the target in commit, so a failed or
        // short write leaves an existing file as it was.
        if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size() && File.commit())
            return true;
        Error = File.errorString();
    }
    if (Empty())
        Error = PictureEmptyText();
    if (!Error.isEmpty())
        ReportMessage(mlError, QStringLiteral("TDBitmap: ") + Error + QLatin1Char('\n') + FileName);
    return false;
}
