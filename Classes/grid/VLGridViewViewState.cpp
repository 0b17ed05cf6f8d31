// The grid's binding to its view's display configuration (table, grid lines,
// zoom, background, saved selection) and the view state the document
// records with its undo steps.
#include "VLGridView.h"

#include "VLClipView.h"
#include "VLColumnDescription.h"
#include "VLScrollView.h"
#include "VLTextGridCell.h"
#include "VLTextView.h"

namespace {

const QString VLGridViewStateTableNameKey = QStringLiteral("VLCurrentTableName");
const QString VLGridViewStateSelectedCellsKey = QStringLiteral("VLSelectedCells");
const QString VLGridViewStateSelectedRowsKey = QStringLiteral("VLSelectedRows");
const QString VLGridViewStateSelectedColsKey = QStringLiteral("VLSelectedCols");
const QString VLGridViewStateFocusedRowKey = QStringLiteral("VLFocusedRow");

VLScrollView *VLGridViewStateScrollView(const QWidget &grid)
{
    auto *clipView = dynamic_cast<VLClipView *>(grid.parentWidget());
    return clipView ? dynamic_cast<VLScrollView *>(clipView->parentWidget()) : nullptr;
}

qint64 VLGridViewStateIndexOfColumn(const VLGridViewDisplayConfig::ColumnList &columns, const QString &identifier)
{
    for (qsizetype index = 0; index < columns.size(); ++index) {
        if (columns[index] && columns[index]->identifier() == identifier)
            return qint64(index);
    }
    return -1;
}

} // namespace

void VLGridView::setDisplayConfig(VLGridViewDisplayConfig *config)
{
    m_displayConfig = config;
    if (!config) {
        m_currentTableName.clear();
        setColumns({});
        return;
    }
    setScaleFactor(config->scaleFactor());
    takeDisplayConfigLook();
    m_currentTableName = config->currentTableName();
    // The saved selection counts this table's columns: it is taken over only
    // once they are set, so that a change of the column count does not drop it.
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    setColumns(config->columnsForTableWithName(m_currentTableName).value_or(VLGridViewDisplayConfig::ColumnList()));
    m_selectedRows = config->selectedRows();
    m_selectedCols = config->selectedCols();
    m_selectedCells = config->selectedCells();
    m_focusedCell = config->focusedCell();
    m_clickedCell = config->clickedCell();
    m_currentCell = config->currentCell();
    m_focusedRow = config->focusedRow();
    m_oldFocusedRow = m_focusedRow;
    updateSelectionPath();
    update();
}

void VLGridView::takeDisplayConfigLook()
{
    for (const auto &cell : m_columnCells)
        cell->setShowsDatesWithTime(m_displayConfig->showsDatesWithTime());
    m_drawsHorizontalLine = m_displayConfig->drawsHorizontalTableGridLines();
    m_drawsVerticalLine = m_displayConfig->drawsVerticalTableGridLines();
    if (VLScrollView *scrollView = VLGridViewStateScrollView(*this))
        scrollView->setBackgroundColor(m_displayConfig->effectiveBackgroundColor());
}

void VLGridView::onDisplayConfigDidChange(const VLNotification &)
{
    // Whichever configuration changed, the grid reads its own again.
    if (!m_displayConfig)
        return;
    if (m_displayConfig->currentTableName() != m_currentTableName)
        switchToCurrentTableOfDisplayConfig();
    if (m_displayConfig->scaleFactor() != m_scaleFactor)
        setScaleFactor(m_displayConfig->scaleFactor());
    takeDisplayConfigLook();
    if (m_textObject)
        m_textObject->setBackgroundColor(cellBgColorForColor(m_textObject->realBackgroundColor(), m_focusedCell.y));
    displayConfigDidChange();
    update();
    for (QWidget *view : { vlHeaderView(), indikatorView(), vlCornerView() }) {
        if (view)
            view->update();
    }
    if (VLScrollView *scrollView = VLGridViewStateScrollView(*this))
        scrollView->update();
}

void VLGridView::switchToCurrentTableOfDisplayConfig()
{
    const VLGridViewDisplayConfig::ColumnList columns = m_displayConfig->columnsForTableWithName(
        m_displayConfig->currentTableName()).value_or(VLGridViewDisplayConfig::ColumnList());
    m_currentTableName = m_displayConfig->currentTableName();
    const QRectF oldRect = selectedRect();
    // Indexes count the columns shown now; the selection follows its column
    // into the new table.
    const qint64 oldColumns = columnCount();
    const qint64 newColumns = qint64(columns.size());
    VLGridIndexSet cells;
    VLGridIndexSet cols;
    VLGridCoord focus;
    const bool hadCells = !m_selectedCells.empty();
    const bool hadCols = !m_selectedCols.empty();
    if (hadCells && oldColumns > 0) {
        const qint64 first = *m_selectedCells.begin();
        const qint64 row = first / oldColumns;
        const qint64 column = VLGridViewStateIndexOfColumn(
            columns, m_headerCells[size_t(first % oldColumns)]->identifier());
        focus = { std::max<qint64>(column, 0), row };
        if (newColumns > 0)
            cells.insert(row * newColumns + focus.x);
    } else if (hadCols && *m_selectedCols.begin() < oldColumns) {
        const qint64 column = VLGridViewStateIndexOfColumn(
            columns, m_headerCells[size_t(*m_selectedCols.begin())]->identifier());
        if (column >= 0)
            cols.insert(column);
    }
    m_selectedCells.clear();
    m_selectedCols.clear();
    setColumns(columns);
    m_selectedCells = cells;
    m_selectedCols = cols;
    if (m_selectedCells.size() == 1) {
        m_focusedCell = focus;
        setFocusedRow(focus.y);
        m_clickedCell = m_focusedCell;
        initFocusedCell();
    }
    if (hadCells || hadCols)
        selectionMoved(oldRect);
}

// ---- View state ----

QVariantMap VLGridView::viewState() const
{
    QVariantMap state;
    if (m_currentTableName.isEmpty())
        return state;
    state.insert(VLGridViewStateTableNameKey, m_currentTableName);
    state.insert(VLGridViewStateSelectedCellsKey, VLGridIndexList(m_selectedCells));
    state.insert(VLGridViewStateSelectedRowsKey, VLGridIndexList(m_selectedRows));
    state.insert(VLGridViewStateSelectedColsKey, VLGridIndexList(m_selectedCols));
    state.insert(VLGridViewStateFocusedRowKey, m_focusedRow);
    return state;
}

void VLGridView::setViewState(const std::optional<QVariantMap> &state)
{
    if (!state)
        return;
    const QRectF oldRect = selectedRect();
    m_oldFocusedRow = m_focusedRow;
    m_focusedRow = state->value(VLGridViewStateFocusedRowKey, 0).toLongLong();
    bool changed = false;
    const std::pair<const QString &, VLGridIndexSet &> sets[] = {
        { VLGridViewStateSelectedCellsKey, m_selectedCells },
        { VLGridViewStateSelectedRowsKey, m_selectedRows },
        { VLGridViewStateSelectedColsKey, m_selectedCols },
    };
    for (const auto &[key, set] : sets) {
        if (!state->contains(key))
            continue;
        VLGridIndexSet restored = VLGridIndexSetFromVariant(state->value(key));
        if (restored == set)
            continue;
        set = std::move(restored);
        changed = true;
    }
    m_currentCell = VLGridCoord();
    const qint64 columns = columnCount();
    if (!m_selectedCells.empty() && columns > 0) {
        const qint64 first = *m_selectedCells.begin();
        const VLGridCoord cell = { first % columns, first / columns };
        // With several cells the first one is the anchor that Shift extends
        // from.
        m_clickedCell = cell;
        if (m_selectedCells.size() == 1) {
            m_focusedCell = cell;
            m_focusedRow = cell.y;
            initFocusedCell();
        } else {
            m_focusedCell = VLGridCoord();
            m_focusedRow = -1;
        }
        scrollCellToVisible(first);
    } else if (!m_selectedCols.empty()) {
        m_focusedCell = VLGridCoord();
        m_focusedRow = -1;
        m_clickedCell = { *m_selectedCols.begin(), 0 };
        scrollColumnToVisible(*m_selectedCols.begin());
    } else if (!m_selectedRows.empty()) {
        m_focusedCell = VLGridCoord();
        m_focusedRow = -1;
        m_clickedCell = { 0, *m_selectedRows.begin() };
        scrollRowToVisible(*m_selectedRows.begin());
    }
    if (changed)
        selectionMoved(oldRect);
}
