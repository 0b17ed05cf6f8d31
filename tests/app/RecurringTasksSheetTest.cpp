// The recurring-tasks sheet, reached as a user reaches it: Insert > Recurring
// Task and the task table's Edit Recurring Data on the tests' plan. OK hands
// the series to the plan in one undo step and one recalculation, Cancel
// leaves the plan alone, refused values keep the sheet open with the reason
// beside the field, and dates on work-free days are asked about first.
#include "DocumentTestSupport.h"
#include "RecalculationCounter.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLContentView.h"
#include "VLCreateMultipleTasksController.h"
#include "VLDatePartFormatter.h"
#include "VLDatePicker.h"
#include "VLDatePickerCell.h"
#include "VLErrorPopover.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLPopoverTextView.h"
#include "VLRecurringTaskData.h"
#include "VLSheetController.h"
#include "VLTask.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <functional>

using namespace documenttest;

namespace {

struct RecurringWindow : SamplePlanWindow {
    bool openFixture() { return open(shell.writeFixturePlan()); }
    void chooseMenuItem(const char *name) const
    {
        QAction *item = findMenuItem(window->window()->menuBar()->actions(), QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        item->trigger();
        QCoreApplication::processEvents();
    }
    VLCreateMultipleTasksController *sheet() const
    {
        return dynamic_cast<VLCreateMultipleTasksController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLCreateMultipleTasks")));
    }
    VLSheetController *workfreeQuestion() const
    {
        return VLSheetController::visibleSheet(window->window(), QStringLiteral("VLRecurringWorkfree"));
    }
    void click(QAbstractButton *button) const
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    VLCreateMultipleTasksController *openNewSeries() const
    {
        chooseMenuItem("VLMenuNewRecurringTask");
        return sheet();
    }
};

template <typename Child>
Child *recurringControl(QWidget *sheet, const char *name)
{
    return sheet ? sheet->findChild<Child *>(QString::fromLatin1(name)) : nullptr;
}

QString recurringRefusalShown()
{
    VLErrorPopover *popover = VLErrorPopover::sharedPopover();
    return popover->isShown() ? popover->errorView()->text() : QString();
}

QString recurringErrorText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
}

std::string recurringPlanState(const VLProject &plan)
{
    return planSnapshot(plan).join(u'\n').toStdString();
}

qsizetype recurringOccurrencesOf(const VLProject &plan, const QString &name)
{
    qsizetype count = 0;
    for (const auto &task : plan.tasks())
        count += task->name().startsWith(name + u'-') ? 1 : 0;
    return count;
}

// Types the date into the picker as a user does, and leaves the field.
void recurringTypeDate(VLDatePicker *picker, const QDateTime &date)
{
    picker->setFocus(Qt::TabFocusReason);
    picker->replaceAllText(picker->dateCell()->formatter().editingStringForObjectValue(date));
    QTest::keyClick(picker, Qt::Key_Tab);
}

void recurringTypeName(VLCreateMultipleTasksController *sheet)
{
    auto *name = recurringControl<QLineEdit>(sheet, "taskName");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Series"));
}

void recurringSetWeekly(VLCreateMultipleTasksController *sheet, int occurrences)
{
    recurringControl<QComboBox>(sheet, "periodical")->setCurrentIndex(2);
    recurringControl<QSpinBox>(sheet, "occurrences")->setValue(occurrences);
}

} // namespace

TEST(RecurringTasksSheet, OkHandsOneSeriesCancelAndRefusalsNone)
{
    struct Case {
        const char *name;
        std::function<void(VLCreateMultipleTasksController *)> fill;
        bool ok;
        qsizetype occurrences; // tasks named "Series-n" afterwards
        bool summary; // a recurring summary task holds them
        const char *refusal = nullptr; // the reason's key in VLErrorStrings
        const char *refusedField = nullptr;
    };
    const Case cases[] = {
        { "five separate tasks", [](auto *s) { recurringControl<QSpinBox>(s, "occurrences")->setValue(5); }, true, 5, false },
        { "weekly, ten occurrences", [](auto *s) { recurringSetWeekly(s, 10); }, true, 10, true },
        { "daily until an end date", [](auto *s) {
              recurringControl<QComboBox>(s, "periodical")->setCurrentIndex(1);
              recurringControl<QRadioButton>(s, "finishOn")->click();
              // The start's Tuesday to that Friday: four days fit.
              recurringTypeDate(recurringControl<VLDatePicker>(s, "finishDate"), QDateTime(QDate(2003, 1, 10), QTime(8, 0), Qt::UTC));
          },
            true, 4, true },
        { "cancelled", [](auto *s) { recurringSetWeekly(s, 10); }, false, 0, false },
        { "no occurrence", [](auto *s) { recurringSetWeekly(s, 0); }, true, 0, false, "ValueGreaterThanZero", "occurrences" },
        { "no name", [](auto *s) { recurringControl<QLineEdit>(s, "taskName")->clear(); }, true, 0, false, "ValueNotEmpty", "taskName" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecurringWindow w;
        ASSERT_TRUE(w.openFixture());
        const std::string before = recurringPlanState(w.plan());
        VLCreateMultipleTasksController *sheet = w.openNewSeries();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->parentWidget(), w.window->window());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        recurringTypeName(sheet);
        c.fill(sheet);
        RecalculationCounter counter;
        w.click(c.ok ? sheet->okButton() : sheet->cancelButton());
        if (c.refusal) {
            ASSERT_EQ(w.sheet(), sheet) << "stays open";
            EXPECT_EQ(recurringRefusalShown(), recurringErrorText(c.refusal));
            EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown());
            EXPECT_EQ(recurringPlanState(w.plan()), before);
            w.click(sheet->cancelButton());
        }
        EXPECT_FALSE(w.sheet());
        if (!c.ok || c.refusal) {
            EXPECT_EQ(recurringPlanState(w.plan()), before);
            continue;
        }
        EXPECT_EQ(counter.recalculations, 1) << "one recalculation";
        EXPECT_EQ(recurringOccurrencesOf(w.plan(), QStringLiteral("Series")), c.occurrences);
        VLTask *summary = taskNamed(w.plan(), QStringLiteral("Series"));
        EXPECT_EQ(summary != nullptr && summary->recurringSummary(), c.summary);
        w.undo();
        EXPECT_EQ(recurringPlanState(w.plan()), before) << "one undo step takes the series back";
    }
}

TEST(RecurringTasksSheet, WorkfreeDatesAreAskedAbout)
{
    struct Case {
        const char *name;
        const char *option;
        bool ends;
        qsizetype occurrences;
        VLDateTime secondStart; // of occurrence 2
    };
    // Tuesdays from 7 January 2003; 14 January is a holiday.
    const VLDateTime holiday = makeDate(2003, 1, 14);
    const Case cases[] = {
        { "go back", "cancelOperation", false, 0, 0 },
        { "moved to the next working time", "continueAndMove", true, 10, makeDate(2003, 1, 15) + 8 * 60 },
        { "left out", "continueAndIgnore", true, 9, makeDate(2003, 1, 21) + 8 * 60 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecurringWindow w;
        ASSERT_TRUE(w.openFixture());
        w.plan().projectCalendar()->addException(VLCalendarWeekday(holiday, holiday, 0, false));
        const std::string before = recurringPlanState(w.plan());
        VLCreateMultipleTasksController *sheet = w.openNewSeries();
        ASSERT_TRUE(sheet);
        recurringTypeName(sheet);
        recurringSetWeekly(sheet, 10);
        ASSERT_EQ(sheet->recurringData().startDates().size(), 10);
        w.click(sheet->okButton());
        VLSheetController *question = w.workfreeQuestion();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->parentWidget(), w.window->window());
        EXPECT_TRUE(recurringControl<QRadioButton>(question, "cancelOperation")->isChecked());
        EXPECT_FALSE(sheet->isEnabled()) << "the question stands above the sheet";
        recurringControl<QRadioButton>(question, c.option)->click();
        w.click(question->okButton());
        EXPECT_FALSE(w.workfreeQuestion());
        if (!c.ends) {
            EXPECT_EQ(w.sheet(), sheet);
            EXPECT_TRUE(sheet->isEnabled());
            EXPECT_EQ(recurringPlanState(w.plan()), before);
            w.click(sheet->cancelButton());
            continue;
        }
        EXPECT_FALSE(w.sheet());
        EXPECT_EQ(recurringOccurrencesOf(w.plan(), QStringLiteral("Series")), c.occurrences);
        VLTask *second = taskNamed(w.plan(), QStringLiteral("Series-2"));
        ASSERT_TRUE(second);
        EXPECT_EQ(second->start(), c.secondStart);
    }
}

TEST(RecurringTasksSheet, EditingASeriesChangesItOrLeavesItAlone)
{
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        RecurringWindow w;
        ASSERT_TRUE(w.openFixture());
        VLCreateMultipleTasksController *sheet = w.openNewSeries();
        ASSERT_TRUE(sheet);
        recurringTypeName(sheet);
        recurringSetWeekly(sheet, 4);
        w.click(sheet->okButton());
        VLTask *summary = taskNamed(w.plan(), QStringLiteral("Series"));
        ASSERT_TRUE(summary && summary->recurringSummary());
        const std::string created = recurringPlanState(w.plan());
        // An occurrence's row stands for its series.
        w.selectEntries({ taskNamed(w.plan(), QStringLiteral("Series-1")) });
        if (w.rowOf(taskNamed(w.plan(), QStringLiteral("Series-1"))) == VLGridNotFound)
            w.selectEntries({ summary });
        w.window->currentView()->tryToPerform(QStringLiteral("editRecurringData"), 0);
        QCoreApplication::processEvents();
        sheet = w.sheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(recurringControl<QComboBox>(sheet, "periodical")->currentIndex(), 2);
        EXPECT_EQ(recurringControl<QSpinBox>(sheet, "occurrences")->value(), 4);
        recurringControl<QSpinBox>(sheet, "occurrences")->setValue(2);
        w.click(ok ? sheet->okButton() : sheet->cancelButton());
        EXPECT_EQ(recurringOccurrencesOf(w.plan(), QStringLiteral("Series")), ok ? 2 : 4);
        if (ok) {
            w.undo();
            EXPECT_EQ(recurringPlanState(w.plan()), created);
        } else {
            EXPECT_EQ(recurringPlanState(w.plan()), created);
            EXPECT_EQ(taskNamed(w.plan(), QStringLiteral("Series"))->recurringTaskData()->occurrences(), 4)
                << "the series' own pattern is untouched";
        }
    }
}
