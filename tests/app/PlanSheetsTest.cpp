// The sheets of the plan, reached as a user reaches them: the tests' own plan
// opened as File > Open opens it, the command chosen from the window's menu
// or a table's row menu, values put into the sheet's controls, and the
// result read back through the plan and its undo. OK hands one change to
// the plan (one undo step that brings the plan back exactly), Cancel leaves
// it alone, and a refused value keeps the sheet open with the reason beside
// the field.
#include "DocumentTestSupport.h"
#include "SheetRefusal.h"
#include "SheetsWindow.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLNetworkView.h"
#include "VLDatePicker.h"
#include "VLDeleteWarningController.h"
#include "VLDateTime.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLPopoverTextView.h"
#include "VLReplaceResourceAssignmentSheetController.h"
#include "VLResource.h"
#include "VLSaveBaselineController.h"
#include "VLSheetController.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUpdateProjectController.h"
#include "VLUpdateTaskController.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

// What the sheets change of a plan, task by task: dates, progress,
// constraints, baselines, and the resources of the assignments.
std::string sheetsPlanState(const VLProject &plan)
{
    QStringList lines = planSnapshot(plan);
    for (const auto &task : plan.tasks()) {
        QString line = QStringLiteral("%1 | %2%% | %3 - %4 | %5 / %6 | %7 %8 |")
                           .arg(task->name())
                           .arg(task->percentComplete())
                           .arg(task->actualStart())
                           .arg(task->actualFinish())
                           .arg(task->actualDuration())
                           .arg(task->remainingDuration())
                           .arg(int(task->constraintType()))
                           .arg(task->constraintDate());
        for (quint64 index = 0; index <= 10; ++index) {
            // An empty slot is no baseline.
            const VLBaseline *baseline = task->existingBaselineAtIndex(index);
            if (baseline && (baseline->saved() != nullDate || baseline->start() != nullDate))
                line += QStringLiteral(" b%1 %2-%3@%4").arg(index).arg(baseline->start()).arg(baseline->finish()).arg(baseline->saved());
        }
        for (const auto &assignment : task->assignments())
            line += QStringLiteral(" [%1]").arg(assignment->resource() ? assignment->resource()->name() : QString());
        lines << line;
    }
    for (const auto &resource : plan.resources())
        lines << resource->name();
    return lines.join(u'\n').toStdString();
}


QDateTime sheetsDate(int day, int hour)
{
    return QDateTime(QDate(2003, 1, day), QTime(hour, 0), Qt::UTC);
}

enum class SheetEnd { OK, Cancel };

} // namespace

#define FIXTURE_WINDOW(w)                                                                                              \
    SheetsWindow w;                                                                                                    \
    ASSERT_TRUE(w.openFixture())

TEST(PlanSheets, UpdateProjectHandsOneChangeOrNone)
{
    struct Case {
        const char *name;
        const char *action; // radio button chosen
        QDateTime date;
        SheetEnd end;
        bool changes;
        const char *refusal; // the VLErrorStrings key of the reason, or none
        int afterFinish = -1; // minutes after the plan's finish, in place of the date
    };
    const Case cases[] = {
        { "complete through 9 January", "completeThrough", sheetsDate(9, 17), SheetEnd::OK, true, nullptr },
        { "reschedule after 8 January", "rescheduleAfter", sheetsDate(8, 12), SheetEnd::OK, true, nullptr },
        { "cancelled", "completeThrough", sheetsDate(9, 17), SheetEnd::Cancel, false, nullptr },
        { "before the plan's start", "completeThrough", sheetsDate(6, 17), SheetEnd::OK, false, "ValueGreaterThanOrEqualValue" },
        { "no date", "completeThrough", QDateTime(), SheetEnd::OK, false, "ValueNotEmpty" },
        { "the plan's finish", "completeThrough", QDateTime(), SheetEnd::OK, true, nullptr, 0 },
        { "a minute after the plan's finish", "completeThrough", QDateTime(), SheetEnd::OK, false,
            "ValueSmallerThanOrEqualValue", 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FIXTURE_WINDOW(w);
        // Half of "Related Task 1a" done: rescheduling moves its rest.
        if (QString::fromLatin1(c.action) == QLatin1String("rescheduleAfter")) {
            taskNamed(w.plan(), QStringLiteral("Related Task 1a"))->setValue(qint64(50), VLTaskPercentComplete, VLChange::RegisterUndo, nullptr);
            w.endEvent();
        }
        const std::string before = sheetsPlanState(w.plan());
        w.chooseMenuItem("VLMenuUpdateProject");
        auto *sheet = w.sheet<VLUpdateProjectController>("VLUpdateProject");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->parentWidget(), w.window->window());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        // Nothing selected: the whole plan.
        EXPECT_TRUE(w.control<QRadioButton>(sheet, "entireProject")->isChecked());
        EXPECT_FALSE(w.control<QRadioButton>(sheet, "selectedTasks")->isEnabled());
        w.control<QRadioButton>(sheet, c.action)->click();
        const QDateTime date = c.afterFinish < 0 ? c.date : dateFromVLDateTime(w.plan().finishDate() + c.afterFinish);
        w.control<VLDatePicker>(sheet, "date")->setObjectValue(date);
        w.click(c.end == SheetEnd::OK ? sheet->okButton() : sheet->cancelButton());
        if (c.refusal) {
            ASSERT_EQ(w.sheet<VLUpdateProjectController>("VLUpdateProject"), sheet) << "stays open";
            const QString reason = VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(c.refusal));
            EXPECT_TRUE(sheetRefusalShown().startsWith(reason.left(reason.indexOf(u'%')))) << qPrintable(sheetRefusalShown());
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            w.click(sheet->cancelButton());
        }
        EXPECT_FALSE(w.sheet<VLUpdateProjectController>("VLUpdateProject"));
        if (!c.changes) {
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            continue;
        }
        EXPECT_NE(sheetsPlanState(w.plan()), before);
        w.undo();
        EXPECT_EQ(sheetsPlanState(w.plan()), before) << "one undo step brings the plan back";
    }
}

TEST(PlanSheets, UpdateProjectStartsAtFiveOnTheStatusDate)
{
    FIXTURE_WINDOW(w);
    const VLDateTime status = makeDate(2003, 1, 8) + 10 * 60 + 30;
    w.plan().setValue(dateFromVLDateTime(status), VLProjectStatusDateKey, VLChange::None);
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
    w.selectEntries({ task });
    w.chooseMenuItem("VLMenuUpdateProject");
    auto *sheet = w.sheet<VLUpdateProjectController>("VLUpdateProject");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(w.control<VLDatePicker>(sheet, "date")->objectValue().toDateTime(), sheetsDate(8, 17));
    // The selected task alone is updated.
    auto *selected = w.control<QRadioButton>(sheet, "selectedTasks");
    ASSERT_TRUE(selected->isEnabled());
    selected->click();
    w.click(sheet->okButton());
    EXPECT_EQ(task->percentComplete(), 100);
    EXPECT_EQ(taskNamed(w.plan(), QStringLiteral("Related Task 2a"))->percentComplete(), 0);
}

TEST(PlanSheets, UpdateTasksAppliesTheFilledFieldsOnly)
{
    struct Case {
        const char *name;
        int percent; // -1 leaves it empty
        const char *actualDuration;
        SheetEnd end;
        bool changes;
        bool refused;
    };
    const Case cases[] = {
        { "half complete", 50, "", SheetEnd::OK, true, false },
        { "3 without a unit is three days", -1, "3", SheetEnd::OK, true, false },
        { "nothing filled", -1, "", SheetEnd::OK, false, false },
        { "cancelled", 50, "", SheetEnd::Cancel, false, false },
        { "no duration", -1, "soon", SheetEnd::OK, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FIXTURE_WINDOW(w);
        VLTask *summary = taskNamed(w.plan(), QStringLiteral("Task Relationships"));
        VLTask *first = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
        VLTask *second = taskNamed(w.plan(), QStringLiteral("Related Task 2a"));
        w.selectEntries({ summary, first, second });
        const std::string before = sheetsPlanState(w.plan());
        w.chooseMenuItem("VLMenuUpdateTasks");
        auto *sheet = w.sheet<VLUpdateTaskController>("VLUpdateTask");
        ASSERT_TRUE(sheet);
        auto *percent = w.control<QSpinBox>(sheet, "percentComplete");
        auto *duration = w.control<QAbstractSpinBox>(sheet, "actualDuration");
        // Every field starts empty.
        EXPECT_EQ(percent->text().trimmed(), QString());
        EXPECT_TRUE(duration->text().isEmpty());
        EXPECT_TRUE(w.control<VLDatePicker>(sheet, "actualStart")->objectValue().isNull());
        if (c.percent >= 0)
            percent->setValue(c.percent);
        duration->setFocus();
        QTest::keyClicks(duration, QString::fromLatin1(c.actualDuration));
        if (QString::fromLatin1(c.actualDuration) == QLatin1String("3")) {
            // The text takes its unit when the field is left.
            QTest::keyClick(duration, Qt::Key_Tab);
            EXPECT_EQ(duration->text(), VLTask::durationStringValue(3 * 480, VLDurationFormat::Days, &w.plan()));
        }
        w.click(c.end == SheetEnd::OK ? sheet->okButton() : sheet->cancelButton());
        if (c.refused) {
            EXPECT_EQ(w.sheet<VLUpdateTaskController>("VLUpdateTask"), sheet) << "stays open";
            EXPECT_FALSE(sheetRefusalShown().isEmpty());
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            w.click(sheet->cancelButton());
            continue;
        }
        EXPECT_FALSE(w.sheet<VLUpdateTaskController>("VLUpdateTask"));
        if (!c.changes) {
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            continue;
        }
        if (c.percent >= 0) {
            EXPECT_EQ(first->percentComplete(), c.percent);
            EXPECT_EQ(second->percentComplete(), c.percent);
        } else {
            EXPECT_EQ(first->actualDuration(), 3 * 480);
        }
        w.undo();
        EXPECT_EQ(sheetsPlanState(w.plan()), before) << "one undo step brings the plan back";
    }
}

// The arrows of a duration step one unit of its text, days while empty;
// the empty pickers start at 08:00 and 17:00 of the plan's current date.
TEST(PlanSheets, UpdateTasksFieldsStepAndStartWhereTheDayWorks)
{
    FIXTURE_WINDOW(w);
    w.selectEntries({ taskNamed(w.plan(), QStringLiteral("Related Task 1a")) });
    w.chooseMenuItem("VLMenuUpdateTasks");
    auto *sheet = w.sheet<VLUpdateTaskController>("VLUpdateTask");
    ASSERT_TRUE(sheet);
    auto *remaining = w.control<QAbstractSpinBox>(sheet, "remainingDuration");
    remaining->setFocus();
    QTest::keyClick(remaining, Qt::Key_Up);
    QTest::keyClick(remaining, Qt::Key_Up);
    EXPECT_EQ(remaining->text(), VLTask::durationStringValue(2 * 480, VLDurationFormat::Days, &w.plan()));
    QTest::keyClick(remaining, Qt::Key_Down);
    EXPECT_EQ(remaining->text(), VLTask::durationStringValue(480, VLDurationFormat::Days, &w.plan()));
    const VLDateTime today = stripTime(w.plan().currentDate());
    EXPECT_EQ(w.control<VLDatePicker>(sheet, "actualStart")->defaultDate(), dateFromVLDateTime(today + 480));
    EXPECT_EQ(w.control<VLDatePicker>(sheet, "actualFinish")->defaultDate(), dateFromVLDateTime(today + 1020));
    w.click(sheet->cancelButton());
}

TEST(PlanSheets, SaveBaselineSavesOrCopiesInOneStep)
{
    struct Case {
        const char *name;
        bool interim;
        int copyFrom; // row of the copy-from list; -1 keeps the first
        bool selectedOnly;
        SheetEnd end;
        bool changes;
    };
    const Case cases[] = {
        { "baseline 0 of the plan", false, -1, false, SheetEnd::OK, true },
        { "baseline 0 of the selected task", false, -1, true, SheetEnd::OK, true },
        { "baseline 0 into baseline 1", true, -1, false, SheetEnd::OK, true },
        { "cancelled", false, -1, false, SheetEnd::Cancel, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FIXTURE_WINDOW(w);
        VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 1a"));
        VLTask *other = taskNamed(w.plan(), QStringLiteral("Related Task 2a"));
        if (c.interim) {
            w.plan().saveBaseline(0);
            w.endEvent();
        }
        w.selectEntries({ task });
        const std::string before = sheetsPlanState(w.plan());
        w.chooseMenuItem("VLMenuSaveBaseline");
        auto *sheet = w.sheet<VLSaveBaselineController>("VLSaveBaseline");
        ASSERT_TRUE(sheet);
        auto *saveTo = w.control<QComboBox>(sheet, "saveTo");
        auto *copyFrom = w.control<QComboBox>(sheet, "copyFrom");
        auto *copyTo = w.control<QComboBox>(sheet, "copyTo");
        EXPECT_EQ(VLSaveBaselineController::baselineNumbers(saveTo), QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
        EXPECT_EQ(VLSaveBaselineController::baselineNumbers(copyTo), QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
        EXPECT_TRUE(saveTo->isEnabled());
        EXPECT_FALSE(copyFrom->isEnabled());
        if (c.interim)
            w.control<QRadioButton>(sheet, "copyBaseline")->click();
        if (c.selectedOnly)
            w.control<QRadioButton>(sheet, "selectedTasks")->click();
        w.click(c.end == SheetEnd::OK ? sheet->okButton() : sheet->cancelButton());
        EXPECT_FALSE(w.sheet<VLSaveBaselineController>("VLSaveBaseline"));
        if (!c.changes) {
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            continue;
        }
        const quint64 target = c.interim ? 1 : 0;
        const VLBaseline *saved = task->existingBaselineAtIndex(target);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->start(), task->start());
        const VLBaseline *untouched = other->existingBaselineAtIndex(target);
        EXPECT_EQ(untouched && untouched->start() != nullDate, !c.selectedOnly);
        w.undo();
        EXPECT_EQ(sheetsPlanState(w.plan()), before) << "one undo step brings the plan back";
    }
}

TEST(PlanSheets, SaveBaselineCopyToListLeavesOutTheSource)
{
    FIXTURE_WINDOW(w);
    w.chooseMenuItem("VLMenuSaveBaseline");
    auto *sheet = w.sheet<VLSaveBaselineController>("VLSaveBaseline");
    ASSERT_TRUE(sheet);
    w.control<QRadioButton>(sheet, "copyBaseline")->click();
    auto *copyFrom = w.control<QComboBox>(sheet, "copyFrom");
    auto *copyTo = w.control<QComboBox>(sheet, "copyTo");
    // Baseline 3: after baseline 0 and its separator, the fourth item.
    const int third = copyFrom->findData(3);
    ASSERT_GE(third, 0);
    copyFrom->setCurrentIndex(third);
    emit copyFrom->activated(third);
    EXPECT_EQ(VLSaveBaselineController::baselineNumbers(copyTo), QList<int>({ 0, 1, 2, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ(copyTo->currentData().toInt(), 0);
    EXPECT_TRUE(copyTo->itemData(1).isNull()) << "a separator follows baseline 0";
    // Back to a baseline: the scope starts again from the whole plan.
    EXPECT_FALSE(w.control<QRadioButton>(sheet, "selectedTasks")->isEnabled());
    w.control<QRadioButton>(sheet, "saveBaseline")->click();
    EXPECT_TRUE(w.control<QRadioButton>(sheet, "entireProject")->isChecked());
    w.click(sheet->cancelButton());
}

namespace {

QAction *sheetsRowMenuItem(SheetsWindow &w, const char *action)
{
    auto *table = dynamic_cast<VLTableView *>(w.grid());
    return findMenuItemForAction(table ? table->entryMenu() : nullptr, QString::fromLatin1(action));
}

// Chooses the command from the rows' menu of the current view's table; false
// when it is missing or disabled.
bool sheetsChooseRowMenuItem(SheetsWindow &w, const char *action)
{
    QAction *item = sheetsRowMenuItem(w, action);
    if (!item || !item->isEnabled())
        return false;
    item->trigger();
    QCoreApplication::processEvents();
    return true;
}

} // namespace

TEST(PlanSheets, ReplaceResourceOffersFreeResourcesOfTheKind)
{
    struct Case {
        const char *name;
        bool thirdResource; // a resource not yet assigned to the task
        const char *typed; // into the second box
        SheetEnd end;
        bool changes;
    };
    const Case cases[] = {
        { "typed in another case", true, "third resource", SheetEnd::OK, true },
        { "the beginning typed completes the name", true, "thI", SheetEnd::OK, true },
        { "cancelled", true, "Third Resource", SheetEnd::Cancel, false },
        { "a name of no candidate", true, "Nobody", SheetEnd::OK, false },
        { "no candidate at all", false, "", SheetEnd::OK, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FIXTURE_WINDOW(w);
        if (c.thirdResource) {
            w.plan().createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Third Resource"));
            w.endEvent();
        }
        VLTask *task = taskNamed(w.plan(), QStringLiteral("Second Task"));
        w.selectEntries({ task });
        const std::string before = sheetsPlanState(w.plan());
        ASSERT_TRUE(sheetsChooseRowMenuItem(w, "taskReplaceResource"));
        auto *sheet = w.sheet<VLReplaceResourceAssignmentSheetController>("VLReplaceResourceAssignmentSheet");
        ASSERT_TRUE(sheet);
        QTest::qWait(0);
        auto *first = w.control<QComboBox>(sheet, "replaceResource");
        auto *second = w.control<QComboBox>(sheet, "newResource");
        EXPECT_EQ(first->currentText(), QStringLiteral("First Resource"));
        EXPECT_EQ(first->count(), 2);
        EXPECT_FALSE(sheet->okButton()->isEnabled());
        if (!c.thirdResource) {
            // Both of the plan's resources are assigned already.
            EXPECT_TRUE(sheet->resourcesForReplace().isEmpty());
            // The sheet says so once it is on screen, a turn of the event loop or more after it opens.
            EXPECT_TRUE(QTest::qWaitFor([] { return !sheetRefusalShown().isEmpty(); }, 2000));
        }
        second->setFocus();
        QTest::keyClicks(second->lineEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(sheet->okButton()->isEnabled(), c.changes || c.end == SheetEnd::Cancel);
        QTest::keyClick(second->lineEdit(), Qt::Key_Tab);
        if (!c.changes && c.end == SheetEnd::OK && *c.typed)
            EXPECT_FALSE(sheetRefusalShown().isEmpty()) << "a name of no candidate cannot be left";
        w.click(c.end == SheetEnd::OK && c.changes ? sheet->okButton() : sheet->cancelButton());
        EXPECT_FALSE(w.sheet<VLReplaceResourceAssignmentSheetController>("VLReplaceResourceAssignmentSheet"));
        if (!c.changes) {
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            continue;
        }
        QStringList resources;
        for (const auto &assignment : task->assignments())
            resources << assignment->resource()->name();
        EXPECT_TRUE(resources.contains(QStringLiteral("Third Resource")));
        EXPECT_FALSE(resources.contains(QStringLiteral("First Resource")));
        w.undo();
        EXPECT_EQ(sheetsPlanState(w.plan()), before) << "one undo step brings the plan back";
    }
}

// Deleting resources that have assignments asks resource by resource; the
// check box answers for the rest. No ends the questions and deletes
// nothing.
TEST(PlanSheets, DeleteWarningAsksPerResourceInUse)
{
    struct Case {
        const char *name;
        int resources; // the first n of the plan's two, both assigned
        QList<int> answers; // 1 Yes, 2 Yes for all, 3 No, 4 No for all
        int questions;
        int removed;
    };
    const Case cases[] = {
        { "one, yes", 1, { 1 }, 1, 1 },
        { "one, no", 1, { 3 }, 1, 0 },
        { "two, yes for all", 2, { 2 }, 1, 2 },
        { "two, yes then no", 2, { 1, 3 }, 2, 0 },
        { "two, yes twice", 2, { 1, 1 }, 2, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FIXTURE_WINDOW(w);
        w.choose(VLResourceSheetViewName);
        QList<const VLEntry *> chosen;
        for (const auto &resource : w.plan().resources()) {
            if (!resource->name().isEmpty() && chosen.size() < c.resources)
                chosen.append(resource.get());
        }
        ASSERT_EQ(chosen.size(), c.resources);
        const qsizetype count = w.plan().resources().size();
        w.selectEntries(chosen);
        const std::string before = sheetsPlanState(w.plan());
        ASSERT_TRUE(sheetsChooseRowMenuItem(w, "deleteItem"));
        int asked = 0;
        for (const int answer : c.answers) {
            QCoreApplication::processEvents();
            auto *sheet = w.sheet<VLDeleteWarningController>("VLDeleteWarningSheet");
            ASSERT_TRUE(sheet) << "question " << asked + 1;
            ++asked;
            EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
            EXPECT_EQ(sheet->multiple(), c.resources > 1);
            EXPECT_TRUE(sheet->title().contains(QStringLiteral("Resource")));
            if (answer == 2 || answer == 4)
                sheet->forAllCheckBox()->click();
            w.click(answer <= 2 ? sheet->okButton() : sheet->cancelButton());
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.sheet<VLDeleteWarningController>("VLDeleteWarningSheet")) << "no further question";
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(w.plan().resources().size(), count - c.removed);
        if (c.removed == 0) {
            EXPECT_EQ(sheetsPlanState(w.plan()), before);
            continue;
        }
        w.undo();
        EXPECT_EQ(sheetsPlanState(w.plan()), before) << "one undo step brings the resources and assignments back";
    }
}

// A plain information: OK alone, no check box; nothing without a window.
TEST(PlanSheets, InformationSheetHasOKAlone)
{
    FIXTURE_WINDOW(w);
    auto *sheet = VLDeleteWarningController::showInfoWithTitel(
        w.window->window(), QStringLiteral("Nothing to delete"), QStringLiteral("The rows are empty."));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->sheetType(), VLDeleteWarningController::Information);
    EXPECT_EQ(sheet->okButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(sheet->cancelButton()->isHidden());
    EXPECT_FALSE(sheet->multiple());
    w.click(sheet->okButton());
    EXPECT_FALSE(w.sheet<VLDeleteWarningController>("VLDeleteWarningSheet"));
    bool called = false;
    EXPECT_FALSE(VLDeleteWarningController::showConfirmWithTitel(
        nullptr, QStringLiteral("t"), QStringLiteral("m"), false, [&called](int) { called = true; }));
    EXPECT_FALSE(called);
}

// Replace Resource is reached from every view of tasks with one selected
// row: the Gantt chart's table and the network diagram for the task (its
// first assignment's resource shown first), the task usage table for the
// selected assignment.
TEST(PlanSheets, ReplaceResourceOpensFromTheTaskViews)
{
    struct Case {
        QString view;
        const char *resource; // the assignment row selected; none for the task's row
        const char *shown;
    };
    const Case cases[] = {
        { VLTaskGanttViewName, nullptr, "First Resource" },
        { VLTaskNetworkDiagramViewName, nullptr, "First Resource" },
        { VLTaskUsageViewName, "Second Resource", "Second Resource" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view.toStdString());
        FIXTURE_WINDOW(w);
        w.choose(c.view);
        VLTask *task = taskNamed(w.plan(), QStringLiteral("Second Task"));
        const VLEntry *row = task;
        for (const auto &assignment : task->assignments())
            if (c.resource && assignment->resource()->name() == QLatin1String(c.resource))
                row = assignment.get();
        w.window->currentView()->selectEntry(row);
        QCoreApplication::processEvents();
        // The tables' rows menu; the diagram's button of its toolbar.
        if (auto *network = dynamic_cast<VLContentViewNetworkView *>(w.window->currentView())) {
            QAbstractButton *button = nullptr;
            for (QAbstractButton *candidate : network->findChildren<QAbstractButton *>())
                if (candidate->property("vlAction").toString() == QLatin1String("taskReplaceResource"))
                    button = candidate;
            ASSERT_TRUE(button);
            EXPECT_TRUE(network->networkView()->validateAction(QStringLiteral("taskReplaceResource")));
            button->click();
        } else {
            ASSERT_TRUE(sheetsChooseRowMenuItem(w, "taskReplaceResource"));
        }
        QCoreApplication::processEvents();
        auto *sheet = w.sheet<VLReplaceResourceAssignmentSheetController>("VLReplaceResourceAssignmentSheet");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(w.control<QComboBox>(sheet, "replaceResource")->currentText(), QString::fromLatin1(c.shown));
        w.click(sheet->cancelButton());
    }
}

// Every control of the sheets is reached by Tab and has a name for
// assistive tools.
TEST(PlanSheets, EveryControlIsReachedByTabAndNamed)
{
    FIXTURE_WINDOW(w);
    w.plan().createResourceOfType(VLResourceKind::Work)->setName(QStringLiteral("Third Resource"));
    w.endEvent();
    VLTask *task = taskNamed(w.plan(), QStringLiteral("Second Task"));
    w.selectEntries({ task });
    struct Case {
        const char *menuItem; // of the window's menu bar, or none for the rows' menu
        const char *kind;
    };
    const Case cases[] = {
        { "VLMenuUpdateProject", "VLUpdateProject" },
        { "VLMenuUpdateTasks", "VLUpdateTask" },
        { "VLMenuSaveBaseline", "VLSaveBaseline" },
        { nullptr, "VLReplaceResourceAssignmentSheet" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.menuItem)
            w.chooseMenuItem(c.menuItem);
        else
            ASSERT_TRUE(sheetsChooseRowMenuItem(w, "taskReplaceResource"));
        auto *sheet = w.sheet<VLSheetController>(c.kind);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QSet<QWidget *> reached;
        sheet->okButton()->setFocus();
        for (int step = 0; step < 40; ++step) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            // A line edit inside a combo box or spin box speaks for its box.
            QWidget *control = focus;
            while (qobject_cast<QComboBox *>(control->parentWidget()) || qobject_cast<QAbstractSpinBox *>(control->parentWidget()))
                control = control->parentWidget();
            reached.insert(control);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (QWidget *control : sheet->findChildren<QWidget *>()) {
            const bool interactive = qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
                || qobject_cast<QAbstractSpinBox *>(control) || dynamic_cast<VLDatePicker *>(control);
            if (!interactive || !control->isVisible() || !control->isEnabled())
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            // Tab enters a group of radio buttons at its chosen one; the
            // arrow keys move within it.
            bool tabbed = reached.contains(control);
            if (auto *radio = qobject_cast<QRadioButton *>(control); radio && radio->group()) {
                for (QAbstractButton *member : radio->group()->buttons())
                    tabbed = tabbed || reached.contains(member);
            }
            EXPECT_TRUE(tabbed) << "reached by Tab";
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_TRUE(accessible);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << "named";
        }
        w.click(sheet->cancelButton());
    }
}
