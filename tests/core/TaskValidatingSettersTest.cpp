// The validating setters of a task's start, actual start, finish, constraint,
// calendar and WBS code, driven through a scripted user: every question, every
// answer, the plan after a written edit, its undo and redo, and the plan left
// exactly as before by every refusal.
#include "CoreTestSupport.h"
#include "VLClock.h"

#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLClock.h"
#include "VLCommons.h"
#include "VLResource.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr qint64 WholeDay = 1440;
constexpr qint64 Hour = 60;

// Tasks and links as projectSnapshot() keeps them, plus every calendar; the
// tasks' dates as text, so that a difference reads.
struct PlanState {
    QByteArray archive;
    QString text;
    bool operator==(const PlanState &other) const { return archive == other.archive && text == other.text; }
    friend std::ostream &operator<<(std::ostream &out, const PlanState &state)
    {
        return out << state.archive.size() << " archived bytes\n" << qPrintable(state.text);
    }
};

PlanState planState(const VLProject &project)
{
    settleResumeDates(project);
    const ProjectSnapshot tasks = projectSnapshot(project);
    QVariantList calendars;
    for (const auto &calendar : project.calendars())
        calendars.append(VLCoding::toVariant(calendar));
    if (project.projectCalendarPtr())
        calendars.append(VLCoding::toVariant(project.projectCalendarPtr()));
    QStringList lines { tasks.structure };
    for (const VLTaskPtr &task : project.tasks()) {
        lines.append(QStringLiteral("task %1: start %2 finish %3 duration %4 split %5 actual start %6 constraint %7 "
                                    "at %8 milestone %9 null %10")
                         .arg(task->taskId())
                         .arg(task->start())
                         .arg(task->finish())
                         .arg(task->duration())
                         .arg(task->splitDuration())
                         .arg(task->actualStart())
                         .arg(qint32(task->constraintType()))
                         .arg(task->constraintDate())
                         .arg(task->milestone())
                         .arg(task->isNull()));
    }
    return { tasks.archive + VLArchiveEncoder::archivedDataWithRootObject(QVariant(calendars)), lines.join(u'\n') };
}

bool isWorkingDay(VLCalendar *calendar, VLDateTime date)
{
    const VLCalendarWeekday *day = calendar->calendarWeekDayForDate(date);
    return day && day->isWorkingDay();
}

// Three one-day tasks from the project start; task 2 is the one edited
// unless a case picks another.
struct ChainFixture {
    // The plan starts today; a fixed Monday keeps the weekdays of its dates,
    // and so the answers expected, the same on every day the tests run.
    const VLClockPin clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    TestProject plan { 3 };
    ScriptedUser user;
    VLTask *task = nullptr;

    ChainFixture()
    {
        plan->options().setShowShedulingMessages(true);
        task = plan.task(2);
    }

    VLDateTime projectStart() const { return plan->startDate(); }
    // 00:00 of the first day of that weekday (0 Monday .. 6 Sunday) after the
    // project start.
    VLDateTime next(qint64 weekday) const
    {
        VLDateTime day = stripTime(projectStart()) + WholeDay;
        while (gerDayOfWeek(day) != weekday)
            day += WholeDay;
        return day;
    }
    VLDateTime saturday() const { return next(5); }

    VLLink *link(VLTask *predecessor, VLTask *successor)
    {
        auto made = VLLink::linkWithProject(plan.project.get(), predecessor, successor, VLLinkType::FinishToStart);
        made->setLag(0);
        plan->addLink(made, VLChange::None);
        plan->recalcProjectWithRootTask(nullptr, true);
        return made.get();
    }

    // A base calendar of the project, copied from the standard one.
    std::shared_ptr<VLCalendar> newCalendar(const QString &name)
    {
        auto calendar = VLCalendar::baseCalendarWithProject(plan.project.get(), name);
        calendar->setUID(plan->newCalendarUID());
        plan->addCalendar(calendar);
        return calendar;
    }

    void giveOwnCalendar(VLTask *on)
    {
        on->setCalendar(newCalendar(QStringLiteral("Own")));
        on->calendarDidChange();
        plan->recalcProjectWithRootTask(nullptr, true);
    }

    void constrain(VLTask *on, VLConstraintType type, VLDateTime date)
    {
        on->setConstraintType(type);
        on->setConstraintDate(date);
        plan->recalcProjectWithRootTask(nullptr, true);
    }

    VLResource *assignWorkResource(VLTask *on)
    {
        auto resource = VLResource::resourceWithProject(plan.project.get());
        resource->setName(QStringLiteral("Night Worker"));
        resource->setType(VLResourceKind::Work);
        plan->addResource(resource);
        plan->addAssignment(VLAssignment::assignmentWithProject(plan.project.get(), on, resource.get(), 1.0));
        plan->recalcProjectWithRootTask(nullptr, true);
        return resource.get();
    }

    VLCalendar *calendarNamed(const QString &name) const
    {
        for (const auto &calendar : plan->calendars()) {
            if (calendar->identifier() == name || calendar->name() == name)
                return calendar.get();
        }
        return nullptr;
    }
};

enum class Edit { Start, ActualStart, Finish, ConstraintType, ConstraintDate, Calendar, WbsCode };

QString columnOf(Edit edit)
{
    switch (edit) {
    case Edit::Start:
        return VLTaskStartKey;
    case Edit::ActualStart:
        return VLTaskActualStartKey;
    case Edit::Finish:
        return VLTaskFinishKey;
    case Edit::ConstraintType:
        return VLTaskConstraintTypeKey;
    case Edit::ConstraintDate:
        return VLTaskConstraintDateKey;
    case Edit::Calendar:
        return VLTaskCalendarKey;
    case Edit::WbsCode:
        return VLTaskWBSCodeKey;
    }
    return {};
}

// Starts the edit's chain the way the column setter does: with the column's
// undo values, taken while the row reads as filled.
void runChain(ChainFixture &f, Edit edit, const QVariant &value, bool registerUndo, bool notify,
    VLEntry::CompletionHandler handler)
{
    VLTask *task = f.task;
    QVariantMap oldValue;
    if (registerUndo) {
        const bool wasNull = task->isNull();
        oldValue = task->undoValuesForColumn(columnOf(edit));
        task->setIsNull(wasNull);
    }
    switch (edit) {
    case Edit::Start:
        task->setStartWithChecks(value.toLongLong(), oldValue, notify, handler);
        break;
    case Edit::ActualStart:
        task->setActualStartWithChecks(value.toLongLong(), oldValue, notify, handler);
        break;
    case Edit::Finish:
        task->setFinishWithChecks(value.toLongLong(), oldValue, notify, handler);
        break;
    case Edit::ConstraintType:
        task->setConstraintWithCheck(static_cast<VLConstraintType>(value.toInt()), oldValue, notify, handler);
        break;
    case Edit::ConstraintDate:
        task->setConstraintDateWithCheck(value.toLongLong(), oldValue, notify, handler);
        break;
    case Edit::Calendar: {
        VLCalendar *calendar = f.calendarNamed(value.toString());
        task->setCalendarWithCheck(calendar ? calendar->shared_from_this() : nullptr, oldValue, notify, handler);
        break;
    }
    case Edit::WbsCode:
        task->setWBSCodeWithCheck(value.toString(), oldValue, notify, handler);
        break;
    }
}

struct Outcome {
    int calls = 0;
    bool written = false;
    VLEntry::CompletionHandler handler()
    {
        return [this](bool ok) {
            ++calls;
            written = ok;
        };
    }
};

struct ChainCase {
    const char *name;
    Edit edit;
    std::function<void(ChainFixture &)> arrange;
    std::function<QVariant(ChainFixture &)> value;
    QList<int> answers; // -1 cancels the question
    QList<int> askedTypes;
    bool written;
    // What the plan shows after the chain (also after a refusal).
    std::function<void(ChainFixture &)> expect;
};

void PrintTo(const ChainCase &row, std::ostream *out)
{
    *out << row.name;
}

const auto none = [](ChainFixture &) {};

QVariant date(VLDateTime value)
{
    return QVariant(qint64(value));
}

const std::vector<ChainCase> &chainCases()
{
    static const std::vector<ChainCase> cases {
        // ---- Start ----
        { "StartOnWorkingDayBecomesStartNoEarlierThan", Edit::Start, none,
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, {}, {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->start(), f.next(2) + 8 * Hour);
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::StartNoEarlierThan);
                EXPECT_EQ(f.task->constraintDate(), f.next(2) + 8 * Hour);
            } },
        { "StartUnchangedIsRefusedSilently", Edit::Start, none, [](ChainFixture &f) { return date(f.task->start()); },
            {}, {}, false, [](ChainFixture &f) { EXPECT_EQ(f.user.user.beepCount(), 0); } },
        { "StartAgainstMustStartOnRefused", Edit::Start,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::MustStartOn, f.task->start()); },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, { 0 }, { 4 }, false, none },
        { "StartAgainstMustStartOnGoesOn", Edit::Start,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::MustStartOn, f.task->start()); },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, { 1 }, { 4 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::StartNoEarlierThan);
                EXPECT_EQ(f.task->start(), f.next(2) + 8 * Hour);
            } },
        { "StartAgainstStartNoEarlierThanNotAsked", Edit::Start,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::StartNoEarlierThan, f.task->start()); },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, {}, {}, true, none },
        { "StartBeforeProjectRefused", Edit::Start, none,
            [](ChainFixture &f) { return date(f.projectStart() - 7 * WholeDay); }, { 0 }, { 0 }, false, none },
        { "StartBeforeProjectGoesOn", Edit::Start, none,
            [](ChainFixture &f) { return date(f.projectStart() - 7 * WholeDay); }, { 1 }, { 0 }, true,
            [](ChainFixture &f) { EXPECT_EQ(f.task->start(), f.projectStart() - 7 * WholeDay); } },
        { "StartOnSaturdayRefused", Edit::Start, none, [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); },
            { 0 }, { 2 }, false, none },
        { "StartOnSaturdayMovesToMonday", Edit::Start, none,
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, { 1 }, { 2 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->start(), f.saturday() + 2 * WholeDay + 8 * Hour);
                EXPECT_EQ(f.task->constraintDate(), f.saturday() + 2 * WholeDay + 8 * Hour);
                EXPECT_FALSE(isWorkingDay(f.plan->projectCalendar(), f.saturday()));
            } },
        { "StartOnSaturdayMakesOwnCalendarWork", Edit::Start, [](ChainFixture &f) { f.giveOwnCalendar(f.task); },
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, { 2 }, { 2 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->start(), f.saturday() + 8 * Hour);
                EXPECT_TRUE(isWorkingDay(f.task->calendar(), f.saturday()));
                EXPECT_FALSE(isWorkingDay(f.plan->projectCalendar(), f.saturday()));
            } },
        { "StartOnSaturdayAsksBeforeChangingProjectCalendar", Edit::Start, none,
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, { 2, 1 }, { 2, 2 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->start(), f.saturday() + 8 * Hour);
                EXPECT_TRUE(isWorkingDay(f.plan->projectCalendar(), f.saturday()));
            } },
        { "StartOnSaturdayProjectCalendarChangeDeclined", Edit::Start, none,
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, { 2, 0 }, { 2, 2 }, false,
            [](ChainFixture &f) { EXPECT_FALSE(isWorkingDay(f.plan->projectCalendar(), f.saturday())); } },
        { "StartBeforeLinksRefused", Edit::Start, [](ChainFixture &f) { f.link(f.plan.task(1), f.task); },
            [](ChainFixture &f) { return date(f.projectStart()); }, { 0 }, { 6 }, false,
            [](ChainFixture &f) { EXPECT_EQ(f.task->predecessorLinks().size(), 1); } },
        { "StartBeforeLinksRemovesThem", Edit::Start,
            [](ChainFixture &f) {
                f.link(f.plan.task(1), f.task);
                f.link(f.plan.task(3), f.task);
            },
            [](ChainFixture &f) { return date(f.projectStart()); }, { 1 }, { 6 }, true,
            [](ChainFixture &f) {
                EXPECT_TRUE(f.task->predecessorLinks().isEmpty());
                EXPECT_EQ(f.plan->linkCollection().numberOfLinks(), 0);
                EXPECT_EQ(f.task->start(), f.projectStart());
            } },
        { "StartAfterLinksNotAsked", Edit::Start, [](ChainFixture &f) { f.link(f.plan.task(1), f.task); },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, {}, {}, true,
            [](ChainFixture &f) { EXPECT_EQ(f.task->predecessorLinks().size(), 1); } },
        { "ExceptionDayTakenBackWhenLinksRefused", Edit::Start,
            [](ChainFixture &f) {
                f.giveOwnCalendar(f.task);
                f.plan.task(1)->setDuration(20 * 480);
                f.plan.task(1)->durationDidChange();
                f.link(f.plan.task(1), f.task);
            },
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, { 2, 0 }, { 2, 6 }, false,
            [](ChainFixture &f) {
                EXPECT_FALSE(isWorkingDay(f.task->calendar(), f.saturday()));
                EXPECT_EQ(f.task->predecessorLinks().size(), 1);
            } },
        { "StartOfStartedTaskEditsActualStart", Edit::Start,
            [](ChainFixture &f) {
                f.constrain(f.task, VLConstraintType::MustStartOn, f.task->start());
                f.task->setActualStart(f.task->start());
                f.task->actualStartDidChange();
            },
            [](ChainFixture &f) { return date(f.projectStart() + WholeDay); }, {}, {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->actualStart(), f.projectStart() + WholeDay);
                EXPECT_EQ(f.task->start(), f.projectStart() + WholeDay);
            } },
        { "ElapsedTaskNotAskedAboutSaturday", Edit::Start,
            [](ChainFixture &f) {
                f.task->setDurationEnumerated(true);
                f.task->startDidChange();
                f.plan->recalcProjectWithRootTask(nullptr, true);
            },
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, {}, {}, true,
            [](ChainFixture &f) { EXPECT_EQ(f.task->start(), f.saturday() + 8 * Hour); } },
        { "SchedulingMessagesOffRefuseWithWarning", Edit::Start,
            [](ChainFixture &f) { f.plan->options().setShowShedulingMessages(false); },
            [](ChainFixture &f) { return date(f.saturday() + 8 * Hour); }, {}, {}, false,
            [](ChainFixture &f) {
                EXPECT_FALSE(f.plan->lastWarningMessage().isEmpty());
                EXPECT_EQ(f.user.user.beepCount(), 1);
            } },

        // ---- Actual start ----
        { "ActualStartMovesStart", Edit::ActualStart, none,
            [](ChainFixture &f) { return date(f.projectStart() + WholeDay); }, {}, {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->actualStart(), f.projectStart() + WholeDay);
                EXPECT_EQ(f.task->start(), f.projectStart() + WholeDay);
            } },
        { "ActualStartBeforeProjectRefused", Edit::ActualStart, none,
            [](ChainFixture &f) { return date(f.projectStart() - 7 * WholeDay); }, { 0 }, { 0 }, false, none },

        // ---- Finish ----
        { "FinishLaterLengthensDuration", Edit::Finish, none,
            [](ChainFixture &f) { return date(f.task->start() + 2 * WholeDay + 9 * Hour); }, {}, {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->duration(), 3 * 480);
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::AsSoonAsPossible);
            } },
        { "FinishBeforeStartRefused", Edit::Finish, none, [](ChainFixture &f) { return date(f.task->start() - Hour); },
            {}, {}, false, [](ChainFixture &f) { EXPECT_EQ(f.user.user.beepCount(), 1); } },
        { "FinishAtStartMakesMilestone", Edit::Finish, none, [](ChainFixture &f) { return date(f.task->start()); }, {},
            {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->duration(), 0);
                EXPECT_TRUE(f.task->milestone());
            } },
        { "FinishOfMustFinishOnRefused", Edit::Finish,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::MustFinishOn, f.task->finish()); },
            [](ChainFixture &f) { return date(f.task->finish() - Hour); }, { 0 }, { 5 }, false, none },
        { "FinishEarlierThanFinishNoLaterThanNotAsked", Edit::Finish,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::FinishNoLaterThan, f.task->finish()); },
            [](ChainFixture &f) { return date(f.task->finish() - Hour); }, {}, {}, true,
            [](ChainFixture &f) { EXPECT_EQ(f.task->duration(), 420); } },
        { "FinishLaterThanFinishNoLaterThanAsks", Edit::Finish,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::FinishNoLaterThan, f.task->finish()); },
            [](ChainFixture &f) { return date(f.task->start() + WholeDay + 9 * Hour); }, { 1 }, { 5 }, true,
            [](ChainFixture &f) { EXPECT_EQ(f.task->duration(), 2 * 480); } },
        { "FinishOfMustStartOnNotAsked", Edit::Finish, [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::MustStartOn, f.task->start()); },
            [](ChainFixture &f) { return date(f.task->start() + WholeDay + 9 * Hour); }, {}, {}, true, none },
        { "FinishOnSaturdayMovesBackToFriday", Edit::Finish, none,
            [](ChainFixture &f) { return date(f.saturday() + 12 * Hour); }, { 1 }, { 3 }, true,
            [](ChainFixture &f) { EXPECT_EQ(f.task->finish(), f.saturday() - WholeDay + 17 * Hour); } },

        // ---- Constraint type ----
        { "StartNoEarlierThanTakesTheStart", Edit::ConstraintType, none, [](ChainFixture &) { return QVariant(4); }, {},
            {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::StartNoEarlierThan);
                EXPECT_EQ(f.task->constraintDate(), f.task->start());
            } },
        { "FinishNoLaterThanTakesTheFinish", Edit::ConstraintType, none, [](ChainFixture &) { return QVariant(7); }, {},
            {}, true, [](ChainFixture &f) { EXPECT_EQ(f.task->constraintDate(), f.task->finish()); } },
        { "MustStartOnLinkedRefused", Edit::ConstraintType, [](ChainFixture &f) { f.link(f.plan.task(1), f.task); },
            [](ChainFixture &) { return QVariant(2); }, { 0 }, { 7 }, false, none },
        { "MustStartOnLinkedBecomesFlexible", Edit::ConstraintType,
            [](ChainFixture &f) { f.link(f.plan.task(1), f.task); }, [](ChainFixture &) { return QVariant(2); }, { 1 },
            { 7 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::StartNoEarlierThan);
                EXPECT_EQ(f.task->predecessorLinks().size(), 1);
            } },
        { "MustStartOnLinkedRemovesLinks", Edit::ConstraintType,
            [](ChainFixture &f) { f.link(f.plan.task(1), f.task); }, [](ChainFixture &) { return QVariant(2); }, { 2 },
            { 7 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::MustStartOn);
                EXPECT_TRUE(f.task->predecessorLinks().isEmpty());
            } },
        { "StartNoEarlierThanLinkedNotAsked", Edit::ConstraintType,
            [](ChainFixture &f) { f.link(f.plan.task(1), f.task); }, [](ChainFixture &) { return QVariant(4); }, {}, {},
            true, none },
        { "ConstraintBeforeProjectRestoresFormer", Edit::ConstraintDate,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::MustStartOn, f.next(2) + 8 * Hour); },
            [](ChainFixture &f) { return date(f.projectStart() - 7 * WholeDay); }, { 0 }, { 0 }, false,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::MustStartOn);
                EXPECT_EQ(f.task->constraintDate(), f.next(2) + 8 * Hour);
            } },
        { "ConstraintUnchangedRefused", Edit::ConstraintType, none, [](ChainFixture &) { return QVariant(0); }, {}, {},
            false, none },

        // ---- Constraint date ----
        { "ConstraintDateOfAsSoonAsPossibleRefused", Edit::ConstraintDate, none,
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, {}, {}, false, none },
        { "ConstraintDateMovesTheTask", Edit::ConstraintDate,
            [](ChainFixture &f) { f.constrain(f.task, VLConstraintType::MustStartOn, f.task->start()); },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, {}, {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->constraintDate(), f.next(2) + 8 * Hour);
                EXPECT_EQ(f.task->start(), f.next(2) + 8 * Hour);
            } },
        { "ConstraintDateOfLinkedTaskNotAsked", Edit::ConstraintDate,
            [](ChainFixture &f) {
                f.link(f.plan.task(1), f.task);
                f.constrain(f.task, VLConstraintType::MustStartOn, f.task->start());
            },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, {}, {}, true, none },
        { "SummaryAgainstFixedChildAlwaysRefuses", Edit::ConstraintDate,
            [](ChainFixture &f) {
                VLTask *summary = f.plan.addTask(QStringLiteral("Summary"));
                VLTask *child = f.plan.addTask(QStringLiteral("Child"), summary);
                f.constrain(child, VLConstraintType::MustStartOn, child->start());
                f.constrain(summary, VLConstraintType::StartNoEarlierThan, summary->start());
                f.task = summary;
            },
            [](ChainFixture &f) { return date(f.next(2) + 8 * Hour); }, { 1 }, { 14 }, false,
            [](ChainFixture &f) { EXPECT_EQ(f.task->constraintType(), VLConstraintType::StartNoEarlierThan); } },
        { "ChildAgainstSummaryRefused", Edit::ConstraintDate,
            [](ChainFixture &f) {
                VLTask *summary = f.plan.addTask(QStringLiteral("Summary"));
                VLTask *child = f.plan.addTask(QStringLiteral("Child"), summary);
                f.constrain(summary, VLConstraintType::StartNoEarlierThan, f.next(2) + 8 * Hour);
                f.constrain(child, VLConstraintType::MustStartOn, f.next(2) + 8 * Hour);
                f.task = child;
            },
            [](ChainFixture &f) { return date(f.projectStart()); }, { 0 }, { 15 }, false, none },
        { "ChildAgainstSummaryClearsTheSummary", Edit::ConstraintDate,
            [](ChainFixture &f) {
                VLTask *summary = f.plan.addTask(QStringLiteral("Summary"));
                VLTask *child = f.plan.addTask(QStringLiteral("Child"), summary);
                f.constrain(summary, VLConstraintType::StartNoEarlierThan, f.next(2) + 8 * Hour);
                f.constrain(child, VLConstraintType::MustStartOn, f.next(2) + 8 * Hour);
                f.task = child;
            },
            [](ChainFixture &f) { return date(f.projectStart()); }, { 1 }, { 15 }, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->summaryTask()->constraintType(), VLConstraintType::AsSoonAsPossible);
                EXPECT_EQ(f.task->summaryTask()->constraintDate(), nullDate);
                EXPECT_EQ(f.task->constraintDate(), f.projectStart());
                EXPECT_EQ(f.task->start(), f.projectStart());
            } },
        { "ClearedSummaryTakenBackWhenProjectStartRefused", Edit::ConstraintDate,
            [](ChainFixture &f) {
                VLTask *summary = f.plan.addTask(QStringLiteral("Summary"));
                VLTask *child = f.plan.addTask(QStringLiteral("Child"), summary);
                f.constrain(summary, VLConstraintType::StartNoEarlierThan, f.next(2) + 8 * Hour);
                f.constrain(child, VLConstraintType::MustStartOn, f.next(2) + 8 * Hour);
                f.task = child;
            },
            [](ChainFixture &f) { return date(f.projectStart() - 7 * WholeDay); }, { 1, 0 }, { 15, 0 }, false,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->summaryTask()->constraintType(), VLConstraintType::StartNoEarlierThan);
                EXPECT_EQ(f.task->constraintType(), VLConstraintType::MustStartOn);
                EXPECT_EQ(f.task->constraintDate(), f.next(2) + 8 * Hour);
            } },

        // ---- Calendar ----
        { "CalendarWithoutAssignmentsNotAsked", Edit::Calendar, none,
            [](ChainFixture &) { return QVariant(VLNightShiftCalendarName); }, {}, {}, true,
            [](ChainFixture &f) {
                EXPECT_EQ(f.task->calendarField().get(), f.calendarNamed(VLNightShiftCalendarName));
            } },
        { "CalendarApartFromResourceRefused", Edit::Calendar, [](ChainFixture &f) { f.assignWorkResource(f.task); },
            [](ChainFixture &) { return QVariant(VLNightShiftCalendarName); }, { 0 }, { 8 }, false,
            [](ChainFixture &f) { EXPECT_FALSE(f.task->ignoreResourceCalendar()); } },
        { "CalendarApartFromResourceIgnoresResourceCalendars", Edit::Calendar,
            [](ChainFixture &f) { f.assignWorkResource(f.task); },
            [](ChainFixture &) { return QVariant(VLNightShiftCalendarName); }, { 1 }, { 8 }, true,
            [](ChainFixture &f) {
                EXPECT_TRUE(f.task->ignoreResourceCalendar());
                EXPECT_EQ(f.task->calendarField().get(), f.calendarNamed(VLNightShiftCalendarName));
            } },
        { "CalendarUnchangedRefused", Edit::Calendar, none, [](ChainFixture &) { return QVariant(QString()); }, {}, {},
            false, none },

        // ---- WBS code ----
        { "WbsCodeWritten", Edit::WbsCode, none, [](ChainFixture &) { return QVariant(QStringLiteral("A.7")); }, {}, {},
            true, [](ChainFixture &f) { EXPECT_EQ(f.task->wbsCode(), QStringLiteral("A.7")); } },
        { "WbsCodeUnchangedRefused", Edit::WbsCode, none, [](ChainFixture &f) { return QVariant(f.task->wbsCode()); },
            {}, {}, false, none },
    };
    return cases;
}

class ValidatingChainTest : public ::testing::TestWithParam<ChainCase>
{
};

TEST_P(ValidatingChainTest, AnswersGiveTheirPlanAndUndoRestoresIt)
{
    const ChainCase &row = GetParam();
    ChainFixture f;
    row.arrange(f);
    f.plan.endUndoStep();
    const QVariant value = row.value(f);
    const PlanState before = planState(*f.plan.project);
    const int undoSteps = f.plan.undoManager->undoCount();
    f.user.user.clearRecords();
    for (int answer : row.answers) {
        if (answer < 0)
            f.user.user.enqueueRefusal();
        else
            f.user.user.enqueueAnswer(answer);
    }

    Outcome outcome;
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    runChain(f, row.edit, value, true, true, outcome.handler());
    f.plan.endUndoStep();

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.written, row.written);
    QList<int> asked;
    for (const auto &question : f.user.user.questions())
        asked.append(question.messageType);
    EXPECT_EQ(asked, row.askedTypes);
    row.expect(f);

    if (!row.written) {
        EXPECT_EQ(planState(*f.plan.project), before) << "a refusal leaves the plan as it was";
        EXPECT_EQ(f.plan.undoManager->undoCount(), undoSteps);
        EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 0);
        return;
    }
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1);
    ASSERT_EQ(f.plan.undoManager->undoCount(), undoSteps + 1) << "one undo step";
    const PlanState after = planState(*f.plan.project);
    f.plan.undoManager->undo();
    EXPECT_EQ(planState(*f.plan.project), before) << "undo";
    f.plan.undoManager->redo();
    EXPECT_EQ(planState(*f.plan.project), after) << "redo";
    f.plan.undoManager->undo();
    EXPECT_EQ(planState(*f.plan.project), before) << "undo after redo";
}

INSTANTIATE_TEST_SUITE_P(Rows, ValidatingChainTest, ::testing::ValuesIn(chainCases()),
    [](const ::testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

TEST(TaskValidatingSettersTest, AnswerGivenLaterEndsTheChainThen)
{
    ChainFixture f;
    f.user.user.setDefersAnswers(true);
    f.user.user.enqueueAnswer(1);
    Outcome outcome;
    runChain(f, Edit::Start, date(f.saturday() + 8 * Hour), true, false, outcome.handler());
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(f.user.user.pendingQuestionCount(), 1);
    EXPECT_EQ(f.user.user.answerPendingQuestions(), 1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(f.task->start(), f.saturday() + 2 * WholeDay + 8 * Hour);
}

TEST(TaskValidatingSettersTest, WithoutUndoValuesNothingIsRegisteredButTheChangeIsPosted)
{
    ChainFixture f;
    f.plan.endUndoStep();
    const int undoSteps = f.plan.undoManager->undoCount();
    NotificationRecorder recorder({ VLTaskDidChangeNotification });
    Outcome outcome;
    runChain(f, Edit::Start, date(f.next(2) + 8 * Hour), false, true, outcome.handler());
    f.plan.endUndoStep();
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(f.task->start(), f.next(2) + 8 * Hour);
    EXPECT_EQ(f.plan.undoManager->undoCount(), undoSteps);
    EXPECT_EQ(recorder.count(VLTaskDidChangeNotification), 1);
}

// Undo of an edit whose record saved the predecessor links must not list
// the links twice, whether or not the edit removed them.
TEST(TaskValidatingSettersTest, UndoingEditsOfLinkedTasksKeepsEachLinkOnce)
{
    for (Edit edit : { Edit::Start, Edit::Finish, Edit::ConstraintType }) {
        SCOPED_TRACE(columnOf(edit).toStdString());
        ChainFixture f;
        f.link(f.plan.task(1), f.task);
        f.plan.endUndoStep();
        const QVariant value = edit == Edit::Start ? date(f.next(2) + 8 * Hour)
            : edit == Edit::Finish                 ? date(f.task->finish() + WholeDay)
                                                   : QVariant(4);
        Outcome outcome;
        runChain(f, edit, value, true, false, outcome.handler());
        f.plan.endUndoStep();
        ASSERT_TRUE(outcome.written);
        for (int round = 0; round < 2; ++round) {
            f.plan.undoManager->undo();
            EXPECT_EQ(f.plan->linkCollection().numberOfLinks(), 1);
            EXPECT_EQ(f.task->predecessorLinks().size(), 1);
            f.plan.undoManager->redo();
            EXPECT_EQ(f.plan->linkCollection().numberOfLinks(), 1);
        }
    }
}

// A working day added for one task's edit goes into a base calendar that
// other tasks count with too: they must move with the edit, come back with
// its undo, and never see the day when a later question refuses.
struct SharedCalendarCase {
    const char *name;
    bool ownCalendar; // both tasks on a base calendar of their own, else on the project calendar
    Edit edit;
    bool linkBeforeEdit; // a long predecessor makes the start edit ask about links
    QList<int> answers;
    bool written;
};

void PrintTo(const SharedCalendarCase &row, std::ostream *out)
{
    *out << row.name;
}

class SharedExceptionDayTest : public ::testing::TestWithParam<SharedCalendarCase>
{
};

TEST_P(SharedExceptionDayTest, OtherTasksOnTheCalendarFollowAtOnce)
{
    const SharedCalendarCase &row = GetParam();
    ChainFixture f;
    VLTask *other = f.plan.task(3);
    if (row.ownCalendar) {
        const std::shared_ptr<VLCalendar> shared = f.newCalendar(QStringLiteral("Shared"));
        for (VLTask *on : { f.task, other }) {
            on->setCalendar(shared);
            on->calendarDidChange();
        }
    }
    // Friday and Monday; with Saturday working, Friday and Saturday.
    const VLDateTime friday = f.saturday() - WholeDay;
    other->setDuration(2 * 480);
    other->durationDidChange();
    f.constrain(other, VLConstraintType::StartNoEarlierThan, friday + 8 * Hour);
    if (row.linkBeforeEdit) {
        f.plan.task(1)->setDuration(20 * 480);
        f.plan.task(1)->durationDidChange();
        f.link(f.plan.task(1), f.task);
    }
    ASSERT_EQ(other->finish(), f.saturday() + 2 * WholeDay + 17 * Hour);
    f.plan.endUndoStep();
    const PlanState before = planState(*f.plan.project);
    for (int answer : row.answers)
        f.user.user.enqueueAnswer(answer);

    Outcome outcome;
    const VLDateTime value = row.edit == Edit::Start ? f.saturday() + 8 * Hour : f.saturday() + 12 * Hour;
    runChain(f, row.edit, date(value), true, false, outcome.handler());
    f.plan.endUndoStep();
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_EQ(outcome.written, row.written);
    if (!row.written) {
        EXPECT_EQ(other->finish(), f.saturday() + 2 * WholeDay + 17 * Hour);
        EXPECT_EQ(planState(*f.plan.project), before) << "a refusal takes the day back from every task";
        return;
    }
    EXPECT_EQ(other->finish(), f.saturday() + 17 * Hour) << "the other task counts with the new day at once";
    const PlanState after = planState(*f.plan.project);
    f.plan.undoManager->undo();
    EXPECT_EQ(other->finish(), f.saturday() + 2 * WholeDay + 17 * Hour);
    EXPECT_EQ(planState(*f.plan.project), before) << "undo";
    f.plan.undoManager->redo();
    EXPECT_EQ(planState(*f.plan.project), after) << "redo";
    f.plan.undoManager->undo();
    EXPECT_EQ(planState(*f.plan.project), before) << "undo after redo";
}

const SharedCalendarCase sharedCalendarCases[] = {
    { "StartOnOwnBaseCalendar", true, Edit::Start, false, { 2 }, true },
    { "StartOnProjectCalendar", false, Edit::Start, false, { 2, 1 }, true },
    { "FinishOnOwnBaseCalendar", true, Edit::Finish, false, { 2 }, true },
    { "FinishOnProjectCalendar", false, Edit::Finish, false, { 2, 1 }, true },
    { "RefusedLinksTakeTheDayBack", true, Edit::Start, true, { 2, 0 }, false },
};

INSTANTIATE_TEST_SUITE_P(Rows, SharedExceptionDayTest, ::testing::ValuesIn(sharedCalendarCases),
    [](const ::testing::TestParamInfo<SharedCalendarCase> &info) { return std::string(info.param.name); });

TEST(TaskValidatingSettersTest, WbsCodeOfSummaryRenumbersChildrenWithoutRecalculation)
{
    ChainFixture f;
    VLTask *summary = f.plan.addTask(QStringLiteral("Summary"));
    VLTask *child = f.plan.addTask(QStringLiteral("Child"), summary);
    f.task = summary;
    Outcome outcome;
    runChain(f, Edit::WbsCode, QStringLiteral("X"), true, false, outcome.handler());
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(child->wbsCode().startsWith(QStringLiteral("X")));
}

TEST(TaskValidatingSettersTest, EditOfBlankRowMakesItATask)
{
    ChainFixture f;
    VLTaskPtr blank = VLTask::taskWithProject(f.plan.project.get());
    f.plan->addTask(blank, f.plan->projectTask());
    f.plan->recalcProjectWithRootTask(nullptr, true);
    ASSERT_TRUE(blank->isNull());
    f.plan.endUndoStep();
    f.task = blank.get();
    Outcome outcome;
    runChain(f, Edit::Start, date(f.next(2) + 8 * Hour), true, false, outcome.handler());
    f.plan.endUndoStep();
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(blank->isNull());
    EXPECT_FALSE(blank->outlineNumber().isEmpty());
    f.plan.undoManager->undo();
    EXPECT_TRUE(blank->isNull());
}

} // namespace
