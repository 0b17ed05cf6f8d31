#include "VLContentViewStandIns.h"

#include "VLContentViewDisplayConfig.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLTableViewPartner.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSharedColors.h"
#include "VLTableHeaderView.h"
#include "VLTask.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString contentStandInStrings = QStringLiteral("VLDocumentWindowStrings");

} // namespace

// ---- VLSheetGridStandIn ----

VLSheetGridStandIn::VLSheetGridStandIn() = default;

bool VLSheetGridStandIn::showsResources() const
{
    return displayConfig() && displayConfig()->filterType() == VLResourceFilterType;
}

void VLSheetGridStandIn::reloadData()
{
    std::vector<VLRowInfo> &rows = mutableRowInfos();
    rows.clear();
    QList<VLEntry *> entries;
    if (VLProject *plan = project()) {
        if (showsResources()) {
            for (const auto &resource : plan->visibleResources())
                entries.append(resource.get());
        } else {
            for (const auto &task : plan->visibleTasks())
                entries.append(task.get());
        }
    }
    // The partner hears the count and lends its row heights, then hears
    // each entry row once its record is laid out, then the end.
    VLTableViewPartner *partner = partnerView();
    partnerWillReloadWithCount(entries.size(), true);
    for (VLEntry *entry : entries) {
        VLRowInfo info = makeRowInfoForEntry(entry, rows.size());
        info.setIsBarViewVisible(partner != nullptr);
        if (partner)
            info.setScaledRowHeight(quint32(partner->scaledRowHeightForRowHeight(info.rowHeight(), qint64(rows.size()))));
        rows.push_back(info);
    }
    for (qint64 i = 0; i < emptyRowCount; ++i)
        rows.push_back(makeEmptyRowInfo(rows.size()));
    updateRowHints();
    for (qint64 row = 0; row < entries.size(); ++row)
        partnerDidProcessRow(row);
    VLTableView::reloadData();
    partnerDidReload();
}

bool VLSheetGridStandIn::addEntries(qint64 count, qint64 row)
{
    VLProject *plan = project();
    if (!plan || count <= 0)
        return false;
    if (showsResources())
        return plan->createResources(quint64(count), VLResourceKind::Work, row);
    return plan->createTasks(quint64(count), row);
}

bool VLSheetGridStandIn::removeEntryAtRows(const VLGridIndexSet &rows)
{
    VLProject *plan = project();
    if (!plan)
        return false;
    if (showsResources()) {
        plan->removeResourcesAtRows(rows);
        return true;
    }
    return plan->removeTasksAtRows(rows);
}

// ---- VLSummaryGraphAreaStandIn ----

VLSummaryGraphAreaStandIn::VLSummaryGraphAreaStandIn(VLContentViewDisplayConfig *config, bool legend)
    : m_config(config)
    , m_legend(legend)
{
}

void VLSummaryGraphAreaStandIn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = m_config ? m_config->backgroundColor() : QColor();
    if (!fill.isValid())
        fill = Qt::white;
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), fill);
    painter.setPen(VLSeparatorGreyColor());
    painter.drawLine(0, 0, width(), 0);
    if (!m_legend)
        return;
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     VLLocalizedString(contentStandInStrings, QStringLiteral("VLViewNotYetAvailable")));
}

// ---- VLViewPlaceholderStandIn ----

VLViewPlaceholderStandIn::VLViewPlaceholderStandIn(const QString &title)
    : m_title(title)
{
    setAccessibleName(title);
}

void VLViewPlaceholderStandIn::drawContentInRect(QPainter &painter, const QRectF &)
{
    const QRect area = rect().adjusted(24, 24, -24, -24);
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("%1\n%2").arg(m_title, VLLocalizedString(contentStandInStrings,
                                                                             QStringLiteral("VLViewNotYetAvailable"))));
    if (hasFocus()) {
        painter.setPen(QPen(VLFocusRingColor(), 2));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
