// The scene's parameter table, its defaults and the conversion of its texts.
#include "uScene.h"

#include "uInputFormat.h"
#include "uOutputFormat.h"

// The limits and defaults are what an empty box gives; they differ from the starting texts.
const std::array<TSceneParameter, spCount> SceneParameters = {{{"EpsilonR", "47.2", 1, 52.5L, 1000},
                                                               {"Alpha", "30", 1, 30, 180},
                                                               {"WireR", "0.007440", 1e-6L, 0.00977L, 1000},
                                                               {"XA", "15.628", 0, 12.7577L, 1000},
                                                               {"YA", "3.1900", 0, 3.71L, 1000},
                                                               {"XB", "25.8450", 0, 23.3282L, 1000},
                                                               {"YB", "10.9576", 0, 5.2657L, 1000},
                                                               {"Tau", "0.0017607981", 1e-6L, 0.0006337798L, 1000}}};

const std::array<const char*, 4> SceneDisplayModeNames = {"dmCustom", "dmFitImage", "dmFitWidth", "dmFitHeight"};

namespace {

// A starting text written with "." in the user's decimal separator, so that the first start
// reads the intended values in every locale.
QString LocalNumber(const char* Text)
{
    QString S = QString::fromLatin1(Text);
    return S.replace(QLatin1Char('.'), DisplayDecimalSeparator);
}

} // namespace

bool TScene::SameContent(const TScene& Other) const
{
    return WithViewOf(Other) == Other;
}

TScene TScene::WithViewOf(const TScene& Other) const
{
    TScene S = *this;
    S.Zoom = Other.Zoom;
    S.OffsetX = Other.OffsetX;
    S.OffsetY = Other.OffsetY;
    S.DisplayMode = Other.DisplayMode;
    return S;
}

TScene DefaultScene()
{
    TScene S;
    for (int I = 0; I < spCount; ++I) {
        S.Texts[I] = LocalNumber(SceneParameters[std::size_t(I)].StartText);
        S.Values[I] = SceneParameterValue(I, S.Texts[I]);
    }
    return S;
}

long double SceneParameterValue(int Index, const QString& Text)
{
    const TSceneParameter& P = SceneParameters[Index];
    return TextToReal(Text, ifDisplay, nullptr, P.Min, P.Default, P.Max);
}

QString SceneParameterText(long double Value)
{
    return FloatToStr(Value, ofDisplay);
}
