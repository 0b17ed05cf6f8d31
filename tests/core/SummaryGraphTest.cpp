// Summary graphs below the timeline: their values on a small hand-computed
// plan after recalculation, edits and undo; the tile layout; the graph and
// series settings with undo; the graph list of a timeline view; and their
// archive, whole and damaged.
#include "AssignmentTestSupport.h"
#include "CoreTestSupport.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLAssignmentColumns.h"
#include "VLCellStyle.h"
#include "VLColumnDescription.h"
#include "VLKeyedUnarchiver.h"
#include "VLStyleKeys.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTimephasedDataParent.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUsageDetailValue.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr VLDateTime day = VLMinutesPerDay;

// An object that writes whatever keys a test gives it under a class name the
// reader knows: damaged archives of real classes.
struct RawObject : VLCoding {
    QString className;
    std::function<void(VLArchiveEncoder &)> write;
    RawObject(QString name, std::function<void(VLArchiveEncoder &)> writer)
        : className(std::move(name))
        , write(std::move(writer))
    {
    }
    QString archiveClassName() const override { return className; }
    void encodeWithCoder(VLArchiveEncoder &coder) const override { write(coder); }
};

// The graph list of a view with the tasks and resources it refers to, as the
// view's archive holds it.
struct GraphListArchive : VLCoding {
    VLTimelineClientDisplayConfig *config = nullptr;
    std::vector<VLCodingPtr> entries;
    QString archiveClassName() const override { return QStringLiteral("GraphListArchive"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeObjectList(QStringLiteral("entries"), entries);
        config->encodeSummaryGraphs(coder);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        entries = coder.decodeObjectList(QStringLiteral("entries"));
        config->initSummaryGraphs(coder);
    }
    bool holds(const void *entry) const
    {
        return std::any_of(entries.cbegin(), entries.cend(), [entry](const VLCodingPtr &object) {
            return dynamic_cast<const void *>(object.get()) == entry;
        });
    }

    // Reads an archive of a graph list into the configuration; the answer
    // keeps the entries read with it.
    static std::shared_ptr<GraphListArchive> read(const QByteArray &bytes, VLTimelineClientDisplayConfig &config)
    {
        static VLTimelineClientDisplayConfig *target = nullptr;
        static const bool registered = [] {
            VLArchiveClassRegistry::shared().registerClass(QStringLiteral("GraphListArchive"), [](VLArchiveDecoder &) {
                auto list = std::make_shared<GraphListArchive>();
                list->config = target;
                return list;
            });
            return true;
        }();
        Q_UNUSED(registered);
        target = &config;
        return std::dynamic_pointer_cast<GraphListArchive>(
            VLKeyedUnarchiver::unarchiveObjectWithData(bytes, config.project()));
    }
    // The graphs alone: tasks and resources they name are left out.
    static QByteArray graphBytes(VLTimelineClientDisplayConfig &config)
    {
        auto list = std::make_shared<GraphListArchive>();
        list->config = &config;
        return VLArchiveEncoder::archivedDataWithRootObject(list);
    }
};

// A plan shown in a Gantt view with graphs, settled as the program settles it.
struct GraphPlan : AssignmentFixture {
    std::shared_ptr<VLTimelineClientDisplayConfig> gantt;

    GraphPlan()
    {
        // Monday 2 March 2026, 08:00.
        project->setStartDate(makeDate(2026, 3, 2) + 8 * 60);
        gantt = std::make_shared<VLTimelineClientDisplayConfig>(VLTaskGanttViewName, project);
        VLPresentation::of(*project).setDisplayConfigForViewWithName(gantt, VLTaskGanttViewName);
        VLPresentation::of(*project).setCurrentViewName(VLTaskGanttViewName);
    }
    ~GraphPlan() { testDocument()->setDidFinishLoading(true); }

    // Recalculation, which rebuilds the per-day usage records and then the
    // current view's graphs over them.
    void settle() { project->recalcProjectWithRootTask(nullptr, true); }

    void endStep() const { fixture.endUndoStep(); }

    VLDateTime planDay(int index) const { return makeDate(2026, 3, 2) + index * day; }

    QByteArray archive() const
    {
        auto list = std::make_shared<GraphListArchive>();
        list->config = gantt.get();
        for (const auto &task : project->tasks())
            list->entries.push_back(task);
        for (const auto &resource : project->resources())
            list->entries.push_back(resource);
        return VLArchiveEncoder::archivedDataWithRootObject(list);
    }
};

// The hand-computed plan: summary S with A (2 days, R1 at 100 %) and B
// (3 days, R2 at 50 %), and C (1 day, R1 at 100 %) beside it; R1 costs 10 an
// hour. Days of 480 working minutes from Monday.
struct HandPlan : GraphPlan {
    VLTask *summary = nullptr;
    VLTask *a = nullptr;
    VLTask *b = nullptr;
    VLTask *c = nullptr;
    VLResource *r1 = nullptr;
    VLResource *r2 = nullptr;
    VLAssignment *a1 = nullptr;
    VLAssignment *b2 = nullptr;

    HandPlan()
    {
        summary = fixture.addTask(QStringLiteral("S"));
        a = fixture.addTask(QStringLiteral("A"), summary, 2 * 480);
        b = fixture.addTask(QStringLiteral("B"), summary, 3 * 480);
        c = fixture.addTask(QStringLiteral("C"), nullptr, 480);
        r1 = addResource(Work, QStringLiteral("R1"));
        auto rate = std::make_shared<VLResourceCostRateTableItem>();
        rate->setStandardRate(10.0 / 60.0);
        r1->addCostRateItems({ rate }, 0);
        r2 = addResource(Work, QStringLiteral("R2"));
        for (auto [task, resource, units] : { std::tuple { a, r1, 1.0 }, { b, r2, 0.5 }, { c, r1, 1.0 } }) {
            auto made = VLAssignment::assignmentWithProject(project, task, resource, units);
            project->addAssignment(made);
            if (task == a)
                a1 = made.get();
            else if (task == b)
                b2 = made.get();
        }
        settle();
        endStep();
    }
};

std::shared_ptr<VLSummaryGraphValue> seriesOf(VLSummaryGraph &graph, const QString &column, qint32 summaryType)
{
    auto value = graph.addNewValue();
    value->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(graph.document(), column));
    value->setSummaryType(summaryType);
    return value;
}

} // namespace

// ---------------------------------------------------------------------------
// Values

TEST(SummaryGraphValuesTest, TaskGraphTilesEqualTheHandComputedValues)
{
    HandPlan p;
    ASSERT_EQ(p.a->start(), p.planDay(0) + 8 * 60);
    ASSERT_DOUBLE_EQ(p.b->work(), 3 * 240.0);
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    graph->setSummaryTask(p.summary);
    graph->removeValueAtIndex(0);
    auto sum = seriesOf(*graph, VLUsageDetailWork, VLSummaryGraphValue::Summary);
    auto cumulative = seriesOf(*graph, VLUsageDetailWork, VLSummaryGraphValue::CummulativeSummary);
    auto maximum = seriesOf(*graph, VLUsageDetailWork, VLSummaryGraphValue::Maximum);
    auto minimum = seriesOf(*graph, VLUsageDetailWork, VLSummaryGraphValue::Minimum);
    auto average = seriesOf(*graph, VLUsageDetailWork, VLSummaryGraphValue::Average);
    auto deviation = seriesOf(*graph, VLUsageDetailWork, VLSummaryGraphValue::StandardDeviation);
    auto cost = seriesOf(*graph, VLUsageDetailCost, VLSummaryGraphValue::Summary);
    p.settle();

    // Day tiles from the day before the plan (the timeline's prefix).
    ASSERT_GT(graph->detailValuesCount(), 4u);
    EXPECT_EQ(sum->usageDetailAtIndex(0).fromDate, p.planDay(-1));
    struct Day {
        int index;
        double sum, max, min, average, deviation, cost;
        quint64 count;
    };
    // A gives 480 on days 0 and 1, B 240 on days 0 to 2; A's 480 minutes cost 80.
    const Day days[] = {
        { -1, 0, 0, 0, 0, 0, 0, 0 },
        { 0, 720, 480, 240, 360, 120, 80, 2 },
        { 1, 720, 480, 240, 360, 120, 80, 2 },
        { 2, 240, 240, 240, 240, 0, 0, 1 },
        { 3, 0, 0, 0, 0, 0, 0, 0 },
    };
    double running = 0;
    for (const Day &d : days) {
        SCOPED_TRACE(d.index);
        running += d.sum;
        const VLDateTime date = p.planDay(d.index);
        EXPECT_DOUBLE_EQ(sum->usageDetailForDate(date).summary, d.sum);
        EXPECT_DOUBLE_EQ(cumulative->usageDetailForDate(date).cumulative, running);
        EXPECT_DOUBLE_EQ(maximum->usageDetailForDate(date).maximum, d.max);
        EXPECT_DOUBLE_EQ(minimum->usageDetailForDate(date).minimum, d.min);
        EXPECT_DOUBLE_EQ(average->usageDetailForDate(date).average, d.average);
        EXPECT_DOUBLE_EQ(deviation->usageDetailForDate(date).standardDeviation, d.deviation);
        EXPECT_EQ(maximum->usageDetailForDate(date).count, d.count);
        EXPECT_NEAR(cost->usageDetailForDate(date).summary, d.cost, 1e-9);
    }
    EXPECT_DOUBLE_EQ(graph->maxValues().summary, 720);
    EXPECT_DOUBLE_EQ(graph->maxValues().cummulativeSummary, 1680);
    EXPECT_DOUBLE_EQ(graph->maxValues().standardDeviation, 120);
    EXPECT_DOUBLE_EQ(graph->minValues().summary, 0);
    // The last tile's running sum is the sum over all tiles.
    EXPECT_DOUBLE_EQ(cumulative->values().back().cumulative, 1680);

    // Only sums: at most one contribution a tile, the summary task's own
    // values.
    auto sums = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 1);
    sums->setSummaryTask(p.summary);
    p.settle();
    for (const VLSummaryGraphTileValue &tile : sums->valueAtIndex(0)->values()) {
        const VLUsageDetailValue own = p.summary->timephasedData()->usageDetailValuesFromDate(
            tile.fromDate, tile.toDate + day, VLUsageUnitDay);
        EXPECT_LE(tile.count, 1u);
        EXPECT_DOUBLE_EQ(tile.summary, own.hasValue ? own.work : 0.0);
    }
}

TEST(SummaryGraphValuesTest, ResourceGraphsFollowTheAssignmentsAndTheCalendar)
{
    HandPlan p;
    auto costs = p.gantt->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 0);
    costs->setResource(p.r1);
    costs->valueAtIndex(0)->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(p.project, VLUsageDetailCost));
    p.gantt->showAutoResourceUsageGraph(p.r1);
    auto usage = p.gantt->autoResourceUsageGraph();
    ASSERT_TRUE(usage);
    p.settle();

    // R1 works A and C on Monday, A alone on Tuesday.
    EXPECT_NEAR(costs->valueAtIndex(0)->usageDetailForDate(p.planDay(0)).summary, 160, 1e-9);
    EXPECT_NEAR(costs->valueAtIndex(0)->usageDetailForDate(p.planDay(1)).summary, 80, 1e-9);
    const auto tiles = usage->valueAtIndex(0);
    struct Expected {
        int index;
        double work, available, units;
    };
    // Saturday has no working time.
    for (const Expected &e : { Expected { 0, 960, 480, 2.0 }, { 1, 480, 480, 1.0 }, { 2, 0, 480, 0 }, { 5, 0, 0, 0 } }) {
        SCOPED_TRACE(e.index);
        const VLSummaryGraphTileValue tile = tiles->usageDetailForDate(p.planDay(e.index));
        EXPECT_DOUBLE_EQ(tile.summary, e.work);
        EXPECT_DOUBLE_EQ(tile.maximum, e.available);
        EXPECT_DOUBLE_EQ(tile.average, e.units);
    }
    EXPECT_DOUBLE_EQ(tiles->usageDetailForDate(p.planDay(3)).cumulative, 1440);
    EXPECT_DOUBLE_EQ(usage->peakUnits(), 2.0);
    EXPECT_TRUE(usage->drawsGroundline());

    // Another resource for the automatic graph recomputes it at once.
    p.gantt->setCurrentAutoResource(p.r2);
    EXPECT_DOUBLE_EQ(tiles->usageDetailForDate(p.planDay(0)).average, 0.5);
    EXPECT_EQ(p.gantt->currentAutoResource(), p.r2);
}

TEST(SummaryGraphValuesTest, ValuesFollowEditsAndUndo)
{
    HandPlan p;
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    graph->setSummaryTask(p.summary);
    // Not only sums: the leaf tasks below the summary are walked.
    graph->valueAtIndex(0)->setSummaryType(VLSummaryGraphValue::Maximum);
    p.settle();
    p.endStep();
    const auto work = [&](int index) { return graph->valueAtIndex(0)->usageDetailForDate(p.planDay(index)).summary; };
    ASSERT_DOUBLE_EQ(work(1), 720);

    // A's work doubled: two more days of 480.
    p.a1->setValue(4 * 480.0, VLAssignmentWork, VLChange::RegisterUndo | VLChange::Notify, nullptr);
    p.endStep();
    p.settle();
    EXPECT_DOUBLE_EQ(work(3), 480);
    p.fixture.undoManager->undo();
    p.settle();
    EXPECT_DOUBLE_EQ(work(1), 720);
    EXPECT_DOUBLE_EQ(work(3), 0);
    p.fixture.undoManager->redo();
    p.settle();
    EXPECT_DOUBLE_EQ(work(3), 480);
}

TEST(SummaryGraphValuesTest, GraphUnitAndTimelineUnitGiveTheTiles)
{
    HandPlan p;
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    graph->setSummaryTask(p.summary);
    // Not only sums: the leaf tasks below the summary are walked.
    graph->valueAtIndex(0)->setSummaryType(VLSummaryGraphValue::Maximum);
    graph->setSummaryUnit(2);
    p.settle();
    // Months on a timeline of days: one month tile, factor 1.
    auto tile = graph->valueAtIndex(0)->usageDetailAtIndex(0);
    EXPECT_EQ(tile.fromDate, makeDate(2026, 3, 1));
    EXPECT_EQ(graph->valueAtIndex(0)->usageDetailForDate(p.planDay(0)).summary, 3 * 240.0 + 2 * 480.0);

    // Days on a timeline of weeks, two weeks a tile.
    graph->setSummaryUnit(4);
    p.gantt->formatTimelineForUnitType(VLTimeUnitWeek);
    p.gantt->setTimelineTileFactor(2);
    p.settle();
    tile = graph->valueAtIndex(0)->usageDetailForDate(p.planDay(0));
    EXPECT_EQ(tile.toDate - tile.fromDate, 13 * day);
    EXPECT_DOUBLE_EQ(tile.summary, 3 * 240.0 + 2 * 480.0);
}

TEST(SummaryGraphValuesTest, FiscalYearLabelsMakeFiscalTiles)
{
    // 25 working days from Monday 2 March 2026: 22 in March, 3 in April.
    GraphPlan p;
    VLTask *task = p.fixture.addTask(QStringLiteral("Long"), nullptr, 25 * 480);
    p.project->addAssignment(
        VLAssignment::assignmentWithProject(p.project, task, p.addResource(Work, QStringLiteral("R")), 1.0));
    p.project->options().setFiscalYearStartMonth(4);
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    graph->setSummaryUnit(0);
    p.gantt->formatTimelineForUnitType(VLTimeUnitYear);
    quint64 fiscalFormat = 100;
    while (fiscalFormat < 120 && !VLTimelineClientDisplayConfig::haveToUseFiscalYearForFormat(fiscalFormat))
        ++fiscalFormat;
    ASSERT_LT(fiscalFormat, 120u);

    struct Case {
        const char *name;
        bool fiscal;
        QList<std::pair<VLDateTime, double>> tiles; // from date, work
    };
    const Case cases[] = {
        { "calendar years", false, { { makeDate(2026, 1, 1), 25 * 480.0 } } },
        { "fiscal years from April", true,
            { { makeDate(2025, 4, 1), 22 * 480.0 }, { makeDate(2026, 4, 1), 3 * 480.0 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        p.gantt->setTimelineDisplayFormat(c.fiscal ? fiscalFormat : p.gantt->standardFormatForTimelineUnitType(VLTimeUnitYear), 2);
        ASSERT_EQ(p.gantt->needFiscalYear(), c.fiscal);
        p.settle();
        const auto series = graph->valueAtIndex(0);
        // The timeline's extra periods hold no work; every hour of work
        // stands in exactly one tile.
        for (const auto &[from, work] : c.tiles) {
            const auto tile = series->usageDetailForDate(from);
            EXPECT_EQ(tile.fromDate, from);
            EXPECT_EQ(tile.toDate, addTimeUnits(from, 1, VLTimeUnitYear) - day) << "the tile's last day";
            EXPECT_DOUBLE_EQ(tile.summary, work);
        }
        double total = 0;
        for (quint64 k = 0; k < graph->detailValuesCount(); ++k)
            total += series->usageDetailAtIndex(k).summary;
        EXPECT_DOUBLE_EQ(total, 25 * 480.0);
        EXPECT_DOUBLE_EQ(series->usageDetailAtIndex(graph->detailValuesCount() - 1).cumulative, total);
    }
}

TEST(SummaryGraphValuesTest, NegativeVarianceKeepsItsMaximumAndDrawsAGroundLine)
{
    HandPlan p;
    auto taskGraph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    EXPECT_FALSE(taskGraph->drawsGroundline());
    taskGraph->valueAtIndex(0)->setColumnDescription(
        VLSummaryGraphValue::usageDetailColumn(p.project, VLUsageDetailWorkVariance));
    EXPECT_TRUE(taskGraph->drawsGroundline());

    p.project->saveBaseline(0);
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 1);
    graph->setResource(p.r1);
    auto variance = graph->valueAtIndex(0);
    variance->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(p.project, VLUsageDetailWorkVariance));
    variance->setSummaryType(VLSummaryGraphValue::Maximum);
    // A keeps one day of its two: on Tuesday it falls short of the baseline
    // and contributes although it has no work left that day.
    p.a1->setValue(480.0, VLAssignmentWork, VLChange::None, nullptr);
    p.settle();
    const VLSummaryGraphTileValue tuesday = variance->usageDetailForDate(p.planDay(1));
    EXPECT_EQ(tuesday.count, 1u);
    EXPECT_DOUBLE_EQ(tuesday.maximum, -480);
    EXPECT_DOUBLE_EQ(tuesday.minimum, -480);
    const VLSummaryGraphTileValue monday = variance->usageDetailForDate(p.planDay(0));
    EXPECT_EQ(monday.count, 2u);
    EXPECT_DOUBLE_EQ(monday.maximum, 0);
    EXPECT_DOUBLE_EQ(graph->minValues().maximum, -480);
}

// ---------------------------------------------------------------------------
// Tiles

TEST(SummaryGraphTilesTest, RangesLayOutTilesByUnitAndFactor)
{
    const VLDateTime march2 = makeDate(2026, 3, 2);
    struct Case {
        const char *name;
        VLDateTime start, finish;
        qint32 unit;
        quint64 factor, tiles;
        VLDateTime firstTile = nullDate; // where the first tile starts when the caller knows
    };
    const Case cases[] = {
        { "days", march2 + 10 * 60, march2 + 2 * day + 9 * 60, 4, 1, 3 },
        { "two days a tile", march2 + 10 * 60, march2 + 2 * day + 9 * 60, 4, 2, 2 },
        { "four months in quarters", makeDate(2026, 1, 1), makeDate(2026, 4, 30), 1, 1, 2 },
        { "three months in quarters", makeDate(2026, 1, 1), makeDate(2026, 3, 31), 1, 1, 1 },
        { "three months over two quarters", makeDate(2026, 2, 1), makeDate(2026, 4, 30), 1, 1, 2, makeDate(2026, 1, 1) },
        { "a calendar year over two fiscal years", makeDate(2026, 1, 1), makeDate(2026, 12, 31), 0, 1, 2,
            makeDate(2025, 4, 1) },
        { "weeks from a Sunday start", march2, march2 + 13 * day, 3, 1, 3, march2 - day },
        { "weeks", march2, march2 + 13 * day, 3, 1, 2 },
        { "hours of a day", march2, march2, 5, 1, 24 },
        { "one day in years", march2, march2, 0, 1, 1 },
        { "minutes of ten years", march2, march2 + 3650 * day, 6, 1, 0 },
        { "no finish", march2, nullDate, 4, 1, 0 },
        { "reversed", march2, march2 - day, 4, 1, 0 },
        { "last date", march2, lastDate, 4, 1, 0 },
    };
    VLSummaryGraph graph;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graph.initDetailValuesWithStart(c.start, c.finish, c.unit, c.factor, c.firstTile), c.tiles);
        EXPECT_EQ(graph.valueAtIndex(0)->numberOfValues(), c.tiles);
    }
    graph.initDetailValuesWithStart(march2 + 10 * 60, march2 + 2 * day + 9 * 60, 4, 1);
    EXPECT_EQ(graph.startDate(), march2);
    EXPECT_EQ(graph.finishDate(), march2 + 3 * day);
    graph.clearDetailValues();
    EXPECT_EQ(graph.detailValuesCount(), 0u);
    EXPECT_EQ(graph.valueAtIndex(0)->usageDetailAtIndex(0), VLSummaryGraphValue::emptyTile());
}

TEST(SummaryGraphTilesTest, LookupsScanForwardAndAnswerEmptyOutside)
{
    VLSummaryGraph graph;
    auto series = graph.valueAtIndex(0);
    const VLDateTime start = makeDate(2026, 3, 2);
    series->initDetailValuesWithStart(start, start + 3 * 7 * day, 3);
    for (quint64 k = 0; k < 3; ++k) {
        VLSummaryGraphTileValue tile = series->usageDetailAtIndex(k);
        EXPECT_FALSE(tile.hasValue);
        EXPECT_EQ(tile.maximum, VLSummaryGraphTileValue::initialMaximum);
        tile.fromDate = start + qint64(k) * 7 * day;
        tile.toDate = tile.fromDate + 6 * day;
        tile.summary = double(k + 1);
        tile.tileRect = QRectF(double(k) * 10, 0, 10, 20);
        series->updateUsageDetail(tile, k);
    }
    series->updateUsageDetail(VLSummaryGraphTileValue { .summary = 9 }, 3);
    EXPECT_EQ(series->numberOfValues(), 3u);
    // The last day of a tile, at any time, belongs to it; an earlier date
    // restarts the scan.
    EXPECT_EQ(series->usageDetailForDate(start + 13 * day + 600).summary, 2);
    EXPECT_EQ(series->usageDetailForDate(start + 20 * day).summary, 3);
    EXPECT_EQ(series->usageDetailForDate(start).summary, 1);
    EXPECT_EQ(series->usageDetailForDate(start + 21 * day), VLSummaryGraphValue::emptyTile());
    EXPECT_EQ(series->usageDetailAtIndex(3), VLSummaryGraphValue::emptyTile());

    graph.initDetailValuesWithStart(start, start + 20 * day, 3, 1);
    series->updateUsageDetail(VLSummaryGraphTileValue { .tileRect = QRectF(0, 0, 10, 1), .fromDate = start }, 0);
    series->updateUsageDetail(
        VLSummaryGraphTileValue { .tileRect = QRectF(10, 0, 10, 1), .fromDate = start + 7 * day }, 1);
    EXPECT_EQ(graph.dateAtPos(12), start + 7 * day);
    EXPECT_EQ(graph.dateAtPos(-1), nullDate);
    EXPECT_EQ(graph.indexOfDetailValueWithFromDate(start + 7 * day, start + 14 * day), 1u);
    EXPECT_EQ(graph.indexOfDetailValueWithFromDate(start + 70 * day, start + 77 * day), VLSummaryGraph::notFound);

    // A count of 0 still makes one tile of a range, none of an empty one.
    series->initDetailValuesWithStart(start, start + day, 0);
    EXPECT_EQ(series->numberOfValues(), 1u);
    series->initDetailValuesWithStart(start, start, 0);
    EXPECT_EQ(series->numberOfValues(), 0u);
}

// ---------------------------------------------------------------------------
// Graph and series settings

TEST(SummaryGraphSettingsTest, NewGraphsAndTheirTitles)
{
    HandPlan p;
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    EXPECT_EQ(graph->summaryTask(), p.project->projectTask());
    EXPECT_EQ(graph->summaryUnit(), 4);
    EXPECT_EQ(graph->lineHeight(), 50);
    ASSERT_EQ(graph->values().size(), 1);
    EXPECT_EQ(graph->valueAtIndex(0)->columnIdentifier(), VLUsageDetailWork);
    EXPECT_EQ(graph->valueAtIndex(0)->color(), QColor::fromRgbF(0.0f, 80.0f / 255.0f, 210.0f / 255.0f));
    const QString projectTitle = QStringLiteral("Sum-Work Graph | Project Task (%1)").arg(p.project->projectTask()->name());
    EXPECT_EQ(graph->caption(), projectTitle);
    graph->setSummaryTask(p.summary);
    EXPECT_EQ(graph->caption(), QStringLiteral("Sum-Work Graph | Task (S)"));
    graph->setTitle(QStringLiteral("Team load"));
    EXPECT_EQ(graph->caption(), QStringLiteral("Team load"));
    graph->setTitle(QString(""));
    EXPECT_TRUE(graph->title().isNull());
    EXPECT_EQ(graph->caption(), QStringLiteral("Sum-Work Graph | Task (S)"));

    auto resources = p.gantt->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 1);
    EXPECT_EQ(resources->valueAtIndex(0)->color(), QColor::fromRgbF(0.0f, 204.0f / 255.0f, 0.0f));
    EXPECT_EQ(resources->caption(), QStringLiteral("Sum-Work Graph | No Resource Assigned"));
    resources->setResource(p.r1);
    resources->valueAtIndex(0)->setSummaryType(VLSummaryGraphValue::Maximum);
    EXPECT_EQ(resources->caption(), QStringLiteral("Maximum-Work Graph | Resource (R1)"));
    p.gantt->showAutoResourceUsageGraph(p.r2);
    auto usage = p.gantt->autoResourceUsageGraph();
    usage->setTitle(QStringLiteral("ignored"));
    EXPECT_EQ(usage->caption(), QStringLiteral("Usage | R2"));

    // A graph never becomes a usage graph; another type starts afresh.
    resources->setSummaryGraphType(VLSummaryGraph::ResourceUsageGraph);
    EXPECT_EQ(resources->summaryGraphType(), VLSummaryGraph::ResourceGraph);
    resources->setSummaryGraphType(VLSummaryGraph::TaskGraph);
    EXPECT_EQ(resources->summaryTask(), p.project->projectTask());
    EXPECT_EQ(resources->resource(), nullptr);
}

TEST(SummaryGraphSettingsTest, RowHeightFollowsNumericSeries)
{
    HandPlan p;
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    auto second = graph->addNewValue();
    graph->valueAtIndex(0)->setDisplayType(VLSummaryGraphValue::Numeric);
    EXPECT_EQ(graph->lineHeight(), 50);
    second->setDisplayType(VLSummaryGraphValue::Numeric);
    const double textHeight = graph->lineHeight();
    EXPECT_LT(textHeight, 50);
    EXPECT_GT(textHeight, 6);
    EXPECT_EQ(graph->minimumLineHeight(), textHeight);
    second->setDisplayType(VLSummaryGraphValue::Line);
    EXPECT_EQ(graph->minimumLineHeight(), 50);
    EXPECT_EQ(graph->lineHeight(), 50);
}

// Every setter family: one undo step that puts the archived graphs back byte
// for byte, and a redo that puts the change back the same way.
TEST(SummaryGraphSettingsTest, UndoAndRedoRestoreTheArchivedBytes)
{
    HandPlan p;
    auto task = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    auto resource = p.gantt->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 1);
    resource->setResource(p.r1);
    p.gantt->setSummaryGraphAreaVisible(true);
    p.endStep();
    const auto series = [&] { return task->valueAtIndex(0); };
    struct Step {
        const char *name;
        std::function<void()> change;
        QString actionName;
    };
    const Step steps[] = {
        { "line height", [&] { task->setLineHeight(80); }, "Change Graph Height" },
        { "title", [&] { task->setTitle(QStringLiteral("Load")); }, "Set Graph Title" },
        { "unit", [&] { task->setSummaryUnit(2); }, "Set Graph Unit" },
        { "limit range", [&] { task->setLimitDateRange(true); }, "Limit Graph Date Range" },
        { "task", [&] { task->setSummaryTask(p.summary); }, "Set Graph Task" },
        { "resource", [&] { resource->setResource(p.r2); }, "Set Graph Resource" },
        { "type", [&] { resource->setSummaryGraphType(VLSummaryGraph::TaskGraph); }, "Set Graph Type" },
        { "add series", [&] { task->addNewValue(); }, "Add Graph Value" },
        { "remove series", [&] { task->removeValueAtIndex(0); }, "Remove Graph Value" },
        { "column",
            [&] { series()->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(p.project, VLUsageDetailCost)); },
            "Set Graph Value" },
        { "summary type", [&] { series()->setSummaryType(VLSummaryGraphValue::Average); }, "Set Graph Summary Type" },
        { "limit values", [&] { series()->setLimitValues(true); }, "Limit Graph Values" },
        { "display type", [&] { series()->setDisplayType(VLSummaryGraphValue::Numeric); }, "Set Graph Display Type" },
        { "label", [&] { series()->setShowLabel(false); }, "Show Graph Labels" },
        { "line width", [&] { series()->setStrokeLineWidth(2.5); }, "Set Graph Line Width" },
        { "colour", [&] { series()->setColor(Qt::magenta); }, "Set Graph Color" },
        { "area", [&] { p.gantt->setSummaryGraphAreaVisible(false); }, "Show or Hide Graphs" },
        { "add graph", [&] { p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 1); }, "Add Graph" },
        { "remove graph", [&] { p.gantt->removeSummaryGraphAtIndex(0); }, "Remove Graph" },
        { "move graph", [&] { p.gantt->moveSummaryGraphAtIndex(0, 1); }, "Move Graph" },
        { "show automatic graph", [&] { p.gantt->showAutoResourceUsageGraph(p.r1); }, "Add Graph" },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QByteArray before = p.archive();
        const int undoSteps = p.fixture.undoManager->undoCount();
        step.change();
        p.endStep();
        const QByteArray after = p.archive();
        EXPECT_NE(after, before);
        EXPECT_EQ(p.fixture.undoManager->undoCount(), undoSteps + 1);
        EXPECT_EQ(p.fixture.undoManager->undoActionName(), step.actionName);
        p.fixture.undoManager->undo();
        EXPECT_EQ(p.archive(), before);
        p.fixture.undoManager->redo();
        EXPECT_EQ(p.archive(), after);
        p.fixture.undoManager->undo();
    }
    // Setting what is set changes nothing and records nothing.
    const int undoSteps = p.fixture.undoManager->undoCount();
    task->setLineHeight(task->lineHeight());
    series()->setDisplayType(series()->displayType());
    series()->setColor(series()->color());
    p.gantt->setSummaryGraphAreaVisible(p.gantt->summaryGraphAreaVisible());
    p.endStep();
    EXPECT_EQ(p.fixture.undoManager->undoCount(), undoSteps);
}

TEST(SummaryGraphSettingsTest, NotificationsFollowTheGraphsSwitch)
{
    HandPlan p;
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    p.endStep();
    int posted = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        VLSummaryGraphConfigDidChangeNotifictaion, nullptr, [&](const VLNotification &) { ++posted; });
    graph->valueAtIndex(0)->setShowLabel(false);
    EXPECT_EQ(posted, 1);
    graph->setNotify(false);
    const int undoSteps = p.fixture.undoManager->undoCount();
    graph->valueAtIndex(0)->setShowLabel(true);
    p.endStep();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(p.fixture.undoManager->undoCount(), undoSteps + 1);
    VLNotificationCenter::defaultCenter().removeObserver(token);
}

// ---------------------------------------------------------------------------
// The graph list of a view

TEST(SummaryGraphListTest, CountsHeightsAndOrder)
{
    HandPlan p;
    EXPECT_EQ(p.gantt->summaryGraphAreaHeight(), 50.0);
    EXPECT_EQ(p.gantt->minimumSummaryGraphAreaHeight(), 0.0);
    auto a = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    auto b = p.gantt->addSummaryGraphOfType(VLSummaryGraph::ResourceGraph, 1);
    a->setLineHeight(60);
    b->setLineHeight(45);
    EXPECT_EQ(p.gantt->summaryGraphAreaHeight(), 105.0);
    EXPECT_EQ(p.gantt->minimumSummaryGraphAreaHeight(), 100.0);
    EXPECT_EQ(p.gantt->numberOfSummaryGraphs(), 1u);
    p.gantt->numberOfSummaryGraphsDidChange();
    EXPECT_EQ(p.gantt->numberOfSummaryGraphs(), 1u);

    auto c = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 2);
    p.endStep();
    p.gantt->moveSummaryGraphAtIndex(0, 2);
    p.endStep();
    EXPECT_EQ(p.gantt->summaryGraphs(), (QList<std::shared_ptr<VLSummaryGraph>> { b, c, a }));
    p.fixture.undoManager->undo();
    EXPECT_EQ(p.gantt->summaryGraphs(), (QList<std::shared_ptr<VLSummaryGraph>> { a, b, c }));

    p.gantt->removeSummaryGraph(a);
    EXPECT_EQ(p.gantt->numberOfSummaryGraphs(), 1u);
    p.endStep();
    p.fixture.undoManager->undo();
    EXPECT_EQ(p.gantt->summaryGraphAtIndex(0), a);
    EXPECT_EQ(p.gantt->numberOfSummaryGraphs(), 2u);
}

TEST(SummaryGraphListTest, TheAutomaticGraphShowsAndHidesTheArea)
{
    HandPlan p;
    EXPECT_FALSE(p.gantt->summaryGraphAreaVisible());
    p.gantt->showAutoResourceUsageGraph(p.r1);
    p.endStep();
    auto automatic = p.gantt->autoResourceUsageGraph();
    ASSERT_TRUE(automatic);
    EXPECT_TRUE(p.gantt->summaryGraphAreaVisible());
    EXPECT_EQ(p.gantt->numberOfSummaryGraphs(), 0u);
    // A second one is not made, nor is the resource changed.
    p.gantt->showAutoResourceUsageGraph(p.r2);
    EXPECT_EQ(p.gantt->summaryGraphs().size(), 1);
    EXPECT_EQ(p.gantt->currentAutoResource(), p.r1);

    p.fixture.undoManager->undo();
    EXPECT_FALSE(p.gantt->autoResourceUsageGraphVisible());
    EXPECT_FALSE(p.gantt->summaryGraphAreaVisible());
    EXPECT_TRUE(p.gantt->summaryGraphs().isEmpty());
    p.fixture.undoManager->redo();
    EXPECT_EQ(p.gantt->autoResourceUsageGraph(), automatic);

    // Removing it hides it, and an area left empty goes with it.
    p.gantt->removeSummaryGraph(automatic);
    p.endStep();
    EXPECT_EQ(p.fixture.undoManager->undoActionName(), QStringLiteral("Remove Graph"));
    EXPECT_FALSE(p.gantt->summaryGraphAreaVisible());
    EXPECT_EQ(p.gantt->autoResourceUsageGraph(), nullptr);
    p.fixture.undoManager->undo();
    EXPECT_EQ(p.gantt->summaryGraphAtIndex(0), automatic);
    EXPECT_TRUE(p.gantt->summaryGraphAreaVisible());
    EXPECT_TRUE(p.gantt->autoResourceUsageGraphVisible());
}

// ---------------------------------------------------------------------------
// Archive

TEST(SummaryGraphArchiveTest, EveryFieldComesBack)
{
    HandPlan p;
    auto graph = p.gantt->addSummaryGraphOfType(VLSummaryGraph::TaskGraph, 0);
    graph->setTitle(QStringLiteral("Load"));
    graph->setSummaryUnit(2);
    graph->setLimitDateRange(true);
    graph->setLineHeight(72);
    graph->setSummaryTask(p.summary);
    graph->setResource(p.r2);
    graph->setArchivedTitleStyle(VLCellStyle::defaultStyleForEntryType(VLSummaryTitleStyleTypeKey));
    auto series = graph->valueAtIndex(0);
    series->setColumnDescription(VLSummaryGraphValue::usageDetailColumn(p.project, VLUsageDetailActualCost));
    series->setSummaryType(VLSummaryGraphValue::StandardDeviation);
    series->setDisplayType(VLSummaryGraphValue::Line);
    series->setLimitValues(true);
    series->setShowLabel(false);
    series->setStrokeLineWidth(2.5);
    series->setColor(QColor::fromRgbF(0.25f, 0.5f, 0.75f, 0.5f));
    series->setLableStyle(VLCellStyle::defaultStyleForEntryType(VLSummaryLabelStyleTypeKey));
    seriesOf(*graph, VLUsageDetailBaseWork, VLSummaryGraphValue::Minimum);
    p.gantt->showAutoResourceUsageGraph(p.r1);
    p.gantt->setSummaryGraphAreaVisible(true);

    VLTimelineClientDisplayConfig read(QStringLiteral("Read"), p.project);
    const auto decoded = GraphListArchive::read(p.archive(), read);
    ASSERT_EQ(read.summaryGraphs().size(), 2);
    EXPECT_EQ(GraphListArchive::graphBytes(read), GraphListArchive::graphBytes(*p.gantt));
    EXPECT_TRUE(read.summaryGraphAreaVisible());
    EXPECT_TRUE(read.autoResourceUsageGraphVisible());
    EXPECT_EQ(read.numberOfSummaryGraphs(), 1u);
    const auto copy = read.summaryGraphAtIndex(0);
    EXPECT_EQ(copy->document(), p.project);
    ASSERT_TRUE(copy->summaryTask());
    EXPECT_EQ(copy->summaryTask()->name(), QStringLiteral("S"));
    EXPECT_TRUE(decoded->holds(copy->summaryTask()));
    ASSERT_TRUE(copy->resource());
    EXPECT_EQ(copy->resource()->name(), QStringLiteral("R2"));
    EXPECT_EQ(copy->valueAtIndex(0)->parent(), copy.get());
    EXPECT_EQ(copy->valueAtIndex(0)->columnDescription(),
        VLSummaryGraphValue::usageDetailColumn(p.project, VLUsageDetailActualCost));
    EXPECT_NEAR(copy->valueAtIndex(0)->gradient().endColor.alphaF(), 0.7, 1e-3);
    EXPECT_EQ(read.summaryGraphAtIndex(1)->autoResource()->name(), QStringLiteral("R1"));
    // Undo and notifications are on again once read.
    EXPECT_TRUE(copy->registerUndo());
    EXPECT_TRUE(copy->notify());
}

TEST(SummaryGraphArchiveTest, DamagedOrMissingKeysTakeTheDefaults)
{
    HandPlan p;
    using Writer = std::function<void(VLArchiveEncoder &)>;
    const auto object = [](const char *className, Writer write) {
        return std::make_shared<RawObject>(QString::fromLatin1(className), std::move(write));
    };
    const auto series = object("VLSummaryGraphValue", [](VLArchiveEncoder &coder) {
        coder.encodeString(VLTimelineSummaryGraphsValueColumnKey, QStringLiteral("VLUsageDetailNoSuchThing"));
        coder.encodeInt32(VLTimelineSummaryGraphsValueTypeKey, 17);
        coder.encodeString(VLTimelineSummaryGraphsValueDisplayTypeKey, QStringLiteral("bar"));
        coder.encodeDouble(VLTimelineSummaryGraphsValueStrokeLineWidthKey, -2);
        coder.encodeInt32(VLTimelineSummaryGraphsValueColorKey, 3);
        coder.encodeInt32(VLTimelineSummaryGraphsValueLabelStyleKey, 3);
    });
    const std::vector<VLCodingPtr> graphs {
        object("VLSummaryGraph", [](VLArchiveEncoder &) {}),
        object("VLSummaryGraph",
            [&](VLArchiveEncoder &coder) {
                coder.encodeString(VLTimelineSummaryGraphsTypeKey, QStringLiteral("task"));
                coder.encodeInt32(VLTimelineSummaryGraphsSummaryUnitKey, 99);
                coder.encodeDouble(VLTimelineSummaryGraphsLineHeightKey, -3);
                coder.encodeDouble(VLTimelineSummaryGraphsMinimumnLineHeightKey, 0);
                coder.encodeInt32(VLTimelineSummaryGraphsTitleKey, 5);
                coder.encodeString(VLTimelineSummaryGraphsTaskKey, QStringLiteral("S"));
                coder.encodeObjectList(VLTimelineSummaryGraphsValuesKey, std::vector<VLCodingPtr> { series });
            }),
        object("VLSummaryGraph",
            [](VLArchiveEncoder &coder) {
                coder.encodeInt32(VLTimelineSummaryGraphsTypeKey, VLSummaryGraph::AutoResourceUsageGraph);
                coder.encodeString(VLTimelineSummaryGraphsValuesKey, QStringLiteral("none"));
            }),
        object("VLSummaryGraph",
            [](VLArchiveEncoder &coder) {
                coder.encodeInt32(VLTimelineSummaryGraphsTypeKey, VLSummaryGraph::AutoResourceUsageGraph);
            }),
    };
    const auto root = object("GraphListArchive", [&](VLArchiveEncoder &coder) {
        coder.encodeObjectList(QStringLiteral("VLTimelineSummaryGraphs"), graphs);
        coder.encodeInt64(QStringLiteral("VLTimelineSummaryGraphsCount"), 99);
        coder.encodeString(QStringLiteral("VLTimelineSummaryGraphsAreaVisible"), QStringLiteral("yes"));
    });
    const auto config = std::make_shared<VLTimelineClientDisplayConfig>(QStringLiteral("Read"), p.project);
    VLTimelineClientDisplayConfig &read = *config;
    GraphListArchive::read(VLArchiveEncoder::archivedDataWithRootObject(root), read);

    // The second automatic graph is dropped; the count is the list's.
    ASSERT_EQ(read.summaryGraphs().size(), 3);
    EXPECT_EQ(read.numberOfSummaryGraphs(), 2u);
    EXPECT_FALSE(read.summaryGraphAreaVisible());
    EXPECT_TRUE(read.autoResourceUsageGraphVisible());
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto graph = read.summaryGraphAtIndex(i);
        EXPECT_EQ(graph->summaryGraphType(), VLSummaryGraph::TaskGraph);
        EXPECT_EQ(graph->summaryUnit(), 4);
        EXPECT_EQ(graph->lineHeight(), 50);
        EXPECT_EQ(graph->minimumLineHeight(), 50);
        EXPECT_TRUE(graph->title().isNull());
        EXPECT_EQ(graph->summaryTask(), p.project->projectTask());
        EXPECT_FALSE(graph->limitDateRange());
    }
    EXPECT_TRUE(read.summaryGraphAtIndex(0)->values().isEmpty());
    const auto value = read.summaryGraphAtIndex(1)->valueAtIndex(0);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->columnDescription(), nullptr);
    EXPECT_EQ(value->summaryType(), VLSummaryGraphValue::Summary);
    EXPECT_EQ(value->displayType(), VLSummaryGraphValue::Bar);
    EXPECT_TRUE(value->showLabel());
    EXPECT_EQ(value->strokeLineWidth(), 1.0);
    EXPECT_EQ(value->color(), value->defaultColor());
    EXPECT_EQ(value->lableStyle(), nullptr);
    EXPECT_TRUE(read.summaryGraphAtIndex(2)->values().isEmpty());

    // Graphs read so are computed like any other.
    VLPresentation::of(*p.project).setDisplayConfigForViewWithName(config, QStringLiteral("Read"));
    VLPresentation::of(*p.project).setCurrentViewName(QStringLiteral("Read"));
    p.settle();
    EXPECT_GT(read.summaryGraphAtIndex(0)->detailValuesCount(), 0u);
    VLPresentation::of(*p.project).setCurrentViewName(VLTaskGanttViewName);
}
