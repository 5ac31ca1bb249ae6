// The strips round the main window's picture: the rulers at its left and bottom edges and the
// colour legend at its right, laid out as a saved picture lays them out and repainted with
// every frame of the picture.
#pragma once

#include "uMain_Picture.h"

#include "uDBitmap.h"

#include <QImage>

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class TDImage;
class TPictureCanvas;

// One strip, painted by a function on a canvas of the strip's size.
class TPictureStrip : public QWidget {
public:
    using TPaint = std::function<void(TPictureCanvas&, const QRect&)>;
    TPictureStrip(QWidget* Parent, const char* Name, TPaint Paint);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TPaint FPaint;
    TDBitmap FBitmap;
    QImage FImage;
};

class TPictureStrips {
public:
    // Lays out Panel, the parent of Image, as a grid of Image with the strips round it, Margin
    // pixels from its edges; Frame gives the frame Image shows.
    TPictureStrips(QWidget& Panel, int Margin, TDImage& Image, const TFieldModel& Model,
                   std::function<TFieldFrame()> Frame);
    TPictureStrip* Legend() const { return FLegend; }
    TPictureStrip* RulerX() const { return FRulerX; }
    TPictureStrip* RulerY() const { return FRulerY; }

    // After a new frame of the picture: the strips wanted follow it; the legend shows only for
    // a view with colours.
    void Follow(bool Legend, bool Rulers);
    // The value marked on the legend, none when the mouse is not over the picture.
    void Mark(std::optional<long double> Value);
    std::optional<long double> Marked() const { return FMarked; }

private:
    void Arrange();
    void DescribeLegend();

    TDImage& FImage;
    const TFieldModel& FModel;
    std::function<TFieldFrame()> FFrame;
    TPictureStrip *FLegend, *FRulerX, *FRulerY;
    bool FLegendWanted = true, FRulersWanted = true;
    std::optional<long double> FMarked;
};
