#include "VLChartAccessibility.h"

#include "VLAccessibleChildCache.h"
#include "VLAccessibleLeaf.h"
#include "VLAccessibleTableCell.h"
#include "VLBarView.h"
#include "VLControlsAccessibility.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLNetworkLayout.h"
#include "VLNetworkView.h"
#include "VLTask.h"
#include "VLTaskColumns.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString chartAccessibilityStrings = QStringLiteral("VLAccessibilityStrings");

// The names of the tasks at the other ends of links, in the links' order.
QString chartLinkedTaskNames(const VLLinkList &links, bool predecessors)
{
    QStringList names;
    for (const auto &link : links) {
        const VLTask *other = link ? (predecessors ? link->predecessor() : link->successor()) : nullptr;
        if (other)
            names.append(other->name());
    }
    return names.join(QStringLiteral(", "));
}

// A task's text in one of the chart's columns, as the task table shows it.
QString chartTaskText(const VLTask *task, const QString &identifier)
{
    if (!task)
        return QString();
    if (identifier == VLTaskName)
        return task->name();
    if (identifier == VLTaskPredecessors)
        return chartLinkedTaskNames(task->predecessorLinks(), true);
    if (identifier == VLTaskSuccessors)
        return chartLinkedTaskNames(task->successorLinks(), false);
    return task->stringValueForColumn(identifier, {});
}

class VLChartAccessibleTable;

// The chart's table, found again by a part of it; none once the chart is gone.
VLChartAccessibleTable *chartTableOf(const QPointer<QWidget> &chart);

class VLChartAccessibleHeaderCell : public VLAccessibleLeaf
{
public:
    VLChartAccessibleHeaderCell(QWidget *chart, int column)
        : VLAccessibleLeaf(chart)
        , m_column(column)
    {
    }
    int column() const { return m_column; }
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invalid = !isValid();
        return state;
    }

private:
    int m_column;
};

// One task's text in one column; its place is the task's bar or box. It
// answers nothing once the chart has fewer rows than it names.
class VLChartAccessibleCell : public VLAccessibleTableCell
{
public:
    using VLAccessibleTableCell::VLAccessibleTableCell;
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
};

// A chart as a table of the tasks it shows, one row each. Its children are
// the cells row by row, then the column titles, then the chart's own child
// widgets.
class VLChartAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    VLChartAccessibleTable(QWidget *chart, const QStringList &columns, const QString &nameKey)
        : QAccessibleWidget(chart, QAccessible::Table)
        , m_columns(columns)
        , m_nameKey(nameKey)
    {
    }

    // ---- What the chart tells ----
    virtual qint64 taskRowCount() const = 0;
    // The task of a row; none for an empty row.
    virtual VLTask *taskAtRow(int row) const = 0;
    // Where the row's task shows, in the chart's coordinates; null for none.
    virtual QRectF rectOfRow(int row) const = 0;
    // The row at a point of the chart; -1 for none.
    virtual int rowAtPoint(const QPoint &point) const = 0;
    bool isRowSelected(int row) const override = 0;
    // The rows the chart's selection holds.
    virtual QList<int> selectedRows() const override = 0;

    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    QString columnIdentifier(int column) const
    {
        return column >= 0 && column < m_columns.size() ? m_columns.at(column) : QString();
    }
    QString cellText(int row, int column) const
    {
        return hasRow(row) ? chartTaskText(taskAtRow(row), columnIdentifier(column)) : QString();
    }
    // A rectangle of the chart on the screen; whole pixels only for what
    // lies near the widget (a bar far out on a huge canvas would overflow
    // them).
    QRect screenRect(const QRectF &local) const
    {
        if (local.isNull())
            return QRect();
        const QRect bounded = local.intersected(QRectF(-1e6, -1e6, 2e6, 2e6)).toAlignedRect();
        return QRect(widget()->mapToGlobal(bounded.topLeft()), bounded.size());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            return VLLocalizedString(chartAccessibilityStrings, m_nameKey);
        return text;
    }

    qint64 cellChildCount() const { return qint64(rowCount()) * columnCount(); }
    int childCount() const override
    {
        return int(std::min<qint64>(cellChildCount() + columnCount() + QAccessibleWidget::childCount(), INT_MAX));
    }
    QAccessibleInterface *child(int index) const override
    {
        const qint64 cells = cellChildCount();
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index < cells)
            return cellAt(index / columnCount(), index % columnCount());
        if (index < cells + columnCount())
            return columnHeaderAt(int(index - cells));
        return QAccessibleWidget::child(int(index - cells - columnCount()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->isValid())
            return -1;
        if (const auto *header = dynamic_cast<const VLChartAccessibleHeaderCell *>(child))
            return header->parent() == this ? int(std::min<qint64>(cellChildCount() + header->column(), INT_MAX)) : -1;
        if (const auto *cell = dynamic_cast<const VLChartAccessibleCell *>(child)) {
            if (cell->parent() != this)
                return -1;
            const qint64 index = qint64(cell->rowIndex()) * columnCount() + cell->columnIndex();
            return index < childCount() ? int(index) : -1;
        }
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        if (widgetIndex < 0)
            return -1;
        const qint64 index = cellChildCount() + columnCount() + widgetIndex;
        return index < childCount() ? int(index) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (QAccessibleInterface *widgetChild = QAccessibleWidget::childAt(x, y))
            return widgetChild;
        const int row = rowAtPoint(widget()->mapFromGlobal(QPoint(x, y)));
        return hasRow(row) ? cellAt(row, 0) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QList<int> rows = selectedRows();
        return rows.isEmpty() ? nullptr : cellAt(rows.constFirst(), 0);
    }

    // ---- Table ----
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (!hasRow(row) || column < 0 || column >= columnCount())
            return nullptr;
        return m_cells.get({ row, column }, [&] { return new VLChartAccessibleCell(widget(), row, column); });
    }
    QAccessibleInterface *columnHeaderAt(int column) const
    {
        if (column < 0 || column >= columnCount())
            return nullptr;
        return m_headers.get(column, [&] { return new VLChartAccessibleHeaderCell(widget(), column); });
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const int row : selectedRows()) {
            for (int column = 0; column < columnCount(); ++column)
                cells.append(cellAt(row, column));
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const QString identifier = columnIdentifier(column);
        return identifier.isEmpty() ? QString() : VLLocalizedString(QStringLiteral("VLColumnNamesStrings"), identifier);
    }
    QString rowDescription(int row) const override { return cellText(row, 0); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(m_columns.size()); }
    int rowCount() const override { return int(std::clamp<qint64>(taskRowCount(), 0, INT_MAX)); }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    QStringList m_columns;
    QString m_nameKey;
    mutable VLAccessibleChildCache<std::pair<int, int>> m_cells;
    mutable VLAccessibleChildCache<int> m_headers;
};

VLChartAccessibleTable *chartTableOf(const QPointer<QWidget> &chart)
{
    return chart ? dynamic_cast<VLChartAccessibleTable *>(QAccessible::queryAccessibleInterface(chart.data()))
                 : nullptr;
}

bool VLChartAccessibleHeaderCell::isValid() const
{
    const VLChartAccessibleTable *table = chartTableOf(m_view);
    return table && m_column >= 0 && m_column < table->columnCount();
}

QString VLChartAccessibleHeaderCell::text(QAccessible::Text t) const
{
    const VLChartAccessibleTable *table = chartTableOf(m_view);
    return t == QAccessible::Name && table ? table->columnDescription(m_column) : QString();
}

bool VLChartAccessibleCell::isValid() const
{
    const VLChartAccessibleTable *table = chartTableOf(m_view);
    return table && table->hasRow(m_row) && m_column >= 0 && m_column < table->columnCount();
}

QString VLChartAccessibleCell::text(QAccessible::Text t) const
{
    const VLChartAccessibleTable *table = isValid() ? chartTableOf(m_view) : nullptr;
    if (!table)
        return QString();
    switch (t) {
    case QAccessible::Name:
    case QAccessible::Value:
        return table->cellText(m_row, m_column);
    case QAccessible::Description:
        return table->columnDescription(m_column);
    default:
        return QString();
    }
}

QRect VLChartAccessibleCell::rect() const
{
    const VLChartAccessibleTable *table = isValid() ? chartTableOf(m_view) : nullptr;
    return table ? table->screenRect(table->rectOfRow(m_row)) : QRect();
}

QAccessible::State VLChartAccessibleCell::state() const
{
    QAccessible::State state;
    const VLChartAccessibleTable *table = isValid() ? chartTableOf(m_view) : nullptr;
    state.invalid = !table;
    if (!table)
        return state;
    state.selectable = true;
    state.selected = table->isRowSelected(m_row);
    const QRectF place = table->rectOfRow(m_row);
    state.invisible = place.isNull() || !QRectF(m_view->rect()).intersects(place);
    state.offscreen = state.invisible;
    return state;
}

bool VLChartAccessibleCell::isSelected() const
{
    const VLChartAccessibleTable *table = isValid() ? chartTableOf(m_view) : nullptr;
    return table && table->isRowSelected(m_row);
}

QList<QAccessibleInterface *> VLChartAccessibleCell::columnHeaderCells() const
{
    const VLChartAccessibleTable *table = isValid() ? chartTableOf(m_view) : nullptr;
    QAccessibleInterface *header = table ? table->columnHeaderAt(m_column) : nullptr;
    return header ? QList<QAccessibleInterface *> { header } : QList<QAccessibleInterface *> {};
}

// The Gantt chart: the rows of the task table beside it, each read by its
// task's bar.
class VLBarViewAccessible final : public VLChartAccessibleTable
{
public:
    explicit VLBarViewAccessible(VLBarView *chart)
        : VLChartAccessibleTable(chart, { VLTaskName, VLTaskStart, VLTaskFinish }, QStringLiteral("GanttChart"))
    {
    }
    VLBarView *chart() const { return static_cast<VLBarView *>(widget()); }
    qint64 taskRowCount() const override { return chart()->numberOfEntries(); }
    VLTask *taskAtRow(int row) const override { return chart()->taskAtRow(row); }
    QRectF rectOfRow(int row) const override
    {
        if (!hasRow(row) || !taskAtRow(row))
            return QRectF();
        return chart()->mapRectFromCanvas(chart()->rectForTaskAtRow(row));
    }
    int rowAtPoint(const QPoint &point) const override
    {
        const qint64 row = chart()->rowIndexAtPoint(chart()->mapToCanvas(QPointF(point)));
        return row >= 0 && row < rowCount() ? int(row) : -1;
    }
    bool isRowSelected(int row) const override { return hasRow(row) && chart()->selectedRows().count(row) > 0; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const qint64 row : chart()->selectedRows()) {
            if (row >= 0 && row < rowCount())
                rows.append(int(row));
        }
        return rows;
    }
};

// The network diagram: one row per box shown, in the diagram's order, with
// the tasks linked before and after it.
class VLNetworkViewAccessible final : public VLChartAccessibleTable
{
public:
    explicit VLNetworkViewAccessible(VLNetworkView *chart)
        : VLChartAccessibleTable(chart, { VLTaskName, VLTaskStart, VLTaskFinish, VLTaskPredecessors, VLTaskSuccessors },
              QStringLiteral("NetworkDiagram"))
    {
    }
    VLNetworkView *chart() const { return static_cast<VLNetworkView *>(widget()); }
    // With the project summary hidden its box is not among the rows.
    qint64 shownFrom() const { return std::clamp<qint64>(chart()->startIndex(), 0, chart()->layout().numberOfBoxes()); }
    qint64 taskRowCount() const override { return chart()->layout().numberOfBoxes() - shownFrom(); }
    VLTask *taskAtRow(int row) const override
    {
        return hasRow(row) ? chart()->layout().boxes().at(qsizetype(shownFrom() + row)) : nullptr;
    }
    QRectF rectOfRow(int row) const override
    {
        const VLTask *task = taskAtRow(row);
        return task ? chart()->mapRectFromCanvas(chart()->shownRectForTask(task)) : QRectF();
    }
    int rowAtPoint(const QPoint &point) const override
    {
        const VLTask *task = chart()->boxAtPoint(chart()->mapToCanvas(QPointF(point)));
        const qsizetype index = task ? chart()->layout().boxes().indexOf(const_cast<VLTask *>(task)) : -1;
        return index < 0 ? -1 : int(index - shownFrom());
    }
    bool isRowSelected(int row) const override
    {
        const VLTask *task = taskAtRow(row);
        return task && chart()->selectedBoxes().count(task->taskId()) > 0;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (chart()->selectedBoxes().empty())
            return rows;
        for (int row = 0; row < rowCount(); ++row) {
            if (isRowSelected(row))
                rows.append(row);
        }
        return rows;
    }
};

} // namespace

QAccessibleInterface *VLChartAccessibleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto *bars = dynamic_cast<VLBarView *>(object))
        return new VLBarViewAccessible(bars);
    if (auto *network = dynamic_cast<VLNetworkView *>(object))
        return new VLNetworkViewAccessible(network);
    return nullptr;
}

void VLChartAccessibilityInstall()
{
    static const bool installed = [] {
        QAccessible::installFactory(VLChartAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void VLChartAccessibilityNotifySelection(QWidget *chart)
{
    if (!chart || !chart->isVisible() || !VLAccessibilityIsHeard())
        return;
    QAccessibleEvent selection(chart, QAccessible::SelectionWithin);
    VLAccessibilityUpdate(&selection);
    auto *table = dynamic_cast<VLChartAccessibleTable *>(QAccessible::queryAccessibleInterface(chart));
    const QList<int> rows = table ? table->selectedRows() : QList<int>();
    if (rows.isEmpty())
        return;
    QAccessibleEvent focus(chart, QAccessible::Focus);
    focus.setChild(table->indexOfChild(table->cellAt(rows.constFirst(), 0)));
    VLAccessibilityUpdate(&focus);
}
