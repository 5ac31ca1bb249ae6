// The scene a picture saved by the program carries: a PNG's text chunks, an SVG's description or a PDF's
// XMP description,
// under the keys of the command line's --set.
#pragma once

#include "uMain_Keys.h"

#include <QString>

// Whether FileName is a kind of picture that can carry a scene (by its extension).
bool IsScenePicture(const QString& FileName);
// Sets Scene from the keys the picture carries, on top of the first start's values; false with
// Problem when the file cannot be read, carries no scene or a value that does not convert.
bool ReadPictureScene(const QString& FileName, TSceneValues& Scene, QString& Problem);
