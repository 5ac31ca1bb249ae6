// The field picture and the Results figures written to files: the picture as PNG with the
// scene in its text chunks, the figures as comma-separated values with names and units.
#pragma once

#include "uMain_Extras.h"
#include "uMain_Picture.h"
#include "uPictureCodecs.h"
#include "uViewChoices.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The names of the view modes and the colour scales as the boxes show them in English.
const QStringList& ViewModeNames();
const QStringList& ColorScaleNames();

// The parameters and the Results figures of Model, as File > Save Results writes them.
QByteArray ResultsCSV(const TFieldInputs& Inputs, const TFieldModel& Model);

// What a saved picture shows: the frame in the window, or the whole model at its zoom, and the
// lines over it.
struct TPictureExport {
    TFieldFrame Frame;
    int Width = 0, Height = 0;
    bool Fine = false;
    bool Whole = false;
    bool Exact = false;
    bool EquipotentialLines = false, FieldLines = false;
    TViewChoices Choices{};
};

// The longest side of a saved picture: the values of the largest take half a gigabyte.
constexpr int MaxExportSide = 8000;

// The frame of the whole model at Scale pixels per metre, from the model's extent.
TPictureExport WholeModelExport(const TFieldModel& Model, TFieldFrame Frame, bool Fine);
// The scene and the view as PNG text chunks, under the keys the command line sets: the program,
// every parameter, view, scale, zoom, offsets, size, the mode and the lines, and whether the
// picture is fine and whole.
TPngTexts PictureTexts(const std::vector<TNamedValue>& Inputs, const TPictureExport& Export);
// False with Error set when a side of the picture is longer than MaxExportSide.
bool CheckExportSize(const TPictureExport& Export, QString& Error);
// The picture of Export, its size Bitmap's: the field alone (tiles, pixels or black), the overlay
// with the lines it asks for on any canvas, and both on the bitmap.
void PaintExportField(TDBitmap& Bitmap, const TFieldModel& Model, const TPictureExport& Export);
void PaintExportOverlay(TPictureCanvas& Canvas, const TFieldModel& Model, const TPictureExport& Export);
void PaintExport(TDBitmap& Bitmap, const TFieldModel& Model, const TPictureExport& Export);
// Paints the picture into a bitmap and encodes it; false with Error set when it is too large or
// cannot be encoded.
bool EncodePicture(const TFieldModel& Model, const TPictureExport& Export, const TPngTexts& Texts,
                   QByteArray& Bytes, QString& Error);
