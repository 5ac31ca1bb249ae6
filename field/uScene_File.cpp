// Reading and writing scene files.
#include "uScene_File.h"

#include "uInputFormat.h"
#include "uParserMsg.h"
#include "uTranslateHook.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Both directions use this name: ReadSceneText looks the section up by it and SceneText writes
// under it, while LineOf compares with its own literal of the same word, so the two must change
// together.
const QString SceneSection = QStringLiteral("Scene");
const QString VersionKey = QStringLiteral("FormatVersion");

QString Key(const char* Name)
{
    return QString::fromLatin1(Name);
}

// The scene's keys after the parameters, in the order they are written.
const std::array<const char*, 10> OptionKeys = {"View",  "Show",        "Zoom",        "OffsetX",
                                                "OffsetY", "DisplayMode", "Exact",       "FinePicture",
                                                "EquipotentialLines", "FieldLines"};

// Must cover each key that SceneText sets itself. A key missing here would be collected as unknown
// on reading and handed to AppendKey on the next save, although SceneText had already set it.
bool KnownKey(const QString& Name)
{
    if (Name == VersionKey)
        return true;
    for (const TSceneParameter& P : SceneParameters)
        if (Name == Key(P.Key))
            return true;
    for (const char* K : OptionKeys)
        if (Name == Key(K))
            return true;
    return ViewChoiceKeys().contains(Name);
}

// The shortest text that reads back as Value. A tiny value takes a zero for each of its places:
// the buffer holds the smallest long double's 4 951 of them and its digits.
QString FixedText(long double Value)
{
    std::array<char, 5120> Buffer;
    // Without a precision, to_chars picks the fewest digits that still identify the value, and
    // fixed rules out an exponent. The separator is "." in every locale, so 1/1024 becomes
    // 0.0009765625.
    const auto Result = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Value, std::chars_format::fixed);
    return Result.ec == std::errc() ? QString::fromLatin1(Buffer.data(), Result.ptr - Buffer.data()) : QString();
}

// The line number (from 1) of the first line that holds Name in the first [Scene] section, as
// the settings reader finds it.
int LineOf(QStringView Text, const QString& Name)
{
    int Line = 0;
    bool InScene = false, SceneSeen = false;
    for (QStringView L : Text.split(u'\n')) {
        ++Line;
        // Text.split leaves the carriage return of a Windows line end on the line, and "[Scene]"
        // would not compare equal with it.
        if (L.endsWith(u'\r'))
            L.chop(1);
        if (L.startsWith(u'[')) {
            // A later [Scene] section does not count, since SceneSeen stays set from the first one
            // on. The name test below needs "=" or the line end right after the name, so a search
            // for Show passes over a line ShowX=1.
            InScene = !SceneSeen && (L == u"[Scene]" || L == u"[Scene");
            SceneSeen = SceneSeen || InScene;
        } else if (InScene && L.startsWith(Name) && (L.size() == Name.size() || L[Name.size()] == u'=')) {
            return Line;
        }
    }
    // No line matched, for example because a blank stands between the name and "=".
    return 0;
}

// Reads the keys of one section, each fault raised as the problem of its key.
class TSceneReader {
public:
    // Only a view and a reference are kept, so the text and the section must outlive the reader.
    TSceneReader(QStringView Text, const TIniSection& Section) : FText(Text), FSection(Section) {}

    const QString* Find(const char* Name) const
    {
        const int K = KeyIndexOf(FSection, Key(Name));
        return K < 0 ? nullptr : &FSection.Keys[K].Value;
    }
    // A number in the fixed format within the limits.
    bool Number(const char* Name, long double Min, long double Max, long double& Value)
    {
        // A missing key is a success that leaves Value alone. This is how the defaults of
        // DefaultScene survive, and it means that a caller who needs the key must ask Find first.
        const QString* Text = Find(Name);
        if (!Text)
            return true;
        TParserMessages Messages;
        // The limits passed here are far wider than those of any key, so that a number out of
        // range reaches the test below and gets the message that names its limits.
        const long double Read = TextToReal(*Text, ifIO, &Messages, -1e4000L, 0, 1e4000L);
        // A blank text is refused here because it would otherwise stand for the default 0. NaN
        // must stop here too, as both comparisons of the range test are false for it.
        if (Text->trimmed().isEmpty() || Messages.Count() > 0 || !std::isfinite(Read))
            return Fail(Name, TranslateText(QStringLiteral("%1 is no number")).arg(Shown(*Text)));
        // With Alpha=200 and the limits 1 and 180 the problem reads: "200" is outside 1 … 180.
        if (Read < Min || Read > Max)
            return Fail(Name, TranslateText(QStringLiteral("%1 is outside %2 … %3"))
                                  .arg(Shown(*Text), FixedText(Min), FixedText(Max)));
        Value = Read;
        return true;
    }
    bool Integer(const char* Name, int Min, int Max, int& Value)
    {
        // Read starts as the present value, so a missing key gives back the same number.
        long double Read = Value;
        if (!Number(Name, Min, Max, Read))
            return false;
        // 2.0 passes and 1.5 does not. Find cannot give null here: without the key, Read is still
        // the whole number it started as.
        if (Read != std::floor(Read))
            return Fail(Name, TranslateText(QStringLiteral("%1 is no whole number")).arg(Shown(*Find(Name))));
        // The cast cannot overflow, as Number has held Read between two int limits.
        Value = int(Read);
        return true;
    }
    bool Boolean(const char* Name, bool& Value)
    {
        int Read = Value ? 1 : 0;
        if (!Integer(Name, 0, 1, Read))
            return false;
        Value = Read != 0;
        return true;
    }
    // A display mode by its name or its ordinal.
    bool Mode(const char* Name, int& Value)
    {
        const QString* Text = Find(Name);
        if (!Text)
            return true;
        // The name must match exactly, case included. Anything else is tried as an ordinal, so
        // dmFitWidth and 2 both give 2.
        for (int I = 0; I < int(SceneDisplayModeNames.size()); ++I)
            if (*Text == Key(SceneDisplayModeNames[I])) {
                Value = I;
                return true;
            }
        return Integer(Name, 0, int(SceneDisplayModeNames.size()) - 1, Value);
    }
    bool Choices(TViewChoices& Choices)
    {
        for (const QString& Name : ViewChoiceKeys()) {
            // Find and Fail take a C string, so the converted bytes need a variable that lives
            // through both calls.
            const QByteArray Latin = Name.toLatin1();
            if (const QString* Text = Find(Latin.constData())) {
                try {
                    // Choices set before a fault stay set, which does no harm because
                    // ReadSceneText fills a local scene and drops it on failure.
                    SetViewChoice(Choices, Name, *Text);
                } catch (const EConvertError& E) {
                    return Fail(Latin.constData(), E.Message());
                }
            }
        }
        return true;
    }
    bool Fail(const char* Name, const QString& What)
    {
        // The line number is filled in first, then key and message in one call. Text from the file
        // that itself holds a mark such as %1 is therefore not replaced again.
        Problem = TranslateText(QStringLiteral("Line %1, key %2: %3.")).arg(LineOf(FText, Key(Name))).arg(Key(Name), What);
        return false;
    }

    QString Problem;

private:
    // The cut at 40 characters keeps a long value from swelling the message.
    static QString Shown(const QString& Text) { return u'"' + Text.left(40) + u'"'; }

    QStringView FText;
    const TIniSection& FSection;
};

bool ReadParameters(TSceneReader& R, TScene& S)
{
    for (int I = 0; I < spCount; ++I) {
        const TSceneParameter& P = SceneParameters[I];
        // Number would report success for a missing key and leave Value at 0, which would then
        // overwrite the default text and value.
        if (!R.Find(P.Key))
            continue;
        long double Value = 0;
        if (!R.Number(P.Key, P.Min, P.Max, Value))
            return false;
        // The value is read back from the text the box will show, so Texts and Values agree even
        // where the display format rounds the file's number.
        S.Texts[I] = SceneParameterText(Value);
        try {
            S.Values[I] = SceneParameterValue(I, S.Texts[I]);
        } catch (const EConvertError& E) {
            return R.Fail(P.Key, E.Message());
        }
    }
    return true;
}

bool ReadOptions(TSceneReader& R, TScene& S)
{
    // Number fills a long double, so the zoom passes through a local. The comma expression in the
    // chain stores it and yields true, and the chain ends at the first fault, whose problem is the
    // one kept.
    long double Zoom = S.Zoom;
    return R.Integer("View", 0, MaxSceneView, S.View) && R.Integer("Show", 0, MaxSceneShow, S.Show) &&
           R.Number("Zoom", MinSceneZoom, MaxSceneZoom, Zoom) && (S.Zoom = double(Zoom), true) &&
           R.Integer("OffsetX", -(1 << 30), 1 << 30, S.OffsetX) && R.Integer("OffsetY", -(1 << 30), 1 << 30, S.OffsetY) &&
           R.Mode("DisplayMode", S.DisplayMode) && R.Boolean("Exact", S.Exact) &&
           R.Boolean("FinePicture", S.FinePicture) && R.Boolean("EquipotentialLines", S.EquipotentialLines) &&
           R.Boolean("FieldLines", S.FieldLines) && R.Choices(S.Choices);
}

} // namespace

bool ReadSceneText(QStringView Text, TSceneFile& File, QString& Problem)
{
    TIniSections Sections;
    ParseIniText(Text, Sections);
    const int Index = Sections.IndexOf(SceneSection);
    if (Index < 0) {
        Problem = TranslateText(QStringLiteral("The file holds no section [Scene]: it is no scene."));
        return false;
    }
    const TIniSection& Section = Sections[Index];
    TSceneReader R(Text, Section);
    int Version = 0;
    // The key is asked for separately because Integer accepts its absence.
    if (!R.Find("FormatVersion")) {
        Problem = TranslateText(QStringLiteral("The section [Scene] has no key FormatVersion: it is no scene."));
        return false;
    }
    if (!R.Integer("FormatVersion", 1, 1 << 30, Version)) {
        Problem = R.Problem;
        return false;
    }
    // This comes before any other key is read, so that a file of version 2 is refused for its
    // version and not for some value this reader cannot take.
    if (Version > SceneFormatVersion) {
        R.Fail("FormatVersion", TranslateText(QStringLiteral("the scene was written by a newer version of the program")));
        Problem = R.Problem;
        return false;
    }
    // All reading goes into this local, and File is assigned only after the last check, so a
    // failure leaves the caller's scene as it was.
    TSceneFile Read{DefaultScene(), {}};
    if (!ReadParameters(R, Read.Scene) || !ReadOptions(R, Read.Scene)) {
        Problem = R.Problem;
        return false;
    }
    for (int K = 0; K < Section.KeyCount; ++K)
        if (!KnownKey(Section.Keys[K].Name))
            Read.Unknown.append(Section.Keys[K]);
    File = std::move(Read);
    return true;
}

bool ReadSceneBytes(const QByteArray& Bytes, TSceneFile& File, QString& Problem)
{
    // A file that comes through ReadSceneFile brings at most 65 537 bytes, one over the limit,
    // which is enough to be refused.
    if (Bytes.size() > MaxSceneFileSize) {
        Problem = TranslateText(QStringLiteral("The file has %1 bytes, more than a scene can have: it is no scene."))
                      .arg(Bytes.size());
        return false;
    }
    QByteArrayView Data(Bytes);
    if (Data.startsWith("\xEF\xBB\xBF"))
        Data = Data.sliced(3);
    QStringDecoder Decoder(QStringDecoder::Utf8);
    const QString Text = Decoder(Data);
    // The error state is known only after the conversion to Text above. A zero byte is valid UTF-8
    // and passes the decoder, hence its own test.
    if (Decoder.hasError() || Data.contains('\0')) {
        Problem = TranslateText(QStringLiteral("The file is damaged: it holds bytes that are no text."));
        return false;
    }
    return ReadSceneText(Text, File, Problem);
}

bool ReadSceneFile(const QString& FileName, TSceneFile& File, QString& Problem)
{
    QFile In(FileName);
    const QFileInfo Info(FileName);
    if (!Info.isFile() || !In.open(QIODevice::ReadOnly)) {
        Problem = TranslateText(QStringLiteral("The file cannot be read."));
        return false;
    }
    // One byte more than allowed tells a huge file without reading all of it.
    return ReadSceneBytes(In.read(MaxSceneFileSize + 1), File, Problem);
}

QString SceneText(const TSceneFile& File)
{
    const TScene& S = File.Scene;
    TIniSections Sections;
    const auto Set = [&Sections](const char* Name, const QString& Value) { Sections.Set(SceneSection, Key(Name), Value); };
    Set("FormatVersion", QString::number(SceneFormatVersion));
    // Written from Values and not from Texts, so the file does not depend on the user's decimal
    // separator.
    for (int I = 0; I < spCount; ++I)
        Set(SceneParameters[I].Key, FixedText(S.Values[I]));
    Set("View", QString::number(S.View));
    Set("Show", QString::number(S.Show));
    Set("Zoom", FixedText(S.Zoom));
    Set("OffsetX", QString::number(S.OffsetX));
    Set("OffsetY", QString::number(S.OffsetY));
    // The clamp keeps an index outside the table from reading past its end.
    Set("DisplayMode", Key(SceneDisplayModeNames[std::clamp(S.DisplayMode, 0, int(SceneDisplayModeNames.size()) - 1)]));
    Set("Exact", QString::number(int(S.Exact)));
    Set("FinePicture", QString::number(int(S.FinePicture)));
    Set("EquipotentialLines", QString::number(int(S.EquipotentialLines)));
    Set("FieldLines", QString::number(int(S.FieldLines)));
    for (const QString& Name : ViewChoiceKeys())
        Sections.Set(SceneSection, Name, ViewChoiceText(S.Choices, Name));
    // Sections started empty and Set was called for [Scene] alone, so index 0 is that section.
    for (const TStringPair& P : File.Unknown)
        AppendKey(Sections[0], P.Name, P.Value);
    return IniText(Sections);
}

bool WriteSceneFile(const QString& FileName, const TSceneFile& File)
{
    return WriteIniFile(FileName, SceneText(File));
}

// "wedge" gets the extension, while "wedge.txt" and also "wedge.v2" stay as they are, because any
// suffix counts.
QString SceneFileName(const QString& FileName)
{
    return QFileInfo(FileName).suffix().isEmpty() ? FileName + u'.' + SceneFileExtension : FileName;
}
