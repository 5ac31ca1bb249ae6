// Vector pages through Qt's painter: SVG through Qt SVG's generator, PDF through Qt's PDF writer.
#include "uMain_Vector.h"

#include "uMain_PainterCanvas.h"
#include "uMain_PdfScene.h"

#include "uDBitmap.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

QImage FieldImage(const TFieldModel& Model, const TPictureExport& E)
{
    TDBitmap Bitmap;
    if (!Bitmap.SetSize(E.Width, E.Height))
        return {};
    PaintExportField(Bitmap, Model, E);
    QImage Image;
    Bitmap.ToBitmap(Image);
    return Image;
}

// The picture at its place in the figure, then the strips round it.
void PaintPage(QPainter& Painter, const QImage& Field, const TFieldModel& Model, const TPictureExport& E)
{
    const TFigureLayout Layout = ExportLayout(E);
    Painter.save();
    Painter.translate(Layout.Picture.topLeft());
    Painter.setClipRect(QRect(0, 0, E.Width, E.Height));
    Painter.drawImage(QRect(0, 0, E.Width, E.Height), Field);
    Painter.setRenderHint(QPainter::Antialiasing);
    {
        TPainterCanvas Canvas(Painter, E.Width, E.Height);
        PaintExportOverlay(Canvas, Model, E);
    }
    Painter.restore();
    TPainterCanvas Canvas(Painter, Layout.Size.width(), Layout.Size.height());
    PaintFigureStrips(Canvas, Layout, Model, E.Frame, FigureFont());
}

bool WriteSvg(const QImage& Field, const TFieldModel& Model, const TPictureExport& E, const TPngTexts& Texts,
              QBuffer& Buffer)
{
    QSvgGenerator Svg;
    Svg.setOutputDevice(&Buffer);
    const QSize Size = ExportLayout(E).Size;
    Svg.setSize(Size);
    Svg.setViewBox(QRect(QPoint(0, 0), Size));
    Svg.setTitle(QStringLiteral("Corvane"));
    Svg.setDescription(SceneText(Texts));
    QPainter Painter;
    if (!Painter.begin(&Svg))
        return false;
    PaintPage(Painter, Field, Model, E);
    return Painter.end();
}

bool WritePdf(const QImage& Field, const TFieldModel& Model, const TPictureExport& E, const TPngTexts& Texts,
              QBuffer& Buffer)
{
    QPdfWriter Pdf(&Buffer);
    Pdf.setResolution(72);
    Pdf.setPageSize(QPageSize(QSizeF(ExportLayout(E).Size), QPageSize::Point));
    Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    Pdf.setTitle(QStringLiteral("Corvane"));
    Pdf.setCreator(QStringLiteral("Corvane"));
    const QString Scene = SceneText(Texts);
    Pdf.setDocumentXmpMetadata(PdfSceneMetadata(Scene));
    Pdf.addFileAttachment(QStringLiteral("scene.txt"), Scene.toUtf8(), QStringLiteral("text/plain"));
    QPainter Painter;
    if (!Painter.begin(&Pdf))
        return false;
    PaintPage(Painter, Field, Model, E);
    return Painter.end();
}

} // namespace

QString SceneText(const TPngTexts& Texts)
{
    QString Text;
    for (const auto& [Key, Value] : Texts)
        Text += Key + u'=' + Value + u'\n';
    return Text;
}

bool EncodeVectorPicture(const TFieldModel& Model, const TPictureExport& E, const TPngTexts& Texts,
                         TVectorFormat Format, QByteArray& Bytes, QString& Error)
{
    if (!CheckExportSize(E, Error))
        return false;
    const QImage Field = FieldImage(Model, E);
    if (Field.isNull()) {
        Error = QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.").arg(E.Width).arg(E.Height);
        return false;
    }
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!(Format == vfSvg ? WriteSvg(Field, Model, E, Texts, Buffer) : WritePdf(Field, Model, E, Texts, Buffer))) {
        Bytes.clear();
        Error = QStringLiteral("The page cannot be made.");
        return false;
    }
    return true;
}
