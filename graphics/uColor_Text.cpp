// Colour values as the texts the colour buttons and settings show.
#include "uColor.h"

#include <QString>

#include <array>
#include <utility>

namespace {

using TColorName = std::pair<TColor, const char*>;

// The values are raw: system colours stand here with their 0xFF high byte and not as palette
// colours. Values must stay distinct, since the search stops at the first match and a later
// duplicate would never be shown. The four entries with literal values have no constant in
// uColor.h.
constexpr std::array ColorNames{
    TColorName{clBlack, "clBlack"}, TColorName{clMaroon, "clMaroon"}, TColorName{clGreen, "clGreen"},
    TColorName{clOlive, "clOlive"}, TColorName{clNavy, "clNavy"}, TColorName{clPurple, "clPurple"},
    TColorName{clTeal, "clTeal"}, TColorName{clGray, "clGray"}, TColorName{clSilver, "clSilver"},
    TColorName{clRed, "clRed"}, TColorName{clLime, "clLime"}, TColorName{clYellow, "clYellow"},
    TColorName{clBlue, "clBlue"}, TColorName{clFuchsia, "clFuchsia"}, TColorName{clAqua, "clAqua"},
    TColorName{clWhite, "clWhite"}, TColorName{0xC0DCC0, "clMoneyGreen"}, TColorName{0xF0CAA6, "clSkyBlue"},
    TColorName{0xF0FBFF, "clCream"}, TColorName{0xA4A0A0, "clMedGray"}, TColorName{clNone, "clNone"},
    TColorName{clDefault, "clDefault"}, TColorName{clScrollBar, "clScrollBar"},
    TColorName{clBackground, "clBackground"}, TColorName{clActiveCaption, "clActiveCaption"},
    TColorName{clInactiveCaption, "clInactiveCaption"}, TColorName{clMenu, "clMenu"},
    TColorName{clWindow, "clWindow"}, TColorName{clWindowFrame, "clWindowFrame"},
    TColorName{clMenuText, "clMenuText"}, TColorName{clWindowText, "clWindowText"},
    TColorName{clCaptionText, "clCaptionText"}, TColorName{clActiveBorder, "clActiveBorder"},
    TColorName{clInactiveBorder, "clInactiveBorder"}, TColorName{clAppWorkSpace, "clAppWorkSpace"},
    TColorName{clHighlight, "clHighlight"}, TColorName{clHighlightText, "clHighlightText"},
    TColorName{clBtnFace, "clBtnFace"}, TColorName{clBtnShadow, "clBtnShadow"},
    TColorName{clGrayText, "clGrayText"}, TColorName{clBtnText, "clBtnText"},
    TColorName{clInactiveCaptionText, "clInactiveCaptionText"}, TColorName{clBtnHighlight, "clBtnHighlight"},
    TColorName{cl3DDkShadow, "cl3DDkShadow"}, TColorName{cl3DLight, "cl3DLight"},
    TColorName{clInfoText, "clInfoText"}, TColorName{clInfoBk, "clInfoBk"},
    TColorName{clHotLight, "clHotLight"}, TColorName{clGradientActiveCaption, "clGradientActiveCaption"},
    TColorName{clGradientInactiveCaption, "clGradientInactiveCaption"},
    TColorName{clMenuHighlight, "clMenuHighlight"}, TColorName{clMenuBar, "clMenuBar"},
};

} // namespace

// C is deliberately not resolved: clWindow yields its own name even where the palette makes it
// white, while 0xFFFFFF yields "clWhite".
QString ColorToText(TColor C)
{
    for (const auto& [Value, Name] : ColorNames)
        if (Value == C)
            return QLatin1String(Name);
    // Padding with zeros to eight digits keeps the high byte visible. The digits run from the high
    // byte down to red, so RGB(1, 2, 3) becomes "$00030201". System index 25 has no name and comes
    // out as "$FF000019". The conversion to upper case is needed because arg writes hexadecimal
    // letters in lower case.
    return QStringLiteral("$%1").arg(C, 8, 16, QLatin1Char('0')).toUpper();
}
