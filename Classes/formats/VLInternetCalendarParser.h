// The lexical layer of the iCalendar and vCalendar readers: splits a file's
// bytes into unfolded content lines, takes each line apart into name,
// parameters and value, and reports the pieces through the callbacks, which
// do nothing here and are overridden by the readers (task import, holiday
// calendars). Components and properties are plain names to it.
//
// Line grammar: name, then ";"-separated parameters (name "=" values
// separated by ","; a quoted value keeps its quotes and may hold ":", ";"
// and ","; a plain value may be empty), then ":" and the value. Lines end at
// LF or CR LF; a line end followed by a space or tab folds the next line
// onto this one. Empty lines are skipped, also between a line and its folded
// rest. A line of more than
// VLICalMaxLineLength bytes ends the parse with the exception
// "InternetCalendarParseException"; a syntax error in a line goes to
// lineFailed, which throws the same unless a reader skips the line.
#pragma once

#include "VLICalSeriesChanges.h"
#include "VLICalTimeZone.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

inline const QString VLInternetCalendarParseException = QStringLiteral("InternetCalendarParseException");

class VLInternetCalendarParser
{
public:
    // Beyond this an unfolded line is refused rather than grown without end;
    // a file of more lines than any calendar holds is refused as well.
    static constexpr qsizetype VLICalMaxLineLength = 1 << 20;
    static constexpr qint64 VLICalMaxLines = 3000000;

    virtual ~VLInternetCalendarParser();

    // Parses every line of the data in order; a last line without a line end
    // counts as well. Throws on the first error not skipped; callbacks made
    // before stand.
    void parseData(const QByteArray &data);
    // One unfolded line.
    void parseContentLine(const QByteArray &line);
    // Throws "InternetCalendarParseException" with the message as reason.
    [[noreturn]] static void barf(const QString &message);
    // The same, for a file refused as a whole: it ends the parse also when a
    // reader's callback throws it, where barf would only fail the line.
    [[noreturn]] void refuse(const QString &message);

protected:
    virtual void beginContentLine(const QString &) { }
    virtual void beginParameter(const QString &) { }
    virtual void parameterValue(const QString &) { }
    virtual void endParameter(const QString &) { }
    // Only for a non-empty value.
    virtual void contentLineValue(const QString &) { }
    virtual void endContentLine(const QString &) { }
    // A line that does not read, with the reason; throws it by default.
    virtual void lineFailed(qint64 lineNumber, const QString &reason);
    // After the last line.
    virtual void dataEnds() { }
    // The number of the (first physical) line being parsed, from 1.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    qint64 m_lineNumber = 0;
    bool m_refusing = false;
};

// The events of a calendar file for its readers (tasks, holidays): tells
// where each line stands among the components and hands on the event's own
// lines, with their names in upper case and their parameters. Lines of
// components nested in an event (alarms) are not the event's and are not
// handed on. The time zones the file defines (VTIMEZONE) are kept, and the
// readers look up what a value's TZID names here. A damaged line is skipped and noted with its number; a file that
// ends inside a component is noted as cut off, and the event begun there is
// left out.
class VLICalEventReader : public VLInternetCalendarParser
{
public:
    // More damaged lines than this refuse the file: it is no calendar.
    static constexpr qint64 VLICalMaxDamagedLines = 10000;
    // Nor does a calendar hold more events than this; its readers refuse a
    // file of more.
    static constexpr qint64 VLICalMaxEvents = 100000;

    // A line's parameters: upper-case names, each with its first value,
    // quotes removed.
    struct Parameters {
        QList<std::pair<QString, QString>> items;
        QString value(QLatin1String name) const;
    };

    const QList<VLICalZoneDefinition> &zoneDefinitions() const { return m_zones; }
    // What the reading passed over, in the order met (the readers' notes),
    // and whether any of it is a fault of the file.
    const QStringList &notes() const { return m_notes; }
    bool hadFaults() const { return m_faults; }
    // The first lines that did not read, with the reason, in the order met,
    // and how many did not read in all.
    const QList<std::pair<qint64, QString>> &damagedLines() const { return m_damage; }
    qint64 damagedLineCount() const { return m_damageCount; }
    // The line of the BEGIN of the component the data ended in; 0 when
    // every component was closed.
    qint64 cutOffLine() const { return m_cutOffLine; }

protected:
    // A date property or a rule as written: its value, its TZID and its line.
    struct Stamp {
        QString text;
        QString zone;
        qint64 line = 0;
    };
    // What repeats an event, as written: its rules (RRULE), extra dates
    // (RDATE) and exception dates (EXDATE); a period among the dates counts
    // by its start.
    struct Recurrence {
        QList<Stamp> rules;
        QList<Stamp> extraDates;
        QList<Stamp> exceptionDates;
        bool isEmpty() const { return rules.isEmpty() && extraDates.isEmpty() && exceptionDates.isEmpty(); }
    };
    // How far the rules of a series are followed. Rules with COUNT or UNTIL
    // as far as those say; open rules to openEnd, at most openLimit
    // occurrences each, and a series with one leaves out its occurrences
    // before openStart (none when it is no date).
    struct SeriesBounds {
        VLDateTime openStart = nullDate;
        VLDateTime openEnd = nullDate;
        qint64 openLimit = 0;
    };

    // At BEGIN:VEVENT.
    virtual void eventBegins() = 0;
    // A property of the event with a value.
    virtual void eventLine(const QString &upperName, const QString &value, const Parameters &parameters) = 0;
    // At the event's END:VEVENT.
    virtual void eventEnds() = 0;
    // A TZID that neither the zone database nor the file's zones know, once
    // per reading, after the last line (a file may define its zones after
    // its events).
    virtual void zoneUnknown(const QString &) { }

    // The zone a date-time value is given in: UTC for one written in UTC,
    // else the zone its TZID names, else floating, which unknown TZIDs are
    // taken as too. Both readers move times to the plan's zone with it.
    const VLICalZone &valueZone(bool utc, const QString &tzid);
    // Whether a TZID names a zone with what has been read so far.
    bool zoneKnown(const QString &tzid) { return tzid.isEmpty() || valueZone(false, tzid).kind() != VLICalZone::Floating; }
    // Whether a RECURRENCE-ID changes the later occurrences as well
    // (RANGE=THISANDFUTURE), and whether a STATUS cancels its event.
    static bool changesLaterOccurrences(const Parameters &parameters);
    static bool cancels(const QString &status);
    // A date property of a series (RDATE, EXDATE, RECURRENCE-ID, the start
    // of a change) on the series' clock, where its occurrences are matched:
    // a date, and any value in a series of days, is its day at the series'
    // time of day; a time without a zone of its own is on the series'
    // clock, others are moved there (a floating series is on the plan's
    // clock). nullDate when the value does not read.
    VLDateTime seriesWall(const QString &text, const QString &tzid, const VLICalSeriesClock &series, const QTimeZone &plan);

    // Takes an RRULE, RDATE or EXDATE line of an event into its recurrence;
    // false for any other line.
    bool readRecurrenceLine(Recurrence &recurrence, const QString &upperName, const QString &value, const Parameters &parameters);
    // The work all the expansions of a reading share: candidate days and
    // times looked at, and occurrences given; once either is spent, the
    // rules of later series give nothing more, which is noted once.
    void setExpansionBudget(qint64 steps, qint64 occurrences);
    // The occurrences of a series on its clock, for the task import and the
    // holiday calendars alike: its own start and the times every one of its
    // rules gives within the bounds, and its extra dates, less its exception
    // dates, as the changes of its UID leave them (cancelled is raised by
    // the number they take out). A rule that cannot be read is left out,
    // parts of one that are not followed, dates that do not read and rules
    // cut at their bound are noted, with the event's name.
    QList<VLICalSeriesChanges::Occurrence> seriesOccurrences(const QString &name, const VLICalSeriesClock &clock,
        const Recurrence &recurrence, const VLICalSeriesChanges &changes, const SeriesBounds &bounds,
        const QTimeZone &plan, qint64 *cancelled);
    // Adds the text of a string of the scheduling messages, its arguments
    // filled in, to the notes; a fault unless told otherwise.
    void note(const QString &key, const QStringList &arguments = {}, bool fault = true);
    // Adds a text as it stands.
    void noteText(const QString &text, bool fault = true);
    // Notes the damaged lines, each of the first with its number and
    // reason, and how many more there were.
    void noteDamagedLines();

    void beginContentLine(const QString &name) override;
    void beginParameter(const QString &name) override;
    void parameterValue(const QString &value) override;
    void contentLineValue(const QString &value) override;
    void endContentLine(const QString &name) override;
    void lineFailed(qint64 lineNumber, const QString &reason) override;
    void dataEnds() override;

private:
    void zoneLine(const QString &value);

    QString m_lineName;
    Parameters m_parameters;
    QString m_parameterName;
    bool m_inEvent = false;
    int m_nesting = 0;
    // BEGIN lines of the components open, innermost last.
    QList<std::pair<QString, qint64>> m_open;
    QList<VLICalZoneDefinition> m_zones;
    bool m_inZone = false;
    bool m_inObservance = false;
    QList<std::pair<qint64, QString>> m_damage;
    qint64 m_damageCount = 0;
    qint64 m_cutOffLine = 0;
    // Zones looked up by TZID; one not known is kept once the data ended.
    QHash<QString, VLICalZone> m_zoneCache;
    // Ids not known while lines were still read, with the number of zones
    // the file had defined then.
    QHash<QString, qsizetype> m_unknownAt;
    bool m_dataEnded = false;
    QStringList m_notes;
    bool m_faults = false;
    qint64 m_expansionSteps = 0;
    qint64 m_expansionOccurrences = 0;
    bool m_workBudgetNoted = false;
};
