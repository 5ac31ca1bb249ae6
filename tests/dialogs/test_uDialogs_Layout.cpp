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
    LayoutChecks::ExpectNothingCutInAny({
        {"integer", [] { return std::make_unique<TfGetInt>(); }},
        {"system info", [] { return std::make_unique<TfSysInfo>(); }},
        {"find", [this] { return std::make_unique<TfFindDialog>(Filter, nullptr); }},
        {"colour", [] { return std::make_unique<TfGColor>(); }},
        {"sounds", [] { return std::make_unique<TfSounds>(); }},
    });
}

INSTANTIATE_TEST_SUITE_P(PointSizes, DialogLayout, ::testing::Values(9, 12, 16), LayoutChecks::PointsName);

} // namespace
