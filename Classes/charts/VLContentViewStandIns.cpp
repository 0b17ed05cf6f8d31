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
