// Option groups declared as tables (name, editor kind, default, limits) with their values in a
// parallel array, stored and loaded as a whole group in the settings file; and the program's
// global options.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

class TDIniFile;

// The editor kind of an option. Stored as a byte: the order matters.
enum TVisualStyle : std::uint8_t {
    vsCheck, vsSpin, vsFloat, vsCombo, vsButton, vsString, vsFilename, vsDirectory, vsStrings,
    vsTime, vsColor, vsUnknown
};

struct TOption {
    QString Name;  // identifier, settings key and, spaced, the label
    TVisualStyle Typ = vsCheck;
    std::uint8_t Reserved[3] = {};
    // vsCombo: item position plus Minimum; vsFloat: whole numbers; vsTime: milliseconds.
    std::int32_t Default = 0;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    // The default of the text kinds; for vsCombo the items, separated by tabs.
    QString DefaultStr;
};
using TOptions = std::vector<TOption>;

// The value of one option: Str for the text kinds, one of the others in the shared slot.
struct TParam {
    QString Str;
    union {
        std::int32_t Num;
        std::int32_t Bool;  // any non-zero value is true
        std::int64_t ExNum = 0;
        const char* C;
        double Float;
    };
};
// The values of a group (named apart from the command-line table TParams).
using TOptionParams = std::vector<TParam>;

// An option table that names a kind outside the list.
class EOptionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Whether the kind holds its value in Str.
bool IsTextKind(TVisualStyle Typ);
// The items of a combo option.
QStringList ComboItems(const TOption& Option);

// Names the options after the identifiers without their first two characters and widens the
// limits of colour options to the whole 32-bit range.
void InitOptionNames(const QStringList& Identifiers, std::span<TOption> Options);
void DefaultParam(const TOption& Option, TParam& Param);
void DefaultParams(std::span<const TOption> Options, std::span<TParam> Params);
bool IsDefault(const TOption& Option, const TParam& Param);
// Whether two values of the option differ as the option sees them.
bool ParamDiffers(const TOption& Option, const TParam& A, const TParam& B);
// Stores (Save) or loads the group in Section under the option names. Loading never raises on
// a stored value: what does not convert keeps the default, and numbers are held to the limits.
void RWOptionValues(std::span<const TOption> Options, std::span<TParam> Params, bool Save,
                    const QString& Section, TDIniFile& IniFile);

// The program's global options, in the section "Global Options".
enum TGlobalOption {
    goStartMenuIcon,
    goDesktopIcon,
    goQuickLaunchIcon,
    goRunAfterStartUp,
    goShowSplashScreenWhenApplicationStarts,
    goWindowBackgroundTexture,
    goWindowBackgroundColor,
    goAutomaticallyCheckForUpdate,
    goCheckForUpdateDaysPeriod
};
inline constexpr int GlobalOptionCount = goCheckForUpdateDaysPeriod + 1;
// "goStartMenuIcon", …: the identifiers the option names come from.
QStringList GlobalOptionIdentifiers();

// The table (named, with the widened colour limits) and the values, set to the defaults on
// first use.
TOptions& GlobalOptions();
TOptionParams& GlobalParams();
// The value of a check option, the number of the others.
bool GlobalBool(TGlobalOption Option);
std::int32_t GlobalNum(TGlobalOption Option);
void SetGlobalBool(TGlobalOption Option, bool Value);
