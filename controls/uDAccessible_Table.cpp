// The grid view's accessibility interface: the table, and one interface per header and data
// cell, made when asked for and dropped when the view's data change.
#include "uDAccessible_Table.h"

#include "uDView.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace {

// The view's rows and columns as the reader counts them: rows by shown position, columns by
// shown position; row -1 is the header.
struct TCellPlace {
    int Row;
    int Column;
    // Compares the row first, then the column, which lets the place serve as the key of the
    // table's cell map.
    auto operator<=>(const TCellPlace&) const = default;
};

class TTableAccessible;

// One header or data cell. It keeps only its place and asks the view for text, rectangle and state
// at each query, so it follows scrolling by itself. After a change of filter or order the same
// place may show another row.
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TCellAccessible(TDView* View, TTableAccessible* Table, TCellPlace Place) : FView(View), FTable(Table), FPlace(Place) {}

    bool isValid() const override;
    // A cell has no QObject of its own; readers reach the widget through parent().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FView ? FView->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text T) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return FPlace.Row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FPlace.Column; }
    int rowIndex() const override { return FPlace.Row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    // Turns the shown position into the view's own column number, or -1 when fewer columns are
    // shown now. FView must not be null.
    int Column() const;

    // Becomes null when the view is destroyed, which isValid() tests before anything else.
    QPointer<TDView> FView;
    // A plain pointer is enough because the table deletes its cells in its destructor.
    TTableAccessible* FTable;
    TCellPlace FPlace;
};

class TTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TTableAccessible(TDView* View) : QAccessibleWidget(View, QAccessible::Table) {}
    ~TTableAccessible() override { DropCells(); }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    // The children are the header cells, then the data cells row by row.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    QAccessibleInterface* child(int Index) const override
    {
        // The header is row -1, hence the subtraction: with 3 columns, child 1 is header column 1,
        // and child 7 is row 7 / 3 - 1 = 1, column 7 % 3 = 1. Testing Columns first avoids a
        // division by zero.
        const int Columns = columnCount();
        return Columns > 0 && Index >= 0 ? Cell({Index / Columns - 1, Index % Columns}) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        const QAccessibleTableCellInterface* C = Child ? const_cast<QAccessibleInterface*>(Child)->tableCellInterface() : nullptr;
        // The inverse of child(): row 1, column 1 of 3 columns gives (1 + 1) * 3 + 1 = 7. A cell
        // of another table gives -1.
        return C && C->table() == this ? (C->rowIndex() + 1) * columnCount() + C->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override
    {
        // X and Y are screen coordinates; the rest of the method works in the view's own.
        const QPoint P = View()->mapFromGlobal(QPoint(X, Y));
        if (!View()->rect().contains(P))
            return nullptr;
        // The header takes the first RowHeight pixels and does not scroll. Below it the scroll
        // offset is added: with rows of 20 pixels and an offset of 30, y = 45 gives 75 / 20 - 1 =
        // row 2. A point below the last row gives a row that Cell() refuses.
        const int Row = P.y() < View()->RowHeight() ? -1 : (P.y() + View()->OfsY()) / View()->RowHeight() - 1;
        for (int Column = 0; Column < columnCount(); ++Column) {
            // The header cell's left and right edges serve for every row of its column, so only x
            // is compared.
            const QRect Header = View()->ShownCellRect(Column, -1);
            if (P.x() >= Header.left() && P.x() <= Header.right())
                return Cell({Row, Column});
        }
        return nullptr;
    }

    QAccessibleInterface* cellAt(int Row, int Column) const override { return Cell({Row, Column}); }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int Column) const override
    {
        // Column is a shown position, while ShownCellText wants the view's own column number; row
        // -1 asks for the heading.
        const std::vector<int> Shown = View()->ShownColumns();
        return Column >= 0 && Column < int(Shown.size()) ? View()->ShownCellText(Shown[std::size_t(Column)], -1) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return int(View()->ShownColumns().size()); }
    int rowCount() const override { return View()->FilteredRowCount(); }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> Cells;
        // Selection goes by whole rows, so each selected row contributes one cell for each shown
        // column.
        for (int Row : selectedRows())
            for (int Column = 0; Column < columnCount(); ++Column)
                Cells.append(Cell({Row, Column}));
        return Cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> Rows;
        for (int Position = 0; Position < rowCount(); ++Position)
            if (isRowSelected(Position))
                Rows.append(Position);
        return Rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int Position) const override
    {
        if (Position < 0 || Position >= rowCount())
            return false;
        // The selection flags are kept by data row, not by shown position. With a row order of 4,
        // 1, 7, position 2 reads the flag of row 7.
        return View()->SelectedRows()[std::size_t(View()->RowOrder()[std::size_t(Position)])] != 0;
    }
    bool selectRow(int Position) override
    {
        if (Position < 0 || Position >= rowCount())
            return false;
        // Hands over the shown position itself, without the mapping through RowOrder() that
        // isRowSelected needs. True means that the position was in range and the call was made.
        View()->SelectCell(-1, Position, Qt::NoModifier);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The old places may now stand for other content, so all cells go and are made again on
    // demand. Pointers to cells handed out earlier are invalid after this.
    void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

    TDView* View() const { return static_cast<TDView*>(widget()); }

private:
    QAccessibleInterface* Cell(TCellPlace Place) const
    {
        // The one range check behind child(), childAt() and cellAt(); row -1 is allowed for the
        // header.
        if (Place.Row < -1 || Place.Row >= rowCount() || Place.Column < 0 || Place.Column >= columnCount())
            return nullptr;
        auto Found = FCells.find(Place);
        if (Found == FCells.end()) {
            auto* Made = new TCellAccessible(View(), const_cast<TTableAccessible*>(this), Place);
            // Registering hands the cell to Qt's accessibility cache, which owns it from then on;
            // the map keeps the id alone. The same place therefore yields the same interface until
            // DropCells().
            Found = FCells.emplace(Place, QAccessible::registerAccessibleInterface(Made)).first;
        }
        return QAccessible::accessibleInterface(Found->second);
    }
    void DropCells()
    {
        // Deleting by id frees the interface and removes it from Qt's cache; a plain delete would
        // leave a stale entry there.
        for (const auto& [Place, Id] : FCells)
            QAccessible::deleteAccessibleInterface(Id);
        FCells.clear();
    }

    // Mutable because the const queries fill it on demand.
    mutable std::map<TCellPlace, QAccessible::Id> FCells;
};

bool TCellAccessible::isValid() const
{
    // The null test comes first, since the other two use the view. Row 9 becomes invalid when a
    // filter leaves 5 rows, while header row -1 stays valid even with none.
    return FView && FPlace.Row < FView->FilteredRowCount() && Column() >= 0;
}

QAccessibleInterface* TCellAccessible::parent() const
{
    return FTable;
}

QAccessibleInterface* TCellAccessible::table() const
{
    return FTable;
}

int TCellAccessible::Column() const
{
    const std::vector<int> Shown = FView->ShownColumns();
    return FPlace.Column < int(Shown.size()) ? Shown[std::size_t(FPlace.Column)] : -1;
}

QString TCellAccessible::text(QAccessible::Text T) const
{
    if (!isValid() || (T != QAccessible::Name && T != QAccessible::Value))
        return {};
    // Name and value are the same text. The column is the view's own number here, but the row is
    // the shown position.
    return FView->ShownCellText(Column(), FPlace.Row);
}

QRect TCellAccessible::rect() const
{
    if (!isValid())
        return {};
    // Unlike ShownCellText, ShownCellRect takes the shown position of the column; mixing up the
    // two numbers picks the wrong column once they differ.
    const QRect R = FView->ShownCellRect(FPlace.Column, FPlace.Row);
    return QRect(FView->mapToGlobal(R.topLeft()), R.size());
}

QAccessible::State TCellAccessible::state() const
{
    QAccessible::State State;
    if (!isValid())
        return State;
    State.selectable = FPlace.Row >= 0;
    State.selected = isSelected();
    const QRect Client = FView->rect();
    // A cell scrolled out of the client area stays valid and is only reported as invisible.
    State.invisible = !FView->isVisible() || !Client.intersects(FView->ShownCellRect(FPlace.Column, FPlace.Row));
    return State;
}

bool TCellAccessible::isSelected() const
{
    // The order matters: isValid() makes sure the view still exists before the table reads its
    // selection.
    return isValid() && FPlace.Row >= 0 && FTable->isRowSelected(FPlace.Row);
}

QList<QAccessibleInterface*> TCellAccessible::columnHeaderCells() const
{
    if (!isValid() || FPlace.Row < 0)
        return {};
    return {FTable->cellAt(-1, FPlace.Column)};
}

} // namespace

QAccessibleInterface* NewTableAccessible(TDView* View)
{
    return new TTableAccessible(View);
}
