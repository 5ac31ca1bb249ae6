// Measuring and drawing one menu item into a work bitmap of its size.
#include "uMenus.h"

#include "uDBitmap.h"
#include "uDCanvas.h"

#include <QFontMetrics>

namespace {

// Width of the left column that holds the picture or mark of a drop-down item. With TextGap added,
// the caption of such an item starts at x = 26.
constexpr int MarkColumn = 20;
constexpr int TextGap = 6;
constexpr int ShortCutGap = 8;

// Factor / 64 of a colour, in the 1/65536 steps of ScaleColor.
TColor Scale64(TColor C, int Factor)
{
    // A Factor of 64 gives 65536 and leaves the colour as it is; 80 gives 81920, a quarter more,
    // and 48 gives 49152, a quarter less.
    return ScaleColor(C, std::uint32_t(Factor) * 1024);
}

TColor ScaleThirds(TColor C, int Thirds)
{
    // Four thirds come to 87381 and two thirds to 43690, above and below the 65536 that leaves a
    // colour unchanged.
    return ScaleColor(C, std::uint32_t(Thirds) * 65536 / 3);
}

TGenColors Pair(TColor A, TColor B)
{
    return {A, B, A, B};
}

// The caption as it reads: "&" marks gone, "&&" kept as one "&".
QString PlainCaption(const QString& Caption)
{
    QString Result;
    for (qsizetype I = 0; I < Caption.size(); ++I) {
        // The character after an "&" is taken as it stands, so "A&&B" reads "A&B". An "&" at the
        // very end has no successor and is kept.
        if (Caption[I] == '&' && I + 1 < Caption.size())
            ++I;
        Result += Caption[I];
    }
    return Result;
}

QFont ItemFont(const TMenuItemLook& Item, const QFont& Font)
{
    // Measuring and drawing both get their font here; a default item measured in the plain font
    // could be too narrow for its bold caption.
    QFont Result = Font;
    if (Item.Default)
        Result.setBold(true);
    return Result;
}

void DrawBackground(TDBitmap& Work, const TMenuItemLook& Item)
{
    const TColor Menu = ColorToRGB(clMenu);
    const int X2 = Work.Width() - 1, Y2 = Work.Height() - 1;
    if (!Item.Texture)
        Work.Bar(Menu, ef16);
    else if (Item.Bar)
        Work.GenerateRGBEx(0, 0, X2, Y2, gfFadeVert, Pair(Scale64(Menu, 72), Scale64(Menu, 56)), ef16);
    else {
        // A drop-down item paints just its own slice of a gradient that runs down the whole menu,
        // so it needs its position among the items.
        int Top = 0, Bottom = 0;
        DropDownGradient(Item.Index, Item.Count, Top, Bottom);
        Work.GenerateRGBEx(0, 0, X2, Y2, gfFade2x,
                           {Scale64(Menu, 80), Scale64(Menu, 48), Scale64(Menu, Top), Scale64(Menu, Bottom)}, ef16);
    }
}

void DrawSelection(TDBitmap& Work, const TMenuItemLook& Item)
{
    const int X2 = Work.Width() - 1, Y2 = Work.Height() - 1;
    if (!Item.Texture) {
        Work.Bar(clHighlight, ef16);
        return;
    }
    if (Item.Bar) {
        const TColor Menu = ColorToRGB(clMenu);
        // The fade stays one pixel inside the item, leaving the outermost pixels to the raised
        // border drawn next.
        Work.GenerateRGBEx(1, 1, X2 - 1, Y2 - 1, gfFade2x, Pair(ScaleThirds(Menu, 4), ScaleThirds(Menu, 2)), ef16);
        Work.Border(0, 0, X2, Y2, clBtnHighlight, clBtnShadow, 1, ef16);
        return;
    }
    const TColor Highlight = ColorToRGB(clHighlight);
    Work.GenerateRGBEx(0, 0, X2, Y2, gfFade2x, Pair(ScaleThirds(Highlight, 4), ScaleThirds(Highlight, 2)), ef12);
}

void DrawSeparator(TDBitmap& Work)
{
    // An item 11 pixels high gets its dark line in row 3 and its light line in row 4; the pair
    // looks like a groove.
    const int Top = (Work.Height() - 4) / 2;
    Work.Line(0, Top, Work.Width() - 1, Top, clBtnShadow, ef16);
    Work.Line(0, Top + 1, Work.Width() - 1, Top + 1, clBtnHighlight, ef16);
}

// The sunken 16 x 16 box with its 18 x 18 outer frame behind a checked item's mark.
void DrawCheckedBox(TDBitmap& Work, int Top)
{
    // Top is Middle - 9, so the inner box starts at (2, Middle - 8), exactly where DrawMark puts a
    // picture. A checked item with a picture therefore shows the picture inside the box.
    Work.Border(1, Top, 18, Top + 17, clBtnShadow, clBtnHighlight, 1, ef16);
    Work.Bar(2, Top + 1, 17, Top + 16, MixColors(ColorToRGB(clMenu), ColorToRGB(clBtnHighlight)), ef16);
    Work.Border(2, Top + 1, 17, Top + 16, cl3DDkShadow, clBtnFace, 1, ef08);
}

// A tick, two pixels thick, from (4, Middle).
void DrawCheckMark(TDBitmap& Work, int Middle, TColor Color)
{
    const TPixel P = Work.ColorToRGBStack(Color);
    // The short arm runs down over x = 4 to 6, the long arm up over x = 7 to 11; the second Pix of
    // each step adds the pixel below.
    for (int I = 0; I < 3; ++I) {
        Work.Pix(4 + I, Middle - 1 + I, P, ef16);
        Work.Pix(4 + I, Middle + I, P, ef16);
    }
    for (int I = 0; I < 5; ++I) {
        Work.Pix(7 + I, Middle + 1 - I, P, ef16);
        Work.Pix(7 + I, Middle + 2 - I, P, ef16);
    }
}

// The picture with each pixel half way to the menu colour.
QImage FadedPicture(const QImage& Picture)
{
    // The conversion makes each pixel one QRgb, as the cast below requires. Writing through
    // scanLine detaches the copy, so the item's own picture stays unfaded.
    QImage Faded = Picture.convertToFormat(QImage::Format_ARGB32);
    const QColor Menu = ColorToQColor(clMenu);
    for (int Y = 0; Y < Faded.height(); ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Faded.scanLine(Y));
        for (int X = 0; X < Faded.width(); ++X)
            Row[X] = qRgba((qRed(Row[X]) + Menu.red()) / 2, (qGreen(Row[X]) + Menu.green()) / 2,
                           (qBlue(Row[X]) + Menu.blue()) / 2, qAlpha(Row[X]));
    }
    return Faded;
}

// A picture takes precedence over a radio mark, and an unchecked radio item still shows an empty
// circle. The tick is not drawn here but by DrawCheckMark, straight into the bitmap.
void DrawMark(TDBitmap& Work, QPainter& Canvas, const TMenuItemLook& Item, TColor TextColor)
{
    if (Item.Bar)
        return;
    const int Middle = Work.Height() / 2;
    if (!Item.Picture.isNull()) {
        Canvas.drawImage(QPoint(2, Middle - 8), Item.Enabled ? Item.Picture : FadedPicture(Item.Picture));
        return;
    }
    if (Item.Radio) {
        QFont Font = Canvas.font();
        Font.setFamily(QStringLiteral("Courier New"));
        Canvas.setFont(Font);
        Canvas.setPen(ColorToQColor(TextColor));
        Canvas.drawText(QRect(0, 0, MarkColumn, Work.Height()), Qt::AlignCenter,
                        Item.Checked ? QStringLiteral("●") : QStringLiteral("○"));
    }
}

// A small arrow of a sub-menu at the right edge.
void DrawSubMenuArrow(TDBitmap& Work, TColor Color)
{
    const TPixel P = Work.ColorToRGBStack(Color);
    const int Middle = Work.Height() / 2, X = Work.Width() - 8;
    for (int I = 0; I < 4; ++I)
        Work.LineFast(X + I, Middle - 3 + I, X + I, Middle + 3 - I, P, ef16);
}

void DrawText(QPainter& Canvas, const QRect& Rect, const TMenuItemLook& Item, const TMenuTextColors& Colors)
{
    const int Flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const auto DrawPair = [&](const QRect& R, int Alignment, const QString& Text) {
        // The shadow goes first, one pixel right and down, so that the main text covers it where
        // they overlap.
        if (Colors.Shadow != clNone) {
            Canvas.setPen(ColorToQColor(Colors.Shadow));
            Canvas.drawText(R.translated(1, 1), Flags | Alignment, Text);
        }
        Canvas.setPen(ColorToQColor(Colors.Main));
        Canvas.drawText(R, Flags | Alignment, Text);
    };
    DrawPair(Rect, Qt::AlignLeft, Item.Caption);
    if (!Item.ShortCut.isEmpty())
        DrawPair(Rect.adjusted(0, 0, -ShortCutGap, 0), Qt::AlignRight, Item.ShortCut);
}

} // namespace

void DropDownGradient(int Index, int Count, int& Top64, int& Bottom64)
{
    // A widget that is no menu gives a Count of 0; the plain menu colour then avoids a division by
    // zero.
    if (Count < 1) {
        Top64 = Bottom64 = 64;
        return;
    }
    // Of four items the first runs from 80 to 72 and the last from 56 to 48. An item's bottom uses
    // the same formula as the next one's top, so rounding leaves no seam.
    Top64 = 80 - 32 * Index / Count;
    Bottom64 = 80 - 32 * (Index + 1) / Count;
}

TMenuTextColors MenuTextColors(const TMenuItemLook& Item)
{
    const TMenuTextColors Embossed{ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight)};
    // Tested before Selected, so a disabled item keeps its embossed text even under the selection.
    if (!Item.Enabled)
        return Embossed;
    if (Item.Selected) {
        if (Item.Bar)
            return {ColorToRGB(clMenuText), clNone};
        return {ColorToRGB(clHighlightText), MixColors(clHighlightText, clHighlight)};
    }
    const TColor Text = ColorToRGB(clMenuText);
    // The two weights add up to 65536: one eighth and seven eighths here, three and thirteen
    // sixteenths for drop-down items below.
    if (Item.Bar)
        return {Text, MixColors(Text, clMenu, 8192, 57344)};
    return {Text, MixColors(Text, clMenu, 12288, 53248)};
}

QSize MeasureMenuItem(const TMenuItemLook& Item, const QFont& Font)
{
    const QFontMetrics Metrics(ItemFont(Item, Font));
    if (Item.Separator)
        return {Item.Bar ? 0 : MarkColumn + 2, 5 + 6};
    // Neither TextGap nor a right margin is counted here; the style's sizeFromContents adds the
    // padding that makes room for them.
    int Width = (Item.Bar ? 0 : 22) + Metrics.horizontalAdvance(PlainCaption(Item.Caption));
    if (!Item.ShortCut.isEmpty())
        Width += Metrics.horizontalAdvance(Item.ShortCut) + ShortCutGap;
    if (Item.SubItems)
        Width += 8;
    // The height comes from a fixed sample, so items in the same font are equally high whatever
    // their captions.
    return {Width, 5 + Metrics.boundingRect(QStringLiteral("Wg")).height()};
}

void DrawMenuItem(TDBitmap& Work, const TMenuItemLook& Item, const QFont& Font)
{
    if (Work.Empty())
        return;
    DrawBackground(Work, Item);
    if (Item.Separator) {
        DrawSeparator(Work);
        return;
    }
    if (Item.Selected)
        DrawSelection(Work, Item);
    const TMenuTextColors Colors = MenuTextColors(Item);
    const int Middle = Work.Height() / 2;
    if (Item.Checked && !Item.Bar)
        DrawCheckedBox(Work, Middle - 9);
    if (Item.Checked && !Item.Radio && Item.Picture.isNull() && !Item.Bar)
        DrawCheckMark(Work, Middle, Colors.Main);
    if (Item.SubItems && !Item.Bar)
        DrawSubMenuArrow(Work, Colors.Main);
    // The steps above write pixels directly; pictures, radio marks and text need a painter. If it
    // can't start, the item keeps what is drawn so far.
    TDCanvas Canvas(Work);
    if (!Canvas.IsActive())
        return;
    Canvas.Painter().setFont(ItemFont(Item, Font));
    DrawMark(Work, Canvas.Painter(), Item, Colors.Main);
    // Set again because DrawMark changes the painter's font for a radio mark.
    Canvas.Painter().setFont(ItemFont(Item, Font));
    int Left = Item.Bar ? TextGap : MarkColumn + TextGap;
    int Top = 0;
    // A selected bar item moves its caption one pixel right and down, so it looks pressed.
    if (Item.Bar && Item.Selected) {
        ++Left;
        ++Top;
    }
    DrawText(Canvas.Painter(), QRect(Left, Top, Work.Width() - Left, Work.Height()), Item, Colors);
}
