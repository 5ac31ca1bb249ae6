// The Results window's energy and capacitance group, filled from a model: numbers in the user's
// format for an ordinary scene, empty fields and a notice where the figures are undefined.
#include "uDEdit.h"
#include "uMain_Model.h"
#include "uOutputFormat.h"
#include "uResults_Extras.h"
#include "WedgeScenes.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
