#include "VLContentViewStandIns.h"

#include "VLBarView.h"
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

#include <QtCore/QBuffer>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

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

// The largest side of a picture, in pixels or points: beyond it images fail
// to be made and PDF readers refuse pages.
constexpr double contentStandInMaxImageSide = 32000;
constexpr double contentStandInMaxPdfSide = 14400;

double contentStandInFitScale(const QSizeF &size, const QSizeF &maxSize, double cap)
{
    double scale = 1;
    const double maxWidth = maxSize.width() > 0 ? std::min(maxSize.width(), cap) : cap;
    const double maxHeight = maxSize.height() > 0 ? std::min(maxSize.height(), cap) : cap;
    if (size.width() > maxWidth)
        scale = std::min(scale, maxWidth / size.width());
    if (size.height() > maxHeight)
        scale = std::min(scale, maxHeight / size.height());
    return scale;
}

} // namespace

// ---- VLSheetGridStandIn ----

VLSheetGridStandIn::VLSheetGridStandIn()
{
    createEdgeViews();
}

void VLSheetGridStandIn::bind(VLDocument *document, VLContentViewDisplayConfig *config,
                              const std::function<void()> &beforeReload)
{
    setDocument(document);
    setDisplayConfig(dynamic_cast<VLGridViewDisplayConfig *>(config));
    if (beforeReload)
        beforeReload();
    reloadData();
}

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

VLBarViewStandIn::VLBarViewStandIn(VLGridView *table)
    : VLPartnerStandIn(table, VLLocalizedString(contentStandInStrings, QStringLiteral("VLViewNotYetAvailable")))
{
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

// ---- VLImageExportViewStandIn ----

VLImageExportViewStandIn::VLImageExportViewStandIn(VLGridView *table, QWidget *partner)
    : m_table(table)
    , m_partner(partner)
{
}

QRectF VLImageExportViewStandIn::tableRect() const
{
    if (!m_table)
        return QRectF();
    const QRectF rows = m_table->contentBounds();
    return QRectF(0, 0, m_table->minimumViewSize().width(), m_table->headerHeight() + rows.height());
}

QRectF VLImageExportViewStandIn::partnerRect() const
{
    if (!m_partner)
        return QRectF();
    const double headerHeight = partnerHeaderHeight();
    double rowsHeight = m_partner->height();
    if (m_table)
        rowsHeight = m_table->contentBounds().height();
    double width = m_partner->width();
    if (const auto *client = dynamic_cast<const VLContentClientView *>(m_partner); client && client->contentBounds().width() > 0)
        width = client->contentBounds().width();
    return QRectF(tableRect().width(), 0, width, headerHeight + rowsHeight);
}

double VLImageExportViewStandIn::partnerHeaderHeight() const
{
    // The partner's rows start where the table's do.
    if (m_table)
        return m_table->headerHeight();
    const auto *document = dynamic_cast<const VLScrollViewDocumentView *>(m_partner);
    const QWidget *header = document ? document->vlHeaderView() : nullptr;
    return header ? header->height() : 0;
}

QSizeF VLImageExportViewStandIn::size() const
{
    const QRectF whole = tableRect().united(partnerRect());
    return whole.size();
}

void VLImageExportViewStandIn::draw(QPainter &painter) const
{
    const auto renderPart = [&painter](QWidget *part, const QPointF &at, const QRectF &source) {
        if (!part || source.isEmpty())
            return;
        painter.save();
        painter.translate(at);
        painter.setClipRect(QRectF(QPointF(), source.size()));
        part->render(&painter, QPoint(), QRegion(source.toAlignedRect()), QWidget::DrawChildren);
        painter.restore();
    };
    if (m_table) {
        const double headerHeight = m_table->headerHeight();
        const double width = m_table->minimumViewSize().width();
        renderPart(m_table->headerView(), QPointF(0, 0), QRectF(0, 0, width, headerHeight));
        renderPart(m_table, QPointF(0, headerHeight), QRectF(0, 0, width, m_table->contentBounds().height()));
    }
    if (m_partner) {
        const QRectF place = partnerRect();
        const auto *document = dynamic_cast<const VLScrollViewDocumentView *>(m_partner);
        QWidget *header = document ? document->vlHeaderView() : nullptr;
        const double headerHeight = partnerHeaderHeight();
        renderPart(header, place.topLeft(), QRectF(0, 0, place.width(), headerHeight));
        const QRectF rows(0, 0, place.width(), place.height() - headerHeight);
        if (auto *chart = dynamic_cast<VLBarView *>(m_partner)) {
            // The chart is a canvas wider than its widget: it paints any part.
            painter.save();
            painter.translate(place.topLeft() + QPointF(0, headerHeight));
            painter.setClipRect(rows);
            const bool hidden = chart->hideSelection();
            chart->setHideSelection(true);
            chart->drawChartInRect(painter, rows);
            chart->setHideSelection(hidden);
            painter.restore();
        } else {
            renderPart(m_partner, place.topLeft() + QPointF(0, headerHeight), rows);
        }
    }
}

QImage VLImageExportViewStandIn::imageRepresentation(const QSizeF &maxSize) const
{
    const QSizeF whole = size();
    if (whole.isEmpty())
        return QImage();
    const double scale = contentStandInFitScale(whole, maxSize, contentStandInMaxImageSide);
    const QSize pixels(std::max(1, int(std::ceil(whole.width() * scale))), std::max(1, int(std::ceil(whole.height() * scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

QByteArray VLImageExportViewStandIn::pdfRepresentation() const
{
    const QSizeF whole = size();
    if (whole.isEmpty())
        return QByteArray();
    const double scale = contentStandInFitScale(whole, QSizeF(), contentStandInMaxPdfSide);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(whole * scale, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (!painter.isActive())
            return QByteArray();
        painter.scale(scale, scale);
        draw(painter);
    }
    return data;
}
