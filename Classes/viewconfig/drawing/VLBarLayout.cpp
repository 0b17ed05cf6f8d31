#include "VLBarLayout.h"

#include "VLAttentionMarking.h"
#include "VLBarStyle.h"
#include "VLBaseline.h"
#include "VLCellStyle.h"
#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDrawingRecord.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStyleEnvironment.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLProjectStyleEnvironment.h"
#include "VLStyle.h"
#include "VLTask.h"
#include "VLTaskDrawing.h"
#include "VLTaskSection.h"

#include <algorithm>
#include <cmath>

// ---- Time axis ----

VLLinearTimeAxis::VLLinearTimeAxis(VLDateTime rangeBegin, double pointsPerMinute)
    : m_rangeBegin(rangeBegin)
    , m_pointsPerMinute(pointsPerMinute)
{
}

double VLLinearTimeAxis::posForDate(VLDateTime date) const
{
    return std::round(double(date - m_rangeBegin) * m_pointsPerMinute);
}

QRectF VLLinearTimeAxis::rectForStart(VLDateTime start, VLDateTime finish) const
{
    const double x = posForDate(start);
    return QRectF(x, 0, std::max(1.0, posForDate(finish) - x), 0);
}

// ---- Layout ----

namespace
{

bool barLayoutHasDates(const VLTask &task)
{
    return task.start() != nullDate && task.finish() != nullDate;
}

} // namespace

VLBarLayout::VLBarLayout(VLProject &project, const QString &viewName, const VLTimeAxis &axis, double scaleFactor)
    : m_project(project)
    , m_viewName(viewName)
    , m_axis(axis)
    , m_scaleFactor(scaleFactor)
{
}

VLBarLayout::~VLBarLayout() = default;

const VLEntryDisplayConfig *VLBarLayout::viewConfig() const
{
    VLEntryStyleEnvironment *environment = VLProjectStyleEnvironment::environmentForProject(m_project);
    const VLEntryDisplayConfig *config = environment ? environment->currentConfig() : nullptr;
    return config && config->name() == m_viewName ? config : displayConfig();
}

const VLBarStyle *VLBarLayout::barStyleForTask(const VLTask &task) const
{
    if (auto own = std::dynamic_pointer_cast<VLBarStyle>(task.barStyleForView(m_viewName)))
        return own.get();
    VLEntryStyleEnvironment *environment = VLProjectStyleEnvironment::environmentForProject(m_project);
    if (!environment)
        return nullptr;
    const VLEntryDisplayConfig *config = viewConfig();
    const QString name = task.styleNameForView(m_viewName, config ? config->currentTableName() : QString(), config);
    const auto style = std::dynamic_pointer_cast<VLStyle>(environment->styleWithName(name));
    return style ? style->barStyle().get() : nullptr;
}

QString VLBarLayout::currentTableName() const
{
    const VLContentViewDisplayConfig *config = VLPresentation::of(m_project).currentConfig();
    return config && config->name() == m_viewName ? config->currentTableName() : QString();
}

VLBarRowHeight VLBarLayout::rowHeightForTask(const VLTask &task, const VLBarStyle *style) const
{
    VLBarRowHeight height;
    const VLEntryDisplayConfig *config = viewConfig();
    const QString table = currentTableName();
    VLEntryStyleEnvironment *environment = VLProjectStyleEnvironment::environmentForProject(m_project);
    const auto rowStyle = environment
        ? std::dynamic_pointer_cast<VLStyle>(environment->styleWithName(task.styleNameForView(m_viewName, table, config)))
        : nullptr;

    // What the table's cells need, then the bar and the row's style beside the chart.
    double minimum = 0;
    for (const auto &cellStyle : task.cellStylesOfTable(table, m_viewName)) {
        if (const auto *cell = dynamic_cast<const VLCellStyle *>(cellStyle.get()))
            minimum = std::max(minimum, cell->minimumRowHeight());
    }
    if (rowStyle)
        minimum = std::max(minimum, rowStyle->minimumTableRowHeight());
    height.minimumTableRowHeight = minimum;
    if (style)
        minimum = std::max(minimum, style->minimumRowHeight());
    if (rowStyle)
        minimum = std::max(minimum, rowStyle->minimumRowHeight());
    height.minimumRowHeight = minimum;

    const quint64 custom = task.customRowHeightForTable(table, m_viewName);
    const quint64 fitted = task.rowHeightForTable(table, m_viewName);
    height.rowHeight = std::max(minimum, double(custom != 0 ? custom : fitted));
    height.scaledRowHeight = std::ceil(height.rowHeight * m_scaleFactor);
    height.followsBar = custom == 0 && height.rowHeight == minimum;
    if (height.followsBar && style) {
        height.scaledRowHeight =
            std::trunc(style->minimumRowHeightForScaleFactor(m_scaleFactor, height.minimumTableRowHeight));
    }
    return height;
}

QRectF VLBarLayout::barRectForStart(
    VLDateTime start, VLDateTime finish, const QRectF &rowRect, const VLBarStyle *style) const
{
    const QRectF span = m_axis.rectForStart(start, finish);
    QRectF bar(span.x(), rowRect.y() + barRowMargin / 2, span.width(), rowRect.height() - barRowMargin);
    if (style) {
        bar.setY(bar.y() + std::floor(style->heightForLine(1) * m_scaleFactor));
        qint64 height = qint64(std::floor(style->heightForLine(2) * m_scaleFactor));
        if (height % 2 == 0)
            ++height; // bars are always an odd number of points high
        bar.setHeight(double(height));
    }
    return bar;
}

QRectF VLBarLayout::deadlineRectForDate(VLDateTime date, const QRectF &barRect) const
{
    if (date == nullDate)
        return QRectF();
    const double h = barRect.height();
    return QRectF(m_axis.posForDate(date) - std::round(h * 0.5), barRect.y(), h, h);
}

void VLBarLayout::updateRectsForTask(const VLTask &task, const VLBarStyle *style)
{
    VLTaskBarRects &drawing = m_positions.place(&task);
    const QRectF row = drawing.rowRect;
    drawing.barRect = barRectForStart(task.start(), task.finish(), row, style);
    drawing.deadlineRect = deadlineRectForDate(task.deadline(), drawing.barRect);
    if (task.actualDuration() <= 0) {
        drawing.progressRect = drawing.barRect;
        drawing.progressRect.setWidth(0);
    } else {
        drawing.progressRect = barRectForStart(task.start(), task.completeThrough(), row, style);
    }
    const VLBaseline *baseline = task.existingCurrentBaseline();
    drawing.baseRect = baseline && !baseline->isEmpty()
        ? barRectForStart(baseline->start(), baseline->finish(), row, style)
        : QRectF();
    const auto placeSections = [&](const VLTaskSectionList &sections, QList<QRectF> &rects) {
        rects.clear();
        rects.reserve(sections.size());
        for (const auto &section : sections)
            rects.append(barRectForStart(section->start(), section->finish(), row, style));
    };
    placeSections(task.taskSections(), drawing.taskSectionRects);
    placeSections(task.baseSections(), drawing.baseSectionRects);
    if (style)
        VLTaskDrawing::updateBarTextStringsAndRectsWithBarStyle(task, drawing, *style, m_scaleFactor);
}

const VLContentViewDisplayConfig *VLBarLayout::displayConfig() const
{
    return VLPresentation::of(m_project).displayConfigForViewWithName(m_viewName);
}

VLBarDrawOptions VLBarLayout::drawOptions() const
{
    VLBarDrawOptions options;
    options.scaleFactor = m_scaleFactor;
    const VLContentViewDisplayConfig *config = displayConfig();
    if (!config)
        return options;
    // Shapes that leave a gap show the view's background through it.
    options.documentColor = config->backgroundColor();
    if (const auto *gantt = dynamic_cast<const VLGanttViewDisplayConfig *>(config)) {
        options.drawProgress = gantt->drawsProgress();
        options.drawBaseline = gantt->drawsBaseline();
    }
    return options;
}

void VLBarLayout::placeRow(VLTask &task, const QRectF &rowRect, const VLBarStyle *style)
{
    m_positions.place(&task).rowRect = rowRect;
    if (style) {
        // A marked task's links leave it in the attention colour.
        const VLAttentionScope<VLBarStyle> marking(const_cast<VLBarStyle *>(style), displayConfig(), task);
        m_linkColors.insert(&task, style->barStrokeColorForBarType(0));
    }
    updateRectsForTask(task, style);
}

void VLBarLayout::updateBarRects(const QList<VLTask *> &rows, double width)
{
    m_rows.clear();
    m_linkColors.clear();
    double y = 0;
    for (VLTask *task : rows) {
        if (!task)
            continue;
        const VLBarStyle *style = barStyleForTask(*task);
        const VLBarRowHeight rowHeight = rowHeightForTask(*task, style);
        if (!barLayoutHasDates(*task)) {
            // An empty row keeps its place but shows no bar.
            y += rowHeight.scaledRowHeight;
            continue;
        }
        placeRow(*task, QRectF(0, y, width, rowHeight.scaledRowHeight), style);
        VLTaskBarRects &placed = m_positions.place(task);
        QRectF row = placed.rowRect;
        // A row at its minimum is as high as its bar needs; the rolled-up
        // bars of a collapsed summary take that height in any case.
        const double barRowHeight = placed.barRect.height() + barRowMargin;
        if (rowHeight.followsBar) {
            row.setHeight(barRowHeight);
            placed.rowRect = row;
        }
        m_rows.append(task);
        if (task->summary() && !task->isExpanded() && task->drawRollup() && !task->rollupTasks().isEmpty())
            updateRectsForChildTasksOfCollapsedSummary(*task, QRectF(row.x(), row.y(), row.width(), barRowHeight));
        // The table keeps the row as high as its bar style needs with its
        // text lines, whatever the row rectangle says.
        y += rowHeight.scaledRowHeight;
    }
}

double VLBarLayout::placeTaskInRow(VLTask &task, const QRectF &rowRect, const VLBarStyle *style)
{
    placeRow(task, rowRect, style);
    const double barRowHeight = rectsOf(&task).barRect.height() + barRowMargin;
    if (!m_rows.contains(&task))
        m_rows.append(&task);
    if (task.summary() && !task.isExpanded() && task.drawRollup() && !task.rollupTasks().isEmpty())
        updateRectsForChildTasksOfCollapsedSummary(
            task, QRectF(rowRect.x(), rowRect.y(), rowRect.width(), barRowHeight));
    return barRowHeight;
}

void VLBarLayout::updateRectsForChildTasksOfCollapsedSummary(VLTask &summary, const QRectF &rowRect)
{
    for (const VLTaskPtr &child : summary.childTasks()) {
        if (!child || !barLayoutHasDates(*child))
            continue;
        placeRow(*child, rowRect, barStyleForTask(*child));
        if (child->summary() && !child->isExpanded() && child->drawRollup() && !child->rollupTasks().isEmpty())
            updateRectsForChildTasksOfCollapsedSummary(*child, rowRect);
    }
}

QList<VLLink *> VLBarLayout::updateLinkRects()
{
    m_links.clear();
    m_positions.clearLinks();
    const auto laidOut = [this](const VLTask *task) {
        return task && task->isVisible() && !task->hideBar() && m_rows.contains(task);
    };
    for (const auto &link : m_project.links()) {
        VLTask *predecessor = link->predecessor();
        VLTask *successor = link->successor();
        if (!laidOut(predecessor) || !laidOut(successor))
            continue;
        const VLTaskBarRects &from = rectsOf(predecessor);
        const VLTaskBarRects &to = rectsOf(successor);
        VLLinkRects &rects = m_positions.place(link.get());
        rects.frame = from.barRect.united(to.barRect).adjusted(-linkFrameMargin, 0, linkFrameMargin, 0);
        // The line runs between the bars with their end shapes.
        rects.predecessorRect = from.trackingRect;
        rects.successorRect = to.trackingRect;
        link->checkForIncomingLinksOfPredecessor();
        m_links.append(link.get());
    }
    std::stable_sort(m_links.begin(), m_links.end(),
        [this](const VLLink *a, const VLLink *b) { return m_positions.of(a).frame.y() < m_positions.of(b).frame.y(); });
    return m_links;
}

QList<VLDrawing> VLBarLayout::drawings(const VLBarDrawOptions &options) const
{
    const VLContentViewDisplayConfig *config = displayConfig();
    VLBarDrawOptions rowOptions = options;
    if (config && config->backgroundColor().isValid())
        rowOptions.documentColor = config->backgroundColor();
    QList<VLDrawing> drawings;
    for (const VLTask *task : m_rows) {
        const VLTaskBarRects &rects = rectsOf(task);
        auto *style = const_cast<VLBarStyle *>(dynamic_cast<const VLBarStyle *>(rects.currentBarStyle));
        // Over the row's own background where its style has one.
        rowOptions.backgroundColor
            = style && style->backgroundColor().isValid() ? style->backgroundColor() : options.backgroundColor;
        // A hidden bar still shows its rolled-up children and its deadline.
        if (drawsOwnBar(*task)) {
            const VLAttentionScope<VLBarStyle> marking(style, config, *task);
            const VLDrawing bar = VLTaskDrawing::drawInView(*task, rects, style, rowOptions);
            if (!bar.isEmpty())
                drawings.append(bar);
        }
        if (task->summary() && !task->isExpanded() && task->drawRollup())
            drawings.append(VLTaskDrawing::drawRollupInView(*task, m_positions, rowOptions));
        const VLDrawing deadline = VLTaskDrawing::drawDeadlineIndicatorInView(*task, rects, rowOptions);
        if (!deadline.isEmpty())
            drawings.append(deadline);
    }
    // The links over the bars: a link passing a summary's bar on its way
    // down stays in sight.
    const bool indicateCritical = config && config->indicateCriticalTasks();
    const QColor plain
        = plainLinkColor(rowOptions.documentColor.isValid() ? rowOptions.documentColor : QColor(Qt::white));
    for (const VLLink *link : m_links) {
        const VLTask *predecessor = link->predecessor();
        const QColor color = indicateCritical && predecessor->critical() ? linkColor(predecessor) : plain;
        drawings.append(linkDrawing(*link, m_positions, options.scaleFactor, color.isValid() ? color : plain));
    }
    return drawings;
}

bool VLBarLayout::drawsOwnBar(const VLTask &task)
{
    // A series made here is marked as such; one read from a file is a
    // summary marked recurring.
    const bool series = task.recurringSummary() || (task.summary() && task.recurring());
    return !task.hideBar() || (series && task.isExpanded());
}

QColor VLBarLayout::plainLinkColor(const QColor &background)
{
    // #606060 holds 6.3:1 on white and 5.3:1 on the light grey of free
    // days; on a dark background a light grey does the same.
    return background.lightnessF() >= 0.5 ? QColor(96, 96, 96) : QColor(176, 176, 176);
}

// ---- Links ----

VLDrawing linkDrawing(const VLLink &link, const VLBarPositions &positions, double s, const QColor &color)
{
    const VLTask *predecessor = link.predecessor();
    return linkDrawing(link, positions.of(&link), predecessor ? positions.of(predecessor).rowRect : QRectF(), s, color);
}

VLDrawing linkDrawing(const VLLink &link, const VLLinkRects &rects, const QRectF &row, double s, const QColor &color)
{
    VLDrawing drawing;
    const int type = int(link.type());
    if (type < 0 || type > 3 || !link.predecessor())
        return drawing;
    // Halves round away from zero: at 1.25 the jog is 5 points, not 4.
    const double a = double(VLRoundHalfAway(4 * s));
    const double b = double(VLRoundHalfAway(2 * s));
    // The head's length along the line and half its height.
    const double h = double(VLRoundHalfAway(5 * s));
    const double w = double(VLRoundHalfAway(3 * s));
    const double jog = a + (link.predecessorHasAlsoIncomingLink() ? b : 0);
    const QRectF P = rects.predecessorRect;
    const QRectF S = rects.successorRect;
    const double PL = P.x() - 1, PR = P.x() + P.width(), yP = P.y() + P.height() / 2;
    const double SL = S.x() - 1, SR = S.x() + S.width(), yS = S.y() + S.height() / 2;
    const double RT = row.y(), RB = row.y() + row.height() + 1;
    const double aside = S.y() > P.y() ? RB : RT;

    QPolygonF line;
    QPolygonF arrow;
    switch (VLLinkType(type)) {
    case VLLinkType::FinishToStart:
        line << QPointF(PR, yP) << QPointF(PR + jog, yP) << QPointF(PR + jog, aside) << QPointF(SL - a - h, aside)
             << QPointF(SL - a - h, yS) << QPointF(SL, yS);
        arrow << QPointF(SL, yS) << QPointF(SL - h, yS - w) << QPointF(SL - h, yS + w);
        break;
    case VLLinkType::StartToStart:
        line << QPointF(PL, yP) << QPointF(PL - jog, yP);
        if (PL < SL)
            line << QPointF(PL - jog, yS);
        else
            line << QPointF(SL - a - h, yP) << QPointF(SL - a - h, yS);
        line << QPointF(SL, yS);
        arrow << QPointF(SL, yS) << QPointF(SL - h, yS - w) << QPointF(SL - h, yS + w);
        break;
    case VLLinkType::FinishToFinish:
        line << QPointF(PR, yP) << QPointF(PR + jog, yP);
        if (PR > SR)
            line << QPointF(PR + jog, yS);
        else
            line << QPointF(SR + a + h, yP) << QPointF(SR + a + h, yS);
        line << QPointF(SR, yS);
        arrow << QPointF(SR, yS) << QPointF(SR + h, yS - w) << QPointF(SR + h, yS + w);
        break;
    case VLLinkType::StartToFinish:
        line << QPointF(PL, yP) << QPointF(PL - jog, yP) << QPointF(PL - jog, aside) << QPointF(SR + a + h, aside)
             << QPointF(SR + a + h, yS) << QPointF(SR, yS);
        arrow << QPointF(SR, yS) << QPointF(SR + h, yS - w) << QPointF(SR + h, yS + w);
        break;
    }

    VLDrawnFigure lineFigure;
    lineFigure.part = VLDrawnPart::LinkLine;
    lineFigure.task = link.successor();
    lineFigure.path.addPolygon(line);
    lineFigure.strokeColor = color;
    lineFigure.lineWidth = 1;
    drawing.figures.append(lineFigure);

    VLDrawnFigure head;
    head.part = VLDrawnPart::LinkArrow;
    head.task = link.successor();
    head.path.addPolygon(arrow);
    head.path.closeSubpath();
    head.fillColor = color;
    head.antialiased = true;
    drawing.figures.append(head);
    return drawing;
}
