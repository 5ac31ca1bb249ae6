// The legend and the rulers round the main window's picture: shown and hidden with the View
// menu, the picture taking back their room, the legend marking the value under the mouse, and a
// saved picture holding them as the window shows them.
#include "uDImage.h"
#include "MouseEvents.h"
#include "uMain.h"
#include "uMain_Legend.h"
#include "uMain_Strips.h"
#include "uMain_ViewChoices.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PictureStrips : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }

    // The window laid out again and the picture filled after a change.
    static void Settle(TfMain& W)
    {
        for (int N = 0; N < 3; ++N) {
            W.ScrollImageM->grab();
            QApplication::processEvents();
        }
    }

    // The window at a size of its own, shown and settled.
    static void Open(TfMain& W)
    {
        W.resize(640, 480);
        W.show();
        Settle(W);
    }

    static void Choose(QAction* Item, bool On)
    {
        if (Item->isChecked() != On)
            Item->trigger();
    }

    TMemorySettings Settings;
    QTemporaryDir Dir;
};

int ShownWidth(const QWidget* W)
{
    return W->isVisible() ? W->width() : 0;
}

int ShownHeight(const QWidget* W)
{
    return W->isVisible() ? W->height() : 0;
}

QImage Grabbed(QWidget* W)
{
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of Part that differ from the saved picture's at Offset.
int Different(const QImage& Saved, const QImage& Part, QPoint Offset)
{
    int Count = 0;
    for (int Y = 0; Y < Part.height(); ++Y)
        for (int X = 0; X < Part.width(); ++X)
            Count += Saved.pixel(Offset + QPoint(X, Y)) != Part.pixel(X, Y);
    return Count;
}

} // namespace

TEST_F(PictureStrips, StripsComeAndGoAndThePictureTakesTheirRoom)
{
    TfMain W(Settings);
    Open(W);
    const TPictureStrips& S = W.Strips();
    const QSize Full = W.ScrollImageM->size();
    const struct { const char* Name; bool Legend, Rulers; int View; bool LegendShown; } Cases[] = {
        {"both", true, true, vmE, true},
        {"legend only", true, false, vmFi, true},
        {"rulers only", false, true, vmE, false},
        {"none", false, false, vmE, false},
        {"standard view", true, true, vmStandard, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Choose(W.ViewChoices().Legend1, C.Legend);
        Choose(W.ViewChoices().Rulers1, C.Rulers);
        W.ComboBoxView->setCurrentIndex(C.View);
        Settle(W);
        EXPECT_EQ(S.Legend()->isVisible(), C.LegendShown);
        EXPECT_EQ(S.RulerX()->isVisible(), C.Rulers);
        EXPECT_EQ(S.RulerY()->isVisible(), C.Rulers);
        // The panel holds the picture and the strips shown, a pixel inside its frame.
        const QSize Inner = W.PanelM->contentsRect().size() - QSize(2, 2);
        EXPECT_EQ(ShownWidth(S.RulerY()) + W.ScrollImageM->width() + ShownWidth(S.Legend()), Inner.width());
        EXPECT_EQ(W.ScrollImageM->height() + ShownHeight(S.RulerX()), Inner.height());
        if (C.Legend && C.Rulers && C.LegendShown)
            EXPECT_EQ(W.ScrollImageM->size(), Full);
        else
            EXPECT_GT(W.ScrollImageM->width(), Full.width());
    }
}

TEST_F(PictureStrips, TheLegendMarksTheValueUnderTheMouse)
{
    TfMain W(Settings);
    Open(W);
    for (const int View : {vmE, vmFi, vmStandard}) {
        SCOPED_TRACE(View);
        W.ComboBoxView->setCurrentIndex(View);
        Settle(W);
        for (const QPoint At : {QPoint(40, 30), QPoint(200, 150)}) {
            MoveMouse(W, At);
            const TFieldFrame F = W.CurrentFrame();
            const std::optional<long double> Expected =
                LegendValue(W.Model(), F.ViewMode, ScreenToWorld(W.Model(), F, At.x(), At.y()));
            EXPECT_EQ(W.Strips().Marked().has_value(), View != vmStandard);
            EXPECT_EQ(W.Strips().Marked(), Expected);
        }
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(W.ScrollImageM, &Leave);
        EXPECT_FALSE(W.Strips().Marked().has_value());
    }
}

// The file holds the strips' very pixels round the picture's, in the window's places.
TEST_F(PictureStrips, ASavedPictureHoldsTheStripsAsTheWindowShowsThem)
{
    TfMain W(Settings);
    Open(W);
    const TPictureStrips& S = W.Strips();
    const QString Png = Dir.filePath("figure.png"), Svg = Dir.filePath("figure.svg");
    ASSERT_TRUE(W.SavePicture(Png, false));
    const QImage Saved = QImage(Png).convertToFormat(QImage::Format_RGB32);
    const QSize Picture = W.ScrollImageM->size();
    ASSERT_EQ(Saved.size(), QSize(S.RulerY()->width() + Picture.width() + S.Legend()->width(),
                                  Picture.height() + S.RulerX()->height()));
    const int Left = S.RulerY()->width();
    EXPECT_EQ(Different(Saved, Grabbed(S.RulerY()), QPoint(0, 0)), 0);
    EXPECT_EQ(Different(Saved, Grabbed(S.RulerX()), QPoint(Left, Picture.height())), 0);
    EXPECT_EQ(Different(Saved, Grabbed(S.Legend()), QPoint(Left + Picture.width(), 0)), 0);
    // The picture's own pixels, beside the view's scroll bars.
    const int Bars = W.ScrollImageM->ScrollBarExtent();
    QImage Shown;
    W.ScrollImageM->Bitmap().ToBitmap(Shown);
    const QImage Field = Shown.convertToFormat(QImage::Format_RGB32).copy(0, 0, Picture.width() - Bars, Picture.height() - Bars);
    EXPECT_EQ(Different(Saved, Field, QPoint(Left, 0)), 0);

    ASSERT_TRUE(W.SavePicture(Svg, false));
    QFile File(Svg);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QString Page = QString::fromUtf8(File.readAll());
    EXPECT_TRUE(Page.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(Saved.width()).arg(Saved.height())));
    // The labels are text, not pixels of an image.
    EXPECT_TRUE(Page.contains(QStringLiteral("kV/m</text>"))) << qPrintable(Page.left(2000));
}
