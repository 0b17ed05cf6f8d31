#include "VLPrintGanttView.h"

#include "VLAttentionMarking.h"
#include "VLBarLayout.h"
#include "VLBarStyle.h"
#include "VLBaseline.h"
#include "VLCellStyle.h"
#include "VLChartText.h"
#include "VLDocument.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLGridView.h"
#include "VLLink.h"
#include "VLPresentation.h"
#include "VLLocalizedString.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenTextObject.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLSmallSystemFont.h"
#include "VLStyleManager.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTextAttributes.h"
#include "VLTimelinePainting.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cmath>

namespace
{

// The bar layout's dates-to-plane mapping: the print view's.
class VLPrintGanttAxis : public VLTimeAxis
{
public:
    explicit VLPrintGanttAxis(const VLPrintGanttView &view)
        : m_view(view)
    {
    }
    QRectF rectForStart(VLDateTime start, VLDateTime finish) const override
    {
        return m_view.planeSpan(start, finish);
    }
    double posForDate(VLDateTime date) const override { return m_view.planeXForDate(date); }

private:
    const VLPrintGanttView &m_view;
};

bool printGanttHasDates(const VLTask &task)
{
    return isDate(task.start()) && isDate(task.finish());
}

} // namespace

VLPrintGanttView::VLPrintGanttView(VLGridView *gridView, VLGanttViewDisplayConfig *config, QObject *parent)
    : VLPrintTimelineView(gridView, config, parent)
    , m_ganttConfig(config)
    , m_axis(std::make_unique<VLPrintGanttAxis>(*this))
{
}

VLPrintGanttView::~VLPrintGanttView() = default;

std::unique_ptr<VLPrintView> VLPrintGanttView::printViewForPrinting() const
{
    auto view = std::make_unique<VLPrintGanttView>(gridView(), m_ganttConfig);
    view->willStartPrintOperation();
    return view;
}

// ---- Hooks ----

QSizeF VLPrintGanttView::minimumPageSize() const
{
    QSizeF size = VLPrintTimelineView::minimumPageSize();
    if (size.isEmpty())
        return size;
    if (config() && config()->legendPrintType() == 2) {
        size.setWidth(std::max(size.width(), 100.0));
        size.rheight() += config()->legendHeight();
    }
    return size;
}

const VLBarStyle *VLPrintGanttView::barStyleOfRow(const VLRowInfo &info, const VLTask &task) const
{
    const QString name = m_ganttConfig ? m_ganttConfig->name() : QString();
    if (auto own = std::dynamic_pointer_cast<VLBarStyle>(task.barStyleForView(name)))
        return own.get();
    if (info.barStyle())
        return info.barStyle().get();
    return info.rowStyle() ? info.rowStyle()->barStyle().get() : nullptr;
}

double VLPrintGanttView::scaledRowHeightForRowInfo(const VLRowInfo &info) const
{
    const auto *task = dynamic_cast<const VLTask *>(info.entry());
    const VLBarStyle *style = task ? barStyleOfRow(info, *task) : nullptr;
    if (scaleFactor() >= 1 && info.rowHeight() == info.minimumRowHeight() && style)
        return style->minimumPrintRowHeightForScaleFactor(scaleFactor());
    return std::floor(double(info.rowHeight()) * scaleFactor());
}

double VLPrintGanttView::scaledMinimumRowHeightForRowInfo(const VLRowInfo &info) const
{
    if (scaleFactor() < 1)
        return std::floor(double(info.minimumRowHeight()) * scaleFactor()) - 1;
    const auto *task = dynamic_cast<const VLTask *>(info.entry());
    const VLBarStyle *style = task ? barStyleOfRow(info, *task) : nullptr;
    return style ? style->minimumPrintRowHeightForScaleFactor(scaleFactor())
                 : std::floor(double(info.rowHeight()) * scaleFactor()) - 2;
}

void VLPrintGanttView::pintViewWillBeginnCalculatingPages()
{
    m_usedStyles.clear();
    m_pageRowLayout.reset();
}

// ---- Timeline page columns ----

quint64 VLPrintGanttView::pageColumnOfStart(VLDateTime date) const
{
    const auto &items = horizontalPageData();
    // The timeline page columns are the last ones, their ranges in order.
    const auto first = items.begin() + qsizetype(std::min<size_t>(firstTimelinePageColumn(), items.size()));
    const auto it = std::upper_bound(first, items.end(), date,
        [](VLDateTime d, const VLHorizontalPageDataItem &item) { return d < item.timelineRangeFinish; });
    return quint64(it - items.begin());
}

quint64 VLPrintGanttView::pageColumnOfFinish(VLDateTime date) const
{
    const auto &items = horizontalPageData();
    const auto first = items.begin() + qsizetype(std::min<size_t>(firstTimelinePageColumn(), items.size()));
    const auto it = std::lower_bound(first, items.end(), date,
        [](const VLHorizontalPageDataItem &item, VLDateTime d) { return item.timelineRangeFinish < d; });
    return quint64(it - items.begin());
}

double VLPrintGanttView::planeXForDate(VLDateTime date) const
{
    const QRectF content = contentRect();
    const quint64 p = pageColumnOfStart(date);
    const auto &items = horizontalPageData();
    if (p >= items.size())
        return double(p) * content.width() + content.x();
    return double(p) * content.width() + content.x() + items[p].tableWidth
        + localX(items[p], timeline().posForDate(date));
}

QRectF VLPrintGanttView::planeSpan(VLDateTime start, VLDateTime finish) const
{
    const QRectF content = contentRect();
    const double cw = content.width();
    const auto &items = horizontalPageData();
    const quint64 s = pageColumnOfStart(start);
    const quint64 f = std::max(s, pageColumnOfFinish(finish));
    if (s >= items.size())
        return QRectF(double(s) * cw + content.x(), 0, 1, 0);
    // The span as the screen's timescale has it, then carried to the pages.
    const QRectF span = timeline().rectForStart(start, finish);
    const double x0 = localX(items[s], span.x());
    const double xl = content.x() + items[s].tableWidth + x0;
    double width = 0;
    if (s == f) {
        width = span.width() * stretchOf(items[s]);
    } else {
        const double end = f < items.size() ? localX(items[f], span.right()) : 0;
        width = (content.x() + cw - xl) + double(f - s - 1) * cw + end;
    }
    return QRectF(double(s) * cw + xl, 0, std::max(width, 1.0), 0);
}

// ---- Rows ----

quint64 VLPrintGanttView::calculateVerticalPages()
{
    m_planeRows.clear();
    m_rowOfTask.clear();
    m_pageRowLayout.reset();
    if (gridView())
        m_planeRows.assign(gridView()->rowInfos().size(), QRectF());
    return VLPrintTimelineView::calculateVerticalPages();
}

void VLPrintGanttView::didProcessRow(qint64 row, const VLRowInfo &info, const QRectF &rowRect, quint64 pageRow,
    VLVerticalPageDataItem &)
{
    auto *task = dynamic_cast<VLTask *>(info.entry());
    if (!task || task->isNull() || row < 0)
        return;
    if (const auto &style = info.rowStyle(); style && !m_usedStyles.contains(style->key()))
        m_usedStyles.append(style->key());
    const QRectF content = contentRect();
    const QRectF plane(rowRect.x(), double(pageRow) * content.height() + rowRect.y(), rowRect.width(),
        rowRect.height() - 1);
    if (size_t(row) >= m_planeRows.size())
        m_planeRows.resize(size_t(row) + 1);
    m_planeRows[size_t(row)] = plane;
    m_rowOfTask[task] = row;
    if (!printGanttHasDates(*task))
        return;
    quint64 s = pageColumnOfStart(task->start());
    quint64 f = std::max(s, pageColumnOfFinish(task->finish()));
    if (const VLBaseline *baseline = task->existingCurrentBaseline(); baseline && !baseline->isEmpty()) {
        s = std::min(s, pageColumnOfStart(baseline->start()));
        f = std::max(f, pageColumnOfFinish(baseline->finish()));
    }
    // Registered on every page its bar reaches, so that a timeline page no
    // bar reaches counts as empty.
    const quint64 columns = horizontalPageData().size();
    for (quint64 k = s; k <= f && k < columns; ++k) {
        const quint64 index = k + pageRow * columns;
        if (index < pages().size())
            pages()[index]->addEntry(task);
    }
}

QRectF VLPrintGanttView::planeRowRect(qint64 row) const
{
    return row >= 0 && size_t(row) < m_planeRows.size() ? m_planeRows[size_t(row)] : QRectF();
}

void VLPrintGanttView::placeRow(qint64 row)
{
    if (!m_pageRowLayout || !gridView() || row < 0 || size_t(row) >= gridView()->rowInfos().size())
        return;
    const VLRowInfo &info = gridView()->rowInfos()[size_t(row)];
    auto *task = dynamic_cast<VLTask *>(info.entry());
    if (!task || !printGanttHasDates(*task) || m_pageRowLayout->positions().contains(task))
        return;
    m_pageRowLayout->placeTaskInRow(*task, planeRowRect(row), barStyleOfRow(info, *task));
}

const VLBarLayout &VLPrintGanttView::layoutForPageRow(quint64 row)
{
    if (m_pageRowLayout && m_pageRowLaidOut == row)
        return *m_pageRowLayout;
    VLProject *plan = project();
    Q_ASSERT(plan);
    m_pageRowLayout = std::make_unique<VLBarLayout>(*plan, m_ganttConfig ? m_ganttConfig->name() : QString(), *m_axis,
        scaleFactor());
    m_pageRowLaidOut = row;
    if (row < verticalPageData().size()) {
        const VLVerticalPageDataItem &item = verticalPageData()[row];
        for (qint64 r = item.firstRowIndex; item.hasRows() && r <= item.lastRowIndex; ++r)
            placeRow(r);
    }
    return *m_pageRowLayout;
}

// ---- Drawing ----

void VLPrintGanttView::willStartDrawingContent(QPainter &painter, const QRectF &rect, quint64 column, quint64 row)
{
    if (column >= horizontalPageData().size() || row >= verticalPageData().size() || !m_ganttConfig || !project())
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    const VLVerticalPageDataItem &vertical = verticalPageData()[row];
    if (item.timelineWidth <= 0)
        return;
    layoutForPageRow(row);
    const double header = tableHeaderHeight();
    const QRectF chart(rect.x() + item.tableWidth, rect.y() + header, item.timelineWidth,
        std::max(0.0, vertical.tableHeight - header));
    painter.save();
    painter.setClipRect(chart);

    // Row backgrounds of the styles that have one.
    const QColor documentColor = m_ganttConfig->backgroundColor();
    if (gridView()) {
        const auto &rows = gridView()->rowInfos();
        for (qint64 r = vertical.firstRowIndex; vertical.hasRows() && r <= vertical.lastRowIndex; ++r) {
            if (size_t(r) >= rows.size())
                break;
            const auto *task = dynamic_cast<const VLTask *>(rows[size_t(r)].entry());
            const VLBarStyle *style = task ? barStyleOfRow(rows[size_t(r)], *task) : nullptr;
            const QRectF plane = planeRowRect(r);
            if (style && style->backgroundColor().isValid() && style->backgroundColor() != documentColor
                && !plane.isNull()) {
                painter.fillRect(QRectF(chart.x(), plane.y() - double(row) * rect.height(), chart.width(),
                                     plane.height() + 1),
                    style->backgroundColor());
            }
        }
    }

    painter.restore();
    drawTimelineBackground(painter, chart, item);
    drawLinks(painter, rect, column, row);
}

void VLPrintGanttView::drawLinks(QPainter &painter, const QRectF &content, quint64 column, quint64 row)
{
    if (!m_ganttConfig->drawsLinks() || !m_pageRowLayout)
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    const VLVerticalPageDataItem &vertical = verticalPageData()[row];
    const double cw = content.width();
    const double ch = content.height();
    // The page in the plane, and the part of it the links may draw on.
    const QRectF page(content.x() + double(column) * cw, content.y() + double(row) * ch, cw, ch);
    const double header = tableHeaderHeight();
    const QRectF clip(content.x() + item.tableWidth, content.y() + header, item.timelineWidth,
        std::max(0.0, vertical.tableHeight - header));
    const bool indicateCritical = m_ganttConfig->indicateCriticalTasks();
    const QColor plain = VLBarLayout::plainLinkColor(
        m_ganttConfig->backgroundColor().isValid() ? m_ganttConfig->backgroundColor() : QColor(Qt::white));
    painter.save();
    painter.setClipRect(clip);
    painter.translate(-double(column) * cw, -double(row) * ch);
    const auto shown = [this](const VLTask *task) {
        return task && task->isVisible() && !task->hideBar() && printGanttHasDates(*task)
            && m_rowOfTask.find(task) != m_rowOfTask.end();
    };
    for (const auto &link : project()->links()) {
        const VLTask *predecessor = link->predecessor();
        const VLTask *successor = link->successor();
        if (!shown(predecessor) || !shown(successor))
            continue;
        const qint64 from = m_rowOfTask[predecessor];
        const qint64 to = m_rowOfTask[successor];
        const QRectF fromRow = planeRowRect(from);
        const QRectF toRow = planeRowRect(to);
        // Only a link whose rows reach this page row is laid out.
        if (std::max(fromRow.bottom(), toRow.bottom()) < page.top()
            || std::min(fromRow.top(), toRow.top()) > page.bottom())
            continue;
        placeRow(from);
        placeRow(to);
        const VLTaskBarRects &p = m_pageRowLayout->rectsOf(predecessor);
        const VLTaskBarRects &s = m_pageRowLayout->rectsOf(successor);
        VLLinkRects rects;
        rects.predecessorRect = p.trackingRect;
        rects.successorRect = s.trackingRect;
        rects.frame = rects.predecessorRect.united(rects.successorRect)
                          .adjusted(-VLBarLayout::linkFrameMargin, 0, VLBarLayout::linkFrameMargin, 0);
        if (!rects.frame.intersects(page))
            continue;
        // A predecessor's bar from an earlier page column continues at this
        // one's timeline part, as the bar itself is drawn.
        if (predecessor->start() < item.timelineRangeStart)
            rects.predecessorRect.translate(item.tableWidth, 0);
        QColor color = plain;
        if (indicateCritical && predecessor->critical()) {
            const auto *style = dynamic_cast<const VLBarStyle *>(p.currentBarStyle);
            if (style) {
                const VLAttentionScope<VLBarStyle> marking(
                    const_cast<VLBarStyle *>(style), m_ganttConfig, *predecessor);
                color = style->barStrokeColorForBarType(0);
            }
        }
        VLDrawingPainter::paint(painter,
            linkDrawing(*link, rects, p.rowRect, scaleFactor(), color.isValid() ? color : plain));
    }
    painter.restore();
}

void VLPrintGanttView::drawRow(QPainter &painter, qint64, const QRectF &rect, quint64 column, quint64 pageRow,
    const VLRowInfo &info)
{
    if (column >= horizontalPageData().size() || !m_ganttConfig)
        return;
    const VLHorizontalPageDataItem &item = horizontalPageData()[column];
    auto *task = dynamic_cast<VLTask *>(info.entry());
    if (!task || task->isNull() || item.timelineWidth <= 0 || !printGanttHasDates(*task))
        return;
    const VLBarLayout &layout = layoutForPageRow(pageRow);
    const VLTaskBarRects *rects = layout.positions().find(task);
    if (!rects)
        return;
    const bool barHere = task->start() < item.timelineRangeFinish && task->finish() > item.timelineRangeStart;
    const bool deadlineHere = isDate(task->deadline()) && task->deadline() >= item.timelineRangeStart
        && task->deadline() <= item.timelineRangeFinish;
    if (!barHere && !deadlineHere)
        return;
    const QRectF content = contentRect();
    painter.save();
    painter.setClipRect(QRectF(rect.x(), rect.y(), item.timelineWidth, rect.height()));
    // A bar from an earlier page column continues at this one's timeline part.
    double dx = double(column) * content.width();
    if (task->start() < item.timelineRangeStart)
        dx -= item.tableWidth;
    painter.translate(-dx, -double(pageRow) * content.height());

    VLBarDrawOptions options = layout.drawOptions();
    auto *style = const_cast<VLBarStyle *>(dynamic_cast<const VLBarStyle *>(rects->currentBarStyle));
    if (!style)
        style = const_cast<VLBarStyle *>(barStyleOfRow(info, *task));
    options.backgroundColor
        = style && style->backgroundColor().isValid() ? style->backgroundColor() : options.documentColor;
    if (barHere) {
        if (VLBarLayout::drawsOwnBar(*task)) {
            const VLAttentionScope<VLBarStyle> marking(style, m_ganttConfig, *task);
            VLDrawingPainter::paint(painter, VLTaskDrawing::drawInView(*task, *rects, style, options));
        }
        if (task->summary() && !task->isExpanded() && task->drawRollup())
            VLDrawingPainter::paint(painter, VLTaskDrawing::drawRollupInView(*task, layout.positions(), options));
    }
    if (deadlineHere)
        VLDrawingPainter::paint(painter, VLTaskDrawing::drawDeadlineIndicatorInView(*task, *rects, options));
    painter.restore();
}

// ---- Legend ----

void VLPrintGanttView::legendTextAndImageRects(
    const QRectF &rect, const QSizeF &imageSize, QRectF *imageRect, QRectF *textRect)
{
    QRectF image;
    if (imageSize.width() > 0 && imageSize.height() > 0 && rect.height() > 0) {
        const double scale = std::min(rect.height() / imageSize.height(), rect.width() / imageSize.width());
        image = QRectF(rect.topLeft(), imageSize * std::min(scale, 1.0));
    }
    QRectF text = rect;
    if (!image.isEmpty()) {
        // The text begins after the picture and keeps to the strip.
        text.setLeft(image.right() + 2);
        if (text.width() < 0)
            text.setWidth(0);
    }
    if (imageRect)
        *imageRect = image;
    if (textRect)
        *textRect = text;
}

void VLPrintGanttView::drawLegendTextInRect(QPainter &painter, const QRectF &rect)
{
    if (!config())
        return;
    const QImage image = config()->image(VLPrintInfo::LegendImage);
    QRectF imageRect;
    QRectF textRect;
    legendTextAndImageRects(rect.adjusted(2, 2, -2, -2), image.size(), &imageRect, &textRect);
    painter.save();
    painter.setClipRect(rect);
    if (!imageRect.isEmpty())
        painter.drawImage(imageRect, image);
    const VLAttributedText &text = config()->text(VLPrintInfo::Legend);
    if (!text.isEmpty() && textRect.width() > 0) {
        std::unique_ptr<QTextDocument> document = textStorageForDisplayPrintFields(text).textDocument();
        document->documentLayout()->setPaintDevice(painter.device());
        VLPrintTokenTextObject::install(*document);
        document->setDocumentMargin(0);
        document->setTextWidth(textRect.width());
        painter.translate(textRect.topLeft());
        document->drawContents(&painter, QRectF(QPointF(0, 0), textRect.size()));
    }
    painter.restore();
}

void VLPrintGanttView::drawLegendInRect(QPainter &painter, const QRectF &rect)
{
    VLProject *plan = project();
    VLPresentation *presentation = plan ? VLPresentation::ofPlan(plan) : nullptr;
    VLStyleManager *styles = presentation ? presentation->styleManager() : nullptr;
    if (!styles || rect.width() <= 0 || rect.height() <= 0)
        return;
    struct Sample {
        QString caption;
        std::shared_ptr<VLBarStyle> style;
        bool critical = false;
    };
    std::vector<Sample> samples;
    const bool critical = m_ganttConfig && m_ganttConfig->indicateCriticalTasks();
    for (const QString &name : m_usedStyles) {
        const auto style = std::dynamic_pointer_cast<VLStyle>(styles->styleWithName(name));
        if (!style || !style->barStyle())
            continue;
        samples.push_back({ style->name(), style->barStyle(), false });
        if (critical)
            samples.push_back({ style->name(), style->barStyle(), true });
    }
    if (samples.empty())
        return;

    // One cell a sample: the demo bar on top, its style's name below, the
    // cells side by side and in as many rows as the strip's height holds.
    QFont font = VLSmallSystemFont();
    font.setPointSizeF(7);
    const double textHeight = std::ceil(QFontMetricsF(font).height());
    const double cellWidth = 110;
    const double barHeight = std::max(4.0, std::min(17.0, rect.height() - textHeight - 8));
    const double cellHeight = barHeight + textHeight + 8;
    const qsizetype perRow = std::max<qsizetype>(1, qsizetype(std::floor((rect.width() - 10) / cellWidth)));
    const VLTaskPtr demo = VLTask::taskWithDemoData();
    VLBarDrawOptions options;
    options.documentColor = m_ganttConfig ? m_ganttConfig->backgroundColor() : QColor(Qt::white);
    painter.save();
    painter.setClipRect(rect);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double x = rect.x() + 10 + double(qsizetype(i) % perRow) * cellWidth;
        const double y = rect.y() + 4 + double(qsizetype(i) / perRow) * cellHeight;
        if (y >= rect.bottom())
            break;
        VLTaskBarRects rects = VLTaskDrawing::demoBarRects(*demo);
        const Sample &sample = samples[i];
        const VLAttentionScope<VLBarStyle> marking(sample.critical ? sample.style.get() : nullptr, m_ganttConfig, *demo);
        if (sample.critical) {
            sample.style->setAttentionColor(m_ganttConfig->attentionColor());
            sample.style->setUseAttentionColor(true);
        }
        painter.save();
        // The demo bar is 150 by 17 points: made to fit the cell.
        const double scale = std::min((cellWidth - 20) / 150.0, barHeight / 17.0);
        painter.translate(x, y);
        painter.scale(scale, scale);
        VLDrawingPainter::paint(painter, VLTaskDrawing::drawDemoInView(*demo, rects, sample.style.get(), options));
        painter.restore();
        QString caption = sample.caption;
        if (sample.critical)
            caption += QStringLiteral(" (") + VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"),
                                                  QStringLiteral("LegendCritical"), QStringLiteral("critical"))
                + QLatin1Char(')');
        VLChartDrawText(painter, caption, font, QRectF(x, y + barHeight + 3, cellWidth - 10, textHeight),
            Qt::AlignLeft | Qt::AlignVCenter, false);
    }
    painter.restore();
}
