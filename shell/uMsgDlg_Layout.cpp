// Width from the fields, the text and the button row; height from the text lines, both kept
// inside the work area.
#include "uMsgDlg_Layout.h"

#include <algorithm>

namespace {

// Works out the window's size and the button rectangles from measured numbers alone. LayoutMsgDlg
// settles the width, then the lines that fit, then the buttons below the text; the row width and
// the placing both use MsgButtonWidth and so agree.
int ButtonRowWidth(const std::vector<int>& CaptionWidths)
{
    int Width = 0;
    for (int Caption : CaptionWidths)
        Width += MsgButtonWidth(Caption) + MsgDlgMargin;
    return Width > 0 ? Width - MsgDlgMargin : 0;
}

} // namespace

int MsgButtonWidth(int CaptionWidth)
{
    // The two cases meet without a jump: 71 gives 81 and 72 gives 82.
    return CaptionWidth > 70 ? CaptionWidth + 10 : 81;
}

TMsgDlgLayout LayoutMsgDlg(const TMsgDlgMetrics& M)
{
    TMsgDlgLayout L;
    L.Width = std::max({M.CreatedRight + MsgDlgMargin, M.WidestLine + M.MemoLeft + 12,
                        ButtonRowWidth(M.CaptionWidths) + 2 * MsgDlgMargin});
    const int Lines = std::max(M.Lines + 1, 3);
    const int LineHeight = std::max(M.LineHeight, 1);
    // With a work area 800 high, a frame of 30 and lines of 13, 612 / 13 leaves 47 lines.
    const int Fitting = std::max((M.WorkArea.height() - 2 * M.Frame - 128) / LineHeight, 1);
    L.ScrollBar = Lines > Fitting;
    L.MemoHeight = std::min(Lines, Fitting) * LineHeight + 6;
    if (L.ScrollBar)
        L.Width += 20;
    if (M.WorkArea.width() > 0)
        L.Width = std::min(L.Width, M.WorkArea.width() - 2 * M.Border);
    const int Top = M.MemoTop + L.MemoHeight + MsgDlgMargin;
    int Right = L.Width - MsgDlgMargin;
    L.Buttons.resize(M.CaptionWidths.size());
    // Placed from the right edge leftwards, so the last answer is rightmost.
    for (std::size_t I = M.CaptionWidths.size(); I-- > 0;) {
        const int W = MsgButtonWidth(M.CaptionWidths[I]);
        L.Buttons[I] = QRect(Right - W, Top, W, M.ButtonHeight);
        Right -= W + MsgDlgMargin;
    }
    L.Height = Top + M.ButtonHeight + MsgDlgMargin;
    return L;
}
