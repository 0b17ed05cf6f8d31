// Hover over the info column: the shared task info popover shows the state
// indicators of the row under the resting mouse.
#include "VLGridView.h"

#include "VLAssignment.h"
#include "VLEntryStateInfoData.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskInfoPopover.h"
#include "VLTextGridCell.h"

namespace {

// The entry's state indicators; none for an entry of no known kind.
std::optional<QList<std::shared_ptr<VLEntryStateInfoData>>> VLGridHoverInfosOfEntry(const VLEntry *entry)
{
    if (const auto *task = dynamic_cast<const VLTask *>(entry))
        return task->entryStateInfos();
    if (const auto *resource = dynamic_cast<const VLResource *>(entry))
        return resource->entryStateInfos();
    if (const auto *assignment = dynamic_cast<const VLAssignment *>(entry))
        return assignment->entryStateInfos();
    return std::nullopt;
}

} // namespace

void VLGridView::resetInfoColumnHover()
{
    m_currentInfoColumnRowIndex = VLGridNotFound;
    m_currentInfoColumnRect = QRectF();
    m_currentInfoColumnEntries.reset();
}

QRectF VLGridView::infoColumnTrackingRect() const
{
    const VLTextGridCell *cell = m_haveInfoColumn ? dataCellAtIndex(m_infoColumnIndex) : nullptr;
    if (!cell)
        return QRectF();
    return QRectF(cell->frame().x(), 0, cell->frame().width(), double(height()));
}

void VLGridView::mouseEnteredInfoColumn()
{
    m_mouseInInfoTrackingArea = true;
    resetInfoColumnHover();
    VLTaskInfoPopover::sharedPopover().setCurrentInfo({}, QPointF(), QRectF(), this);
}

void VLGridView::mouseExitedInfoColumn()
{
    m_mouseInInfoTrackingArea = false;
    resetInfoColumnHover();
    VLTaskInfoPopover::sharedPopover().setCurrentInfo({}, QPointF(), QRectF(), this);
}

void VLGridView::leaveEvent(QEvent *event)
{
    if (m_mouseInInfoTrackingArea)
        mouseExitedInfoColumn();
    VLPresevingContentView::leaveEvent(event);
}

void VLGridView::mouseMovedInGrid(const QPointF &location)
{
    // The info column is a tracking area: crossing its edge enters or
    // leaves it.
    const bool inArea = m_haveInfoColumn && infoColumnTrackingRect().contains(location);
    if (inArea != m_mouseInInfoTrackingArea) {
        if (inArea)
            mouseEnteredInfoColumn();
        else
            mouseExitedInfoColumn();
    }
    if (!m_haveInfoColumn || !m_mouseInInfoTrackingArea || !visibleRect().contains(location))
        return;
    const qint64 row = rowIndexAtPoint(location);
    if (row != VLGridNotFound && row != m_currentInfoColumnRowIndex) {
        m_currentInfoColumnRowIndex = row;
        m_currentInfoColumnRect = rectForCellAtRow(row, m_infoColumnIndex);
        const VLRowInfo *info = rowInfoForRow(row);
        m_currentInfoColumnEntries
            = info && info->entry() ? VLGridHoverInfosOfEntry(info->entry()) : std::nullopt;
    }
    if (m_currentInfoColumnEntries)
        VLTaskInfoPopover::sharedPopover().setCurrentInfo(*m_currentInfoColumnEntries, location,
            m_currentInfoColumnRect, this);
}
