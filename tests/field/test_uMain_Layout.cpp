// The main and Results windows at the desktop's font sizes: no caption cut, no box out of reach,
// the input row wrapping on a narrow window. The build also runs these at scale factors of 1.5 and 2.
#include "uApplication.h"
#include "uDLabel.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uMultiLineText.h"
#include "uResults.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program runs with the desktop's font at one of its usual sizes.
class MainLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        SelectApplicationFont();
        QFont Font = QApplication::font();
        Font.setPointSize(GetParam());
        QApplication::setFont(Font);
    }
    void TearDown() override { QApplication::setFont(Saved); }

    const QFont Saved = QApplication::font();
    TMemorySettings Settings;
};

std::vector<const TDLabel*> LabelsOf(const QWidget* Window)
{
    // The painted label has no meta-object of its own, so it is told apart by its C++ type.
    std::vector<const TDLabel*> Labels;
    for (const QWidget* Child : Window->findChildren<QWidget*>())
        if (const auto* Label = dynamic_cast<const TDLabel*>(Child); Label && Label->window() == Window)
            Labels.push_back(Label);
    return Labels;
}

// The input row's controls, each where the window shows it.
std::vector<std::pair<const QWidget*, QRect>> InputRow(const TfMain& W)
{
    std::vector<std::pair<const QWidget*, QRect>> Row;
    for (const QWidget* Control : W.PanelInput->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        Row.emplace_back(Control, QRect(Control->mapTo(&W, QPoint(0, 0)), Control->size()));
    return Row;
}

// Every caption of the main and Results windows fits its label in the application's font: none
// is drawn shortened, and no two labels of a window overlap.
TEST_P(MainLayout, EveryCaptionFitsItsLabel)
{
    TfMain W(Settings);
    W.show();
    ASSERT_NE(W.Results(), nullptr);
    for (const QWidget* Window : {static_cast<QWidget*>(&W), static_cast<QWidget*>(W.Results())}) {
        const std::vector<const TDLabel*> Labels = LabelsOf(Window);
        EXPECT_GE(Labels.size(), 9u);
        for (const TDLabel* L : Labels) {
            SCOPED_TRACE(qPrintable(L->objectName()));
            EXPECT_EQ(QFontInfo(L->font()).family(), "Liberation Sans");
            EXPECT_EQ(QFontInfo(L->font()).pointSize(), GetParam());
            const QFontMetrics Metrics(L->font());
            const TTextMeasure Measure{[&](const QString& S) { return Metrics.horizontalAdvance(S); },
                                       Metrics.height()};
            // The caption's cell: the label less its lowered bevel and the text's one-pixel margin.
            const TRect Cell{0, 0, L->width() - 4, L->height() - 4};
            for (const TTextLine& Line : LayoutMultiLineText(L->Caption(), Cell, TTextOptions{}, Measure))
                EXPECT_EQ(Line.Text, L->Caption());
            for (const TDLabel* Other : Labels)
                if (Other != L && Other->parentWidget() == L->parentWidget())
                    EXPECT_FALSE(Other->geometry().intersects(L->geometry())) << qPrintable(Other->objectName());
        }
        for (const QWidget* Child : Window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Child->isWindow() && Child->isVisible())
                EXPECT_TRUE(Window->rect().contains(Child->geometry())) << qPrintable(Child->objectName());
    }
}

// Down to the smallest width and up to the designed one, every box of the input row is whole in
// the window and clear of the others, the row wrapping into further bands where it must.
TEST_P(MainLayout, NoBoxOfTheInputRowIsCutOrCoveredAtAnyWidth)
{
    TfMain W(Settings);
    W.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
    const int OneBand = W.DesignedY(65);
    const struct {
        const char* Name;
        int Width;
        bool Wraps;
    } Cases[] = {
        {"the smallest width", 100, true},
        {"half of a 1280-pixel screen", 620, true},
        {"wide", 2000, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        W.resize(C.Width, 400);
        QApplication::processEvents();
        EXPECT_GE(W.width(), W.minimumWidth());
        // However many bands the row takes, the window grows to show them and some picture.
        EXPECT_GE(W.PanelM->height(), 128);
        const auto Row = InputRow(W);
        EXPECT_GE(Row.size(), 20u);
        for (const auto& [Control, Place] : Row) {
            SCOPED_TRACE(qPrintable(Control->objectName()));
            EXPECT_TRUE(QRect(QPoint(0, 0), W.size()).contains(Place));
            EXPECT_TRUE(W.PanelInput->rect().contains(Control->geometry()));
            for (const auto& [Other, OtherPlace] : Row)
                if (Other != Control)
                    EXPECT_FALSE(OtherPlace.intersects(Place)) << qPrintable(Other->objectName());
        }
        EXPECT_EQ(W.PanelInput->height() > OneBand, C.Wraps);
        // The picture keeps its place under the row.
        EXPECT_GE(W.PanelM->y(), W.PanelInput->geometry().bottom());
    }
}

// At a scale factor of 2 a 1280-pixel screen is 640 wide: the window fits it with its frame.
TEST_P(MainLayout, TheSmallestWindowFitsHalfOfA1280PixelScreen)
{
    TfMain W(Settings);
    EXPECT_LE(W.minimumWidth(), 600);
}

// The designed size grows with the font; a stored size is the user's and is taken as it is,
// no smaller than the window's parts need.
TEST_P(MainLayout, AStoredSizeIsNotScaledAgain)
{
    for (auto [Key, Value] : {std::pair{"Left", 10}, {"Top", 10}, {"Width", 700}, {"Height", 520}})
        Settings.RWNum("fMain", Key, Value, true);
    TfMain W(Settings);
    W.show();
    EXPECT_EQ(W.width(), std::max(700, W.minimumWidth()));
    EXPECT_EQ(W.height(), std::max(520, W.minimumHeight()));
}

INSTANTIATE_TEST_SUITE_P(PointSizes, MainLayout, ::testing::Values(9, 12, 16),
                         [](const ::testing::TestParamInfo<int>& Info) { return std::to_string(Info.param) + "pt"; });

} // namespace
