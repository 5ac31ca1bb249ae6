// Vector pages through Qt's painter: SVG through Qt SVG's generator, PDF through Qt's PDF writer.
#include "uMain_Vector.h"

#include "uMain_Canvas.h"
#include "uMain_Conductor.h"
#include "uMain_PdfScene.h"

#include "uDBitmap.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <numbers>

namespace {

// The conductor's part of the page: the page without the wedge, whose far edge is a polygon of
// WedgeSteps chords so distant that the page lies within it.
constexpr int WedgeSteps = 8;

QPainterPath ConductorRegion(const TConductorMask& Mask, int Width, int Height)
{
    const QPointF Apex(Mask.ApexX(), Mask.ApexY());
    const double Reach = 2 * (std::fabs(Apex.x()) + std::fabs(Apex.y()) + Width + Height) + 1;
    double Angle = std::atan2(Mask.SideY(), Mask.SideX());
    if (Angle < 0)
        Angle += 2 * std::numbers::pi;
    QPolygonF Wedge;
    Wedge << Apex;
    for (int K = 0; K <= WedgeSteps; ++K) {
        const double A = Angle * K / WedgeSteps;
        Wedge << Apex + Reach * QPointF(std::cos(A), -std::sin(A));
    }
    QPainterPath Page, Inside;
    Page.addRect(QRectF(0, 0, Width, Height));
    Inside.addPolygon(Wedge);
    Inside.closeSubpath();
    return Page.subtracted(Inside);
}

// The hatch's stripes x + y in [c - HatchWidth / 2, c + HatchWidth / 2] around the centres of
// the pixels that the bitmap's hatch darkens, cut to Region: shapes of their own, since not every
// page format keeps a painter's clipping.
QPainterPath HatchStripes(const QPainterPath& Region, const TConductorMask& Mask, int Width, int Height)
{
    const long long Phase = (static_cast<long long>(Mask.PictureX()) + Mask.PictureY()) % HatchPeriod;
    const double First = 0.5 * (HatchWidth + 1) - double(Phase) - HatchPeriod, Half = 0.5 * HatchWidth;
    const double Top = -1, Bottom = Height + 1;
    QPainterPath Stripes;
    for (double C = First; C < Width + Height + HatchPeriod; C += HatchPeriod) {
        Stripes.addPolygon(QPolygonF({QPointF(C - Half - Top, Top), QPointF(C + Half - Top, Top),
                                      QPointF(C + Half - Bottom, Bottom), QPointF(C - Half - Bottom, Bottom)}));
        Stripes.closeSubpath();
    }
    return Region.intersected(Stripes);
}

// Joins consecutive lines of one colour and width into one path, so that a field line or the
// segments of the equipotentials are one shape each, not thousands.
class TPainterCanvas : public TPictureCanvas {
public:
    TPainterCanvas(QPainter& Painter, int Width, int Height) : FPainter(Painter), FPageWidth(Width), FPageHeight(Height)
    {
    }
    ~TPainterCanvas() override { Flush(); }

    int Width() const override { return FPageWidth; }
    int Height() const override { return FPageHeight; }

    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) override
    {
        if (Color != FColor || Width != FWidth)
            Flush();
        FColor = Color;
        FWidth = Width;
        const QPointF From(X1, Y1), To(X2, Y2);
        if (FPath.isEmpty() || FPath.currentPosition() != From)
            FPath.moveTo(From);
        FPath.lineTo(To);
    }

    void Outline(double X1, double Y1, double X2, double Y2, TColor Color) override
    {
        Flush();
        FPainter.setPen(QPen(ColorToQColor(Color), 1.0));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)).normalized());
    }

    void Polygons(const std::vector<TScreenPoint>& Points, int Corners, TColor Fill, TColor Outline) override
    {
        Flush();
        QPainterPath Shapes;
        for (std::size_t N = 0; Corners > 0 && N + std::size_t(Corners) <= Points.size(); N += std::size_t(Corners)) {
            Shapes.moveTo(Points[N].X, Points[N].Y);
            for (std::size_t K = N + 1; K < N + std::size_t(Corners); ++K)
                Shapes.lineTo(Points[K].X, Points[K].Y);
            Shapes.closeSubpath();
        }
        FPainter.setPen(QPen(ColorToQColor(Outline), 1.0));
        FPainter.setBrush(ColorToQColor(Fill));
        FPainter.drawPath(Shapes);
        FPainter.setBrush(Qt::NoBrush);
    }

    void Conductor(const TConductorMask& Mask) override
    {
        Flush();
        const QPainterPath Region = ConductorRegion(Mask, FPageWidth, FPageHeight);
        FPainter.save();
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(ColorToQColor(ConductorColor));
        FPainter.drawPath(Region);
        FPainter.setBrush(ColorToQColor(ConductorHatchColor));
        FPainter.drawPath(HatchStripes(Region, Mask, FPageWidth, FPageHeight));
        FPainter.restore();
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
    int FPageWidth, FPageHeight;
    QPainterPath FPath;
    TColor FColor = 0;
    double FWidth = 1;
};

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
    Painter.setClipRect(QRect(0, 0, E.Width, E.Height));
    Painter.drawImage(QRect(0, 0, E.Width, E.Height), Field);
    Painter.setRenderHint(QPainter::Antialiasing);
    TPainterCanvas Canvas(Painter, E.Width, E.Height);
    PaintExportOverlay(Canvas, Model, E);
}

bool WriteSvg(const QImage& Field, const TFieldModel& Model, const TPictureExport& E, const TPngTexts& Texts,
              QBuffer& Buffer)
{
    QSvgGenerator Svg;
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
