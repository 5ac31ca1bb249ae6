// The reader and writer of Targa true-colour pictures (24 and 32 bits, plain or run-length).
#pragma once

#include "uDBitmap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A bitmap that reads itself from TGA data.
class TTGAImage : public TDBitmap {
public:
    // False with Error set for another kind of TGA or an empty or too large picture. Pixels
    // missing at the end of the data keep their initial black.
    bool LoadFromStream(QByteArrayView Bytes, QString& Error);
};

bool ReadTGABytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error);
// Uncompressed 24 bits, rows from the bottom; empty when a side exceeds 65535 pixels.
QByteArray WriteTGABytes(const TDBitmap& Bitmap);
