// The field picture as a page of vector shapes: the field as an embedded raster at the picture's
// size, the axes, wedge sides, charge squares and lines as paths, and the scene in the file's
// metadata (SVG title and description, PDF document properties, XMP description and an attached
// text).
#pragma once

#include "uMain_Export.h"

#include <QByteArray>
#include <QString>

enum TVectorFormat { vfSvg, vfPdf };

// The scene as "Key=Value" lines, one per text.
QString SceneText(const TPngTexts& Texts);
// Paints the picture of Export and the strips its choices show round it into a page of their
// size in pixels (one point per pixel in a PDF)
// and encodes it; false with Error set when it is too large or cannot be made.
bool EncodeVectorPicture(const TFieldModel& Model, const TPictureExport& Export, const TPngTexts& Texts,
                         TVectorFormat Format, QByteArray& Bytes, QString& Error);
