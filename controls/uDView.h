// The grid view: a table drawn on demand from its owner's data, with sortable, movable and
// resizable columns, sorting by several keys, a text filter, row selection with Shift and Ctrl,
// incremental search, copying and its state kept in the settings.
#pragma once

#include "uDImage.h"
#include "uMultiLineText.h"
#include "uRowFilter.h"

#include <QPointer>

#include <memory>
#include <vector>

// What the mouse is over: nothing, a data row, a header cell, a column boundary in the header.
enum TViewAction { vaNone, vaRow, vaColumnClick, vaColumnResize };

struct TColumn {
    QString Caption;
    int Width = 64;      // designed width at zoom 1; 0 shares the control width equally
    int MaxWidth = 3;    // widest cell text seen at the last paint + 6
    int RealWidth = 0;   // width on screen
    TAlignment Alignment = taLeftJustify;
    bool Click = true;   // sortable by clicking the header
    bool Visible = true;
    bool OwnDraw = false;  // the owner draws the cell in OnGetData
};

using TColumns = std::vector<TColumn>;

class TDView;

using TOnGetRowCount = std::function<int(TDView& Sender)>;
// Data receives the cell text of ColIndex (a column index) and RowIndex (a data row); Rect is the
// cell inside the grid lines, for owners that draw.
using TOnGetData = std::function<void(TDView& Sender, QString& Data, int ColIndex, int RowIndex, const QRect& Rect)>;
using TLVColumnClickEvent = std::function<void(TDView& Sender, const TColumn& Column)>;
// ColumnIndex is a display position (-1 for keys and whole rows), RowIndex a row position.
using TOnCellClick = std::function<void(TDView& Sender, int ColumnIndex, int RowIndex, Qt::KeyboardModifiers Shift)>;

// One sort key: a column index and its direction.
struct TSortKey {
    int Column = 0;
    bool Descending = false;
    friend bool operator==(const TSortKey&, const TSortKey&) = default;
};

// The reverse flag of each sort pass, most significant key first: the passes run from the least
// significant key, and each reversal also turns the order of the keys already sorted.
std::vector<bool> SortReverseFlags(const std::vector<TSortKey>& Keys);
// Column order read from settings made whole: each entry clamped into 0 .. Count - 1, a repeated
// one replaced by the lowest index not yet used.
std::vector<int> RepairColumnOrder(std::vector<int> Order, int Count);

class TDView : public TDImage {
public:
    explicit TDView(QWidget* Parent = nullptr);
    ~TDView() override;

    int ColumnCount() const { return FColumnCount; }
    void SetColumnCount(int Value);
    const TColumns& Columns() const { return FColumns; }
    void SetColumn(int Index, const QString& Caption, int Width, TAlignment Alignment, bool Sortable, bool OwnDraw);
    void AddColumn(const QString& Caption, int Width, TAlignment Alignment = taLeftJustify, bool Sortable = true,
                   bool OwnDraw = false);
    struct TColumnDef {
        QString Caption;
        int Width;
        TAlignment Alignment;
    };
    void AddColumns(const std::vector<TColumnDef>& Defs);
    void SetAllSortable(bool Sortable);
    // Column index shown at each display position.
    const std::vector<int>& ColumnOrder() const { return FColumnOrder; }

    int RowCount() const { return FAllRowCount; }
    void SetRowCount(int Value);
    int FilteredRowCount() const { return FFilteredRowCount; }
    // Data row shown at each position; the first FilteredRowCount entries pass the filter.
    std::vector<int>& RowOrder() { return FRowOrder; }
    const std::vector<char>& SelectedRows() const { return FSelectedRows; }
    int ActualRow() const { return FActualRow; }
    void SetActualRow(int Value);
    int RowHeight() const { return FRowHeight; }

    // The sort keys, most significant first.
    const std::vector<TSortKey>& SortKeys() const { return FSortKeys; }
    // The key being sorted while OnColumnClick runs.
    int SortBy() const { return FSortBy; }
    // Sorts by one column ascending; a column that does not exist or is not sortable: no sorting.
    void SetSortBy(int Column);
    // Replaces the keys; keys of missing or unsortable columns and repeated keys are dropped.
    void SetSortKeys(const std::vector<TSortKey>& Keys);

    // The filter the rows pass; the view does not own one set here.
    TRowFilter* TextFilter() const { return FTextFilter.get(); }

    void OptimalColumnsWidth();
    void SelectRow(int Index);
    void SelectAll();
    void DeselectAll();
    void SelectInvert();
    int SelCount() const;
    // Selects at a row position as a click with Shift does (see the view's selection rules).
    void SelectCell(int Column, int Position, Qt::KeyboardModifiers Shift);
    // After the owner changed its data: filter, sort, column visibility, widths, repaint.
    void DataChanged();
    int CellWidth(const QString& Text) const;
    int IdealHeight() const;
    // The selected rows as tab-separated text, each row ended by CR LF; empty when none.
    QString SelectionText() const;
    void CopySelection();
    // Opens the find dialog on the view's filter, made on first use; one dialog per view.
    void Find();
    QWidget* FindDialog() const { return FFindDialog; }

    void Serialize(TRWSettings& IniFile, bool Save);

    // The font the cell that OnGetData is asked for while painting is drawn in; it starts as
    // the grid's font for every cell, so an owner may strike out or embolden one cell's text.
    QFont& CellDrawFont() { return FDrawFont; }

    void SetZoom(double Value) override;
    void PageDownUp(int N) override;
    void LineDownUp(int N) override;

    // The columns shown, by column index in their shown order.
    std::vector<int> ShownColumns() const;
    // The text of the cell in Column (an index) at row Position; a Position of -1 is the
    // header. Empty outside the table.
    QString ShownCellText(int Column, int Position) const;
    // Where that cell lies in client coordinates, as painted at the present scroll position.
    QRect ShownCellRect(int ShownColumn, int Position) const;

    // Hit test at a client point: the action and (through the pointers) the column display
    // position and row position.
    TViewAction HitTest(int X, int Y, int* Column = nullptr, int* Row = nullptr) const;

    TOnGetRowCount OnGetRowCount;
    TOnGetData OnGetData;
    TLVColumnClickEvent OnColumnClick;
    TOnCellClick OnCellClick;
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    struct TTextJob;

    // Data (uDView.cpp).
    void AddColumnSlot();
    void ApplyRowCount(int Value);
    void AskRowCount();
    QString CellText(int Column, int Row, const QRect& Rect = {}) const;
    void ReportDataError();
    void FilterRows();
    void SortRows();
    void FilterAndSort();
    void SortPass(int Column);
    void SortPassByHandler(int Column);
    void UpdateVisibility();
    void UpdateWidths();
    void UpdateUserArea();
    int PositionOfRow(int Row) const;
    void ScrollToCell(int DisplayColumn, int Position);

    // Painting (uDView_Paint.cpp).
    void PaintTable();
    void PaintColumn(int DisplayColumn, int X, std::vector<TTextJob>& Jobs);
    void PaintHeader(int DisplayColumn, int X, std::vector<TTextJob>& Jobs);
    void PaintTexts(const std::vector<TTextJob>& Jobs);
    TColor RowBackground(int Position) const;

    // Input (uDView_Input.cpp).
    void UpdateHit(int X, int Y);
    void HeaderClick(int DisplayColumn, Qt::KeyboardModifiers Shift);
    void MoveColumn(int From, int To);
    void MoveCurrent(int Position, Qt::KeyboardModifiers Shift);
    bool NavigationKey(QKeyEvent* Event);
    void MoveByKey(int Key, Qt::KeyboardModifiers Shift);
    void ScrollByKey(int Key);
    void IncrementalSearch(const QString& Typed);

    int ColumnMove = -1;
    int ColumnMoveX = 0;
    int ColumnMoveW = 0;
    QChar FLastKey;
    QString FSearchText;
    bool BDown = false;
    int DragColumn = -1;
    int DragFrom = 0;
    int FRowHeight = 16;
    int HotRow = -1;
    int HotColumn = -1;
    int FStartShift = 0;
    int FColumnCount = 0;
    int FAllRowCount = 0;
    int FFilteredRowCount = 0;
    int FActualRow = -1;
    int FActualColumn = -1;
    TColumns FColumns;
    std::vector<int> FColumnOrder;
    std::vector<int> FRowOrder;
    std::vector<char> FSelectedRows;
    std::vector<TSortKey> FSortKeys;
    int FSortBy = -1;
    std::unique_ptr<TRowFilter> FTextFilter;
    QPointer<QWidget> FFindDialog;
    TViewAction Where = vaNone;
    TViewAction LWhere = vaNone;
    int IX = -1;
    int IY = -1;
    double FGridZoom = 1;
    QFont FCellFont;
    QFont FDrawFont;
    // The first failure of the data callback since the last report.
    mutable QString FDataError;
    QString FHint;
};
