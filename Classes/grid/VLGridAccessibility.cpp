#include "VLGridAccessibility.h"

#include "VLAccessibleChildCache.h"
#include "VLAccessibleLeaf.h"
#include "VLAccessibleTableCell.h"
#include "VLControlsAccessibility.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLTableHeaderView.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTextGridCell.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

// A grid drawn as a virtual canvas lays out its rows and columns in canvas
// coordinates; the accessible rectangles and hit tests are in the widget's.
QPointF gridCanvasOrigin(const VLGridView *grid)
{
    const auto *canvas = dynamic_cast<const VLVirtualCanvasView *>(grid);
    return canvas ? canvas->canvasOrigin() : QPointF();
}

class VLGridAccessibleTable;

// The title of a column; empty past the last column.
QString gridAccessibleColumnTitle(const VLGridView *grid, int column)
{
    return grid ? grid->accessibleColumnTitle(column) : QString();
}

// The rows a screen reader meets: the grid's rows times the rows each reads
// as (the usage grid's detail rows), no more than an index can count.
int gridAccessibleRowCount(const VLGridView *grid)
{
    if (!grid)
        return 0;
    return int(std::clamp<qint64>(grid->rowCount() * std::max<qint64>(0, grid->accessibleRowsPerRow()), 0, INT_MAX));
}

int gridAccessibleColumnCount(const VLGridView *grid)
{
    return grid ? int(std::clamp<qint64>(grid->columnCount(), 0, INT_MAX)) : 0;
}

// The grid row an accessible row belongs to, whose selection it shares.
qint64 gridAccessibleGridRow(const VLGridView *grid, int row)
{
    return row / std::max<qint64>(1, grid->accessibleRowsPerRow());
}

bool gridAccessibleRowSelected(const VLGridView *grid, int row)
{
    return row >= 0 && grid->selectedRows().count(gridAccessibleGridRow(grid, row)) > 0;
}

// The task of a row whose outline a screen reader tells: a task row of a
// grid that reads one row per task.
const VLTask *gridAccessibleTask(const VLGridView *grid, int row)
{
    if (!grid || grid->accessibleRowsPerRow() != 1 || row < 0)
        return nullptr;
    return dynamic_cast<const VLTask *>(grid->entryAtIndex(row));
}

// The column that shows a task's place in the outline.
bool gridAccessibleIsOutlineColumn(const VLGridView *grid, int column)
{
    const VLTextGridCell *cell = grid ? grid->dataCellAtIndex(column) : nullptr;
    return cell && (cell->identifier() == VLTaskNameForDisclosure || cell->identifier() == VLTaskName);
}

// The state of a part of the grid (a cell, a column title): invalid once
// the grid has lost the part, else selectable.
QAccessible::State gridAccessiblePartState(bool valid)
{
    QAccessible::State state;
    state.invalid = !valid;
    state.selectable = valid;
    return state;
}

// The title of one column in the grid's header, a child of the table after
// its cells; it answers nothing once the grid has fewer columns.
class VLGridAccessibleHeaderCell : public VLAccessibleLeaf
{
public:
    VLGridAccessibleHeaderCell(VLGridView *grid, int column)
        : VLAccessibleLeaf(grid)
        , m_column(column)
    {
    }

    int column() const { return m_column; }
    bool isValid() const override { return grid() && m_column >= 0 && m_column < gridAccessibleColumnCount(grid()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? gridAccessibleColumnTitle(grid(), m_column) : QString();
    }
    // The column's part of the header view, which shares the grid's
    // horizontal coordinates; just above the rows when there is none.
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRectF column = grid()->rectForColumn(m_column).translated(-gridCanvasOrigin(grid()).x(), 0);
        if (const QWidget *header = grid()->headerView(); header && header->isVisible()) {
            const QPoint origin = header->mapToGlobal(QPoint(int(std::floor(column.left())), 0));
            return QRect(origin, QSize(int(std::ceil(column.width())), header->height()));
        }
        const int height = int(std::ceil(grid()->headerHeight()));
        const QPoint origin = grid()->mapToGlobal(QPoint(int(std::floor(column.left())), -height));
        return QRect(origin, QSize(int(std::ceil(column.width())), height));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state = gridAccessiblePartState(isValid());
        if (state.invalid)
            return state;
        state.selected = grid()->selectedCols().count(m_column) > 0;
        const QRectF visible = grid()->visibleRect();
        const QRectF column = grid()->rectForColumn(m_column).translated(-gridCanvasOrigin(grid()).x(), 0);
        state.invisible = column.right() <= visible.left() || column.left() >= visible.right();
        state.offscreen = state.invisible;
        return state;
    }

private:
    VLGridView *grid() const { return static_cast<VLGridView *>(m_view.data()); }

    int m_column;
};

// One cell, by its row and column; it answers nothing once the grid has
// fewer rows or columns than it names.
class VLGridAccessibleCell : public VLAccessibleTableCell
{
public:
    using VLAccessibleTableCell::VLAccessibleTableCell;

    bool isValid() const override
    {
        return grid() && m_row >= 0 && m_column >= 0 && m_row < gridAccessibleRowCount(grid())
            && m_column < gridAccessibleColumnCount(grid());
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            return grid()->accessibleTextForCell(m_row, m_column);
        case QAccessible::Description: {
            // The outline column tells the task's level; a screen reader
            // says it with the column's title.
            const QString title = gridAccessibleColumnTitle(grid(), m_column);
            const VLTask *task = outlineTask();
            if (!task)
                return title;
            const QString level = VLLocalizedString(QStringLiteral("VLAccessibilityStrings"),
                QStringLiteral("OutlineLevel")).arg(task->outlineLevel());
            return title.isEmpty() ? level : title + QStringLiteral(", ") + level;
        }
        default:
            return QString();
        }
    }
    // The task whose outline the cell shows: in the task name column.
    const VLTask *outlineTask() const
    {
        return isValid() && gridAccessibleIsOutlineColumn(grid(), m_column) ? gridAccessibleTask(grid(), m_row)
                                                                            : nullptr;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // Whole pixels only for what lies near the widget (a cell far out on
        // a huge canvas would overflow them).
        const QRectF cell = grid()->rectForCellAtRow(m_row, m_column).translated(-gridCanvasOrigin(grid()));
        const QRect local = cell.intersected(QRectF(-1e6, -1e6, 2e6, 2e6)).toAlignedRect();
        return QRect(grid()->mapToGlobal(local.topLeft()), local.size());
    }
    // A task's name is an item of the outline, with its level and, for a
    // summary, whether its subtasks show.
    QAccessible::Role role() const override { return outlineTask() ? QAccessible::TreeItem : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state = gridAccessiblePartState(isValid());
        if (state.invalid)
            return state;
        if (const VLTask *task = outlineTask(); task && task->summary()) {
            state.expandable = true;
            state.expanded = task->isExpanded();
            state.collapsed = !task->isExpanded();
        }
        state.focusable = true;
        const VLGridCoord focus = grid()->focusedCell();
        const bool focused = focus.y == m_row && focus.x == m_column;
        state.selected = isSelected();
        state.focused = focused && grid()->hasFocus();
        const QRectF visible = grid()->visibleRect();
        state.invisible
            = !visible.intersects(grid()->rectForCellAtRow(m_row, m_column).translated(-gridCanvasOrigin(grid())));
        state.offscreen = state.invisible;
        return state;
    }
    bool isSelected() const override
    {
        if (!isValid())
            return false;
        const VLGridCoord focus = grid()->focusedCell();
        return gridAccessibleRowSelected(grid(), m_row) || grid()->selectedCols().count(m_column) > 0
            || grid()->selectedCells().count(grid()->cellIndexForRow(m_row, m_column)) > 0
            || (focus.y == m_row && focus.x == m_column);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override;

private:
    VLGridView *grid() const { return static_cast<VLGridView *>(m_view.data()); }
};

class VLGridAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit VLGridAccessibleTable(VLGridView *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }

    VLGridView *grid() const { return static_cast<VLGridView *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children are the cells, row by row, then the column headers; a cell's
    // index is the same with or without headers. An index counts no further
    // than an int: a grid with more cells shows its first ones as children
    // (and every cell as a cell of the table).
    qint64 cellChildCount() const { return qint64(rowCount()) * columnCount(); }
    int childCount() const override { return int(std::min<qint64>(cellChildCount() + columnCount(), INT_MAX)); }
    QAccessibleInterface *child(int index) const override
    {
        const int columns = columnCount();
        const qint64 cells = cellChildCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        if (index >= cells)
            return columnHeaderAt(int(index - cells));
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->role() == QAccessible::ColumnHeader) {
            const auto *header = dynamic_cast<const VLGridAccessibleHeaderCell *>(child);
            if (!header || header->parent() != this || !header->isValid())
                return -1;
            return rowCount() * columnCount() + header->column();
        }
        if (!child || (child->role() != QAccessible::Cell && child->role() != QAccessible::TreeItem))
            return -1;
        auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        if (!cell || cell->table() != this || !child->isValid())
            return -1;
        const qint64 index = qint64(cell->rowIndex()) * columnCount() + cell->columnIndex();
        return index < childCount() ? int(index) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (const QWidget *header = grid()->headerView(); header && header->isVisible()) {
            const QPoint inHeader = header->mapFromGlobal(QPoint(x, y));
            if (header->rect().contains(inHeader)) {
                const qint64 column
                    = grid()->columnIndexAtPoint(QPointF(inHeader.x() + gridCanvasOrigin(grid()).x(), 0));
                return column == VLGridNotFound || column < 0 ? nullptr : columnHeaderAt(int(column));
            }
        }
        const QPointF point = QPointF(grid()->mapFromGlobal(QPoint(x, y))) + gridCanvasOrigin(grid());
        const qint64 row = grid()->rowIndexAtPoint(point);
        const qint64 column = grid()->columnIndexAtPoint(point);
        if (row == VLGridNotFound || column == VLGridNotFound || row < 0 || column < 0 || row > INT_MAX
            || column > INT_MAX)
            return nullptr;
        return cellAt(int(row), int(column));
    }
    QAccessibleInterface *focusChild() const override
    {
        const VLGridCoord focus = grid()->focusedCell();
        if (focus.x < 0 || focus.y < 0 || focus.x > INT_MAX || focus.y > INT_MAX)
            return nullptr;
        return cellAt(int(focus.y), int(focus.x));
    }

    // The title of a column in the header, made once per column.
    QAccessibleInterface *columnHeaderAt(int column) const
    {
        if (column < 0 || column >= columnCount())
            return nullptr;
        return m_headers.get(column, [&] { return new VLGridAccessibleHeaderCell(grid(), column); });
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return m_cells.get({ row, column }, [&] { return new VLGridAccessibleCell(grid(), row, column); });
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    // The cells of the selected rows and columns and the cells selected
    // alone, in reading order. Gathered from the selection, not by looking
    // at every cell: a usage grid has millions. So many cells of a whole row
    // or column selected in a huge grid, more than anybody listens to, end
    // the list at selectedCellLimit.
    QList<QAccessibleInterface *> selectedCells() const override
    {
        constexpr size_t selectedCellLimit = 100000;
        const int rows = rowCount();
        const int columns = columnCount();
        const qint64 perRow = std::max<qint64>(1, grid()->accessibleRowsPerRow());
        std::set<std::pair<int, int>> chosen;
        const auto choose = [&](qint64 row, qint64 column) {
            if (row >= 0 && column >= 0 && row < rows && column < columns && chosen.size() < selectedCellLimit)
                chosen.insert({ int(row), int(column) });
        };
        for (const qint64 gridRow : grid()->selectedRows()) {
            for (qint64 row = gridRow * perRow; row < (gridRow + 1) * perRow; ++row) {
                for (int column = 0; column < columns && chosen.size() < selectedCellLimit; ++column)
                    choose(row, column);
            }
        }
        for (const qint64 column : grid()->selectedCols()) {
            for (int row = 0; row < rows && chosen.size() < selectedCellLimit; ++row)
                choose(row, column);
        }
        for (const qint64 index : grid()->selectedCells()) {
            qint64 row = 0;
            qint64 column = 0;
            if (grid()->getRowColumnForCellIndex(&row, &column, index))
                choose(row, column);
        }
        QList<QAccessibleInterface *> cells;
        for (const auto &[row, column] : chosen)
            cells.append(cellAt(row, column));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return gridAccessibleColumnTitle(grid(), column);
    }
    QString rowDescription(int row) const override
    {
        return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return gridAccessibleColumnCount(grid()); }
    int rowCount() const override { return gridAccessibleRowCount(grid()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (const qint64 column : grid()->selectedCols()) {
            if (column >= 0 && column < columnCount())
                columns.append(int(column));
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        const qint64 perRow = std::max<qint64>(1, grid()->accessibleRowsPerRow());
        for (const qint64 gridRow : grid()->selectedRows()) {
            for (qint64 row = gridRow * perRow; row < (gridRow + 1) * perRow; ++row) {
                if (row >= 0 && row < rowCount())
                    rows.append(int(row));
            }
        }
        return rows;
    }
    bool isColumnSelected(int column) const override { return grid()->selectedCols().count(column) > 0; }
    bool isRowSelected(int row) const override { return row < rowCount() && gridAccessibleRowSelected(grid(), row); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        grid()->selectRow(gridAccessibleGridRow(grid(), row), true);
        return isRowSelected(row);
    }
    bool selectColumn(int column) override
    {
        if (column < 0 || column >= columnCount())
            return false;
        grid()->selectCol(column, true);
        return isColumnSelected(column);
    }
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        grid()->unselectRow(gridAccessibleGridRow(grid(), row));
        return !isRowSelected(row);
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    mutable VLAccessibleChildCache<std::pair<int, int>> m_cells;
    mutable VLAccessibleChildCache<int> m_headers;
};

QList<QAccessibleInterface *> VLGridAccessibleCell::columnHeaderCells() const
{
    auto *table = dynamic_cast<VLGridAccessibleTable *>(parent());
    QAccessibleInterface *header = table && isValid() ? table->columnHeaderAt(m_column) : nullptr;
    return header ? QList<QAccessibleInterface *> {header} : QList<QAccessibleInterface *> {};
}

} // namespace

QString VLGridView::accessibleTextForCell(qint64 row, qint64 column) const
{
    return textForCellAtRow(row, column);
}

QString VLGridView::accessibleColumnTitle(qint64 column) const
{
    return column >= 0 && column < qint64(m_headerCells.size()) ? m_headerCells[size_t(column)]->stringValue()
                                                                : QString();
}

QAccessibleInterface *VLGridAccessibleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto *grid = dynamic_cast<VLGridView *>(object))
        return new VLGridAccessibleTable(grid);
    return nullptr;
}

void VLGridAccessibilityInstall()
{
    static const bool installed = [] {
        QAccessible::installFactory(VLGridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void VLGridAccessibilityNotifySelection(VLGridView &grid)
{
    if (!VLAccessibilityIsHeard())
        return;
    QAccessibleEvent selection(&grid, QAccessible::SelectionWithin);
    VLAccessibilityUpdate(&selection);
    const VLGridCoord focus = grid.focusedCell();
    if (focus.x < 0 || focus.y < 0 || !grid.hasFocus())
        return;
    const qint64 child = focus.y * grid.columnCount() + focus.x;
    if (child > INT_MAX)
        return;
    QAccessibleEvent event(&grid, QAccessible::Focus);
    event.setChild(int(child));
    VLAccessibilityUpdate(&event);
}
