// The field picture and the Results figures written to files: the picture as PNG with the
// scene in its text chunks, the figures as comma-separated values with names and units.
#pragma once

#include "uMain_Extras.h"
#include "uMain_Picture.h"
#include "uPictureCodecs.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// The parameters as the main window read them from its boxes, in the order of the boxes:
// EpsilonR, Alpha (degrees), WireR, XA, YA, XB, YB, Tau.
using TFieldInputs = std::array<long double, 8>;

struct TNamedValue {
    QString Name;
    long double Value = 0;
    QString Unit;
};

// The parameters under their settings keys, with units.
std::vector<TNamedValue> InputValues(const TFieldInputs& Inputs);
// Every figure of the Results window, named like its field, with units.
std::vector<TNamedValue> ResultValues(const TFieldResults& Results);
// Energy, capacitance matrix and induced charges, as rows after the Results figures.
std::vector<TNamedValue> ExtraValues(const TFieldExtras& Extras);

// The shortest text with "." that reads back as exactly V; empty for NaN (an undefined figure).
QString ExactNumber(long double V);
// Text as one field of a comma-separated line: quoted when it holds a comma, a quote or a line
// break, quotes doubled.
QByteArray CSVField(const QString& Text);
// A header line "Quantity,Value,Unit" and a line per value, each ended by CR LF; fields that
// hold a comma, a quote or a line break are quoted, quotes doubled.
QByteArray ValuesCSV(const std::vector<TNamedValue>& Values);

// What a saved picture shows: the frame in the window, or the whole model at its zoom.
struct TPictureExport {
    TFieldFrame Frame;
    int Width = 0, Height = 0;
    bool Fine = false;
    bool Whole = false;
};

// A picture larger than this many pixels is refused: its values alone would take gigabytes.
constexpr long long MaxExportPixels = 50000000;

// The frame of the whole model at Scale pixels per metre, from the model's extent.
TPictureExport WholeModelExport(const TFieldModel& Model, TFieldFrame Frame, bool Fine);
// The scene and the view as PNG text chunks: the program, every parameter, view, scale, zoom,
// offsets, size, and whether the picture is fine and whole.
TPngTexts PictureTexts(const std::vector<TNamedValue>& Inputs, const TPictureExport& Export);
// Paints the picture into Bitmap and encodes it; false with Error set when it is too large or
// cannot be encoded.
bool EncodePicture(const TFieldModel& Model, const TPictureExport& Export, const TPngTexts& Texts,
                   QByteArray& Bytes, QString& Error);
