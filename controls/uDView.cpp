// The grid view's data side: columns, rows, filtering, sorting by several keys, selection,
// copying and settings.
#include "uDView.h"

#include "uDForm.h"
#include "uFindHook.h"
#include "uReport.h"
#include "uRWSettings.h"
#include "uSorts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFontInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Widths read from settings stay within what a screen can show.
constexpr int MaxColumnWidth = 32767;

// The first key gets no number, so the names run "SortBy", "SortBy1", "SortBy2".
QString KeySuffix(int K)
{
    return K == 0 ? QString() : QString::number(K);
}

} // namespace

// SortRows reverses the whole range after a pass, which also turns round what the passes for later
// keys have done. A key is therefore reversed only if its direction differs from the parity of the
// reversals still to come from the keys before it. For {descending, ascending} the flags are
// {true, true}: the second key is reversed twice and ends ascending, the first once and ends
// descending.
std::vector<bool> SortReverseFlags(const std::vector<TSortKey>& Keys)
{
    std::vector<bool> Flags;
    bool Parity = false;
    for (const TSortKey& Key : Keys) {
        const bool Flag = Key.Descending != Parity;
        Flags.push_back(Flag);
        Parity = Parity != Flag;
    }
    return Flags;
}

// Turns any list into a permutation of 0..Count-1, keeping the first use of each index where it
// stands. With Count 3, {2, 2, 7} is clamped to {2, 2, 2}; places 1 and 2 are repeats and take the
// unused indices 0 and 1, giving {2, 0, 1}. A count of zero or less gives an empty list, and the
// clamp to Count - 1 is then never reached.
std::vector<int> RepairColumnOrder(std::vector<int> Order, int Count)
{
    Order.resize(std::size_t(std::max(Count, 0)), 0);
    std::vector<char> Used(Order.size(), 0);
    std::vector<std::size_t> Repeated;
    for (std::size_t I = 0; I < Order.size(); ++I) {
        Order[I] = std::clamp(Order[I], 0, Count - 1);
        if (Used[std::size_t(Order[I])])
            Repeated.push_back(I);
        Used[std::size_t(Order[I])] = 1;
    }
    std::size_t Free = 0;
    for (std::size_t I : Repeated) {
        // This search cannot run past the end, because there are exactly as many repeats as unused
        // indices.
        while (Used[Free])
            ++Free;
        Order[I] = int(Free);
        Used[Free] = 1;
    }
    return Order;
}

TDView::TDView(QWidget* Parent) : TDImage(Parent)
{
    SetEnableZoom(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FCellFont = SystemMessageFont();
    setFont(FCellFont);
    FRowHeight = QFontMetrics(FCellFont).size(Qt::TextSingleLine, QStringLiteral("W")).height() + 5;
    OnFill = [this](QObject*) { PaintTable(); };
}

TDView::~TDView()
{
    // The dialog edits the filter: it goes first.
    delete FFindDialog.data();
}

// Keeps FColumnOrder a permutation of all column indices: removed columns drop out of it and new
// ones join at the end, so the order of the remaining columns survives. Sort keys on removed
// columns go too, since SortPass indexes FColumns with them unchecked.
void TDView::SetColumnCount(int Value)
{
    Value = std::max(Value, 0);
    FColumns.resize(std::size_t(Value));
    for (int I = FColumnCount; I < Value; ++I)
        FColumns[std::size_t(I)] = TColumn{QStringLiteral("<Empty>")};
    FColumnOrder.erase(std::remove_if(FColumnOrder.begin(), FColumnOrder.end(), [Value](int C) { return C >= Value; }),
                       FColumnOrder.end());
    for (int I = FColumnCount; I < Value; ++I)
        FColumnOrder.push_back(I);
    // Set only now, because both loops above start from the old count; when the count shrinks they
    // do nothing.
    FColumnCount = Value;
    std::erase_if(FSortKeys, [Value](const TSortKey& K) { return K.Column >= Value; });
    UpdateWidths();
    Invalidate();
}

// Index is the column's own number, not its place on screen. A width of 0 gives the column an
// equal share of the view's width, see UpdateWidths.
void TDView::SetColumn(int Index, const QString& Caption, int Width, TAlignment Alignment, bool Sortable, bool OwnDraw)
{
    if (Index < 0 || Index >= FColumnCount)
        return;
    TColumn& C = FColumns[std::size_t(Index)];
    C.Caption = Caption;
    C.Width = std::clamp(Width, 0, MaxColumnWidth);
    C.Alignment = Alignment;
    C.Click = Sortable;
    C.OwnDraw = OwnDraw;
    C.RealWidth = 0;
    UpdateWidths();
    Invalidate();
}

void TDView::AddColumn(const QString& Caption, int Width, TAlignment Alignment, bool Sortable, bool OwnDraw)
{
    SetColumnCount(FColumnCount + 1);
    SetColumn(FColumnCount - 1, Caption, Width, Alignment, Sortable, OwnDraw);
}

void TDView::AddColumns(const std::vector<TColumnDef>& Defs)
{
    for (const TColumnDef& D : Defs)
        AddColumn(D.Caption, D.Width, D.Alignment);
}

void TDView::SetAllSortable(bool Sortable)
{
    for (TColumn& C : FColumns)
        C.Click = Sortable;
    Invalidate();
}

// An unchanged count returns at once, without filtering or sorting again. When the contents change
// but the count does not, DataChanged is the call to use.
void TDView::SetRowCount(int Value)
{
    if (Value == FAllRowCount)
        return;
    ApplyRowCount(Value);
    Invalidate();
}

// Row arrays follow the new count; selection flags of the remaining rows survive.
void TDView::ApplyRowCount(int Value)
{
    Value = std::max(Value, 0);
    // Flags are indexed by data row, not by shown position, so sorting and filtering leave the
    // selection on the same rows.
    FSelectedRows.resize(std::size_t(Value), 0);
    FAllRowCount = Value;
    if (FActualRow >= Value)
        FActualRow = -1;
    FilterAndSort();
}

// The owner's row count, asked once before a paint, a visibility check or a width fit.
void TDView::AskRowCount()
{
    if (!OnGetRowCount)
        return;
    const int Count = OnGetRowCount(*this);
    if (Count != FAllRowCount)
        ApplyRowCount(Count);
}

// A failing data callback leaves its cell empty; the first message is kept for one report
// after the work at hand, never from inside a paint.
QString TDView::CellText(int Column, int Row, const QRect& Rect) const
{
    QString Data;
    // A missing handler or a cell out of range gives an empty text and no error.
    if (!OnGetData || Column < 0 || Column >= FColumnCount || Row < 0 || Row >= FAllRowCount)
        return Data;
    try {
        OnGetData(const_cast<TDView&>(*this), Data, Column, Row, Rect);
    } catch (const std::exception& E) {
        if (FDataError.isEmpty())
            FDataError = QString::fromUtf8(E.what());
        Data.clear();
    }
    return Data;
}

// Returns column numbers in display order, without the hidden ones.
std::vector<int> TDView::ShownColumns() const
{
    std::vector<int> Shown;
    for (int Index : FColumnOrder)
        if (FColumns[std::size_t(Index)].Visible)
            Shown.push_back(Index);
    return Shown;
}

// Position counts shown rows after filtering and sorting, and -1 stands for the header; FRowOrder
// translates it to the data row.
QString TDView::ShownCellText(int Column, int Position) const
{
    if (Column < 0 || Column >= FColumnCount || Position < -1 || Position >= FFilteredRowCount)
        return {};
    if (Position < 0)
        return FColumns[std::size_t(Column)].Caption;
    return CellText(Column, FRowOrder[std::size_t(Position)]);
}

// ShownColumn counts visible columns only, so it is an index into ShownColumns() and not into
// FColumnOrder.
QRect TDView::ShownCellRect(int ShownColumn, int Position) const
{
    const std::vector<int> Shown = ShownColumns();
    if (ShownColumn < 0 || ShownColumn >= int(Shown.size()))
        return {};
    int Left = 0;
    for (int I = 0; I < ShownColumn; ++I)
        Left += FColumns[std::size_t(Shown[std::size_t(I)])].RealWidth;
    // The header stays at the top while the rows scroll under it. With a row height of 20 and a
    // vertical offset of 30, position 2 lies at 3 * 20 - 30 = 30.
    const int Top = Position < 0 ? 0 : (Position + 1) * FRowHeight - OfsY();
    return {Left - OfsX(), Top, FColumns[std::size_t(Shown[std::size_t(ShownColumn)])].RealWidth, FRowHeight};
}

void TDView::ReportDataError()
{
    if (FDataError.isEmpty())
        return;
    const QString Message = FDataError;
    // Cleared before the message is posted, so that the next failure can be recorded. The timer's
    // lambda holds a copy of the text and does not touch the view, which may be gone by then.
    FDataError.clear();
    QTimer::singleShot(0, [Message] { ReportMessage(mlError, Message); });
}

// FRowOrder keeps every row: the accepted ones come first, FFilteredRowCount of them, and the
// rejected ones follow. If rows 1 and 4 of five pass, the order is {1, 4, 0, 2, 3} and the count
// is 2. It starts again from the natural order, so any earlier sort is lost and SortRows has to
// follow.
void TDView::FilterRows()
{
    FRowOrder.resize(std::size_t(FAllRowCount));
    std::iota(FRowOrder.begin(), FRowOrder.end(), 0);
    FFilteredRowCount = FAllRowCount;
    if (!FTextFilter || FTextFilter->IsEmpty())
        return;
    // One accepted cell is enough to keep a row, and hidden columns are searched as well.
    const auto Passes = [this](int Row) {
        for (int C = 0; C < FColumnCount; ++C)
            if (FTextFilter->Accept(CellText(C, Row)))
                return true;
        return false;
    };
    const auto End = std::stable_partition(FRowOrder.begin(), FRowOrder.end(), Passes);
    FFilteredRowCount = int(End - FRowOrder.begin());
}

// Sorts by the least important key first and the most important last. Each pass must be stable, so
// that rows equal in a later pass keep the order the earlier passes gave them. Only the filtered
// part at the front is sorted and reversed.
void TDView::SortRows()
{
    if (FFilteredRowCount < 2 || FSortKeys.empty())
        return;
    const std::vector<bool> Flags = SortReverseFlags(FSortKeys);
    for (int K = int(FSortKeys.size()) - 1; K >= 0; --K) {
        SortPass(FSortKeys[std::size_t(K)].Column);
        if (Flags[std::size_t(K)])
            std::reverse(FRowOrder.begin(), FRowOrder.begin() + FFilteredRowCount);
    }
}

// Sorts ascending in either way; SortRows does the reversing for descending keys.
void TDView::SortPass(int Column)
{
    if (OnColumnClick) {
        SortPassByHandler(Column);
        return;
    }
    // Each cell text is asked once per pass.
    QStringList Texts;
    Texts.reserve(FAllRowCount);
    // Texts are fetched for rejected rows too, because the comparison looks them up by data row
    // number.
    for (int Row = 0; Row < FAllRowCount; ++Row)
        Texts.append(CellText(Column, Row));
    std::stable_sort(FRowOrder.begin(), FRowOrder.begin() + FFilteredRowCount, [&Texts](int A, int B) {
        return QString::localeAwareCompare(Texts[A], Texts[B]) < 0;
    });
}

// The owner sorts; an order that is no longer the same rows (or an exception) is undone.
void TDView::SortPassByHandler(int Column)
{
    // The order before the call serves both to check the handler's result and to restore it.
    const std::vector<int> Before(FRowOrder.begin(), FRowOrder.begin() + FFilteredRowCount);
    // FSortBy names the column to sort by while the handler runs; it goes back to -1 afterwards,
    // also when the handler throws.
    FSortBy = Column;
    bool Broken = false;
    try {
        OnColumnClick(*this, FColumns[std::size_t(Column)]);
        // The handler may have changed the vector's length, so no more than what is there is
        // copied. Sorting both copies then compares which rows they hold, whatever their order.
        std::vector<int> After(FRowOrder.begin(), FRowOrder.begin() + std::min<std::size_t>(FRowOrder.size(), Before.size()));
        std::vector<int> Expected = Before;
        std::sort(After.begin(), After.end());
        std::sort(Expected.begin(), Expected.end());
        Broken = FRowOrder.size() != std::size_t(FAllRowCount) || After != Expected;
        if (Broken && FDataError.isEmpty())
            FDataError = QStringLiteral("The column sort of \"%1\" broke the row order; it was undone.")
                             .arg(FColumns[std::size_t(Column)].Caption);
    } catch (const std::exception& E) {
        Broken = true;
        if (FDataError.isEmpty())
            FDataError = QString::fromUtf8(E.what());
    }
    FSortBy = -1;
    if (Broken) {
        FRowOrder.resize(std::size_t(FAllRowCount));
        std::copy(Before.begin(), Before.end(), FRowOrder.begin());
    }
}

// The steps depend on each other: filtering rebuilds the row order and its count, sorting works
// within that count, and the anchor and the user area are then fitted to it.
void TDView::FilterAndSort()
{
    FilterRows();
    SortRows();
    FStartShift = std::clamp(FStartShift, 0, std::max(FFilteredRowCount - 1, 0));
    UpdateUserArea();
    ReportDataError();
}

// Sorts ascending by one column. A column out of range or not sortable leaves no key, which brings
// back the natural row order.
void TDView::SetSortBy(int Column)
{
    FSortKeys.clear();
    if (Column >= 0 && Column < FColumnCount && FColumns[std::size_t(Column)].Click)
        FSortKeys.push_back({Column, false});
    FilterAndSort();
    Invalidate();
}

// Keys on unknown or unsortable columns are dropped, and of several keys on one column the first
// counts. FSortKeys thus never holds more keys than there are columns.
void TDView::SetSortKeys(const std::vector<TSortKey>& Keys)
{
    FSortKeys.clear();
    for (const TSortKey& K : Keys) {
        const bool Valid = K.Column >= 0 && K.Column < FColumnCount && FColumns[std::size_t(K.Column)].Click;
        const bool Repeated = std::any_of(FSortKeys.begin(), FSortKeys.end(),
                                          [&K](const TSortKey& S) { return S.Column == K.Column; });
        if (Valid && !Repeated)
            FSortKeys.push_back(K);
    }
    FilterAndSort();
    Invalidate();
}

// A column is shown if at least one row has text in it, and the search stops at the first such
// row. All rows are asked, not just the filtered ones, so a filter does not hide columns. Without
// data every column is shown.
void TDView::UpdateVisibility()
{
    const bool AllVisible = !OnGetData || FAllRowCount == 0;
    for (int C = 0; C < FColumnCount; ++C) {
        bool Visible = AllVisible;
        for (int Row = 0; !Visible && Row < FAllRowCount; ++Row)
            Visible = !CellText(C, Row).isEmpty();
        FColumns[std::size_t(C)].Visible = Visible;
    }
}

// The share divides by all columns, hidden ones included. In a view 400 wide with three columns it
// is 133, which at zoom 1.5 becomes 199.5, rounded to 200; a set width of 80 becomes 120.
void TDView::UpdateWidths()
{
    const int Share = FColumnCount > 0 ? width() / FColumnCount : 0;
    for (TColumn& C : FColumns)
        C.RealWidth = int(std::lround((C.Width > 0 ? C.Width : Share) * FGridZoom));
    UpdateUserArea();
}

// The user area holds the table in content pixels at the view's zoom.
void TDView::UpdateUserArea()
{
    int Width = 0;
    for (const TColumn& C : FColumns)
        if (C.Visible)
            Width += C.RealWidth;
    // Counts the header as one more line and multiplies in 64 bits, as many rows would overflow an
    // int.
    const qint64 Height = qint64(FFilteredRowCount + 1) * FRowHeight;
    const double Z = Zoom();
    // Real widths and row heights already include the zoom, so they are divided by it here. The 1
    // is taken off because a QRect built from two points includes its bottom right one: 300 pixels
    // at zoom 2 give 150, so the last is 149.
    const int UserW = int(std::ceil(std::max(Width, 1) / Z)) - 1;
    const int UserH = int(std::ceil(double(std::min<qint64>(Height, INT_MAX / 2)) / Z)) - 1;
    SetUserArea(QRect(QPoint(0, 0), QPoint(std::max(UserW, 0), std::max(UserH, 0))));
}

void TDView::DataChanged()
{
    AskRowCount();
    // Needed even if AskRowCount has just done it, since the contents may have changed under an
    // equal count. Visibility comes next and widths last, because the user area adds up visible
    // columns only.
    FilterAndSort();
    UpdateVisibility();
    UpdateWidths();
    ReportDataError();
    Invalidate();
    // Readers drop the cells they know and ask again.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent Event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&Event);
    }
}

void TDView::SetZoom(double Value)
{
    TDImage::SetZoom(Value);
    FGridZoom = Zoom();
    QFont Font = SystemMessageFont();
    // Scaled from the system font each time, not from the current cell font, so rounding does not
    // build up over repeated zooming. QFontInfo gives the pixel size even when the font was set in
    // points, and setPixelSize needs at least 1.
    Font.setPixelSize(std::max(int(std::lround(QFontInfo(Font).pixelSize() * FGridZoom)), 1));
    FCellFont = Font;
    FRowHeight = QFontMetrics(FCellFont).size(Qt::TextSingleLine, QStringLiteral("W")).height() + 5;
    UpdateWidths();
}

int TDView::CellWidth(const QString& Text) const
{
    return std::max(QFontMetrics(FCellFont).horizontalAdvance(Text) + 16, 3);
}

int TDView::IdealHeight() const
{
    return (FAllRowCount + 1) * FRowHeight + ScrollBarExtent() + 2;
}

// Measures every row of the visible columns, not the captions. The result is stored as the set
// width, so these columns no longer take an equal share of the view.
void TDView::OptimalColumnsWidth()
{
    AskRowCount();
    const QFontMetrics Metrics(FCellFont);
    for (int C = 0; C < FColumnCount; ++C) {
        TColumn& Column = FColumns[std::size_t(C)];
        if (!Column.Visible)
            continue;
        int Widest = 3;
        for (int Row = 0; Row < FAllRowCount; ++Row)
            Widest = std::max(Widest, Metrics.horizontalAdvance(CellText(C, Row)));
        Column.Width = Widest;
    }
    UpdateWidths();
    ReportDataError();
    Invalidate();
}

// Searches the shown rows one by one; -1 means the row is filtered out or does not exist.
int TDView::PositionOfRow(int Row) const
{
    for (int P = 0; P < FFilteredRowCount; ++P)
        if (FRowOrder[std::size_t(P)] == Row)
            return P;
    return -1;
}

// Value is a data row, and -1 means no row. A row that is filtered out becomes the actual one
// without any scrolling.
void TDView::SetActualRow(int Value)
{
    if (Value == FActualRow || Value < -1 || Value >= FAllRowCount)
        return;
    FActualRow = Value;
    const int Position = PositionOfRow(Value);
    if (Position >= 0)
        ScrollToCell(FActualColumn, Position);
    Invalidate();
}

// Unlike SetActualRow, Index is a place in the sorted order. The row is added to the selection and
// the others stay selected.
void TDView::SelectRow(int Index)
{
    if (Index < 0 || Index >= FAllRowCount || Index >= int(FRowOrder.size()))
        return;
    FActualRow = FRowOrder[std::size_t(Index)];
    FSelectedRows[std::size_t(FActualRow)] = 1;
    if (OnCellClick)
        OnCellClick(*this, -1, Index, Qt::NoModifier);
    Invalidate();
}

// Rows that the filter hides are selected as well. The handler gets -1 for column and position, as
// no single cell is meant.
void TDView::SelectAll()
{
    std::fill(FSelectedRows.begin(), FSelectedRows.end(), 1);
    if (OnCellClick)
        OnCellClick(*this, -1, -1, Qt::NoModifier);
    Invalidate();
}

void TDView::DeselectAll()
{
    std::fill(FSelectedRows.begin(), FSelectedRows.end(), 0);
    if (OnCellClick)
        OnCellClick(*this, -1, -1, Qt::NoModifier);
    Invalidate();
}

void TDView::SelectInvert()
{
    for (char& S : FSelectedRows)
        S = !S;
    if (OnCellClick)
        OnCellClick(*this, -1, -1, Qt::NoModifier);
    Invalidate();
}

// Includes selected rows that the filter hides, so it can exceed the number of lines in
// SelectionText.
int TDView::SelCount() const
{
    return int(std::count(FSelectedRows.begin(), FSelectedRows.end(), 1));
}

// A plain click clears all flags first, so the toggle below always selects; with Ctrl the toggle
// can also deselect. Shift selects from the anchor to the position and leaves the anchor alone:
// with the anchor at 2, a Shift click on 5 selects 2 to 5, and one on 0 then selects 0 to 2. Ctrl
// with Shift adds the range to what is selected.
void TDView::SelectCell(int Column, int Position, Qt::KeyboardModifiers Shift)
{
    if (Position < 0 || Position >= FFilteredRowCount)
        return;
    if (!Shift.testFlag(Qt::ControlModifier))
        std::fill(FSelectedRows.begin(), FSelectedRows.end(), 0);
    if (Shift.testFlag(Qt::ShiftModifier) && FActualRow >= 0) {
        // The anchor may be stale after filtering: it stays inside the shown rows.
        const int Anchor = std::clamp(FStartShift, 0, FFilteredRowCount - 1);
        for (int P = std::min(Anchor, Position); P <= std::max(Anchor, Position); ++P)
            FSelectedRows[std::size_t(FRowOrder[std::size_t(P)])] = 1;
    } else {
        FStartShift = Position;
        char& Flag = FSelectedRows[std::size_t(FRowOrder[std::size_t(Position)])];
        Flag = !Flag;
    }
    FActualRow = FRowOrder[std::size_t(Position)];
    FActualColumn = Column;
    if (OnCellClick)
        OnCellClick(*this, Column, Position, Shift);
    ScrollToCell(Column, Position);
    Invalidate();
}

// Shows the cell from 24 pixels left of its column to its right edge, and the row with the line
// above it (the header).
void TDView::ScrollToCell(int DisplayColumn, int Position)
{
    // DisplayColumn is an index into FColumnOrder and counts hidden columns too. With visible
    // widths 100, 50 and 80, the third column spans 150 to 230 and Left becomes 126.
    int Left = 0, Right = 0;
    if (DisplayColumn >= 0 && DisplayColumn < FColumnCount) {
        for (int D = 0; D <= DisplayColumn; ++D) {
            const TColumn& C = FColumns[std::size_t(FColumnOrder[std::size_t(D)])];
            if (!C.Visible)
                continue;
            Left = Right;
            Right += C.RealWidth;
        }
        Left = std::max(Left - 24, 0);
    } else {
        // Without a valid column the rectangle starts at the present horizontal offset, so only
        // the row matters.
        Left = Right = OfsX();
    }
    // The header takes the first line, so a row begins one line below this. With a row height of
    // 20, position 3 lies at 80 to 99 and the rectangle covers 60 to 99.
    const int Top = Position * FRowHeight;
    OffsetOnRect(QRect(QPoint(Left, Top), QPoint(std::max(Right - 1, Left), Top + 2 * FRowHeight - 1)));
}

// Follows the screen: rows in sorted order, columns in display order, with hidden columns and
// filtered rows left out. Cells are separated by tabs and every row ends in a line break, the last
// one too.
QString TDView::SelectionText() const
{
    QString Text;
    for (int P = 0; P < FFilteredRowCount; ++P) {
        const int Row = FRowOrder[std::size_t(P)];
        if (!FSelectedRows[std::size_t(Row)])
            continue;
        QStringList Cells;
        for (int Column : FColumnOrder)
            if (FColumns[std::size_t(Column)].Visible)
                Cells.append(CellText(Column, Row));
        Text += Cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return Text;
}

void TDView::CopySelection()
{
    const QString Text = SelectionText();
    // Comes before the test for empty text, so a failing data handler is reported even if nothing
    // is copied; the clipboard then keeps its contents.
    ReportDataError();
    if (!Text.isEmpty())
        QApplication::clipboard()->setText(Text);
}

// The filter is created once and kept, so a dialog opened later works on the same one. The dialog
// holds a reference to it, which is why the destructor deletes the dialog first.
void TDView::Find()
{
    const TFindHook& Hook = FindHook();
    if (!Hook.CreateFilter || !Hook.ShowFindDialog)
        return;
    if (!FTextFilter) {
        FTextFilter = Hook.CreateFilter();
        if (!FTextFilter)
            return;
        FTextFilter->OnUpdate = [this] {
            FilterAndSort();
            Invalidate();
        };
    }
    if (FFindDialog) {
        FFindDialog->show();
        FFindDialog->raise();
        FFindDialog->activateWindow();
        return;
    }
    FFindDialog = Hook.ShowFindDialog(*FTextFilter, this);
}

// The number of columns and their sortable flags are not stored, so the columns must be set up
// before loading.
void TDView::Serialize(TRWSettings& IniFile, bool Save)
{
    const QWidget* Parent = parentWidget();
    const QString Section = Parent ? Parent->objectName() + '.' + objectName() : objectName();
    // Erased before anything is written, or entries of a longer earlier key list would remain.
    if (Save)
        IniFile.EraseSection(Section);
    TDImage::Serialize(IniFile, Save);
    int Count = Save ? int(FSortKeys.size()) : 1;
    IniFile.RWNum(Section, QStringLiteral("SortByCount"), Count, Save);
    // No two keys share a column, so more keys than columns make no sense; this also bounds the
    // vector for whatever count was read.
    Count = std::clamp(Count, 0, FColumnCount);
    std::vector<TSortKey> Keys(static_cast<std::size_t>(Count));
    for (int K = 0; K < Count; ++K) {
        TSortKey& Key = Keys[std::size_t(K)];
        if (Save || K < int(FSortKeys.size()))
            Key = FSortKeys[std::size_t(K)];
        IniFile.RWNum(Section, QStringLiteral("SortBy") + KeySuffix(K), Key.Column, Save);
        IniFile.RWBool(Section, QStringLiteral("SortBySwap") + KeySuffix(K), Key.Descending, Save);
    }
    // Read into a copy, because stored indices may be repeated or out of range; FColumnOrder only
    // receives the repaired list.
    std::vector<int> Order = FColumnOrder;
    for (int J = 0; J < FColumnCount; ++J) {
        IniFile.RWNum(Section, QStringLiteral("Width") + QString::number(J), FColumns[std::size_t(J)].Width, Save);
        IniFile.RWNum(Section, QStringLiteral("Order") + QString::number(J), Order[std::size_t(J)], Save);
    }
    if (Save)
        return;
    for (TColumn& C : FColumns)
        C.Width = std::clamp(C.Width, 0, MaxColumnWidth);
    FColumnOrder = RepairColumnOrder(Order, FColumnCount);
    // Checks the loaded keys against the present columns, then filters and sorts again.
    SetSortKeys(Keys);
    UpdateWidths();
}
