// The picture with its strips, as the window shows it and a saved picture holds it: the left
// ruler, the picture, the legend to its right, and the bottom ruler under the picture.
#pragma once

#include "uMain_Picture.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <optional>

class TPictureCanvas;

// The font of the strips' labels: the application's, on screen and in a saved picture alike.
QFont FigureFont();

struct TFigureLayout {
    QSize Size;
    QRect Picture;
    // Empty when not shown.
    QRect RulerY, RulerX, Legend;
};

// The places of a picture of Picture's size and its strips. The legend is shown only for a view
// with colours.
TFigureLayout FigureLayout(QSize Picture, const TFieldFrame& Frame, bool Legend, bool Rulers, const QFont& Font);

// Paints the strips of Layout (not the picture); Marked is the value marked on the legend.
void PaintFigureStrips(TPictureCanvas& Canvas, const TFigureLayout& Layout, const TFieldModel& Model,
                       const TFieldFrame& Frame, const QFont& Font, std::optional<long double> Marked = {});
