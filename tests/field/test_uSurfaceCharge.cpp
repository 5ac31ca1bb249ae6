// The View menu and the Surface Charge window, driven through the main window on the offscreen
// platform: curves from the model, the integrated charges, refills, the stored check mark and
// the exports with the scene in each file.
#include "uMain.h"
#include "uMain_Induced.h"
#include "uMain_Views.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"
#include "uPlot.h"
#include "uSurfaceCharge.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

class SurfaceChargeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDisplayFormats();
        DisplayDecimalSeparator = ".";
        DisplayThousandSeparator = ",";
    }

    static TfSurfaceCharge* Open(TfMain& W)
    {
        W.Views().SurfaceCharge1->trigger();
        return W.Views().SurfaceCharge();
    }

    // Lets the helper thread finish the integrated charges and the window show them.
    static void AwaitCharges(const TfSurfaceCharge& S)
    {
        for (int I = 0; I < 10000 && S.ComputingCharges(); ++I)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QApplication::processEvents();
    }

    TMemorySettings Settings;
    QTemporaryDir Dir;
};

TEST_F(SurfaceChargeWindow, ViewMenuStandsBetweenOptionsAndHelp)
{
    TfMain W(Settings);
    const QList<QAction*> Menus = W.MainMenu1->actions();
    const int Options = Menus.indexOf(W.Options1->menuAction());
    ASSERT_GE(Options, 0);
    ASSERT_LT(Options + 2, Menus.size());
    EXPECT_EQ(Menus[Options + 1], W.Views().View1->menuAction());
    EXPECT_EQ(Menus[Options + 2], W.Help1->menuAction());
    EXPECT_EQ(W.Views().View1->title(), "View");
    EXPECT_EQ(W.Views().SurfaceCharge1->text(), "Surface Charge");
}

// Each curve samples both sides; the total is the sum of the wires alone, and under wire A the
// x axis carries negative charge.
TEST_F(SurfaceChargeWindow, CurvesFollowTheModelAndEveryChange)
{
    TfMain W(Settings);
    W.show();
    TfSurfaceCharge* S = Open(W);
    ASSERT_NE(S, nullptr);
    EXPECT_TRUE(S->isVisible());
    EXPECT_TRUE(W.Views().SurfaceCharge1->isChecked());
    const auto Values = [&](int Side, int Curve) {
        std::vector<QCPGraphData> V;
        for (const QCPGraphData& P : *S->PlotSide[Side]->graph(Curve)->data())
            V.push_back(P);
        return V;
    };
    for (int Side = 0; Side < 2; ++Side) {
        const auto A = Values(Side, 0), B = Values(Side, 1), Both = Values(Side, 2);
        ASSERT_EQ(Both.size(), size_t(TfSurfaceCharge::Points));
        for (size_t I = 0; I < Both.size(); I += 97) {
            EXPECT_TRUE(std::isfinite(Both[I].value));
            EXPECT_NEAR(Both[I].value, A[I].value + B[I].value, 1e-12 * std::fabs(A[I].value) + 1e-300);
        }
    }
    const TFieldModel Alone = WireAlone(W.Model(), 0);
    const auto A = Values(0, 0);
    const size_t Under = size_t(std::lround(W.Model().Wires[0].P.X / A.back().key * (A.size() - 1)));
    EXPECT_LT(A[Under].value, 0);
    EXPECT_NEAR(A[Under].value, double(SideDensity(Alone, wsXAxis, A[Under].key)), 1e-9 * std::fabs(A[Under].value));
    // The integrated charges stand beside -Tau once computed.
    EXPECT_TRUE(S->LabelCharges->text().isEmpty());
    AwaitCharges(*S);
    const QString Tau = FloatToStr(-W.Model().Wires[0].Q, ofDisplay);
    EXPECT_TRUE(S->LabelCharges->text().contains(Tau)) << S->LabelCharges->text().toStdString();
    EXPECT_FALSE(S->LabelCharges->text().contains("nan", Qt::CaseInsensitive));
    // A parameter change refills the curves.
    const double Before = Values(0, 0)[Under].value;
    W.ComboBoxYA->setEditText("5");
    EXPECT_NE(Values(0, 0)[Under].value, Before);
    // Coinciding wires: the curves cancel, the charges give way to a notice.
    W.ComboBoxXB->setEditText(W.ComboBoxXA->currentText());
    W.ComboBoxYB->setEditText("5");
    AwaitCharges(*S);
    EXPECT_FALSE(S->LabelNotice->text().isEmpty());
    EXPECT_FALSE(S->LabelCharges->text().contains("nan", Qt::CaseInsensitive));
    for (const QCPGraphData& P : Values(1, 2))
        EXPECT_EQ(P.value, 0);
    // Hiding clears the check mark.
    W.Views().SurfaceCharge1->trigger();
    EXPECT_FALSE(S->isVisible());
    EXPECT_FALSE(W.Views().SurfaceCharge1->isChecked());
}

TEST_F(SurfaceChargeWindow, ShownWindowIsStoredAndReopens)
{
    {
        TfMain W(Settings);
        W.show();
        Open(W);
        W.close();
    }
    TfMain W(Settings);
    ASSERT_NE(W.Views().SurfaceCharge(), nullptr);
    EXPECT_TRUE(W.Views().SurfaceCharge()->isVisible());
    W.Views().SurfaceCharge1->trigger();
    W.close();
    TfMain Again(Settings);
    EXPECT_EQ(Again.Views().SurfaceCharge(), nullptr);
}

TEST_F(SurfaceChargeWindow, ExportsCarryTheScene)
{
    TfMain W(Settings);
    W.show();
    TfSurfaceCharge* S = Open(W);
    const QString Png = Dir.filePath("side.png"), Svg = Dir.filePath("side.svg"), Csv = Dir.filePath("side.csv");
    ASSERT_TRUE(S->Export(0, pfPNG, Png));
    ASSERT_TRUE(S->Export(1, pfSVG, Svg));
    ASSERT_TRUE(S->Export(0, pfCSV, Csv));
    QImageReader Reader(Png);
    EXPECT_EQ(Reader.text("Software"), "Corvane");
    EXPECT_EQ(Reader.text("XA").toDouble(), double(W.Inputs()[3]));
    EXPECT_EQ(Reader.text("Exact"), "0");
    EXPECT_FALSE(Reader.read().isNull());
    QFile SvgFile(Svg);
    ASSERT_TRUE(SvgFile.open(QIODevice::ReadOnly));
    const QByteArray SvgText = SvgFile.readAll();
    EXPECT_TRUE(SvgText.contains("<svg"));
    EXPECT_TRUE(SvgText.contains("Tau=")) << SvgText.left(400).toStdString();
    QFile CsvFile(Csv);
    ASSERT_TRUE(CsvFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> Lines = CsvFile.readAll().split('\n');
    ASSERT_GT(Lines.size(), 12 + TfSurfaceCharge::Points);
    EXPECT_EQ(Lines[0], "Quantity,Value,Unit\r");
    EXPECT_TRUE(Lines[2].startsWith("Alpha,"));
    EXPECT_EQ(Lines[10], "\r");
    EXPECT_TRUE(Lines[11].startsWith("r [m],Wire A alone [C/m^2],"));
    EXPECT_EQ(Lines[12].split(',').size(), 4);
    EXPECT_FALSE(Lines[12 + 400].contains("nan"));
}

// Tick labels are rounded to six digits and written as the user writes numbers.
TEST_F(SurfaceChargeWindow, TickLabelsFollowTheUsersNumberFormat)
{
    const struct { const char* Separator; double Tick; const char* Label; } Cases[] = {
        {",", 0.5, "0,5"}, {".", 0.30000000000000004, "0.3"}, {",", -2.5e-7, "-2,5E-7"}, {".", 1e15, "1E15"}, {",", 0, "0"},
    };
    for (const auto& C : Cases) {
        DisplayDecimalSeparator = C.Separator;
        DisplayThousandSeparator = QString(C.Separator) == "," ? "." : ",";
        EXPECT_EQ(PlotTickLabel(C.Tick), C.Label) << C.Tick;
    }
}

// A screen reader hears the plot's quantity and both axes' ranges, refreshed by every replot.
TEST_F(SurfaceChargeWindow, APlotDescribesItsAxesAndRanges)
{
    QWidget Parent;
    QCustomPlot* Plot = CreatePlot(&Parent, "PlotTest");
    Plot->xAxis->setLabel("x [m]");
    Plot->yAxis->setLabel("Sig [C/m^2]");
    Plot->xAxis->setRange(0, 40);
    Plot->yAxis->setRange(-2.5e-7, 0.5);
    Plot->replot();
    EXPECT_EQ(Plot->accessibleName(), "Sig [C/m^2]");
    EXPECT_EQ(Plot->accessibleDescription(), "x [m] from 0 to 40; Sig [C/m^2] from -2.5E-7 to 0.5");
    Plot->xAxis->setRange(-1, 1);
    Plot->replot();
    EXPECT_EQ(Plot->accessibleDescription(), "x [m] from -1 to 1; Sig [C/m^2] from -2.5E-7 to 0.5");
}

} // namespace
