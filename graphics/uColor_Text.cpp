// Colour values as the texts the colour buttons and settings show.
#include "uColor.h"

#include <QList>
#include <QString>

#include <array>

namespace {

// The toolkit's name of each named colour and the name a user reads.
struct TColorName {
    // Compared as the raw 32-bit value, so a system colour is recognised by its marker byte and
    // index, not by the colour it currently resolves to.
    TColor Value;
    // The identifier ColorToText returns; changing one changes the text that stands for that
    // colour.
    const char* Name;
    const char* Readable;
};

// The single source for both kinds of name and for the list of named colours, whose order is the
// order of the entries here. Values should stay unique, because the lookups stop at the first
// match and a later duplicate would never supply a name. Literals have red in the low byte:
// 0xF0CAA6 is red 0xA6, green 0xCA, blue 0xF0.
constexpr std::array ColorNames{
    TColorName{clBlack, "clBlack", "Black"},
    TColorName{clMaroon, "clMaroon", "Maroon"},
    TColorName{clGreen, "clGreen", "Green"},
    TColorName{clOlive, "clOlive", "Olive"},
    TColorName{clNavy, "clNavy", "Navy"},
    TColorName{clPurple, "clPurple", "Purple"},
    TColorName{clTeal, "clTeal", "Teal"},
    TColorName{clGray, "clGray", "Gray"},
    TColorName{clSilver, "clSilver", "Silver"},
    TColorName{clRed, "clRed", "Red"},
    TColorName{clLime, "clLime", "Lime"},
    TColorName{clYellow, "clYellow", "Yellow"},
    TColorName{clBlue, "clBlue", "Blue"},
    TColorName{clFuchsia, "clFuchsia", "Fuchsia"},
    TColorName{clAqua, "clAqua", "Aqua"},
    TColorName{clWhite, "clWhite", "White"},
    TColorName{0xC0DCC0, "clMoneyGreen", "Money Green"},
    TColorName{0xF0CAA6, "clSkyBlue", "Sky Blue"},
    TColorName{0xF0FBFF, "clCream", "Cream"},
    TColorName{0xA4A0A0, "clMedGray", "Medium Gray"},
    TColorName{clNone, "clNone", "No Color"},
    TColorName{clDefault, "clDefault", "Default Color"},
    TColorName{clScrollBar, "clScrollBar", "Scroll Bar"},
    TColorName{clBackground, "clBackground", "Desktop"},
    TColorName{clActiveCaption, "clActiveCaption", "Active Title Bar"},
    TColorName{clInactiveCaption, "clInactiveCaption", "Inactive Title Bar"},
    TColorName{clMenu, "clMenu", "Menu Background"},
    TColorName{clWindow, "clWindow", "Window Background"},
    TColorName{clWindowFrame, "clWindowFrame", "Window Frame"},
    TColorName{clMenuText, "clMenuText", "Menu Text"},
    TColorName{clWindowText, "clWindowText", "Window Text"},
    TColorName{clCaptionText, "clCaptionText", "Title Text"},
    TColorName{clActiveBorder, "clActiveBorder", "Active Border"},
    TColorName{clInactiveBorder, "clInactiveBorder", "Inactive Border"},
    TColorName{clAppWorkSpace, "clAppWorkSpace", "Application Background"},
    TColorName{clHighlight, "clHighlight", "Selection"},
    TColorName{clHighlightText, "clHighlightText", "Selected Text"},
    TColorName{clBtnFace, "clBtnFace", "Button Face"},
    TColorName{clBtnShadow, "clBtnShadow", "Button Shadow"},
    TColorName{clGrayText, "clGrayText", "Disabled Text"},
    TColorName{clBtnText, "clBtnText", "Button Text"},
    TColorName{clInactiveCaptionText, "clInactiveCaptionText", "Inactive Title Text"},
    TColorName{clBtnHighlight, "clBtnHighlight", "Button Highlight"},
    TColorName{cl3DDkShadow, "cl3DDkShadow", "3D Dark Shadow"},
    TColorName{cl3DLight, "cl3DLight", "3D Light"},
    TColorName{clInfoText, "clInfoText", "Tooltip Text"},
    TColorName{clInfoBk, "clInfoBk", "Tooltip Background"},
    TColorName{clHotLight, "clHotLight", "Hot Track"},
    TColorName{clGradientActiveCaption, "clGradientActiveCaption", "Active Title Gradient"},
    TColorName{clGradientInactiveCaption, "clGradientInactiveCaption", "Inactive Title Gradient"},
    TColorName{clMenuHighlight, "clMenuHighlight", "Menu Selection"},
    TColorName{clMenuBar, "clMenuBar", "Menu Bar"},
};

} // namespace

// The colour is not passed through ColorToRGB first, so clBtnFace stays "clBtnFace" under any
// palette, even when it looks the same as clWhite.
QString ColorToText(TColor C)
{
    for (const TColorName& Named : ColorNames)
        if (Named.Value == C)
            return QLatin1String(Named.Name);
    // Padded with zeros to eight digits, so the high byte is always shown: 0x123456 becomes
    // "$00123456", with blue 0x12 first and red 0x56 last. The system index 25, which has no entry
    // in the table, gives "$FF000019". The digits come out in lower case, hence toUpper.
    return QStringLiteral("$%1").arg(C, 8, 16, QLatin1Char('0')).toUpper();
}

QString ColorReadableName(TColor C)
{
    for (const TColorName& Named : ColorNames)
        if (Named.Value == C)
            return QLatin1String(Named.Readable);
    // Unlike ColorToText there is no hexadecimal fallback; a caller can use the empty result to
    // tell that the colour has no name.
    return QString();
}

// Hands out a reference to one shared list, so repeated calls neither rebuild nor copy it.
const QList<TColor>& NamedColors()
{
    // Built by the lambda on the first call; the language makes this initialisation happen once
    // even if several threads arrive together.
    static const QList<TColor> Colors = [] {
        QList<TColor> List;
        for (const TColorName& Named : ColorNames)
            List << Named.Value;
        return List;
    }();
    return Colors;
}
