// One recurrence rule of an iCalendar event (an RRULE value) and the dates
// it gives. Serves the task import and the holiday calendars.
//
// Understood: FREQ (MINUTELY to YEARLY; SECONDLY only in whole minutes),
// INTERVAL, COUNT, UNTIL, BYDAY with ordinals (2TU, -1FR; counted in the
// month, or in the year for a yearly rule without BYMONTH), BYMONTHDAY and
// BYYEARDAY (negative from the end), BYWEEKNO (weeks as WKST begins them,
// week 1 the first with four days in the year), BYMONTH, BYHOUR, BYMINUTE,
// BYSETPOS, WKST and the common extension BYEASTER (days from Western Easter
// Sunday). Parts it cannot hold (BYSECOND, unknown names) are listed in
// unreadParts() for the caller to report, and the rest of the rule is
// followed. A text without a known FREQ is no rule, nor is one with a part
// whose value that part does not allow (BYDAY=26, BYMONTH=13, an UNTIL that
// is no date): followed without it, it would give other dates than it says.
// Those parts are listed in invalidParts(). A vCalendar 1.0 rule ("W1 MO TH #10", "MP1 1+ MO 20241231T000000Z")
// is read as the iCalendar rule of the same dates.
//
// The expansion follows iCalendar: the event's own start is the first
// occurrence and counts toward COUNT; the BY parts the rule leaves out
// default to the start's month, day, weekday, hour and minute as the
// frequency asks; dates that do not exist (30 February) are skipped; every
// expansion stops at a bound of work, whatever the rule says. Times are the
// event's wall clock: zones are the caller's business.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class VLICalZone;

class VLICalRule
{
public:
    enum Frequency { Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4, Hourly = 5, Minutely = 6 };
    // Weekdays count from 0 (Monday) to 6 (Sunday).
    struct WeekdayItem {
        qint64 ordinal = 0; // 0: every such weekday of the period
        int weekday = 0;
    };
    // No rule yields more occurrences than this, nor scans more periods
    // than VLICalMaxPeriods, nor looks at more candidate days and times
    // than VLICalMaxSteps looking for them.
    static constexpr qint64 VLICalMaxOccurrences = 10000;
    static constexpr qint64 VLICalMaxPeriods = 2000000;
    static constexpr qint64 VLICalMaxSteps = 4000000;

    // Reads an RRULE value into this rule; false (and the rule unusable)
    // without a known FREQ or with an invalid part.
    bool setRuleString(const QString &text);
    const QString &ruleString() const { return m_ruleString; }
    bool isValid() const { return m_valid; }
    // Parts of the text the expansion does not follow, as written.
    const QStringList &unreadParts() const { return m_unreadParts; }
    // Parts whose value the part does not allow, as written.
    const QStringList &invalidParts() const { return m_invalidParts; }

    // The first of MO, TU, ..., SU found in the text, 0 to 6; none gives 0.
    static int weekDayFromString(const QString &text);
    // A DATE (YYYYMMDD) or DATE-TIME (YYYYMMDDTHHMMSS, seconds dropped)
    // value; nullDate when it does not read. utc tells a trailing Z.
    static VLDateTime dateFromICalString(const QString &text, bool *dateOnly = nullptr, bool *utc = nullptr);
    // Western Easter Sunday of a Gregorian year, at 00:00.
    static VLDateTime easterSunday(qint64 year);

    // The occurrences from start on, in order: start itself first, none
    // after last (nor after UNTIL), at most COUNT (when given) and never
    // more than limit. steps, when given, is a budget of work shared by
    // several expansions: it is lowered by the work done, and the expansion
    // stops when it is spent.
    QList<VLDateTime> occurrences(
        VLDateTime start, VLDateTime last, qint64 limit = VLICalMaxOccurrences, qint64 *steps = nullptr) const;

    int frequenz = Daily;
    qint64 intervall = 1;
    qint64 count = -1;
    // The last moment an occurrence may start: a date-only UNTIL takes in
    // its whole day. untilIsUtc: it was written in UTC, and the caller
    // moves it to the event's zone.
    VLDateTime untilDate = nullDate;
    bool untilIsUtc = false;
    // Moves an UNTIL written in UTC to the wall clock of the event's zone,
    // which the expansion runs on; a floating zone keeps it as written.
    void setUntilZone(const VLICalZone &zone);
    QList<WeekdayItem> byDay;
    QList<int> byMonth;
    QList<int> byMonthDay;
    QList<int> byYearDay;
    QList<int> byWeekNo;
    QList<int> byHour;
    QList<int> byMinute;
    QList<int> byEaster;
    QList<int> bySetPos;
    int weekStart = 0;

private:
    QString m_ruleString;
    QStringList m_unreadParts;
    QStringList m_invalidParts;
    bool m_valid = false;
};
