// Reading back the scene of a saved picture.
#include "uMain_ScenePicture.h"

#include "uInputFormat.h"
#include "uMain_PdfScene.h"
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

// In lower case, so that "Field.PNG" is recognised as well.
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
    // Takes every text of the PNG, other programs' too; ReadPictureScene passes over the keys it
    // does not know.
    for (const QString& Key : Reader.textKeys())
        Texts.emplace_back(Key, Reader.text(Key));
    return true;
}

// The lines "Key=Value" of a scene text.
void AddSceneLines(const QString& Text, TKeyTexts& Texts)
{
    // A text that is too long is passed over without a Problem; with no keys from it,
    // ReadPictureScene reports that the picture carries no scene.
    if (Text.size() > MaxSceneText)
        return;
    for (const QString& Line : Text.split(u'\n', Qt::SkipEmptyParts)) {
        // The first "=" divides the line, so "A=b=c" gives the key "A" and the value "b=c". Lines
        // without one, or with nothing before it, are skipped.
        const qsizetype Equal = Line.indexOf(u'=');
        if (Equal > 0)
            Texts.emplace_back(Line.left(Equal).trimmed(), Line.mid(Equal + 1).trimmed());
    }
}

// The SVG's first description.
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
        AddSceneLines(Xml.readElementText(), Texts);
        // Reading ends here, so faults further on in the file do not matter. An SVG without a
        // description also returns true and is turned down later for its lack of keys.
        return true;
    }
    if (Xml.hasError()) {
        Problem = Xml.errorString();
        return false;
    }
    return true;
}

bool ReadPdfTexts(const QString& FileName, TKeyTexts& Texts, QString& Problem)
{
    QString Text;
    if (!ReadPdfSceneText(FileName, Text, Problem))
        return false;
    AddSceneLines(Text, Texts);
    return true;
}

bool ReadTexts(const QString& FileName, TKeyTexts& Texts, QString& Problem)
{
    const QString S = Suffix(FileName);
    if (S == QLatin1String("svg"))
        return ReadSvgTexts(FileName, Texts, Problem);
    if (S == QLatin1String("pdf"))
        return ReadPdfTexts(FileName, Texts, Problem);
    // Any other suffix is read as a PNG; OpenScene asks IsScenePicture first, so just the three
    // known ones get here from there.
    return ReadPngTexts(FileName, Texts, Problem);
}

} // namespace

bool IsScenePicture(const QString& FileName)
{
    const QString S = Suffix(FileName);
    return S == QLatin1String("png") || S == QLatin1String("svg") || S == QLatin1String("pdf");
}

bool ReadPictureScene(const QString& FileName, TSceneValues& Scene, QString& Problem)
{
    TKeyTexts Texts;
    if (!ReadTexts(FileName, Texts, Problem))
        return false;
    const QStringList Known = SceneKeys();
    // Keys the picture lacks keep the first start's values. The work is done on a copy, so Scene
    // is untouched when a later value does not convert.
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
    // Texts alone are not enough: a picture with nothing but foreign keys is turned down instead
    // of opening as the default scene.
    if (Found == 0) {
        Problem = TranslateText(QStringLiteral("The picture carries no scene."));
        return false;
    }
    Scene = New;
    return true;
}
