// The grid view's mouse and keys: hit testing, header clicks, drags and resizes, selection,
// navigation (scrolling under Scroll Lock), incremental search and the find dialog.
#include "uDView.h"

#include "uKeyLocks.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace {

// A header press that moves less than this is a click.
constexpr int ClickSlack = 3;
// A boundary this near the mouse can be dragged.
constexpr int BoundarySlack = 4;

} // namespace

// Walks the visible columns in display order, summing their widths up to each right edge, then
// picks header or rows by comparing Y with the header height, which equals one row. Column may
// come back set although the action is vaNone, as below the last row; Row is -1 unless the action
// is vaRow.
TViewAction TDView::HitTest(int X, int Y, int* Column, int* Row) const
{
    int HitColumn = -1, HitRow = -1;
    TViewAction Action = vaNone;
    if (MouseWhereAt(ScrollBars(), X, Y) == mwScroll && X >= 0 && Y >= 0) {
        const int CX = X + OfsX();
        int Right = 0, Nearest = -1, NearestDistance = BoundarySlack + 1;
        for (int D = 0; D < FColumnCount; ++D) {
            const TColumn& C = FColumns[std::size_t(FColumnOrder[std::size_t(D)])];
            if (!C.Visible)
                continue;
            Right += C.RealWidth;
            const int Distance = std::abs(Right - CX);
            // On equal distances the later column wins. With edges at 100 and 200, CX = 103 lies
            // in the second column but is 3 from the first edge, so the first column is the one
            // resized.
            if (Distance <= NearestDistance) {
                Nearest = D;
                NearestDistance = Distance;
            }
            if (HitColumn < 0 && Right >= CX)
                HitColumn = D;
        }
        if (HitColumn >= 0 && Y < FRowHeight) {
            Action = Nearest >= 0 && NearestDistance <= BoundarySlack ? vaColumnResize : vaColumnClick;
            if (Action == vaColumnResize)
                HitColumn = Nearest;
        } else if (HitColumn >= 0) {
            // Must mirror the row layout of PaintColumn. With a row height of 16, OfsY 40 and Y
            // 30, (30 + 40 - 16) / 16 gives position 3, which is painted from y = 24.
            HitRow = (Y + OfsY() - FRowHeight) / FRowHeight;
            Action = HitRow >= 0 && HitRow < FFilteredRowCount ? vaRow : vaNone;
            if (Action == vaNone)
                HitRow = -1;
        }
    }
    if (Column)
        *Column = HitColumn;
    if (Row)
        *Row = HitRow;
    return Action;
}

// Hot tracking: a change of the header or row under the mouse repaints.
void TDView::UpdateHit(int X, int Y)
{
    LWhere = Where;
    Where = HitTest(X, Y, &IX, &IY);
    const int NewHotColumn = Where == vaColumnClick ? IX : -1;
    const int NewHotRow = Where == vaRow ? IY : -1;
    // Comparing Where as well catches a move from a header cell to its boundary, or off the table,
    // where the hot cell alone may not tell the two apart.
    if (NewHotColumn != HotColumn || NewHotRow != HotRow || Where != LWhere) {
        HotColumn = NewHotColumn;
        HotRow = NewHotRow;
        Invalidate();
    }
    setCursor(Where == vaColumnResize ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TDView::mousePressEvent(QMouseEvent* Event)
{
    TDImage::mousePressEvent(Event);
    BDown = true;
    const QPoint P = Event->position().toPoint();
    UpdateHit(P.x(), P.y());
    const Qt::KeyboardModifiers Shift = Event->modifiers();
    const bool Left = Event->button() == Qt::LeftButton;
    if (Where == vaRow && (Left || Event->button() == Qt::RightButton)) {
        // IY is a row position; FRowOrder turns it into the data row by which FSelectedRows is
        // indexed. A right press on a selected row leaves the selection of several rows as it is.
        const bool KeepSelection = !Left && FSelectedRows[std::size_t(FRowOrder[std::size_t(IY)])];
        if (!KeepSelection)
            SelectCell(IX, IY, Shift);
    } else if (Where == vaColumnClick && Left) {
        // DragColumn is a display position, while ColumnMove below is a column index. Nothing is
        // sorted or moved until the release tells a click from a drag.
        DragColumn = IX;
        DragFrom = P.x();
    } else if (Where == vaColumnResize && Left) {
        ColumnMove = FColumnOrder[std::size_t(IX)];
        // A Width of 0 stands for a shared width, so the drag starts from the width on screen
        // instead. Escape puts this value back.
        ColumnMoveW = FColumns[std::size_t(ColumnMove)].Width > 0 ? FColumns[std::size_t(ColumnMove)].Width
                                                                   : FColumns[std::size_t(ColumnMove)].RealWidth;
        // Keeps the mouse's offset from the width: at width 80 a press at x = 300 stores 220, and
        // moving to 310 then gives 310 - 220 = 90.
        ColumnMoveX = P.x() - ColumnMoveW;
    } else if (Where == vaNone && !Shift.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier)) {
        DeselectAll();
    }
}

void TDView::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint P = Event->position().toPoint();
    if (ColumnMove >= 0) {
        // The minimum of 3 also keeps a drag from reaching 0, which would turn the column into one
        // that shares the control width.
        FColumns[std::size_t(ColumnMove)].Width = std::max(P.x() - ColumnMoveX, 3);
        UpdateWidths();
        Invalidate();
        // While a column is resized, neither the base class nor the hit test sees the move, so the
        // hot cell and the cursor stay as they were.
        return;
    }
    TDImage::mouseMoveEvent(Event);
    UpdateHit(P.x(), P.y());
}

void TDView::mouseReleaseEvent(QMouseEvent* Event)
{
    TDImage::mouseReleaseEvent(Event);
    BDown = false;
    const QPoint P = Event->position().toPoint();
    // Both drags end here wherever the button is released, so the start column is saved before the
    // reset. A header drag dropped outside the header changes nothing.
    const int From = DragColumn;
    DragColumn = -1;
    ColumnMove = -1;
    UpdateHit(P.x(), P.y());
    if (From < 0 || (Where != vaColumnClick && Where != vaColumnResize))
        return;
    // The pressed column is used rather than IX, because a shift of one or two pixels may already
    // hit the neighbour's boundary. Movement of 3 pixels or more within the same column neither
    // sorts nor moves it.
    if (std::abs(P.x() - DragFrom) < ClickSlack)
        HeaderClick(From, Event->modifiers());
    else if (IX != From)
        MoveColumn(From, IX);
    // HeaderClick and MoveColumn just change the keys or the order; this call makes the rows and
    // the picture follow.
    DataChanged();
}

void TDView::mouseDoubleClickEvent(QMouseEvent* Event)
{
    const QPoint P = Event->position().toPoint();
    int Column = -1;
    if (HitTest(P.x(), P.y(), &Column) == vaColumnResize) {
        TColumn& C = FColumns[std::size_t(FColumnOrder[std::size_t(Column)])];
        // MaxWidth comes from the rows drawn at the last paint, so the column is fitted to the
        // texts on screen and not to those scrolled away.
        C.Width = C.MaxWidth;
        UpdateWidths();
        Invalidate();
        return;
    }
    // Qt sends the double click in place of the second press, so the press is run by hand. It also
    // refreshes Where for the test below, and lets quick header clicks each count.
    mousePressEvent(Event);
    if (Where == vaRow && Event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

// Without Ctrl the column becomes the only key (reversed when it already was the first one);
// with Ctrl it is added as a key (reversed when it already is one).
void TDView::HeaderClick(int DisplayColumn, Qt::KeyboardModifiers Shift)
{
    const int Index = FColumnOrder[std::size_t(DisplayColumn)];
    if (!FColumns[std::size_t(Index)].Click)
        return;
    // Key is an iterator into FSortKeys, so whatever depends on it has to be read before the
    // vector is replaced or grown.
    const auto Key = std::find_if(FSortKeys.begin(), FSortKeys.end(), [Index](const TSortKey& K) { return K.Column == Index; });
    if (Shift.testFlag(Qt::ControlModifier)) {
        if (Key != FSortKeys.end())
            Key->Descending = !Key->Descending;
        else
            FSortKeys.push_back({Index, false});
        return;
    }
    // With no keys begin() equals end(), so the second test is needed before Key is dereferenced.
    // A column that was a later key starts again as the sole key, ascending.
    const bool First = Key == FSortKeys.begin() && Key != FSortKeys.end();
    const bool Descending = First && !Key->Descending;
    FSortKeys = {{Index, Descending}};
}

void TDView::MoveColumn(int From, int To)
{
    if (From < 0 || To < 0 || From >= FColumnCount || To >= FColumnCount)
        return;
    const int Index = FColumnOrder[std::size_t(From)];
    FColumnOrder.erase(FColumnOrder.begin() + From);
    // To needs no correction after the erase: in the order 0 1 2 3, moving 0 to 2 gives 1 2 0 3,
    // and moving 3 to 1 gives 0 3 1 2. Hidden columns count as positions too.
    FColumnOrder.insert(FColumnOrder.begin() + To, Index);
}

void TDView::leaveEvent(QEvent* Event)
{
    TDImage::leaveEvent(Event);
    if (HotRow >= 0 || HotColumn >= 0) {
        HotRow = HotColumn = -1;
        Invalidate();
    }
    Where = vaNone;
}

bool TDView::event(QEvent* Event)
{
    if (Event->type() != QEvent::ToolTip)
        return TDImage::event(Event);
    auto* Help = static_cast<QHelpEvent*>(Event);
    // FHint is set by PaintTexts, so the tooltip shows what the last paint found shortened under
    // the mouse.
    if (FHint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(Help->globalPos(), FHint, this);
    return true;
}

void TDView::MoveCurrent(int Position, Qt::KeyboardModifiers Shift)
{
    if (FFilteredRowCount < 1)
        return;
    // Callers may pass positions beyond either end, such as -1 for Up on the first row; the clamp
    // stops them at the edge rows. Other modifiers, such as the keypad's, are masked out.
    SelectCell(-1, std::clamp(Position, 0, FFilteredRowCount - 1), Shift & (Qt::ShiftModifier | Qt::ControlModifier));
}

// Page Up/Down, Home, End, Up and Down move the current row, or scroll while Scroll Lock is on.
bool TDView::NavigationKey(QKeyEvent* Event)
{
    const int Key = Event->key();
    const bool Navigation = Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Home ||
                            Key == Qt::Key_End || Key == Qt::Key_Up || Key == Qt::Key_Down;
    if (!Navigation)
        return false;
    if (ScrollLockOn())
        ScrollByKey(Key);
    else
        MoveByKey(Key, Event->modifiers());
    return true;
}

void TDView::MoveByKey(int Key, Qt::KeyboardModifiers Shift)
{
    const int Current = PositionOfRow(FActualRow);
    // Whole rows that fit below the header: a height of 200 with rows of 16 gives 184 / 16 = 11.
    // At least 1, so that the page keys still move in a very low view.
    const int Visible = std::max((Layout().NowMaxHeight - FRowHeight) / FRowHeight, 1);
    switch (Key) {
    case Qt::Key_PageUp: MoveCurrent(Current - Visible, Shift); break;
    case Qt::Key_PageDown: MoveCurrent(Current + Visible, Shift); break;
    case Qt::Key_Home: MoveCurrent(0, Shift); break;
    case Qt::Key_End: MoveCurrent(FFilteredRowCount - 1, Shift); break;
    // Without a current position Up goes to the first row; Down gets there by itself, as -1 + 1 is
    // 0.
    case Qt::Key_Up: MoveCurrent(Current < 0 ? 0 : Current - 1, Shift); break;
    case Qt::Key_Down: MoveCurrent(Current + 1, Shift); break;
    default: break;
    }
}

void TDView::ScrollByKey(int Key)
{
    switch (Key) {
    case Qt::Key_PageUp: PageDownUp(-1); break;
    case Qt::Key_PageDown: PageDownUp(1); break;
    case Qt::Key_Home: ScrollHome(); break;
    case Qt::Key_End: ScrollEnd(); break;
    case Qt::Key_Up: LineDownUp(-1); break;
    case Qt::Key_Down: LineDownUp(1); break;
    default: break;
    }
}

void TDView::keyPressEvent(QKeyEvent* Event)
{
    // Qt marks keypad keys with a modifier of their own, which would break the exact comparison
    // with Ctrl below.
    const Qt::KeyboardModifiers Mods = Event->modifiers() & ~Qt::KeypadModifier;
    if (Mods == Qt::ControlModifier) {
        switch (Event->key()) {
        case Qt::Key_A: SelectAll(); return;
        case Qt::Key_C: CopySelection(); return;
        case Qt::Key_F: Find(); return;
        default: break;
        }
    }
    if (NavigationKey(Event))
        return;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OnDblClick)
            OnDblClick(this);
        return;
    case Qt::Key_Escape:
        FSearchText.clear();
        // Escape during a resize restores the width and ends the drag, so further mouse moves no
        // longer change it. Otherwise the event is ignored, which lets Qt offer it to the parent.
        if (ColumnMove >= 0) {
            FColumns[std::size_t(ColumnMove)].Width = ColumnMoveW;
            ColumnMove = -1;
            UpdateWidths();
            Invalidate();
            return;
        }
        Event->ignore();
        return;
    case Qt::Key_Space:
        // Toggles the current row and leaves the other flags alone. The position is checked first,
        // so a row without a place in the view is not changed. Space therefore never reaches the
        // incremental search.
        if (const int Current = PositionOfRow(FActualRow); Current >= 0) {
            char& Flag = FSelectedRows[std::size_t(FActualRow)];
            Flag = !Flag;
            Invalidate();
        }
        return;
    default:
        break;
    }
    if (!Event->text().isEmpty() && Event->text()[0].isPrint() && !Mods.testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        IncrementalSearch(Event->text());
    else
        TDImage::keyPressEvent(Event);
}

// The same letter again goes to the next row starting with it; other keys extend the search
// text, which shrinks to its last character when no row matches.
void TDView::IncrementalSearch(const QString& Typed)
{
    if (!OnGetData || FFilteredRowCount < 1 || FActualColumn < 0 || FActualColumn >= FColumnCount)
        return;
    // FActualColumn is a display position and CellText wants a column index.
    const int Column = FColumnOrder[std::size_t(FActualColumn)];
    const QChar Key = Typed[0].toUpper();
    const int Current = std::max(PositionOfRow(FActualRow), 0);
    const auto FindFrom = [&](int Start, const QString& Prefix) {
        for (int K = 0; K < FFilteredRowCount; ++K) {
            // The modulo wraps past the last row and visits each row once. Starting at Current + 1
            // thus tests the current row last, so a sole match is found again.
            const int P = (Start + K) % FFilteredRowCount;
            if (CellText(Column, FRowOrder[std::size_t(P)]).toUpper().startsWith(Prefix))
                return P;
        }
        return -1;
    };
    int Found;
    // Typing A, A, B goes to a row starting with A, then to the next such row, then searches for
    // "AB" from the current row on. If that fails the text becomes "B" and the selection stays
    // put.
    if (Key == FLastKey && FSearchText.size() <= 1) {
        Found = FindFrom(Current + 1, QString(Key));
        FSearchText = Key;
    } else {
        FSearchText += Key;
        Found = FindFrom(Current, FSearchText);
        if (Found < 0)
            FSearchText = FSearchText.right(1);
    }
    FLastKey = Key;
    // The search may have asked the owner for many cells; a failure among them is reported once,
    // after the loop.
    ReportDataError();
    if (Found >= 0)
        SelectCell(FActualColumn, Found, Qt::NoModifier);
}

void TDView::PageDownUp(int N)
{
    const int Visible = std::max((Layout().NowMaxHeight - FRowHeight) / FRowHeight, 1);
    // N is signed, so -1 pages up; the horizontal offset is kept and the selection is not touched.
    ScrollTo(GetImageOffset().x(), GetImageOffset().y() + N * Visible * FRowHeight);
}

void TDView::LineDownUp(int N)
{
    ScrollTo(GetImageOffset().x(), GetImageOffset().y() + N * FRowHeight);
}
