// The small dialogs at the desktop's font sizes (and, run again by the build, at the scale
// factors of high-density screens): no caption or button text is cut, no control leaves the
// control that holds it.
#include "../LayoutChecks.h"
#include "fFind.h"
#include "uGColor.h"
#include "uGetInt.h"
#include "uSounds.h"
#include "uTextFilter.h"
#include "ufSounds.h"
#include "ufSysInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DialogLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { RegisterSounds({"BDown", "BUp"}, true); }
    void TearDown() override { FreeSounds(); }

    const LayoutChecks::TFontSize Font{GetParam()};
    TTextFilter Filter;
};

TEST_P(DialogLayout, NoCaptionIsCutAndNoControlLeavesItsHolder)
{
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> Dialogs[] = {
        {"integer", [] { return std::make_unique<TfGetInt>(); }},
        {"system info", [] { return std::make_unique<TfSysInfo>(); }},
        {"find", [this] { return std::make_unique<TfFindDialog>(Filter, nullptr); }},
        {"colour", [] { return std::make_unique<TfGColor>(); }},
        {"sounds", [] { return std::make_unique<TfSounds>(); }},
    };
    for (const auto& [Name, Make] : Dialogs) {
        SCOPED_TRACE(Name);
        const std::unique_ptr<QWidget> Dialog = Make();
        // Shown, so that the windows that lay out on resizing have done so.
        Dialog->show();
        LayoutChecks::ExpectNothingCut(*Dialog);
        Dialog->close();
    }
}

INSTANTIATE_TEST_SUITE_P(PointSizes, DialogLayout, ::testing::Values(9, 12, 16),
                         [](const ::testing::TestParamInfo<int>& Info) { return std::to_string(Info.param) + "pt"; });

} // namespace
