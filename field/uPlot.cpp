/*
 * Builds plots whose x and y axes write numbers in the user's format, and turns a plot into the
 * bytes of a PNG, SVG or CSV file. The context menu leads to ExportPlot, which asks the source for
 * its table and scene, has EncodePlot pick the encoder and writes the result. An empty byte array
 * means failure along this path. The pictures are drawn from the plot itself, the CSV from the
 * table alone.
 */
#include "uPlot.h"

#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uOutputFormat.h"
#include "uTranslateHook.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include <memory>

namespace {

// Replaces only the label text; tick positions still come from QCPAxisTicker. The axis's own
// locale, format character and precision are ignored.
class TNumberTicker : public QCPAxisTicker {
protected:
    QString getTickLabel(double Tick, const QLocale&, QChar, int) override { return PlotTickLabel(Tick); }
};

constexpr int ExportWidth = 1200, ExportHeight = 800;

QString SceneText(const std::vector<TNamedValue>& Scene)
{
    QStringList Lines;
    for (const TNamedValue& V : Scene)
        Lines << V.Name + QLatin1Char('=') + ExactNumber(V.Value);
    return Lines.join(QLatin1Char('\n'));
}

QByteArray EncodePng(QCustomPlot& Plot, const std::vector<TNamedValue>& Scene)
{
    QImage Image = Plot.toPixmap(ExportWidth, ExportHeight).toImage();
    Image.setText(QStringLiteral("Software"), QStringLiteral("Corvane"));
    // The PNG writer takes the texts from the image, so they must be set before save. A later
    // value of the same name replaces the earlier one.
    for (const TNamedValue& V : Scene)
        Image.setText(V.Name, ExactNumber(V.Value));
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    return Image.save(&Buffer, "PNG") ? Bytes : QByteArray();
}

QByteArray EncodeSvg(QCustomPlot& Plot, const std::vector<TNamedValue>& Scene)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QSvgGenerator Svg;
    Svg.setOutputDevice(&Buffer);
    Svg.setSize({ExportWidth, ExportHeight});
    Svg.setViewBox(QRect(0, 0, ExportWidth, ExportHeight));
    Svg.setTitle(QStringLiteral("Corvane"));
    Svg.setDescription(SceneText(Scene));
    QCPPainter Painter;
    if (!Painter.begin(&Svg))
        return {};
    Plot.toPainter(&Painter, ExportWidth, ExportHeight);
    // QSvgGenerator writes the document to its device when painting ends, so Bytes is complete
    // only after this call.
    Painter.end();
    return Bytes;
}

QByteArray EncodeCsv(const TPlotTable& Table, const std::vector<TNamedValue>& Scene)
{
    QByteArray Text = ValuesCSV(Scene) + "\r\n" + CSVField(Table.XName);
    for (const auto& C : Table.Columns)
        Text += ',' + CSVField(C.Name);
    Text += "\r\n";
    // X sets the number of rows. With 3 entries in X and 2 in a column, that column's third value
    // is NaN; values beyond the last X are dropped.
    for (int I = 0; I < Table.X.size(); ++I) {
        Text += ExactNumber(Table.X[I]).toLatin1();
        for (const auto& C : Table.Columns)
            Text += ',' + ExactNumber(I < C.Y.size() ? C.Y[I] : std::nan("")).toLatin1();
        Text += "\r\n";
    }
    return Text;
}

} // namespace

TPlotTable GraphsTable(const QCustomPlot& Plot, const QString& XName, const QStringList& Columns)
{
    TPlotTable T;
    T.XName = XName;
    for (int I = 0; I < Columns.size() && I < Plot.graphCount(); ++I) {
        TPlotTable::TColumn Column{Columns[I], {}};
        for (const QCPGraphData& P : *Plot.graph(I)->data()) {
            // The first graph alone supplies the keys. The others are matched by position, so the
            // rows are right only when the graphs share the same keys.
            if (I == 0)
                T.X << P.key;
            Column.Y << P.value;
        }
        T.Columns.push_back(std::move(Column));
    }
    return T;
}

QString PlotTickLabel(double Tick)
{
    // The trip through six digits removes the rounding noise of computed ticks:
    // 0.30000000000000004 becomes 0.3 before it is formatted.
    return FloatToStr(QString::number(Tick, 'g', 6).toDouble(), ofDisplay);
}

namespace {

// What a screen reader is told of a plot: its quantity, and both axes with their ranges as the
// tick labels write them.
void DescribePlot(QCustomPlot& Plot)
{
    const auto Range = [](const QCPAxis& Axis) {
        return TranslateText(QStringLiteral("%1 from %2 to %3"))
            .arg(Axis.label(), PlotTickLabel(Axis.range().lower), PlotTickLabel(Axis.range().upper));
    };
    Plot.setAccessibleName(Plot.yAxis->label());
    Plot.setAccessibleDescription(Range(*Plot.xAxis) + QStringLiteral("; ") + Range(*Plot.yAxis));
}

} // namespace

QCustomPlot* CreatePlot(QWidget* Parent, const char* Name)
{
    auto* Plot = new QCustomPlot(Parent);
    Plot->setObjectName(QString::fromLatin1(Name));
    Plot->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TNumberTicker));
    Plot->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TNumberTicker));
    Plot->legend->setVisible(true);
    Plot->setContextMenuPolicy(Qt::CustomContextMenu);
    // A curve of thousands of points is drawn without antialiasing while it is being dragged.
    Plot->setNoAntialiasingOnDrag(true);
    // Runs after each replot, so the description follows labels set after creation and ranges
    // changed by zooming or new data.
    QObject::connect(Plot, &QCustomPlot::afterReplot, Plot, [Plot] { DescribePlot(*Plot); });
    return Plot;
}

QByteArray EncodePlot(QCustomPlot& Plot, const TPlotTable& Table, const std::vector<TNamedValue>& Scene,
                      TPlotFormat Format)
{
    switch (Format) {
    case pfPNG: return EncodePng(Plot, Scene);
    case pfSVG: return EncodeSvg(Plot, Scene);
    case pfCSV: return EncodeCsv(Table, Scene);
    }
    return {};
}

bool ExportPlot(QCustomPlot& Plot, const TPlotSource& Source, TPlotFormat Format, const QString& FileName)
{
    const QByteArray Bytes = EncodePlot(Plot, Source.Table(), Source.Scene(), Format);
    // Returns before the file is touched, so a failed encoding leaves an existing file as it was.
    if (Bytes.isEmpty())
        return false;
    return WriteBufferToFile(FileName, Bytes);
}

void AddExportMenu(QCustomPlot& Plot, const TPlotSource& Source)
{
    // Source is captured by value, but whatever its functions refer to must live as long as the
    // plot. The signal comes only under the context menu policy that CreatePlot sets.
    QObject::connect(&Plot, &QWidget::customContextMenuRequested, &Plot, [&Plot, Source](const QPoint& At) {
        // Static because the handlers keep a reference to their item.
        static const struct { const char* Caption; const char* Name; const char* Extension; TPlotFormat Format; } Items[] = {
            {"Export PNG...", "Portable Network Graphics", "png", pfPNG},
            {"Export SVG...", "Scalable Vector Graphics", "svg", pfSVG},
            {"Export CSV...", "Comma-Separated Values", "csv", pfCSV},
        };
        QMenu Menu(&Plot);
        for (const auto& Item : Items)
            QObject::connect(Menu.addAction(TranslateText(QString::fromLatin1(Item.Caption))), &QAction::triggered,
                             &Plot, [&Plot, Source, &Item] {
                                 QString File = Plot.objectName() + QLatin1Char('.') + QLatin1String(Item.Extension);
                                 const QString Filter = MakeFilter(TranslateText(QString::fromLatin1(Item.Name)),
                                                                   {QString::fromLatin1(Item.Extension)});
                                 if (SelectFile(File, TranslateText(QStringLiteral("Export Plot")), Filter, true))
                                     ExportPlot(Plot, Source, Item.Format, ExpandDir(File));
                             });
        Menu.exec(Plot.mapToGlobal(At));
    });
}
