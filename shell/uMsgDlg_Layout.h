// The size rule of the message window: pure geometry over measured text and captions.
#pragma once

#include <QRect>
#include <vector>

struct TMsgDlgMetrics {
    int CreatedRight = 0;   // right edge of the "Created:" field
    int MemoLeft = 0;       // left edge of the text box
    int MemoTop = 0;
    int WidestLine = 0;     // the widest line of the message text
    int Lines = 1;          // lines of the message text
    int LineHeight = 13;
    int ButtonHeight = 23;  // of the answer buttons, at the window's font
    std::vector<int> CaptionWidths;  // of the answer buttons, in order
    QRect WorkArea;
    int Border = 0;         // width of the window's border
    int Frame = 0;          // height of the window's frame
};

struct TMsgDlgLayout {
    int Width = 0;
    int Height = 0;
    int MemoHeight = 0;
    bool ScrollBar = false;
    std::vector<QRect> Buttons;  // client coordinates, right-aligned in one row
};

inline constexpr int MsgDlgMargin = 8;

// A caption wider than 70 pixels gets 10 pixels of room; narrower ones a standard 81.
int MsgButtonWidth(int CaptionWidth);
TMsgDlgLayout LayoutMsgDlg(const TMsgDlgMetrics& M);
