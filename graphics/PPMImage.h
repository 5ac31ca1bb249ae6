// The reader and writer of Netpbm colour pictures (P3 text and P6 binary).
#pragma once

#include "uDBitmap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A bitmap that reads itself from PPM data.
class TPPMImage : public TDBitmap {
public:
    // False with Error set when the data is not a P3/P6 picture or is empty or too large.
    // Samples missing at the end of the data leave their pixels black.
    bool LoadFromStream(QByteArrayView Bytes, QString& Error);
};

bool ReadPPMBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error);
// Binary P6 with MaxVal 255.
QByteArray WritePPMBytes(const TDBitmap& Bitmap);
