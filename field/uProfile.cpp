/*
 * Plots the potential and the field strengths along the segment held by the profile tool, and
 * keeps a marker in step between plot and picture. Fill samples the model into four graphs, and
 * these graphs are also what Table hands to the export. The marker goes both ways: ShowMarker
 * places it on the plot, while eventFilter turns mouse movement over the plot into a distance and
 * passes that to the tool as well.
 */
#include "uProfile.h"

#include "uMain_Profile.h"
#include "uMain_ProfileTool.h"
#include "uTranslateHook.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <cmath>

namespace {

// The order of the entries counts: the index picks the graph, its axis and its pen, and must match
// the order of Values in Fill.
struct TCurve {
    const char* Name;
    QColor Color;
};
// The potential on the left axis, the field strengths on the right one.
const TCurve Curves[] = {
    {"Fi [V]", QColor(20, 20, 20)},
    {"|E| [V/m]", QColor(200, 30, 30)},
    {"E along [V/m]", QColor(30, 130, 30)},
    {"E across [V/m]", QColor(30, 60, 200)},
};

} // namespace

TfProfile::TfProfile(const TFieldModel& Model, TProfileTool& Tool, QAction& ViewItem, TRWSettings& Settings,
                     std::function<std::vector<TNamedValue>()> Scene, QWidget* Owner)
    : TPlotForm(ViewItem, Settings, Owner), FModel(Model), FTool(Tool)
{
    setObjectName(QStringLiteral("fProfile"));
    SetCaption(QStringLiteral("Profile"));
    resize(720, 480);
    auto* Layout = new QVBoxLayout(this);
    PlotProfile = CreatePlot(this, "PlotProfile");
    PlotProfile->xAxis->setLabel(TranslateText(QStringLiteral("Distance along the segment [m]")));
    PlotProfile->yAxis->setLabel(QStringLiteral("Fi [V]"));
    PlotProfile->yAxis2->setVisible(true);
    // Both value axes share one ticker, so the right one also writes its labels in the user's
    // format.
    PlotProfile->yAxis2->setTicker(PlotProfile->yAxis->ticker());
    PlotProfile->yAxis2->setLabel(QStringLiteral("E [V/m]"));
    for (int I = 0; I < 4; ++I) {
        QCPGraph* Graph = PlotProfile->addGraph(PlotProfile->xAxis, I == 0 ? PlotProfile->yAxis : PlotProfile->yAxis2);
        Graph->setName(TranslateText(QString::fromLatin1(Curves[I].Name)));
        Graph->setPen(QPen(Curves[I].Color, I == 0 ? 2 : 1));
    }
    Marker = new QCPItemTracer(PlotProfile);
    Marker->setStyle(QCPItemTracer::tsCrosshair);
    Marker->setVisible(false);
    PlotProfile->installEventFilter(this);
    // Must be set before AddExportMenu, which keeps a copy of it. The table is read from the
    // graphs at export time, so it holds what the last Fill put there.
    FSource = {[this] { return Table(); }, std::move(Scene)};
    AddExportMenu(*PlotProfile, FSource);
    Layout->addWidget(PlotProfile, 1);
    FinishLayout(*Layout);
}

void TfProfile::Fill()
{
    const TSegment& S = FTool.Segment();
    const TProfile P = S.Drawn ? FieldProfile(FModel, S.P[0], S.P[1], Points) : TProfile{{}, true};
    QVector<double> X, Y[4];
    bool Gaps = false;
    for (const TProfileSample& Sample : P.Samples) {
        X << Sample.S;
        const double Values[4] = {Sample.Fi, Sample.E, Sample.EAlong, Sample.EAcross};
        for (int I = 0; I < 4; ++I)
            Y[I] << Values[I];
        // A sample without a potential is kept as NaN, at which QCustomPlot breaks the line; here
        // it only calls for the notice.
        Gaps = Gaps || std::isnan(Sample.Fi);
    }
    // The last argument tells QCustomPlot that the keys are already sorted, so the samples must
    // come in ascending order of S.
    for (int I = 0; I < 4; ++I)
        PlotProfile->graph(I)->setData(X, Y[I], true);
    // A tracer on an empty graph has nowhere to stand.
    Marker->setGraph(X.isEmpty() ? nullptr : PlotProfile->graph(0));
    if (X.isEmpty())
        Marker->setVisible(false);
    PlotProfile->rescaleAxes();
    PlotProfile->replot(QCustomPlot::rpQueuedReplot);
    QString Notice;
    // The order of the tests matters: without a drawn segment there are no samples either, and the
    // hint on drawing one comes first.
    if (!S.Drawn)
        Notice = TranslateText(QStringLiteral("Draw the profile on the picture: drag with Shift held or drag after View > Profile."));
    else if (P.Degenerate)
        Notice = TranslateText(QStringLiteral("The profile segment has no length."));
    else if (Gaps)
        Notice = TranslateText(QStringLiteral("Parts of the segment lie outside the wedge or inside a wire: they are left out."));
    ShowNotice(Notice);
}

void TfProfile::ShowMarker(std::optional<double> S)
{
    // Fill takes the graph away from the marker when there are no samples, so a distance alone
    // does not show it.
    Marker->setVisible(S.has_value() && Marker->graph());
    if (S)
        Marker->setGraphKey(*S);
    PlotProfile->replot(QCustomPlot::rpQueuedReplot);
}

// The mouse over the plot puts the marker there and on the picture.
bool TfProfile::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PlotProfile && FTool.Segment().Drawn) {
        if (Event->type() == QEvent::MouseMove) {
            const double S = PlotProfile->xAxis->pixelToCoord(static_cast<QMouseEvent*>(Event)->position().x());
            const double Length = double(Distance(FTool.Segment().P[0], FTool.Segment().P[1]));
            // The axis can reach beyond the segment. With a length of 0.5, a mouse at 0.2 sets the
            // marker, while -0.01 or 0.51 hides it on both sides; the ends themselves count as
            // inside.
            const std::optional<double> At = S >= 0 && S <= Length ? std::optional(S) : std::nullopt;
            ShowMarker(At);
            FTool.SetMarker(At);
        } else if (Event->type() == QEvent::Leave) {
            ShowMarker(std::nullopt);
            FTool.SetMarker(std::nullopt);
        }
    }
    return TPlotForm::eventFilter(Watched, Event);
}

TPlotTable TfProfile::Table() const
{
    QStringList Columns;
    // The names stay untranslated here, unlike in the legend, so the column headings of an
    // exported table do not depend on the language.
    for (const TCurve& C : Curves)
        Columns << QString::fromLatin1(C.Name);
    return GraphsTable(*PlotProfile, QStringLiteral("s [m]"), Columns);
}

bool TfProfile::Export(TPlotFormat Format, const QString& FileName)
{
    return ExportPlot(*PlotProfile, FSource, Format, FileName);
}
