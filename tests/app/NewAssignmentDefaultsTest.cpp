// The values the new-assignments sheet proposes: a table of tasks (type,
// work, existing assignments) and typed row values against the units, work,
// working duration and quantity each row gets, including spans without
// working time, which must still give finite numbers.
#include "../core/AssignmentTestSupport.h"

#include "VLNewAssignmentDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct RowInput {
    VLResourceKind type;
    const char *units = nullptr;
    const char *work = nullptr;
    const char *overtime = nullptr;
    double cost = -1.0;
    bool sameStartAndFinish = false; // a span without working time
};

struct RowExpect {
    double units; // -1: not checked
    double work;
    qint64 duration; // -1: not checked
};

struct DefaultsCase {
    const char *name;
    VLTaskKind type;
    bool effortDriven;
    qint64 taskDuration;
    double taskWork; // set on the task before any assignment
    // An existing work assignment: units, work and actual work (none when
    // units is 0).
    double existingUnits, existingWork, existingActual;
    QList<RowInput> rows;
    QList<RowExpect> expected;
    double existingNewWork = -1.0; // -1: not checked
};

void expectFinite(const VLAssignment &row)
{
    for (double value : { row.defaultUnits(), row.defaultCalcUnits(), row.defaultWork(), row.defaultOvertimeWork(),
             row.defaultCost(), double(row.defaultDuration()), double(row.defaultDelay()) })
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_GE(row.defaultDuration(), 0);
}

} // namespace

TEST(NewAssignmentDefaults, RowsGetUnitsWorkAndDurationFromTheTask)
{
    const DefaultsCase cases[] = {
        { "first row takes the task's duration", FixedUnits, false, 480, 0, 0, 0, 0,
            { { Work } }, { { 1.0, 480, 480 } } },
        { "two rows share the task's work by the ratio", FixedUnits, false, 480, 960, 0, 0, 0,
            { { Work }, { Work } }, { { 2.0, 480, 240 }, { 2.0, 480, 240 } } },
        { "typed percentage", FixedUnits, false, 960, 0, 0, 0, 0,
            { { Work, "50%" } }, { { 0.5, 480, 960 } } },
        { "fixed duration keeps the remaining duration", FixedDuration, false, 960, 0, 0, 0, 0,
            { { Work } }, { { 1.0, 960, 960 } } },
        { "effort driven spreads the remaining work", FixedUnits, true, 1920, 0, 1.0, 960, 480,
            { { Work } }, { { -1, 240, -1 } }, 720 },
        { "not effort driven: the existing keeps its work", FixedUnits, false, 1920, 0, 1.0, 960, 480,
            { { Work } }, { { -1, -1, -1 } }, 960 },
        { "material quantity typed as work", FixedUnits, false, 480, 0, 0, 0, 0,
            { { Material, nullptr, "12" } }, { { 12.0, 720, -1 } } },
        { "material without quantity has no duration", FixedUnits, false, 480, 0, 0, 0, 0,
            { { Material, "0" } }, { { 0.0, 0, 0 } } },
        { "cost row", FixedUnits, false, 480, 0, 0, 0, 0,
            { { Cost, nullptr, nullptr, nullptr, 100.0 } }, { { 0.006, 0.6, -1 } } },
        // Spans without working time: every division by the duration is
        // guarded.
        { "first row, overtime is all its work", FixedUnits, false, 480, 0, 0, 0, 0,
            { { Work, nullptr, "8h", "8h" } }, { { 1.0, 480, 0 } } },
        { "first row, edited finish at its start", FixedDuration, false, 480, 0, 0, 0, 0,
            { { Work, nullptr, "8h", nullptr, -1.0, true } }, { { 1.0, 480, 0 } } },
        { "added row, typed work over no span, effort driven", FixedUnits, true, 1920, 0, 1.0, 960, 0,
            { { Work, nullptr, "4h", nullptr, -1.0, true } }, { { 1.0, 240, 0 } } },
        { "added row, no span, not effort driven", FixedWork, false, 1920, 0, 1.0, 960, 0,
            { { Work, "50%", nullptr, nullptr, -1.0, true } }, { { 1.0, 0, 0 } } },
        { "material per minute over no span", FixedUnits, false, 480, 0, 0, 0, 0,
            { { Material, "3", nullptr, nullptr, -1.0, true } }, { { 3.0, 180, -1 } } },
    };
    for (const DefaultsCase &c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentFixture f(c.taskDuration);
        if (c.taskWork > 0)
            f.task->setWorkValue(qint64(c.taskWork));
        VLAssignment *existing = nullptr;
        if (c.existingUnits > 0) {
            VLResource *ann = f.addResource(Work, QStringLiteral("Ann"));
            ASSERT_TRUE(f.project->addAssignments(
                { VLAssignment::assignmentWithProject(f.project, f.task, ann, c.existingUnits) }, c.type, false, f.task));
            existing = f.task->assignments().first().get();
            existing->setWorkValue(c.existingWork);
            existing->setActualWorkValue(c.existingActual);
        }
        VLNewAssignmentRows rows;
        rows.task = f.task;
        rows.taskType = c.type;
        rows.effortDriven = c.effortDriven;
        int n = 0;
        for (const RowInput &input : c.rows) {
            VLResource *resource = f.addResource(input.type, QStringLiteral("R%1").arg(++n));
            auto row = VLAssignment::assignmentWithProject(f.project, f.task, resource, 1.0);
            row->setDefaultResourceType(input.type);
            if (input.units)
                row->setEditedUnits(QString::fromLatin1(input.units));
            if (input.work)
                row->setEditedWork(QString::fromLatin1(input.work));
            if (input.overtime)
                row->setEditedOvertimeWork(QString::fromLatin1(input.overtime));
            if (input.cost >= 0)
                row->setEditedCost(input.cost);
            if (input.sameStartAndFinish) {
                const QDateTime at = dateFromVLDateTime(f.task->start());
                row->setEditedStart(at);
                row->setEditedFinish(at);
            }
            (input.type == Work ? rows.work : input.type == Material ? rows.material : rows.cost).append(row);
        }
        const VLNewAssignmentTotals totals = updateDefaultAssignmentValues(rows);
        EXPECT_TRUE(std::isfinite(totals.taskWork));
        QList<VLAssignmentPtr> all = rows.work + rows.material + rows.cost;
        ASSERT_EQ(all.size(), c.expected.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            const RowExpect &e = c.expected.at(i);
            expectFinite(*all.at(i));
            if (e.units >= 0)
                EXPECT_NEAR(all.at(i)->defaultUnits(), e.units, 1e-9);
            if (e.work >= 0)
                EXPECT_NEAR(all.at(i)->defaultWork(), e.work, 1e-9);
            if (e.duration >= 0)
                EXPECT_EQ(all.at(i)->defaultDuration(), e.duration);
            EXPECT_LE(all.at(i)->defaultStart(), all.at(i)->defaultFinish());
        }
        if (existing && c.existingNewWork >= 0) {
            EXPECT_NEAR(existing->newWork(), c.existingNewWork, 1e-9);
            EXPECT_TRUE(std::isfinite(existing->newUnits()));
        }
    }
}
