#include "VLGridView.h"

#include "VLGridAccessibility.h"

#include "VLAssignment.h"
#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLContentViewHost.h"
#include "VLCustomGridCell.h"
#include "VLDateTexts.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLException.h"
#include "VLFilterDescription.h"
#include "VLFixedVerticalCell.h"
#include "VLGridColumnCells.h"
#include "VLHeaderGridCell.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLBarStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"
#include "VLTableIndikatorView.h"
#include "VLTask.h"
#include "VLTextGridCell.h"
#include "VLTextView.h"
#include "VLClipView.h"
#include "VLScrollView.h"
#include "VLUpdateScope.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Rows are whole points: a fractional style height never makes a row a
// point taller than it needs at scale 1, but always as tall as it needs
// scaled.
quint32 VLGridViewScaledRowHeight(quint32 height, double scale)
{
    return quint32(std::ceil(double(height) * scale));
}

// The default row height before any document: what a normal task's style
// needs.
quint64 VLGridViewInitialRowHeight()
{
    const auto style = VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    return style ? quint64(std::floor(style->minimumRowHeight())) : 17;
}

} // namespace

VLGridView::VLGridView(QWidget *parent)
    : VLPresevingContentView(parent)
{
    m_rowInfos.reserve(1000);
    m_headerCells.reserve(10);
    m_columnCells.reserve(10);
    m_defaultRowHeight = VLGridViewInitialRowHeight();
    m_smallestRowHeight = m_defaultRowHeight;
    m_greatestRowHeight = m_defaultRowHeight;
    m_scaledDefaultRowHeight = double(VLGridViewScaledRowHeight(quint32(m_defaultRowHeight), m_scaleFactor));
    setMinimumViewSize(QSizeF(double(m_columnEndSpace), double(m_defaultRowHeight)));
    setAttribute(Qt::WA_OpaquePaintEvent);
    VLGridAccessibilityInstall();
    m_localeObserver = VLNotificationCenter::defaultCenter().addObserver(VLCurrentLocaleDidChangedNotification,
        nullptr, [this](const VLNotification &notification) { currentLocaleDidChange(notification); }, this);
}

VLGridView::~VLGridView()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    // The editor goes while the grid is whole: losing the focus must not
    // reach a half-destroyed grid.
    delete m_editor;
    m_editor = nullptr;
    m_textObject = nullptr;
    // The grid owns its edge views wherever the scroll view put them.
    delete m_headerView;
    delete m_indikatorView;
    delete m_cornerView;
}

// ---- Binding ----

VLProject *VLGridView::project() const
{
    return m_document ? m_document->project() : nullptr;
}

VLUndoManager *VLGridView::undoManager() const
{
    VLProject *project = this->project();
    return project ? project->undoManager() : nullptr;
}

VLStyleManager *VLGridView::styleManager() const
{
    VLProject *project = this->project();
    return project ? VLPresentation::of(*project).styleManager() : nullptr;
}

QString VLGridView::headerStyleName() const
{
    return VLHeaderStyleTypeKey;
}

void VLGridView::setDocument(VLDocument *document)
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (const VLNotificationObserverToken token : m_documentObservers)
        center.removeObserver(token);
    m_documentObservers.clear();
    if (document)
        observeDocument(document);
    m_document = document;
    if (VLStyleManager *manager = styleManager()) {
        m_headerStyle = manager->standardStyleWithName(headerStyleName());
        if (const auto normal = manager->standardStyleWithName(VLTaskTypeNormalKey)) {
            normal->updateMinimumRowHeight();
            // Rows past the entries are as tall as an entry row of the normal
            // style: its text's height, as the rows' own records measure it
            // (without the bars of a chart beside the table).
            const double table = normal->minimumTableRowHeight();
            const double height = table > 0 ? table : normal->minimumRowHeight();
            if (height >= 1)
                setDefaultRowHeight(quint64(std::floor(height)));
        }
    }
}

void VLGridView::observeDocument(VLDocument *document)
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const auto observe = [&](const QString &name, void (VLGridView::*handler)(const VLNotification &)) {
        m_documentObservers.push_back(center.addObserver(
            name, document, [this, handler](const VLNotification &notification) { (this->*handler)(notification); },
            this));
    };
    const auto reloadOn = [&](const QString &name) {
        m_documentObservers.push_back(
            center.addObserver(name, document, [this](const VLNotification &) { reloadData(); }, this));
    };
    const auto redrawOn = [&](const QString &name) {
        m_documentObservers.push_back(
            center.addObserver(name, document, [this](const VLNotification &) { update(); }, this));
    };
    observe(VLGridRowHeightDidChangedNotification, &VLGridView::rowHeightDidChange);
    observe(VLNumberOfColumnsDidChangeNotification, &VLGridView::onNumberOfColumnsDidChange);
    m_documentObservers.push_back(center.addObserver(VLNumberOfCustomColumnsDidChangeNotification, document,
        [this](const VLNotification &) { buildColumnMenu(); }, this));
    observe(VLOrderOfColumnsDidChangeNotification, &VLGridView::onOrderOfColumnsDidChange);
    observe(VLColumnsDidChangeNotification, &VLGridView::onColumnDidChange);
    observe(VLDisplayConfigDidChangedNotification, &VLGridView::onDisplayConfigDidChange);
    for (const QString &name : { VLStylesDidChangeNotification, VLCellStyleDidChangeNotification,
             VLBarStyleDidChangeNotification, VLEntryStyleDidChangeNotification,
             VLNumberOfStylesDidChangeNotification, VLProjectInfoDidChangeNotification,
             VLProjectOptionsDidChangeNotification })
        reloadOn(name);
    redrawOn(VLCalendarsDidChangeNotification);
    for (const QString &name :
        { VLTaskDidChangeNotification, VLResourceDidChangeNotification, VLAssignmentDidChangeNotification })
        observe(name, &VLGridView::onEntryDidChange);
    for (const QString &name : { VLCurrentFilterDidChangeNotification, VLNumberOfTasksDidChangeNotification,
             VLNumberOfResourcesDidChangeNotification, VLNumberOfAssignmentsDidChangeNotification })
        reloadOn(name);
    redrawOn(VLLinksDidChangeNotification);
}

void VLGridView::documentDidFinishLoading()
{
    VLProject *project = this->project();
    if (auto *config
        = project ? dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*project).currentConfig()) : nullptr)
        setDisplayConfig(config);
    reloadData();
}

void VLGridView::onEntryDidChange(const VLNotification &)
{
    reloadData();
}

void VLGridView::currentLocaleDidChange(const VLNotification &)
{
    for (const auto &cell : m_columnCells)
        cell->currentLocaleDidChange();
    update();
}

void VLGridView::reloadData()
{
    resetInfoColumnHover();
    updateRowHints();
    fitIndikatorToRowNumbers();

    bool selectionChanged = false;
    const qint64 rows = rowCount();
    const qint64 columns = columnCount();
    if (rows == 0) {
        unselectAll();
    } else {
        const bool hadRows = !m_selectedRows.empty();
        while (!m_selectedRows.empty() && *m_selectedRows.rbegin() >= rows) {
            m_selectedRows.erase(std::prev(m_selectedRows.end()));
            selectionChanged = true;
        }
        if (hadRows && m_selectedRows.empty()) {
            unselectAll();
            selectionChanged = false;
        }
        const bool hadCells = !m_selectedCells.empty();
        // Without columns no stored cell index names a cell any more.
        while (!m_selectedCells.empty() && (columns == 0 || *m_selectedCells.rbegin() / columns >= rows)) {
            m_selectedCells.erase(std::prev(m_selectedCells.end()));
            selectionChanged = true;
        }
        if (hadCells && m_selectedCells.empty()) {
            unselectAll();
            selectionChanged = false;
        }
    }
    if (m_selectedCells.size() == 1 && columns > 0) {
        const qint64 cell = *m_selectedCells.begin();
        m_focusedCell = { cell % columns, cell / columns };
        setFocusedRow(m_focusedCell.y);
        m_clickedCell = m_focusedCell;
        initFocusedCell();
        scrollCellToVisible(cell);
    }
    updateSelectionPath();
    updateSelectedEntries();
    update();
    if (QWidget *indikator = indikatorView())
        indikator->update();
    if (selectionChanged && contentView())
        contentView()->selectionDidChange(this);
}

// ---- Rows ----

VLRowInfo VLGridView::makeRowInfoForEntry(VLEntry *entry, quint64 rowIndex) const
{
    VLRowInfo info;
    info.setEntry(entry);
    info.setRowIndex(rowIndex);
    info.setScaleFactor(m_scaleFactor);
    if (!entry)
        return makeEmptyRowInfo(rowIndex);
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    info.setCellStyles(entry->cellStylesOfTable(m_currentTableName, viewName));
    info.setCustomRowHeight(quint32(std::min<quint64>(
        entry->customRowHeightForTable(m_currentTableName, viewName), VLRowInfo::maximumRowHeight)));
    std::shared_ptr<VLStyle> style;
    if (VLStyleManager *manager = styleManager())
        style = manager->styleWithName(entry->styleNameForView(viewName, m_currentTableName, m_displayConfig));
    info.setRowStyle(style);
    // A height fitted to the text is stored per table; the user's own wins.
    const quint64 stored = entry->rowHeightForTable(m_currentTableName, viewName);
    if (!info.customRowHeight() && stored > info.rowHeight())
        info.setRowHeight(quint32(std::min<quint64>(stored, VLRowInfo::maximumRowHeight)));
    if (!info.rowHeight())
        info.setRowHeight(quint32(m_defaultRowHeight));
    info.setScaledRowHeight(VLGridViewScaledRowHeight(info.rowHeight(), m_scaleFactor));
    return info;
}

VLRowInfo VLGridView::makeEmptyRowInfo(quint64 rowIndex) const
{
    VLRowInfo info;
    info.setRowIndex(rowIndex);
    info.setScaleFactor(m_scaleFactor);
    info.setRowHeight(quint32(m_defaultRowHeight));
    info.setScaledRowHeight(VLGridViewScaledRowHeight(info.rowHeight(), m_scaleFactor));
    return info;
}

VLEntry *VLGridView::entryAtIndex(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    return info ? info->entry() : nullptr;
}

const VLRowInfo *VLGridView::rowInfoForRow(qint64 row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    if (m_rowsLeftToComplete > 0)
        completeRow(row);
    return &m_rowInfos[size_t(row)];
}

VLRowInfo *VLGridView::rowInfoForRow(qint64 row)
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    if (m_rowsLeftToComplete > 0)
        completeRow(row);
    return &m_rowInfos[size_t(row)];
}

VLTextGridCell *VLGridView::dataCellAtIndex(qint64 column) const
{
    return column >= 0 && column < qint64(m_columnCells.size()) ? m_columnCells[size_t(column)].get() : nullptr;
}

void VLGridView::setFocusedRow(qint64 row)
{
    m_oldFocusedRow = m_focusedRow;
    m_focusedRow = row;
}

QList<std::shared_ptr<VLColumnDescription>> VLGridView::selectedColumnDescs() const
{
    QList<std::shared_ptr<VLColumnDescription>> descriptions;
    const qint64 columns = columnCount();
    if (!m_selectedRows.empty()) {
        for (const auto &cell : m_headerCells)
            descriptions.append(cell->columnDescription());
    } else if (!m_selectedCols.empty()) {
        for (const qint64 column : m_selectedCols) {
            if (column < columns)
                descriptions.append(m_headerCells[size_t(column)]->columnDescription());
        }
    } else if (!m_selectedCells.empty() && columns > 0) {
        const qint64 row = *m_selectedCells.begin() / columns;
        for (const qint64 cell : m_selectedCells) {
            if (cell / columns != row)
                break;
            descriptions.append(m_headerCells[size_t(cell % columns)]->columnDescription());
        }
    }
    return descriptions;
}

QRectF VLGridView::rectForPopover() const
{
    return m_rectForPopover.isNull() ? selectedRect() : m_rectForPopover;
}

QVariant VLGridView::valueForCellAtRow(qint64 row, qint64 column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    VLEntry *entry = entryAtIndex(row);
    return entry ? entry->valueForColumn(m_headerCells[size_t(column)]->identifier()) : QVariant();
}

QString VLGridView::pasteboardType() const
{
    return VLEntryMovingPBoardType;
}

// The scroll area whose viewport holds the grid, if any.
static QScrollArea *VLGridViewScrollArea(const QWidget *grid)
{
    const QWidget *viewport = grid->parentWidget();
    return viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
}

// The widget that holds the scroll view the grid sits in, if any.
static QWidget *VLGridViewScrollContainer(const QWidget *grid)
{
    const QWidget *clipView = grid->parentWidget();
    const QWidget *scrollView = clipView ? clipView->parentWidget() : nullptr;
    return scrollView ? scrollView->parentWidget() : nullptr;
}

void VLGridView::scrollCellToVisible(qint64 cellIndex)
{
    scrollGridRectToVisible(rectForCellAtIndex(cellIndex));
}

void VLGridView::scrollRowToVisible(qint64 row)
{
    const QRectF rect = rectForRow(row, visibleRect());
    if (!rect.isNull())
        scrollGridRectToVisible(rect);
}

void VLGridView::scrollColumnToVisible(qint64 column)
{
    const QRectF rect = rectForColumn(column, visibleRect());
    if (!rect.isNull())
        scrollGridRectToVisible(rect);
}

void VLGridView::scrollGridRectToVisible(const QRectF &rect)
{
    if (rect.isNull())
        return;
    if (QScrollArea *scrollArea = VLGridViewScrollArea(this)) {
        const QPointF center = rect.center();
        scrollArea->ensureVisible(int(center.x()), int(center.y()), int(rect.width() / 2) + 1,
            int(rect.height() / 2) + 1);
        return;
    }
    auto *clipView = dynamic_cast<VLClipView *>(parentWidget());
    auto *scrollView = clipView ? dynamic_cast<VLScrollView *>(clipView->parentWidget()) : nullptr;
    if (!scrollView)
        return;
    // The least movement that shows the rectangle, its top left first when it
    // is larger than the visible part.
    const QRect visible = clipView->documentVisibleRect();
    QPoint origin = clipView->boundsOrigin();
    const auto axis = [](int start, int length, double low, double high) {
        if (high - low > length || low < start)
            return int(std::floor(low));
        if (high > start + length)
            return int(std::ceil(high)) - length;
        return start;
    };
    origin.setX(axis(visible.x(), visible.width(), rect.left(), rect.right()));
    origin.setY(axis(visible.y(), visible.height(), rect.top(), rect.bottom()));
    if (origin != clipView->boundsOrigin())
        scrollView->scrollClipView(clipView, origin);
}

// ---- Row layout ----

void VLGridView::updateRowHints()
{
    m_smallestRowHeight = m_defaultRowHeight;
    m_greatestRowHeight = m_defaultRowHeight;
    QSizeF minimum = minimumViewSize();
    if (m_rowInfos.empty()) {
        m_rowsHeight = 0;
        minimum.setHeight(m_scaledDefaultRowHeight);
        setMinimumViewSize(minimum);
        checkViewSize();
        return;
    }
    quint64 y = 0;
    for (VLRowInfo &info : m_rowInfos) {
        info.setRowOriginY(y);
        m_smallestRowHeight = std::min<quint64>(m_smallestRowHeight, info.rowHeight());
        m_greatestRowHeight = std::max<quint64>(m_greatestRowHeight, info.rowHeight());
        y += info.scaledRowHeight() + m_horizontalLineWidth;
    }
    m_rowsHeight = y;
    minimum.setHeight(double(y));
    setMinimumViewSize(minimum);
    checkViewSize();
}

void VLGridView::setDefaultRowHeight(quint64 height)
{
    m_defaultRowHeight = height;
    // Scaled as every row is, so that the bands drawn past the last row
    // line up with the rows.
    m_scaledDefaultRowHeight = double(VLGridViewScaledRowHeight(quint32(height), m_scaleFactor));
}

// ---- Geometry ----

void VLGridView::fitIndikatorToRowNumbers()
{
    VLFixedVerticalCell *cell = m_indikatorCell.get();
    if (!cell)
        return;
    // The largest row number, and the fonts the numbers are drawn in: each
    // row's own style (bold for summary rows).
    qint64 largest = 0;
    QSet<VLCellStyle *> styles;
    // Rows share a handful of styles, mostly in runs: a row with the style
    // of the row before adds nothing to the set.
    const VLStyle *previousStyle = nullptr;
    for (const VLRowInfo &info : m_rowInfos) {
        const VLEntry *entry = info.entry();
        if (!entry)
            continue;
        largest = std::max(largest, entry->rowNumber());
        const VLStyle *style = info.rowStyle().get();
        if (style && style != previousStyle)
            styles.insert(style->cellStyle().get());
        previousStyle = style;
    }
    if (styles.isEmpty())
        styles.insert(nullptr);
    const QString number = QString::number(largest);
    const QString zeros(number.size(), QLatin1Char('0'));
    double needed = defaultIndikatorWidth;
    const QRectF wide(0, 0, 10000, 100);
    const double padding = wide.width() - cell->textRectForCellRect(wide).width();
    const VLCellStyle *kept = cell->cellStyle();
    const QVariant value = cell->objectValue();
    cell->setScaleFactor(1);
    for (VLCellStyle *style : std::as_const(styles)) {
        cell->setCellStyle(style);
        for (const QString &text : { number, zeros }) {
            cell->setObjectValue(text);
            for (const VLTextGridCell::TextLine &line : cell->layoutLinesForSize(QSizeF(wide.width(), 100)))
                needed = std::max(needed, std::ceil(line.used.width() + padding + 2));
        }
    }
    cell->setCellStyle(const_cast<VLCellStyle *>(kept));
    cell->setObjectValue(value);
    if (needed == m_indikatorWidth)
        return;
    m_indikatorWidth = needed;
    m_scaledIndikatorWidth = scaled(m_indikatorWidth);
    layoutEdgeViews();
}

double VLGridView::scaled(double unscaled) const
{
    return m_scaleFactor == 1 ? unscaled : std::floor(unscaled * m_scaleFactor);
}

qint64 VLGridView::rowInSlot(quint64 slot) const
{
    if (slot >= m_rowsHeight || m_rowInfos.empty())
        return VLGridNotFound;
    return rowAtOffset(slot);
}

qint64 VLGridView::rowAtOffset(quint64 offset) const
{
    if (m_rowInfos.empty())
        return 0;
    const auto after = std::upper_bound(m_rowInfos.begin(), m_rowInfos.end(), offset,
        [](quint64 y, const VLRowInfo &info) { return y < info.rowOriginY(); });
    return std::max<qint64>(0, qint64(after - m_rowInfos.begin()) - 1);
}

qint64 VLGridView::cellIndexForRow(qint64 row, qint64 column) const
{
    const qint64 columns = columnCount();
    if (row < 0 || column < 0 || column >= columns || row >= rowCount())
        return VLGridNotFound;
    return row * columns + column;
}

bool VLGridView::getRowColumnForCellIndex(qint64 *row, qint64 *column, qint64 index) const
{
    const qint64 columns = columnCount();
    if (columns == 0 || index < 0)
        return false;
    *row = index / columns;
    *column = index % columns;
    return *row < rowCount() && *column < columns;
}

qint64 VLGridView::cellIndexAtPoint(const QPointF &point) const
{
    const qint64 row = rowIndexAtPoint(point);
    const qint64 column = columnIndexAtPoint(point);
    if (row == VLGridNotFound || column == VLGridNotFound)
        return VLGridNotFound;
    return cellIndexForRow(row, column);
}

QRectF VLGridView::rectForCellAtRow(qint64 row, qint64 column) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (!info || column < 0 || column >= columnCount())
        return QRectF();
    const QRectF frame = m_headerCells[size_t(column)]->frame();
    return QRectF(frame.x(), double(info->rowOriginY()), frame.width(), double(info->scaledRowHeight()));
}

QRectF VLGridView::rectForCellAtIndex(qint64 index) const
{
    return rectOfCellIndex(index, &VLGridView::rectForCellAtRow);
}

QRectF VLGridView::rectOfCellIndex(qint64 index, QRectF (VLGridView::*rectOfCell)(qint64, qint64) const) const
{
    qint64 row = 0;
    qint64 column = 0;
    if (!getRowColumnForCellIndex(&row, &column, index))
        return QRectF();
    return (this->*rectOfCell)(row, column);
}

QRectF VLGridView::selectionRectForCellAtRow(qint64 row, qint64 column) const
{
    QRectF rect = rectForCellAtRow(row, column);
    if (rect.isNull())
        return rect;
    // The outline shares the grid line above the cell, except in the first
    // row, and the one left of it, except in the first column.
    if (row == 0)
        rect.translate(0, 1);
    else
        rect.setHeight(rect.height() + 1);
    if (column > 0)
        rect.adjust(-1, 0, 0, 0);
    return rect;
}

QRectF VLGridView::selectionRectForCellAtIndex(qint64 index) const
{
    return rectOfCellIndex(index, &VLGridView::selectionRectForCellAtRow);
}

qint64 VLGridView::rowIndexAtPoint(const QPointF &point) const
{
    const double y = point.y();
    if (y < 0 || y > minimumViewSize().height() || m_rowInfos.empty())
        return VLGridNotFound;
    return rowInSlot(quint64(y));
}

QRectF VLGridView::visibleRect() const
{
    const QRectF bounds(rect());
    const QWidget *parent = parentWidget();
    if (!parent)
        return bounds;
    return QRectF(QPointF(mapFrom(parent, QPoint(0, 0))), QSizeF(parent->size())) & bounds;
}

qint64 VLGridView::firstVisibleRowIndex() const
{
    const qint64 row = rowIndexAtPoint(QPointF(0, visibleRect().top() + 1));
    if (row != VLGridNotFound)
        return row;
    return rowCount() == 0 ? VLGridNotFound : 0;
}

qint64 VLGridView::lastVisibleRowIndex() const
{
    const qint64 row = rowIndexAtPoint(QPointF(0, visibleRect().bottom() - 1));
    if (row != VLGridNotFound)
        return row;
    return rowCount() < 2 ? VLGridNotFound : rowCount() - 1;
}

QRectF VLGridView::rectForRow(qint64 row) const
{
    return rectForRow(row, QRectF(0, 0, width(), height()));
}

QRectF VLGridView::rectForRow(qint64 row, const QRectF &clipRect) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (!info)
        return QRectF();
    m_lastRowIndex = row;
    return QRectF(clipRect.x(), double(info->rowOriginY()), clipRect.width(), double(info->scaledRowHeight()));
}

double VLGridView::getRowHeight(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    return info ? double(info->scaledRowHeight()) : m_scaledDefaultRowHeight;
}

qint64 VLGridView::columnIndexAtPoint(const QPointF &point) const
{
    const double x = point.x();
    if (x < 0)
        return VLGridNotFound;
    for (size_t column = 0; column < m_headerCells.size(); ++column) {
        const QRectF frame = m_headerCells[column]->frame();
        // The point after a column is its vertical line.
        if (frame.x() <= x && x <= frame.x() + frame.width() + 1)
            return qint64(column);
    }
    return VLGridNotFound;
}

QRectF VLGridView::rectForColumn(qint64 column) const
{
    return rectForColumn(column, QRectF(0, 0, width(), height()));
}

QRectF VLGridView::rectForColumn(qint64 column, const QRectF &clipRect) const
{
    if (column < 0 || column >= columnCount())
        return QRectF();
    const QRectF frame = m_headerCells[size_t(column)]->frame();
    return QRectF(frame.x(), clipRect.y(), frame.width(), clipRect.height());
}

QRectF VLGridView::selectedRect() const
{
    if (!m_selectedRows.empty()) {
        QRectF rect = rectForRow(*m_selectedRows.begin());
        rect.adjust(-1, 0, 0, 0);
        if (*m_selectedRows.begin() == 0)
            rect.translate(0, 1);
        else
            rect.setHeight(rect.height() + 1);
        if (m_selectedRows.size() > 1) {
            const QRectF last = rectForRow(*m_selectedRows.rbegin());
            rect.setHeight(last.y() + last.height() + 1 - rect.y());
        }
        return rect;
    }
    if (!m_selectedCols.empty()) {
        const qint64 first = *m_selectedCols.begin();
        QRectF rect = rectForColumn(first);
        if (first != 0)
            rect.adjust(-1, 0, 0, 0);
        if (m_selectedCols.size() > 1) {
            const QRectF last = rectForColumn(*m_selectedCols.rbegin());
            rect.setRight(last.right());
        }
        return rect;
    }
    QRectF rect;
    for (const qint64 cell : m_selectedCells) {
        const QRectF cellRect = selectionRectForCellAtIndex(cell);
        rect = rect.isNull() ? cellRect : rect.united(cellRect);
    }
    return rect;
}

QRectF VLGridView::contentBounds() const
{
    if (entryCount() < 1)
        return QRectF();
    const VLRowInfo &last = m_rowInfos[size_t(entryCount() - 1)];
    return QRectF(0, 0, minimumViewSize().width(), double(last.rowOriginY() + last.scaledRowHeight() + 1));
}

void VLGridView::setHeaderHeight(double height)
{
    m_headerHeight = height;
    m_scaledHeaderHeight = std::floor(height * m_scaleFactor);
    for (const auto &cell : m_headerCells) {
        QRectF frame = cell->frame();
        frame.setHeight(m_scaledHeaderHeight);
        cell->setFrame(frame);
    }
    layoutEdgeViews();
}

void VLGridView::setHeaderHeights(double unscaled, double scaled)
{
    m_headerHeight = unscaled;
    m_scaledHeaderHeight = scaled;
    layoutEdgeViews();
}

void VLGridView::setScaleFactor(double factor)
{
    if (factor == m_scaleFactor || !(factor > 0))
        return;
    const double oldFactor = m_scaleFactor;
    // The container's width before the new column widths touch it.
    QWidget *container = m_constraintScrollView && parentWidget() ? VLGridViewScrollContainer(this) : nullptr;
    const int containerWidth = container ? container->width() : 0;
    m_scaleFactor = factor;
    m_scaledHeaderHeight = scaled(m_headerHeight);
    m_scaledIndikatorWidth = scaled(m_indikatorWidth);
    m_scaledDefaultRowHeight = double(VLGridViewScaledRowHeight(quint32(m_defaultRowHeight), factor));
    if (!m_headerCells.empty()) {
        updateRowHints();
        updateColumns();
        updateSelectionPath();
        // A running edit follows the cell to its new place and size.
        if (m_currentTextCell && m_textObject) {
            m_currentTextCell->setScaleFactor(factor);
            m_currentTextCell->scaleFactorDidChange(rectForCellAtRow(m_focusedCell.y, m_focusedCell.x));
        }
    }
    if (container)
        container->resize(int(std::floor(containerWidth / oldFactor * factor)), container->height());
    layoutEdgeViews();
    update();
}

void VLGridView::setFrameSize(const QSize &size)
{
    VLPresevingContentView::setFrameSize(size);
    if (!m_constraintScrollView || !parentWidget() || parentWidget()->width() <= width())
        return;
    if (QWidget *container = VLGridViewScrollContainer(this))
        container->resize(width() + int(m_scaledIndikatorWidth), container->height());
}

// ---- Columns ----

void VLGridView::setColumns(const QList<std::shared_ptr<VLColumnDescription>> &columns)
{
    const QRectF visible = visibleRect();
    const qint64 oldColumnCount = columnCount();
    m_headerCells.clear();
    m_columnCells.clear();
    VLCellStyle *headerCellStyle = m_headerStyle ? m_headerStyle->cellStyle().get() : nullptr;
    for (const auto &description : columns) {
        if (!description)
            continue;
        m_headerCells.push_back(VLGridMakeHeaderCell(description, headerCellStyle));
        std::unique_ptr<VLTextGridCell> data = VLGridMakeDataCell(
            description, m_document, m_allowsEditing, !m_displayConfig || m_displayConfig->showsDatesWithTime());
        m_columnCells.push_back(std::move(data));
    }
    while (!m_selectedCols.empty() && *m_selectedCols.rbegin() >= columnCount())
        m_selectedCols.erase(std::prev(m_selectedCols.end()));
    // Cell indexes count the columns: with another number of them they would
    // name other cells, which copy, paste and styles would then act on.
    if (columnCount() != oldColumnCount && !m_selectedCells.empty())
        unselectAll();
    updateColumns();
    buildColumnMenu();
    updateSelectionPath();
    if (QScrollArea *scrollArea = VLGridViewScrollArea(this)) {
        scrollArea->horizontalScrollBar()->setValue(int(visible.x()));
        scrollArea->verticalScrollBar()->setValue(int(visible.y()));
    }
    update();
    if (QWidget *header = vlHeaderView())
        header->update();
}

void VLGridView::updateColumns()
{
    m_infoColumnIndex = VLGridNotFound;
    resetInfoColumnHover();
    m_haveInfoColumn = false;
    double x = 0;
    for (size_t column = 0; column < m_headerCells.size(); ++column) {
        VLTextGridCell &header = *m_headerCells[column];
        VLTextGridCell &data = *m_columnCells[column];
        data.setWidth(header.width());
        const double width = std::floor(double(header.width()) * m_scaleFactor);
        const QRectF frame(x, 0, width, m_scaledHeaderHeight);
        header.setFrame(frame);
        data.setFrame(frame);
        x += width + double(m_verticalLineWidth);
        if (data.className() == QLatin1String("VLTaskInfoGridCell")) {
            m_haveInfoColumn = true;
            m_infoColumnIndex = qint64(column);
        }
    }
    // Hovering over the info column needs the moves without a button.
    if (m_haveInfoColumn)
        setMouseTracking(true);
    QSizeF minimum = minimumViewSize();
    minimum.setWidth(x + double(m_columnEndSpace));
    setMinimumViewSize(minimum);
    setFrameSize(QSize(int(std::ceil(minimum.width())), height()));
    checkViewSize();
}

qint64 VLGridView::indexOfColumnWithIdentifier(const QString &identifier) const
{
    for (size_t column = 0; column < m_headerCells.size(); ++column) {
        if (m_headerCells[column]->identifier() == identifier)
            return qint64(column);
    }
    return VLGridNotFound;
}

void VLGridView::addColumn(const std::shared_ptr<VLColumnDescription> &column, qint64 index)
{
    if (!m_displayConfig || !column)
        return;
    m_displayConfig->addColumn(column, qsizetype(index), m_currentTableName);
    if (rowCount() == 0)
        return;
    // The new column's cell in the focused row (the first row without one)
    // becomes the selection.
    const qint64 row = m_focusedRow >= 0 && m_focusedRow < rowCount() ? m_focusedRow : 0;
    const qint64 added = indexOfColumnWithIdentifier(column->identifier());
    const qint64 cell = cellIndexForRow(row, added);
    if (cell == VLGridNotFound)
        return;
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells = { cell };
    m_focusedCell = { added, row };
    m_clickedCell = m_focusedCell;
    setFocusedRow(row);
    updateSelectionPath();
    updateSelectedEntries();
    update();
}

void VLGridView::addCustomColumnAtIndex(qint64 index)
{
    VLProject *project = this->project();
    if (!project)
        return;
    VLUpdateScope quiet(project, VLUpdateMode::NoNotify);
    const auto column = VLPresentation::of(*project).addNewTaskCustomColumn();
    quiet.restore();
    addColumn(column, index);
}

void VLGridView::removeColumnAtIndex(qint64 index)
{
    if (!m_displayConfig || index < 0 || index >= columnCount())
        return;
    m_displayConfig->hideColumnWithName(m_headerCells[size_t(index)]->identifier(), m_currentTableName);
}

bool VLGridView::removeColumnWithIdentifier(const QString &identifier)
{
    const qint64 index = indexOfColumnWithIdentifier(identifier);
    if (index == VLGridNotFound)
        return false;
    removeColumnAtIndex(index);
    return true;
}

double VLGridView::getMinimunColWidth(qint64) const
{
    return std::floor(m_scaleFactor * 20);
}

double VLGridView::getMaximumColWidth(qint64) const
{
    return std::floor(m_scaleFactor * 1000);
}

double VLGridView::getColWidth(qint64 column) const
{
    if (column >= 0 && column < qint64(m_columnCells.size()))
        return m_headerCells[size_t(column)]->frame().width();
    return std::floor(double(m_defaultColWidth) * m_scaleFactor);
}

void VLGridView::setColWidth(double width, qint64 column)
{
    if (column < 0 || column >= qint64(m_columnCells.size()) || width == getColWidth(column))
        return;
    m_headerCells[size_t(column)]->setWidth(quint64(std::max(0.0, std::floor(width / m_scaleFactor))));
    colWidthsChanged();
    update();
    if (QWidget *header = vlHeaderView())
        header->update();
}

void VLGridView::colWidthsChanged()
{
    updateColumns();
    updateSelectionPath();
}

void VLGridView::columnDescriptionDidChange(qint64 column)
{
    if (column < 0 || column >= columnCount())
        return;
    VLTextGridCell &header = *m_headerCells[size_t(column)];
    VLTextGridCell &data = *m_columnCells[size_t(column)];
    const auto description = header.columnDescription();
    if (!description)
        return;
    header.setParagraphStyle(VLGridColumnParagraphStyle(description->headerAlignment(), true));
    header.setStringValue(description->caption());
    const bool wraps = description->cellType() != VLColumnDescription::noCellType || data.wraps();
    data.setParagraphStyle(VLGridColumnParagraphStyle(description->dataAlignment(), wraps));
    if (auto *custom = dynamic_cast<VLCustomGridCell *>(&data);
        custom && description->cellType() != VLColumnDescription::noCellType && description->cellType() != custom->cellType())
        custom->setCellType(description->cellType());
    buildColumnMenu();
    if (qint64(header.width()) == description->width()) {
        update();
        return;
    }
    setColWidth(std::floor(double(description->width()) * m_scaleFactor), column);
}

void VLGridView::onNumberOfColumnsDidChange(const VLNotification &notification)
{
    if (!m_displayConfig)
        return;
    setColumns(m_displayConfig->columnsForTableWithName(m_currentTableName).value_or(
        VLGridViewDisplayConfig::ColumnList()));
    if (notification.userInfo.isEmpty())
        return;
    if (notification.userInfo.value(VLActionKey).toString() != QLatin1String("add")) {
        unselectAll();
        return;
    }
    const auto *added = notification.userInfo.value(VLColumnDescriptionKey).value<VLColumnDescription *>();
    if (added && m_displayConfig->currentTableContainsColumnWithName(added->identifier()))
        scrollColumnToVisible(indexOfColumnWithIdentifier(added->identifier()));
}

void VLGridView::onOrderOfColumnsDidChange(const VLNotification &notification)
{
    const auto *moved = notification.userInfo.value(VLColumnDescriptionKey).value<VLColumnDescription *>();
    if (!m_displayConfig || !moved || !m_displayConfig->currentTableContainsColumnWithName(moved->identifier()))
        return;
    setColumns(m_displayConfig->columnsForTableWithName(m_currentTableName).value_or(
        VLGridViewDisplayConfig::ColumnList()));
    scrollColumnToVisible(indexOfColumnWithIdentifier(moved->identifier()));
}

void VLGridView::onColumnDidChange(const VLNotification &notification)
{
    const auto *changed = notification.userInfo.value(VLColumnDescriptionKey).value<VLColumnDescription *>();
    const qint64 column = changed ? indexOfColumnWithIdentifier(changed->identifier()) : VLGridNotFound;
    if (column == VLGridNotFound) {
        buildColumnMenu();
        return;
    }
    columnDescriptionDidChange(column);
}

// ---- Row heights ----

double VLGridView::getMinimunRowHeight(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    return info ? std::floor(double(info->minimumRowHeight()) * m_scaleFactor) : m_scaledDefaultRowHeight;
}

double VLGridView::getMaximumRowHeight(qint64) const
{
    return std::floor(m_scaleFactor * double(VLRowInfo::maximumRowHeight));
}

double VLGridView::getMaxTextHeightForRowInfo(const VLRowInfo *info)
{
    if (!info)
        return 0;
    double height = double(info->minimumRowHeight());
    VLEntry *entry = info->entry();
    if (!entry)
        return height;
    for (const auto &cell : m_columnCells) {
        if (!cell->wraps())
            continue;
        cell->setObjectValue(entry->valueForColumn(cell->identifier()));
        cell->setCellStyle(info->styleForCell(cell->identifier()).get());
        cell->setIsEnabled(true);
        cell->setScaleFactor(1);
        cell->setMinimumLineHeight(double(info->minimumRowHeight()));
        height = std::max(height, std::ceil(cell->naturalSize().height() + 2));
    }
    return height;
}

bool VLGridView::applyRowHeight(VLRowInfo &info, const QString &table, const QString &viewName, bool measure)
{
    VLEntry *entry = info.entry();
    info.updateMinHeight();
    const quint32 minimum = info.minimumRowHeight();
    quint32 height = info.customRowHeight();
    bool measured = true;
    if (height == 0 && entry) {
        // Most entries store no fitted height at all.
        const quint64 stored = entry->rowHeights().isEmpty() ? 0 : entry->rowHeightForTable(table, viewName);
        if (stored != 0) {
            height = quint32(std::min<quint64>(stored, VLRowInfo::maximumRowHeight));
        } else if (measure) {
            const double needed = getMaxTextHeightForRowInfo(&info);
            height = quint32(std::clamp(needed, 0.0, double(VLRowInfo::maximumRowHeight)));
            height = std::max(height, minimum);
            entry->setRowHeight(height == minimum ? 0 : height, table, viewName, VLChange::None);
        } else {
            measured = false;
        }
    }
    height = std::max(height, minimum);
    info.setRowHeight(height);
    info.setScaledRowHeight(quint32(std::ceil(double(height) * m_scaleFactor)));
    return measured;
}

void VLGridView::measureRowLater(qint64 row)
{
    // In order: rows completed on demand come out of order.
    if (m_rowsToMeasure.empty() || m_rowsToMeasure.back() < row)
        m_rowsToMeasure.push_back(row);
    else if (const auto at = std::lower_bound(m_rowsToMeasure.begin(), m_rowsToMeasure.end(), row);
             at == m_rowsToMeasure.end() || *at != row)
        m_rowsToMeasure.insert(at, row);
    if (m_measureScheduled)
        return;
    m_measureScheduled = true;
    QTimer::singleShot(0, this, [this] { measureRowsInSlice(); });
}

void VLGridView::forgetRowsToMeasure()
{
    m_rowsToMeasure.clear();
    m_rowCompleter = nullptr;
    m_rowIncomplete.clear();
    m_rowsLeftToComplete = 0;
    m_completeCursor = 0;
    m_firstRowChangedByCompletion = -1;
}

void VLGridView::completeRowsLater(qint64 fromRow, RowCompleter completer)
{
    const qint64 rows = qint64(m_rowInfos.size());
    if (!completer || fromRow < 0 || fromRow >= rows)
        return;
    m_rowCompleter = std::move(completer);
    m_rowIncomplete.assign(size_t(rows), false);
    std::fill(m_rowIncomplete.begin() + fromRow, m_rowIncomplete.end(), true);
    m_rowsLeftToComplete = rows - fromRow;
    m_completeCursor = fromRow;
    m_firstRowChangedByCompletion = -1;
    scheduleCompletion();
}

bool VLGridView::completeRow(qint64 row) const
{
    if (row < 0 || size_t(row) >= m_rowIncomplete.size() || !m_rowIncomplete[size_t(row)])
        return false;
    m_rowIncomplete[size_t(row)] = false;
    --m_rowsLeftToComplete;
    VLRowInfo &info = const_cast<VLRowInfo &>(m_rowInfos[size_t(row)]);
    const quint32 before = info.scaledRowHeight();
    m_rowCompleter(info, row);
    if (m_rowsLeftToComplete == 0)
        m_rowIncomplete.clear();
    if (info.scaledRowHeight() == before)
        return false;
    if (m_firstRowChangedByCompletion < 0 || row < m_firstRowChangedByCompletion)
        m_firstRowChangedByCompletion = row;
    // Rows completed on demand are placed again in the next slice.
    const_cast<VLGridView *>(this)->scheduleCompletion();
    return true;
}

void VLGridView::scheduleCompletion()
{
    if (m_completeScheduled)
        return;
    m_completeScheduled = true;
    QTimer::singleShot(0, this, [this] { completeRowsInSlice(); });
}

void VLGridView::placeRowsAfterCompletion()
{
    const qint64 first = m_firstRowChangedByCompletion;
    m_firstRowChangedByCompletion = -1;
    if (first >= 0)
        rowHeightChanged(first);
}

void VLGridView::completeRowsInRect(const QRectF &rect)
{
    if (m_rowInfos.empty())
        return;
    if (m_rowsLeftToComplete == 0) {
        placeRowsAfterCompletion();
        return;
    }
    // A changed height moves the rows below: the rows the rectangle meets
    // are looked for again until none changes (heights only grow to their
    // stored or style heights, so this ends within a few rounds).
    for (int round = 0; round < 4 && m_rowsLeftToComplete > 0; ++round) {
        const qint64 top = rect.top() <= 0 ? 0 : rowIndexAtPoint(QPointF(0, rect.top()));
        if (top == VLGridNotFound)
            return;
        const qint64 bottomRow = rowIndexAtPoint(QPointF(0, rect.bottom()));
        const qint64 bottom = bottomRow == VLGridNotFound ? rowCount() - 1 : bottomRow;
        for (qint64 row = top; row <= bottom; ++row)
            completeRow(row);
        // Rows completed on demand before (asked for) count as well.
        if (m_firstRowChangedByCompletion < 0)
            return;
        placeRowsAfterCompletion();
    }
}

void VLGridView::completeAllRows()
{
    if (m_rowsLeftToComplete == 0)
        return;
    for (qint64 row = m_completeCursor; row < qint64(m_rowInfos.size()) && m_rowsLeftToComplete > 0; ++row)
        completeRow(row);
    // Rows before the cursor were completed on demand already.
    for (qint64 row = 0; row < m_completeCursor && m_rowsLeftToComplete > 0; ++row)
        completeRow(row);
    m_completeCursor = qint64(m_rowInfos.size());
    placeRowsAfterCompletion();
    // The row numbers' fonts come from the rows' styles, all known now.
    fitIndikatorToRowNumbers();
}

void VLGridView::completeRowsInSlice()
{
    m_completeScheduled = false;
    if (m_rowsLeftToComplete == 0) {
        placeRowsAfterCompletion();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    completeRowsInRect(visibleRect());
    const qint64 rows = qint64(m_rowInfos.size());
    while (m_completeCursor < rows && m_rowsLeftToComplete > 0) {
        // The clock is read every few rows: a row costs well under a microsecond.
        for (int i = 0; i < 64 && m_completeCursor < rows; ++i)
            completeRow(m_completeCursor++);
        if (clock.elapsed() >= slicedMeasureBudgetMs)
            break;
    }
    placeRowsAfterCompletion();
    if (m_rowsLeftToComplete > 0)
        scheduleCompletion();
    else
        fitIndikatorToRowNumbers();
}

void VLGridView::measureRowsInSlice()
{
    m_measureScheduled = false;
    if (m_rowsToMeasure.empty())
        return;
    QElapsedTimer clock;
    clock.start();
    const QString table = m_currentTableName;
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    qint64 firstChanged = -1;
    const auto measure = [&](qint64 row) {
        if (row < 0 || row >= qint64(m_rowInfos.size()))
            return;
        VLRowInfo &info = m_rowInfos[size_t(row)];
        const quint32 before = info.scaledRowHeight();
        // A row given a height meanwhile keeps it: the usual rule decides.
        applyRowHeight(info, table, viewName);
        if (info.scaledRowHeight() != before && (firstChanged < 0 || row < firstChanged))
            firstChanged = row;
    };
    // The rows in view first, so that what shows is right at once.
    const QRectF visible = visibleRect();
    const qint64 top = rowIndexAtPoint(visible.topLeft());
    if (top != VLGridNotFound) {
        const qint64 bottomRow = rowIndexAtPoint(QPointF(visible.left(), visible.bottom() - 1));
        const qint64 bottom = bottomRow == VLGridNotFound ? rowCount() - 1 : bottomRow;
        const auto from = std::lower_bound(m_rowsToMeasure.begin(), m_rowsToMeasure.end(), top);
        const auto to = std::upper_bound(from, m_rowsToMeasure.end(), bottom);
        std::for_each(from, to, measure);
        m_rowsToMeasure.erase(from, to);
    }
    size_t done = 0;
    while (done < m_rowsToMeasure.size() && clock.elapsed() < slicedMeasureBudgetMs)
        measure(m_rowsToMeasure[done++]);
    m_rowsToMeasure.erase(m_rowsToMeasure.begin(), m_rowsToMeasure.begin() + qint64(done));
    if (firstChanged >= 0)
        rowHeightChanged(firstChanged);
    if (!m_rowsToMeasure.empty() && !m_measureScheduled) {
        m_measureScheduled = true;
        QTimer::singleShot(0, this, [this] { measureRowsInSlice(); });
    }
}

double VLGridView::getMaxTextHeightInRow(qint64 row, bool)
{
    const VLRowInfo *info = rowInfoForRow(row);
    return info ? getMaxTextHeightForRowInfo(info) : 0;
}

double VLGridView::getMaxScaledTextHeightInRow(qint64 row, bool)
{
    const VLRowInfo *info = rowInfoForRow(row);
    const double minimum = getMinimunRowHeight(row);
    if (!info || !info->entry())
        return minimum;
    double height = 0;
    for (const auto &cell : m_columnCells) {
        if (!cell->wraps())
            continue;
        cell->setObjectValue(info->entry()->valueForColumn(cell->identifier()));
        cell->setCellStyle(info->styleForCell(cell->identifier()).get());
        cell->setIsEnabled(true);
        cell->setScaleFactor(m_scaleFactor);
        cell->setMinimumLineHeight(double(info->minimumRowHeight()));
        height = std::max(height, std::ceil(cell->naturalSize().height() + 2));
    }
    return std::max(std::ceil(height * m_scaleFactor), minimum);
}

void VLGridView::setRowHeight(quint64 height, qint64 row)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (!info)
        return;
    const quint32 newHeight = quint32(std::max<quint64>(height, info->minRowHeight()));
    if (newHeight == info->rowHeight())
        return;
    info->setRowHeight(newHeight);
    info->setScaledRowHeight(VLGridViewScaledRowHeight(newHeight, m_scaleFactor));
    rowHeightChanged(row);
}

void VLGridView::setCustomRowHeight(quint64 height, qint64 row)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (!info || double(height) == getRowHeight(row))
        return;
    info->setCustomRowHeight(height > info->minRowHeight() ? quint32(height) : 0);
    const quint32 newHeight = quint32(std::max<quint64>(height, info->minRowHeight()));
    info->setRowHeight(newHeight);
    info->setScaledRowHeight(VLGridViewScaledRowHeight(newHeight, m_scaleFactor));
    rowHeightChanged(row);
}

void VLGridView::setScaledCustomRowHeight(double height, qint64 row, bool ignoreConstraints)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (!info || height == getRowHeight(row))
        return;
    const quint32 unscaled = quint32(std::max(0.0, std::floor(height / m_scaleFactor)));
    if (ignoreConstraints) {
        info->setCustomRowHeight(unscaled);
        info->setRowHeight(unscaled);
    } else {
        info->setCustomRowHeight(unscaled > info->minRowHeight() ? unscaled : 0);
        info->setRowHeight(std::max(unscaled, info->minRowHeight()));
    }
    info->setScaledRowHeight(VLGridViewScaledRowHeight(info->rowHeight(), m_scaleFactor));
    rowHeightChanged(row);
}

void VLGridView::setScaledRowHeight(double height, qint64 row, bool ignoreConstraints)
{
    VLRowInfo *info = rowInfoForRow(row);
    // The user's own height wins over a fitted one.
    if (!info || height == getRowHeight(row) || info->customRowHeight())
        return;
    const quint32 unscaled = quint32(std::max(0.0, std::floor(height / m_scaleFactor)));
    info->setRowHeight(ignoreConstraints ? unscaled : std::max(unscaled, info->minRowHeight()));
    info->setScaledRowHeight(VLGridViewScaledRowHeight(info->rowHeight(), m_scaleFactor));
    rowHeightChanged(row);
}

void VLGridView::rowHeightChanged(qint64 row)
{
    updateRowHints();
    updateSelectionPath();
    const QRectF visible = visibleRect();
    const QRectF rowRect = rectForRow(row);
    const QRectF dirty(visible.x(), rowRect.y(), visible.width(), std::max(0.0, visible.bottom() - rowRect.y()));
    update(dirty.toAlignedRect());
    if (QWidget *indikator = indikatorView())
        indikator->update();
    rowHeightsChanged();
}

void VLGridView::rowHeightDidChange(const VLNotification &notification)
{
    auto *entry = notification.userInfo.value(VLEntryKey).value<VLEntry *>();
    if (!entry)
        return;
    qint64 row = -1;
    for (size_t i = 0; i < m_rowInfos.size(); ++i) {
        if (m_rowInfos[i].entry() == entry) {
            row = qint64(i);
            break;
        }
    }
    if (row < 0)
        return;
    VLRowInfo &info = *rowInfoForRow(row);
    const quint32 oldHeight = info.rowHeight();
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    quint64 height = entry->rowHeightForTable(m_currentTableName, viewName);
    const quint64 custom = entry->customRowHeightForTable(m_currentTableName, viewName);
    info.setCustomRowHeight(quint32(std::min<quint64>(custom, VLRowInfo::maximumRowHeight)));
    if (custom)
        height = custom;
    if (!height)
        height = info.minimumRowHeight();
    info.setRowHeight(quint32(std::min<quint64>(height, VLRowInfo::maximumRowHeight)));
    info.setScaledRowHeight(VLGridViewScaledRowHeight(info.rowHeight(), m_scaleFactor));
    if (info.rowHeight() == oldHeight)
        return;
    rowHeightChanged(row);
    update();
    rowHeightsChanged();
}

