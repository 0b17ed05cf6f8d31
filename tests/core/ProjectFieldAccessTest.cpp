#include "CoreTestSupport.h"
#include "PlanCommandFixture.h"
#include "PlanStateSnapshot.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLValueChecks.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

QVariant date(VLDateTime value)
{
    return dateFromVLDateTime(value);
}



// A project starting Monday 8 January 08:00 with two scheduled tasks.
struct FieldPlan {
    TestProject fixture { 0 };
    VLProject *project = nullptr;

    FieldPlan()
    {
        project = fixture.project.get();
        project->setStartDate(jan(8, 8));
        project->setCurrentDate(jan(8, 8));
        fixture.addTask(QStringLiteral("A"), nullptr, 960);
        fixture.addTask(QStringLiteral("B"));
        project->applyTaskFilter();
        settleResumeDates(*project);
        fixture.endUndoStep();
        fixture.undoManager->removeAllActions();
    }
};

struct KeyCase {
    const QString &key;
    QVariant value;
    QVariant expected; // what valueForKey answers afterwards
    const char *actionName;
};

class ProjectKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(ProjectKeyTest, WriteReadUndoRedo)
{
    const KeyCase &item = GetParam();
    FieldPlan plan;
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    ASSERT_NE(plan.project->valueForKey(item.key), item.expected) << "the case must change the value";

    ASSERT_TRUE(plan.project->setValue(item.value, item.key, VLChange::RegisterUndo | VLChange::Notify));
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.project->valueForKey(item.key), item.expected);
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 1);
    ASSERT_EQ(plan.fixture.undoManager->undoCount(), 1);
    EXPECT_EQ(plan.fixture.undoManager->undoActionName(), VLUndoActionName(item.actionName));
    const PlanStateSnapshot after = planStateSnapshot(*plan.project);

    // The same value again is no change.
    EXPECT_FALSE(plan.project->setValue(item.value, item.key, VLChange::RegisterUndo | VLChange::Notify));
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.fixture.undoManager->undoCount(), 1);

    plan.fixture.undoManager->undo();
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
    EXPECT_EQ(plan.fixture.undoManager->redoActionName(), VLUndoActionName(item.actionName));
    plan.fixture.undoManager->redo();
    EXPECT_EQ(planStateSnapshot(*plan.project), after);
    plan.fixture.undoManager->undo();
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
}

const KeyCase keyCases[] = {
    { VLProjectNewTaskStartDateKey, 1, qint64(1), "VLUndoActionProjectValue" },
    { VLProjectDefaultTaskTypeKey, 2, qint64(2), "VLUndoActionProjectValue" },
    // The raw code (estimated days), not the options sheet's unit index.
    { VLProjectDurationFormatKey, 39, qint64(39), "VLUndoActionProjectValue" },
    { VLProjectWorkFormatKey, 3, qint64(3), "VLUndoActionProjectValue" },
    { VLProjectShowSchedulingMessagesKey, false, false, "VLUndoActionProjectValue" },
    { VLProjectSplitInProgressTasksKey, false, false, "VLUndoActionProjectValue" },
    { VLProjectHonorConstraintsKey, false, false, "VLUndoActionProjectValue" },
    { VLProjectNewTaskEstimatedKey, false, false, "VLUndoActionProjectValue" },
    { VLProjectIndicateEstimatedKey, false, false, "VLUndoActionProjectValue" },
    { VLProjectDefaultFixedCostAccrualKey, 3, qint64(3), "VLUndoActionProjectValue" },
    { VLProjectCriticalSlackLimitKey, 2, qint64(2), "VLUndoActionProjectValue" },
    // Kept at single precision: slightly above 0.1.
    { VLProjectDefaultStandardRateKey, 0.1, double(0.1f), "VLUndoActionProjectValue" },
    { VLProjectDefaultOvertimeRateKey, 0.1, 0.1, "VLUndoActionProjectValue" },
    { VLProjectStandardRateFormatKey, 3, qint64(3), "VLUndoActionProjectValue" },
    { VLProjectOvertimeRateFormatKey, 4, qint64(4), "VLUndoActionProjectValue" },
    { VLProjectCurrencySymbolKey, QStringLiteral("€"), QStringLiteral("€"), "VLUndoActionProjectCurrencySymbol" },
    { VLProjectMinutesPerDayKey, 420, qint64(420), "VLUndoActionProjectValue" },
    { VLProjectMinutesPerWeekKey, 2100, qint64(2100), "VLUndoActionProjectValue" },
    { VLProjectDaysPerMonthKey, 21, qint64(21), "VLUndoActionProjectValue" },
    { VLProjectFiscalYearStartMonthKey, 4, qint64(4), "VLUndoActionProjectValue" },
    { VLProjectNameKey, QStringLiteral("Plan"), QStringLiteral("Plan"), "VLUndoActionProjectValue" },
    { VLProjectTitleKey, QStringLiteral("Bridge"), QStringLiteral("Bridge"), "VLUndoActionProjectTitle" },
    { VLProjectSubjectKey, QStringLiteral("Steel"), QStringLiteral("Steel"), "VLUndoActionProjectSubject" },
    { VLProjectCompanyKey, QStringLiteral("Acme"), QStringLiteral("Acme"), "VLUndoActionProjectCompany" },
    { VLProjectManagerKey, QStringLiteral("Ann"), QStringLiteral("Ann"), "VLUndoActionProjectManager" },
    { VLProjectAuthorKey, QStringLiteral("Bo"), QStringLiteral("Bo"), "VLUndoActionProjectAuthor" },
    { VLProjectStartDateKey, date(jan(9, 8)), date(jan(9, 8)), "VLUndoActionProjectStartDate" },
    { VLProjectFinishDateKey, date(makeDate(2024, 2, 1)), date(makeDate(2024, 2, 1)), "VLUndoActionProjectFinishDate" },
    { VLProjectCurrentDateKey, date(jan(10)), date(jan(10)), "VLUndoActionProjectCurrentDate" },
    { VLProjectStatusDateKey, date(jan(12, 17)), date(jan(12, 17)), "VLUndoActionProjectStatusDate" },
    { VLProjectCalendarUIDKey, 1, qint64(1), "VLUndoActionProjectCalendarIndex" },
    { VLProjectCurrentBaselineKey, 3, qint64(3), "VLUndoActionProjectBaselineIndex" },
    { VLProjectBudgetKey, 1000.5, 1000.5, "VLUndoActionProjectCostBudget" },
    { VLProjectWorkBudgetKey, 4800.0, 4800.0, "VLUndoActionProjectWorkBudget" },
    { VLProjectDatesHaveKey, true, true, "VLUndoActionDatesHaveTime" },
};

INSTANTIATE_TEST_SUITE_P(EveryKey, ProjectKeyTest, ::testing::ValuesIn(keyCases),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return info.param.key.toStdString(); });

TEST(ProjectFieldAccessTest, TheKeyTableCoversExactlyItsKeys)
{
    FieldPlan plan;
    EXPECT_EQ(std::size(keyCases), size_t(35));
    EXPECT_EQ(projectFieldKeys().size(), 35);
    // Only the texts and the status date may read as none.
    for (const QString &key : projectFieldKeys()) {
        EXPECT_TRUE(plan.project->valueForKey(key).isValid()
            || VLValueChecks(plan.project->options()).isValidValue(QVariant(), key, nullptr))
            << qPrintable(key);
    }
    // Property names and keys outside the table read null and write nothing.
    for (const QString &key : { QStringLiteral("name"), VLProjectNewTasksEffortDrivenKey, QString() }) {
        EXPECT_FALSE(plan.project->valueForKey(key).isValid()) << qPrintable(key);
        EXPECT_FALSE(plan.project->setValue(QStringLiteral("x"), key, VLChange::RegisterUndo | VLChange::Notify))
            << qPrintable(key);
    }
    plan.fixture.endUndoStep();
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());
}

TEST(ProjectFieldAccessTest, RefusedAndUnchangedValuesLeaveNoTrace)
{
    FieldPlan plan;
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    const struct {
        const char *name;
        const QString &key;
        QVariant value;
    } refusals[] = {
        { "CurrentTitle", VLProjectTitleKey, plan.project->info().title() },
        { "NoFinish", VLProjectFinishDateKey, QVariant() },
        { "InvalidDateObject", VLProjectStartDateKey, QDateTime() },
        { "NoMinutesPerDay", VLProjectMinutesPerDayKey, QVariant() },
        { "BaselineOutOfRange", VLProjectCurrentBaselineKey, 11 },
        { "NegativeBaseline", VLProjectCurrentBaselineKey, -1 },
        { "NoSuchCalendar", VLProjectCalendarUIDKey, 99 },
        { "SameStart", VLProjectStartDateKey, date(jan(8, 8)) },
    };
    for (const auto &refusal : refusals)
        EXPECT_FALSE(plan.project->setValue(refusal.value, refusal.key, VLChange::RegisterUndo | VLChange::Notify))
            << refusal.name;
    plan.fixture.endUndoStep();
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 0);
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
}

TEST(ProjectFieldAccessTest, NoTextIsUnequalToItselfAndTheSummaryFollowsTheTitle)
{
    FieldPlan plan;
    plan.project->setTitle(QString());
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    EXPECT_TRUE(plan.project->setValue(QVariant(), VLProjectTitleKey, VLChange::RegisterUndo | VLChange::Notify));
    plan.fixture.endUndoStep();
    EXPECT_TRUE(plan.fixture.undoManager->canUndo());
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 1);

    EXPECT_TRUE(plan.project->setValue(QStringLiteral("Bridge"), VLProjectTitleKey, VLChange::None));
    EXPECT_EQ(plan.project->projectTask()->name(), QStringLiteral("Bridge"));
    // An empty text is a value of its own, stored as given.
    EXPECT_TRUE(plan.project->setValue(QString(""), VLProjectTitleKey, VLChange::None));
    EXPECT_EQ(plan.project->valueForKey(VLProjectTitleKey), QVariant(QString("")));
}

TEST(ProjectFieldAccessTest, StatusDateTakesNoDate)
{
    FieldPlan plan;
    ASSERT_TRUE(plan.project->setValue(date(jan(12, 17)), VLProjectStatusDateKey, VLChange::None));
    EXPECT_TRUE(plan.project->setValue(QVariant(), VLProjectStatusDateKey, VLChange::RegisterUndo | VLChange::Notify));
    EXPECT_EQ(plan.project->info().statusDate(), nullDate);
    EXPECT_FALSE(plan.project->valueForKey(VLProjectStatusDateKey).isValid());
    plan.fixture.endUndoStep();
    plan.fixture.undoManager->undo();
    EXPECT_EQ(plan.project->info().statusDate(), jan(12, 17));
}

// A date that had no value must come back as none, although typing none is
// refused for it: otherwise the undo step would change nothing.
TEST(ProjectFieldAccessTest, UndoBringsBackADateThatWasNone)
{
    FieldPlan plan;
    plan.project->setCurrentDate(nullDate);
    ASSERT_FALSE(plan.project->valueForKey(VLProjectCurrentDateKey).isValid());
    const PlanStateSnapshot before = planStateSnapshot(*plan.project);
    ASSERT_TRUE(
        plan.project->setValue(date(jan(10)), VLProjectCurrentDateKey, VLChange::RegisterUndo | VLChange::Notify));
    plan.fixture.endUndoStep();
    const PlanStateSnapshot after = planStateSnapshot(*plan.project);

    plan.fixture.undoManager->undo();
    EXPECT_EQ(plan.project->currentDate(), nullDate);
    EXPECT_EQ(planStateSnapshot(*plan.project), before);
    plan.fixture.undoManager->redo();
    EXPECT_EQ(planStateSnapshot(*plan.project), after);
}

TEST(ProjectFieldAccessTest, TheFlagsAloneDecideAboutUndoAndNotification)
{
    FieldPlan plan;
    plan.project->modes().setRegisterUndo(false);
    plan.project->modes().setNotify(false);
    NotificationRecorder recorder({ VLProjectInfoDidChangeNotification });
    EXPECT_TRUE(
        plan.project->setValue(QStringLiteral("Ann"), VLProjectManagerKey, VLChange::RegisterUndo | VLChange::Notify));
    plan.fixture.endUndoStep();
    EXPECT_TRUE(plan.fixture.undoManager->canUndo());
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 1);

    EXPECT_TRUE(plan.project->setValue(QStringLiteral("Bo"), VLProjectManagerKey, VLChange::None));
    plan.fixture.endUndoStep();
    EXPECT_EQ(plan.fixture.undoManager->undoCount(), 1);
    EXPECT_EQ(recorder.count(VLProjectInfoDidChangeNotification), 1);
}

// ---- Validators ----

// Switches the default locale for one test.
struct ScopedLocale {
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(previous); }
    QLocale previous;
};

struct ValidatorCase {
    const char *name;
    bool (VLValueChecks::*validator)(const QVariant &, QString *) const;
    QLocale::Language language;
    QVariant value;
    const char *refusal; // none: accepted
};

class ProjectValidatorTest : public ::testing::TestWithParam<ValidatorCase>
{
};

TEST_P(ProjectValidatorTest, AcceptsOrNamesTheReason)
{
    const ValidatorCase &item = GetParam();
    ScopedLocale locale(
        QLocale(item.language, item.language == QLocale::German ? QLocale::Germany : QLocale::UnitedStates));
    FieldPlan plan;
    plan.project->setCurrencySymbol(QStringLiteral("€"));
    QString error = QStringLiteral("untouched");
    const bool accepted = (VLValueChecks(plan.project->options()).*item.validator)(item.value, &error);
    EXPECT_EQ(accepted, item.refusal == nullptr);
    EXPECT_EQ(error, item.refusal ? VLErrorText(item.refusal) : QStringLiteral("untouched"));
    // Without a place for the text the answer is the same.
    EXPECT_EQ((VLValueChecks(plan.project->options()).*item.validator)(item.value, nullptr), accepted);
}

constexpr auto english = QLocale::English;
constexpr auto german = QLocale::German;

const ValidatorCase validatorCases[] = {
    { "DurationEmpty", &VLValueChecks::isValidDurationValue, english, QString(""), "ValueNotEmpty" },
    { "DurationNone", &VLValueChecks::isValidDurationValue, english, QVariant(), "ValueNotEmpty" },
    { "DurationNumberObject", &VLValueChecks::isValidDurationValue, english, 5, "ValueNotEmpty" },
    { "DurationLetters", &VLValueChecks::isValidDurationValue, english, QStringLiteral("abc"), "ValueNotNumber" },
    { "DurationNegative", &VLValueChecks::isValidDurationValue, english, QStringLiteral("-1"),
        "ValueGreaterOrEqualThanZero" },
    { "DurationWithUnit", &VLValueChecks::isValidDurationValue, english, QStringLiteral("12 days"), nullptr },
    { "DurationDecimalComma", &VLValueChecks::isValidDurationValue, german, QStringLiteral("1,5"), nullptr },
    { "DurationGroupingDot", &VLValueChecks::isValidDurationValue, german, QStringLiteral("1.000"), nullptr },
    { "WorkZero", &VLValueChecks::isValidWorkValue, english, 0, nullptr },
    { "WorkNegativeNumber", &VLValueChecks::isValidWorkValue, english, -0.5, "ValueGreaterOrEqualThanZero" },
    { "WorkNone", &VLValueChecks::isValidWorkValue, english, QVariant(), "ValueNotEmpty" },
    { "WorkList", &VLValueChecks::isValidWorkValue, english, QStringList { QStringLiteral("1") }, "ValueNotEmpty" },
    { "WorkEmptyText", &VLValueChecks::isValidWorkValue, english, QString(""), "ValueNotEmpty" },
    { "WorkText", &VLValueChecks::isValidWorkValue, english, QStringLiteral("8h"), nullptr },
    { "WorkNegativeText", &VLValueChecks::isValidWorkValue, english, QStringLiteral("-8h"),
        "ValueGreaterOrEqualThanZero" },
    { "WorkLetters", &VLValueChecks::isValidWorkValue, english, QStringLiteral("h"), "ValueNotNumber" },
    { "CurrencyNumber", &VLValueChecks::isValidCurrencyValue, english, 12.5, nullptr },
    { "CurrencyText", &VLValueChecks::isValidCurrencyValue, english, QStringLiteral("12.5"), "ValueNotEmpty" },
    { "CurrencyNone", &VLValueChecks::isValidCurrencyValue, english, QVariant(), "ValueNotEmpty" },
    { "RateWithSymbol", &VLValueChecks::isValidRateValue, german, QStringLiteral("€ 12,50"), nullptr },
    { "RateNegative", &VLValueChecks::isValidRateValue, english, QStringLiteral("-3"), nullptr },
    { "RateEmpty", &VLValueChecks::isValidRateValue, english, QString(""), "ValueNotEmpty" },
    { "RateNumberObject", &VLValueChecks::isValidRateValue, english, 3, "ValueNotEmpty" },
    { "RateLetters", &VLValueChecks::isValidRateValue, english, QStringLiteral("abc/h"), "ValueNotNumber" },
};

INSTANTIATE_TEST_SUITE_P(Values, ProjectValidatorTest, ::testing::ValuesIn(validatorCases),
    [](const ::testing::TestParamInfo<ValidatorCase> &info) { return std::string(info.param.name); });

TEST(ProjectFieldAccessTest, IsValidValueNeedsAValueExceptForTextsAndTheStatusDate)
{
    FieldPlan plan;
    for (const QString &key : projectFieldKeys()) {
        const bool takesNone = key == VLProjectStatusDateKey || key == VLProjectNameKey || key == VLProjectTitleKey
            || key == VLProjectSubjectKey || key == VLProjectCompanyKey || key == VLProjectManagerKey
            || key == VLProjectAuthorKey;
        EXPECT_EQ(VLValueChecks(plan.project->options()).isValidValue(QVariant(), key, nullptr), takesNone)
            << qPrintable(key);
        EXPECT_TRUE(VLValueChecks(plan.project->options()).isValidValue(plan.project->valueForKey(key), key, nullptr)
            || !takesNone);
    }
}

// ---- Row cache and merging ----

TEST(ProjectFieldAccessTest, TaskGuidForRow)
{
    FieldPlan plan;
    plan.project->setShowsProjectSummary(false);
    plan.project->applyTaskFilter();
    EXPECT_EQ(plan.project->outline()._taskGuidForRow(1), plan.project->outline().taskAtRow(1)->guid());
    EXPECT_EQ(plan.project->outline()._taskGuidForRow(1), plan.project->outline().taskAtRow(1)->guid());
    EXPECT_EQ(plan.project->outline()._taskGuidForRow(0), plan.project->outline().taskAtRow(0)->guid());
    EXPECT_TRUE(plan.project->outline()._taskGuidForRow(99).isEmpty());
}

TEST(ProjectFieldAccessTest, InsertProjectTakesEverythingOverUnderFreshNamesAndIdentifiers)
{
    FieldPlan plan;
    VLProject *project = plan.project;
    project->setShowsProjectSummary(false);
    project->applyTaskFilter();
    const auto addResource = [](VLProject *owner, const QString &name) {
        auto resource = VLResource::resourceWithProject(owner);
        resource->setName(name);
        owner->addResource(resource);
        return resource;
    };
    addResource(project, QStringLiteral("Rita"));
    const QString standardName = project->calendarList().calendarAtIndex(0)->name();
    project->modes().setRegisterUndo(false);
    // The first renaming is taken already.
    auto taken
        = VLCalendar::calendarBasedOn(*project->calendarList().calendarAtIndex(0), standardName + QStringLiteral("-1"));
    taken->setProject(project);
    taken->setUID(project->newCalendarUID());
    project->addCalendar(taken);
    const qint64 calendarsBefore = project->calendarCount();

    plan.fixture.endUndoStep();
    plan.fixture.undoManager->removeAllActions();

    TestProject other(2, false);
    addResource(other.project.get(), QStringLiteral("Rita"));
    addResource(other.project.get(), QStringLiteral("Carl"));
    const qint64 incomingCalendars = other->calendarCount();
    ASSERT_NE(other->calendarList().calendarWithName(standardName), nullptr);

    const qint64 tasksBefore = project->outline().numberOfTasks();
    project->insertProject(*other.project, 0);

    EXPECT_FALSE(project->modes().registerUndo());
    EXPECT_TRUE(project->modes().notify());
    EXPECT_EQ(project->calendarCount(), calendarsBefore + incomingCalendars);
    EXPECT_NE(project->calendarList().calendarWithName(standardName + QStringLiteral("-2")), nullptr);
    EXPECT_EQ(project->calendarList().calendarWithName(standardName + QStringLiteral("-3")), nullptr);
    QSet<qint64> calendarUids;
    for (const auto &calendar : project->calendars())
        calendarUids.insert(calendar->uid());
    EXPECT_EQ(calendarUids.size(), project->calendarCount());
    EXPECT_NE(project->resourceList().resourceWithName(QStringLiteral("Rita-1")), nullptr);
    EXPECT_NE(project->resourceList().resourceWithName(QStringLiteral("Carl")), nullptr);
    EXPECT_NE(project->resourceList().resourceAtIndex(0)->uid(), project->resourceList().resourceAtIndex(1)->uid());
    // The other plan's summary and two tasks come in behind the first row.
    EXPECT_EQ(project->outline().numberOfTasks(), tasksBefore + 3);
    QSet<quint64> taskUids;
    for (const VLTaskPtr &task : project->tasks()) {
        taskUids.insert(task->uid());
        EXPECT_EQ(task->project(), project);
    }
    EXPECT_EQ(taskUids.size(), project->outline().numberOfTasks());
    EXPECT_EQ(other->outline().numberOfTasks(), 0);
    EXPECT_FALSE(plan.fixture.undoManager->canUndo());
}

} // namespace
