// Creation of assignments per resource type, resource texts, work and unit
// texts, copies and the rules for values that would divide by zero.
#include "AssignmentTestSupport.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLClock.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"

namespace
{

TEST(AssignmentTest, CreationPerResourceType)
{
    struct Row {
        const char *name;
        VLResourceKind type;
        double units;
        double work;
        double peakUnits;
        double keptUnits;
    };
    // A 5-day task (2400 working minutes).
    const Row rows[] = {
        { "work at 50%", Work, 0.5, 1200.0, 0.5, 0.5 },
        { "work at 100%", Work, 1.0, 2400.0, 1.0, 1.0 },
        // Material keeps no peak units: its rate is read against the task duration.
        { "material 3 units", Material, 3.0, 180.0, 0.0, 3.0 },
        { "cost keeps caller units", Cost, 1.0, 0.0, VLAssignment::VLCostResourceUnits, 1.0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AssignmentFixture f;
        VLResource *resource = f.addResource(row.type, QStringLiteral("R"));
        VLAssignment *a = f.assign(resource, row.units);
        EXPECT_EQ(a->task(), f.task);
        EXPECT_EQ(a->resource(), resource);
        EXPECT_EQ(a->resourceType(), row.type);
        EXPECT_EQ(a->start(), f.task->start());
        EXPECT_EQ(a->finish(), f.task->finish());
        EXPECT_EQ(a->duration(), 2400);
        EXPECT_DOUBLE_EQ(a->work(), row.work);
        EXPECT_NEAR(a->peakUnits(), row.peakUnits, 1e-9);
        EXPECT_DOUBLE_EQ(a->units(), row.keptUnits);
        EXPECT_EQ(a->completeThrough(), a->start());
        EXPECT_EQ(a->baselines().size(), 11);
        EXPECT_EQ(a->baselineAtIndex(10)->baselineIndex(), 10u);
        ASSERT_NE(a->calcCalendar(), nullptr);
        EXPECT_EQ(a->calcCalendar()->identifier(), VLAssignmentCalcCalendarName);
        EXPECT_TRUE(a->registerUndo());
        EXPECT_TRUE(a->notify());
        expectAssignmentConsistent(*a);
    }
}

TEST(AssignmentTest, SecondAssignmentJoinsWorkInProgress)
{
    AssignmentFixture f;
    VLResource *first = f.addResource(Work, QStringLiteral("A"));
    VLResource *second = f.addResource(Work, QStringLiteral("B"));
    f.assign(first, 1.0);
    // Two of five days done.
    f.task->setActualDuration(960);
    f.task->setCompleteThrough(f.task->calcCalendar()->finishForDate(f.start(), 960, false, false));
    VLAssignment *joining = f.assign(second, 0.5);
    EXPECT_EQ(joining->delay(), 960);
    EXPECT_EQ(joining->start(), f.task->calcCalendar()->startForDate(f.start(), 960, false, false));
    EXPECT_DOUBLE_EQ(joining->work(), 1440 * 0.5);
    EXPECT_EQ(joining->finish(), f.task->finish());
    expectAssignmentConsistent(*joining);
}

TEST(AssignmentTest, CalendarWithoutCommonWorkingTimeFallsBackToTheTaskCalendar)
{
    AssignmentFixture f;
    VLResource *night = f.addResource(Work, QStringLiteral("Night"));
    // The resource works no weekday at all.
    auto never = VLCalendar::withCalendar(*f.project->projectCalendar(), QStringLiteral("Never"));
    for (const auto &day : never->weekDays())
        day->setIsWorkingDay(false);
    never->updateSummaries();
    ASSERT_EQ(never->workingTimePerWeek(), 0);
    night->setCalendar(never);
    auto own = VLCalendar::withCalendar(*f.project->projectCalendar(), QStringLiteral("Own"));
    f.project->addCalendar(own);
    f.task->setCalendarField(own);
    ASSERT_GT(f.task->calendarIndex(), 0);
    VLAssignment *a = f.assign(night, 1.0);
    EXPECT_TRUE(a->hadCalendarError());
    EXPECT_EQ(a->calcCalendar()->workingTimePerWeek(), f.task->calendar()->workingTimePerWeek());
    f.task->setCalendarField(nullptr);
    a->rebuildCalcCalendar();
    EXPECT_TRUE(a->hadCalendarError()) << "a rebuild never clears the flag";
    EXPECT_GT(a->calcCalendar()->workingTimePerWeek(), 0);
}

TEST(AssignmentTest, CopyHasItsOwnIdentityObjectsButSameValues)
{
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 0.5);
    a->setNotes(QStringLiteral("note"));
    VLAssignmentPtr copy = a->copy();
    EXPECT_NE(copy->guid(), a->guid());
    EXPECT_NE(copy->uid(), a->uid());
    // An undo snapshot keeps the identity; putting it back changes no identity either.
    VLAssignmentPtr snapshot = a->undoObject();
    EXPECT_EQ(snapshot->guid(), a->guid());
    EXPECT_EQ(snapshot->uid(), a->uid());
    const quint64 uid = a->uid();
    a->setUndoObject(*copy);
    EXPECT_EQ(a->uid(), uid);
    // The calculation calendar is never changed in place: both hold the same
    // one, as assignments on the same calendars do, and an archive of the plan
    // writes it once.
    EXPECT_EQ(copy->calcCalendar(), a->calcCalendar());
    EXPECT_NE(copy->timephasedData(), a->timephasedData());
    EXPECT_EQ(copy->timephasedData()->parent(), copy.get());
    EXPECT_DOUBLE_EQ(copy->work(), a->work());
    EXPECT_EQ(copy->finish(), a->finish());
    EXPECT_EQ(copy->notes(), QStringLiteral("note"));
    // Two assignments created apart never share an identity.
    VLAssignment *other = f.assign(f.addResource(Work, QStringLiteral("B")), 0.5);
    EXPECT_NE(other->uid(), a->uid());
    EXPECT_NE(other->guid(), a->guid());
}

TEST(AssignmentTest, ReplacementTakesTheUnfinishedRest)
{
    AssignmentFixture f;
    VLAssignment *old = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    old->setActualWork(960);
    old->actualWorkDidChange(false);
    VLAssignmentPtr replacement
        = VLAssignment::replacementForAssignment(*old, f.addResource(Work, QStringLiteral("B")));
    EXPECT_NE(replacement->uid(), old->uid());
    EXPECT_NE(replacement->guid(), old->guid());
    EXPECT_NEAR(replacement->work(), 2400 - 960, 1e-6);
    EXPECT_DOUBLE_EQ(replacement->actualWork(), 0.0);
    expectAssignmentConsistent(*replacement);
}

TEST(AssignmentTest, ResourceTexts)
{
    AssignmentFixture f;
    f.addResource(Work, QStringLiteral("Smith"));
    f.addResource(Material, QStringLiteral("Cement"));
    f.addResource(Cost, QStringLiteral("Travel"));
    const QString days = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLShortDaysDesc"));
    struct Row {
        const char *name;
        QString text;
        bool ok;
        double units;
        VLUnitFormat accrual;
        double cost;
    };
    const Row rows[] = {
        { "plain name", QStringLiteral("Smith"), true, 1.0, VLUnitFormat::None, 0.0 },
        { "case-insensitive", QStringLiteral("smith"), true, 1.0, VLUnitFormat::None, 0.0 },
        { "percent", QStringLiteral("Smith(50%)"), true, 0.5, VLUnitFormat::None, 0.0 },
        { "blank before bracket", QStringLiteral("Smith (50%)"), true, 0.5, VLUnitFormat::None, 0.0 },
        { "open bracket only", QStringLiteral("Smith("), true, 1.0, VLUnitFormat::None, 0.0 },
        { "empty brackets", QStringLiteral("Smith()"), true, 1.0, VLUnitFormat::None, 0.0 },
        { "no number keeps full units", QStringLiteral("Smith(abc)"), true, 1.0, VLUnitFormat::None, 0.0 },
        { "zero keeps full units", QStringLiteral("Smith(0%)"), true, 1.0, VLUnitFormat::None, 0.0 },
        { "material per day", QStringLiteral("Cement(3/%1)").arg(days), true, 3.0, VLUnitFormat::Days, 0.0 },
        { "material fixed", QStringLiteral("Cement(2)"), true, 2.0, VLUnitFormat::None, 0.0 },
        { "cost", QStringLiteral("Travel(250)"), true, 1.0, VLUnitFormat::None, 250.0 },
        { "empty", QString(""), false, 1.0, VLUnitFormat::None, 0.0 },
        { "bracket only is a name", QStringLiteral("(50%)"), false, 1.0, VLUnitFormat::None, 0.0 },
        { "unknown", QStringLiteral("Jones"), false, 1.0, VLUnitFormat::None, 0.0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        VLAssignmentResultValues values;
        QString error;
        EXPECT_EQ(VLAssignment::parseResourceString(row.text, f.project, &values, &error), row.ok);
        EXPECT_EQ(error.isEmpty(), row.ok);
        if (!row.ok)
            continue;
        ASSERT_NE(values.resource, nullptr);
        EXPECT_DOUBLE_EQ(values.units, row.units);
        EXPECT_EQ(values.unitAccrual, row.accrual);
        EXPECT_DOUBLE_EQ(values.cost, row.cost);
    }
}

TEST(AssignmentTest, AssignmentFromTextChecksBudgetResources)
{
    AssignmentFixture f;
    VLResource *budget = f.addResource(Work, QStringLiteral("Budget"));
    budget->setBudget(true);
    f.addResource(Work, QStringLiteral("Smith"));
    f.addResource(Cost, QStringLiteral("Travel"));
    QString error = QStringLiteral("earlier");
    EXPECT_EQ(VLAssignment::assignmentWithProject(f.project, f.task, QStringLiteral("Budget"), &error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("earlier\n")));
    error.clear();
    EXPECT_EQ(VLAssignment::assignmentWithProject(f.project, f.project->projectTask(), QStringLiteral("Smith"), &error),
        nullptr);
    EXPECT_FALSE(error.isEmpty());
    VLAssignmentPtr summary = VLAssignment::assignmentWithProject(
        f.project, f.project->projectTask(), QStringLiteral("Budget(50%)"), nullptr);
    ASSERT_NE(summary, nullptr);
    EXPECT_DOUBLE_EQ(summary->units(), 1.0);
    // A cost typed with the resource keeps its cost through the next costing.
    VLAssignmentPtr travel
        = VLAssignment::assignmentWithProject(f.project, f.task, QStringLiteral("Travel(120)"), nullptr);
    ASSERT_NE(travel, nullptr);
    travel->calculateCosts();
    EXPECT_DOUBLE_EQ(travel->cost(), 120.0);
}

TEST(AssignmentTest, WorkAndUnitTexts)
{
    AssignmentFixture f;
    f.project->options().setWorkFormat(VLUnitFormat::Hours);
    const QString hours = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLShortHoursDesc"));
    const QString days = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLShortDaysDesc"));
    const QString months = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLShortMonthsDesc"));
    const QString minutes = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLShortMinutesDesc"));
    EXPECT_EQ(VLAssignment::workStringValue(90, f.project, Work, QString()), QStringLiteral("1.5 ") + hours);
    EXPECT_EQ(VLAssignment::workStringValue(90, f.project, Cost, QString()), QString(""));
    EXPECT_EQ(
        VLAssignment::unitStringValue(0.333, VLUnitFormat::None, Work, QString(), f.project), QStringLiteral("33%"));
    EXPECT_EQ(VLAssignment::unitStringValue(2.5, VLUnitFormat::Days, Material, QStringLiteral("t"), f.project),
        QStringLiteral("2.5 t/") + days);
    EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(QStringLiteral("2 ") + days, f.project, Work), 960.0);
    EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(QStringLiteral("3"), f.project, Work), 180.0);
    EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(
                         QStringLiteral("1 ") + months + QStringLiteral(" 5 ") + minutes, f.project, Work),
        480.0 * 20.0);
    EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(QStringLiteral("none"), f.project, Material), 60.0);
    EXPECT_DOUBLE_EQ(VLAssignment::workFromStringValue(QStringLiteral("none"), f.project, Work), 0.0);
    VLUnitFormat accrual = VLUnitFormat::Years;
    EXPECT_DOUBLE_EQ(VLAssignment::unitFromStringValue(QStringLiteral("50%"), &accrual, Work, QString()), 0.5);
    EXPECT_EQ(accrual, VLUnitFormat::Years);
    EXPECT_DOUBLE_EQ(VLAssignment::unitFromStringValue(QStringLiteral("kg"), &accrual, Material, QString()), 1.0);
    EXPECT_EQ(accrual, VLUnitFormat::None);
}

TEST(AssignmentTest, DivisionsByZeroFollowTheirRules)
{
    AssignmentFixture f(0);
    VLResource *work = f.addResource(Work, QStringLiteral("W"));
    VLResource *material = f.addResource(Material, QStringLiteral("M"));
    VLResource *cost = f.addResource(Cost, QStringLiteral("C"));
    VLAssignment *w = f.assign(work, 0.0);
    EXPECT_DOUBLE_EQ(w->peakUnits(), 0.0);
    w->setWork(300);
    w->workDidChange(false);
    VLAssignment *m = f.assign(material, 1.0);
    m->setUnitAccrual(VLUnitFormat::Days);
    m->setDuration(0);
    m->durationDidChange(false);
    VLAssignment *c = f.assign(cost, 1.0);
    c->setUnits(0.0);
    c->unitsDidChange(false);
    c->setCost(100.0);
    c->costDidChange(false);
    for (VLAssignment *a : { w, m, c }) {
        a->calculateCosts();
        a->calculateProgress();
        expectAssignmentConsistent(*a);
        EXPECT_TRUE(std::isfinite(a->calcUnits()));
        EXPECT_TRUE(std::isfinite(a->overtimeWorkRatio()));
    }
    // A project without working minutes per day makes per-day material a fixed amount.
    f.project->options().setMinutesPerDay(0);
    m->setUnits(2.0);
    m->unitsDidChange(false);
    m->setWork(120.0);
    m->workDidChange(false);
    EXPECT_TRUE(std::isfinite(m->units()));
    expectAssignmentConsistent(*m);
}

TEST(AssignmentTest, UsageBufferIsNeverSizedFromUncheckedDates)
{
    // Five working days from the fixture's Monday: one usage value per day.
    AssignmentFixture f;
    VLAssignment *a = f.assign(f.addResource(Work, QStringLiteral("A")), 1.0);
    a->updateUsageDetailValues();
    EXPECT_EQ(a->timephasedData()->usageDetailValuesCount(), 5u);
    const VLDateTime dates[][2] = { { nullDate, a->finish() }, { a->start(), lastDate }, { a->finish(), a->start() },
        { 0, std::numeric_limits<qint64>::max() / 2 } };
    for (const auto &range : dates) {
        a->setStart(range[0]);
        a->setFinish(range[1]);
        EXPECT_NO_THROW(a->updateUsageDetailValues());
        EXPECT_TRUE(a->timephasedData()->usageDays().empty());
    }
}

TEST(AssignmentTest, SummaryAssignmentFollowsItsTask)
{
    AssignmentFixture f;
    VLSummaryAssignment summary(f.task);
    EXPECT_EQ(summary.uid(), 0u);
    EXPECT_EQ(summary.resource(), nullptr);
    EXPECT_TRUE(summary.baselines().isEmpty());
    EXPECT_EQ(summary.baselineAtIndex(0), nullptr);
    EXPECT_TRUE(summary.baselines().isEmpty());
    EXPECT_EQ(summary.start(), f.task->start());
    EXPECT_EQ(summary.finish(), f.task->finish());
    EXPECT_DOUBLE_EQ(summary.units(), 100.0);
}

} // namespace
