// The fixed dialogs at the desktop's font sizes: every label's text fits it, every control lies
// inside the dialog.
#include "uDButton.h"
#include "uGetInt.h"
#include "ufSysInfo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DialogLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QFont Font = QApplication::font();
        if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
            Font.setFamilies({QStringLiteral("Liberation Sans")});
        Font.setPointSize(GetParam());
        QApplication::setFont(Font);
    }
    void TearDown() override { QApplication::setFont(Saved); }

    const QFont Saved = QApplication::font();
};

void ExpectNothingCut(const QWidget& Dialog)
{
    for (const QLabel* Label : Dialog.findChildren<QLabel*>()) {
        SCOPED_TRACE(qPrintable(Label->objectName() + " " + Label->text()));
        QString Text = Label->text();
        Text.remove(u'&');
        EXPECT_LE(Label->fontMetrics().horizontalAdvance(Text), Label->contentsRect().width());
        EXPECT_LE(Label->fontMetrics().height(), Label->contentsRect().height());
    }
    for (const QWidget* Child : Dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!Child->isWindow() && !Child->isHidden())
            EXPECT_TRUE(Dialog.rect().contains(Child->geometry())) << qPrintable(Child->objectName());
}

TEST_P(DialogLayout, NoCaptionIsCutAndNoControlLeavesTheDialog)
{
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> Dialogs[] = {
        {"integer", [] { return std::make_unique<TfGetInt>(); }},
        {"system info", [] { return std::make_unique<TfSysInfo>(); }},
    };
    for (const auto& [Name, Make] : Dialogs) {
        SCOPED_TRACE(Name);
        const std::unique_ptr<QWidget> Dialog = Make();
        ExpectNothingCut(*Dialog);
    }
}

INSTANTIATE_TEST_SUITE_P(PointSizes, DialogLayout, ::testing::Values(9, 12, 16),
                         [](const ::testing::TestParamInfo<int>& Info) { return std::to_string(Info.param) + "pt"; });

} // namespace
