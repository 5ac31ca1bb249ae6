// The "System Info" window: every edit and the memory table from a fixed set of figures, the
// buffer sizes, and the modal show closed with its OK button.
#include "ufSysInfo.h"

#include "uDButton.h"
#include "uOutputFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds one fixed set of figures that both window tests share, so each expected text can be
// traced back to a number here. One test fills a form of its own directly; the other goes through
// the shared form that ShowSysInfo leaves behind and FreeSysInfoForm must release.
TSysInfo Figures()
{
    TSysInfo Info;
    Info.CPUStr = "GenuineIntel";
    Info.CPU = 6 << 8 | 15 << 4 | 2;
    Info.LogicalProcessorCount = 4;
    // Hundredths of a percent: 1234 is shown as "12.34%".
    Info.CPUUsage = 1234;
    Info.CPUFrequency = 2400000000;
    Info.CPUPower = 5000;
    Info.PerformanceFrequency = 1000000000;
    // The fourth value exceeds the third on purpose: 10 - 11 GiB would be negative, and edFU must
    // then show 0 bytes.
    Info.MS = {8ull << 30, 2ull << 30, 10ull << 30, 11ull << 30};
    Info.OS.Name = "Debian GNU/Linux 12 (bookworm)";
    Info.OS.Kernel = "Linux";
    Info.OS.Release = "6.1.0";
    return Info;
}

TEST(SpeedBufferSizes, PowersOfTwoBelowHalfTheFreeMemory)
{
    SetDefaultDisplayFormats();
    const QStringList Sizes = SpeedBufferSizes(1 << 20);
    // 2^2 up to 2^18 makes 17 sizes; 2^19 is exactly half of 2^20 and is left out.
    ASSERT_EQ(Sizes.size(), 17);  // 4 bytes … 256 KiB
    EXPECT_EQ(Sizes.front(), "4 bytes");
    EXPECT_EQ(Sizes.back(), "256 KiB");
    EXPECT_EQ(SpeedBufferSizes(std::uint64_t(1) << 40).size(), 28) << "at most 2^29 bytes";
    EXPECT_TRUE(SpeedBufferSizes(0).isEmpty());
}

TEST(SysInfoWindow, ShowsEveryFigure)
{
    SetDefaultDisplayFormats();
    TfSysInfo Form;
    const TSysInfo Info = Figures();
    Form.Fill(Info);
    EXPECT_EQ(Form.EditOS->text(), "Debian GNU/Linux 12 (bookworm), Linux 6.1.0");
    EXPECT_TRUE(Form.EditCPU->text().startsWith("Intel Dual Core"));
    EXPECT_EQ(Form.EditCPUUsage->text(), "12.34%");
    EXPECT_EQ(Form.EditCPUFrequency->text(), "2,400,000,000 Hz");
    EXPECT_EQ(Form.EditDuron->text(), "5,000 Hz");
    EXPECT_EQ(Form.EditCounter->text(), "1,000,000,000 Hz");
    EXPECT_EQ(Form.edMU->text(), "6 GiB");
    EXPECT_EQ(Form.edMF->text(), "2 GiB");
    EXPECT_EQ(Form.edMT->text(), "8 GiB");
    EXPECT_EQ(Form.edFU->text(), "0 bytes") << "more available than the limit is no negative use";
    EXPECT_EQ(Form.edFT->text(), "10 GiB");
    EXPECT_EQ(Form.ComboBoxSize->currentText(), "64 KiB");
}

TEST(SysInfoWindow, ModalShowClosesWithOkAndUpdatesOnlyWhileVisible)
{
    TSysInfo Info = Figures();
    // Queued before the modal show, which blocks until the form closes; the form is looked up only
    // when the click runs inside that loop.
    QTimer::singleShot(0, [] { QTest::mouseClick(SysInfoForm()->ButtonOk, Qt::LeftButton); });
    ShowSysInfo(Info, nullptr);
    ASSERT_NE(SysInfoForm(), nullptr);
    EXPECT_FALSE(SysInfoForm()->isVisible());
    // Would read "50.00%" if the hidden form were refreshed.
    Info.CPUUsage = 5000;
    UpdateSysInfoWindow(Info);
    EXPECT_EQ(SysInfoForm()->EditCPUUsage->text(), "12.34%") << "a hidden window is left alone";
    FreeSysInfoForm();
}

} // namespace
