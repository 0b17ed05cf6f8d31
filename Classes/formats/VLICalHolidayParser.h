// Holidays from an iCalendar file for the calendar editors: every VEVENT
// becomes a range of whole days, named by its SUMMARY, reported to the
// delegate; nothing is created here. Times of day are dropped and the file's
// exclusive end day is not part of the range; a DURATION counts its days
// (part of a day is a day), and an event without an end is one day. A
// recurring event (its last RRULE and its RDATE days, less its EXDATE days)
// is reported once per occurrence, its own first day included: open rules
// over the two years either side of the project start, rules with COUNT or
// UNTIL as far as those say (each rule at most
// VLICalRule::VLICalMaxOccurrences times). A reading reports at most
// VLICalMaxHolidays days in all; the rest is left out and noted.
//
// addHolidaysToCalendar is what an editor does with them: each range
// becomes a non-working exception of the calendar.
#pragma once

#include "VLDateTime.h"
#include "VLInternetCalendarParser.h"

#include <QtCore/QStringList>

class VLCalendar;
class VLICalHolidayParser;
struct VLError;

class VLICalHolidayParserDelegate
{
public:
    virtual ~VLICalHolidayParserDelegate() = default;
    // The start of the project whose calendar is edited.
    virtual VLDateTime parserNeedsProjectStartDate(VLICalHolidayParser &parser) = 0;
    // One holiday: both days at 00:00, the last one part of it.
    virtual void parserHadEvent(VLICalHolidayParser &parser, VLDateTime from, VLDateTime to, const QString &hint) = 0;
};

class VLICalHolidayParser : public VLICalEventReader
{
public:
    // One reading reports no more holidays than this: decades of a country's
    // holidays are a few thousand days.
    static constexpr qint64 VLICalMaxHolidays = 50000;

    // Without a delegate the window is centred on today.
    explicit VLICalHolidayParser(VLICalHolidayParserDelegate *delegate);

    // The holidays of each file become non-working exceptions of the
    // calendar (a resource calendar's own, merged with its base afterwards).
    // A file that does not read, is cut off, holds damaged lines or gives
    // more days than the budget ends in its error (the notes of the
    // readings); the holidays read stay.
    static bool addHolidaysToCalendar(
        VLCalendar &calendar, VLDateTime projectStart, const QList<QByteArray> &files, VLError *error);

    // What the reading passed over (damaged lines, a cut-off file, days
    // beyond the budget).
    const QStringList &notes() const { return m_notes; }

protected:
    void eventBegins() override;
    void eventLine(const QString &upperName, const QString &value, const Parameters &parameters) override;
    void dataEnds() override;
    void eventEnds() override;

private:
    void finishEvent();

    VLICalHolidayParserDelegate *m_delegate = nullptr;
    VLDateTime m_projectStart = nullDate;
    VLDateTime m_startDate = nullDate;
    VLDateTime m_endDate = nullDate;
    qint64 m_durationDays = -1; // from DURATION, when it came after DTEND
    QString m_hint;
    QString m_ruleString;
    QStringList m_exceptionDates;
    QStringList m_extraDates;
    qint64 m_reported = 0;
    qint64 m_steps = 0;
    bool m_budgetNoted = false;
    QStringList m_notes;
};
