// Filter rules and descriptions (standard filters, copies, parameter values,
// archive) and the project's filter sets and their application to the rows.
#include "CoreTestSupport.h"
#include "VLArchiveDecoder.h"
#include "VLContentViewDisplayConfig.h"
#include "VLFilterDescription.h"
#include "VLFilterRuleItem.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{

using Rule = VLFilterRuleItem;
using FilterPtr = std::shared_ptr<VLFilterDescription>;

QStringList taskNames(const QList<VLTaskPtr> &tasks)
{
    QStringList names;
    for (const auto &task : tasks)
        names.append(task->name());
    return names;
}

QStringList resourceNames(const QList<std::shared_ptr<VLResource>> &resources)
{
    QStringList names;
    for (const auto &resource : resources)
        names.append(resource->name());
    return names;
}

FilterPtr customFilter(const QString &name, qint32 type = 1)
{
    auto filter = std::make_shared<VLFilterDescription>();
    filter->setName(name);
    filter->setTitle(name + QStringLiteral(" title"));
    filter->setIsCustom(true);
    filter->setFilterType(type);
    return filter;
}

} // namespace

TEST(FilterDescription, StandardFilters)
{
    struct Row {
        const QString *name;
        qint32 type;
        qsizetype rules;
        bool needsParamEntry;
        const QString *firstColumn;
        qint32 firstOperator;
        QVariant firstValue;
    };
    const Row rows[] = {
        { &VLTaskFilterCompleted, 1, 1, false, &VLTaskPercentComplete, Rule::IsEqual, qint64(100) },
        { &VLTaskFilterNotCompleted, 1, 1, false, &VLTaskPercentComplete, Rule::IsLessThan, qint64(100) },
        { &VLTaskFilterUseResource, 1, 1, true, &VLTaskResourceNames, Rule::Contains, QVariant() },
        { &VLTaskFilterDateRange, 1, 2, true, &VLTaskStart, Rule::IsGreaterThanOrEqualTo, QVariant() },
        { &VLTaskFilterCostsGreatherThan, 1, 1, true, &VLTaskCost, Rule::IsGreaterThan, QVariant() },
        { &VLResourceFilterOverWorkBudget, 2, 2, false, &VLResourceWork, Rule::IsGreaterThan,
            Rule::columnValue(VLResourceBaseWork) },
        { &VLResourceFilterMaterial, 2, 1, false, &VLResourceType, Rule::IsEqual, qint64(0) },
        { &VLResourceFilterResourceRange, 2, 2, true, &VLResourceId, Rule::IsGreaterThanOrEqualTo, QVariant() },
    };
    for (const Row &row : rows) {
        const FilterPtr filter = VLFilterDescription::standardFilterWithName(*row.name, nullptr);
        const char *name = qPrintable(*row.name);
        EXPECT_EQ(filter->name(), *row.name) << name;
        EXPECT_EQ(filter->filterType(), row.type) << name;
        EXPECT_FALSE(filter->isCustom()) << name;
        EXPECT_TRUE(filter->showSummaries()) << name;
        EXPECT_EQ(filter->filterOption(), 0) << name;
        EXPECT_EQ(filter->needsParamEntry(), row.needsParamEntry) << name;
        ASSERT_EQ(filter->rules().size(), row.rules) << name;
        const Rule &first = *filter->rules().first();
        EXPECT_EQ(first.columnIdentifier(), *row.firstColumn) << name;
        EXPECT_EQ(first.op(), row.firstOperator) << name;
        EXPECT_EQ(first.value(), row.firstValue) << name;
    }
    const FilterPtr other = VLFilterDescription::standardFilterWithName(QStringLiteral("Mine"), nullptr);
    EXPECT_EQ(other->filterType(), 1);
    EXPECT_TRUE(other->rules().isEmpty());
    EXPECT_FALSE(other->needsParamEntry());
    EXPECT_EQ(VLFilterDescription::standardTaskFilterNames().size(), 11);
    EXPECT_EQ(VLFilterDescription::standardResourceFilterNames().size(), 9);
}

TEST(FilterDescription, TitlesAndTheirOrder)
{
    const FilterPtr critical = VLFilterDescription::standardFilterWithName(VLTaskFilterCritical, nullptr);
    EXPECT_EQ(critical->title(), VLLocalizedString(QStringLiteral("LocalizableStrings"), VLTaskFilterCritical));
    EXPECT_NE(critical->title(), VLTaskFilterCritical);
    const FilterPtr unknown = VLFilterDescription::standardFilterWithName(QStringLiteral("NoSuchText"), nullptr);
    EXPECT_EQ(unknown->title(), QStringLiteral("NoSuchText"));
    const FilterPtr mine = customFilter(VLTaskFilterCritical);
    EXPECT_EQ(mine->title(), VLTaskFilterCritical + QStringLiteral(" title")) << "a custom filter keeps its title";

    const FilterPtr lower = customFilter(QStringLiteral("x"));
    lower->setTitle(QStringLiteral("apple"));
    const FilterPtr upper = customFilter(QStringLiteral("y"));
    upper->setTitle(QStringLiteral("APPLE"));
    EXPECT_EQ(lower->compareTitle(*upper), 0);
    upper->setTitle(QStringLiteral("Banana"));
    EXPECT_EQ(lower->compareTitle(*upper), -1);
    EXPECT_EQ(upper->compareTitle(*lower), 1);
}

TEST(FilterDescription, CopiesRulesAndTakesData)
{
    const FilterPtr source = VLFilterDescription::standardFilterWithName(VLTaskFilterDateRange, nullptr);
    const FilterPtr copy = source->copy();
    ASSERT_EQ(copy->rules().size(), 2);
    EXPECT_NE(copy->rules().first().get(), source->rules().first().get());
    copy->rules().first()->setOperator(Rule::IsEqual);
    EXPECT_EQ(source->rules().first()->op(), Rule::IsGreaterThanOrEqualTo);

    // A custom filter taking a standard one's data becomes standard, keeps
    // its stored title and shows the standard filter's title.
    const FilterPtr custom = customFilter(QStringLiteral("Mine"));
    custom->addRule(VLTaskName, Rule::Contains, QStringLiteral("x"));
    const VLFilterDescription *identity = custom.get();
    const FilterPtr critical = VLFilterDescription::standardFilterWithName(VLTaskFilterCritical, nullptr);
    custom->updateData(*critical);
    EXPECT_EQ(custom.get(), identity);
    EXPECT_FALSE(custom->isCustom());
    EXPECT_EQ(custom->storedTitle(), QStringLiteral("Mine title"));
    EXPECT_EQ(custom->title(), critical->title());
    ASSERT_EQ(custom->rules().size(), 1);
    EXPECT_EQ(custom->rules().first()->columnIdentifier(), VLTaskCritical);

    // The edit snapshot.
    custom->saveData();
    custom->setName(QStringLiteral("Edited"));
    custom->rules().clear();
    custom->restoreData();
    EXPECT_EQ(custom->name(), VLTaskFilterCritical);
    EXPECT_EQ(custom->rules().size(), 1);
    EXPECT_EQ(custom->savedData(), nullptr);
    custom->restoreData();
    EXPECT_EQ(custom->name(), VLTaskFilterCritical) << "no snapshot: nothing changes";
}

TEST(FilterDescription, ParameterValuesPerView)
{
    const FilterPtr filter = VLFilterDescription::standardFilterWithName(VLTaskFilterDateRange, nullptr);
    filter->addRule(VLTaskFinish, Rule::IsGreaterThan, Rule::columnValue(VLTaskStart));
    filter->rules().at(0)->setValue(QDateTime(QDate(2026, 1, 5), QTime(8, 0), QTimeZone::utc()));
    filter->rules().at(1)->setValue(QDateTime(QDate(2026, 2, 5), QTime(8, 0), QTimeZone::utc()));

    QVariantMap values;
    values.insert(filter->name(), QVariantMap { { QStringLiteral("Other"), QVariantMap { { "k", 1 } } },
                                      { QStringLiteral("Gantt"), QVariantMap { { "stale", 1 } } } });
    filter->saveParamData(values, QStringLiteral("Gantt"));
    const QVariantMap gantt = values.value(filter->name()).toMap().value(QStringLiteral("Gantt")).toMap();
    EXPECT_EQ(gantt.keys(), QStringList({ "VLTaskStart0", "VLTaskStart1" })) << "only constants, old values gone";
    EXPECT_TRUE(values.value(filter->name()).toMap().contains(QStringLiteral("Other")));

    filter->rules().at(0)->setValue(QVariant());
    filter->loadParamData(values, QStringLiteral("Gantt"));
    EXPECT_EQ(filter->rules().at(0)->value().toDateTime().date(), QDate(2026, 1, 5));
    EXPECT_TRUE(filter->rules().at(2)->valueIsColumn()) << "column values are left alone";
    filter->loadParamData(values, QStringLiteral("No stored values"));
    EXPECT_FALSE(filter->rules().at(0)->value().isValid());
    EXPECT_FALSE(filter->rules().at(1)->value().isValid());
    EXPECT_TRUE(filter->rules().at(2)->valueIsColumn());

    // A filter that asks for nothing touches nothing.
    const FilterPtr plain = VLFilterDescription::standardFilterWithName(VLTaskFilterCompleted, nullptr);
    QVariantMap untouched;
    plain->saveParamData(untouched, QStringLiteral("Gantt"));
    EXPECT_TRUE(untouched.isEmpty());
    plain->loadParamData(values, QStringLiteral("Gantt"));
    EXPECT_EQ(plain->rules().first()->value(), QVariant(qint64(100)));
}

TEST(FilterDescription, ArchiveRoundTrip)
{
    const FilterPtr filter = customFilter(QStringLiteral("Mine"), 2);
    filter->setFilterOption(1);
    filter->setShowSummaries(false);
    filter->setNeedsParamEntry(true);
    filter->addRule(VLResourceName, Rule::BeginsWith, QStringLiteral("An"));
    filter->addRule(VLResourceWork, Rule::IsGreaterThan, Rule::columnValue(VLResourceBaseWork));
    filter->addRule(VLResourceGroup, Rule::IsEqual, QVariant());
    filter->saveData();

    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(filter));
    const auto decoded = std::dynamic_pointer_cast<VLFilterDescription>(VLArchiveDecoder::unarchiveObjectWithData(data));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name(), filter->name());
    EXPECT_EQ(decoded->title(), filter->title());
    EXPECT_EQ(decoded->filterType(), 2);
    EXPECT_EQ(decoded->filterOption(), 1);
    EXPECT_FALSE(decoded->showSummaries());
    EXPECT_TRUE(decoded->needsParamEntry());
    EXPECT_TRUE(decoded->isCustom());
    EXPECT_EQ(decoded->savedData(), nullptr);
    ASSERT_EQ(decoded->rules().size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(decoded->rules().at(i)->columnIdentifier(), filter->rules().at(i)->columnIdentifier()) << i;
        EXPECT_EQ(decoded->rules().at(i)->op(), filter->rules().at(i)->op()) << i;
    }
    EXPECT_EQ(decoded->rules().at(0)->value(), QVariant(QStringLiteral("An")));
    ASSERT_TRUE(decoded->rules().at(1)->valueIsColumn());
    EXPECT_EQ(decoded->rules().at(1)->value().value<VLFilterColumnReference>().identifier, VLResourceBaseWork);
    EXPECT_FALSE(decoded->rules().at(2)->value().isValid());
}

// A plan: A (A1, M1 milestone), B, C (C1 milestone (collapsed summary C)),
// with the project summary row hidden.
struct FilterProject : ::testing::Test {
    TestProject fixture;
    ScriptedUser user;
    VLTask *a = nullptr, *a1 = nullptr, *m1 = nullptr, *b = nullptr, *c = nullptr, *c1 = nullptr;

    void SetUp() override
    {
        a = fixture.addTask(QStringLiteral("A"));
        a1 = fixture.addTask(QStringLiteral("A1"), a);
        m1 = fixture.addTask(QStringLiteral("M1"), a, 0);
        b = fixture.addTask(QStringLiteral("B"));
        c = fixture.addTask(QStringLiteral("C"));
        c1 = fixture.addTask(QStringLiteral("C1"), c, 0);
        m1->setMilestone(true);
        c1->setMilestone(true);
        c->setIsExpanded(false);
        fixture->applyTaskFilter();
        fixture.endUndoStep();
    }
    QStringList rows() const { return taskNames(fixture->visibleTasks()); }
    void show(const QString &filterName)
    {
        VLPresentation::of(*fixture).setCurrentFilterName(filterName);
        fixture->currentFilterDidChange();
    }
};

TEST_F(FilterProject, StandardSetsAndCurrentFilter)
{
    EXPECT_EQ(fixture->taskFilters().size(), 11);
    EXPECT_EQ(fixture->resourceFilters().size(), 9);
    EXPECT_EQ(fixture->filters().size(), 11);
    EXPECT_EQ(fixture->currentFilter(), nullptr);
    VLPresentation::of(*fixture).setCurrentFilterName(VLTaskFilterMilestones);
    EXPECT_EQ(fixture->currentFilter(), fixture->taskFilters().value(VLTaskFilterMilestones).get());
    VLPresentation::of(*fixture).setCurrentViewName(VLResourceSheetViewName);
    VLPresentation::of(*fixture).setCurrentFilterName(VLTaskFilterMilestones);
    EXPECT_EQ(fixture->filters().size(), 9);
    EXPECT_EQ(fixture->currentFilter(), nullptr) << "a task filter's name on a resource view names nothing";
    const QString plain = QStringLiteral("Plain");
    VLPresentation::of(*fixture).setDisplayConfigForViewWithName(
        std::make_shared<VLContentViewDisplayConfig>(plain, fixture.project.get()), plain);
    VLPresentation::of(*fixture).setCurrentViewName(plain);
    EXPECT_TRUE(fixture->filters().isEmpty());
}

TEST_F(FilterProject, WithoutFilterCollapsedSummariesHideTheirChildren)
{
    EXPECT_EQ(rows(), QStringList({ "A", "A1", "M1", "B", "C" }));
    fixture->projectTask()->setIsExpanded(false);
    fixture->applyTaskFilter();
    EXPECT_EQ(rows(), QStringList({ "A", "A1", "M1", "B", "C" })) << "hidden project row: its children always listed";
    fixture->setShowsProjectSummary(true);
    fixture->projectTask()->setIsExpanded(true);
    fixture->applyTaskFilter();
    EXPECT_EQ(rows().first(), fixture->projectTask()->name());
    EXPECT_EQ(rows().size(), 6);
}

TEST_F(FilterProject, PassingTasksBringTheirSummaries)
{
    show(VLTaskFilterMilestones);
    EXPECT_EQ(rows(), QStringList({ "A", "M1", "C", "C1" })) << "collapsed C does not matter with a filter";
    for (const auto &task : fixture->tasks())
        EXPECT_EQ(task->isVisible(), fixture->visibleTasks().contains(task)) << qPrintable(task->name());

    fixture->taskFilters().value(VLTaskFilterMilestones)->setShowSummaries(false);
    fixture->applyTaskFilter();
    EXPECT_EQ(rows(), QStringList({ "M1", "C1" }));
}

TEST_F(FilterProject, RuleCombinationsAndTextOperators)
{
    struct Row {
        const char *name;
        qint32 option;
        QList<std::tuple<QString, qint32, QVariant>> rules;
        QStringList expected;
    };
    const Row table[] = {
        { "all of no rules: everything", 0, {}, { "A", "A1", "M1", "B", "C", "C1" } },
        { "any of no rules: nothing", 1, {}, {} },
        { "contains, any case", 0, { { VLTaskName, Rule::Contains, QStringLiteral("1") } }, { "A", "A1", "M1", "C", "C1" } },
        { "begins with", 0, { { VLTaskName, Rule::BeginsWith, QStringLiteral("a") } }, { "A", "A1" } },
        { "contains empty text", 0, { { VLTaskName, Rule::Contains, QString("") } }, {} },
        { "contains no value", 0, { { VLTaskName, Rule::Contains, QVariant() } }, {} },
        { "unknown operator", 0, { { VLTaskName, 9, QStringLiteral("A") } }, {} },
        { "all of two", 0,
            { { VLTaskName, Rule::BeginsWith, QStringLiteral("A") }, { VLTaskName, Rule::Contains, QStringLiteral("1") } },
            { "A", "A1" } },
        { "any of two", 1,
            { { VLTaskName, Rule::IsEqual, QStringLiteral("B") }, { VLTaskMilestone, Rule::IsEqual, true } },
            { "A", "M1", "B", "C", "C1" } },
        { "not equal", 0, { { VLTaskName, Rule::IsNotEqual, QStringLiteral("B") } }, { "A", "A1", "M1", "C", "C1" } },
    };
    for (const Row &row : table) {
        const FilterPtr filter = customFilter(QStringLiteral("Test"));
        filter->setFilterOption(row.option);
        for (const auto &[column, op, value] : row.rules)
            filter->addRule(column, op, value);
        fixture->taskFilters().insert(filter->name(), filter);
        show(filter->name());
        // Summaries come along above their passing children.
        EXPECT_EQ(rows(), row.expected) << row.name;
    }
}

TEST_F(FilterProject, TaskFilterNotOnResourceViewsAndTheReverse)
{
    for (const char *name : { "Ann", "Bob" })
        fixture->createResourceOfType(VLResourceKind::Work)->setName(QString::fromLatin1(name));
    fixture->createResourceOfType(VLResourceKind::Material)->setName(QStringLiteral("Sand"));
    fixture.endUndoStep();

    VLPresentation::of(*fixture).setCurrentViewName(VLResourceSheetViewName);
    show(VLResourceFilterMaterial);
    EXPECT_EQ(resourceNames(fixture->visibleResources()), QStringList({ "Sand" }));
    fixture->applyTaskFilter();
    EXPECT_EQ(rows().size(), 5) << "a resource filter never filters tasks";

    show(VLResourceFilterWork);
    EXPECT_EQ(resourceNames(fixture->visibleResources()), QStringList({ "Ann", "Bob" }));

    VLPresentation::of(*fixture).setCurrentViewName(VLTaskGanttViewName);
    show(VLTaskFilterMilestones);
    fixture->applyResourceFilter();
    EXPECT_EQ(fixture->visibleResources().size(), 3) << "a task filter never filters resources";
}

TEST_F(FilterProject, RuleAgainstAnotherColumnOfTheSameEntry)
{
    struct Values {
        const char *name;
        double work;
        double baseWork;
    };
    const Values values[] = { { "Over", 600, 480 }, { "Under", 300, 480 }, { "No baseline", 900, 0 } };
    for (const Values &value : values) {
        const auto resource = fixture->createResourceOfType(VLResourceKind::Work);
        resource->setName(QString::fromLatin1(value.name));
        resource->setWork(value.work);
        resource->setBaseWork(value.baseWork);
    }
    VLPresentation::of(*fixture).setCurrentViewName(VLResourceSheetViewName);
    show(VLResourceFilterOverWorkBudget);
    EXPECT_EQ(resourceNames(fixture->visibleResources()), QStringList({ "Over" }));
}

TEST_F(FilterProject, ParameterValuesAreReadForTheCurrentView)
{
    const FilterPtr range = fixture->taskFilters().value(VLTaskFilterTaskRange);
    range->rules().at(0)->setValue(qint64(2));
    range->rules().at(1)->setValue(qint64(4));
    range->saveParamData(fixture->filterValues(), fixture->currentViewName());
    range->rules().at(0)->setValue(QVariant());
    show(VLTaskFilterTaskRange);
    EXPECT_EQ(rows(), QStringList({ "A", "A1", "M1", "B" }));
}

TEST_F(FilterProject, ReplacingTheSetsWithUndo)
{
    const FilterPtr mine = customFilter(QStringLiteral("Mine"));
    mine->addRule(VLTaskName, Rule::IsEqual, QStringLiteral("B"));
    fixture->taskFilters().insert(mine->name(), mine);
    show(mine->name());
    ASSERT_EQ(rows(), QStringList({ "B" }));

    // The dialog removes "Mine" and edits a standard filter.
    QList<FilterPtr> edited;
    for (const auto &filter : fixture->taskFilters())
        if (filter->name() != mine->name())
            edited.append(filter->copy());
    for (const auto &filter : fixture->resourceFilters())
        edited.append(filter->copy());
    const FilterPtr milestones = fixture->taskFilters().value(VLTaskFilterMilestones);
    for (const auto &filter : edited)
        if (filter->name() == VLTaskFilterMilestones)
            filter->setShowSummaries(false);

    int filterPosts = 0, currentPosts = 0;
    auto &center = VLNotificationCenter::defaultCenter();
    const auto t1 = center.addObserver(VLNumberOfFiltersDidChangeNotification, nullptr, [&](const VLNotification &) { ++filterPosts; });
    const auto t2 = center.addObserver(VLCurrentFilterDidChangeNotification, nullptr, [&](const VLNotification &) { ++currentPosts; });
    fixture->updateFiltersWithFiltersInArray(edited);
    center.removeObserver(t1);
    center.removeObserver(t2);
    EXPECT_EQ(filterPosts, 1);
    EXPECT_EQ(currentPosts, 1);
    EXPECT_FALSE(fixture->taskFilters().contains(mine->name()));
    EXPECT_TRUE(VLPresentation::of(*fixture).currentFilterName().isEmpty());
    EXPECT_EQ(rows().size(), 5) << "all rows once the current filter is gone";
    EXPECT_EQ(fixture->taskFilters().value(VLTaskFilterMilestones), milestones) << "existing names keep their object";
    EXPECT_FALSE(milestones->showSummaries());
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionProjectFilters")));

    fixture.undoManager->undo();
    EXPECT_TRUE(fixture->taskFilters().contains(mine->name()));
    EXPECT_TRUE(milestones->showSummaries());
    EXPECT_TRUE(VLPresentation::of(*fixture).currentFilterName().isEmpty())
        << "undo leaves the view's filter name cleared";
    fixture.undoManager->redo();
    EXPECT_FALSE(fixture->taskFilters().contains(mine->name()));
    EXPECT_FALSE(milestones->showSummaries());

    fixture.endUndoStep();
    fixture.undoManager->undo();
    ASSERT_FALSE(fixture.undoManager->canUndo());
    fixture->modes().setRegisterUndo(false);
    fixture->updateFiltersWithFiltersInArray(edited);
    fixture.endUndoStep();
    EXPECT_FALSE(fixture.undoManager->canUndo()) << "nothing registered with registerUndo off";
}

TEST_F(FilterProject, DialogEditsInPlace)
{
    show(VLTaskFilterMilestones);
    fixture->taskFilters().value(VLTaskFilterMilestones)->rules().first()->setColumnIdentifier(VLTaskName);
    fixture->taskFilters().value(VLTaskFilterMilestones)->rules().first()->setValue(QStringLiteral("B"));
    fixture->filtersDidChange();
    EXPECT_EQ(rows(), QStringList({ "B" }));
    fixture->taskFilters().remove(VLTaskFilterMilestones);
    fixture->filtersDidChange();
    EXPECT_TRUE(VLPresentation::of(*fixture).currentFilterName().isEmpty());
    EXPECT_EQ(rows().size(), 5);
}
