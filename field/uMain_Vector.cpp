// Vector pages through Qt's painter: SVG through Qt SVG's generator, PDF through Qt's PDF writer.
#include "uMain_Vector.h"

#include "uMain_Canvas.h"
#include "uMain_PdfScene.h"

#include "uDBitmap.h"
#include "uDCanvas.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// Joins consecutive lines of one colour and width into one path, so that a field line or the
// segments of the equipotentials are one shape each, not thousands.
class TPainterCanvas : public TPictureCanvas {
public:
    explicit TPainterCanvas(QPainter& Painter) : FPainter(Painter) {}
    // The last run of lines is drawn only here, so the canvas must go while the painter is still
    // active.
    ~TPainterCanvas() override { Flush(); }

    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) override
    {
        // The collected path is drawn with the stored colour and width, so it has to go out before
        // either of them is replaced.
        if (Color != FColor || Width != FWidth)
            Flush();
        FColor = Color;
        FWidth = Width;
        const QPointF From(X1, Y1), To(X2, Y2);
        // A line that starts exactly where the last one ended continues its subpath; any other
        // start opens a new subpath in the same path. Lines (0,0)-(5,0) and (5,0)-(9,3) give one
        // polyline, and a following line from (20,20) a second one.
        if (FPath.isEmpty() || FPath.currentPosition() != From)
            FPath.moveTo(From);
        FPath.lineTo(To);
    }

    void Outline(double X1, double Y1, double X2, double Y2, TColor Color) override
    {
        // The pending lines go out first, so shapes stack in the order of the calls; the same
        // holds for texts.
        Flush();
        FPainter.setPen(QPen(ColorToQColor(Color), 1.0));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)).normalized());
    }

    void Text(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize) override
    {
        Flush();
        PaintTurnedText(FPainter, X, Y, Angle, Text, Color, PixelSize);
    }

private:
    void Flush()
    {
        if (FPath.isEmpty())
            return;
        FPainter.setPen(QPen(ColorToQColor(FColor), FWidth));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawPath(FPath);
        FPath.clear();
    }

    QPainter& FPainter;
    QPainterPath FPath;
    TColor FColor = 0;
    double FWidth = 1;
};

// Gives a null image when the bitmap cannot be allocated, which the caller tests for.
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

void PaintPage(QPainter& Painter, const QImage& Field, const TFieldModel& Model, const TPictureExport& E)
{
    // The clip keeps overlay lines that run past the picture off the page. The raster goes down
    // first, because the overlay is drawn on top of it.
    Painter.setClipRect(QRect(0, 0, E.Width, E.Height));
    Painter.drawImage(QRect(0, 0, E.Width, E.Height), Field);
    Painter.setRenderHint(QPainter::Antialiasing);
    // The canvas is local, so its destructor draws the last path before the caller ends the
    // painter.
    TPainterCanvas Canvas(Painter);
    PaintExportOverlay(Canvas, Model, E);
}

bool WriteSvg(const QImage& Field, const TFieldModel& Model, const TPictureExport& E, const TPngTexts& Texts,
              QBuffer& Buffer)
{
    QSvgGenerator Svg;
    // The generator takes its size, view box and texts only before painting begins, so all of them
    // are set ahead of begin().
    Svg.setOutputDevice(&Buffer);
    Svg.setSize(QSize(E.Width, E.Height));
    Svg.setViewBox(QRect(0, 0, E.Width, E.Height));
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
    // At 72 dots per inch one painter unit is one point. An 800 x 600 picture thus fills a page of
    // 800 x 600 points with unscaled coordinates, and the zero margins put the origin in the
    // page's corner.
    Pdf.setResolution(72);
    Pdf.setPageSize(QPageSize(QSizeF(E.Width, E.Height), QPageSize::Point));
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
    // The size is checked before the raster is allocated. A failure here or in the allocation
    // leaves Bytes as it was; a failure while encoding empties it, so no half-written page is
    // handed on.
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
