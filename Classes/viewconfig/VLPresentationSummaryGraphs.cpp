// The values of the summary graphs below a timeline: tiles laid out in the
// coarser of the graph's and the timeline's unit, each series' contributions
// of the tasks below a summary task or of a resource's assignments, taken
// from their usage values per period, combined into sum, running sum,
// minimum, maximum, average and standard deviation; resource-usage graphs
// with the work, working minutes and units of each tile.
#include "VLPresentation.h"
#include "VLProject.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLResource.h"
#include "VLResourceUndoDictionary.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimephasedData.h"
#include "VLUsageDetailValue.h"

#include <cmath>

namespace
{

// What a series takes from a usage record.
enum class Quantity {
    Work,
    RegularWork,
    OvertimeWork,
    ActualWork,
    ActualOvertimeWork,
    BaseWork,
    WorkVariance,
    Cost,
    ActualCost,
    BaseCost,
    CostVariance,
    Other,
};

Quantity quantityOf(const QString &identifier)
{
    static const QHash<QString, Quantity> quantities {
        { VLUsageDetailWork, Quantity::Work },
        { VLUsageDetailRegularWork, Quantity::RegularWork },
        { VLUsageDetailOvertimeWork, Quantity::OvertimeWork },
        { VLUsageDetailActualWork, Quantity::ActualWork },
        { VLUsageDetailActualOvertimeWork, Quantity::ActualOvertimeWork },
        { VLUsageDetailBaseWork, Quantity::BaseWork },
        { VLUsageDetailWorkVariance, Quantity::WorkVariance },
        { VLUsageDetailCost, Quantity::Cost },
        { VLUsageDetailActualCost, Quantity::ActualCost },
        { VLUsageDetailBaseCost, Quantity::BaseCost },
        { VLUsageDetailCostVariance, Quantity::CostVariance },
    };
    return quantities.value(identifier, Quantity::Other);
}

bool needsBaselineRecord(Quantity quantity)
{
    return quantity == Quantity::BaseWork || quantity == Quantity::WorkVariance || quantity == Quantity::BaseCost
        || quantity == Quantity::CostVariance;
}

bool isWorkQuantity(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Work:
    case Quantity::RegularWork:
    case Quantity::OvertimeWork:
    case Quantity::ActualWork:
    case Quantity::ActualOvertimeWork:
    case Quantity::BaseWork:
    case Quantity::WorkVariance:
        return true;
    default:
        return false;
    }
}

// One series of a graph with what it shows, while a tile is computed.
struct Series {
    VLSummaryGraphValue *value;
    Quantity quantity;
    bool keepsContributions; // standard deviation
};

std::vector<Series> seriesOf(const VLSummaryGraph &graph)
{
    std::vector<Series> series;
    series.reserve(size_t(graph.values().size()));
    for (const auto &value : graph.values()) {
        series.push_back({ value.get(), quantityOf(value->columnIdentifier()),
            value->summaryType() == VLSummaryGraphValue::StandardDeviation });
    }
    return series;
}

// An entry's usage record and its baseline record for one tile.
struct Contribution {
    VLUsageDetailValue usage;
    VLUsageDetailValue baseline;
    double totalActualWork = 0.0; // the entry's own, for actual cost
    bool costResource = false;
};

// What the entry adds to a series, or nothing.
std::optional<double> contributionTo(const Series &series, const Contribution &entry)
{
    const VLUsageDetailValue &u = entry.usage;
    const VLUsageDetailValue &b = entry.baseline;
    const bool fromBaseline = needsBaselineRecord(series.quantity);
    if (!u.hasValue && !(fromBaseline && b.hasValue))
        return std::nullopt;
    if (entry.costResource && isWorkQuantity(series.quantity))
        return 0.0;
    switch (series.quantity) {
    case Quantity::Work:
        return u.work;
    case Quantity::RegularWork:
        return u.work - u.overtimeWork;
    case Quantity::OvertimeWork:
        return u.overtimeWork;
    case Quantity::ActualWork:
        return u.actualWork > 0 ? u.actualWork : 0.0;
    case Quantity::ActualOvertimeWork:
        return u.actualOvertimeWork > 0 ? u.actualOvertimeWork : 0.0;
    case Quantity::BaseWork:
        return b.hasValue ? b.work : 0.0;
    case Quantity::WorkVariance:
        return b.hasValue ? u.work - b.work : 0.0;
    case Quantity::Cost:
        return u.cost;
    case Quantity::ActualCost:
        // Only periods the actual work has reached carry actual cost.
        return entry.totalActualWork > 0 && entry.totalActualWork >= u.cumulativeWork - u.work ? u.actualCost : 0.0;
    case Quantity::BaseCost:
        return b.hasValue ? b.cost : 0.0;
    case Quantity::CostVariance:
        return b.hasValue ? u.cost - b.cost : 0.0;
    case Quantity::Other:
        return 0.0;
    }
    return 0.0;
}

void addContribution(const std::vector<Series> &series, const Contribution &entry, quint64 index, bool needsBaseline)
{
    const VLUsageDetailValue &u = entry.usage;
    if (!needsBaseline && (!u.hasValue || (u.work == 0.0 && u.cost == 0.0)))
        return;
    for (const Series &s : series) {
        const std::optional<double> x = contributionTo(s, entry);
        if (!x)
            continue;
        VLSummaryGraphTileValue &tile = s.value->values()[index];
        ++tile.count;
        tile.summary += *x;
        tile.hasValue = true;
        tile.minimum = std::min(tile.minimum, *x);
        tile.maximum = std::max(tile.maximum, *x);
        if (s.keepsContributions)
            s.value->valuesArray().push_back(*x);
    }
}

void raise(double &extreme, double value)
{
    extreme = std::max(extreme, value);
}

void lower(double &extreme, double value)
{
    extreme = std::min(extreme, value);
}

// Completes tile k of every series and takes it into the graph's extremes.
void finishTile(VLSummaryGraph &graph, quint64 index)
{
    VLSummaryGraphExtremes &maxima = graph.maxValues();
    VLSummaryGraphExtremes &minima = graph.minValues();
    for (const auto &value : graph.values()) {
        VLSummaryGraphTileValue &tile = value->values()[index];
        if (tile.minimum == VLSummaryGraphTileValue::initialMinimum)
            tile.minimum = 0;
        if (tile.maximum == VLSummaryGraphTileValue::initialMaximum)
            tile.maximum = 0;
        std::vector<double> &contributions = value->valuesArray();
        if (tile.count > 0) {
            tile.average = tile.summary / double(tile.count);
            if (value->summaryType() == VLSummaryGraphValue::StandardDeviation && !contributions.empty()) {
                double squares = 0;
                for (double x : contributions)
                    squares += (x - tile.average) * (x - tile.average);
                tile.standardDeviation = std::sqrt(squares / double(contributions.size()));
            }
        }
        contributions.clear();
        tile.cumulative = tile.summary + value->lastSummaryValue();
        value->setLastSummaryValue(tile.cumulative);
        raise(maxima.summary, tile.summary);
        raise(maxima.cummulativeSummary, tile.cumulative);
        raise(maxima.minimum, tile.minimum);
        raise(maxima.maximum, tile.maximum);
        raise(maxima.average, tile.average);
        raise(maxima.standardDeviation, tile.standardDeviation);
        lower(minima.summary, tile.summary);
        lower(minima.cummulativeSummary, tile.cumulative);
        lower(minima.minimum, tile.minimum);
        lower(minima.maximum, tile.maximum);
        lower(minima.average, tile.average);
        lower(minima.standardDeviation, tile.standardDeviation);
    }
}

// Extremes no tile reached read 0.
void settleExtremes(VLSummaryGraph &graph)
{
    const auto settle = [](VLSummaryGraphExtremes &extremes, double untouched) {
        for (double *value : { &extremes.summary, &extremes.cummulativeSummary, &extremes.minimum, &extremes.maximum,
                 &extremes.average, &extremes.standardDeviation }) {
            if (*value == untouched)
                *value = 0;
        }
    };
    settle(graph.maxValues(), VLSummaryGraphTileValue::initialMaximum);
    settle(graph.minValues(), VLSummaryGraphTileValue::initialMinimum);
}

// The last day a tile [from, to) touches.
VLDateTime lastDayOfTile(VLDateTime to)
{
    return stripTime(to - 1);
}

// The range a graph covers: the timeline's custom range when the graph
// follows it and one is set, else the range of the summaries.
std::pair<VLDateTime, VLDateTime> graphRange(const VLSummaryGraph &graph, const VLTimelineClientDisplayConfig &config)
{
    if (graph.limitDateRange() && config.customTimelineStartDate() != nullDate)
        return { config.customTimelineStartDate(), config.customTimelineFinishDate() };
    return { config.summariesStartDate(), config.summariesFinishDate() };
}

qint32 bottomTierUnit(const VLTimelineClientDisplayConfig &config)
{
    return config.timelineUnitType()[2];
}

// The first month of the year the bottom tier counts in: the project's
// fiscal year start when the tier's labels count fiscal years or quarters,
// else January.
qint64 bottomTierYearStartMonth(const VLTimelineClientDisplayConfig &config, const VLProject &project)
{
    if (!config.needFiscalYear())
        return 1;
    const qint64 month = project.options().fiscalYearStartMonth();
    return month >= 1 && month <= 12 ? month : 1;
}

VLUsageDetailValue usageOf(const VLEntry *entry, VLDateTime from, VLDateTime to, qint32 unit)
{
    const VLTimephasedData *data = entry ? entry->timephasedData() : nullptr;
    return data ? data->usageDetailValuesFromDate(from, to, unit) : VLUsageDetailValue {};
}

VLUsageDetailValue baselineUsageOf(const VLEntry *entry, VLDateTime from, VLDateTime to, qint32 unit)
{
    const VLTimephasedData *data = entry ? entry->timephasedData() : nullptr;
    return data ? data->baseUsageDetailValuesFromDate(from, to, unit) : VLUsageDetailValue {};
}

void processSubtree(const VLTask &summary, const std::vector<Series> &series, VLDateTime from, VLDateTime to,
    qint32 unit, quint64 index, bool needsBaseline)
{
    for (const VLTaskPtr &child : summary.childTasks()) {
        if (!child)
            continue;
        if (child->summary()) {
            processSubtree(*child, series, from, to, unit, index, needsBaseline);
            continue;
        }
        Contribution entry;
        entry.usage = usageOf(child.get(), from, to, unit);
        if (needsBaseline)
            entry.baseline = baselineUsageOf(child.get(), from, to, unit);
        entry.totalActualWork = child->actualWork();
        addContribution(series, entry, index, needsBaseline);
    }
}

// Work, working minutes and units of a resource per tile, on the first
// series, from a tile start on.
void computeResourceUsageGraph(
    VLSummaryGraph &graph, const VLTimelineClientDisplayConfig &config, const VLProject &project, bool fiscalPeriods)
{
    graph.setMaxCost(0);
    graph.setPeakUnits(0);
    const qint32 unit = bottomTierUnit(config);
    const quint64 factor = std::max<quint64>(config.timelineTileFactor(), 1);
    const auto [start, finish] = graphRange(graph, config);
    VLDateTime t0 = fiscalPeriods
        ? beginOfFiscalTimeUnit(start, quint64(unit), project.weekStartDay(), bottomTierYearStartMonth(config, project))
        : beginOfTimeUnit(start, quint64(unit), project.weekStartDay());
    const quint64 count = graph.initDetailValuesWithStart(start, finish, unit, factor, t0);
    settleExtremes(graph);
    VLResource *resource = graph.resource();
    const auto first = graph.values().value(0);
    if (!resource || !first || count == 0)
        return;
    VLDateTime t1 = addTimeUnits(t0, qint64(factor), quint64(unit));
    VLCalendar *calendar = resource->calendar();
    double work = 0;
    double peakUnits = 0;
    auto &tiles = first->values();
    for (quint64 k = 0; k < count && k < tiles.size(); ++k) {
        const VLUsageDetailValue usage = usageOf(resource, t0, t1, unit);
        work += usage.work;
        VLSummaryGraphTileValue &tile = tiles[k];
        tile.fromDate = t0;
        tile.toDate = lastDayOfTile(t1);
        tile.summary = usage.work;
        tile.cumulative = work;
        tile.minimum = 0;
        _VLDateData range {};
        range.start = t0;
        range.finish = t1;
        range.durationEnumerated = resource->durationEnumerated();
        if (calendar)
            calendar->calculateDuration(&range);
        const double available = calendar ? double(range.duration) : 0.0;
        tile.maximum = available;
        tile.average = available > 0 ? usage.work / available : 0.0;
        peakUnits = std::max(peakUnits, tile.average);
        t0 = t1;
        t1 = addTimeUnits(t1, qint64(factor), quint64(unit));
    }
    graph.setPeakUnits(peakUnits);
}

} // namespace

void VLPresentation::updateSummaryGraphs()
{
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(currentConfig());
    if (!config || config->summaryGraphs().isEmpty())
        return;
    const qint32 bottomUnit = bottomTierUnit(*config);
    const qint64 yearStartMonth = bottomTierYearStartMonth(*config, m_plan);
    // The list may change while a graph is computed (never today): walk a copy.
    const QList<std::shared_ptr<VLSummaryGraph>> graphs = config->summaryGraphs();
    for (const auto &graph : graphs) {
        if (!graph)
            continue;
        const qint32 type = graph->summaryGraphType();
        if (type != VLSummaryGraph::TaskGraph && type != VLSummaryGraph::ResourceGraph) {
            computeResourceUsageGraph(*graph, *config, m_plan, true);
            continue;
        }
        // A graph coarser than the timeline makes one tile per own period.
        const bool coarser = graph->summaryUnit() < bottomUnit;
        const qint32 unit = coarser ? graph->summaryUnit() : bottomUnit;
        const quint64 factor = coarser ? 1 : std::max<quint64>(config->timelineTileFactor(), 1);
        const auto [start, finish] = graphRange(*graph, *config);
        VLDateTime t0 = beginOfFiscalTimeUnit(start, quint64(unit), m_plan.weekStartDay(), yearStartMonth);
        const quint64 count = graph->initDetailValuesWithStart(start, finish, unit, factor, t0);
        if (count == 0) {
            settleExtremes(*graph);
            continue;
        }
        const std::vector<Series> series = seriesOf(*graph);
        const bool needsBaseline = std::any_of(
            series.cbegin(), series.cend(), [](const Series &s) { return needsBaselineRecord(s.quantity); });
        const bool onlySums = std::all_of(series.cbegin(), series.cend(), [](const Series &s) {
            return s.value->summaryType() == VLSummaryGraphValue::Summary
                || s.value->summaryType() == VLSummaryGraphValue::CummulativeSummary;
        });
        VLDateTime t1 = addTimeUnits(t0, qint64(factor), quint64(unit));
        VLTask *task = graph->summaryTask();
        VLResource *resource = graph->resource();
        for (quint64 k = 0; k < count; ++k) {
            for (const Series &s : series) {
                VLSummaryGraphTileValue &tile = s.value->values()[k];
                tile.fromDate = t0;
                tile.toDate = lastDayOfTile(t1);
            }
            if (type == VLSummaryGraph::TaskGraph && task)
                processChildTasksOfTask(task, graph.get(), t0, t1, unit, k, needsBaseline, onlySums);
            else if (type == VLSummaryGraph::ResourceGraph && resource)
                processAssignmentsOfResource(resource, graph.get(), t0, t1, unit, k, needsBaseline);
            finishTile(*graph, k);
            t0 = t1;
            t1 = addTimeUnits(t1, qint64(factor), quint64(unit));
        }
        settleExtremes(*graph);
    }
}

void VLPresentation::updateAutoResourceGraph()
{
    auto *config = dynamic_cast<VLTimelineClientDisplayConfig *>(currentConfig());
    if (!config)
        return;
    const QList<std::shared_ptr<VLSummaryGraph>> graphs = config->summaryGraphs();
    for (const auto &graph : graphs) {
        if (graph && graph->summaryGraphType() == VLSummaryGraph::AutoResourceUsageGraph && graph->resource()) {
            computeResourceUsageGraph(*graph, *config, m_plan, false);
            return;
        }
    }
}

void VLPresentation::processChildTasksOfTask(VLTask *task, VLSummaryGraph *graph, VLDateTime fromDate,
    VLDateTime toDate, qint32 unitType, quint64 detailIndex, bool needsBaseline, bool onlySums)
{
    if (!graph || detailIndex >= graph->detailValuesCount())
        return;
    const std::vector<Series> series = seriesOf(*graph);
    if (onlySums) {
        // Sums come from the summary task's own totals.
        Contribution entry;
        entry.usage = usageOf(task, fromDate, toDate, unitType);
        if (needsBaseline)
            entry.baseline = baselineUsageOf(task, fromDate, toDate, unitType);
        entry.totalActualWork = task ? task->actualWork() : 0.0;
        addContribution(series, entry, detailIndex, needsBaseline);
        return;
    }
    if (task)
        processSubtree(*task, series, fromDate, toDate, unitType, detailIndex, needsBaseline);
}

void VLPresentation::processAssignmentsOfResource(VLResource *resource, VLSummaryGraph *graph, VLDateTime fromDate,
    VLDateTime toDate, qint32 unitType, quint64 detailIndex, bool needsBaseline)
{
    if (!resource || !graph || detailIndex >= graph->detailValuesCount())
        return;
    const std::vector<Series> series = seriesOf(*graph);
    const bool costResource = resource->type() == VLResourceKind::Cost;
    for (const auto &assignment : resource->assignments()) {
        Contribution entry;
        entry.usage = usageOf(assignment.get(), fromDate, toDate, unitType);
        if (needsBaseline)
            entry.baseline = baselineUsageOf(assignment.get(), fromDate, toDate, unitType);
        entry.totalActualWork = assignment ? assignment->actualWork() : 0.0;
        entry.costResource = costResource;
        addContribution(series, entry, detailIndex, needsBaseline);
    }
}

void VLPresentation::checkSummaryGraphsForTaskDeletion(VLTask *task, VLTaskUndoDictionary &dictionary)
{
    takeOutSummaryGraphs(
        [task](const VLSummaryGraph &graph) {
            return graph.summaryGraphType() == VLSummaryGraph::TaskGraph && graph.summaryTask() == task;
        },
        dictionary.summaryGraphs);
}

void VLPresentation::checkResourceUsageGraphsForResourceDeletion(VLResource *resource, VLResourceUndoDictionary &dictionary)
{
    takeOutSummaryGraphs(
        [resource](const VLSummaryGraph &graph) {
            return graph.summaryGraphType() == VLSummaryGraph::ResourceGraph && graph.resource() == resource;
        },
        dictionary.summaryGraphs);
}

void VLPresentation::takeOutSummaryGraphs(
    const std::function<bool(const VLSummaryGraph &)> &matches, QList<VLSummaryGraphRecord> &records)
{
    for (const auto &config : m_viewDisplayConfigs) {
        auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(config.get());
        if (!timeline)
            continue;
        auto &graphs = timeline->summaryGraphs();
        bool removed = false;
        // Positions are recorded as they were before any removal, so undo
        // puts the graphs back in ascending order.
        for (qsizetype j = 0; j < graphs.size(); ++j) {
            const auto &graph = graphs.at(j);
            if (graph && matches(*graph)) {
                records.append({ timeline, quint64(j), graph });
                removed = true;
            }
        }
        if (!removed)
            continue;
        graphs.removeIf([&matches](const std::shared_ptr<VLSummaryGraph> &graph) { return graph && matches(*graph); });
        timeline->numberOfSummaryGraphsDidChange();
    }
}

void VLPresentation::putBackSummaryGraphs(const QList<VLSummaryGraphRecord> &records)
{
    // Graph positions were recorded before their removal: ascending order
    // puts each back where it was.
    QList<VLSummaryGraphRecord> graphs = records;
    std::stable_sort(graphs.begin(), graphs.end(), [](const auto &a, const auto &b) {
        return a.displayConfig == b.displayConfig ? a.graphIndex < b.graphIndex : a.displayConfig < b.displayConfig;
    });
    for (const auto &record : std::as_const(graphs)) {
        auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(record.displayConfig);
        if (!timeline)
            continue;
        auto &list = timeline->summaryGraphs();
        list.insert(std::min<qsizetype>(qsizetype(record.graphIndex), list.size()), record.graph);
        timeline->numberOfSummaryGraphsDidChange();
    }
}

void VLPresentation::postSummaryGraphCountChangeIfShown(bool changed) const
{
    if (!changed || !m_plan.document())
        return;
    const auto *timeline = dynamic_cast<const VLTimelineClientDisplayConfig *>(currentConfig());
    if (timeline && timeline->summaryGraphAreaVisible())
        m_plan.postDocumentNotification(VLNumberOfSummaryGraphsDidChangeNotifictaion);
}
