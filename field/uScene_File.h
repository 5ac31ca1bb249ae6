// Scene files: a settings-format file with one section [Scene], its format version and the keys
// of the main window's settings, numbers in the fixed file format.
#pragma once

#include "uDIniFile.h"
#include "uScene.h"

#include <QString>

constexpr int SceneFormatVersion = 1;
// Larger files are no scene: a scene file is a few hundred bytes.
constexpr qint64 MaxSceneFileSize = 64 * 1024;
inline const QString SceneFileExtension = QStringLiteral("corvane");

// A scene as a file holds it, with the keys this version does not know, kept for the next save.
struct TSceneFile {
    TScene Scene;
    TKeys Unknown;
};

// Reads a scene from a file's text. On a fault File is untouched and Problem names the line and
// the key (translated); a missing key keeps the value of DefaultScene.
bool ReadSceneText(QStringView Text, TSceneFile& File, QString& Problem);
// The file's bytes: too large, holding a zero byte or bytes that are no text is a fault.
bool ReadSceneBytes(const QByteArray& Bytes, TSceneFile& File, QString& Problem);
bool ReadSceneFile(const QString& FileName, TSceneFile& File, QString& Problem);
// The text a save writes.
QString SceneText(const TSceneFile& File);
// Replaces the file only when all is written; the file object reports a failure.
bool WriteSceneFile(const QString& FileName, const TSceneFile& File);
// The file name with the scene extension added when it has none.
QString SceneFileName(const QString& FileName);
