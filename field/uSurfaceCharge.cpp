/*
 * Plots the density of the induced charge along the two grounded sides, one plot per side with a
 * graph for each wire and one for both. Fill draws the curves at once and then starts the slower
 * integrals as a job, whose result ShowCharges puts into the label below the plots. Exports take
 * their numbers from the graphs, so a file holds what the last Fill drew.
 */
#include "uSurfaceCharge.h"

#include "uMain_SideCurves.h"
#include "uOutputFormat.h"
#include "uResults_Extras.h"
#include "uTranslateHook.h"

#include <QLabel>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>

namespace {

// The order is that of the curve index in Density, and the first two names also head the wire rows
// of the charge table.
const char* const CurveNames[] = {"Wire A alone", "Wire B alone", "Both wires"};
const QColor CurveColors[] = {QColor(200, 30, 30), QColor(30, 60, 200), QColor(20, 20, 20)};
const char* const SideTitles[] = {"Along the x axis", "Along the second side"};

QString Figure(long double V)
{
    // NaN marks a figure that could not be given, and a dash shows it.
    return std::isnan(V) ? QStringLiteral("—") : FloatToStr(V, ofDisplay);
}

} // namespace

TfSurfaceCharge::TfSurfaceCharge(const TFieldModel& Model, QAction& ViewItem, TRWSettings& Settings,
                                 std::function<std::vector<TNamedValue>()> Scene, QWidget* Owner)
    : TPlotForm(ViewItem, Settings, Owner), FModel(Model), FScene(std::move(Scene))
{
    setObjectName(QStringLiteral("fSurfaceCharge"));
    SetCaption(QStringLiteral("Surface Charge"));
    resize(640, 640);
    auto* Layout = new QVBoxLayout(this);
    for (int Side = 0; Side < 2; ++Side) {
        QCustomPlot* Plot = CreatePlot(this, Side == 0 ? "PlotSide1" : "PlotSide2");
        // A new plot has its axes in row 0, and the inserted row moves them down to make room for
        // the title.
        Plot->plotLayout()->insertRow(0);
        Plot->plotLayout()->addElement(0, 0, new QCPTextElement(Plot, TranslateText(QString::fromLatin1(SideTitles[Side]))));
        Plot->xAxis->setLabel(TranslateText(QStringLiteral("Distance from the apex [m]")));
        Plot->yAxis->setLabel(TranslateText(QStringLiteral("Surface charge density [C/m^2]")));
        for (int Curve = 0; Curve < 3; ++Curve) {
            QCPGraph* Graph = Plot->addGraph();
            Graph->setName(TranslateText(QString::fromLatin1(CurveNames[Curve])));
            Graph->setPen(QPen(CurveColors[Curve], Curve == scBoth ? 2 : 1));
        }
        PlotSide[Side] = Plot;
        // Both functions run when an export asks for them, so they give the data and the scene of
        // that moment. Side is captured by value because the loop variable is gone by then.
        FSource[Side] = {[this, Side] { return Table(Side); }, [this] { return FScene(); }};
        AddExportMenu(*Plot, FSource[Side]);
        Layout->addWidget(Plot, 1);
    }
    LabelCharges = new QLabel(this);
    LabelCharges->setObjectName(QStringLiteral("LabelCharges"));
    LabelCharges->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Layout->addWidget(LabelCharges);
    FinishLayout(*Layout);
}

void TfSurfaceCharge::Fill()
{
    const TSideCurves C = SideCurves(FModel, Points);
    const QVector<double> R(C.R.begin(), C.R.end());
    for (int Side = 0; Side < 2; ++Side) {
        for (int Curve = 0; Curve < 3; ++Curve) {
            const auto& D = C.Density[Side][Curve];
            // The last argument tells QCustomPlot that the keys are already sorted, so C.R must
            // ascend.
            PlotSide[Side]->graph(Curve)->setData(R, QVector<double>(D.begin(), D.end()), true);
        }
        PlotSide[Side]->rescaleAxes();
        PlotSide[Side]->replot(QCustomPlot::rpQueuedReplot);
    }
    // The old charges must not stand beside the new curves while the job runs.
    LabelCharges->clear();
    ShowNotice(QString());
    FCharges.Start(FModel, InducedCharges, [this](const TInducedCharges& Q) { ShowCharges(Q); });
}

// A table in rich text: a row per wire, a column per side, the total and -Tau (+Tau for B).
void TfSurfaceCharge::ShowCharges(const TInducedCharges& Q)
{
    const auto Cell = [](const QString& Text) { return QStringLiteral("<td align=right>&nbsp;%1&nbsp;</td>").arg(Text); };
    QString Html = QStringLiteral("<table><tr><td>%1</td>").arg(TranslateText(QStringLiteral("Induced charge [C/m]")));
    for (const char* Heading : {"x axis side", "second side", "both sides", "charge mirrored"})
        Html += Cell(TranslateText(QString::fromLatin1(Heading)));
    Html += QStringLiteral("</tr>");
    for (int W = 0; W < 2; ++W) {
        Html += QStringLiteral("<tr><td>%1</td>").arg(TranslateText(QString::fromLatin1(CurveNames[W])));
        Html += Cell(Figure(Q.QSide[W][wsXAxis])) + Cell(Figure(Q.QSide[W][wsSecond])) + Cell(Figure(Q.QInduced[W]));
        Html += Cell(Figure(-FModel.Wires[W].Q)) + QStringLiteral("</tr>");
    }
    LabelCharges->setText(Html + QStringLiteral("</table>"));
    const QString Notice = InducedProblemText(Q.Problem);
    // The text is empty when there is no problem, which clears the notice.
    ShowNotice(Notice);
}

TPlotTable TfSurfaceCharge::Table(int Side) const
{
    QStringList Columns;
    for (const char* Name : CurveNames)
        Columns << QString::fromLatin1(Name) + QStringLiteral(" [C/m^2]");
    // The headings stay untranslated, unlike the legend's names, so an exported table has the same
    // columns in each language.
    return GraphsTable(*PlotSide[Side], QStringLiteral("r [m]"), Columns);
}

bool TfSurfaceCharge::Export(int Side, TPlotFormat Format, const QString& FileName)
{
    // Side indexes both arrays unchecked and must be 0 or 1.
    return ExportPlot(*PlotSide[Side], FSource[Side], Format, FileName);
}
