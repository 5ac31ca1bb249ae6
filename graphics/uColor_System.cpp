// Resolution of the system colours onto the application's palette.
#include "uColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <iterator>

namespace {

struct TSystemColor {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    // Used when no GUI application (and so no palette) exists, as in plain pixel code and
    // its tests, and for the one index that has no palette counterpart.
    TColor Fallback;
};

constexpr auto Active = QPalette::Active;
constexpr auto Inactive = QPalette::Inactive;
constexpr auto Disabled = QPalette::Disabled;

// Indexed by the low byte of the system colour.
constexpr TSystemColor SystemColors[] = {
    {Active, QPalette::Button, 0xC8C8C8},            // clScrollBar
    {Active, QPalette::Window, 0x000000},            // clBackground
    {Active, QPalette::Highlight, 0xD1B499},         // clActiveCaption
    {Inactive, QPalette::Mid, 0xDBCDBF},             // clInactiveCaption
    {Active, QPalette::Window, 0xF0F0F0},            // clMenu
    {Active, QPalette::Base, 0xFFFFFF},              // clWindow
    {Active, QPalette::Shadow, 0x646464},            // clWindowFrame
    {Active, QPalette::WindowText, 0x000000},        // clMenuText
    {Active, QPalette::Text, 0x000000},              // clWindowText
    {Active, QPalette::HighlightedText, 0x000000},   // clCaptionText
    // The two window frames must differ from the button face and from each other: the
    // frame rule of default and cancel buttons tells them apart.
    {Active, QPalette::Mid, 0xB4B4B4},               // clActiveBorder
    {Active, QPalette::Midlight, 0xFCF7F4},          // clInactiveBorder
    {Active, QPalette::Dark, 0xABABAB},              // clAppWorkSpace
    {Active, QPalette::Highlight, 0xD77800},         // clHighlight
    {Active, QPalette::HighlightedText, 0xFFFFFF},   // clHighlightText
    {Active, QPalette::Button, 0xF0F0F0},            // clBtnFace
    {Active, QPalette::Dark, 0xA0A0A0},              // clBtnShadow
    {Disabled, QPalette::Text, 0x6D6D6D},            // clGrayText
    {Active, QPalette::ButtonText, 0x000000},        // clBtnText
    {Inactive, QPalette::WindowText, 0x000000},      // clInactiveCaptionText
    {Active, QPalette::Light, 0xFFFFFF},             // clBtnHighlight
    {Active, QPalette::Shadow, 0x696969},            // cl3DDkShadow
    {Active, QPalette::Midlight, 0xE3E3E3},          // cl3DLight
    {Active, QPalette::ToolTipText, 0x000000},       // clInfoText
    {Active, QPalette::ToolTipBase, 0xE1FFFF},       // clInfoBk
    {Active, QPalette::NoRole, 0x000000},            // unused index
    {Active, QPalette::Link, 0xCC6600},              // clHotLight
    {Active, QPalette::Highlight, 0xEAD1B9},         // clGradientActiveCaption
    {Inactive, QPalette::Midlight, 0xF2E4D7},        // clGradientInactiveCaption
    {Active, QPalette::Highlight, 0xFF9933},         // clMenuHighlight
    {Active, QPalette::Window, 0xF0F0F0},            // clMenuBar
};

TColor FromQColor(const QColor& C)
{
    return RGB(C.red(), C.green(), C.blue());
}

TColor ResolveSystemColor(unsigned Index)
{
    if (Index >= std::size(SystemColors))
        return clBlack;
    const TSystemColor& Entry = SystemColors[Index];
    const bool HasPalette = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (!HasPalette || Entry.Role == QPalette::NoRole)
        return Entry.Fallback;
    return FromQColor(QGuiApplication::palette().color(Entry.Group, Entry.Role));
}

} // namespace

TColor ColorToRGB(TColor C)
{
    if ((C & 0xFF000000) == clSystemColor)
        return ResolveSystemColor(C & 0xFF);
    return C;
}
