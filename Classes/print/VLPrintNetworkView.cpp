#include "VLPrintNetworkView.h"

#include "VLAttentionMarking.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLDocument.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLNetworkDrawing.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLProject.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTextAttributes.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace
{

const QString networkPrintStrings = QStringLiteral("VLPrintPreviewViewStrings");
// The room kept free inside the content area on every side of a page.
constexpr double pageMargin = 10;
// The smallest box fit to page plans with (about half the standard box).
constexpr double minimumBoxWidth = 111;
constexpr double minimumBoxHeight = 31;
constexpr double fitToPageFloor = 0.5;

// Box sides and spacings print odd, so that the lines through their middle
// fall on whole points.
double madeOdd(double value)
{
    return std::fmod(value, 2.0) == 0 ? value - 1 : value;
}

VLStyleManager *styleManagerOf(VLDocument *document)
{
    VLProject *project = document ? document->project() : nullptr;
    return project ? VLPresentation::of(*project).styleManager() : nullptr;
}

} // namespace

VLPrintNetworkView::VLPrintNetworkView(std::shared_ptr<VLNetworkPrintSource> source, QObject *parent)
    : VLPrintView(source ? source->document() : nullptr, parent)
    , m_source(std::move(source))
{
    if (m_source) {
        m_displayConfig = m_source->displayConfig();
        m_startIndex = quint64(std::max<qint64>(0, m_source->startIndex()));
    }
}

VLPrintNetworkView::~VLPrintNetworkView() = default;

std::unique_ptr<VLPrintView> VLPrintNetworkView::printViewForPrinting() const
{
    auto view = std::make_unique<VLPrintNetworkView>(m_source);
    view->willStartPrintOperation();
    return view;
}

const VLPrintNetworkView::Placement *VLPrintNetworkView::placementOfTask(const VLTask *task) const
{
    const auto found = m_placements.find(task);
    return found == m_placements.end() ? nullptr : &found->second;
}

qint64 VLPrintNetworkView::printedColumnCount() const
{
    return m_source ? std::max<qint64>(0, m_source->columnCount() - qint64(m_startIndex)) : 0;
}

qint32 VLPrintNetworkView::legendPrintTypeForLayout() const
{
    const qint32 type = VLPrintView::legendPrintTypeForLayout();
    return type == 2 ? 1 : type;
}

void VLPrintNetworkView::calculateLayout()
{
    // The diagram may have been told to show or hide the project summary
    // since the last layout.
    if (m_source)
        m_startIndex = quint64(std::max<qint64>(0, m_source->startIndex()));
    m_placements.clear();
    m_links.clear();
    m_usedStyles.clear();
    m_tallestLink = 0;
    m_columnsPerPage = m_rowsPerPage = 0;
    VLPrintView::calculateLayout();
}

QSizeF VLPrintNetworkView::minimumPageSize() const
{
    if (!m_source || !config())
        return {};
    const VLPrintInfo &info = *config();
    const double s = info.contentScaling();
    const QSizeF box = m_source->unscaledBoxSize();
    const double spacing = m_source->unscaledCellSpacing();
    return QSizeF(info.marginLeft() + info.marginRight() + 2 * pageMargin + std::floor(s * (box.width() + spacing)),
        info.marginTop() + info.marginBottom() + 2 * pageMargin + std::floor(s * (box.height() + spacing)));
}

QSizeF VLPrintNetworkView::minimumPageSizeForFitToPage() const
{
    if (!m_source || !config())
        return {};
    const VLPrintInfo &info = *config();
    const double spacing = m_source->unscaledCellSpacing();
    const double columns = double(printedColumnCount());
    const double rows = double(m_source->rowCount());
    return QSizeF(info.marginLeft() + info.marginRight() + 2 * pageMargin
            + std::ceil((minimumBoxWidth + 0.5 * spacing) * columns),
        info.marginTop() + info.marginBottom() + 2 * pageMargin + std::ceil(rows * (minimumBoxHeight + 0.5 * spacing)));
}

double VLPrintNetworkView::calculateScaleForFitToPage()
{
    if (!m_source || !config())
        return 1;
    const VLPrintInfo &info = *config();
    const qint32 type = info.contentScaleType();
    const bool fitsWidth = type == 1 || type == 2;
    const bool fitsHeight = type == 1 || type == 3;
    const QSizeF paper = info.paperSize();
    const QSizeF minimum = minimumPageSizeForFitToPage();
    if ((fitsWidth && minimum.width() > paper.width()) || (fitsHeight && minimum.height() > paper.height())) {
        setHadPaperSizeError(true);
        setNeededSize(minimum);
        setError(VLLocalizedString(networkPrintStrings, QStringLiteral("PageSizeToSmallErrorMsg"))
            + localizedPaperSizeLabel(minimum));
        return 1;
    }
    // The page margins keep their size at every scale: only the boxes and
    // their spacing shrink, so the scale is taken from the room inside them
    // and the diagram really fits one page.
    const QRectF content = printPageGeometry(info, hasLegend(), legendPrintTypeForLayout()).contentRect;
    const QSizeF box = m_source->unscaledBoxSize();
    const double spacing = m_source->unscaledCellSpacing();
    const double neededWidth = double(printedColumnCount()) * (box.width() + spacing);
    const double neededHeight = double(m_source->rowCount()) * (box.height() + spacing);
    const double availableWidth = std::floor(content.width()) - 2 * pageMargin;
    const double availableHeight = std::floor(content.height()) - 2 * pageMargin;
    double widthFactor = 1;
    if (fitsWidth && neededWidth > availableWidth)
        widthFactor = availableWidth / neededWidth;
    double heightFactor = 1;
    if (fitsHeight && neededHeight > availableHeight)
        heightFactor = availableHeight / neededHeight;
    return std::max(fitToPageFloor, std::min(widthFactor, heightFactor));
}

void VLPrintNetworkView::pintViewWillBeginnCalculatingPages()
{
    m_usedStyles.clear();
    if (!m_source)
        return;
    const double s = scaleFactor();
    const QSizeF box0 = m_source->unscaledBoxSize();
    const double spacing0 = m_source->unscaledCellSpacing();
    double bw = std::floor(box0.width() * s);
    double bh = std::floor(box0.height() * s);
    // A box keeps some width beside its height however small it prints.
    const double proportional = bh > 0 ? std::round(bw / bh * 3) : 3;
    bw = std::max(madeOdd(bw), proportional);
    bh = std::max(madeOdd(bh), 3.0);
    const double sw = std::max(madeOdd(std::floor(spacing0 * s)), 3.0);
    const double sh = std::max(madeOdd(std::floor(spacing0 * s)), 3.0);
    m_boxSize = QSizeF(bw, bh);
    m_cellSpacing = QSizeF(sw, sh);
}

void VLPrintNetworkView::failForContentArea()
{
    // The paper that leaves room for one box with its spacing inside the
    // page margins, whatever the bands and margins take: in points, as the
    // paper is measured.
    const QSizeF paper = config()->paperSize();
    const QRectF content = contentRect();
    const QSizeF needed(paper.width() - content.width() + 2 * pageMargin + m_boxSize.width() + m_cellSpacing.width(),
        paper.height() - content.height() + 2 * pageMargin + m_boxSize.height() + m_cellSpacing.height());
    setNeededSize(QSizeF(std::ceil(needed.width()), std::ceil(needed.height())));
    setError(VLLocalizedString(networkPrintStrings, QStringLiteral("PageSizeToSmallErrorMsg"))
        + localizedPaperSizeLabel(neededSize()));
}

quint64 VLPrintNetworkView::calculateHorizontalPages()
{
    if (!m_source)
        return 1;
    const double width = contentRect().width();
    const double pitch = m_boxSize.width() + m_cellSpacing.width();
    const double perPage = std::floor((width - 2 * pageMargin) / pitch);
    if (perPage < 1) {
        failForContentArea();
        return 0;
    }
    m_columnsPerPage = quint64(perPage);
    if (config()->fitTimeline()) {
        // The page column's boxes spread over the whole width.
        m_cellSpacing.setWidth(std::floor((width - 2 * pageMargin - m_boxSize.width() * perPage) / perPage));
    }
    const quint64 columns = quint64(printedColumnCount());
    return (columns + m_columnsPerPage - 1) / m_columnsPerPage;
}

quint64 VLPrintNetworkView::calculateVerticalPages()
{
    if (!m_source)
        return VLPrintView::calculateVerticalPages();
    const QRectF content = contentRect();
    const double perPage
        = std::floor((content.height() - 2 * pageMargin) / (m_boxSize.height() + m_cellSpacing.height()));
    if (perPage < 1) {
        failForContentArea();
        return 0;
    }
    m_rowsPerPage = quint64(perPage);
    const quint64 pageColumns = pageCountHorizontal();
    const quint64 pageRows = std::max<quint64>(
        1, (quint64(std::max<qint64>(0, m_source->rowCount())) + m_rowsPerPage - 1) / m_rowsPerPage);
    for (quint64 v = 0; v < pageRows; ++v) {
        for (quint64 h = 0; h < pageColumns; ++h) {
            const QRectF area(double(h) * content.width() + content.x(), double(v) * content.height() + content.y(),
                content.width(), content.height());
            addRawPage(std::make_unique<VLPrintPage>(area, false));
        }
    }

    // The boxes row by row and, within a row, left to right, as the pages
    // list their entries and the legend meets the styles.
    std::vector<VLNetworkPrintBox> boxes = m_source->boxes();
    std::sort(boxes.begin(), boxes.end(), [](const VLNetworkPrintBox &a, const VLNetworkPrintBox &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    const QString viewName = m_displayConfig ? m_displayConfig->name() : QString();
    const double columnPitch = m_boxSize.width() + m_cellSpacing.width();
    const double rowPitch = m_boxSize.height() + m_cellSpacing.height();
    m_placements.reserve(boxes.size());
    for (const VLNetworkPrintBox &box : boxes) {
        if (!box.task || box.row < 0 || box.column < qint64(m_startIndex))
            continue;
        const quint64 k = quint64(box.column) - m_startIndex;
        const quint64 h = k / m_columnsPerPage;
        const quint64 v = quint64(box.row) / m_rowsPerPage;
        if (h >= pageColumns || v >= pageRows)
            continue;
        const double x
            = double(h) * content.width() + content.x() + pageMargin + 0.5 + double(k % m_columnsPerPage) * columnPitch;
        const double y = double(v) * content.height() + content.y() + pageMargin + 0.5
            + double(quint64(box.row) % m_rowsPerPage) * rowPitch;
        m_placements[box.task] = Placement { QRectF(x, y, m_boxSize.width(), m_boxSize.height()), h, v };
        pages()[v * pageColumns + h]->addEntry(box.task);
        const QString style = box.task->styleNameForView(viewName, QString(), m_displayConfig);
        if (!style.isEmpty() && !m_usedStyles.contains(style))
            m_usedStyles.append(style);
    }

    for (VLLink *link : m_source->links()) {
        VLTask *predecessor = link ? link->predecessor() : nullptr;
        VLTask *successor = link ? link->successor() : nullptr;
        if (!predecessor || !successor || !predecessor->isVisible() || !successor->isVisible())
            continue;
        const Placement *from = placementOfTask(predecessor);
        const Placement *to = placementOfTask(successor);
        // A link to the hidden project summary has no box to end at.
        if (!from || !to)
            continue;
        m_links.push_back({ link, predecessor, successor, from->rect.united(to->rect) });
        m_tallestLink = std::max(m_tallestLink, m_links.back().rect.height());
    }
    std::stable_sort(m_links.begin(), m_links.end(),
        [](const PrintedLink &a, const PrintedLink &b) { return a.rect.top() < b.rect.top(); });
    return pageRows;
}

double VLPrintNetworkView::summaryClosureSize() const
{
    if (!config() || config()->contentScaling() == 1.0)
        return 10;
    const double side = std::ceil(10 * scaleFactor());
    return std::fmod(side, 2.0) == 1 ? side + 1 : side;
}

double VLPrintNetworkView::arrowHeadSize() const
{
    if (!config() || config()->contentScaling() == 1.0)
        return 3;
    const double size = std::ceil(scaleFactor() * 3);
    return std::fmod(size, 2.0) == 0 ? size + 1 : size;
}

void VLPrintNetworkView::drawContentInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row)
{
    VLPrintView::drawContentInRect(painter, rect, column, row);
    const VLPrintPage *page = currentPageData();
    if (!m_source || !page || page->isEmpty())
        return;
    const QPointF offset(double(column) * rect.width(), double(row) * rect.height());
    painter.save();
    if (offset.x() > 0 || offset.y() > 0)
        painter.translate(-offset);
    drawLinksInRect(painter, rect.translated(offset), column, row);
    const double closure = summaryClosureSize();
    for (VLEntry *entry : page->entries()) {
        auto *task = static_cast<VLTask *>(entry);
        const Placement *placement = placementOfTask(task);
        if (!placement)
            continue;
        m_source->drawBox(painter, task, placement->rect, scaleFactor());
        if (task->summary())
            VLNetworkDrawing::drawSummaryClosure(painter, placement->rect.topLeft(), closure, 0.25, task->isExpanded());
    }
    painter.restore();
}

void VLPrintNetworkView::drawLinksInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) const
{
    const double head = arrowHeadSize();
    const bool marksCritical = m_displayConfig && m_displayConfig->indicateCriticalTasks();
    const QColor attention = VLViewAttentionColor(m_displayConfig);
    // Links are ordered by their top edge; none that starts more than the
    // tallest link's height above the rectangle reaches into it.
    const double from = rect.top() - m_tallestLink - head;
    const auto first = std::lower_bound(m_links.begin(), m_links.end(), from,
        [](const PrintedLink &link, double top) { return link.rect.top() < top; });
    for (auto it = first; it != m_links.end(); ++it) {
        if (it->rect.top() > rect.bottom())
            break;
        if (!it->rect.adjusted(-head, -head, head, head).intersects(rect))
            continue;
        const Placement *predecessor = placementOfTask(it->predecessor);
        const Placement *successor = placementOfTask(it->successor);
        const QColor color = marksCritical && it->predecessor->critical() ? attention : QColor(Qt::black);
        // The arrowhead once, on the page where the link arrives.
        const bool arrives = successor->pageHorizontal == column && successor->pageVertical == row;
        VLNetworkDrawing::drawLink(painter,
            VLNetworkDrawing::linkRoute(predecessor->rect, successor->rect, m_cellSpacing.width(), m_boxSize.height()),
            color, 0.25, arrives ? head : 0);
    }
}

void VLPrintNetworkView::drawLegendInRect(QPainter &painter, const QRectF &rect)
{
    if (!m_source)
        return;
    VLStyleManager *manager = styleManagerOf(document());
    QFont font = smallSystemFont();
    QColor textColor(Qt::black);
    if (VLStyle::Ptr header = manager ? manager->styleWithName(VLHeaderStyleTypeKey) : nullptr) {
        if (const auto cell = header->cellStyle()) {
            font = fontAttribute(cell->textAttributes()).value_or(font);
            if (const QColor color = foregroundColorAttribute(cell->textAttributes()); color.isValid())
                textColor = color;
        }
    }
    painter.save();
    QFont titleFont = font;
    titleFont.setPointSizeF(font.pointSizeF() + 2);
    painter.setFont(titleFont);
    painter.setPen(textColor);
    const QRectF titleRect(rect.x() + 10, rect.y(), rect.width() - 10, 20);
    const QString title = VLLocalizedString(networkPrintStrings, QStringLiteral("Legend"));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, titleRect.width()));
    const QColor grid = m_displayConfig && m_displayConfig->gridColor().isValid() ? m_displayConfig->gridColor()
                                                                                  : QColor(146, 146, 146);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(grid, 0.25));
    painter.drawLine(QPointF(rect.x(), rect.y() + 18.5), QPointF(rect.right(), rect.y() + 18.5));

    // One sample per style in use at the diagram's own size, and a critical
    // one beside it where the diagram marks critical tasks.
    const QSizeF box = m_source->unscaledBoxSize();
    const bool marksCritical = m_displayConfig && m_displayConfig->indicateCriticalTasks();
    // A sample without progress, whose dates read in the plan's formats.
    const VLTaskPtr sample = VLTask::taskWithDemoData();
    sample->setPercentComplete(0);
    sample->setActualDurationValue(0);
    if (document() && document()->project())
        sample->setProject(document()->project());
    painter.setFont(font);
    double x = rect.x() + 10;
    double y = rect.y() + 30;
    const auto advance = [&] {
        x += box.width() + 20;
        if (x + box.width() > rect.right() - 20) {
            x = rect.x() + 10;
            y += box.height() + 30;
        }
    };
    const auto drawSample = [&](VLBoxStyle &style, const QString &label) {
        const VLAttentionScope<VLBoxStyle> marking(sample->critical() ? &style : nullptr, m_displayConfig, *sample);
        painter.save();
        painter.translate(x, y);
        VLDrawingPainter::paint(
            painter, VLTaskDrawing::drawBoxWithFrame(*sample, QRectF(QPointF(0, 0), box), style, 1.0, false, true));
        painter.restore();
        painter.setPen(textColor);
        const QRectF labelRect(x, y + box.height(), box.width(), 20);
        painter.drawText(
            labelRect, Qt::AlignCenter, QFontMetricsF(font).elidedText(label, Qt::ElideRight, labelRect.width()));
    };
    for (const QString &name : m_usedStyles) {
        const VLStyle::Ptr style = manager ? manager->styleWithName(name) : nullptr;
        const std::shared_ptr<VLBoxStyle> boxStyle = style ? style->boxStyle() : nullptr;
        if (!boxStyle)
            continue;
        boxStyle->setAttentionColor(VLViewAttentionColor(m_displayConfig));
        sample->setCriticalValue(false);
        drawSample(*boxStyle, style->name());
        if (marksCritical) {
            advance();
            sample->setCriticalValue(true);
            drawSample(*boxStyle,
                VLLocalizedString(
                    QStringLiteral("LocalizableStrings"), QStringLiteral("Critical"), QStringLiteral("Critical"))
                    + QLatin1Char(' ') + style->name());
        }
        advance();
    }
    painter.restore();
}
