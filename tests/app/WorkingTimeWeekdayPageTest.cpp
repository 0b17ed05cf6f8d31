// The weekday page of the working-time editor on a standard base calendar:
// several weekdays shown at once (mixed work-free state, pickers with several
// values), work-free and period edits written into the calendar's weekdays
// with their edited marks, Reset, and the refusals that keep the times shown
// with the focus on the control at fault.
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLDayMatrix.h"
#include "VLErrorPopover.h"
#include "VLTimePicker.h"
#include "VLWorkingTimeWeekdayPage.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr qint32 Monday = 1, Tuesday = 2, Saturday = 6;

struct PageFixture {
    std::shared_ptr<VLCalendar> calendar = VLCalendar::baseCalendarWithProject(nullptr, QStringLiteral("Night"));
    VLWorkingTimeWeekdayPage page;
    PageFixture()
    {
        page.setCalendar(calendar.get());
        page.show();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    VLCalendarWeekday &day(qint32 type) const { return *calendar->weekDayWithDayType(type); }
    // Types a time into a picker as a person does: the value, then the
    // picker's own report of the change.
    void typeTime(int period, bool to, int minutes)
    {
        VLTimePicker *picker = to ? page.toPicker(period) : page.fromPicker(period);
        picker->setMinutes(minutes);
        page.onTimeChanged(period, to);
    }
};

} // namespace

TEST(WorkingTimeWeekdayPage, SeveralWeekdaysShowWhatTheyShare)
{
    PageFixture f;
    ASSERT_TRUE(f.day(Saturday).isWorkfree());
    f.page.selectDayTypes({ Monday, Saturday });
    EXPECT_EQ(f.page.workfreeCheckBox()->checkState(), Qt::PartiallyChecked);
    f.page.workfreeCheckBox()->click();
    EXPECT_TRUE(f.day(Monday).isWorkingDay()) << "a click on the mixed state changes nothing";
    EXPECT_TRUE(f.day(Saturday).isWorkfree());
    EXPECT_TRUE(f.page.validateWorkingTimes()) << "mixed days: the times are not checked";

    // Tuesday ends at 18:00: its second end differs from Monday's.
    f.page.selectDayTypes({ Tuesday });
    f.typeTime(1, true, 18 * 60);
    EXPECT_EQ(f.day(Tuesday).toTimeAtIndex(1), 18 * 60);
    EXPECT_TRUE(f.day(Tuesday).isEdited());
    EXPECT_FALSE(f.day(Monday).isEdited());
    f.page.selectDayTypes({ Monday, Tuesday });
    EXPECT_EQ(f.page.workfreeCheckBox()->checkState(), Qt::Unchecked);
    for (VLTimePicker *picker : { f.page.fromPicker(0), f.page.toPicker(0), f.page.fromPicker(1) }) {
        EXPECT_FALSE(picker->isMultiple());
        EXPECT_TRUE(picker->objectValue().isValid());
    }
    EXPECT_TRUE(f.page.toPicker(1)->isMultiple());
    EXPECT_TRUE(f.page.resetButton()->isEnabled());

    // Reset brings both back to the standard week.
    f.page.resetButton()->click();
    EXPECT_EQ(f.day(Tuesday).toTimeAtIndex(1), f.day(Monday).toTimeAtIndex(1));
    EXPECT_FALSE(f.day(Tuesday).isEdited());
    EXPECT_FALSE(f.page.toPicker(1)->isMultiple());
}

TEST(WorkingTimeWeekdayPage, ClicksChooseOneDayCtrlClicksSeveral)
{
    PageFixture f;
    VLWeekdayMatrix *matrix = f.page.weekdayMatrix();
    const auto click = [matrix](int column, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(matrix, Qt::LeftButton, modifiers, matrix->cellFrame(0, column).center());
    };
    click(1, Qt::NoModifier);
    EXPECT_EQ(f.page.selectedDayTypes(), QList<qint32>({ f.page.dayTypeOfColumn(1) }));
    click(3, Qt::ControlModifier);
    EXPECT_EQ(f.page.selectedDayTypes(), QList<qint32>({ f.page.dayTypeOfColumn(1), f.page.dayTypeOfColumn(3) }));
    click(1, Qt::ControlModifier);
    EXPECT_EQ(f.page.selectedDayTypes(), QList<qint32>({ f.page.dayTypeOfColumn(3) }));
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(f.page.selectedDayTypes().size(), 5) << "the days from the last one clicked (column 1) to column 5";

    // Times the page refuses keep the days chosen.
    f.page.selectDayTypes({ Monday });
    f.typeTime(1, false, 12 * 60);
    const QList<qint32> before = f.page.selectedDayTypes();
    click(6, Qt::NoModifier);
    EXPECT_EQ(f.page.selectedDayTypes(), before);
    VLErrorPopover::closePopover();
}

TEST(WorkingTimeWeekdayPage, WorkfreeDaysAndRefusedTimes)
{
    PageFixture f;
    f.page.selectDayTypes({ Monday });
    f.page.workfreeCheckBox()->click();
    EXPECT_TRUE(f.day(Monday).isWorkfree());
    EXPECT_TRUE(f.day(Monday).isEdited());
    EXPECT_FALSE(f.page.fromPicker(0)->isEnabled()) << "a work-free day has no times";
    f.page.workfreeCheckBox()->click();
    EXPECT_TRUE(f.day(Monday).isWorkingDay());
    EXPECT_FALSE(f.day(Monday).isEdited()) << "back to the standard day";

    struct Case {
        const char *name;
        std::vector<std::tuple<int, bool, int>> typed; // period, to, minutes
        QWidget *(*focus)(VLWorkingTimeWeekdayPage &);
    };
    const Case cases[] = {
        { "the second period starts at the first's end", { { 0, true, 12 * 60 }, { 1, false, 12 * 60 } },
            [](VLWorkingTimeWeekdayPage &p) -> QWidget * { return p.fromPicker(1); } },
        { "an end set below the start is raised to it", { { 0, true, 7 * 60 } },
            [](VLWorkingTimeWeekdayPage &p) -> QWidget * { return p.toPicker(0); } },
        { "a period after a gap", { { 2, false, 18 * 60 }, { 2, true, 19 * 60 }, { 1, false, -1 }, { 1, true, -1 } },
            [](VLWorkingTimeWeekdayPage &p) -> QWidget * { return p.fromPicker(1); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.page.selectDayTypes({ Monday });
        f.page.resetButton()->click();
        for (const auto &[period, to, minutes] : c.typed) {
            if (minutes < 0) {
                (to ? f.page.toPicker(period) : f.page.fromPicker(period))->setObjectValue(QVariant());
                f.page.onTimeChanged(period, to);
            } else {
                f.typeTime(period, to, minutes);
            }
        }
        EXPECT_FALSE(f.page.validateWorkingTimes());
        EXPECT_EQ(QApplication::focusWidget(), c.focus(f.page));
        EXPECT_LE(f.day(Monday).fromTimeAtIndex(0), f.day(Monday).toTimeAtIndex(0));
    }
    VLErrorPopover::closePopover();

    // Every weekday work-free is refused before any period.
    f.page.resetButton()->click();
    f.page.selectDayTypes({ 1, 2, 3, 4, 5 });
    f.page.workfreeCheckBox()->click();
    const std::optional<VLWorkingTimeRefusal> refusal = f.page.workingTimesRefusal();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->messageKey, QStringLiteral("VLCalendarHasNoWorkingDay"));
    VLErrorPopover::closePopover();
}
