// The shell's windows at the desktop's font sizes (and, run again by the build, at the scale
// factors of high-density screens): no caption or button text is cut, no control leaves the
// control that holds it.
#include "../LayoutChecks.h"
#include "uAbout.h"
#include "uMsg.h"
#include "uMsgDlg.h"
#include "uOptions.h"
#include "ufOptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ShellLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { MsgHistory().Clear(); }
    void TearDown() override { MsgHistory().Clear(); }

    const LayoutChecks::TFontSize Font{GetParam()};
};

// A question with a row of answers, the widest the program asks.
std::unique_ptr<QWidget> MessageWindow()
{
    auto E = std::make_shared<TIgnore>();
    E->MsgType = mlConfirmation;
    E->Text = QStringLiteral("Overwrite %1?");
    E->Param = {QStringLiteral("/home/teacher/wedge.pdf")};
    E->Buttons = {QStringLiteral("&Yes"), QStringLiteral("Yes to &All"), QStringLiteral("&No"),
                  QStringLiteral("N&o to All"), QStringLiteral("Cancel")};
    E->DateTime = QDateTime(QDate(2026, 12, 24), QTime(23, 59, 58));
    E->TimeLeft = 15;
    MsgHistory().Add(E);
    auto Dialog = std::make_unique<TfMsgDlg>();
    Dialog->ShowItem(0);
    return Dialog;
}

TEST_P(ShellLayout, NoCaptionIsCutAndNoControlLeavesItsHolder)
{
    LayoutChecks::ExpectNothingCutInAny({
        {"global options",
         [] { return std::make_unique<TfOptions>("Global Options", GlobalOptions(), std::vector<TOptionTemplate>{},
                                                 TOptionChanged{}, GlobalParams()); }},
        {"message", MessageWindow},
        {"about", [] { return std::make_unique<TfAbout>(); }},
    });
}

INSTANTIATE_TEST_SUITE_P(PointSizes, ShellLayout, ::testing::Values(9, 12, 16), LayoutChecks::PointsName);

} // namespace
