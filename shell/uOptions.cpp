// The option tables, their values and their storage in the settings file.
#include "uOptions.h"

#include "uDIniFile.h"
#include "uInputFormat.h"
#include "uParserMsg.h"

#include <algorithm>
#include <cmath>

namespace {

const QString InvalidStyle = QStringLiteral("Invalid option visual style.");
const QString InvalidType = QStringLiteral("Invalid option type.");

// Relies on the order of TVisualStyle: vsUnknown and whatever follows it are rejected, so a new
// kind has to be placed before it.
void CheckType(const TOption& Option, const QString& Message)
{
    if (Option.Typ >= vsUnknown)
        throw EOptionError(Message.toStdString());
}

// The stored text of a combo value: the item, or the number when there is no such item.
QString ComboText(const TOption& Option, std::int32_t Value)
{
    const QStringList Items = ComboItems(Option);
    // The subtraction is done in 64 bits because a large Value with a negative Minimum could
    // overflow 32. With Minimum 1, a Value of 3 is position 2, the third item.
    const qint64 Position = qint64(Value) - Option.Minimum;
    if (Position >= 0 && Position < Items.size())
        return Items[Position];
    return QString::number(Value);
}

// The inverse of ComboText. The text is looked up among the items first, the first of equal ones
// winning, and is read as a number only when it is no item. What the conversion reports goes into
// a local list and is dropped, so a bad stored value stays silent.
std::int32_t ComboValue(const TOption& Option, const QString& Text)
{
    const int Position = ComboItems(Option).indexOf(Text);
    if (Position >= 0)
        return Option.Minimum + Position;
    TParserMessages Messages;
    return TextToScaledInt(Text, ifIO, Option.Minimum, Option.Default, Option.Maximum, 1, &Messages);
}

// A stored float that does not convert keeps the default; one beyond the limits takes the
// nearer limit, as the dialog would.
double ClampFloat(const TOption& Option, long double Value)
{
    // Infinities and NaN are caught before the clamp, since NaN compares false with both limits
    // and would pass through it unchanged.
    if (!std::isfinite(Value))
        return Option.Default;
    return double(std::clamp<long double>(Value, Option.Minimum, Option.Maximum));
}

void RWNumber(const TOption& Option, TParam& Param, bool Save, const QString& Section, TDIniFile& Ini)
{
    if (Save) {
        // In memory any non-zero Bool is true, and SetGlobalBool stores -1, so the value is
        // reduced to 0 or 1 for the settings file.
        Ini.WriteNum(Section, Option.Name, Option.Typ == vsCheck ? std::int32_t(Param.Bool != 0) : Param.Num);
        return;
    }
    const std::int32_t Value = Ini.ReadNum(Section, Option.Name, Option.Default);
    // Only the lowest bit counts here, so a stored 1 or -1 loads as 1.
    if (Option.Typ == vsCheck)
        Param.Bool = Value & 1;
    else
        Param.Num = std::clamp(Value, Option.Minimum, std::max(Option.Minimum, Option.Maximum));
}

// Moves one value in the direction given by Save. Each kind touches only the TParam field that
// belongs to it, because the numeric fields share one slot.
void RWOne(const TOption& Option, TParam& Param, bool Save, const QString& Section, TDIniFile& Ini)
{
    switch (Option.Typ) {
    case vsCheck:
    case vsSpin:
    case vsTime:
    case vsColor:
        RWNumber(Option, Param, Save, Section, Ini);
        break;
    case vsFloat:
        // The casts to long double select the floating-point overloads of WriteNum and ReadNum.
        if (Save)
            Ini.WriteNum(Section, Option.Name, static_cast<long double>(Param.Float));
        else
            Param.Float = ClampFloat(Option, Ini.ReadNum(Section, Option.Name, static_cast<long double>(Option.Default)));
        break;
    case vsCombo:
        if (Save)
            Ini.WriteString(Section, Option.Name, ComboText(Option, Param.Num));
        else
            Param.Num = ComboValue(Option, Ini.ReadString(Section, Option.Name, QString()));
        break;
    // A button carries no value, so nothing is stored or loaded for it.
    case vsButton:
        break;
    case vsString:
    case vsFilename:
    case vsDirectory:
        // The default goes in before the load, so the value held until now does not reach
        // RWString.
        if (!Save)
            Param.Str = Option.DefaultStr;
        Ini.RWString(Section, Option.Name, Param.Str, Save);
        break;
    case vsStrings:
        if (!Save)
            Param.Str.clear();
        Ini.RWMultilineString(Section, Option.Name, Param.Str, Save);
        break;
    default:
        throw EOptionError(InvalidStyle.toStdString());
    }
}

// The system button-face colour, the colour value of clBtnFace.
constexpr std::int32_t SystemButtonFace = -16777201;

// Rows are matched to names by position alone, so their order has to follow both
// GlobalOptionIdentifiers and TGlobalOption. A row inserted in only one of the three shifts every
// later option onto a wrong name or value.
TOptions MakeGlobalOptions()
{
    TOptions Options = {
        {{}, vsCheck, {}, 1, 0, 0, {}},
        {{}, vsCheck, {}, 1, 0, 0, {}},
        {{}, vsCheck, {}, 1, 0, 0, {}},
        {{}, vsCheck, {}, 0, 0, 0, {}},
        {{}, vsCheck, {}, 1, 0, 0, {}},
        {{}, vsCheck, {}, 1, 0, 0, {}},
        {{}, vsColor, {}, SystemButtonFace, 0, 0, {}},
        {{}, vsCheck, {}, 1, 0, 0, {}},
        {{}, vsSpin, {}, 14, 0, 365, {}},
    };
    InitOptionNames(GlobalOptionIdentifiers(), Options);
    return Options;
}

} // namespace

bool IsTextKind(TVisualStyle Typ)
{
    // Decides whether Str or the shared slot is used when defaulting and comparing. A new text
    // kind must be added here and in the switch of RWOne.
    return Typ == vsString || Typ == vsFilename || Typ == vsDirectory || Typ == vsStrings;
}

QStringList ComboItems(const TOption& Option)
{
    return Option.DefaultStr.split(u'\t');
}

void InitOptionNames(const QStringList& Identifiers, std::span<TOption> Options)
{
    for (std::size_t I = 0; I < Options.size() && I < std::size_t(Identifiers.size()); ++I) {
        // "goDesktopIcon" becomes "DesktopIcon", which is also the settings key, so renaming an
        // identifier loses touch with values already stored.
        Options[I].Name = Identifiers[qsizetype(I)].mid(2);
        // Colour rows are declared with limits 0 and 0. Unless they are widened here, RWNumber
        // would clamp every loaded colour to 0.
        if (Options[I].Typ == vsColor) {
            Options[I].Minimum = INT32_MIN;
            Options[I].Maximum = INT32_MAX;
        }
    }
}

// Sets only the field the kind uses and leaves the other one as it was. An unknown kind throws
// before anything is written, and a button is left untouched.
void DefaultParam(const TOption& Option, TParam& Param)
{
    CheckType(Option, InvalidType);
    if (Option.Typ == vsCheck)
        Param.Bool = Option.Default != 0 ? -1 : 0;
    else if (Option.Typ == vsFloat)
        Param.Float = Option.Default;
    else if (IsTextKind(Option.Typ))
        Param.Str = Option.DefaultStr;
    else if (Option.Typ != vsButton)
        Param.Num = Option.Default;
}

void DefaultParams(std::span<const TOption> Options, std::span<TParam> Params)
{
    for (std::size_t I = 0; I < Options.size() && I < Params.size(); ++I)
        DefaultParam(Options[I], Params[I]);
}

// Builds a fresh default and compares through ParamDiffers, so a check option holding 1 still
// equals its default of -1.
bool IsDefault(const TOption& Option, const TParam& Param)
{
    TParam Default;
    DefaultParam(Option, Default);
    return !ParamDiffers(Option, Param, Default);
}

// Compares only the field the kind uses, since the rest of the shared slot may hold leftovers.
// Check values are compared as truth values, so -1 and 1 are equal, and buttons never differ.
bool ParamDiffers(const TOption& Option, const TParam& A, const TParam& B)
{
    CheckType(Option, InvalidType);
    switch (Option.Typ) {
    case vsCheck: return (A.Bool != 0) != (B.Bool != 0);
    case vsFloat: return A.Float != B.Float;
    case vsButton: return false;
    default: return IsTextKind(Option.Typ) ? A.Str != B.Str : A.Num != B.Num;
    }
}

void RWOptionValues(std::span<const TOption> Options, std::span<TParam> Params, bool Save,
                    const QString& Section, TDIniFile& IniFile)
{
    // Stops at the shorter of the two arrays. An unknown kind throws midway, with the options
    // before it already stored or loaded.
    for (std::size_t I = 0; I < Options.size() && I < Params.size(); ++I)
        RWOne(Options[I], Params[I], Save, Section, IniFile);
}

QStringList GlobalOptionIdentifiers()
{
    return {QStringLiteral("goStartMenuIcon"), QStringLiteral("goDesktopIcon"),
            QStringLiteral("goQuickLaunchIcon"), QStringLiteral("goRunAfterStartUp"),
            QStringLiteral("goShowSplashScreenWhenApplicationStarts"),
            QStringLiteral("goWindowBackgroundTexture"), QStringLiteral("goWindowBackgroundColor"),
            QStringLiteral("goAutomaticallyCheckForUpdate"), QStringLiteral("goCheckForUpdateDaysPeriod")};
}

TOptions& GlobalOptions()
{
    static TOptions Options = MakeGlobalOptions();
    return Options;
}

// Built on the first call, which in turn builds GlobalOptions for the defaults. Later calls return
// the same array, so changes made through the reference are seen by every caller.
TOptionParams& GlobalParams()
{
    static TOptionParams Params = [] {
        TOptionParams P(GlobalOptionCount);
        DefaultParams(GlobalOptions(), P);
        return P;
    }();
    return Params;
}

// Bool and Num share storage, and the enum value is used directly as the index, without a range
// check.
bool GlobalBool(TGlobalOption Option)
{
    return GlobalParams()[Option].Bool != 0;
}

std::int32_t GlobalNum(TGlobalOption Option)
{
    return GlobalParams()[Option].Num;
}

void SetGlobalBool(TGlobalOption Option, bool Value)
{
    GlobalParams()[Option].Bool = Value ? -1 : 0;
}
