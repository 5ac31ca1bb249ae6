// The scene of a PDF picture in the document's XMP metadata, as its description: a stream the
// PDF writer stores uncompressed, so that the scene reads back from the file's bytes alone.
#pragma once

#include <QByteArray>
#include <QString>

// The XMP packet of a picture: its title, the program as its creator and SceneText as its
// description.
QByteArray PdfSceneMetadata(const QString& SceneText);
// The description of the first XMP packet in the file, empty when it has none; false with
// Problem when the file cannot be read or its packet is damaged.
bool ReadPdfSceneText(const QString& FileName, QString& SceneText, QString& Problem);
