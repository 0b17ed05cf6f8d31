#include "VLRowInfo.h"

#include "VLBarStyle.h"
#include "VLCellStyle.h"
#include "VLEntry.h"
#include "VLStyle.h"

#include <algorithm>
#include <cmath>

// Styles measure in fractional points; rows take the whole part, and no
// style may make a row taller than the grid can lay out.
static quint32 VLRowInfoWholeHeight(double height)
{
    if (!(height > 0))
        return 0;
    if (height >= double(VLRowInfo::maximumRowHeight))
        return VLRowInfo::maximumRowHeight;
    return quint32(std::floor(height));
}

static quint32 VLRowInfoCellStyleHeight(const std::shared_ptr<VLEntryStyle> &style)
{
    const auto *cellStyle = dynamic_cast<const VLCellStyle *>(style.get());
    return cellStyle ? VLRowInfoWholeHeight(cellStyle->minimumRowHeight()) : 0;
}

void VLRowInfo::setRowStyle(const std::shared_ptr<VLStyle> &style)
{
    m_rowStyle = style;
    updateRowHeights();
}

void VLRowInfo::updateMinHeight()
{
    m_minRowHeight = 0;
    for (const auto &style : std::as_const(m_cellStyles))
        m_minRowHeight = std::max(m_minRowHeight, VLRowInfoCellStyleHeight(style));
    if (m_rowStyle)
        m_minRowHeight = std::max(m_minRowHeight, VLRowInfoWholeHeight(m_rowStyle->minimumTableRowHeight()));
    m_minTableRowHeight = m_minRowHeight;
    if (!m_isBarViewVisible)
        return;
    if (m_barStyle)
        m_minRowHeight = std::max(m_minRowHeight, VLRowInfoWholeHeight(m_barStyle->minimumRowHeight()));
    if (m_rowStyle)
        m_minRowHeight = std::max(m_minRowHeight, VLRowInfoWholeHeight(m_rowStyle->minimumRowHeight()));
}

void VLRowInfo::updateRowHeights()
{
    updateMinHeight();
    m_rowHeight = std::max(m_minRowHeight, m_customRowHeight);
}

void VLRowInfo::setScaledRowHeight(quint32 height)
{
    m_scaledRowHeight = height;
    if (m_rowHeight != m_minRowHeight || !m_isBarViewVisible || !m_barStyle || !m_entry
        || m_entry->entryType() != VLEntryTypeTask)
        return;
    const double barHeight = m_barStyle->minimumRowHeightForScaleFactor(m_scaleFactor, m_minTableRowHeight);
    m_scaledRowHeight = barHeight > 0 ? quint32(std::trunc(barHeight)) : 0;
}

std::shared_ptr<VLCellStyle> VLRowInfo::styleForCell(const QString &identifier) const
{
    const auto own = m_cellStyles.constFind(identifier);
    if (own != m_cellStyles.constEnd()) {
        if (auto cellStyle = std::dynamic_pointer_cast<VLCellStyle>(own.value()))
            return cellStyle;
    }
    return m_rowStyle ? m_rowStyle->cellStyleForColumnWithIdentifier(identifier) : nullptr;
}

void VLRowInfo::setStyle(const std::shared_ptr<VLCellStyle> &style, const QString &column, const QString &table,
    const QString &viewName)
{
    if (m_entry) {
        m_entry->setCellStyle(style, column, table, viewName, VLChange::None);
        m_cellStyles = m_entry->cellStylesOfTable(table, viewName);
    }
    updateRowHeights();
}

quint32 VLRowInfo::minHeightForTextHeight(double textHeight, const QString &columnName) const
{
    if (textHeight > double(maximumRowHeight))
        return maximumRowHeight;
    // The text is measured in fractions; its row must hold all of it.
    quint32 height = textHeight > 0 ? quint32(std::ceil(textHeight)) : 0;
    for (auto it = m_cellStyles.constBegin(); it != m_cellStyles.constEnd(); ++it) {
        if (it.key() != columnName)
            height = std::max(height, VLRowInfoCellStyleHeight(it.value()));
    }
    if (m_rowStyle)
        height = std::max(height, VLRowInfoWholeHeight(m_rowStyle->minimumRowHeight()));
    return height;
}

VLRowInfo VLRowInfo::copy() const
{
    VLRowInfo copied;
    copied.m_rowOriginY = m_rowOriginY;
    copied.m_rowHeight = m_rowHeight;
    copied.m_customRowHeight = m_customRowHeight;
    copied.m_scaledRowHeight = m_scaledRowHeight;
    copied.m_minRowHeight = m_minRowHeight;
    copied.m_entry = m_entry;
    copied.m_rowIndex = m_rowIndex;
    copied.m_isBarViewVisible = m_isBarViewVisible;
    copied.m_cellStyles = m_cellStyles;
    copied.setRowStyle(m_rowStyle);
    return copied;
}
