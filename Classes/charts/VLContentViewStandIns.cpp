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

// The header above a stand-in partner: the table's header height, blank.
class PartnerStandInHeader : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), VLControlFaceColor());
        painter.setPen(VLSeparatorGreyColor());
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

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

// ---- VLPartnerStandIn ----

VLPartnerStandIn::VLPartnerStandIn(VLGridView *table, const QString &title)
    : m_table(table)
    , m_header(new PartnerStandInHeader)
    , m_title(title)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VLPartnerStandIn::~VLPartnerStandIn()
{
    delete m_header;
}

void VLPartnerStandIn::tableDidChange()
{
    if (!m_table)
        return;
    setMinimumViewSize(QSizeF(0, m_table->height()));
    checkViewSize();
    const int headerHeight = int(std::floor(m_table->headerHeight()));
    if (m_header->height() != headerHeight || m_header->width() != width()) {
        m_header->resize(width(), headerHeight);
        if (auto *scrollView = dynamic_cast<VLScrollView *>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
            scrollView->tile();
    }
}

VLEntry *VLPartnerStandIn::entryAtIndex(qint64 row) const
{
    return m_table ? m_table->entryAtIndex(row) : nullptr;
}

qint64 VLPartnerStandIn::numberOfEntries() const
{
    return m_table ? m_table->numberOfEntries() : 0;
}

std::set<qint64> VLPartnerStandIn::selectedRows() const
{
    return m_table ? m_table->selectedRows() : std::set<qint64>();
}

std::set<qint64> VLPartnerStandIn::selectedEntries() const
{
    return m_table ? m_table->selectedEntries() : std::set<qint64>();
}

void VLPartnerStandIn::selectEntry(const VLEntry *entry)
{
    if (m_table)
        m_table->selectEntry(entry);
}

void VLPartnerStandIn::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.fillRect(dirtyRect, Qt::white);
    if (!m_table)
        return;
    // The table's row bands, so that the rows can be followed across.
    painter.setPen(QColor(235, 235, 235));
    const qint64 first = std::max<qint64>(0, m_table->rowIndexAtPoint(QPointF(0, dirtyRect.top())));
    for (qint64 row = first; row < m_table->rowCount(); ++row) {
        const QRectF band = m_table->rectForRow(row);
        if (band.top() > dirtyRect.bottom())
            break;
        painter.drawLine(QPointF(dirtyRect.left(), band.bottom()), QPointF(dirtyRect.right(), band.bottom()));
    }
    painter.setPen(VLSecondaryTextColor());
    const QRect label(8, 8, std::max(0, width() - 16), 40);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_title);
}

VLUsageDetailViewStandIn::VLUsageDetailViewStandIn(VLGridView *table)
    : VLPartnerStandIn(table, VLLocalizedString(contentStandInStrings, QStringLiteral("VLViewNotYetAvailable")))
{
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
