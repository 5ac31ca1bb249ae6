// The picture decoders and encoders behind TDBitmap's loading and saving. Each reads from a
// byte buffer with bounds, never past its data, and checks every size before allocating.
#pragma once

#include "uDBitmap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>
#include <vector>

// Results of the fast BMP reader: loaded, failed (Error says why), or a variant it does not
// read (compressed, 1 or 16 bits, old headers), which the caller hands to the general reader.
enum TBmpResult : int { brNotRead = -1, brFailed = 0, brLoaded = 1 };
TBmpResult ReadBmpBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error);

// Library-backed decoders; false with Error set when the data is damaged or too large.
bool ReadJpegBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error);
// A transparent colour (tRNS) or transparent pixels set Transparent and TransparentColor.
bool ReadPngBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error);
// The first frame; Transparent tells whether the picture has a transparent index.
bool ReadGifBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error);
// Qt's reader for Format ("bmp", "tiff", "ico"), with the pixel cap as its allocation limit.
bool ReadQtPicture(QByteArrayView Bytes, const char* Format, QImage& Image, QString& Error);

// Encoders; Quality 1 … 100 for JPEG. False with Error set when encoding failed.
bool WriteJpegBytes(const TDBitmap& Bitmap, int Quality, QByteArray& Bytes, QString& Error);
bool WritePngBytes(const TDBitmap& Bitmap, QByteArray& Bytes, QString& Error);
// With Texts as tEXt chunks before the pixels: keyword (1 to 79 Latin-1 characters) and text.
using TPngTexts = std::vector<std::pair<QString, QString>>;
bool WritePngTextBytes(const TDBitmap& Bitmap, const TPngTexts& Texts, QByteArray& Bytes, QString& Error);
bool WriteGifBytes(const TDBitmap& Bitmap, QByteArray& Bytes, QString& Error);
