// A small month calendar drawn by hand: a month-and-year title with a year
// menu, buttons for the previous month, today's month and the next month,
// weekday initials from the locale's first weekday, a column of week numbers
// and six weeks of days. A day is picked with the mouse (or, with the focus,
// shown by a ring, the arrow keys and Return); the calendar keeps the time of
// day of the date it was given, so a picked day carries that time.
//
// The layout is fixed at 191 by 166 and y-down, so the geometry below needs
// no conversion.
#pragma once

#include "VLDateTime.h"
#include "VLNotificationCenter.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class VLMiniCalendarDelegate;
class VLMiniCalendarYearPopUpCell;

class VLMiniCalendar : public QWidget
{
public:
    static constexpr int kDisplayWidth = 191;
    static constexpr int kDisplayHeight = 166;
    static constexpr qreal kColWidth = 22;
    static constexpr qreal kRowHeight = 20;
    static constexpr int kNumberOfWeeks = 6;

    explicit VLMiniCalendar(QWidget *parent = nullptr);
    ~VLMiniCalendar() override;

    VLDateTime selectedDay() const { return m_selectedDate; }
    // No date shows today's month (and tells the delegate); a date takes its
    // time of day for the days picked later and shows its month.
    void setSelectedDay(VLDateTime date);
    VLDateTime visibleMonth() const { return m_firstDate; }
    void setVisibleMonth(VLDateTime date);
    qint64 currentYear() const { return m_curYear; }
    qint64 currentMonth() const { return m_curMonth; }

    // 0 Sunday to 6 Saturday.
    int weekStartDay() const { return m_weekStartDay; }
    void setWeekStartDay(int weekday);
    // 0 the week holding 1 January, 1 the first week of four days, 2 the first full week.
    int firstWeekStarts() const { return m_firstWeekStart; }
    void setFirstWeekStarts(int rule);

    bool drawBackground() const { return m_drawBackground; }
    void setDrawBackground(bool draws);
    // A calendar that gets its keys through another widget (a drop-down that
    // never takes the focus) shows the focus ring as if it held the focus.
    bool isKeyboardTarget() const { return m_keyboardTarget; }
    void setKeyboardTarget(bool target);
    VLMiniCalendarDelegate *delegate() const { return m_delegate; }
    void setDelegate(VLMiniCalendarDelegate *delegate) { m_delegate = delegate; }
    // Runs when a day is picked (a mouse release on a day, or Return), before the delegate hears of it.
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // Kept for the pickers' sake; the calendar shows days only.
    void setShowsTime(bool) { }
    bool showsTime() const { return false; }

    void previousMonth();
    void nextMonth();
    void gotoToday();
    // Shows the shown month in the year of the title's value.
    void setYear();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Layout and hit-testing, also for callers without a shown calendar.
    QRectF monthAndYearRect() const { return m_monthAndYearRect; }
    QRectF weekRect() const { return m_weekRect; }
    QRectF headerRect() const { return m_headerRect; }
    QRectF bodyRect() const { return m_bodyRect; }
    // The first day of the first row: the week start on or before the first of the month.
    static VLDateTime firstShownDay(VLDateTime firstOfMonth, int weekStartDay);
    // The day under a point, or nullDate (outside the days, or on a cell's edge).
    VLDateTime hitDateWithLocation(const QPointF &point) const;
    // The frame of the day cell of row r and column c.
    QRectF dayFrame(int row, int column) const;
    // The frame of a shown day (one of the 42), empty for any other date.
    QRectF dayFrameForDate(VLDateTime date) const;
    // Week numbers of the six rows.
    QList<qint64> shownWeekNumbers() const;
    QStringList weekdayInitials() const { return m_weekdayInitials; }
    VLMiniCalendarYearPopUpCell *monthAndYearCell() const { return m_monthAndYearPopUp.get(); }
    QAbstractButton *previousMonthButton() const { return m_prevMonthBtn; }
    QAbstractButton *todayButton() const { return m_todayBtn; }
    QAbstractButton *nextMonthButton() const { return m_nextMonthBtn; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void calculateSizes();
    void updateDateValues();
    void rebuildWeekdayInitials();
    void showMonthOf(VLDateTime date);
    void pickDay(VLDateTime day);

    VLDateTime m_selectedDate = nullDate;
    VLDateTime m_oldDate = nullDate;
    VLDateTime m_firstDate = nullDate;
    qint64 m_minutes = 0;
    qint64 m_curYear = 0;
    qint64 m_curMonth = 0;
    int m_weekStartDay = 0;
    int m_firstWeekStart = 0;
    QRectF m_monthAndYearRect;
    QRectF m_weekRect;
    QRectF m_headerRect;
    QRectF m_bodyRect;
    std::unique_ptr<VLMiniCalendarYearPopUpCell> m_monthAndYearPopUp;
    QAbstractButton *m_prevMonthBtn = nullptr;
    QAbstractButton *m_todayBtn = nullptr;
    QAbstractButton *m_nextMonthBtn = nullptr;
    QStringList m_weekdayInitials;
    QString m_weekHeader;
    bool m_drawBackground = true;
    bool m_keyboardTarget = false;
    bool m_tracking = false;
    VLMiniCalendarDelegate *m_delegate = nullptr;
    std::function<void()> m_action;
    VLNotificationObserverToken m_localeObserver = 0;
};
