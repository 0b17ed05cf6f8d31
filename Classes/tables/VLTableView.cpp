// The entry table: its edge views, its scale and header height, its partner
// (the view beside it that shows the same rows) and the row heights the two
// agree on. Drawing and mouse of the header, column menus, find and drag and
// drop live in the VLTableView*.cpp files beside this one.
#include "VLTableView.h"

#include "VLBarStyle.h"
#include "VLClipView.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLGridViewDisplayConfig.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLNotificationCenter.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"
#include "VLTableIndikatorView.h"
#include "VLTableViewPartner.h"
#include "VLTableViewTextFinder.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>

VLTableView::VLTableView(QWidget *parent)
    : VLGridView(parent)
{
    createEdgeViews();
    m_textFinderIndex.reserve(100);
    m_textFinder = std::make_unique<VLTableViewTextFinder>(this);
    buildMenus();
    // Rows and columns dragged over the table itself come here; over the
    // empty space beside it through its clip view.
    setAcceptDrops(true);
}

VLTableView::~VLTableView()
{
    m_partner = nullptr;
    m_partnerObject = nullptr;
    if (VLTableCornerView *corner = cornerView())
        corner->setMenu(nullptr);
}

// ---- Partner ----

VLTableViewPartner *VLTableView::partnerView() const
{
    // A partner that is an object and was destroyed is no partner any more.
    if (m_partnerIsObject && !m_partnerObject)
        return nullptr;
    return m_partner;
}

void VLTableView::setPartnerView(VLTableViewPartner *partner)
{
    m_partner = partner;
    auto *object = dynamic_cast<QObject *>(partner);
    m_partnerObject = object;
    m_partnerIsObject = object != nullptr;
    if (auto *view = dynamic_cast<QWidget *>(partner); view && view->height() != height())
        view->resize(view->width(), height());
}

void VLTableView::layoutEdgeViewsForHeader()
{
    // Header cells, header, indicator and corner take the grid's sizes; the
    // scroll view re-tiles when they changed.
    layoutEdgeViews();
}

void VLTableView::takeHeaderHeightFromPartner()
{
    VLTableViewPartner *partner = partnerView();
    if (!partner)
        return;
    setHeaderHeights(partner->headerHeight(), partner->scaledHeaderHeight());
}

void VLTableView::timelineHeightDidChange()
{
    if (!partnerView())
        return;
    takeHeaderHeightFromPartner();
    layoutEdgeViewsForHeader();
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->tile();
}

// ---- Binding and layout ----

void VLTableView::setDocument(VLDocument *document)
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    if (m_headerStyleObserver) {
        center.removeObserver(m_headerStyleObserver);
        m_headerStyleObserver = 0;
    }
    VLGridView::setDocument(document);
    // The grid follows the document's notifications; the header style's
    // change is the table's own.
    if (document) {
        m_headerStyleObserver = center.addObserver(VLHeaderStyleDidChangedNotification, document,
            [this](const VLNotification &) { onHeaderStyleDidChange(); }, this);
    }
}

void VLTableView::setDisplayConfig(VLGridViewDisplayConfig *config)
{
    VLGridView::setDisplayConfig(config);
    if (partnerView()) {
        timelineHeightDidChange();
        return;
    }
    layoutEdgeViewsForHeader();
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->tile();
}

void VLTableView::setScaleFactor(double factor)
{
    if (factor == scaleFactor() || !(factor > 0))
        return;
    abortEditing();
    // The grid scales its sizes (exactly for 1), its columns and rows, the
    // edge views, and keeps a constrained container's width in step.
    VLGridView::setScaleFactor(factor);
    if (VLTableViewPartner *partner = partnerView()) {
        partner->setScaleFactor(factor);
        takeHeaderHeightFromPartner();
    }
    layoutEdgeViewsForHeader();
    // Rows laid out at the old factor are laid out again; a table not yet
    // loaded (a view binding its plan, which loads it next) has none.
    if (rowCount() > 0)
        reloadData();
}

void VLTableView::setFrameSize(const QSize &size)
{
    const QSize old = this->size();
    VLGridView::setFrameSize(size);
    if (size.width() != old.width())
        updateSelectionPath();
    // The header and indicator follow the table's size (layoutEdgeViews
    // through the header's watch of the table's resize).
    if (auto *view = dynamic_cast<QWidget *>(partnerView()); view && view->height() != height())
        view->resize(view->width(), height());
}

void VLTableView::reloadData()
{
    VLGridView::reloadData();
    if (QWidget *indikator = indikatorView(); indikator && window())
        indikator->update();
    // An open find bar searches the rows as they are now: matches found in
    // the rows before the reload would name other cells, or rows no longer
    // there.
    if (m_textFinder && m_textFinder->isBarVisible())
        rebuildTextFindIndex();
}

void VLTableView::partnerWillReloadWithCount(qint64 count, bool askDefaultRowHeight)
{
    VLTableViewPartner *partner = partnerView();
    if (!partner)
        return;
    partner->tableViewWillReloadDataWithCount(count);
    if (askDefaultRowHeight)
        setScaledDefaultRowHeight(partner->scaledDefaultRowHeightForRowHeight(scaledDefaultRowHeight()));
}

void VLTableView::partnerDidProcessRow(qint64 row)
{
    VLTableViewPartner *partner = partnerView();
    VLRowInfo *info = rowInfoForRow(row);
    if (partner && info)
        partner->tableDidProcessRowData(info, row);
}

void VLTableView::partnerDidReload()
{
    if (VLTableViewPartner *partner = partnerView())
        partner->tableViewDidReloadData();
}

void VLTableView::textDidEndEditing(std::optional<int> movement)
{
    VLGridView::textDidEndEditing(movement);
    if (VLMiniToolbarView *toolbar = miniToolbarView()) {
        for (VLMiniToolbarButton *button : toolbar->findChildren<VLMiniToolbarButton *>()) {
            const QByteArray action = button->property("vlAction").toString().toLatin1();
            if (!action.isEmpty())
                button->setEnabled(validateSelector(action.constData(), button));
        }
    }
    VLScrollView *scrollView = enclosingScrollView();
    if (scrollView && scrollView->isFindBarVisible())
        rebuildTextFindIndex();
}

void VLTableView::viewWillHide()
{
    m_textFinder->detach();
    setDocument(nullptr);
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    m_headerStyleObserver = 0;
}

bool VLTableView::willChangeActiveView(QWidget *newActiveView)
{
    VLTableViewPartner *partner = partnerView();
    if (newActiveView && partner && dynamic_cast<VLTableViewPartner *>(newActiveView) != partner)
        unselectAll();
    return true;
}

// ---- Selection, with the partner ----

void VLTableView::selectionMovedFromRect(const QRectF &fromRect, const QRectF &toRect)
{
    if (VLTableViewPartner *partner = partnerView())
        partner->tableViewSelectionMovedFromRect(fromRect, toRect);
}

void VLTableView::updateSelectionPath()
{
    VLGridView::updateSelectionPath();
    VLTableViewPartner *partner = partnerView();
    if (partner && partner->needsSelectionPathUpdate())
        partner->updateSelectionPath();
}

void VLTableView::unselectAll()
{
    VLGridView::unselectAll();
    if (VLTableViewPartner *partner = partnerView())
        partner->tableViewDidUnselectAll();
}

void VLTableView::redrawRowBand(qint64 row, double top, double height)
{
    Q_UNUSED(row);
    const QRectF visible = visibleRect();
    update(QRectF(visible.x(), top - 1, visible.width(), height + 2).toAlignedRect());
    if (QWidget *indikator = indikatorView())
        indikator->update(QRectF(0, top - 1, indikatorWidth(), height + 2).toAlignedRect());
}

void VLTableView::partnerViewSelectionMovedFromRect(const QRectF &, const QRectF &)
{
    VLTableViewPartner *partner = partnerView();
    const QRectF oldSelected = selectedRect();
    const qint64 oldFocused = focusedRow();
    setOldFocusedRow(oldFocused);
    if (partner && partner->focusedRow() != focusedRow()) {
        setFocusedRow(partner->focusedRow());
        if (oldFocused >= 0) {
            const QRectF row = rectForRow(oldFocused);
            redrawRowBand(oldFocused, row.y(), row.height());
        }
    }
    // The outlines of the old selection go.
    if (!selectionPathForHeader().isEmpty()) {
        if (QWidget *header = vlHeaderView())
            header->update(selectionPathForHeader().boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());
    }
    if (!selectionPathForIndikator().isEmpty()) {
        if (QWidget *indikator = indikatorView())
            indikator->update(selectionPathForIndikator().boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());
    }
    if (!selectionPath().isEmpty())
        update(selectionPath().boundingRect().adjusted(-1, -1, 1, 1).toAlignedRect());
    m_selectedEntries.clear();
    m_selectedCells.clear();
    m_selectedRows.clear();
    m_selectedCols.clear();
    updateSelectionPath();
    qint64 focused = focusedRow();
    if (focused >= rowCount()) {
        focused = -1;
        setFocusedRow(-1);
    } else if (focused >= 0) {
        m_selectedEntries.insert(focused);
    }
    m_focusedCell = VLGridCoord();
    if (focused == oldFocused) {
        update(oldSelected.toAlignedRect());
    } else if (focused >= 0) {
        const QRectF row = rectForRow(focused);
        redrawRowBand(focused, row.y(), row.height());
    } else {
        redrawRowBand(focused, oldSelected.y(), oldSelected.height());
    }
    writeSelectionToDisplayConfig();
}

void VLTableView::partnerViewUnselectAll()
{
    const QRectF oldSelected = selectedRect();
    const qint64 oldFocused = focusedRow();
    setOldFocusedRow(oldFocused);
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    m_currentCell = VLGridCoord();
    m_focusedCell = VLGridCoord();
    m_clickedCell = VLGridCoord();
    setFocusedRow(-1);
    writeSelectionToDisplayConfig();
    if (!oldSelected.isNull() || oldFocused != focusedRow())
        selectionMoved(oldSelected);
}

void VLTableView::writeSelectionToDisplayConfig()
{
    VLGridViewDisplayConfig *config = displayConfig();
    if (!config)
        return;
    config->selectedCells() = selectedCells();
    config->selectedRows() = selectedRows();
    config->selectedCols() = selectedCols();
    config->setFocusedCell(focusedCell());
    config->setClickedCell(clickedCell());
    config->setCurrentCell(currentCell());
    config->setFocusedRow(focusedRow());
}

// ---- Row heights ----

double VLTableView::getMinimunRowHeight(qint64 row) const
{
    const VLRowInfo *info = rowInfoForRow(row);
    if (!info)
        return scaledDefaultRowHeight();
    VLEntry *entry = info->entry();
    if (entry && info->isBarViewVisible() && entry->entryType() == VLEntryTypeTask && info->barStyle()) {
        const double height
            = info->barStyle()->minimumRowHeightForScaleFactor(scaleFactor(), double(info->minTableRowHeight()));
        return double(quint64(std::max(0.0, height)));
    }
    return std::floor(double(info->minimumRowHeight()) * scaleFactor());
}

double VLTableView::getScaledMinimumLineHeight(qint64 row) const
{
    if (VLTableViewPartner *partner = partnerView())
        return partner->getScaledMinimumLineHeight(row);
    return getMinimunRowHeight(row);
}

bool VLTableView::negotiateRowHeight(double height, qint64 row, bool ignoreConstraints, quint32 *unscaled,
    quint32 *scaledHeight, double *oldScaled, quint32 *oldUnscaled)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (row < 0 || row >= rowCount() || !info || !info->entry() || height == getRowHeight(row))
        return false;
    *oldUnscaled = info->rowHeight();
    *oldScaled = double(info->scaledRowHeight());
    const double s = ignoreConstraints ? height : std::max(height, getMinimunRowHeight(row));
    double u = std::floor(s / scaleFactor());
    double newScaled = s;
    if (VLTableViewPartner *partner = partnerView()) {
        u = std::max(partner->tableRowHeightWillChange(u, row), double(info->minRowHeight()));
        newScaled = std::floor(partner->scaledRowHeightForRowHeight(u, row));
    } else {
        u = std::max(u, double(info->minRowHeight()));
    }
    *unscaled = quint32(std::clamp(u, 0.0, double(std::numeric_limits<quint32>::max())));
    *scaledHeight = quint32(std::clamp(newScaled, 0.0, double(std::numeric_limits<quint32>::max())));
    return true;
}

void VLTableView::setScaledCustomRowHeight(double height, qint64 row, bool ignoreConstraints)
{
    quint32 unscaled = 0;
    quint32 newScaled = 0;
    double oldScaled = 0;
    quint32 oldUnscaled = 0;
    if (!negotiateRowHeight(height, row, ignoreConstraints, &unscaled, &newScaled, &oldScaled, &oldUnscaled))
        return;
    VLRowInfo *info = rowInfoForRow(row);
    info->setCustomRowHeight(unscaled);
    info->setRowHeight(unscaled);
    info->setScaledRowHeight(newScaled);
    updateRowHints();
    updateSelectionPath();
    const QRectF visible = visibleRect();
    const QRectF rowRect = rectForRow(row);
    const QRectF band(visible.x(), rowRect.y(), visible.width(), std::max(0.0, visible.bottom() - rowRect.y()));
    update(band.toAlignedRect());
    if (QWidget *indikator = indikatorView())
        indikator->update(QRectF(0, band.y(), indikatorWidth(), band.height()).toAlignedRect());
    const double newScaledHeight = double(info->scaledRowHeight());
    if (newScaledHeight != oldScaled) {
        if (VLTableViewPartner *partner = partnerView())
            partner->tableRowHeightChangedFromHeight(double(oldUnscaled), double(unscaled),
                newScaledHeight - oldScaled, row);
    }
}

void VLTableView::setScaledRowHeight(double height, qint64 row, bool ignoreConstraints)
{
    quint32 unscaled = 0;
    quint32 newScaled = 0;
    double oldScaled = 0;
    quint32 oldUnscaled = 0;
    if (!negotiateRowHeight(height, row, ignoreConstraints, &unscaled, &newScaled, &oldScaled, &oldUnscaled))
        return;
    VLRowInfo *info = rowInfoForRow(row);
    info->setRowHeight(unscaled);
    info->setScaledRowHeight(newScaled);
    if (double(info->scaledRowHeight()) != oldScaled)
        rowHeightChanged(row);
}

void VLTableView::applyFittedHeight(qint64 row, double needed)
{
    VLRowInfo *info = rowInfoForRow(row);
    info->setCustomRowHeight(0);
    info->updateRowHeights();
    const quint32 height = quint32(std::max(needed, double(info->minRowHeight())));
    info->setRowHeight(height);
    info->setScaledRowHeight(quint32(std::ceil(double(height) * scaleFactor())));
    VLGridViewDisplayConfig *config = displayConfig();
    VLEntry *entry = info->entry();
    if (!config || !entry)
        return;
    const QString table = config->currentTableName();
    const QString view = config->name();
    entry->setCustomRowHeight(0, table, view, VLChange::RegisterUndo);
    entry->setRowHeight(height == info->minRowHeight() ? 0 : height, table, view, VLChange::None);
}

void VLTableView::fitHeightOfRow(qint64 row)
{
    VLRowInfo *info = rowInfoForRow(row);
    if (!info || !info->entry())
        return;
    const double needed = getMaxTextHeightInRow(row, false);
    if (double(info->rowHeight()) == needed)
        return;
    applyFittedHeight(row, needed);
    const double height = double(info->rowHeight());
    rowHeightChanged(row);
    if (VLTableViewPartner *partner = partnerView())
        partner->tableRowHeightDidChange(height, row);
}

void VLTableView::fitRowHeights()
{
    if (rowCount() == 0)
        return;
    qint64 changed = 0;
    for (qint64 row = 0; row < rowCount(); ++row) {
        const VLRowInfo *info = rowInfoForRow(row);
        if (!info || !info->entry())
            break;
        const double needed = getMaxTextHeightInRow(row, false);
        if (double(info->rowHeight()) == needed)
            continue;
        applyFittedHeight(row, needed);
        ++changed;
    }
    if (changed == 0)
        return;
    rowHeightChanged(0);
    if (VLTableViewPartner *partner = partnerView())
        partner->tableRowHeightDidChange(0, 0);
}

void VLTableView::rowHeightsChanged()
{
    if (VLTableViewPartner *partner = partnerView())
        partner->tableRowHeightDidChange(0, 0);
}

void VLTableView::fitHeightsOfSelectedRows()
{
    const VLGridIndexSet rows = selectedEntries();
    for (const qint64 row : rows)
        fitHeightOfRow(row);
}

void VLTableView::fitHeightsOfAllRows()
{
    fitRowHeights();
}

QString VLTableView::entryIdIdentifier() const
{
    return QString();
}

// ---- Keyboard and the find highlight ----

void VLTableView::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::Find)) {
        performTextFinderAction(VLTextFinderActionShowFindInterface);
        return;
    }
    if (event->matches(QKeySequence::FindNext) || event->matches(QKeySequence::FindPrevious)
        || (event->key() == Qt::Key_F3 && event->modifiers() == (shift ? Qt::ShiftModifier : Qt::NoModifier))) {
        const bool previous = event->matches(QKeySequence::FindPrevious) || shift;
        performTextFinderAction(previous ? VLTextFinderActionPreviousMatch : VLTextFinderActionNextMatch);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_textFinder->isBarVisible()) {
        cancelOperation();
        return;
    }
    VLGridView::keyPressEvent(event);
}

void VLTableView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    VLGridView::drawContentInRect(painter, dirtyRect);
    const std::optional<VLTextRange> found = m_textFinder->foundRange();
    if (!found)
        return;
    const QList<QRectF> rects = rectsForCharacterRange(*found);
    if (rects.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The found characters are marked in the find bar's yellow, their text
    // left readable under it.
    for (const QRectF &rect : rects) {
        const QRectF mark = rect.adjusted(-1, 0, 1, 0);
        if (!mark.intersects(dirtyRect))
            continue;
        painter.setPen(QPen(QColor(0xd8, 0xa8, 0x00), 1));
        painter.setBrush(QColor(0xff, 0xe0, 0x40, 110));
        painter.drawRoundedRect(mark, 2, 2);
    }
    painter.restore();
}
