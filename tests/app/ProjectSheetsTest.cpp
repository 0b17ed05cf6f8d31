// The plan-wide sheets reached as a user reaches them on the tests' own
// plan: project options, WBS code definition and renumbering, moving the
// project, moving and splitting tasks. OK hands one change to the plan (one
// undo step that brings it back, one recalculation), Cancel changes nothing,
// and a refused value keeps the sheet open with its reason beside the field.
#include "DocumentTestSupport.h"
#include "RecalculationCounter.h"
#include "SheetRefusal.h"
#include "SheetsWindow.h"

#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLMoveProjectSheetController.h"
#include "VLMoveTaskSheetController.h"
#include "VLPlanOptions.h"
#include "VLPopoverTextView.h"
#include "VLProjectOptionsController.h"
#include "VLSheetController.h"
#include "VLSplitTaskSheetController.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLWBSCodeRegenerateSheetController.h"
#include "VLWBSCodeSheetController.h"
#include "VLWBSMask.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

// What these sheets change: options, dates, constraints, splits and codes.
std::string projectSheetsState(const VLProject &plan)
{
    QStringList lines = planSnapshot(plan);
    const VLPlanOptions &options = plan.options();
    const VLWBSMask *mask = const_cast<VLProject &>(plan).wbsMask();
    lines << QStringLiteral("options %1 %2 %3 %4 %5").arg(options.minutesPerDay()).arg(options.minutesPerWeek())
                 .arg(options.daysPerMonth()).arg(options.defaultStandartRate()).arg(int(options.standardRateFormat()));
    lines << QStringLiteral("mask %1 %2").arg(mask->prefix()).arg(mask->items().size());
    for (const auto &task : plan.tasks()) {
        lines << QStringLiteral("%1 | %2 %3 | %4 | %5").arg(task->name()).arg(int(task->constraintType()))
                     .arg(task->constraintDate()).arg(task->splitDuration()).arg(task->wbsCode());
    }
    return lines.join(u'\n').toStdString();
}

struct ProjectSheetsWindow : SheetsWindow {
    // Chooses the command from the selected rows' menu of the task table.
    void chooseRowMenuItem(const char *action) const
    {
        auto *table = dynamic_cast<VLTableView *>(grid());
        ASSERT_TRUE(table);
        QAction *item = findMenuItemForAction(table->entryMenu(), QString::fromLatin1(action));
        ASSERT_TRUE(item) << action;
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
        QCoreApplication::processEvents();
    }
};

// The start of the refusal's text (its part before a value put in).
bool projectSheetsShowsRefusal(const char *key)
{
    const QString reason = VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
    return sheetRefusalShown().startsWith(reason.left(reason.indexOf(u'%')));
}

enum class ProjectSheetEnd { OK, Cancel };

// Ends a sheet as the case says and checks what each end must do: a
// refusal keeps the sheet open with its reason and the plan unchanged; a
// change is one undo step and one recalculation; Cancel and a refusal
// change nothing.
template <typename Sheet>
void endSheetAndCheck(ProjectSheetsWindow &w, const char *kind, ProjectSheetEnd end, const char *refusal, bool changes,
    const std::string &before, const RecalculationCounter &counter, std::function<void()> whileRefused = {})
{
    Sheet *sheet = w.sheet<Sheet>(kind);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), w.window->window());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    const int recalculations = counter.recalculations;
    w.click(end == ProjectSheetEnd::OK ? sheet->okButton() : sheet->cancelButton());
    if (refusal) {
        ASSERT_EQ(w.sheet<Sheet>(kind), sheet) << "stays open";
        EXPECT_TRUE(projectSheetsShowsRefusal(refusal)) << qPrintable(sheetRefusalShown());
        EXPECT_EQ(projectSheetsState(w.plan()), before);
        if (whileRefused)
            whileRefused();
        w.click(sheet->cancelButton());
    }
    EXPECT_FALSE(w.sheet<Sheet>(kind));
    if (!changes) {
        EXPECT_EQ(projectSheetsState(w.plan()), before);
        return;
    }
    EXPECT_EQ(counter.recalculations - recalculations, 1) << "one recalculation";
    EXPECT_NE(projectSheetsState(w.plan()), before);
    w.undo();
    EXPECT_EQ(projectSheetsState(w.plan()), before) << "one undo step brings the plan back";
}

QDateTime projectSheetsDate(int month, int day, int hour)
{
    return QDateTime(QDate(2003, month, day), QTime(hour, 0), Qt::UTC);
}

} // namespace

#define PROJECT_SHEETS_WINDOW(w)                                                                                              \
    ProjectSheetsWindow w;                                                                                             \
    ASSERT_TRUE(w.openFixture())

TEST(ProjectSheets, ProjectOptionsHandOneDictionaryOrRefuse)
{
    struct Case {
        const char *name;
        const char *field; // object name of the control typed into
        QVariant value;
        ProjectSheetEnd end;
        const char *refusal;
        qint64 minutesPerDay; // after OK, -1 when unchanged
    };
    const Case cases[] = {
        { "seven hours a day", "hoursPerDay", 7.0, ProjectSheetEnd::OK, nullptr, 420 },
        { "seven and a half hours a day", "hoursPerDay", 7.5, ProjectSheetEnd::OK, nullptr, 450 },
        { "no hours a day", "hoursPerDay", 0.0, ProjectSheetEnd::OK, "ValueGreaterThanZero", -1 },
        { "no hours a week", "hoursPerWeek", 0.0, ProjectSheetEnd::OK, "ValueGreaterThanZero", -1 },
        { "no days a month", "daysPerMonth", 0, ProjectSheetEnd::OK, "ValueGreaterThanZero", -1 },
        { "a rate that does not read", "standardRate", QStringLiteral("much"), ProjectSheetEnd::OK, "ValueNotNumber", -1 },
        { "an emptied rate", "overtimeRate", QString(), ProjectSheetEnd::OK, "ValueNotEmpty", -1 },
        { "a rate of 50 an hour", "standardRate", QStringLiteral("50"), ProjectSheetEnd::OK, nullptr, 480 },
        { "cancelled", "hoursPerDay", 6.0, ProjectSheetEnd::Cancel, nullptr, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_SHEETS_WINDOW(w);
        RecalculationCounter counter;
        const std::string before = projectSheetsState(w.plan());
        w.chooseMenuItem("VLMenuProjectOptions");
        auto *sheet = w.sheet<VLProjectOptionsController>("VLProjectOptions");
        ASSERT_TRUE(sheet);
        // The plan's values: 480 minutes show as 8 hours.
        EXPECT_EQ(sheet->findChild<QDoubleSpinBox *>(QStringLiteral("hoursPerDay"))->value(), 8.0);
        QWidget *field = sheet->findChild<QWidget *>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field);
        if (auto *hours = qobject_cast<QDoubleSpinBox *>(field))
            hours->setValue(c.value.toDouble());
        else if (auto *days = qobject_cast<QSpinBox *>(field))
            days->setValue(c.value.toInt());
        else if (auto *text = qobject_cast<QLineEdit *>(field))
            text->setText(c.value.toString());
        const bool changes = c.end == ProjectSheetEnd::OK && !c.refusal;
        // The refused field's page comes to the front.
        sheet->tabHeader()->onButtonClicked(0);
        endSheetAndCheck<VLProjectOptionsController>(w, "VLProjectOptions", c.end, c.refusal, changes, before, counter,
            [field] { EXPECT_TRUE(field->isVisible()); });
        if (changes) {
            // Redone, the values the sheet handed over are the plan's.
            w.document->undoManager().redo();
            if (c.minutesPerDay > 0)
                EXPECT_EQ(w.plan().options().minutesPerDay(), c.minutesPerDay);
            if (QString::fromLatin1(c.field) == QLatin1String("standardRate")) {
                EXPECT_DOUBLE_EQ(w.plan().options().defaultStandartRate(), 50.0 / 60.0);
                EXPECT_EQ(w.plan().options().standardRateFormat(), VLUnitFormat::Hours);
            }
        }
    }
}

TEST(ProjectSheets, ThePlanKeepsPositiveCalendarUnits)
{
    // Whoever calls, the plan never divides by a day, a week or a month of
    // nothing.
    PROJECT_SHEETS_WINDOW(w);
    w.plan().setProjectOptionsDictionary({ { VLProjectMinutesPerDayKey, 0 }, { VLProjectMinutesPerWeekKey, -60 },
        { VLProjectDaysPerMonthKey, 0 } });
    EXPECT_EQ(w.plan().options().minutesPerDay(), 480);
    EXPECT_EQ(w.plan().options().minutesPerWeek(), 2400);
    EXPECT_EQ(w.plan().options().daysPerMonth(), 20);
}

TEST(ProjectSheets, MoveTasksByWorkingDays)
{
    struct Case {
        const char *name;
        const char *action;
        int days;
        ProjectSheetEnd end;
        const char *refusal;
        int constraintType; // of the moved task
    };
    const Case cases[] = {
        { "three days forward", "tasksMoveForwardCustom", 3, ProjectSheetEnd::OK, nullptr, 4 },
        { "one day back", "tasksMoveBackCustom", 1, ProjectSheetEnd::OK, nullptr, 5 },
        { "no days", "tasksMoveForwardCustom", 0, ProjectSheetEnd::OK, "ValueGreaterThanZero", 0 },
        { "minus two days", "tasksMoveBackCustom", -2, ProjectSheetEnd::OK, "ValueGreaterThanZero", 0 },
        { "cancelled", "tasksMoveForwardCustom", 3, ProjectSheetEnd::Cancel, nullptr, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_SHEETS_WINDOW(w);
        RecalculationCounter counter;
        VLTask *task = taskNamed(w.plan(), QStringLiteral("Related Task 2a"));
        w.selectEntries({ task });
        const VLDateTime start = task->start();
        const std::string before = projectSheetsState(w.plan());
        w.chooseRowMenuItem(c.action);
        auto *sheet = w.sheet<VLMoveTaskSheetController>("VLMoveTaskSheet");
        ASSERT_TRUE(sheet);
        auto *days = sheet->findChild<QSpinBox *>(QStringLiteral("days"));
        EXPECT_EQ(days->value(), 1) << "one day unless changed";
        days->setValue(c.days);
        const bool changes = c.end == ProjectSheetEnd::OK && !c.refusal;
        if (changes) {
            w.click(sheet->okButton());
            EXPECT_EQ(int(task->constraintType()), c.constraintType);
            if (c.constraintType == 4)
                EXPECT_EQ(task->start(), task->startForDate(start, c.days * w.plan().options().minutesPerDay()));
            else
                EXPECT_LE(task->start(), start);
            w.undo();
            EXPECT_EQ(projectSheetsState(w.plan()), before);
            continue;
        }
        endSheetAndCheck<VLMoveTaskSheetController>(w, "VLMoveTaskSheet", c.end, c.refusal, false, before, counter);
    }
}

TEST(ProjectSheets, MoveProjectToANewStart)
{
    struct Case {
        const char *name;
        QDateTime date;
        ProjectSheetEnd end;
        const char *refusal;
        bool changes;
    };
    const Case cases[] = {
        { "a week later", projectSheetsDate(1, 14, 8), ProjectSheetEnd::OK, nullptr, true },
        { "unchanged", projectSheetsDate(1, 7, 8), ProjectSheetEnd::OK, nullptr, false },
        { "cleared", QDateTime(), ProjectSheetEnd::OK, "ValueNotEmpty", false },
        { "cancelled", projectSheetsDate(1, 14, 8), ProjectSheetEnd::Cancel, nullptr, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_SHEETS_WINDOW(w);
        RecalculationCounter counter;
        const std::string before = projectSheetsState(w.plan());
        const bool couldUndo = w.canUndo();
        w.chooseMenuItem("VLMenuMoveProject");
        auto *sheet = w.sheet<VLMoveProjectSheetController>("VLMoveProjectSheet");
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(sheet->findChild<QLineEdit *>(QStringLiteral("currentDate"))->text().isEmpty());
        sheet->findChild<VLDatePicker *>(QStringLiteral("newStartDate"))->setObjectValue(c.date);
        if (c.changes) {
            w.click(sheet->okButton());
            EXPECT_EQ(w.plan().startDate(), VLDateTimeFromDate(c.date));
            w.undo();
            EXPECT_EQ(projectSheetsState(w.plan()), before);
            continue;
        }
        endSheetAndCheck<VLMoveProjectSheetController>(w, "VLMoveProjectSheet", c.end, c.refusal, false, before, counter);
        EXPECT_EQ(w.canUndo(), couldUndo) << "no undo step for an unchanged plan";
    }
}

TEST(ProjectSheets, SplitTaskStartsInsideTheTask)
{
    // A task's start and finish, its length and the minutes of its day.
    struct Case {
        const char *name;
        VLDateTime start, finish;
        qint64 duration;
        VLDateTime from, to;
    };
    const VLDateTime monday = makeDate(2003, 1, 6);
    const Case cases[] = {
        { "half a day", monday + 480, monday + 720, 240, monday + 481, monday + 719 },
        { "a day and a half", monday + 480, monday + 1440 + 720, 720, monday + 540, monday + 600 },
        { "four days from Monday", monday + 480, monday + 3 * 1440 + 1020, 4 * 480, monday + 1440 + 480,
            monday + 1440 + 1020 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [from, to] = VLSplitTaskSheetController::initialDates(c.start, c.finish, c.duration, 480);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

TEST(ProjectSheets, SplitTaskBetweenTwoDates)
{
    struct Case {
        const char *name;
        int fromDays, toDays; // working days after the task's start; -1: the start, 99: the finish
        ProjectSheetEnd end;
        const char *refusal;
    };
    const Case cases[] = {
        { "the sheet's own dates", 0, 0, ProjectSheetEnd::OK, nullptr },
        { "from the task's start", -1, 3, ProjectSheetEnd::OK, "ValueGreaterThanValue" },
        { "to the task's finish", 2, 99, ProjectSheetEnd::OK, "ValueSmallerThanValue" },
        { "from and to alike", 3, 3, ProjectSheetEnd::OK, "ValueGreaterThanValue" },
        { "cancelled", 0, 0, ProjectSheetEnd::Cancel, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_SHEETS_WINDOW(w);
        RecalculationCounter counter;
        VLTask *task = taskNamed(w.plan(), QStringLiteral("Second Task"));
        w.selectEntries({ task });
        const std::string before = projectSheetsState(w.plan());
        w.chooseRowMenuItem("taskSplit");
        auto *sheet = w.sheet<VLSplitTaskSheetController>("VLSplitTaskSheet");
        ASSERT_TRUE(sheet);
        // A task of many days opens with its second day.
        EXPECT_EQ(VLDateTimeFromDate(sheet->fromDate()), stripTime(task->start()) + 1440 + minutesSinceMidnight(task->start()));
        const auto dateAt = [task](int days) {
            return days < 0 ? task->start() : days == 99 ? task->finish() : task->startForDate(task->start(), days * 480);
        };
        if (c.fromDays || c.toDays) {
            sheet->findChild<VLDatePicker *>(QStringLiteral("from"))->setObjectValue(dateFromVLDateTime(dateAt(c.fromDays)));
            sheet->findChild<VLDatePicker *>(QStringLiteral("to"))->setObjectValue(dateFromVLDateTime(dateAt(c.toDays)));
        }
        const bool changes = c.end == ProjectSheetEnd::OK && !c.refusal;
        endSheetAndCheck<VLSplitTaskSheetController>(w, "VLSplitTaskSheet", c.end, c.refusal, changes, before, counter);
        if (changes) {
            w.document->undoManager().redo();
            EXPECT_GT(task->splitDuration(), 0) << "the bar has its gap";
        }
    }
}

TEST(ProjectSheets, WBSCodeMaskWithAPrefixRenumbersEveryTask)
{
    PROJECT_SHEETS_WINDOW(w);
    // The imported plan has no codes: undo gives back none, not the codes
    // its old mask would make.
    for (const auto &task : w.plan().tasks())
        ASSERT_TRUE(task->wbsCode().isEmpty()) << qPrintable(task->wbsCode());
    const std::string before = projectSheetsState(w.plan());
    w.chooseMenuItem("VLMenuWBSCodeDefinition");
    auto *sheet = w.sheet<VLWBSCodeSheetController>("VLWBSCodeSheet");
    ASSERT_TRUE(sheet);
    const qsizetype levels = sheet->currentMask()->items().size();
    sheet->findChild<QLineEdit *>(QStringLiteral("prefix"))->setText(QStringLiteral("VL-"));
    QAbstractItemModel *table = sheet->levelsTable()->model();
    EXPECT_EQ(table->rowCount(), VLWBSCodeSheetController::RowCount);

    struct Edit {
        const char *name;
        int row, column, index;
        bool taken;
        qsizetype levelsAfter;
    };
    const int sequence = VLWBSCodeSheetController::SequenceColumn;
    const int length = VLWBSCodeSheetController::LengthColumn;
    const int separator = VLWBSCodeSheetController::SeparatorColumn;
    const Edit edits[] = {
        { "two rows below the last level", int(levels) + 1, sequence, 1, false, levels },
        { "the row below makes a level", int(levels), sequence, 1, true, levels + 1 },
        { "no separator after any length", int(levels), separator, 0, false, levels + 1 },
        { "two letters", int(levels), length, 2, true, levels + 1 },
        { "then no separator", int(levels), separator, 0, true, levels + 1 },
        { "any length again brings the point", int(levels), length, 0, true, levels + 1 },
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        EXPECT_EQ(table->setData(table->index(edit.row, edit.column), edit.index, Qt::EditRole), edit.taken);
        EXPECT_EQ(sheet->currentMask()->items().size(), edit.levelsAfter);
        if (!edit.taken && edit.column == separator)
            EXPECT_TRUE(projectSheetsShowsRefusal("VLWBSCodeInvalideSeparator"));
    }
    EXPECT_EQ(sheet->currentMask()->items().last()->separator(), VLWBSMaskItem::Point);
    EXPECT_TRUE(sheet->previewField()->text().startsWith(QStringLiteral("VL-")));
    EXPECT_EQ(projectSheetsState(w.plan()), before) << "nothing reaches the plan before OK";
    w.click(sheet->okButton());
    EXPECT_EQ(w.plan().wbsMask()->prefix(), QStringLiteral("VL-"));
    for (const auto &task : w.plan().tasks()) {
        if (task.get() != w.plan().projectTask())
            EXPECT_TRUE(task->wbsCode().startsWith(QStringLiteral("VL-"))) << qPrintable(task->wbsCode());
    }
    w.undo();
    EXPECT_EQ(projectSheetsState(w.plan()), before);

    // Cancel after edits leaves mask and codes alone.
    w.chooseMenuItem("VLMenuWBSCodeDefinition");
    sheet = w.sheet<VLWBSCodeSheetController>("VLWBSCodeSheet");
    ASSERT_TRUE(sheet);
    sheet->findChild<QLineEdit *>(QStringLiteral("prefix"))->setText(QStringLiteral("X"));
    w.click(sheet->cancelButton());
    EXPECT_EQ(projectSheetsState(w.plan()), before);
}

TEST(ProjectSheets, WBSCodeMaskLevelsDeleteAndPreview)
{
    PROJECT_SHEETS_WINDOW(w);
    w.chooseMenuItem("VLMenuWBSCodeDefinition");
    auto *sheet = w.sheet<VLWBSCodeSheetController>("VLWBSCodeSheet");
    ASSERT_TRUE(sheet);
    sheet->currentMask()->items().clear();
    sheet->findChild<QLineEdit *>(QStringLiteral("prefix"))->setText(QString());
    EXPECT_EQ(sheet->previewField()->text(), QString()) << "neither prefix nor levels";
    // Numbers of three, upper-case letters, lower-case letters.
    for (int row = 0; row < 3; ++row)
        ASSERT_TRUE(sheet->setLevelValue(row, VLWBSCodeSheetController::SequenceColumn, row));
    ASSERT_TRUE(sheet->setLevelValue(0, VLWBSCodeSheetController::LengthColumn, 3));
    EXPECT_EQ(sheet->previewField()->text(), QStringLiteral("111.A.a"));
    sheet->levelsTable()->selectRow(1);
    EXPECT_TRUE(sheet->deleteRows(sheet->levelsTable()));
    EXPECT_EQ(sheet->previewField()->text(), QStringLiteral("111.a")) << "the deeper level moves up";
    EXPECT_EQ(sheet->currentMask()->items().at(1)->level(), 2);
    w.click(sheet->cancelButton());
}

TEST(ProjectSheets, WBSCodesRenumberedForAllOrSelectedTasks)
{
    struct Case {
        const char *name;
        bool selectTask;
        const char *target; // radio button chosen
        bool includeSubtasks;
        bool summaryRenumbered, childRenumbered;
    };
    const Case cases[] = {
        { "nothing selected", false, "allTasks", true, true, true },
        { "all tasks though one is selected", true, "allTasks", true, true, true },
        { "the selected summary alone", true, "selectedTasks", false, true, false },
        { "the selected summary with its subtasks", true, "selectedTasks", true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_SHEETS_WINDOW(w);
        VLTask *summary = taskNamed(w.plan(), QStringLiteral("First Task"));
        VLTask *child = taskNamed(w.plan(), QStringLiteral("Second Task"));
        // A new prefix, set without renumbering: the sheet's renumbering shows.
        w.plan().wbsMask()->setPrefix(QStringLiteral("N-"));
        const QString summaryCode = summary->wbsCode();
        const QString childCode = child->wbsCode();
        const std::string before = projectSheetsState(w.plan());
        w.grid()->unselectAll();
        if (c.selectTask)
            w.selectEntries({ summary });
        w.chooseMenuItem("VLMenuRenumberWBS");
        auto *sheet = w.sheet<VLWBSCodeRegenerateSheetController>("VLWBSCodeRegenerateSheet");
        ASSERT_TRUE(sheet);
        auto *selected = sheet->findChild<QRadioButton *>(QStringLiteral("selectedTasks"));
        auto *subtasks = sheet->findChild<QCheckBox *>(QStringLiteral("includeSubtasks"));
        EXPECT_EQ(selected->isEnabled(), c.selectTask);
        EXPECT_FALSE(subtasks->isEnabled());
        sheet->findChild<QRadioButton *>(QString::fromLatin1(c.target))->click();
        EXPECT_EQ(subtasks->isEnabled(), selected->isChecked());
        subtasks->setChecked(c.includeSubtasks);
        w.click(sheet->okButton());
        EXPECT_EQ(summary->wbsCode() != summaryCode, c.summaryRenumbered) << qPrintable(summary->wbsCode());
        EXPECT_EQ(child->wbsCode() != childCode, c.childRenumbered) << qPrintable(child->wbsCode());
        w.undo();
        EXPECT_EQ(projectSheetsState(w.plan()), before);
    }
}

#undef PROJECT_SHEETS_WINDOW
