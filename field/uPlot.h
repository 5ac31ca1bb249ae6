// The parts every plot window shares: a plot with the user's number format on its axes, its
// curves as a table, and the export of both as PNG, SVG and CSV with the scene in the file.
#pragma once

#include "uMain_Export.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class QCustomPlot;
class QWidget;

// The curves of a plot as columns over a shared first column.
struct TPlotTable {
    QString XName;
    QVector<double> X;
    struct TColumn {
        QString Name;
        QVector<double> Y;
    };
    std::vector<TColumn> Columns;
};

// The plot's graphs as a table: their keys as the first column, one named column per graph.
TPlotTable GraphsTable(const QCustomPlot& Plot, const QString& XName, const QStringList& Columns);

enum TPlotFormat { pfPNG, pfSVG, pfCSV };

// A plot with a legend, a grid and tick labels in the user's number format.
QCustomPlot* CreatePlot(QWidget* Parent, const char* Name);
// Tick labels rounded to six significant digits, then written as the user writes numbers.
QString PlotTickLabel(double Tick);

// The file's bytes: PNG with the scene in text chunks, SVG with it in the description, CSV with
// the scene's rows first, an empty line, then the table. Empty when the plot cannot be encoded.
QByteArray EncodePlot(QCustomPlot& Plot, const TPlotTable& Table, const std::vector<TNamedValue>& Scene,
                      TPlotFormat Format);

// The source of what a plot window exports: its table and the scene.
struct TPlotSource {
    std::function<TPlotTable()> Table;
    std::function<std::vector<TNamedValue>()> Scene;
};

// Writes the plot to FileName, replacing it only when complete; failures are reported.
bool ExportPlot(QCustomPlot& Plot, const TPlotSource& Source, TPlotFormat Format, const QString& FileName);
// The plot's context menu: "Export PNG...", "Export SVG...", "Export CSV...", each asking for
// a file.
void AddExportMenu(QCustomPlot& Plot, const TPlotSource& Source);
