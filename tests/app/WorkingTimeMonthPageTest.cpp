// The month page of the working-time editor on a base calendar and on a
// resource calendar: days edited in the grid become one-day exceptions
// (equal neighbours joined, a day set back to its weekday's times loses its
// exception), the exception list follows and leads the grid, the month
// navigation, and holidays from iCalendar files, whose failures are shown.
// Also the weekday row's keyboard, which asks the same check as a click.
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDayMatrix.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLTimePicker.h"
#include "VLWorkingTimeMonthPage.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

struct MonthFixture {
    std::shared_ptr<VLCalendar> base = VLCalendar::baseCalendarWithProject(nullptr, QStringLiteral("Plant"));
    std::shared_ptr<VLCalendar> resource = VLCalendar::withBaseCalendar(base.get(), QStringLiteral("Crane"));
    QWidget window;
    VLWorkingTimeMonthPage *page = new VLWorkingTimeMonthPage(&window);
    QTemporaryDir folder;
    explicit MonthFixture(bool onResource = false)
    {
        page->setCalendar(onResource ? resource.get() : base.get());
        page->setProjectStart(makeDate(2030, 1, 1));
        window.show();
    }
    VLCalendar &calendar() const { return *page->calendar(); }
    const VLCalendarWeekdayList &own() const
    {
        return calendar().isBaseCalendar() ? calendar().exceptions() : calendar().resourceExceptions();
    }
    QString write(const QString &name, const QByteArray &contents) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName();
    }
};

QList<VLDateTime> monthDays(qint64 year, qint64 month, qint64 first, qint64 last)
{
    QList<VLDateTime> days;
    for (qint64 day = first; day <= last; ++day)
        days.append(makeDate(year, month, day));
    return days;
}

} // namespace

TEST(WorkingTimeMonthPage, DaysBecomeExceptionsAndGoBack)
{
    for (const bool onResource : { false, true }) {
        SCOPED_TRACE(onResource ? "resource calendar" : "base calendar");
        MonthFixture f(onResource);
        // Monday 3 to Wednesday 5 June 2030 off: one range of three days.
        f.page->selectDays(monthDays(2030, 6, 3, 5));
        f.page->workfreeCheckBox()->click();
        ASSERT_EQ(f.own().size(), 1);
        EXPECT_EQ(f.own().at(0)->fromDate(), makeDate(2030, 6, 3));
        EXPECT_EQ(f.own().at(0)->toDate(), makeDate(2030, 6, 5));
        EXPECT_TRUE(f.calendar().isWorkfree(makeDate(2030, 6, 4) + 600));
        EXPECT_EQ(f.page->exceptionsTable()->rowCount(), 1);
        EXPECT_TRUE(f.base->exceptions().isEmpty() || !onResource) << "the base keeps its own exceptions";

        // The middle day back to work: it equals its weekday and leaves.
        f.page->selectDays({ makeDate(2030, 6, 4) });
        EXPECT_EQ(f.page->workfreeCheckBox()->checkState(), Qt::Checked);
        EXPECT_TRUE(f.page->resetButton()->isEnabled()) << "a day inside an exception counts as edited";
        f.page->workfreeCheckBox()->click();
        EXPECT_EQ(f.own().size(), 2);
        EXPECT_TRUE(f.calendar().isWorkday(makeDate(2030, 6, 4) + 600));

        // A day given its own end time becomes an exception with those times;
        // Reset takes it back.
        f.page->selectDays({ makeDate(2030, 6, 12) });
        f.page->toPicker(1)->setMinutes(15 * 60);
        f.page->onTimeChanged(1, true);
        ASSERT_EQ(f.own().size(), 3);
        EXPECT_EQ(f.calendar().calendarWeekDayForDate(makeDate(2030, 6, 12))->toTimeAtIndex(1), 15 * 60);
        f.page->resetButton()->click();
        EXPECT_EQ(f.own().size(), 2);
    }
}

TEST(WorkingTimeMonthPage, TheListLeadsTheGridAndIsEdited)
{
    MonthFixture f;
    auto range = std::make_shared<VLCalendarWeekday>(makeDate(2030, 3, 28), makeDate(2030, 4, 3), 0, false);
    range->setExceptionName(QStringLiteral("Easter"));
    f.base->addException(*range);
    f.page->refresh();
    ASSERT_EQ(f.page->exceptionsTable()->rowCount(), 1);
    f.page->selectExceptionRows({ 0 });
    EXPECT_EQ(f.page->shownMonth(), makeDate(2030, 3, 1));
    EXPECT_EQ(f.page->selectedDays(), monthDays(2030, 3, 28, 31));
    const qint64 index = (makeDate(2030, 3, 28) - f.page->firstShownDay()) / VLMinutesPerDay;
    const VLDayCell *marked = f.page->dayMatrix()->cellAt(int(index / 7), int(index % 7));
    EXPECT_TRUE(marked->edited());
    EXPECT_EQ(marked->toolTip(), QStringLiteral("Easter"));

    struct Edit {
        const char *name;
        int column;
        QVariant value;
        VLDateTime from, to;
        const char *caption;
    };
    const Edit edits[] = {
        { "a new name", 0, QStringLiteral("Spring break"), makeDate(2030, 3, 28), makeDate(2030, 4, 3), "Spring break" },
        { "a blank name keeps the old one", 0, QStringLiteral("  "), makeDate(2030, 3, 28), makeDate(2030, 4, 3), "Spring break" },
        { "a first day after the last moves the last", 1, QDate(2030, 4, 10), makeDate(2030, 4, 10), makeDate(2030, 4, 10),
            "Spring break" },
        { "a last day before the first moves the first", 2, QDate(2030, 4, 7), makeDate(2030, 4, 7), makeDate(2030, 4, 7),
            "Spring break" },
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        f.page->exceptionsTable()->item(0, edit.column)->setData(Qt::EditRole, edit.value);
        ASSERT_EQ(f.base->exceptions().size(), 1);
        EXPECT_EQ(f.base->exceptions().at(0)->fromDate(), edit.from);
        EXPECT_EQ(f.base->exceptions().at(0)->toDate(), edit.to);
        EXPECT_EQ(f.base->exceptions().at(0)->exceptionName(), QString::fromLatin1(edit.caption));
        VLErrorPopover::closePopover();
    }

    // Remove takes the chosen ranges out.
    f.page->selectExceptionRows({ 0 });
    f.page->findChild<QToolButton *>(QStringLiteral("advPropsExeptionsBtnRemove"))->click();
    EXPECT_TRUE(f.base->exceptions().isEmpty());
    EXPECT_EQ(f.page->exceptionsTable()->rowCount(), 0);
}

TEST(WorkingTimeMonthPage, MonthsYearsAndWeeks)
{
    MonthFixture f;
    f.page->showMonth(makeDate(2030, 5, 17));
    QStringList years;
    QString checked;
    for (QAction *item : f.page->yearButton()->menu()->actions()) {
        years << item->text();
        if (item->isChecked())
            checked = item->text();
    }
    EXPECT_EQ(years.constFirst(), QStringLiteral("2025"));
    EXPECT_EQ(years.constLast(), QStringLiteral("2034"));
    EXPECT_EQ(years.size(), 10);
    EXPECT_EQ(checked, QStringLiteral("2030"));
    f.page->onYearChosen(2032);
    EXPECT_EQ(f.page->shownMonth(), makeDate(2032, 5, 1));
    f.page->onDateNavClicked(0);
    EXPECT_EQ(f.page->shownMonth(), makeDate(2032, 4, 1));
    f.page->onDateNavClicked(2);
    f.page->onDateNavClicked(2);
    EXPECT_EQ(f.page->shownMonth(), makeDate(2032, 6, 1));

    // The grid starts on the week holding the first day; a sixth row only
    // where the month reaches it.
    struct Month {
        qint64 year, month;
    };
    for (const Month &month : { Month { 2030, 3 }, Month { 2026, 2 }, Month { 2030, 6 } }) {
        SCOPED_TRACE(month.month);
        f.page->showMonth(makeDate(month.year, month.month, 1));
        const qint64 offset = (f.page->shownMonth() - f.page->firstShownDay()) / VLMinutesPerDay;
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, 7);
        const qint64 days = numberOfDaysInMonth(f.page->shownMonth());
        EXPECT_EQ(f.page->weeksInMonth(), (offset + days + 6) / 7);
        bool sixthRowUsed = false;
        for (int column = 0; column < 7; ++column)
            sixthRowUsed = sixthRowUsed || f.page->dayMatrix()->cellAt(5, column)->isEnabled();
        EXPECT_EQ(sixthRowUsed, f.page->weeksInMonth() == 6);
    }
}

TEST(WorkingTimeMonthPage, HolidayFilesAndTheirFailures)
{
    const QByteArray header = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velaro tests//EN\r\n";
    struct Case {
        const char *name;
        QByteArray file; // empty: a path that does not exist
        qint64 ranges;
        bool shown; // a problem shown on the window
    };
    const Case cases[] = {
        { "an all-day holiday is its own day only",
            header + "BEGIN:VEVENT\r\nUID:x\r\nDTSTART;VALUE=DATE:20301224\r\nDTEND;VALUE=DATE:20301225\r\n"
                     "SUMMARY:Christmas Eve\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
            1, false },
        { "a file without holidays", header + "END:VCALENDAR\r\n", 0, true },
        { "a file that is not iCalendar", "just some text\r\n", 0, true },
        { "a file that is not there", QByteArray(), 0, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MonthFixture f;
        const QString path = c.file.isEmpty() ? f.folder.filePath(QStringLiteral("missing.ics"))
                                              : f.write(QStringLiteral("holidays.ics"), c.file);
        EXPECT_EQ(f.page->importHolidayFiles({ path }), !c.shown);
        EXPECT_EQ(f.base->exceptions().size(), c.ranges);
        EXPECT_EQ(!f.page->lastImportProblem().isEmpty(), c.shown);
        auto *box = f.window.findChild<QMessageBox *>(QStringLiteral("VLHolidayImportProblem"));
        EXPECT_EQ(box != nullptr && box->isVisible(), c.shown);
        if (c.ranges) {
            EXPECT_EQ(f.base->exceptions().at(0)->fromDate(), makeDate(2030, 12, 24));
            EXPECT_EQ(f.base->exceptions().at(0)->toDate(), makeDate(2030, 12, 24));
            EXPECT_EQ(f.base->exceptions().at(0)->exceptionName(), QStringLiteral("Christmas Eve"));
            EXPECT_TRUE(f.base->exceptions().at(0)->isWorkfree());
        }
        if (box)
            box->close();
    }
}

TEST(WorkingTimeWeekdayKeys, ArrowsAskTheCheckAndMarksCarryTheirTips)
{
    std::shared_ptr<VLCalendar> calendar = VLCalendar::baseCalendarWithProject(nullptr, QStringLiteral("Shop"));
    VLWorkingTimeWeekdayPage page;
    page.setCalendar(calendar.get());
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    VLWeekdayMatrix *matrix = page.weekdayMatrix();
    matrix->setFocus();
    page.selectDayTypes({ page.dayTypeOfColumn(1) });
    QTest::keyClick(matrix, Qt::Key_Right);
    EXPECT_EQ(page.selectedDayTypes(), QList<qint32>({ page.dayTypeOfColumn(2) })) << "valid times: the arrow moves";

    // A second period starting where the first ends is refused: the arrow
    // keeps the day and shows why.
    page.fromPicker(1)->setMinutes(12 * 60);
    page.onTimeChanged(1, false);
    matrix->setFocus();
    QTest::keyClick(matrix, Qt::Key_Right);
    EXPECT_EQ(page.selectedDayTypes(), QList<qint32>({ page.dayTypeOfColumn(2) }));
    EXPECT_TRUE(VLErrorPopover::sharedPopover()->isShown());
    VLErrorPopover::closePopover();

    // The changed day's cell explains its mark; set back, it has none.
    const VLDayCell *cell = matrix->cellAt(0, 2);
    EXPECT_TRUE(cell->edited());
    EXPECT_EQ(cell->toolTip(), VLLocalizedString(QStringLiteral("VLManageCalendars"), QStringLiteral("VLWeekdayChanged")));
    page.resetButton()->click();
    EXPECT_FALSE(cell->edited());
    EXPECT_TRUE(cell->toolTip().isEmpty());
}
