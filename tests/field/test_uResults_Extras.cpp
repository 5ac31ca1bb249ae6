// The Results window's energy and capacitance group, filled from a model: numbers in the user's
// format for an ordinary scene, empty fields and a notice where the figures are undefined.
#include "uDEdit.h"
#include "uMain_Model.h"
#include "uOutputFormat.h"
#include "uResults_Extras.h"
#include "WedgeScenes.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using WedgeScenes::Scene;

TEST(ResultsExtras, FieldsShowNumbersOrStayEmptyWithTheReason)
{
    SetDefaultDisplayFormats();
    const struct {
        const char* Name;
        TFieldModel M;
        bool Coefficients, Induced;
        const char* Notice;
    } Cases[] = {
        {"30 degrees", Scene(30, false, {15.628L, 3.19L}, {25.845L, 10.9576L}), true, true, ""},
        {"exact 100 degrees", Scene(100, true, {15, 8}, {5, 20}), true, true, ""},
        {"coinciding", Scene(30, false, {15, 3}, {15, 3}), false, false, ""},
        {"open group", Scene(1.234L, false, {15, 0.2L}, {25, 0.2L}), true, false, "unbounded"},
        {"exact wire on a side", Scene(90, true, {15, 0}, {5, 20}), false, true, "grounded side"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TResultsExtras X(nullptr);
        X.Fill(C.M);
        for (TDEdit* E : {X.EditC11, X.EditC12, X.EditC22})
            EXPECT_EQ(E->text().isEmpty(), !C.Coefficients) << E->objectName().toStdString();
        for (TDEdit* E : {X.EditQInducedA, X.EditQInducedB})
            EXPECT_EQ(E->text().isEmpty(), !C.Induced) << E->objectName().toStdString();
        for (TDEdit* E : {X.EditEnergy, X.EditC11, X.EditQInducedA})
            EXPECT_FALSE(E->text().contains("nan", Qt::CaseInsensitive) || E->text().contains("inf", Qt::CaseInsensitive));
        const QString Notice = X.findChild<QLabel*>("LabelExtrasNotice")->text();
        EXPECT_EQ(Notice.isEmpty(), *C.Notice == 0) << Notice.toStdString();
        EXPECT_TRUE(Notice.contains(C.Notice)) << Notice.toStdString();
    }
}

// The figures of the group as shown, with the notice.
QStringList Shown(const TResultsExtras& X)
{
    QStringList Texts;
    for (TDEdit* E : {X.EditEnergy, X.EditC11, X.EditC12, X.EditC22, X.EditQInducedA, X.EditQInducedB})
        Texts << E->text();
    return Texts << X.findChild<QLabel*>("LabelExtrasNotice")->text();
}

// Figures computed on the helper thread show what the window would compute itself, and only
// those of the newest fill and model: a scene changed twice shows the second one's figures,
// and a model rebuilt after its fill shows none until it is filled again.
TEST(ResultsExtras, FiguresFilledLaterAreTheNewestModels)
{
    SetDefaultDisplayFormats();
    const TFieldModel First = Scene(30, false, {15.628L, 3.19L}, {25.845L, 10.9576L});
    const TFieldModel Second = Scene(100, true, {15, 8}, {5, 20});
    const struct {
        const char* Name;
        std::vector<const TFieldModel*> Fills;
        bool RebuiltAfter;
        const TFieldModel* Expected;
    } Cases[] = {
        {"one fill", {&First}, false, &First},
        {"two fills", {&First, &Second}, false, &Second},
        {"rebuilt after the fill", {&First}, true, nullptr},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TResultsExtras X(nullptr);
        TFieldModel Live;
        for (const TFieldModel* M : C.Fills) {
            Live = *M;
            X.FillLater(Live);
            EXPECT_TRUE(X.EditEnergy->text().isEmpty());
        }
        if (C.RebuiltAfter)
            Live.BuildCharges();
        for (int I = 0; I < 10000 && X.Computing(); ++I)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QApplication::processEvents();
        ASSERT_FALSE(X.Computing());
        QStringList Expected(7);
        if (C.Expected) {
            TResultsExtras Direct(nullptr);
            Direct.Fill(*C.Expected);
            Expected = Shown(Direct);
            ASSERT_FALSE(Expected[0].isEmpty());
        }
        EXPECT_EQ(Shown(X), Expected);
    }
}

} // namespace
