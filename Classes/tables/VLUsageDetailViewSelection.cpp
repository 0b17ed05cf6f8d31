// The usage grid's selection, editing and copy. The grid shares its row
// selection with its table: selected table rows are selected entry rows
// here, and a value cell focused here makes the table select the cell's
// entry row. One value cell at a time is focused and edited in place; the
// typed text is checked by the row's entry and written into its timephased
// data for the column's period as one undo step.
#include "VLUsageDetailView.h"

#include "VLAssignment.h"
#include "VLCellStyle.h"
#include "VLChangeOptions.h"
#include "VLClipView.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLContentViewHost.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLErrorPopover.h"
#include "VLNotificationCenter.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLTextGridCell.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageIndikatorView.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtCore/QMimeData>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <cmath>

namespace {

const QString usageSelectionFocusedRowKey = QStringLiteral("VLFocusedRow");
const QString usageSelectionCellsKey = QStringLiteral("VLSelectedCells");
const QString usageSelectionRowsKey = QStringLiteral("VLSelectedRows");
// The most periods the text of one copied row holds.
constexpr qint64 usageCopyColumnLimit = 100000;

} // namespace

// ---- Selection outline and entries ----

void VLUsageDetailView::updateSelectionPath()
{
    m_usageSelectionPath = QPainterPath();
    m_usageSelectionPathInner = QPainterPath();
    m_usageSelectionPathForIndikator = QPainterPath();
    m_usageSelectedRect = QRectF();
    const double indikator = m_scaledIndikatorWidth;
    const auto addLine = [](QPainterPath &path, double x1, double x2, double y) {
        path.moveTo(x1, y);
        path.lineTo(x2, y);
    };
    if (!m_selectedRows.empty()) {
        // The top of each run of consecutive selected rows and the bottom of
        // its last row.
        qint64 previous = -2;
        for (auto it = m_selectedRows.begin(); it != m_selectedRows.end(); ++it) {
            const qint64 row = *it;
            if (row < 0 || row >= rowCount())
                continue;
            const QRectF r = rectForRow(row);
            const double top = r.y() + (row == 0 ? 1 : 0);
            if (row != previous + 1) {
                addLine(m_usageSelectionPath, r.x(), r.right(), top);
                addLine(m_usageSelectionPathForIndikator, 0, indikator, top);
            }
            const auto next = std::next(it);
            if (next == m_selectedRows.end() || *next != row + 1) {
                const double bottom = r.y() + r.height() + (row > 0 ? 1 : 0);
                addLine(m_usageSelectionPath, r.x(), r.right(), bottom);
                addLine(m_usageSelectionPathForIndikator, 0, indikator, bottom);
            }
            previous = row;
        }
    } else if (m_focusedCell.x >= 0 && m_focusedCell.y >= 0) {
        const QRectF cell = rectForCellAtRow(m_focusedCell.y, m_focusedCell.x);
        if (!cell.isNull()) {
            const QRectF outline = cell.adjusted(-0.5, -0.5, double(verticalLineWidth()) - 0.5, 0.5);
            m_usageSelectionPath.addRect(outline);
            m_usageSelectionPathInner.addRect(outline.adjusted(1, 1, -1, -1));
        }
    }
    if (!m_usageSelectionPath.isEmpty())
        m_usageSelectedRect = m_usageSelectionPath.boundingRect().adjusted(-1, -1, 1, 1);
}

void VLUsageDetailView::updateSelectedEntries()
{
    m_selectedEntries.clear();
    if (!m_selectedRows.empty()) {
        const VLRowInfo *first = entryRowInfo(*m_selectedRows.begin());
        const VLEntry *model = first ? first->entry() : nullptr;
        if (!model)
            return;
        for (const qint64 row : m_selectedRows) {
            const VLRowInfo *info = entryRowInfo(row);
            if (info && info->entry() && typeid(*info->entry()) == typeid(*model))
                m_selectedEntries.insert(row);
        }
        return;
    }
    const VLEntry *model = nullptr;
    qint64 previous = -1;
    for (const qint64 index : m_selectedCells) {
        qint64 detailRow = 0;
        qint64 column = 0;
        if (!getRowColumnForCellIndex(&detailRow, &column, index) || detailRow == previous)
            continue;
        previous = detailRow;
        const VLEntry *entry = entryOfDetailRow(detailRow);
        if (!entry)
            continue;
        if (!model)
            model = entry;
        if (typeid(*entry) == typeid(*model))
            m_selectedEntries.insert(detailRow);
    }
}

QRectF VLUsageDetailView::selectedRect() const
{
    if (!m_selectedCells.empty())
        return selectionRectForCellAtIndex(*m_selectedCells.begin());
    if (!m_selectedRows.empty()) {
        const QRectF first = rectForRow(*m_selectedRows.begin());
        const QRectF last = rectForRow(*m_selectedRows.rbegin());
        return first.united(last);
    }
    return QRectF();
}

void VLUsageDetailView::storeSelectionInConfig()
{
    VLUsageViewDisplayConfig *config = usageConfig();
    if (!config)
        return;
    config->selectedUsageCells() = m_selectedCells;
    config->selectedUsageRows() = m_selectedRows;
    config->setFocusedUsageCell(m_focusedCell);
    config->setClickedUsageCell(m_clickedCell);
    config->setCurrentUsageCell(m_currentCell);
    config->setFocusedRow(focusedRow());
}

void VLUsageDetailView::redrawAfterSelectionChange()
{
    update();
    m_indikatorView->update();
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->update();
}

void VLUsageDetailView::selectionDidMove(const QRectF &oldRect)
{
    VLErrorPopover::closePopover();
    updateSelectedEntries();
    updateSelectionPath();
    redrawAfterSelectionChange();
    storeSelectionInConfig();
    // The table follows with the focused entry row.
    if (m_tableView)
        m_tableView->partnerViewSelectionMovedFromRect(oldRect, selectedRect());
    if (VLContentViewHost *host = contentView())
        host->selectionDidChange(this);
    VLNotificationCenter::defaultCenter().postNotification(VLGridSelectionDidChangedNotification, document());
}

// ---- Mirroring the table ----

void VLUsageDetailView::tableViewSelectionMovedFromRect(const QRectF &, const QRectF &)
{
    if (!m_tableView)
        return;
    setOldFocusedRow(focusedRow());
    if (m_tableView->focusedRow() != focusedRow())
        setFocusedRow(m_tableView->focusedRow());
    if (isEditingUsageCell())
        cancelUsageEdit();
    m_selectedEntries.clear();
    m_selectedCells.clear();
    m_selectedCols.clear();
    m_selectedRows.clear();
    for (const qint64 row : m_tableView->selectedRows()) {
        if (row >= 0 && row < rowCount())
            m_selectedRows.insert(row);
    }
    m_focusedCell = VLGridCoord();
    updateSelectionPath();
    updateSelectedEntries();
    redrawAfterSelectionChange();
    storeSelectionInConfig();
}

void VLUsageDetailView::tableViewDidUnselectAll()
{
    setOldFocusedRow(focusedRow());
    if (isEditingUsageCell())
        cancelUsageEdit();
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    m_selectedEntries.clear();
    m_currentCell = m_focusedCell = m_clickedCell = VLGridCoord();
    setFocusedRow(-1);
    updateSelectionPath();
    redrawAfterSelectionChange();
    storeSelectionInConfig();
}

void VLUsageDetailView::unselectAll()
{
    if (isEditingUsageCell())
        cancelUsageEdit();
    VLGridView::unselectAll();
    m_selectedEntries.clear();
    m_currentCell = m_focusedCell = m_clickedCell = VLGridCoord();
    setFocusedRow(-1);
    updateSelectionPath();
    redrawAfterSelectionChange();
    storeSelectionInConfig();
    if (m_tableView)
        m_tableView->partnerViewUnselectAll();
}

// ---- Focus movement ----

bool VLUsageDetailView::moveFocusedCellToRow(qint64 detailRow, qint64 column, bool show)
{
    const qint64 columns = qint64(timelineGeometry().columnCount());
    if (column < 0 || column >= columns || detailRow < 0 || detailRow >= rowCount() * detailCount())
        return false;
    if (m_selectedRows.empty() && m_selectedCols.empty() && m_selectedCells.size() == 1
        && m_focusedCell.x == column && m_focusedCell.y == detailRow)
        return false;
    qint64 tableRow = 0;
    qint64 detail = 0;
    if (!getTableRowIndex(&tableRow, &detail, detailRow))
        return false;
    const QRectF oldRect = selectedRect();
    if (isEditingUsageCell())
        cancelUsageEdit();
    setOldFocusedRow(focusedRow());
    setFocusedRow(tableRow);
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    m_focusedCell = VLGridCoord { column, detailRow };
    m_clickedCell = m_focusedCell;
    m_currentCell = VLGridCoord();
    const qint64 index = cellIndexForRow(detailRow, column);
    m_selectedCells.insert(index);
    if (show)
        scrollCellToVisible(index);
    selectionDidMove(oldRect);
    return true;
}

bool VLUsageDetailView::selectNextCellAfterCell(VLGridCoord cell)
{
    const qint64 columns = qint64(timelineGeometry().columnCount());
    const qint64 rows = rowCount() * detailCount();
    if (columns == 0 || rows == 0)
        return false;
    qint64 column = cell.x;
    qint64 row = cell.y;
    if (m_selectedRows.empty() && m_selectedCols.empty())
        ++column;
    if (column >= columns) {
        ++row;
        column = 0;
    }
    if (row >= rows || row < 0)
        row = 0;
    return moveFocusedCellToRow(row, std::max<qint64>(0, column), true);
}

bool VLUsageDetailView::selectPreviousCellAfterCell(VLGridCoord cell)
{
    const qint64 columns = qint64(timelineGeometry().columnCount());
    const qint64 rows = rowCount() * detailCount();
    if (columns == 0 || rows == 0)
        return false;
    qint64 column = cell.x;
    qint64 row = cell.y;
    if (m_selectedRows.empty() && m_selectedCols.empty())
        --column;
    if (column < 0) {
        column = columns - 1;
        --row;
    }
    if (row < 0 || row >= rows)
        row = rows - 1;
    return moveFocusedCellToRow(row, column, true);
}

void VLUsageDetailView::scrollCellToVisible(qint64 cellIndex)
{
    qint64 detailRow = 0;
    qint64 column = 0;
    if (!getRowColumnForCellIndex(&detailRow, &column, cellIndex))
        return;
    const QRectF cell = rectForCellAtRow(detailRow, column);
    VLScrollView *scrollView = enclosingScrollView();
    if (cell.isNull() || !scrollView)
        return;
    VLClipView *clip = scrollView->contentClipView();
    const QPointF origin = clip->scrollOrigin();
    const QSizeF visible = QSizeF(clip->size());
    double x = origin.x();
    double y = origin.y();
    if (cell.left() < x)
        x = cell.left();
    else if (cell.right() > x + visible.width())
        x = cell.right() - visible.width() + 1;
    if (cell.top() < y)
        y = cell.top();
    else if (cell.bottom() > y + visible.height())
        y = cell.bottom() - visible.height() + 1;
    if (QPointF(x, y) != origin) {
        scrollView->scrollClipViewToPoint(clip, QPointF(std::max(0.0, x), std::max(0.0, y)));
        scrollView->reflectScrolledClipView(clip);
    }
}

// ---- Mouse ----

void VLUsageDetailView::mousePressEvent(QMouseEvent *event)
{
    const QPointF location = mapToCanvas(event->position());
    if (isEditingUsageCell() && !commitUsageEdit()) {
        QApplication::beep();
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (VLContentViewHost *host = contentView())
        host->setActiveView(this);
    const qint64 row = rowIndexAtPoint(location);
    const qint64 column = columnIndexAtPoint(location);
    if (row != VLGridNotFound && column != VLGridNotFound && event->button() == Qt::LeftButton) {
        // A click on the cell that is already the only one selected edits it.
        const bool again = m_focusedCell.x == column && m_focusedCell.y == row && m_selectedRows.empty()
            && m_selectedCells.size() == 1;
        if (again)
            editFocusedCell(QString(), false);
        else
            moveFocusedCellToRow(row, column, false);
    }
    event->accept();
}

void VLUsageDetailView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF location = mapToCanvas(event->position());
    const qint64 row = rowIndexAtPoint(location);
    const qint64 column = columnIndexAtPoint(location);
    if (row != VLGridNotFound && column != VLGridNotFound && !isEditingUsageCell()) {
        moveFocusedCellToRow(row, column, false);
        editFocusedCell(QString(), false);
    }
    event->accept();
}

void VLUsageDetailView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void VLUsageDetailView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void VLUsageDetailView::mouseDownInIndikator(QMouseEvent *event)
{
    if (isEditingUsageCell() && !commitUsageEdit()) {
        QApplication::beep();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (!hasFocus() && window() && window()->isActiveWindow())
        return;
    // The strip shares the grid's vertical coordinates.
    const qint64 row = rowIndexAtPoint(QPointF(0, event->position().y()));
    if (row != VLGridNotFound && m_focusedCell.x >= 0)
        moveFocusedCellToRow(row, m_focusedCell.x, true);
}

QMenu *VLUsageDetailView::menuForEvent(QContextMenuEvent *event)
{
    const QPointF location = mapToCanvas(QPointF(event->pos()));
    const qint64 row = rowIndexAtPoint(location);
    const qint64 column = columnIndexAtPoint(location);
    if (row == VLGridNotFound)
        return nullptr;
    // A right-click on a selected entry row keeps the row selection.
    const bool inSelectedRow = m_selectedRows.count(row / std::max<qint64>(1, detailCount())) > 0;
    if (!inSelectedRow && !m_selectedEntries.count(row) && column != VLGridNotFound)
        moveFocusedCellToRow(row, column, false);
    return m_tableView ? m_tableView->entryMenu() : nullptr;
}

void VLUsageDetailView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = menuForEvent(event);
    if (!menu) {
        event->ignore();
        return;
    }
    event->accept();
    menu->popup(event->globalPos());
}

// ---- Keyboard ----

bool VLUsageDetailView::focusNextPrevChild(bool)
{
    // Tab and Shift+Tab walk the cells (keyPressEvent).
    return false;
}

void VLUsageDetailView::keyPressEvent(QKeyEvent *event)
{
    const VLGridCoord focus = m_focusedCell;
    const bool haveFocus = focus.x >= 0 && focus.y >= 0;
    const qint64 rows = rowCount() * detailCount();
    const qint64 columns = qint64(timelineGeometry().columnCount());
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
        selectNextCellAfterCell(haveFocus ? focus : VLGridCoord { -1, 0 });
        event->accept();
        return;
    case Qt::Key_Backtab:
        selectPreviousCellAfterCell(haveFocus ? focus : VLGridCoord { 0, 0 });
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (rows == 0 || columns == 0)
            break;
        qint64 column = haveFocus ? focus.x : 0;
        qint64 row = haveFocus ? focus.y : 0;
        if (!haveFocus && !m_selectedRows.empty())
            row = *m_selectedRows.begin() * detailCount();
        if (haveFocus) {
            if (event->key() == Qt::Key_Left)
                --column;
            else if (event->key() == Qt::Key_Right)
                ++column;
            else if (event->key() == Qt::Key_Up)
                --row;
            else
                ++row;
        }
        moveFocusedCellToRow(std::clamp<qint64>(row, 0, rows - 1), std::clamp<qint64>(column, 0, columns - 1), true);
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (haveFocus)
            editFocusedCell();
        event->accept();
        return;
    case Qt::Key_Escape:
        unselectAll();
        event->accept();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (haveFocus && !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))) {
        editFocusedCell(text);
        event->accept();
        return;
    }
    VLContentClientView::keyPressEvent(event);
}

// ---- Editing ----

bool VLUsageDetailView::shouldEditCellAtRow(qint64 detailRow, qint64 column) const
{
    if (!allowsEditing())
        return false;
    VLEntry *entry = entryOfDetailRow(detailRow);
    VLTextGridCell *cell = valueCellForDetailRow(detailRow);
    if (!entry || !cell || column < 0 || quint64(column) >= timelineGeometry().columnCount())
        return false;
    const auto [start, finish] = periodOfColumn(column);
    return entry->isUsageDetailEditable(cell->identifier(), start, finish, timelineUnitType());
}

QVariant VLUsageDetailView::valueForCellAtRow(qint64 detailRow, qint64 column) const
{
    if (detailRow == VLGridNotFound || column < 0)
        return QVariant();
    VLEntry *entry = entryOfDetailRow(detailRow);
    VLTextGridCell *cell = valueCellForDetailRow(detailRow);
    if (!entry || !cell)
        return QVariant();
    const auto [start, finish] = periodOfColumn(column);
    return entry->usageDetailValueForDetail(cell->identifier(), start, finish, timelineUnitType());
}

bool VLUsageDetailView::isValidUsageValue(const QVariant &value, QString *errorDescription, qint64 detailRow) const
{
    VLEntry *entry = entryOfDetailRow(detailRow);
    VLTextGridCell *cell = valueCellForDetailRow(detailRow);
    if (!entry || !cell)
        return false;
    return entry->isValidUsageDetailValue(value, cell->identifier(), errorDescription);
}

void VLUsageDetailView::setValue(const QVariant &value, qint64 detailRow, qint64 column)
{
    VLEntry *entry = entryOfDetailRow(detailRow);
    VLTextGridCell *cell = valueCellForDetailRow(detailRow);
    if (!entry || !cell || column < 0)
        return;
    const auto [start, finish] = periodOfColumn(column);
    const VLChangeOptions options = VLChange::RegisterUndo | VLChange::Notify;
    // Tasks and assignments own the editing of their distribution; the other
    // entries have none.
    if (auto *task = dynamic_cast<VLTask *>(entry))
        task->setUsageDetailValue(value, cell->identifier(), start, finish, timelineUnitType(), options);
    else if (auto *assignment = dynamic_cast<VLAssignment *>(entry))
        assignment->setUsageDetailValue(value, cell->identifier(), start, finish, timelineUnitType(), options);
    update();
}

bool VLUsageDetailView::isEditingUsageCell() const
{
    return m_editor && m_editor->isVisible();
}

VLTextGridCell *VLUsageDetailView::initUsageTextCell()
{
    m_currentTextCell.reset();
    qint64 tableRow = 0;
    qint64 detail = 0;
    if (m_focusedCell.x < 0 || m_focusedCell.y < 0 || m_detailCells.empty())
        return nullptr;
    const auto [start, finish] = periodOfColumn(m_focusedCell.x);
    if (getTableRowIndex(&tableRow, &detail, m_focusedCell.y)) {
        // A copy of the detail type's cell with the value of the period, as
        // the entry lets it be edited there, in the row's usage style.
        const VLRowInfo &info = rowInfos()[size_t(tableRow)];
        m_currentTextCell = m_detailCells[size_t(detail)]->copy();
        m_currentTextCell->setFocused(true);
        VLEntry *entry = info.entry();
        const QString &identifier = m_currentTextCell->identifier();
        m_currentTextCell->setObjectValue(
            entry ? entry->usageDetailValueForDetail(identifier, start, finish, timelineUnitType()) : QVariant());
        const bool readOnly = !entry || !entry->isUsageDetailEditable(identifier, start, finish, timelineUnitType());
        m_currentTextCell->setIsReadonly(readOnly);
        m_currentTextCell->setIsEditable(!readOnly);
        m_currentTextCell->setCellStyle(info.rowStyle() ? info.rowStyle()->usageDetailStyle().get() : nullptr);
        m_currentTextCell->setMinimumLineHeight(double(info.minimumTableRowHeight()));
    } else {
        m_currentTextCell = m_detailCells.front()->copy();
        m_currentTextCell->setFocused(true);
        m_currentTextCell->setObjectValue(QVariant());
        m_currentTextCell->setIsEditable(false);
        VLStyleManager *styles = styleManager();
        const auto normal = styles ? styles->standardStyleWithName(VLTaskTypeNormalKey) : nullptr;
        m_currentTextCell->setCellStyle(normal ? normal->cellStyle().get() : nullptr);
    }
    m_currentTextCell->setIsEnabled(true);
    m_currentTextCell->setScaleFactor(scaleFactor());
    m_currentTextCell->setWidth(quint64(std::max(0.0, timelineGeometry().columnWidth() - double(verticalLineWidth()))));
    return m_currentTextCell.get();
}

void VLUsageDetailView::placeEditor()
{
    if (!isEditingUsageCell())
        return;
    // The cell's place in what shows.
    const QRectF cell = mapRectFromCanvas(rectForCellAtRow(m_focusedCell.y, m_focusedCell.x));
    const QRectF shown = cell.adjusted(0, 0, -double(verticalLineWidth()) + 1, 1).intersected(QRectF(rect()).adjusted(-4, -4, 4, 4));
    if (shown.isEmpty())
        m_editor->setGeometry(QRect(-1000, -1000, 10, 10));
    else
        m_editor->setGeometry(shown.toAlignedRect());
}

bool VLUsageDetailView::editFocusedCell(const QString &startText, bool selectAll)
{
    if (m_focusedCell.x < 0 || m_focusedCell.y < 0 || !shouldEditCellAtRow(m_focusedCell.y, m_focusedCell.x)) {
        if (!startText.isEmpty())
            QApplication::beep();
        return false;
    }
    VLTextGridCell *cell = initUsageTextCell();
    if (!cell || !cell->isEditable())
        return false;
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->setObjectName(QStringLiteral("VLUsageDetailEditor"));
        m_editor->setFrame(false);
        m_editor->installEventFilter(this);
    }
    scrollCellToVisible(cellIndexForRow(m_focusedCell.y, m_focusedCell.x));
    // The editor shows the text as the cell draws it: its font at the
    // grid's scale, its colours and the detail type's alignment.
    const VLCellStyle *style = cell->cellStyle();
    QFont font = smallSystemFont();
    if (style && style->font())
        font = *style->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scaleFactor());
    m_editor->setFont(font);
    const auto &description = cell->columnDescription();
    const qint32 alignment = description ? qint32(description->dataAlignment()) : qint32(VLRightTextAlignment);
    m_editor->setAlignment((alignment == qint32(VLRightTextAlignment) ? Qt::AlignRight
                               : alignment == qint32(VLCenterTextAlignment) ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft)
        | Qt::AlignVCenter);
    QPalette palette = m_editor->palette();
    const QColor background = style && style->cellColor().isValid() ? style->cellColor() : usageBackgroundColor();
    palette.setColor(QPalette::Base, background);
    if (style && style->fontColor().isValid())
        palette.setColor(QPalette::Text, style->fontColor());
    m_editor->setPalette(palette);
    m_editor->setText(startText.isEmpty() ? cell->stringValue() : startText);
    if (startText.isEmpty() && selectAll)
        m_editor->selectAll();
    else
        m_editor->end(false);
    m_lastEditError.clear();
    m_editor->show();
    placeEditor();
    m_editor->setFocus(Qt::OtherFocusReason);
    update();
    return true;
}

bool VLUsageDetailView::isUsageEntryAcceptable(const QString &text, QVariant *newObject, QString *errorDescription)
{
    // The cell parses the text with its formatter; the row's entry checks
    // the parsed value for the detail type.
    const qint64 row = m_focusedCell.y;
    const qint64 column = m_focusedCell.x;
    VLTextGridCell *cell = m_currentTextCell ? m_currentTextCell.get() : valueCellForDetailRow(row);
    QVariant parsed;
    QString error = QStringLiteral("");
    bool accepted = cell && cell->isEntryAcceptable(text, &parsed, &error);
    if (accepted)
        accepted = isValidUsageValue(parsed, &error, row);
    *newObject = parsed;
    if (errorDescription)
        *errorDescription = error;
    if (!accepted && !error.trimmed().isEmpty()) {
        const QRectF shown = mapRectFromCanvas(rectForCellAtRow(row, column)).intersected(QRectF(rect()));
        VLErrorPopover::showRelativeToRect(shown.toAlignedRect(), this, error);
    }
    return accepted;
}

bool VLUsageDetailView::commitUsageEdit()
{
    if (!isEditingUsageCell() || m_committing)
        return true;
    const qint64 row = m_focusedCell.y;
    const qint64 column = m_focusedCell.x;
    QVariant value;
    QString error;
    if (!isUsageEntryAcceptable(m_editor->text().trimmed(), &value, &error)) {
        m_lastEditError = error;
        return false;
    }
    if (m_currentTextCell)
        m_currentTextCell->setObjectValue(value);
    m_committing = true;
    m_editor->hide();
    setFocus(Qt::OtherFocusReason);
    m_committing = false;
    m_currentTextCell.reset();
    setValue(value, row, column);
    return true;
}

void VLUsageDetailView::cancelUsageEdit()
{
    if (!m_editor || !m_editor->isVisible())
        return;
    m_committing = true;
    m_editor->hide();
    m_committing = false;
    m_currentTextCell.reset();
    VLErrorPopover::closePopover();
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    update();
}

bool VLUsageDetailView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const VLGridCoord cell = m_focusedCell;
        // Return, Tab and Shift+Tab end the edit when the text is taken: a
        // refused one beeps and stays, its message at the cell. Escape ends
        // it without writing.
        const auto end = [this] {
            if (commitUsageEdit())
                return true;
            QApplication::beep();
            return false;
        };
        switch (key->key()) {
        case Qt::Key_Escape:
            cancelUsageEdit();
            setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (end())
                setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Tab:
            if (end()) {
                if (key->modifiers().testFlag(Qt::ShiftModifier))
                    selectPreviousCellAfterCell(cell);
                else
                    selectNextCellAfterCell(cell);
                setFocus(Qt::OtherFocusReason);
            }
            return true;
        case Qt::Key_Backtab:
            if (end()) {
                selectPreviousCellAfterCell(cell);
                setFocus(Qt::OtherFocusReason);
            }
            return true;
        default:
            break;
        }
    }
    if (watched == m_editor && event->type() == QEvent::FocusOut && isEditingUsageCell() && !m_committing) {
        // Leaving the editor keeps a valid value and drops a refused one.
        if (!commitUsageEdit())
            cancelUsageEdit();
    }
    return VLGridView::eventFilter(watched, event);
}

// ---- Copy ----

QString VLUsageDetailView::tabSeparatedStringForRow(qint64 tableRow) const
{
    const VLRowInfo *info = entryRowInfo(tableRow);
    if (!info || !info->entry() || m_detailCells.empty())
        return QString();
    VLEntry *entry = info->entry();
    const VLTimephasedData *data = entry->timephasedData();
    VLTextGridCell *cell = m_detailCells.front().get();
    const QStringList details = shownDetailIdentifiers();
    QStringList fields;
    // A timeline of minutes over decades has tens of millions of periods:
    // a row's text holds the first usageCopyColumnLimit of them.
    const qint64 columns = std::min(columnCount(), usageCopyColumnLimit);
    fields.reserve(columns);
    for (qint64 column = 0; column < columns; ++column) {
        const auto [start, finish] = periodOfColumn(column);
        QVariant value;
        if (data)
            value = data->usageDetailValuesForDetails(details, m_needsBaseline, start, finish, timelineUnitType())
                        .value(cell->identifier());
        else
            value = entry->usageDetailValueForDetail(cell->identifier(), start, finish, timelineUnitType());
        cell->setObjectValue(value);
        fields.append(cell->stringValue());
    }
    return fields.join(QLatin1Char('\t'));
}

void VLUsageDetailView::copy()
{
    if (m_focusedCell.x >= 0 && m_focusedCell.y >= 0 && m_selectedRows.empty()) {
        VLTextGridCell *cell = valueCellForDetailRow(m_focusedCell.y);
        if (!cell)
            return;
        cell->setObjectValue(valueForCellAtRow(m_focusedCell.y, m_focusedCell.x));
        auto *data = new QMimeData;
        data->setText(cell->stringValue());
        data->setData(VLTabularTextPBoardType, cell->stringValue().toUtf8());
        QGuiApplication::clipboard()->setMimeData(data);
        return;
    }
    if (m_tableView)
        m_tableView->writeEntryValuesToPasteboard();
}

// ---- View state ----

QVariantMap VLUsageDetailView::viewState() const
{
    QVariantMap state;
    state.insert(usageSelectionFocusedRowKey, focusedRow());
    state.insert(usageSelectionCellsKey, VLGridIndexList(m_selectedCells));
    state.insert(usageSelectionRowsKey, VLGridIndexList(m_selectedRows));
    return state;
}

void VLUsageDetailView::setViewState(const std::optional<QVariantMap> &state)
{
    if (!state)
        return;
    const QRectF oldRect = selectedRect();
    setOldFocusedRow(focusedRow());
    setFocusedRow(state->value(usageSelectionFocusedRowKey, -1).toLongLong());
    bool changed = false;
    if (state->contains(usageSelectionCellsKey)) {
        const VLGridIndexSet cells = VLGridIndexSetFromVariant(state->value(usageSelectionCellsKey));
        if (cells != m_selectedCells) {
            m_selectedCells = cells;
            changed = true;
        }
    }
    if (state->contains(usageSelectionRowsKey)) {
        const VLGridIndexSet rows = VLGridIndexSetFromVariant(state->value(usageSelectionRowsKey));
        if (rows != m_selectedRows) {
            m_selectedRows = rows;
            changed = true;
        }
    }
    m_currentCell = VLGridCoord();
    qint64 detailRow = 0;
    qint64 column = 0;
    if (!m_selectedCells.empty() && getRowColumnForCellIndex(&detailRow, &column, *m_selectedCells.begin())) {
        m_focusedCell = m_clickedCell = VLGridCoord { column, detailRow };
        setFocusedRow(detailRow / std::max<qint64>(1, detailCount()));
        scrollCellToVisible(*m_selectedCells.begin());
    } else if (!m_selectedRows.empty()) {
        m_focusedCell = VLGridCoord();
        m_clickedCell = VLGridCoord { 0, *m_selectedRows.begin() };
        setFocusedRow(-1);
    }
    if (changed)
        selectionDidMove(oldRect);
}
