// A working-time calendar: seven weekdays (Monday first) and a sorted list of
// exception day ranges that override the weekdays on the days they cover, with
// the arithmetic that turns working time into dates and back.
//
// A base calendar belongs to the project's calendar list. A resource calendar
// belongs to one resource: it names a base calendar and keeps only the
// resource's own changes (edited weekdays, own exception ranges); its
// effective weekdays and exceptions are those changes merged onto the base.
//
// Calendars are held by std::shared_ptr in their owners. The base reference
// and the child list are plain pointers that each side clears when it goes
// away, so neither can dangle. A calendar keeps the place of its last day
// look-ups for the thread that made it; any other thread keeps its own place
// for it, so threads side by side may ask the same calendar as long as none
// of them changes it.
#pragma once

#include "VLCalendarWeekday.h"
#include "VLCoding.h"
#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class VLCalendarException;
class VLCalendarProject;
struct _VLDateData;

using VLCalendarExceptionList = QList<std::shared_ptr<VLCalendarException>>;

inline const QString VLCalendarObjectVersionKey = QStringLiteral("ObjectVersion");
inline const QString VLCalendarIsBaseCalendarKey = QStringLiteral("IsBaseCalendar");
inline const QString VLCalendarBaseCalendarKey = QStringLiteral("BaseCalendar");
inline const QString VLCalendarNameKey = QStringLiteral("Name");
inline const QString VLCalendarDefaultWeekDaysKey = QStringLiteral("DefaultWeekDays");
inline const QString VLCalendarWeekDaysKey = QStringLiteral("WeekDays");
inline const QString VLCalendarExceptionsKey = QStringLiteral("Exceptions");
inline const QString VLCalendarExceptionDefsKey = QStringLiteral("ExceptionDefs");
inline const QString VLCalendarResourceWeekDaysKey = QStringLiteral("ResourceWeekDays");
inline const QString VLCalendarResourceExceptionsKey = QStringLiteral("ResourceExceptions");
inline const QString VLCalendarResourceExceptionDefsKey = QStringLiteral("ResourceExceptionDefs");
inline const QString VLCalendarDefaultTaskStartTimeKey = QStringLiteral("DefaultTaskStartTime");
inline const QString VLCalendarDefaultTaskFinishTimeKey = QStringLiteral("DefaultTaskFinishTime");

inline const QString VLStandartCalendarName = QStringLiteral("VLStandartCalendarName");
inline const QString VL24HoursCalendarName = QStringLiteral("VL24HoursCalendarName");
inline const QString VLNightShiftCalendarName = QStringLiteral("VLNightShiftCalendarName");

class VLCalendar : public VLCoding, public std::enable_shared_from_this<VLCalendar>
{
public:
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();
    // Day walks give up after this many days: a calendar read from a file may
    // have no working time at all.
    static constexpr qint64 VLMaximumDayWalk = 366 * 2000;

    // Creation. No name and no default weekdays give the standard week.
    explicit VLCalendar(
        VLCalendarProject *project, const QString &name = QString(), const VLCalendarWeekdayList &defaultWeekDays = {});
    ~VLCalendar() override;
    VLCalendar(const VLCalendar &) = delete;
    VLCalendar &operator=(const VLCalendar &) = delete;

    static std::shared_ptr<VLCalendar> baseCalendarWithProject(VLCalendarProject *project, const QString &name);
    // A resource calendar on base.
    static std::shared_ptr<VLCalendar> withBaseCalendar(VLCalendar *base, const QString &name);
    // A deep copy of source under another name, with a fresh UID.
    static std::shared_ptr<VLCalendar> withCalendar(const VLCalendar &source, const QString &name);
    static std::shared_ptr<VLCalendar> calendarBasedOn(const VLCalendar &source, const QString &name)
    {
        return withCalendar(source, name);
    }
    // withCalendar() under the same stored name, keeping UID and resource id.
    std::shared_ptr<VLCalendar> copy() const;
    // A copy() under name for calculations, handed to every caller that asks
    // while this calendar stays as it is. Holders must not change it: whoever
    // needs to widen it takes a copy() of it first.
    std::shared_ptr<VLCalendar> sharedCopy(const QString &name) const;
    static void createStandartCalendarsForProject(
        VLCalendarProject *project, QList<std::shared_ptr<VLCalendar>> &calendars);

    // Names: the standard calendars store a key and show its localized text.
    QString name() const;
    QString identifier() const { return m_name; }
    void setName(const QString &name);
    void setNameWithoutCheck(const QString &name) { m_name = name; }
    bool isStandardCalender() const;
    int compareName(const VLCalendar &other) const;

    bool isBaseCalendar() const { return m_isBaseCalendar; }
    VLCalendar *baseCalendar() const { return m_baseCalendar; }
    const VLCalendarWeekdayList &defaultWeekDays() const { return ensureDefaultWeekDays(); }
    // For reading: a resource calendar's unedited days may be its base's.
    // A day to change comes from weekDayWithDayType().
    const VLCalendarWeekdayList &weekDays() const { return m_weekDays; }
    const VLCalendarWeekdayList &exceptions() const { return m_exceptions; }
    const VLCalendarExceptionList &exceptionDefs() const { return m_exceptionDefs; }
    VLCalendarExceptionList &exceptionDefs() { return m_exceptionDefs; }
    const VLCalendarWeekdayList &resourceWeekDays() const
    {
        makePendingResourceWeekDays();
        return m_resourceWeekDays;
    }
    const VLCalendarWeekdayList &resourceExceptions() const { return m_resourceExceptions; }
    const VLCalendarExceptionList &resourceExceptionDefs() const { return m_resourceExceptionDefs; }
    VLCalendarExceptionList &resourceExceptionDefs() { return m_resourceExceptionDefs; }
    const QList<VLCalendar *> &childCalendars() const { return m_childCalendars; }
    VLCalendarProject *project() const { return m_project; }
    void setProject(VLCalendarProject *project)
    {
        m_project = project;
        ++m_revision;
    }
    qint64 defaultTaskStartTime() const { return m_defaultTaskStartTime; }
    void setDefaultTaskStartTime(qint64 minutes)
    {
        m_defaultTaskStartTime = minutes;
        ++m_revision;
    }
    qint64 defaultTaskFinishTime() const { return m_defaultTaskFinishTime; }
    void setDefaultTaskFinishTime(qint64 minutes)
    {
        m_defaultTaskFinishTime = minutes;
        ++m_revision;
    }
    quint64 calendarId() const { return m_calendarId; }
    void setCalendarId(quint64 calendarId) { m_calendarId = calendarId; }
    qint64 uid() const { return m_UID; }
    void setUID(qint64 uid)
    {
        m_UID = uid;
        ++m_revision;
    }
    qint64 baseCalUID() const { return m_baseCalUID; }
    qint64 resUID() const { return m_resUID; }
    void setResUID(qint64 uid)
    {
        m_resUID = uid;
        ++m_revision;
    }
    bool wasProjectCal() const { return m_wasProjectCal; }
    void setWasProjectCal(bool was) { m_wasProjectCal = was; }

    // Summaries.
    qint64 workingTimePerWeek() const { return m_workingTimePerWeek; }
    qint64 workingTimePerDay() const { return qint64(m_workingTimePerDay); }
    qint64 workingTimeStart() const { return m_minStartTime; }
    qint64 workingTimeFinish() const { return m_maxFinishTime; }
    qint64 workingTimePerMonth() const { return 0; }
    qint64 workingTimePerYear() const { return 0; }
    VLDateTime firstExceptionDate() const { return m_firstExceptionDate; }
    VLDateTime lastExceptionDate() const { return m_lastExceptionDate; }
    // Whether any day of the calendar works at all. Without working time the
    // arithmetic cannot place work; it then answers the date it was given.
    bool hasWorkingTime() const;

    // Base and resource calendars.
    void setBaseCalendar(VLCalendar *base);
    void mergeBaseCalendar();
    void mergeCalendar(VLCalendar *base);
    void addChildCalendar(VLCalendar *child);
    void removeChildCalendar(VLCalendar *child);
    void updateChildCalendars();
    void updateBaseCalendars();

    // Weekday patterns.
    VLCalendarWeekday *standartWeekDayOfDayType(qint32 dayType) const;
    VLCalendarWeekday *standartWeekDayForDate(VLDateTime date) const;
    VLCalendarWeekday *weekDayWithDayType(qint32 dayType) const;
    void setWeekdaysAsDefault();
    void reset();

    // Exceptions.
    void addException(const VLCalendarWeekday &day);
    void addResourceException(const VLCalendarWeekday &day, bool merge);
    // Many ranges at once, with the same outcome as adding them one by one
    // in order (a later range takes the days it shares with an earlier one),
    // but the list is rebuilt, normalised and summed up once: for the
    // hundreds or thousands of days of a holiday file.
    void addExceptions(const VLCalendarWeekdayList &days);
    void addResourceExceptions(const VLCalendarWeekdayList &days, bool merge);
    void resetExceptionFromDate(VLDateTime fromDate, VLDateTime toDate);
    void resetResourceExceptionFromDate(VLDateTime fromDate, VLDateTime toDate);
    static void normalizeExceptions(VLCalendarWeekdayList &list);
    qint64 indexOfExceptionForDate(VLDateTime date) const;
    qint64 indexOfResourceExceptionForDate(VLDateTime date) const;

    // Day lookup.
    VLCalendarWeekday *calendarWeekDayForDate(VLDateTime date) { return curDay(date); }
    VLCalendarWeekday *curDay(VLDateTime date);
    VLCalendarWeekday *getCalendarDay(VLDateTime date) const;
    VLCalendarWeekday *resourceCalendarWeekDayForDate(VLDateTime date) const;
    bool isWorkday(VLDateTime date);
    bool isWorkfree(VLDateTime date) { return !isWorkday(date); }

    // Combining and comparing.
    void addCalendar(const VLCalendar &other);
    void makeDiffCalendar(VLCalendar &other);
    bool isEqualToCalendar(const VLCalendar &other) const;
    bool hasCommonWorkingTimes(const VLCalendar &other) const;

    // Copying and restoring.
    void copyCalendar(const VLCalendar &source);
    void saveCalendar();
    void restoreCalendar();
    const VLCalendar *savedCalendar() const { return m_savedCalendar.get(); }

    void updateSummaries();
    QString description() const;
    QString dumpWeekdays(const VLCalendarWeekdayList &days) const;

    // Arithmetic on working time.
    void calculateFinish(_VLDateData *data);
    void calculateStart(_VLDateData *data);
    void calculateDuration(_VLDateData *data);
    // Working minutes from start to finish as calculateDuration() counts them
    // without elapsed time or split; 0 when finish is not after start.
    qint64 workingMinutesBetween(VLDateTime start, VLDateTime finish);
    VLDateTime startForDate(VLDateTime date, qint64 offset, bool isDurationNull, bool isDurationEnumerated);
    VLDateTime finishForDate(VLDateTime date, qint64 offset, bool isDurationNull, bool isDurationEnumerated);
    VLDateTime validateStartForDate(VLDateTime date, bool nextDate, bool isDurationNull, bool isDurationEnumerated);
    VLDateTime validateFinishForDate(VLDateTime date, bool nextDate, bool isDurationNull, bool isDurationEnumerated);
    bool isValidStartDate(VLDateTime date, bool isDurationNull, bool isDurationEnumerated);
    bool isValidFinishDate(VLDateTime date, bool isDurationNull, bool isDurationEnumerated);
    VLDateTime nextStartForDate(VLDateTime date);
    VLDateTime prevStartForDate(VLDateTime date);
    VLDateTime nextFinishForDate(VLDateTime date);
    VLDateTime prevFinishForDate(VLDateTime date);
    VLDateTime finishForStartDate(VLDateTime date);
    qint64 workingTimeInMinutesForDate(VLDateTime date);
    qint64 workingTimeInMinutesUntilDate(VLDateTime date);
    qint64 workingTimeInMinutesSinceDate(VLDateTime date);
    qint64 workingTimeInMinutesFromDate(VLDateTime fromDate, VLDateTime toDate);
    qint64 calculateVarianzFrom(VLDateTime from, VLDateTime to);

    // Working minutes of the whole days [fromDay, toDay), both given as
    // day numbers (days since 2000-01-01).
    qint64 workingMinutesOfDays(qint64 fromDay, qint64 toDay);
    // Debugging and testing: walk day by day through the day lookup instead of
    // skipping whole weeks between exception ranges. Both give the same dates.
    void setUsesPlainDayWalk(bool plain) { m_usesPlainDayWalk = plain; }
    bool usesPlainDayWalk() const { return m_usesPlainDayWalk; }

    // Keyed archive of the native file. Decoding takes the project from the
    // decoder when it is a VLCalendarProjectProvider.
    QString archiveClassName() const override { return QStringLiteral("VLCalendar"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    // Makes the calendar classes known to the shared archive class registry.
    static void registerArchiveClasses();

    // Legacy dictionary form.
    QVariantMap dictionaryRepresentation() const;
    void loadDictionaryRepresentation(const QVariantMap &dictionary);
    // The MS Project XML <Calendar> element is read and written by
    // VLCalendarXMLElement (Classes/formats), which fills the calendar's
    // days as the archive does.
    friend class VLCalendarXMLElement;

    // Day numbers: days since 2000-01-01 (rounding toward minus infinity).
    // Inline: the arithmetic asks for them for every day it looks at.
    static qint64 dayNumberOfDate(VLDateTime date)
    {
        qint64 day = date / VLMinutesPerDay;
        if (date % VLMinutesPerDay < 0)
            --day;
        return day;
    }
    static qint64 weekdayIndexOfDayNumber(qint64 dayNumber)
    {
        // 2000-01-01 was a Saturday, index 5 with Monday 0.
        const qint64 index = (dayNumber + 5) % 7;
        return index < 0 ? index + 7 : index;
    }

    // ---- Filling by a file reader that keeps the file's order ----
    // The day of the own week that a record of the file sets: the week of a
    // base calendar, the own week of a resource calendar (made from the
    // effective week when still pending). Null for a type outside 1-7.
    VLCalendarWeekday *ownWeekDayForLoad(qint32 dayType);
    // Appends an exception range to the own list (exceptions of a base
    // calendar, resource exceptions of a resource calendar) as it stands,
    // after the ranges already there and without merging with them.
    void appendExceptionForLoad(const std::shared_ptr<VLCalendarWeekday> &day);

private:
    struct ExceptionSpan {
        qint64 firstDay;
        qint64 lastDay;
        qint64 minutes;
        // What the spans before this one change against the plain weeks.
        qint64 deltaBefore;
    };
    // Every day from the first span's to the last one's: the working minutes
    // before it and the first span not over before it (VLCalendarDayTable.h).
    struct DayTable;
    // The exception ranges as day numbers for the arithmetic, never changed
    // once built. A resource calendar that shares its base's ranges on the
    // same week shares the base's table as well.
    struct ExceptionSpanTable {
        ExceptionSpanTable() = default;
        ~ExceptionSpanTable();
        ExceptionSpanTable(const ExceptionSpanTable &) = delete;
        ExceptionSpanTable &operator=(const ExceptionSpanTable &) = delete;
        // The exception list storage and week it was built from.
        const void *rangeData = nullptr;
        qsizetype rangeCount = 0;
        std::array<qint64, 15> weekPrefix {};
        std::vector<ExceptionSpan> spans;
        bool anyWorkingException = false;
        // Made by the first thread that finds the spans asked often enough
        // to pay for it (most resource calendars never are); kept with them.
        mutable std::atomic<const DayTable *> days { nullptr };
        mutable std::atomic<quint32> questions { 0 };
    };
    // The day table of the current spans, or null while there is none.
    const DayTable *dayTable() const;
    static const std::shared_ptr<const ExceptionSpanTable> &emptySpanTable();
    // The table for the current ranges and week: the base's when it fits,
    // otherwise one built anew.
    std::shared_ptr<const ExceptionSpanTable> spanTableForExceptions();
    const std::vector<ExceptionSpan> &spans() const { return m_spanTable->spans; }

    // buildsWeek false leaves the week empty for the caller to fill.
    VLCalendar(
        VLCalendarProject *project, const QString &name, const VLCalendarWeekdayList &defaultWeekDays, bool buildsWeek);
    // The default week, the standard one made on first use when the calendar
    // was given none.
    const VLCalendarWeekdayList &ensureDefaultWeekDays() const;
    struct DecodingTag {
    };
    explicit VLCalendar(DecodingTag);
    // Keeps only a list of seven days of the types 1 to 7 in order.
    static bool isValidWeek(const VLCalendarWeekdayList &days);
    void adoptDays(const VLCalendarWeekdayList &days);

    static VLCalendarWeekdayList copiedDays(
        const VLCalendarWeekdayList &days, VLCalendar *calendar, bool markNotEdited = false);
    void insertException(VLCalendarWeekdayList &list, const VLCalendarWeekday &day);
    void insertExceptions(VLCalendarWeekdayList &list, const VLCalendarWeekdayList &days);
    static void removeExceptionDays(VLCalendarWeekdayList &list, VLDateTime fromDate, VLDateTime toDate);
    static qint64 indexOfRangeForDate(const VLCalendarWeekdayList &list, VLDateTime date);
    void ensureResourceWeekDays();
    // Makes the own week of a resource calendar whose days are all its
    // base's (see m_resourceWeekDaysPending).
    void makePendingResourceWeekDays() const;
    // Copies into the calendar the days of its week and the exception ranges
    // that it shares with its base (a resource calendar shares the base's
    // unedited days, and the base's exceptions while it has none of its own,
    // until it changes them in place or archives them).
    void ownWeekDays() const;
    // The base's exception ranges with the own ones laid over them.
    void mergeBaseExceptions(VLCalendar *base);
    // Points the base reference at base, keeping the bookkeeping right.
    void setBaseReference(VLCalendar *base);
    bool isBaseChainOf(const VLCalendar *other) const;
    void clearLookupCache();
    // Makes a list read from a file sorted and free of overlaps, the earlier
    // range keeping the days that two ranges claim.
    static void sortAndClipExceptions(VLCalendarWeekdayList &list);

    // Whole-day sums and searches behind the arithmetic.
    qint64 weekdayMinutesOfDays(qint64 fromDay, qint64 toDay) const;
    qint64 plainMinutesOfDays(qint64 fromDay, qint64 toDay);
    // The index of the first exception span whose last day is day or later.
    qsizetype firstSpanEndingFrom(qint64 day) const;
    // workingMinutesOfDays(day, day + 1), by one look-up.
    qint64 minutesOfDay(qint64 day) const;
    // Day searches walk this many days one by one before they gallop.
    static constexpr qint64 ShortWalkDays = 8;
    // The first day X >= fromDay with minutes(fromDay .. X) >= minutes and
    // X working; none within the walk limit.
    // passed gets the working minutes of the days from fromDay up to (not
    // including) the day found.
    std::optional<qint64> findDayForward(qint64 fromDay, qint64 minutes, qint64 *passed = nullptr);
    // The last day X <= fromDay with minutes(X .. fromDay) >= minutes.
    std::optional<qint64> findDayBackward(qint64 fromDay, qint64 minutes, qint64 *passed = nullptr);
    // Both searches: the days from fromDay on, one step (1 or -1) at a time.
    std::optional<qint64> findDayWalking(qint64 fromDay, qint64 minutes, qint64 step, qint64 *passed = nullptr);
    // The same search over the exception ranges and the weeks between them,
    // for a target of at least one minute; none (the outer optional) when
    // the answer lies past too many ranges.
    std::optional<std::optional<qint64>> findDayBySpans(qint64 fromDay, qint64 target, qint64 step, qint64 *passed);
    VLCalendarWeekday *dayOfDayNumber(qint64 dayNumber) { return curDay(dayNumber * 1440); }

    // Placement of remaining minutes within one day; times 0-1440.
    static VLDateTime finishWithinDay(qint64 dayNumber, qint64 time, qint64 remaining, const VLCalendarWeekday &day);
    VLDateTime startBackwardWithinDay(qint64 dayNumber, qint64 time, qint64 remaining);
    static VLDateTime prevStartWithinDay(qint64 dayNumber, qint64 time, qint64 remaining, const VLCalendarWeekday &day);
    VLDateTime prevFinishWithinDay(qint64 dayNumber, qint64 time, qint64 remaining);
    qint64 durationBetween(VLDateTime start, VLDateTime finish);
    // The next (previous) start or finish of a working interval from a date.
    VLDateTime nextSlotEdgeForDate(VLDateTime date, bool finishEdge);
    VLDateTime prevSlotEdgeForDate(VLDateTime date, bool finishEdge);

    // Where the day look-ups stand: the day found last and the one before it
    // (a span to midnight asks for both in turn), the number of exception
    // ranges starting on or before the last day, and the last span answered.
    // Only hints and answers kept at hand: a fresh one finds the same days.
    struct Lookup {
        VLCalendarWeekday *curDay = nullptr;
        VLDateTime curDate = nullDate;
        VLCalendarWeekday *otherDay = nullptr;
        VLDateTime otherDate = nullDate;
        qint64 lastIndex = 0;
        size_t spanCursor = 0;
    };
    // The calendar's own place on the thread that made it, on any other
    // thread that thread's place for this calendar.
    Lookup &lookup() const;
    Lookup &threadLookup() const;
    struct ThreadPlaces;
    static const void *currentThreadMark();
    static quint64 newLookupStamp();

    // What the day look-ups and the working-time arithmetic read on every
    // call comes first and together: a large plan asks thousands of
    // calendars in turn, and each question then touches few cache lines.
    // The place of the last look-ups (see Lookup) of the thread that made
    // the calendar, that thread, and what names this calendar as it stands
    // in other threads' places: renewed whenever the calendar changes, and
    // never the same for two calendars, so that no thread can take a place
    // kept for what the calendar was, or for a calendar gone before it.
    mutable Lookup m_lookup;
    const void *m_lookupOwner = currentThreadMark();
    quint64 m_lookupStamp = newLookupStamp();
    VLDateTime m_firstExceptionDate = nullDate;
    VLDateTime m_lastExceptionDate = nullDate;
    VLCalendarWeekdayList m_weekDays;
    VLCalendarWeekdayList m_exceptions;
    // Exception ranges sorted and disjoint, so that a day is found by halves.
    bool m_exceptionsOrdered = true;
    bool m_anyWorkingException = false;
    bool m_usesPlainDayWalk = false;
    // What handing out the shared copy reads (every assignment of a large
    // plan asks its resource's calendar in turn), all of it here rather than
    // in the copy: the weekly working time, and the changes a copy would
    // show; sharedCopy() hands out its copy only while the count it was made
    // at still holds and it was made under the name asked for.
    qint64 m_workingTimePerWeek = 0;
    quint64 m_revision = 0;
    mutable quint64 m_sharedCopyRevision = 0;
    mutable std::shared_ptr<VLCalendar> m_sharedCopy;
    mutable QString m_sharedCopyName;
    QString m_name;
    // Derived by updateSummaries for the arithmetic: minutes of each weekday
    // (Monday 0) twice over, the exception ranges as day numbers with running
    // sums of how much each range changes against the plain weeks.
    std::shared_ptr<const ExceptionSpanTable> m_spanTable = emptySpanTable();
    std::array<qint64, 15> m_weekPrefix {};
    qint64 m_minStartTime = 0;
    qint64 m_maxFinishTime = 1440;
    double m_workingTimePerDay = 0;
    bool m_isBaseCalendar = true;
    VLCalendar *m_baseCalendar = nullptr;
    std::shared_ptr<VLCalendar> m_savedCalendar;
    mutable VLCalendarWeekdayList m_defaultWeekDays;
    VLCalendarExceptionList m_exceptionDefs;
    mutable VLCalendarWeekdayList m_resourceWeekDays;
    VLCalendarWeekdayList m_resourceExceptions;
    VLCalendarExceptionList m_resourceExceptionDefs;
    QList<VLCalendar *> m_childCalendars;
    // Bookkeeping that keeps the plain pointers safe: the calendars whose child
    // lists hold this one, and the calendars whose base this one is.
    QList<VLCalendar *> m_memberOfChildLists;
    QList<VLCalendar *> m_dependents;
    VLCalendarProject *m_project = nullptr;
    qint64 m_UID = 0;
    qint64 m_baseCalUID = -1;
    qint64 m_resUID = -1;
    qint64 m_defaultTaskStartTime = 480;
    qint64 m_defaultTaskFinishTime = 1020;
    bool m_wasProjectCal = false;
    quint64 m_calendarId = 0;

    // The own week of a resource calendar not made yet: none of its days is
    // edited, so it would be the effective week marked unedited. Made on
    // first use, before anything changes the effective week by itself.
    mutable bool m_resourceWeekDaysPending = false;
};
