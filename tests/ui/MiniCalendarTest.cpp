#include "PickerTestSupport.h"
#include "TestDates.h"
#include "VLMiniCalendar.h"
#include "VLMiniCalendarDelegate.h"
#include "VLMiniCalendarYearPopUpCell.h"
#include "VLSharedColors.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{

struct RecordingCalendarDelegate : VLMiniCalendarDelegate {
    QList<VLDateTime> picked;
    QList<std::pair<qint64, qint64>> months;
    int todays = 0;
    void miniCaledarDidChangeYear(VLMiniCalendar *, qint64 year, qint64 month) override { months.append({ year, month }); }
    void miniCaledarDidGoToToday(VLMiniCalendar *, VLDateTime) override { ++todays; }
    void miniCaledarCurDateDidChange(VLMiniCalendar *, VLDateTime date) override { picked.append(date); }
};

class MiniCalendarTest : public ::testing::Test
{
protected:
    MiniCalendarTest()
    {
        m_calendar.setDelegate(&m_delegate);
        m_calendar.show();
        (void)QTest::qWaitForWindowExposed(&m_calendar);
    }

    QPoint centreOfDay(VLDateTime day) const { return m_calendar.dayFrameForDate(day).center().toPoint(); }

    VLClockPin m_clock { pickerUtc(2021, 6, 9, 12, 0) };
    PickerLocaleScope m_locale { QStringLiteral("de_DE") };
    VLMiniCalendar m_calendar;
    RecordingCalendarDelegate m_delegate;
};

TEST_F(MiniCalendarTest, WeeksFollowTheFirstWeekdayAndTheFirstWeekRule)
{
    struct Case {
        const char *name;
        VLDateTime month;
        int weekStartDay;
        int firstWeekRule;
        VLDateTime firstShown;
        QList<qint64> weeks;
    };
    const Case cases[] = {
        { "Monday, four-day weeks", at(2021, 3, 1), 1, 1, at(2021, 3, 1), { 9, 10, 11, 12, 13, 14 } },
        { "Sunday, one-day weeks", at(2021, 3, 1), 0, 0, at(2021, 2, 28), { 10, 11, 12, 13, 14, 15 } },
        { "Monday, four-day, year end", at(2021, 1, 1), 1, 1, at(2020, 12, 28), { 53, 1, 2, 3, 4, 5 } },
        { "Monday, one-day, year end", at(2021, 1, 1), 1, 0, at(2020, 12, 28), { 1, 2, 3, 4, 5, 6 } },
        { "Sunday, four-day, year end", at(2021, 1, 1), 0, 1, at(2020, 12, 27), { 53, 1, 2, 3, 4, 5 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_calendar.setWeekStartDay(c.weekStartDay);
        m_calendar.setFirstWeekStarts(c.firstWeekRule);
        m_calendar.setVisibleMonth(c.month);
        EXPECT_EQ(VLMiniCalendar::firstShownDay(m_calendar.visibleMonth(), c.weekStartDay), c.firstShown);
        EXPECT_EQ(m_calendar.shownWeekNumbers(), c.weeks);
        EXPECT_EQ(m_calendar.hitDateWithLocation(m_calendar.dayFrame(0, 0).center()), c.firstShown);
        EXPECT_EQ(m_calendar.weekdayInitials().first(), c.weekStartDay == 1 ? QStringLiteral("M") : QStringLiteral("S"));
    }
}

TEST_F(MiniCalendarTest, PointsOnTheLinesBetweenDaysHitNothing)
{
    const QRectF body = m_calendar.bodyRect();
    struct Case {
        const char *name;
        QPointF point;
        bool hits;
    };
    const Case cases[] = {
        { "inside a cell", body.topLeft() + QPointF(5.5, 5.5), true },
        { "on a row line", body.topLeft() + QPointF(5.5, 40.2), false },
        { "on a column line", body.topLeft() + QPointF(44.7, 5.5), false },
        { "left of the days", body.topLeft() + QPointF(-3, 5.5), false },
        { "below the days", body.bottomLeft() + QPointF(5.5, 1), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isDate(m_calendar.hitDateWithLocation(c.point)), c.hits);
    }
}

TEST_F(MiniCalendarTest, ClickingADayKeepsTheTimeOfDay)
{
    int actions = 0;
    m_calendar.setAction([&] { ++actions; });
    m_calendar.setSelectedDay(at(2021, 6, 15, 9, 30));
    EXPECT_EQ(m_calendar.currentYear(), 2021);
    EXPECT_EQ(m_calendar.currentMonth(), 6);
    QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, centreOfDay(at(2021, 6, 20)));
    EXPECT_EQ(m_calendar.selectedDay(), at(2021, 6, 20, 9, 30));
    EXPECT_EQ(m_delegate.picked, (QList<VLDateTime> { at(2021, 6, 20, 9, 30) }));
    EXPECT_EQ(actions, 1);
}

TEST_F(MiniCalendarTest, GreyDaysAndDragsOut)
{
    m_calendar.setSelectedDay(at(2021, 6, 15, 9, 30));
    const QPoint julyFirst = centreOfDay(at(2021, 7, 1));
    // A grey day of the next month is taken only on release, which shows its month.
    QTest::mousePress(&m_calendar, Qt::LeftButton, {}, julyFirst);
    EXPECT_EQ(m_calendar.selectedDay(), at(2021, 6, 15, 9, 30));
    QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, julyFirst);
    EXPECT_EQ(m_calendar.selectedDay(), at(2021, 7, 1, 9, 30));
    EXPECT_EQ(m_calendar.currentMonth(), 7);

    // Dragged out of the days and released: the previous selection, nothing told.
    m_delegate.picked.clear();
    QTest::mousePress(&m_calendar, Qt::LeftButton, {}, centreOfDay(at(2021, 7, 20)));
    EXPECT_EQ(m_calendar.selectedDay(), at(2021, 7, 20, 9, 30));
    QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(m_calendar.selectedDay(), at(2021, 7, 1, 9, 30));
    EXPECT_TRUE(m_delegate.picked.isEmpty());
}

TEST_F(MiniCalendarTest, KeyboardMovesAndPicks)
{
    m_calendar.setSelectedDay(at(2021, 6, 15, 9, 30));
    m_calendar.setFocus();
    QTest::keyClick(&m_calendar, Qt::Key_Right);
    QTest::keyClick(&m_calendar, Qt::Key_Down);
    QTest::keyClick(&m_calendar, Qt::Key_PageDown);
    EXPECT_TRUE(m_delegate.picked.isEmpty());
    QTest::keyClick(&m_calendar, Qt::Key_Return);
    EXPECT_EQ(m_delegate.picked, (QList<VLDateTime> { at(2021, 7, 23, 9, 30) }));
    EXPECT_EQ(m_calendar.currentMonth(), 7);
}

TEST_F(MiniCalendarTest, MonthButtonsAndYearMenu)
{
    m_calendar.setVisibleMonth(at(2021, 1, 10));
    m_calendar.previousMonthButton()->click();
    EXPECT_EQ(m_delegate.months.last(), std::make_pair(qint64(2020), qint64(12)));
    m_calendar.nextMonthButton()->click();
    m_calendar.nextMonthButton()->click();
    EXPECT_EQ(m_delegate.months.last(), std::make_pair(qint64(2021), qint64(2)));
    m_calendar.todayButton()->click();
    EXPECT_EQ(m_calendar.visibleMonth(), at(2021, 6, 1));
    EXPECT_EQ(m_delegate.todays, 1);
    EXPECT_FALSE(isDate(m_calendar.selectedDay()));

    m_calendar.setVisibleMonth(at(2021, 5, 3));
    QMenu *menu = m_calendar.monthAndYearCell()->yearMenu();
    const QList<QAction *> years = menu->actions();
    ASSERT_EQ(years.size(), 11);
    EXPECT_EQ(years.first()->text(), QStringLiteral("2016"));
    EXPECT_EQ(years.last()->text(), QStringLiteral("2026"));
    EXPECT_TRUE(years.at(5)->isChecked());
    EXPECT_EQ(m_calendar.monthAndYearCell()->stringValue(), QStringLiteral("Mai 2021"));
    years.at(3)->trigger();
    EXPECT_EQ(m_calendar.visibleMonth(), at(2019, 5, 1));
    EXPECT_EQ(m_delegate.months.last(), std::make_pair(qint64(2019), qint64(5)));
}

TEST_F(MiniCalendarTest, TitleAndWeekdaysFollowTheLocale)
{
    m_calendar.setWeekStartDay(0);
    m_calendar.setVisibleMonth(at(2021, 3, 1));
    EXPECT_EQ(m_calendar.monthAndYearCell()->stringValue(), QStringLiteral("März 2021"));
    EXPECT_EQ(m_calendar.weekdayInitials().at(1), QStringLiteral("M"));
    PickerLocaleScope::switchTo(VLSharedCalendar(QStringLiteral("fr_FR")));
    EXPECT_EQ(m_calendar.monthAndYearCell()->stringValue(), QStringLiteral("mars 2021"));
    EXPECT_EQ(m_calendar.weekdayInitials().at(1), QStringLiteral("L"));
    // The locale's own order of month and year, not a fixed pattern.
    PickerLocaleScope::switchTo(VLSharedCalendar(QStringLiteral("ja_JP")));
    EXPECT_EQ(m_calendar.monthAndYearCell()->stringValue(), QStringLiteral("2021年3月"));
    EXPECT_EQ(m_calendar.monthAndYearCell()->yearMenu()->actions().size(), 11);
}

TEST_F(MiniCalendarTest, SizeIsFixedAndDaysHaveTheirFrames)
{
    m_calendar.resize(400, 300);
    EXPECT_EQ(m_calendar.size(), QSize(191, 166));
    // Sunday weeks show 28 February 2021 to 10 April.
    m_calendar.setWeekStartDay(0);
    m_calendar.setVisibleMonth(at(2021, 3, 10));
    EXPECT_TRUE(m_calendar.dayFrameForDate(at(2021, 2, 27)).isEmpty());
    EXPECT_EQ(m_calendar.dayFrameForDate(at(2021, 2, 28)), m_calendar.dayFrame(0, 0));
    EXPECT_EQ(m_calendar.dayFrameForDate(at(2021, 4, 10, 9, 30)), m_calendar.dayFrame(5, 6));
    EXPECT_TRUE(m_calendar.dayFrameForDate(at(2021, 4, 11)).isEmpty());
}

// The selected day is filled with the accent (its number in the selected
// text colour), today is ringed with it while not selected; at twice the
// density the marks are where they belong.
TEST_F(MiniCalendarTest, DrawsSelectionAndTodayMarks)
{
    for (const qreal ratio : { 1.0, 2.0 }) {
        SCOPED_TRACE(ratio);
        for (const bool todaySelected : { false, true }) {
            m_calendar.setSelectedDay(todaySelected ? at(2021, 6, 9, 12, 0) : at(2021, 6, 22));
            QImage image(QSize(191, 166) * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            m_calendar.render(&image);
            auto pixel = [&](QPointF p) { return image.pixelColor(QPoint(int(p.x() * ratio), int(p.y() * ratio))); };
            // A point inside each mark, left of the right-aligned number, and
            // one on the left edge of its frame, where a ring runs.
            auto inside = [&](VLDateTime day) { return pixel(centreOfDay(day) - QPoint(7, 0)); };
            // Whether the accent shows, unblended, near the left edge of the
            // day's frame, where a ring runs.
            auto ringed = [&](VLDateTime day) {
                const QRectF frame = m_calendar.dayFrameForDate(day);
                const int y = int((frame.center().y() - 1) * ratio);
                for (int x = int(frame.left() * ratio); x <= int((frame.left() + 3) * ratio); ++x) {
                    if (image.pixelColor(x, y) == VLAccentColor())
                        return true;
                }
                return false;
            };
            const QColor background = pixel(QPointF(100, 2));
            const VLDateTime selected = todaySelected ? at(2021, 6, 9) : at(2021, 6, 22);
            EXPECT_EQ(inside(selected), VLAccentColor());
            EXPECT_EQ(inside(at(2021, 6, 9)) == background, !todaySelected);
            EXPECT_TRUE(ringed(at(2021, 6, 9)));
            EXPECT_EQ(inside(at(2021, 6, 10)), background);
            EXPECT_FALSE(ringed(at(2021, 6, 10)));
        }
    }
}

} // namespace
