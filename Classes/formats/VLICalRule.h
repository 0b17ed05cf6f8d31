// One recurrence rule of an iCalendar event (an RRULE value) and the dates
// it gives. Serves the task import and the holiday calendars.
//
// Understood: FREQ (DAILY, WEEKLY, MONTHLY, YEARLY), INTERVAL, COUNT, UNTIL,
// BYDAY with ordinals (2TU, -1FR), BYMONTHDAY (negative from the month's
// end), BYMONTH, BYSETPOS and WKST. Other names and parts without "=" are
// skipped; a text without a known FREQ is no rule. A vCalendar 1.0 rule
// ("W1 MO TH #10", "MP1 1+ MO 20241231T000000Z") is read as the iCalendar
// rule of the same dates (days of the year, YD, aside). The expansion
// follows iCalendar: the event's own start is the first occurrence and
// counts toward COUNT; dates that do not exist (30 February) are skipped;
// every expansion stops at a bound, whatever the rule says.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

class VLICalRule
{
public:
    enum Frequency { Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4 };
    // Weekdays count from 0 (Monday) to 6 (Sunday).
    struct WeekdayItem {
        qint64 ordinal = 0; // 0: every such weekday of the period
        int weekday = 0;
    };
    // No rule yields more occurrences than this, nor scans more periods
    // than VLICalMaxPeriods looking for them.
    static constexpr qint64 VLICalMaxOccurrences = 10000;
    static constexpr qint64 VLICalMaxPeriods = 2000000;

    // Reads an RRULE value into this rule; false (and the rule unusable)
    // without a known FREQ.
    bool setRuleString(const QString &text);
    const QString &ruleString() const { return m_ruleString; }
    bool isValid() const { return m_valid; }

    // The first of MO, TU, ..., SU found in the text, 0 to 6; none gives 0.
    static int weekDayFromString(const QString &text);
    // A DATE (YYYYMMDD) or DATE-TIME (YYYYMMDDTHHMMSS, a trailing Z and any
    // zone disregarded) value; nullDate when it does not read.
    static VLDateTime dateFromICalString(const QString &text, bool *dateOnly = nullptr);

    // The occurrences from start on, in order: start itself first, none
    // after last (nor after UNTIL), at most COUNT (when given) and never
    // more than limit.
    QList<VLDateTime> occurrences(VLDateTime start, VLDateTime last, qint64 limit = VLICalMaxOccurrences) const;

    int frequenz = Daily;
    qint64 intervall = 1;
    qint64 count = -1;
    // The last moment an occurrence may start: a date-only UNTIL takes in
    // its whole day.
    VLDateTime untilDate = nullDate;
    QList<WeekdayItem> byDay;
    QList<int> byMonth;
    QList<int> byMonthDay;
    QList<int> bySetPos;
    int weekStart = 0;

private:
    // The days (at 00:00) of one period that the rule picks, in order.
    QList<VLDateTime> daysOfMonth(qint64 year, qint64 month, qint64 startDay) const;
    QList<VLDateTime> periodDays(qint64 period, VLDateTime startDay, VLDateTime *periodStart) const;
    QList<VLDateTime> selectSetPositions(const QList<VLDateTime> &days) const;

    QString m_ruleString;
    bool m_valid = false;
};
