// The scene's keys in one table, read from and written in the fixed number format.
#include "uMain_Keys.h"

#include "uInputFormat.h"

#include <cmath>
#include <functional>

namespace {

// One row of the key table: SetSceneKey matches Key and then calls Read on the scene. Key is a
// borrowed pointer, so its characters must live as long as the table.
struct TKeyReader {
    const char* Key;
    std::function<void(TSceneValues&, const QString&)> Read;
};

long double ReadReal(const QString& Text, long double Min, long double Default, long double Max)
{
    return TextToReal(Text, ifIO, nullptr, Min, Default, Max);
}

// Reads through ReadReal and then compares with the truncated value, so 12.5 is refused instead of
// being cut to 12. The limits of one thousand million either way fit a 32-bit int, which keeps the
// final cast from overflowing.
int ReadWhole(const QString& Text)
{
    const long double V = ReadReal(Text, -1e9L, 0, 1e9L);
    if (V != std::trunc(V))
        throw EConvertError(QStringLiteral("a whole number of pixels is expected"));
    return int(V);
}

// The words are tried before the number, because ReadReal would be handed "true" as a numeral
// otherwise. A value such as 0.5 lies within the limits given to ReadReal and is refused by the
// comparison after it.
bool ReadSwitch(const QString& Text)
{
    const QString T = Text.trimmed().toLower();
    if (T == QLatin1String("true") || T == QLatin1String("on"))
        return true;
    if (T == QLatin1String("false") || T == QLatin1String("off"))
        return false;
    const long double V = ReadReal(Text, 0, 0, 1);
    if (V != 0 && V != 1)
        throw EConvertError(QStringLiteral("0 or 1 is expected"));
    return V == 1;
}

// Returns the position in Names, which the View and Scale readers cast straight to their enums:
// the order of each name list must follow the order of its enum.
int ReadChoice(const QString& Text, const QStringList& Names)
{
    for (int I = 0; I < Names.size(); ++I)
        if (Names[I].compare(Text.trimmed(), Qt::CaseInsensitive) == 0)
            return I;
    throw EConvertError(QStringLiteral("one of %1 is expected").arg(Names.join(QStringLiteral(", "))));
}

const std::vector<TKeyReader>& KeyReaders()
{
    // Built once, on the first call, and then shared by SetSceneKey and SceneKeys, so the keys
    // listed and the keys accepted cannot differ.
    static const std::vector<TKeyReader> Readers = [] {
        std::vector<TKeyReader> R;
        for (std::size_t I = 0; I < SceneParameters.size(); ++I)
            R.push_back({SceneParameters[I].Key, [I](TSceneValues& S, const QString& T) {
                             const TSceneParameter& P = SceneParameters[I];
                             S.Inputs[I] = ReadReal(T, P.Min, P.Default, P.Max);
                         }});
        // Any zoom that converts fills the optional, so after this key the scene is no longer
        // fitted; no text of the key empties it again.
        R.push_back({"Zoom", [](TSceneValues& S, const QString& T) { S.Zoom = ReadReal(T, MinZoom, 4, MaxZoom); }});
        R.push_back({"OffsetX", [](TSceneValues& S, const QString& T) { S.OffsetX = ReadWhole(T); }});
        R.push_back({"OffsetY", [](TSceneValues& S, const QString& T) { S.OffsetY = ReadWhole(T); }});
        R.push_back({"Exact", [](TSceneValues& S, const QString& T) { S.Exact = ReadSwitch(T); }});
        R.push_back({"FinePicture", [](TSceneValues& S, const QString& T) { S.FinePicture = ReadSwitch(T); }});
        R.push_back({"EquipotentialLines",
                     [](TSceneValues& S, const QString& T) { S.EquipotentialLines = ReadSwitch(T); }});
        R.push_back({"FieldLines", [](TSceneValues& S, const QString& T) { S.FieldLines = ReadSwitch(T); }});
        R.push_back({"View", [](TSceneValues& S, const QString& T) { S.View = TViewMode(ReadChoice(T, ViewModeNames())); }});
        R.push_back({"Scale",
                     [](TSceneValues& S, const QString& T) { S.Scale = TColorScale(ReadChoice(T, ColorScaleNames())); }});
        // Static because the rows keep pointers into these byte arrays and references to them. The
        // vector must not change once the rows are made.
        static const std::vector<QByteArray> ChoiceKeys = [] {
            std::vector<QByteArray> Keys;
            for (const QString& Key : ViewChoiceKeys())
                Keys.push_back(Key.toLatin1());
            return Keys;
        }();
        for (const QByteArray& Key : ChoiceKeys)
            R.push_back({Key.constData(), [&Key](TSceneValues& S, const QString& T) {
                             SetViewChoice(S.Choices, QString::fromLatin1(Key), T);
                         }});
        return R;
    }();
    return Readers;
}

} // namespace

// The starting texts go through the same reader and limits as typed keys. Everything else keeps
// the member defaults of TSceneValues, so Zoom stays empty and the picture is fitted.
TSceneValues FirstStartScene()
{
    TSceneValues Scene;
    for (std::size_t I = 0; I < SceneParameters.size(); ++I) {
        const TSceneParameter& P = SceneParameters[I];
        Scene.Inputs[I] = ReadReal(QString::fromLatin1(P.StartText), P.Min, P.Default, P.Max);
    }
    return Scene;
}

// The first row whose name matches wins. Readers that assign a converted value convert first, so a
// failed text leaves the old value of that key in place.
void SetSceneKey(TSceneValues& Scene, const QString& Key, const QString& Text)
{
    for (const TKeyReader& R : KeyReaders())
        if (Key.compare(QLatin1String(R.Key), Qt::CaseInsensitive) == 0) {
            try {
                R.Read(Scene, Text);
            } catch (const EConvertError& E) {
                // The message is rebuilt with the table's spelling of the key and only the first
                // line of the cause: zoom=abc is reported as Zoom=abc. One arg call fills all the
                // places, so a %1 inside Text is not taken for a placeholder.
                throw EConvertError(QStringLiteral("%1=%2: %3").arg(QLatin1String(R.Key), Text,
                                                                     E.Message().section(QStringLiteral("\r\n"), 0, 0)));
            }
            return;
        }
    throw EConvertError(QStringLiteral("unknown key %1 in %1=%2").arg(Key, Text));
}

QStringList SceneKeys()
{
    QStringList Keys;
    for (const TKeyReader& R : KeyReaders())
        Keys << QLatin1String(R.Key);
    return Keys;
}

TSceneValues SceneValuesOf(const TScene& Scene)
{
    TSceneValues S;
    for (std::size_t I = 0; I < std::size_t(spCount); ++I)
        S.Inputs[I] = Scene.Values[I];
    // Every nonzero display mode counts as fitted. SceneOf turns a missing zoom into mode 1, so
    // another fit mode does not survive the way there and back.
    const bool Fitted = Scene.DisplayMode != 0;
    S.Zoom = Fitted ? std::nullopt : std::optional<long double>(Scene.Zoom);
    S.OffsetX = Fitted ? 0 : Scene.OffsetX;
    S.OffsetY = Fitted ? 0 : Scene.OffsetY;
    S.Exact = Scene.Exact;
    S.FinePicture = Scene.FinePicture;
    S.EquipotentialLines = Scene.EquipotentialLines;
    S.FieldLines = Scene.FieldLines;
    S.View = TViewMode(Scene.View);
    S.Scale = TColorScale(Scene.Show);
    S.Choices = Scene.Choices;
    return S;
}

// Starts from DefaultScene so that whatever has no key keeps its default, including the zoom when
// V has none. The texts are made anew from the numbers, which keeps the two in step.
TScene SceneOf(const TSceneValues& V)
{
    TScene S = DefaultScene();
    for (std::size_t I = 0; I < std::size_t(spCount); ++I) {
        S.Values[I] = V.Inputs[I];
        S.Texts[I] = SceneParameterText(V.Inputs[I]);
    }
    S.DisplayMode = V.Zoom ? 0 : 1;
    if (V.Zoom)
        S.Zoom = double(*V.Zoom);
    S.OffsetX = V.OffsetX;
    S.OffsetY = V.OffsetY;
    S.View = int(V.View);
    S.Show = int(V.Scale);
    S.Exact = V.Exact;
    S.FinePicture = V.FinePicture;
    S.EquipotentialLines = V.EquipotentialLines;
    S.FieldLines = V.FieldLines;
    S.Choices = V.Choices;
    return S;
}

void SetModelInputs(TFieldModel& Model, const TFieldInputs& Inputs)
{
    // The inputs are unpacked by position, so these names must stay in the order of the scene
    // parameters; a swap would still compile and give a wrong model.
    const auto [EpsilonR, Alpha, WireR, XA, YA, XB, YB, Tau] = Inputs;
    Model.Epsilon = EpsilonR * VacuumPermittivity;
    // Degrees to radians: 90 becomes Pi / 2.
    Model.Alpha = Alpha / 180 * Pi;
    Model.WireR = WireR;
    Model.Wires[0] = {{XA, YA}, Tau};
    // The second wire carries the opposite charge, so the two together add up to zero.
    Model.Wires[1] = {{XB, YB}, -Tau};
}
