// The inspector's project page and the statistics popover on the tests' own
// plan in its window: the page stands where its placeholder stood, shows the
// plan's information, hands every edit to the plan as one undo step and
// refuses what cannot be a value; its calendar entry opens the calendars
// sheet and its button the statistics.
#include "DocumentTestSupport.h"
#include "SheetRefusal.h"

#include "VLCalendar.h"

#include "VLContainerChildView.h"
#include "VLContainerView.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLErrorPopover.h"
#include "VLInspectorForm.h"
#include "VLLocalizedString.h"
#include "VLManageCalendarsWindowController.h"
#include "VLPopoverTextView.h"
#include "VLProjectInfo.h"
#include "VLProjectInspectorController.h"
#include "VLProjectStatsController.h"
#include "VLSheetController.h"
#include "VLTask.h"

#include <QtCore/QTimeZone>
#include <QtGui/QAccessible>
#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct ProjectPageWindow : SamplePlanWindow {
    VLProjectInspectorController *page = nullptr;
    bool openFixture()
    {
        if (!open(shell.writeFixturePlan()))
            return false;
        window->showProjectInfoInspector();
        QCoreApplication::processEvents();
        // The page is no QObject of its own meta type: look it up by kind.
        for (QObject *child : window->children()) {
            if (auto *found = dynamic_cast<VLProjectInspectorController *>(child))
                page = found;
        }
        return page != nullptr;
    }
    // Types the text into the field as a user does and ends with Return.
    void type(QLineEdit *field, const QString &text) const
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        endEvent();
    }
    QString info() const
    {
        const VLProjectInfo &i = plan().info();
        return QStringList { i.title(), i.subject(), i.author(), i.manager(), i.company(), plan().options().currencySymbol(),
            QString::number(i.costBudget()), QString::number(i.workBudget()), QString::number(plan().startDate()),
            QString::number(plan().currentDate()), QString::number(i.statusDate()), plan().projectCalendar()->name(),
            QString::number(i.currentBaselineIndex()) }
            .join(u'|');
    }
};

QString projectPageErrorText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
}

} // namespace

#define PROJECT_PAGE_WINDOW(w)                                                                                            \
    ProjectPageWindow w;                                                                                                 \
    ASSERT_TRUE(w.openFixture())

TEST(ProjectInspector, PageStandsFirstAndShowsThePlan)
{
    PROJECT_PAGE_WINDOW(w);
    VLContainerView *container = w.window->inspectorContainer();
    EXPECT_EQ(container->shownChildView(), w.page->childView());
    EXPECT_EQ(w.page->childView()->objectName(), QStringLiteral("VLInspectorPageProject"));
    EXPECT_FALSE(w.page->childView()->tabBarItem()->toolTip().isEmpty());
    EXPECT_EQ(VLDateTimeFromDate(w.page->startPicker()->objectValue().toDateTime()), w.plan().startDate());
    EXPECT_EQ(VLDateTimeFromDate(w.page->finishPicker()->objectValue().toDateTime()), w.plan().finishDate());
    EXPECT_FALSE(w.page->finishPicker()->isEnabled()) << "the finish follows from the schedule";
    // The project calendar is chosen and marked; the last item edits.
    QComboBox *calendars = w.page->calendarPopUp();
    EXPECT_TRUE(calendars->currentText().startsWith(w.plan().projectCalendar()->name()));
    EXPECT_EQ(calendars->itemData(calendars->count() - 1).toInt(), VLProjectInspectorController::EditCalendarsTag);
    // Baselines 0 to 10; none saved, so all are empty.
    QComboBox *baselines = w.page->baselinePopUp();
    EXPECT_EQ(baselines->count(), 11);
    EXPECT_TRUE(baselines->itemText(0).endsWith(QStringLiteral("(%1)").arg(
        VLLocalizedString(QStringLiteral("VLInspectorsStrings"), QStringLiteral("Empty")))));
    w.plan().saveBaseline(2);
    w.endEvent();
    w.page->updateData();
    const QString saved = VLProjectInspectorController::baselineTitle(&w.plan(), 2);
    EXPECT_NE(saved, VLProjectInspectorController::baselineTitle(&w.plan(), 1));
    EXPECT_TRUE(saved.endsWith(u')') && !saved.contains(QStringLiteral("(empty)"))) << qPrintable(saved);
    // Every control has a name for assistive technology.
    for (QWidget *control : { static_cast<QWidget *>(w.page->startPicker()), static_cast<QWidget *>(calendars),
             static_cast<QWidget *>(w.page->costBudgetField()), static_cast<QWidget *>(w.page->statisticsButton()) }) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        EXPECT_NE(control->focusPolicy() & Qt::TabFocus, 0) << control->objectName().toStdString();
    }
}

TEST(ProjectInspector, TypedValuesAreOneUndoStepEach)
{
    struct Case {
        const char *name;
        const char *field;
        const char *text;
        const char *refusal; // VLErrorStrings key, or none
        std::function<bool(const VLProject &)> stored;
    };
    const Case cases[] = {
        { "title", "VLProjectInspectorTitle", "Harbour works", nullptr,
            [](const VLProject &p) { return p.info().title() == QLatin1String("Harbour works"); } },
        { "company", "VLProjectInspectorCompany", "Quay & Co", nullptr,
            [](const VLProject &p) { return p.info().company() == QLatin1String("Quay & Co"); } },
        { "currency symbol", "VLProjectInspectorCurrencySymbol", "CHF", nullptr,
            [](const VLProject &p) { return p.options().currencySymbol() == QLatin1String("CHF"); } },
        { "cost budget", "VLProjectInspectorCostBudget", "1500", nullptr,
            [](const VLProject &p) { return p.info().costBudget() == 1500.0; } },
        { "work budget of 10 hours", "VLProjectInspectorWorkBudget", "10h", nullptr,
            [](const VLProject &p) { return p.info().workBudget() == 600.0; } },
        { "a cost budget that is no number", "VLProjectInspectorCostBudget", "lots", "ValueNotNumber", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_PAGE_WINDOW(w);
        const QString before = w.info();
        auto *field = w.page->childView()->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field);
        w.type(field, QString::fromLatin1(c.text));
        if (c.refusal) {
            EXPECT_EQ(sheetRefusalShown(), projectPageErrorText(c.refusal));
            EXPECT_EQ(w.info(), before);
            continue;
        }
        EXPECT_TRUE(c.stored(w.plan())) << qPrintable(w.info());
        w.undo();
        EXPECT_EQ(w.info(), before) << "one undo step";
    }
}

TEST(ProjectInspector, TypedDatesAreOneUndoStepEachOrRefused)
{
    struct Case {
        const char *name;
        VLDatePicker *(VLProjectInspectorController::*picker)() const;
        Qt::Key key; // Up steps the first part of the date, Delete empties it
        const char *refusal;
        std::function<VLDateTime(const VLProject &)> stored;
    };
    const auto start = [](const VLProject &p) { return p.startDate(); };
    const Case cases[] = {
        { "start stepped", &VLProjectInspectorController::startPicker, Qt::Key_Up, nullptr, start },
        { "current date stepped", &VLProjectInspectorController::currentDatePicker, Qt::Key_Up, nullptr,
            [](const VLProject &p) { return p.currentDate(); } },
        { "start emptied", &VLProjectInspectorController::startPicker, Qt::Key_Delete, "ValueNotEmpty", start },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_PAGE_WINDOW(w);
        const QString before = w.info();
        const VLDateTime old = c.stored(w.plan());
        // A key in the date, then Tab commits it.
        VLDatePicker *picker = (w.page->*c.picker)();
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picker, c.key);
        QTest::keyClick(picker, Qt::Key_Tab);
        w.endEvent();
        if (c.refusal) {
            EXPECT_EQ(sheetRefusalShown(), projectPageErrorText(c.refusal));
            EXPECT_EQ(w.info(), before);
            continue;
        }
        EXPECT_NE(c.stored(w.plan()), old);
        EXPECT_EQ(VLDateTimeFromDate(picker->objectValue().toDateTime()), c.stored(w.plan())) << "the page refills";
        w.undo();
        EXPECT_EQ(w.info(), before) << "one undo step";
    }
}

TEST(ProjectInspector, CalendarEntryOpensTheCalendarsAndKeepsTheChoice)
{
    PROJECT_PAGE_WINDOW(w);
    QComboBox *calendars = w.page->calendarPopUp();
    const int chosen = calendars->currentIndex();
    const int edit = calendars->count() - 1;
    calendars->setCurrentIndex(edit);
    emit calendars->activated(edit);
    QCoreApplication::processEvents();
    auto *sheet = dynamic_cast<VLManageCalendarsWindowController *>(
        VLSheetController::visibleSheet(w.window->window(), QStringLiteral("VLManageCalendars")));
    ASSERT_TRUE(sheet) << "the edit entry opens the calendars sheet";
    EXPECT_EQ(sheet->project(), &w.plan());
    EXPECT_EQ(calendars->currentIndex(), chosen);
    sheet->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Another calendar becomes the project calendar, one undo step.
    ASSERT_GE(w.plan().calendars().size(), 2);
    const QString before = w.info();
    const int other = chosen == 0 ? 1 : 0;
    calendars->setCurrentIndex(other);
    emit calendars->activated(other);
    w.endEvent();
    EXPECT_EQ(w.plan().projectCalendar(), w.plan().calendars().at(other).get());
    EXPECT_EQ(w.page->lastSelectedCalendarIndex(), other);
    w.undo();
    EXPECT_EQ(w.info(), before);
}

TEST(ProjectInspector, ALongCalendarNameShowsWholeInTheTooltip)
{
    struct Case {
        const char *name;
        QString calendarName;
        int width; // of the pop-up; 0: as the page lays it out
        bool cut;
    };
    const Case cases[] = {
        { "a short name with room", QStringLiteral("Day"), 400, false },
        { "a long name in the page", QStringLiteral("Harbour works night shifts and weekend cover"), 0, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_PAGE_WINDOW(w);
        w.plan().projectCalendar()->setName(c.calendarName);
        w.page->updateData();
        QComboBox *calendars = w.page->calendarPopUp();
        QCoreApplication::processEvents();
        if (c.width)
            calendars->resize(c.width, calendars->height());
        ASSERT_TRUE(calendars->currentText().startsWith(c.calendarName));
        EXPECT_EQ(VLInspectorPopUpHiddenText(calendars), c.cut ? calendars->currentText() : QString());
        // Resting the pointer on it: the whole name, or no tooltip at all.
        const QPoint at = calendars->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, calendars->mapToGlobal(at));
        QCoreApplication::sendEvent(calendars, &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.cut ? calendars->currentText() : QString());
        QToolTip::hideText();
    }
}

TEST(ProjectStats, ButtonShowsTheSummaryTasksFigures)
{
    PROJECT_PAGE_WINDOW(w);
    w.plan().saveBaseline(0);
    w.endEvent();
    QTest::mouseClick(w.page->statisticsButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    VLProjectStatsController *stats = VLProjectStatsController::sharedController();
    ASSERT_TRUE(stats->popoverVisible());
    EXPECT_EQ(stats->project(), &w.plan());
    const VLTask *summary = w.plan().projectTask();
    EXPECT_EQ(stats->percentCompleteField()->text(), VLProjectStatsController::percentText(summary->percentComplete()));

    using Stats = VLProjectStatsController;
    struct Case {
        const char *name;
        Stats::Table table;
        int row, column;
        QString expected;
    };
    const QString start = Stats::cellText(&w.plan(), Stats::DatesTable, 0, 1);
    const Case cases[] = {
        { "current start", Stats::DatesTable, 0, 1, start },
        { "baseline start, just saved", Stats::DatesTable, 1, 1, start },
        { "no actual start", Stats::DatesTable, 2, 1, QString() },
        { "no actual finish", Stats::DatesTable, 2, 2, QString() },
        { "work done: none", Stats::TotalsTable, 2, 2, VLTask::workStringValue(0, &w.plan()) },
        { "current work", Stats::TotalsTable, 0, 2, VLTask::workStringValue(summary->work(), &w.plan()) },
        { "a fifth row", Stats::TotalsTable, 4, 1, QString() },
        { "a column past the table", Stats::DatesTable, 0, 3, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stats::cellText(&w.plan(), c.table, c.row, c.column), c.expected);
    }
    EXPECT_FALSE(start.isEmpty());
    // The tables show the same texts, and nothing in them edits or selects.
    QTableWidget *dates = stats->datesTable();
    EXPECT_EQ(dates->item(0, 1)->text(), start);
    EXPECT_EQ(dates->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(dates->selectionMode(), QAbstractItemView::NoSelection);
    QTest::mouseClick(stats->contentView()->findChild<QPushButton *>(QStringLiteral("btnDone")), Qt::LeftButton);
    QTest::qWaitFor([stats] { return !stats->popoverVisible(); }, 2000);
    EXPECT_FALSE(stats->popoverVisible());
}


// Every date field of the page shows the widest date and time whole: its
// first digit is inside the field and its last one is clear of the calendar
// button, with the caret at either end.
TEST(ProjectInspector, DateFieldsShowTheWidestDateWhole)
{
    PROJECT_PAGE_WINDOW(w);
    QList<VLDatePicker *> pickers;
    for (QWidget *child : w.page->childView()->findChildren<QWidget *>())
        if (auto *picker = dynamic_cast<VLDatePicker *>(child))
            pickers.append(picker);
    ASSERT_EQ(pickers.size(), 4);
    for (VLDatePicker *picker : pickers) {
        SCOPED_TRACE(qPrintable(picker->objectName()));
        picker->setObjectValue(QDateTime(QDate(2026, 12, 28), QTime(22, 58), QTimeZone::utc()));
        const QString text = picker->text();
        ASSERT_FALSE(text.isEmpty());
        const double advance = QFontMetricsF(picker->font()).horizontalAdvance(text);
        for (const qsizetype caret : { qsizetype(0), text.size() }) {
            picker->setCursorPosition(int(caret));
            // The caret stands in the middle of the rectangle the field gives.
            const double x = picker->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
            const double start = caret == 0 ? x : x - advance;
            EXPECT_GE(start, 0.0) << "caret at " << caret;
            EXPECT_LE(start + advance, picker->buttonRect().left() + 0.5) << "caret at " << caret;
        }
    }
}

#undef PROJECT_PAGE_WINDOW
