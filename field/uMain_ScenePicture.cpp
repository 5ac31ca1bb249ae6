// Reading back the scene of a saved picture.
#include "uMain_ScenePicture.h"

#include "uInputFormat.h"
#include "uTranslateHook.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

namespace {

using TKeyTexts = std::vector<std::pair<QString, QString>>;

// A scene is a few hundred bytes; a description past this is not one of the program's.
constexpr qint64 MaxSceneText = 64 * 1024;

QString Suffix(const QString& FileName)
{
    return QFileInfo(FileName).suffix().toLower();
}

bool ReadPngTexts(const QString& FileName, TKeyTexts& Texts, QString& Problem)
{
    QImageReader Reader(FileName, "png");
    if (!Reader.canRead()) {
        Problem = Reader.errorString();
        return false;
    }
    for (const QString& Key : Reader.textKeys())
        Texts.emplace_back(Key, Reader.text(Key));
    return true;
}

// The lines "Key=Value" of the SVG's first description.
bool ReadSvgTexts(const QString& FileName, TKeyTexts& Texts, QString& Problem)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        Problem = File.errorString();
        return false;
    }
    QXmlStreamReader Xml(&File);
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (!Xml.isStartElement() || Xml.name() != QLatin1String("desc"))
            continue;
        const QString Description = Xml.readElementText();
        if (Description.size() > MaxSceneText)
            return true;
        for (const QString& Line : Description.split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype Equal = Line.indexOf(u'=');
            if (Equal > 0)
                Texts.emplace_back(Line.left(Equal).trimmed(), Line.mid(Equal + 1).trimmed());
        }
        return true;
    }
    if (Xml.hasError()) {
        Problem = Xml.errorString();
        return false;
    }
    return true;
}

} // namespace

bool IsScenePicture(const QString& FileName)
{
    const QString S = Suffix(FileName);
    return S == QLatin1String("png") || S == QLatin1String("svg");
}

bool ReadPictureScene(const QString& FileName, TSceneValues& Scene, QString& Problem)
{
    TKeyTexts Texts;
    const bool Read = Suffix(FileName) == QLatin1String("svg") ? ReadSvgTexts(FileName, Texts, Problem)
                                                               : ReadPngTexts(FileName, Texts, Problem);
    if (!Read)
        return false;
    const QStringList Known = SceneKeys();
    TSceneValues New = FirstStartScene();
    int Found = 0;
    for (const auto& [Key, Text] : Texts) {
        if (!Known.contains(Key, Qt::CaseInsensitive))
            continue;
        try {
            SetSceneKey(New, Key, Text);
        } catch (const EConvertError& E) {
            Problem = E.Message();
            return false;
        }
        ++Found;
    }
    if (Found == 0) {
        Problem = TranslateText(QStringLiteral("The picture carries no scene."));
        return false;
    }
    Scene = New;
    return true;
}
