/*
 * Shows a legend and two rulers around the picture, each a widget that paints itself through a
 * callback. The callbacks ask for the frame at every paint, so the strips hold no copy of it that
 * could grow old. Follow takes over which strips are wanted, has them laid out again, updates the
 * legend's spoken description and repaints what is visible; Mark changes just the marked value in
 * the legend.
 */
#include "uMain_Strips.h"

#include "uDImage.h"
#include "uMain_Figure.h"
#include "uMain_Legend.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_Rulers.h"
#include "uTicks.h"
#include "uTranslateHook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QPainter>

namespace {

// Readers meet the strips as pictures with a name and a description.
class TStripAccessible : public QAccessibleWidget {
public:
    explicit TStripAccessible(QWidget* Strip) : QAccessibleWidget(Strip, QAccessible::Graphic) {}
};

QAccessibleInterface* StripAccessible(const QString&, QObject* Object)
{
    // Qt offers the factory other objects as well; null leaves them to the other factories.
    auto* Strip = dynamic_cast<TPictureStrip*>(Object);
    return Strip ? new TStripAccessible(Strip) : nullptr;
}

} // namespace

TPictureStrip::TPictureStrip(QWidget* Parent, const char* Name, TPaint Paint) : QWidget(Parent), FPaint(std::move(Paint))
{
    // The factory is installed for the whole program, so the static initialiser does it once, with
    // the first strip, and later strips skip it.
    static const bool Installed = (QAccessible::installFactory(StripAccessible), true);
    (void)Installed;
    setObjectName(QString::fromLatin1(Name));
    // Qt does not clear the background first, so the image drawn in paintEvent has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Painted on a bitmap as a saved picture paints it, so that the file holds the very pixels seen.
void TPictureStrip::paintEvent(QPaintEvent*)
{
    if (!FBitmap.SetSize(width(), height()))
        return;
    {
        // The inner block ends the canvas before FBitmap is converted into the image.
        TBitmapCanvas Canvas(FBitmap);
        FPaint(Canvas, rect());
    }
    FBitmap.ToBitmap(FImage);
    QPainter(this).drawImage(0, 0, FImage);
}

// The strips become children of Panel, but their callbacks hold this object, so it must last as
// long as they can be painted. Frame must be ready to call at once, because Arrange at the end of
// the constructor asks for it.
TPictureStrips::TPictureStrips(QWidget& Panel, int Margin, TDImage& Image, const TFieldModel& Model,
                               std::function<TFieldFrame()> Frame)
    : FImage(Image), FModel(Model), FFrame(std::move(Frame))
{
    // The corners beside the bottom ruler are the strips' white, as in a saved picture.
    Panel.setAutoFillBackground(true);
    QPalette Palette = Panel.palette();
    Palette.setColor(QPalette::Window, Qt::white);
    Panel.setPalette(Palette);
    FLegend = new TPictureStrip(&Panel, "Legend", [this](TPictureCanvas& Canvas, const QRect& Area) {
        PaintLegend(Canvas, Area, LegendScaleOf(FFrame()), FigureFont(), FMarked);
    });
    FRulerX = new TPictureStrip(&Panel, "RulerX", [this](TPictureCanvas& Canvas, const QRect& Area) {
        PaintRulerX(Canvas, Area, FModel, FFrame(), FigureFont());
    });
    FRulerY = new TPictureStrip(&Panel, "RulerY", [this](TPictureCanvas& Canvas, const QRect& Area) {
        PaintRulerY(Canvas, Area, FModel, FFrame(), FigureFont());
    });
    FLegend->setAccessibleName(QStringLiteral("Colour legend"));
    FRulerX->setAccessibleName(QStringLiteral("x ruler"));
    FRulerY->setAccessibleName(QStringLiteral("y ruler"));
    auto* Grid = new QGridLayout(&Panel);
    Grid->setContentsMargins(Margin, Margin, Margin, Margin);
    Grid->setSpacing(0);
    // Rulers at the left and below, legend at the right. Just the picture's row and column
    // stretch, so extra room goes to the picture.
    Grid->addWidget(FRulerY, 0, 0);
    Grid->addWidget(&Image, 0, 1);
    Grid->addWidget(FLegend, 0, 2);
    Grid->addWidget(FRulerX, 1, 1);
    Grid->setRowStretch(0, 1);
    Grid->setColumnStretch(1, 1);
    Arrange();
}

// The sizes FigureLayout gives a saved picture, in the font of the moment.
void TPictureStrips::Arrange()
{
    const TFigureLayout L = FigureLayout(FImage.size(), FFrame(), FLegendWanted, FRulersWanted, FigureFont());
    // A strip that is not wanted has an empty rectangle. It is kept one pixel wide or high and
    // hidden, and a hidden widget takes no room in the grid.
    FRulerY->setFixedWidth(std::max(L.RulerY.width(), 1));
    FRulerX->setFixedHeight(std::max(L.RulerX.height(), 1));
    FLegend->setFixedWidth(std::max(L.Legend.width(), 1));
    FRulerY->setVisible(!L.RulerY.isEmpty());
    FRulerX->setVisible(!L.RulerX.isEmpty());
    FLegend->setVisible(!L.Legend.isEmpty());
}

// Arrange comes before the repaint, since it decides which strips are visible. The strips are
// updated even when their sizes stay the same, as the frame behind them may have changed.
void TPictureStrips::Follow(bool Legend, bool Rulers)
{
    FLegendWanted = Legend;
    FRulersWanted = Rulers;
    Arrange();
    DescribeLegend();
    for (QWidget* Strip : {FLegend, FRulerX, FRulerY})
        if (Strip->isVisible())
            Strip->update();
}

void TPictureStrips::Mark(std::optional<long double> Value)
{
    // Two empty values compare equal too, so repeated calls without a mark cost no repaint.
    if (Value == FMarked)
        return;
    FMarked = Value;
    if (FLegend->isVisible())
        FLegend->update();
}

void TPictureStrips::DescribeLegend()
{
    const TLegendScale Scale = LegendScaleOf(FFrame());
    const QString Description =
        Scale.Shown ? TranslateText(QStringLiteral("Colours from %1 to %2"))
                          .arg(EngineeringText(Scale.Min, 0, Scale.Unit), EngineeringText(Scale.Max, 0, Scale.Unit))
                    : QString();
    // Follow can run often; screen readers are told only when the text differs. With no scale
    // shown the description becomes empty.
    if (Description == FLegend->accessibleDescription())
        return;
    FLegend->setAccessibleDescription(Description);
    QAccessibleEvent Event(FLegend, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&Event);
}
