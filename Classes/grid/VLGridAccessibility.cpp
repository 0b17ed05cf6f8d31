#include "VLGridAccessibility.h"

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
#include <map>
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

// A part of the grid without a widget of its own (a cell, a column title):
// a leaf whose parent is the grid's table.
class VLGridAccessibleElement : public QAccessibleInterface
{
public:
    explicit VLGridAccessibleElement(VLGridView *grid)
        : m_grid(grid)
    {
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_grid && m_grid->window() ? m_grid->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    // Invalid once the grid has lost the part, else selectable.
    QAccessible::State elementState() const
    {
        QAccessible::State state;
        state.invalid = !isValid();
        state.selectable = !state.invalid;
        return state;
    }

    QPointer<VLGridView> m_grid;
};

// The title of one column in the grid's header, a child of the table after
// its cells; it answers nothing once the grid has fewer columns.
class VLGridAccessibleHeaderCell : public VLGridAccessibleElement
{
public:
    VLGridAccessibleHeaderCell(VLGridView *grid, int column)
        : VLGridAccessibleElement(grid)
        , m_column(column)
    {
    }

    int column() const { return m_column; }
    bool isValid() const override { return m_grid && m_column >= 0 && m_column < gridAccessibleColumnCount(m_grid); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? gridAccessibleColumnTitle(m_grid, m_column) : QString();
    }
    // The column's part of the header view, which shares the grid's
    // horizontal coordinates; just above the rows when there is none.
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRectF column = m_grid->rectForColumn(m_column).translated(-gridCanvasOrigin(m_grid).x(), 0);
        if (const QWidget *header = m_grid->headerView(); header && header->isVisible()) {
            const QPoint origin = header->mapToGlobal(QPoint(int(std::floor(column.left())), 0));
            return QRect(origin, QSize(int(std::ceil(column.width())), header->height()));
        }
        const int height = int(std::ceil(m_grid->headerHeight()));
        const QPoint origin = m_grid->mapToGlobal(QPoint(int(std::floor(column.left())), -height));
        return QRect(origin, QSize(int(std::ceil(column.width())), height));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state = elementState();
        if (state.invalid)
            return state;
        state.selected = m_grid->selectedCols().count(m_column) > 0;
        const QRectF visible = m_grid->visibleRect();
        const QRectF column = m_grid->rectForColumn(m_column).translated(-gridCanvasOrigin(m_grid).x(), 0);
        state.invisible = column.right() <= visible.left() || column.left() >= visible.right();
        state.offscreen = state.invisible;
        return state;
    }

private:
    int m_column;
};

// One cell, by its row and column; it answers nothing once the grid has
// fewer rows or columns than it names.
class VLGridAccessibleCell : public VLGridAccessibleElement, public QAccessibleTableCellInterface
{
public:
    VLGridAccessibleCell(VLGridView *grid, int row, int column)
        : VLGridAccessibleElement(grid)
        , m_row(row)
        , m_column(column)
    {
    }

    bool isValid() const override
    {
        return m_grid && m_row >= 0 && m_column >= 0 && m_row < gridAccessibleRowCount(m_grid)
            && m_column < gridAccessibleColumnCount(m_grid);
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            return m_grid->accessibleTextForCell(m_row, m_column);
        case QAccessible::Description: {
            // The outline column tells the task's level; a screen reader
            // says it with the column's title.
            const QString title = gridAccessibleColumnTitle(m_grid, m_column);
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
        return isValid() && gridAccessibleIsOutlineColumn(m_grid, m_column) ? gridAccessibleTask(m_grid, m_row)
                                                                            : nullptr;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // Whole pixels only for what lies near the widget (a cell far out on
        // a huge canvas would overflow them).
        const QRectF cell = m_grid->rectForCellAtRow(m_row, m_column).translated(-gridCanvasOrigin(m_grid));
        const QRect local = cell.intersected(QRectF(-1e6, -1e6, 2e6, 2e6)).toAlignedRect();
        return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
    }
    // A task's name is an item of the outline, with its level and, for a
    // summary, whether its subtasks show.
    QAccessible::Role role() const override { return outlineTask() ? QAccessible::TreeItem : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state = elementState();
        if (state.invalid)
            return state;
        if (const VLTask *task = outlineTask(); task && task->summary()) {
            state.expandable = true;
            state.expanded = task->isExpanded();
            state.collapsed = !task->isExpanded();
        }
        state.focusable = true;
        const VLGridCoord focus = m_grid->focusedCell();
        const bool focused = focus.y == m_row && focus.x == m_column;
        state.selected = isSelected();
        state.focused = focused && m_grid->hasFocus();
        const QRectF visible = m_grid->visibleRect();
        state.invisible
            = !visible.intersects(m_grid->rectForCellAtRow(m_row, m_column).translated(-gridCanvasOrigin(m_grid)));
        state.offscreen = state.invisible;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override
    {
        if (!isValid())
            return false;
        const VLGridCoord focus = m_grid->focusedCell();
        return gridAccessibleRowSelected(m_grid, m_row) || m_grid->selectedCols().count(m_column) > 0
            || m_grid->selectedCells().count(m_grid->cellIndexForRow(m_row, m_column)) > 0
            || (focus.y == m_row && focus.x == m_column);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    int m_row;
    int m_column;
};

class VLGridAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit VLGridAccessibleTable(VLGridView *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }
    ~VLGridAccessibleTable() override
    {
        for (const auto &[key, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
        for (const auto &[column, id] : m_headers)
            QAccessible::deleteAccessibleInterface(id);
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
        const auto found = m_headers.find(column);
        if (found != m_headers.end()) {
            if (QAccessibleInterface *header = QAccessible::accessibleInterface(found->second))
                return header;
        }
        auto *header = new VLGridAccessibleHeaderCell(grid(), column);
        m_headers[column] = QAccessible::registerAccessibleInterface(header);
        return header;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const std::pair<int, int> key { row, column };
        const auto found = m_cells.find(key);
        if (found != m_cells.end()) {
            if (QAccessibleInterface *cell = QAccessible::accessibleInterface(found->second))
                return cell;
        }
        auto *cell = new VLGridAccessibleCell(grid(), row, column);
        m_cells[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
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
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    mutable std::map<int, QAccessible::Id> m_headers;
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
