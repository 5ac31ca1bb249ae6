// The grid view's painting: cells, zebra rows, selection, the header with its sort marks, and
// the texts drawn in one pass over the back buffer.
#include "uDView.h"

#include "uDCanvas.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// Odd rows are darkened to this fraction (in 1/65536) of the row colour.
constexpr std::uint32_t ZebraFactor = 63109;

// The header's sort marks are drawn in "Courier New" at the height of the cell font.
QFont SortMarkFont(const QFont& CellFont)
{
    QFont Font(QStringLiteral("Courier New"));
    // The cell font must have a pixel size, since pixelSize() returns -1 for a QFont set in
    // points.
    Font.setPixelSize(CellFont.pixelSize());
    return Font;
}

} // namespace

// A text to draw once the cell backgrounds are done, so that the bitmap is wrapped for the
// painter only once per fill.
struct TDView::TTextJob {
    QString Text;
    TRect Rect;  // Right and Bottom are edges
    TColor Color;
    TAlignment Alignment;
    // A copy made after the owner's callback, so a change to one cell's font lasts until its text
    // is drawn.
    QFont Font;
};

void TDView::paintEvent(QPaintEvent* Event)
{
    TDImage::paintEvent(Event);
    // Failures of the data callback are gathered during the paint and reported after it, not from
    // inside the cell loop.
    ReportDataError();
}

TColor TDView::RowBackground(int Position) const
{
    const int Row = FRowOrder[std::size_t(Position)];
    const bool Selected = FSelectedRows[std::size_t(Row)];
    const TColor Base = Selected ? (IsFocused() ? clHighlight : clBtnFace) : clWindow;
    // The stripes follow the position, not the data row, so they still alternate after sorting or
    // filtering. The factor is about 96 %, and it darkens selected rows as well.
    return Position % 2 ? ScaleColor(ColorToRGB(Base), ZebraFactor) : Base;
}

void TDView::PaintTable()
{
    // The owner's row count is asked once per paint: the rows cannot change under the loop.
    AskRowCount();
    UpdateWidths();
    TDBitmap& B = Bitmap();
    const int W = B.Width(), H = B.Height();
    // Cleared on each paint, so a hint does not outlive the text it came from.
    FHint.clear();
    int D = 0, Left = 0;
    for (; D < FColumnCount; ++D) {
        const TColumn& C = FColumns[std::size_t(FColumnOrder[std::size_t(D)])];
        if (!C.Visible)
            continue;
        // Skips columns that lie wholly left of the view. With widths 100, 50, 80 and OfsX 120 the
        // loop stops at the second column with Left = 100, so painting starts at X = -20.
        if (Left + C.RealWidth > OfsX())
            break;
        Left += C.RealWidth;
    }
    int X = Left - OfsX();
    std::vector<TTextJob> Jobs;
    for (; D < FColumnCount && X < W; ++D) {
        const TColumn& C = FColumns[std::size_t(FColumnOrder[std::size_t(D)])];
        if (!C.Visible || C.RealWidth <= 0)
            continue;
        PaintColumn(D, X, Jobs);
        // The header has to follow its column: a partly scrolled first row starts above the
        // header's lower edge and is covered here.
        PaintHeader(D, X, Jobs);
        X += C.RealWidth;
    }
    // X may still be negative when no column reaches into the view, hence the max.
    if (X < W)
        B.Bar(std::max(X, 0), 0, W - 1, H - 1, clAppWorkSpace, ef16);
    PaintTexts(Jobs);
    if (IsFocused()) {
        B.Rec(0, 0, W - 1, H - 1, clHighlight, ef08);
        B.Rec(1, 1, W - 2, H - 2, clHighlight, ef08);
    }
}

void TDView::PaintColumn(int DisplayColumn, int X, std::vector<TTextJob>& Jobs)
{
    TDBitmap& B = Bitmap();
    const int Index = FColumnOrder[std::size_t(DisplayColumn)];
    TColumn& C = FColumns[std::size_t(Index)];
    const int W = C.RealWidth, H = B.Height(), RH = FRowHeight;
    const QFontMetrics Metrics(FCellFont);
    // Measured anew on each paint from the rows drawn; 3 remains when there are none.
    C.MaxWidth = 3;
    int J = OfsY() / RH;
    // The first row is shifted up by its scrolled part: with RH 16 and OfsY 40, J starts at 2 and
    // Y at 8.
    for (int Y = RH - OfsY() % RH; Y < H; Y += RH, ++J) {
        if (J >= FFilteredRowCount) {
            B.Bar(X, Y, X + W - 1, H - 1, clAppWorkSpace, ef16);
            break;
        }
        const int Row = FRowOrder[std::size_t(J)];
        const bool Selected = FSelectedRows[std::size_t(Row)];
        // The last pixel column and row of the cell are left out for the grid lines drawn below.
        B.Bar(X, Y, X + W - 2, Y + RH - 2, RowBackground(J), ef16);
        const TColor TextColor = Selected ? (IsFocused() ? clWindow : clBtnText) : J == HotRow ? clHotLight : clWindowText;
        // Reset before each callback, or one cell's font change would carry over to the next cell.
        FDrawFont = FCellFont;
        // The owner may draw during this call, so it comes after the background and before the
        // grid lines and the current row's frame.
        const QString Text = CellText(Index, Row, QRect(QPoint(X, Y), QPoint(X + W - 2, Y + RH - 2)));
        if (!C.OwnDraw && W > 3)
            Jobs.push_back({Text, TRect{X + 3, Y + 1, X + W - 3, Y + RH - 3}, TextColor, C.Alignment, FDrawFont});
        // The 6 is the 3 pixel inset of the text rectangle on both sides.
        C.MaxWidth = std::max(C.MaxWidth, Metrics.horizontalAdvance(Text) + 6);
        B.Line(X, Y + RH - 1, X + W - 1, Y + RH - 1, clBtnFace, ef16);
        B.Line(X + W - 1, Y, X + W - 1, Y + RH - 1, clBtnFace, ef16);
        if (IsFocused() && Row == FActualRow)
            B.Rec(X, Y, X + W - 2, Y + RH - 2, cl3DDkShadow, ef12);
    }
}

void TDView::PaintHeader(int DisplayColumn, int X, std::vector<TTextJob>& Jobs)
{
    TDBitmap& B = Bitmap();
    const int Index = FColumnOrder[std::size_t(DisplayColumn)];
    const TColumn& C = FColumns[std::size_t(Index)];
    const int W = C.RealWidth, RH = FRowHeight;
    const bool Hot = HotColumn == DisplayColumn && Where == vaColumnClick && C.Click;
    const TColor Base = Hot ? clHighlight : clBtnFace;
    const TColor Light = LighterColor(ColorToRGB(Base)), Dark = DarkerColor(ColorToRGB(Base));
    B.GenerateRGBEx(X, 0, X + W - 1, RH - 1, gfFadeVert, {Light, Dark, Light, Dark}, ef16);
    const TColor TextColor = Hot ? clWindow : clBtnText;
    TRect R{X + 3, 1, X + W - 3, RH - 2};
    const auto Key = std::find_if(FSortKeys.begin(), FSortKeys.end(), [Index](const TSortKey& K) { return K.Column == Index; });
    const bool Sorted = Key != FSortKeys.end();
    if (Sorted) {
        const int Rank = int(Key - FSortKeys.begin());
        QString Mark = Key->Descending ? QStringLiteral("\u25BC") : QStringLiteral("\u25B2");
        // The first key shows a bare arrow, later ones add their rank: the third key, descending,
        // reads "▼3".
        if (Rank > 0)
            Mark += QString::number(Rank + 1);
        const QFont MarkFont = SortMarkFont(FCellFont);
        // Queued before R.Left moves, because the job copies R; the caption then starts 2 pixels
        // after the mark.
        Jobs.push_back({Mark, R, TextColor, taLeftJustify, MarkFont});
        R.Left += QFontMetrics(MarkFont).horizontalAdvance(Mark) + 2;
    }
    Jobs.push_back({C.Caption, R, TextColor, C.Alignment, FCellFont});
    // Unsortable headers swap shadow and highlight and so look sunken, while the others look
    // raised.
    const TColor Top = !C.Click ? clBtnShadow : Sorted ? cl3DDkShadow : clBtnHighlight;
    const TColor Bottom = !C.Click ? clBtnHighlight : Sorted ? cl3DLight : clBtnShadow;
    B.Border(X, 0, X + W - 1, RH - 1, Top, Bottom, 1, ef16);
}

void TDView::PaintTexts(const std::vector<TTextJob>& Jobs)
{
    TDCanvas Canvas(Bitmap(), coUpright);
    if (!Canvas.IsActive())
        return;
    QPainter& P = Canvas.Painter();
    // The bitmap is drawn at the widget's origin, so client coordinates can be compared with the
    // job rectangles directly.
    const QPoint Mouse = mapFromGlobal(QCursor::pos());
    TTextOptions Options;
    Options.ShowAccelChar = false;
    for (const TTextJob& Job : Jobs) {
        // Happens in narrow columns, for example when a sort mark has used up the caption's room.
        if (Job.Rect.Right <= Job.Rect.Left)
            continue;
        P.setFont(Job.Font);
        P.setPen(ColorToQColor(Job.Color));
        // Taken after setFont, so that each text is laid out with the font it is drawn in.
        const QFontMetrics Metrics = P.fontMetrics();
        const TTextMeasure Measure{[&Metrics](const QString& S) { return Metrics.horizontalAdvance(S); },
                                   Metrics.height()};
        Options.Alignment = Job.Alignment;
        // QRect includes both corner points, so 1 is taken off the right edge. Each setClipRect
        // replaces the previous job's clip.
        const QRect Clip(QPoint(Job.Rect.Left, Job.Rect.Top), QPoint(Job.Rect.Right - 1, Job.Rect.Bottom));
        P.setClipRect(Clip);
        for (const TTextLine& Line : LayoutMultiLineText(Job.Text, Job.Rect, Options, Measure)) {
            TextOut(P, Line.X, Line.Y, Line.Text);
            // The hint is the whole text, not the shortened line, and header captions can supply
            // it too.
            if (Line.Shortened && Clip.contains(Mouse))
                FHint = Job.Text;
        }
    }
}
