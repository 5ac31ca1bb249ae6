// Key names of the shortcut texts.
#include "uAPI_ShortCut.h"

#include <map>

namespace {

// Turns a 16-bit shortcut value into display text. ShortCutToStr gets the key's name from KeyName,
// which looks only at the low byte to choose it, and then puts the modifier names in front.
// Digits, letters, number pad and function keys are computed from their codes, and the remaining
// names come from this table, which is built on the first call and only read afterwards.
const std::map<int, const char*>& KeyNames()
{
    static const std::map<int, const char*> Names = {
        {0, ""}, {1, "L. Button"}, {2, "R. Button"}, {3, "Cancel"}, {4, "M.Button"}, {8, "BkSp"},
        {9, "Tab"}, {12, "Clear"}, {13, "Enter"}, {16, "Shift"}, {17, "Ctrl"}, {18, "Alt"},
        {19, "Pause"}, {20, "Caps Lock"}, {21, "Kana"}, {23, "Junja"}, {24, "Final"}, {25, "Hanja"},
        {27, "ESC"}, {28, "Convert"}, {29, "Nonconvert"}, {30, "Accept"}, {31, "Mode Change"},
        {32, "Space"}, {33, "PgUp"}, {34, "PgDn"}, {35, "End"}, {36, "Home"}, {37, "Left"},
        {38, "Up"}, {39, "Right"}, {40, "Down"}, {41, "Select"}, {42, "Print"}, {43, "Execute"},
        {44, "Print Screen"}, {45, "Ins"}, {46, "Del"}, {47, "Help"}, {91, "L.Win"}, {92, "R.Win"},
        {93, "Apps"}, {106, "Num *"}, {107, "Num +"}, {108, "Separator"}, {109, "Num -"},
        {110, "Num ,"}, {111, "Num /"}, {144, "Num Lock"}, {145, "Scroll Lock"}, {160, "L. Shift"},
        {161, "R. Shift"}, {162, "L. Control"}, {163, "R. Control"}, {164, "L. Alt"}, {165, "R. Alt"},
        {170, "Search"}, {172, "WWW"}, {180, "Mail"}, {186, ";"}, {187, "="}, {188, ","}, {189, "-"},
        {190, "."}, {191, "/"}, {192, "~"}, {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
        {229, "Process Key"}, {246, "Attn"}, {247, "CRSEL"}, {248, "EXSEL"}, {249, "EREOF"},
        {250, "Play"}, {251, "Zoom"}, {252, "Noname"}, {253, "PA1"}, {254, "OEM Clear"},
    };
    return Names;
}

QString KeyName(TShortCut ShortCut)
{
    const int Code = ShortCut & 0xFF;
    // These key codes equal the ASCII codes of their characters, so 65 is shown as A.
    if ((Code >= '0' && Code <= '9') || (Code >= 'A' && Code <= 'Z'))
        return QString(QChar(Code));
    if (Code >= 96 && Code <= 105)
        return QStringLiteral("Num %1").arg(Code - 96);
    // Code 112 gives F1 and 135 gives F24.
    if (Code >= 112 && Code <= 135)
        return QStringLiteral("F%1").arg(Code - 111);
    const auto Found = KeyNames().find(Code);
    // The fallback prints the whole value, modifiers included: 0x4007 has no name for code 7, so
    // it gives "SC: 16391", and ShortCutToStr still adds "Ctrl+".
    return Found != KeyNames().end() ? QString::fromLatin1(Found->second)
                                     : QStringLiteral("SC: %1").arg(ShortCut);
}

} // namespace

QString ShortCutToStr(TShortCut ShortCut)
{
    QString Text = KeyName(ShortCut);
    // Each prefix goes before the earlier ones, so the tests run in reverse of the displayed
    // order: 0xE041 becomes "Shift+Ctrl+Alt+A".
    if (ShortCut & scAlt)
        Text.prepend(QStringLiteral("Alt+"));
    if (ShortCut & scCtrl)
        Text.prepend(QStringLiteral("Ctrl+"));
    if (ShortCut & scShift)
        Text.prepend(QStringLiteral("Shift+"));
    return Text;
}
