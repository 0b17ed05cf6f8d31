#include "VLCalendar.h"
#include "VLCalendarDayTable.h"

#include "VLCalendarException.h"
#include "VLCommons.h"
#include "VLCalendarProject.h"
#include "VLLocalizedString.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace
{

bool isStandardKey(const QString &name)
{
    return name == VLStandartCalendarName || name == VL24HoursCalendarName || name == VLNightShiftCalendarName;
}

std::shared_ptr<VLCalendarWeekday> dayWithSlots(qint32 dayType, std::initializer_list<std::pair<int, int>> intervals)
{
    auto day = std::make_shared<VLCalendarWeekday>(nullDate, nullDate, dayType, intervals.size() > 0);
    day->clearWorkingTimes();
    int index = 0;
    for (const auto &[from, to] : intervals) {
        day->setFromTime(from, index);
        day->setToTime(to, index);
        ++index;
    }
    day->updateSummaries();
    return day;
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

VLCalendar::VLCalendar(VLCalendarProject *project, const QString &name, const VLCalendarWeekdayList &defaultWeekDays)
    : VLCalendar(project, name, defaultWeekDays, true)
{
}

VLCalendar::VLCalendar(
    VLCalendarProject *project, const QString &name, const VLCalendarWeekdayList &defaultWeekDays, bool buildsWeek)
    : m_project(project)
{
    if (project)
        m_UID = project->newCalendarUID();
    // Without days of its own the calendar has the standard week, made when
    // someone asks for it: most calendars never look at their defaults.
    m_defaultWeekDays = defaultWeekDays;
    for (const auto &day : std::as_const(m_defaultWeekDays))
        day->setCalendar(this);
    // Copies and resource calendars build their week from their source or
    // base right away; a week built here would only be thrown away.
    if (buildsWeek) {
        if (m_defaultWeekDays.isEmpty()) {
            for (qint32 type = 1; type <= 7; ++type)
                m_weekDays.append(VLCalendarWeekday::standartWeekdayOfType(type, this));
        } else {
            m_weekDays = copiedDays(m_defaultWeekDays, this);
        }
    }
    setName(name);
    updateSummaries();
}

namespace
{

// What a calendar makes on first use while it is only read (its default week,
// the shared copy handed to assignments, a resource calendar's own week) may
// be asked for by jobs running side by side, so it is made under one lock for
// every calendar: recursive, since making a copy asks the source for the
// others. The day look-ups, which every recalculation makes millions of, do
// not come here: each thread has places of its own (see Lookup).
std::recursive_mutex &madeOnFirstUseLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

const VLCalendarWeekdayList &VLCalendar::ensureDefaultWeekDays() const
{
    const std::lock_guard<std::recursive_mutex> guard(madeOnFirstUseLock());
    if (m_defaultWeekDays.isEmpty()) {
        auto *self = const_cast<VLCalendar *>(this);
        for (qint32 type = 1; type <= 7; ++type)
            m_defaultWeekDays.append(VLCalendarWeekday::standartWeekdayOfType(type, self));
    }
    return m_defaultWeekDays;
}

VLCalendar::~VLCalendar()
{
    for (VLCalendar *holder : std::as_const(m_memberOfChildLists))
        holder->m_childCalendars.removeAll(this);
    for (VLCalendar *child : std::as_const(m_childCalendars))
        child->m_memberOfChildLists.removeAll(this);
    for (VLCalendar *dependent : std::as_const(m_dependents))
        dependent->m_baseCalendar = nullptr;
    if (m_baseCalendar)
        m_baseCalendar->m_dependents.removeAll(this);
    // Days and definitions may outlive the calendar in someone else's hands.
    for (const VLCalendarWeekdayList *list :
        { &m_defaultWeekDays, &m_weekDays, &m_exceptions, &m_resourceWeekDays, &m_resourceExceptions }) {
        for (const auto &day : *list) {
            if (day->calendar() == this)
                day->setCalendar(nullptr);
        }
    }
    for (const VLCalendarExceptionList *list : { &m_exceptionDefs, &m_resourceExceptionDefs }) {
        for (const auto &definition : *list) {
            if (definition->calendar() == this)
                definition->setCalendar(nullptr);
        }
    }
}

namespace
{

// Whether normalizeExceptions would leave the ranges as they are: no range
// starts on or the day after the one before it with the same working times.
bool calendarExceptionsAreMerged(const VLCalendarWeekdayList &ranges)
{
    for (qsizetype i = 1; i < ranges.size(); ++i) {
        const VLCalendarWeekday &before = *ranges[i - 1];
        if (ranges[i]->fromDate() <= before.toDate() + VLMinutesPerDay && ranges[i]->areWorkingTimesEqual(before))
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<VLCalendar> VLCalendar::baseCalendarWithProject(VLCalendarProject *project, const QString &name)
{
    return std::make_shared<VLCalendar>(project, name);
}

std::shared_ptr<VLCalendar> VLCalendar::withBaseCalendar(VLCalendar *base, const QString &name)
{
    if (!base)
        return std::make_shared<VLCalendar>(nullptr, name);
    std::shared_ptr<VLCalendar> calendar(new VLCalendar(base->project(), name, {}, false));
    calendar->m_isBaseCalendar = false;
    calendar->setBaseReference(base);
    base->addChildCalendar(calendar.get());
    calendar->m_resourceExceptions.clear();
    calendar->m_resourceExceptionDefs.clear();
    // None of its days is edited yet: its own week is the base's, made when
    // someone changes or asks for it.
    calendar->m_resourceWeekDaysPending = true;
    calendar->mergeCalendar(base);
    return calendar;
}

std::shared_ptr<VLCalendar> VLCalendar::withCalendar(const VLCalendar &source, const QString &name)
{
    // The week comes from the source below (a resource calendar's from its
    // base when it is merged).
    const bool ownWeek = source.m_isBaseCalendar || !source.m_baseCalendar;
    std::shared_ptr<VLCalendar> calendar(
        new VLCalendar(source.m_project, name, copiedDays(source.m_defaultWeekDays, nullptr), false));
    calendar->m_defaultTaskStartTime = source.m_defaultTaskStartTime;
    calendar->m_defaultTaskFinishTime = source.m_defaultTaskFinishTime;
    auto copyDefinitions = [&](const VLCalendarExceptionList &from) {
        VLCalendarExceptionList copies;
        for (const auto &definition : from) {
            auto copy = std::make_shared<VLCalendarException>(calendar.get());
            copy->updateValues(*definition);
            copies.append(copy);
        }
        return copies;
    };
    if (ownWeek) {
        calendar->m_weekDays = copiedDays(source.m_weekDays, calendar.get());
        calendar->m_exceptions = copiedDays(source.m_exceptions, calendar.get());
        calendar->m_exceptionDefs = copyDefinitions(source.m_exceptionDefs);
    }
    if (!source.m_isBaseCalendar) {
        calendar->m_isBaseCalendar = false;
        calendar->m_resourceWeekDays = copiedDays(source.m_resourceWeekDays, calendar.get());
        calendar->m_resourceWeekDaysPending = source.m_resourceWeekDaysPending;
        calendar->m_resourceExceptions = copiedDays(source.m_resourceExceptions, calendar.get());
        calendar->m_resourceExceptionDefs = copyDefinitions(source.m_resourceExceptionDefs);
        calendar->setBaseCalendar(source.m_baseCalendar);
    }
    calendar->updateSummaries();
    return calendar;
}

std::shared_ptr<VLCalendar> VLCalendar::copy() const
{
    auto calendar = withCalendar(*this, m_name);
    calendar->m_UID = m_UID;
    calendar->m_resUID = m_resUID;
    return calendar;
}

std::shared_ptr<VLCalendar> VLCalendar::sharedCopy(const QString &name) const
{
    // Callers pass the same name constant each time, so the name the copy
    // was made under usually shares its text: a pointer check before
    // comparing characters.
    const std::lock_guard<std::recursive_mutex> guard(madeOnFirstUseLock());
    if (!m_sharedCopy || m_sharedCopyRevision != m_revision
        || (!m_sharedCopyName.isSharedWith(name) && m_sharedCopyName != name)) {
        m_sharedCopy = copy();
        m_sharedCopy->setNameWithoutCheck(name);
        m_sharedCopyName = name;
        m_sharedCopyRevision = m_revision;
    }
    return m_sharedCopy;
}

void VLCalendar::createStandartCalendarsForProject(
    VLCalendarProject *project, QList<std::shared_ptr<VLCalendar>> &calendars)
{
    auto standard = std::make_shared<VLCalendar>(project, VLStandartCalendarName);
    standard->setCalendarId(0);
    standard->setDefaultTaskStartTime(0);
    standard->setDefaultTaskFinishTime(1440);
    calendars.append(standard);

    VLCalendarWeekdayList wholeWeek;
    for (qint32 type = 1; type <= 7; ++type)
        wholeWeek.append(dayWithSlots(type, { { 0, 1440 } }));
    auto allDay = std::make_shared<VLCalendar>(project, VL24HoursCalendarName, wholeWeek);
    allDay->setCalendarId(1);
    allDay->setDefaultTaskStartTime(0);
    allDay->setDefaultTaskFinishTime(1440);
    calendars.append(allDay);

    VLCalendarWeekdayList nights;
    for (qint32 type = 1; type <= 5; ++type)
        nights.append(dayWithSlots(type, { { 0, 180 }, { 240, 480 }, { 1380, 1440 } }));
    nights.append(dayWithSlots(6, { { 0, 180 }, { 240, 480 } }));
    nights.append(dayWithSlots(7, { { 1380, 1440 } }));
    auto nightShift = std::make_shared<VLCalendar>(project, VLNightShiftCalendarName, nights);
    nightShift->setCalendarId(2);
    nightShift->setDefaultTaskStartTime(1380);
    nightShift->setDefaultTaskFinishTime(480);
    calendars.append(nightShift);
}

VLCalendarWeekdayList VLCalendar::copiedDays(
    const VLCalendarWeekdayList &days, VLCalendar *calendar, bool markNotEdited)
{
    VLCalendarWeekdayList copies;
    copies.reserve(days.size());
    for (const auto &day : days) {
        auto copy = std::make_shared<VLCalendarWeekday>(*day, calendar);
        if (markNotEdited)
            copy->setIsEdited(false);
        copies.append(copy);
    }
    return copies;
}

// ---------------------------------------------------------------------------
// Names

QString VLCalendar::name() const
{
    if (isStandardKey(m_name))
        return VLLocalizedString(VLStandardStringTable, m_name);
    return m_name;
}

void VLCalendar::setName(const QString &name)
{
    if (isStandardKey(m_name))
        return;
    m_name = name;
}

bool VLCalendar::isStandardCalender() const
{
    return isStandardKey(m_name);
}

int VLCalendar::compareName(const VLCalendar &other) const
{
    const int order = name().compare(other.name(), Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Base and resource calendars

void VLCalendar::setBaseReference(VLCalendar *base)
{
    if (m_baseCalendar == base)
        return;
    if (m_baseCalendar)
        m_baseCalendar->m_dependents.removeAll(this);
    m_baseCalendar = base;
    if (base)
        base->m_dependents.append(this);
}

bool VLCalendar::isBaseChainOf(const VLCalendar *other) const
{
    // Bounded: a chain longer than the number of calendars would be a cycle.
    for (int steps = 0; other && steps < 1000; ++steps, other = other->m_baseCalendar) {
        if (other == this)
            return true;
    }
    return false;
}

void VLCalendar::ensureResourceWeekDays()
{
    makePendingResourceWeekDays();
    if (m_resourceWeekDays.size() == 7)
        return;
    m_resourceWeekDays = copiedDays(m_weekDays.size() == 7 ? m_weekDays : ensureDefaultWeekDays(), this, true);
}

void VLCalendar::ownWeekDays() const
{
    // A day of the week or an exception range that belongs to another
    // calendar is one shared with the base: it becomes this calendar's own
    // copy.
    auto *self = const_cast<VLCalendar *>(this);
    bool copied = false;
    for (VLCalendarWeekdayList *days : { &self->m_weekDays, &self->m_exceptions }) {
        for (auto &day : *days) {
            if (day->calendar() == this)
                continue;
            day = std::make_shared<VLCalendarWeekday>(*day, self);
            copied = true;
        }
    }
    if (copied)
        self->clearLookupCache();
}

void VLCalendar::makePendingResourceWeekDays() const
{
    const std::lock_guard<std::recursive_mutex> guard(madeOnFirstUseLock());
    if (!m_resourceWeekDaysPending)
        return;
    // While pending, every day of the week is the base's, unedited, as the
    // last merge left it in the effective week.
    m_resourceWeekDaysPending = false;
    m_resourceWeekDays = copiedDays(m_weekDays, const_cast<VLCalendar *>(this), true);
}

void VLCalendar::setBaseCalendar(VLCalendar *base)
{
    if (!base || base == m_baseCalendar)
        return;
    // A calendar cannot rest on itself, directly or through its base's bases.
    if (isBaseChainOf(base))
        return;
    if (m_baseCalendar)
        m_baseCalendar->removeChildCalendar(this);
    setBaseReference(base);
    m_isBaseCalendar = false;
    mergeCalendar(base);
    base->addChildCalendar(this);
}

void VLCalendar::mergeBaseCalendar()
{
    if (m_isBaseCalendar)
        return;
    mergeCalendar(m_baseCalendar);
}

void VLCalendar::mergeCalendar(VLCalendar *base)
{
    if (!base || base == this)
        return;
    if (m_resourceWeekDaysPending && base->m_weekDays.size() >= 7) {
        // No own day is edited: the week is the base's, its unedited days
        // shared until this calendar changes or archives them.
        m_weekDays.clear();
        for (const auto &baseDay : base->m_weekDays.first(7)) {
            if (!baseDay->isEdited()) {
                m_weekDays.append(baseDay);
                continue;
            }
            auto day = std::make_shared<VLCalendarWeekday>(*baseDay, this);
            day->setIsEdited(false);
            m_weekDays.append(day);
        }
        mergeBaseExceptions(base);
        return;
    }
    ensureResourceWeekDays();
    m_weekDays.clear();
    m_exceptions.clear();
    m_exceptionDefs.clear();
    for (int i = 0; i < 7; ++i) {
        const auto &own = m_resourceWeekDays[i];
        const VLCalendarWeekday *baseDay = i < base->m_weekDays.size() ? base->m_weekDays[i].get() : nullptr;
        if (own->isEdited() || !baseDay) {
            m_weekDays.append(std::make_shared<VLCalendarWeekday>(*own, this));
            continue;
        }
        own->copyWorkingTimesFrom(*baseDay);
        own->setIsEdited(false);
        auto effective = std::make_shared<VLCalendarWeekday>(*baseDay, this);
        effective->setIsEdited(false);
        m_weekDays.append(effective);
    }
    mergeBaseExceptions(base);
}

void VLCalendar::mergeBaseExceptions(VLCalendar *base)
{
    m_exceptionDefs.clear();
    if (m_resourceExceptions.isEmpty() && calendarExceptionsAreMerged(base->m_exceptions)) {
        // Nothing of its own to lay over them: the base's ranges as they
        // stand, shared like the unedited days of the week until this
        // calendar changes or archives them (ownWeekDays). Thousands of
        // resource calendars on one base with years of holidays then hold
        // no copies of them.
        m_exceptions = base->m_exceptions;
        updateSummaries();
        return;
    }
    m_exceptions = copiedDays(base->m_exceptions, this);
    for (const auto &own : std::as_const(m_resourceExceptions))
        insertException(m_exceptions, *own);
    normalizeExceptions(m_exceptions);
    updateSummaries();
}

void VLCalendar::addChildCalendar(VLCalendar *child)
{
    // The child's own list of holders is short, where a base calendar of a
    // large plan holds thousands of children: ask the child.
    if (!child || child->m_memberOfChildLists.contains(this))
        return;
    m_childCalendars.append(child);
    child->m_memberOfChildLists.append(this);
}

void VLCalendar::removeChildCalendar(VLCalendar *child)
{
    if (!child)
        return;
    m_childCalendars.removeAll(child);
    child->m_memberOfChildLists.removeAll(this);
}

void VLCalendar::updateChildCalendars()
{
    for (VLCalendar *child : std::as_const(m_childCalendars))
        child->m_memberOfChildLists.removeAll(this);
    m_childCalendars.clear();
    if (!m_project)
        return;
    const QList<VLCalendar *> calendars = m_project->resourceCalendars();
    for (VLCalendar *calendar : calendars) {
        if (!calendar || calendar->m_baseCalendar != this)
            continue;
        addChildCalendar(calendar);
        calendar->mergeCalendar(this);
    }
}

void VLCalendar::updateBaseCalendars()
{
    if (m_baseCalUID < 0 || !m_project)
        return;
    VLCalendar *base = m_project->calendarWithUID(m_baseCalUID);
    if (!base || base == this)
        return;
    if (m_isBaseCalendar) {
        mergeCalendar(base);
        return;
    }
    setBaseCalendar(base);
}

// ---------------------------------------------------------------------------
// Weekday patterns

VLCalendarWeekday *VLCalendar::standartWeekDayOfDayType(qint32 dayType) const
{
    if (dayType < 1 || dayType > 7)
        return nullptr;
    const VLCalendarWeekdayList &days
        = (!m_isBaseCalendar && m_baseCalendar) ? m_baseCalendar->ensureDefaultWeekDays() : ensureDefaultWeekDays();
    return dayType <= days.size() ? days[dayType - 1].get() : nullptr;
}

VLCalendarWeekday *VLCalendar::standartWeekDayForDate(VLDateTime date) const
{
    if (date == nullDate || date == lastDate)
        return nullptr;
    return standartWeekDayOfDayType(qint32(gerDayOfWeek(date)) + 1);
}

VLCalendarWeekday *VLCalendar::weekDayWithDayType(qint32 dayType) const
{
    if (dayType < 1 || dayType > m_weekDays.size())
        return nullptr;
    // Handed out for changes: the day must be this calendar's own, and the
    // own week of a resource calendar must not follow such a change.
    makePendingResourceWeekDays();
    ownWeekDays();
    return m_weekDays[dayType - 1].get();
}

void VLCalendar::setWeekdaysAsDefault()
{
    m_defaultWeekDays = copiedDays(m_weekDays, this);
}

void VLCalendar::reset()
{
    clearLookupCache();
    m_weekDays.clear();
    m_resourceWeekDays.clear();
    m_resourceWeekDaysPending = false;
    m_exceptions.clear();
    m_resourceExceptions.clear();
    if (m_isBaseCalendar || !m_baseCalendar) {
        m_weekDays = copiedDays(ensureDefaultWeekDays(), this);
    } else {
        m_weekDays = copiedDays(m_baseCalendar->m_weekDays, this, true);
        m_resourceWeekDays = copiedDays(m_baseCalendar->m_weekDays, this, true);
        m_exceptions = copiedDays(m_baseCalendar->m_exceptions, this);
    }
    updateSummaries();
}

// ---------------------------------------------------------------------------
// Exceptions

void VLCalendar::insertException(VLCalendarWeekdayList &list, const VLCalendarWeekday &day)
{
    const VLDateTime first = day.fromDate();
    const VLDateTime last = day.toDate();
    if (first == nullDate || last == nullDate || first == lastDate || last == lastDate || first > last)
        return;
    auto inserted = std::make_shared<VLCalendarWeekday>(day, this);
    inserted->setDayType(0);
    VLCalendarWeekdayList result;
    result.reserve(list.size() + 2);
    for (const auto &range : std::as_const(list)) {
        if (range->toDate() < first || range->fromDate() > last) {
            result.append(range);
            continue;
        }
        if (range->fromDate() < first) {
            auto before = std::make_shared<VLCalendarWeekday>(*range, this);
            before->setToDate(first - VLMinutesPerDay);
            result.append(before);
        }
        if (range->toDate() > last) {
            auto after = std::make_shared<VLCalendarWeekday>(*range, this);
            after->setFromDate(last + VLMinutesPerDay);
            result.append(after);
        }
    }
    const auto position = std::upper_bound(result.begin(), result.end(), first,
        [](VLDateTime date, const auto &range) { return date < range->fromDate(); });
    result.insert(position, inserted);
    list = result;
}

namespace
{

// Disjoint ranges of days [from, to], both ends included, by first day.
using VLCalendarCoveredDays = std::map<VLDateTime, VLDateTime>;

// The pieces of [first, last] that no range of the set covers.
QList<std::pair<VLDateTime, VLDateTime>> calendarUncoveredPieces(
    const VLCalendarCoveredDays &covered, VLDateTime first, VLDateTime last)
{
    QList<std::pair<VLDateTime, VLDateTime>> pieces;
    auto it = covered.upper_bound(first);
    if (it != covered.begin() && std::prev(it)->second >= first)
        --it;
    VLDateTime from = first;
    for (; it != covered.end() && it->first <= last && from <= last; ++it) {
        if (it->first > from)
            pieces.append({ from, it->first - VLMinutesPerDay });
        from = std::max(from, it->second + VLMinutesPerDay);
    }
    if (from <= last)
        pieces.append({ from, last });
    return pieces;
}

void calendarCoverDays(VLCalendarCoveredDays &covered, VLDateTime first, VLDateTime last)
{
    auto it = covered.upper_bound(first);
    if (it != covered.begin() && std::prev(it)->second >= first)
        --it;
    while (it != covered.end() && it->first <= last) {
        first = std::min(first, it->first);
        last = std::max(last, it->second);
        it = covered.erase(it);
    }
    covered.emplace(first, last);
}

} // namespace

void VLCalendar::insertExceptions(VLCalendarWeekdayList &list, const VLCalendarWeekdayList &days)
{
    // From the last range back: each keeps the days no later range took.
    VLCalendarCoveredDays covered;
    VLCalendarWeekdayList result;
    result.reserve(list.size() + days.size());
    for (auto day = days.crbegin(); day != days.crend(); ++day) {
        const VLCalendarWeekday &range = **day;
        const VLDateTime first = range.fromDate();
        const VLDateTime last = range.toDate();
        if (first == nullDate || last == nullDate || first == lastDate || last == lastDate || first > last)
            continue;
        for (const auto &[from, to] : calendarUncoveredPieces(covered, first, last)) {
            auto inserted = std::make_shared<VLCalendarWeekday>(range, this);
            inserted->setDayType(0);
            inserted->setFromDate(from);
            inserted->setToDate(to);
            result.append(inserted);
        }
        calendarCoverDays(covered, first, last);
    }
    // The ranges there were keep the days the new ones leave them.
    for (const auto &range : std::as_const(list)) {
        if (range->fromDate() == nullDate || range->toDate() == nullDate || range->fromDate() > range->toDate()) {
            result.append(range);
            continue;
        }
        const auto pieces = calendarUncoveredPieces(covered, range->fromDate(), range->toDate());
        if (pieces.size() == 1 && pieces.first() == std::pair(range->fromDate(), range->toDate())) {
            result.append(range);
            continue;
        }
        for (const auto &[from, to] : pieces) {
            auto piece = std::make_shared<VLCalendarWeekday>(*range, this);
            piece->setFromDate(from);
            piece->setToDate(to);
            result.append(piece);
        }
    }
    std::stable_sort(
        result.begin(), result.end(), [](const auto &a, const auto &b) { return a->fromDate() < b->fromDate(); });
    list = result;
}

void VLCalendar::normalizeExceptions(VLCalendarWeekdayList &list)
{
    VLCalendarWeekdayList rebuilt;
    rebuilt.reserve(list.size());
    for (const auto &range : std::as_const(list)) {
        if (!rebuilt.isEmpty()) {
            VLCalendarWeekday &kept = *rebuilt.last();
            if (range->fromDate() <= kept.toDate() + VLMinutesPerDay && range->areWorkingTimesEqual(kept)) {
                if (range->toDate() > kept.toDate())
                    kept.setToDate(range->toDate());
                continue;
            }
        }
        rebuilt.append(range);
    }
    list = rebuilt;
}

void VLCalendar::addException(const VLCalendarWeekday &day)
{
    ownWeekDays();
    insertException(m_exceptions, day);
    normalizeExceptions(m_exceptions);
    updateSummaries();
}

void VLCalendar::addExceptions(const VLCalendarWeekdayList &days)
{
    if (days.isEmpty())
        return;
    ownWeekDays();
    insertExceptions(m_exceptions, days);
    normalizeExceptions(m_exceptions);
    updateSummaries();
}

void VLCalendar::removeExceptionDays(VLCalendarWeekdayList &list, VLDateTime fromDate, VLDateTime toDate)
{
    if (fromDate == nullDate || toDate == nullDate)
        return;
    const VLDateTime first = stripTime(fromDate);
    const VLDateTime last = stripTime(toDate);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const auto range = list[i];
        if (range->toDate() < first)
            break;
        if (range->fromDate() > last)
            continue;
        const bool startsInside = range->fromDate() >= first;
        const bool endsInside = range->toDate() <= last;
        if (startsInside && endsInside) {
            list.removeAt(i);
        } else if (startsInside) {
            range->setFromDate(last + VLMinutesPerDay);
        } else if (endsInside) {
            range->setToDate(first - VLMinutesPerDay);
        } else {
            auto after = std::make_shared<VLCalendarWeekday>(*range, range->calendar());
            after->setDayType(0);
            after->setFromDate(last + VLMinutesPerDay);
            range->setToDate(first - VLMinutesPerDay);
            list.insert(i + 1, after);
            break;
        }
    }
}

void VLCalendar::resetExceptionFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    ownWeekDays();
    removeExceptionDays(m_exceptions, fromDate, toDate);
    updateSummaries();
}

void VLCalendar::addResourceException(const VLCalendarWeekday &day, bool merge)
{
    if (m_isBaseCalendar)
        return;
    insertException(m_resourceExceptions, day);
    normalizeExceptions(m_resourceExceptions);
    if (merge)
        mergeBaseCalendar();
    else
        updateSummaries();
}

void VLCalendar::addResourceExceptions(const VLCalendarWeekdayList &days, bool merge)
{
    if (m_isBaseCalendar || days.isEmpty())
        return;
    insertExceptions(m_resourceExceptions, days);
    normalizeExceptions(m_resourceExceptions);
    if (merge)
        mergeBaseCalendar();
    else
        updateSummaries();
}

void VLCalendar::resetResourceExceptionFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    if (m_isBaseCalendar)
        return;
    removeExceptionDays(m_resourceExceptions, fromDate, toDate);
    mergeBaseCalendar();
}

qint64 VLCalendar::indexOfRangeForDate(const VLCalendarWeekdayList &list, VLDateTime date)
{
    if (date == nullDate || date == lastDate)
        return NSNotFound;
    const VLDateTime day = stripTime(date);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i]->fromDate() <= day && day <= list[i]->toDate())
            return i;
    }
    return NSNotFound;
}

qint64 VLCalendar::indexOfExceptionForDate(VLDateTime date) const
{
    return indexOfRangeForDate(m_exceptions, date);
}

qint64 VLCalendar::indexOfResourceExceptionForDate(VLDateTime date) const
{
    return indexOfRangeForDate(m_resourceExceptions, date);
}

void VLCalendar::sortAndClipExceptions(VLCalendarWeekdayList &list)
{
    std::stable_sort(
        list.begin(), list.end(), [](const auto &a, const auto &b) { return a->fromDate() < b->fromDate(); });
    VLCalendarWeekdayList kept;
    for (const auto &range : std::as_const(list)) {
        if (range->fromDate() == nullDate || range->toDate() == nullDate || range->fromDate() > range->toDate())
            continue;
        if (!kept.isEmpty() && range->fromDate() <= kept.last()->toDate()) {
            if (range->toDate() <= kept.last()->toDate())
                continue;
            range->setFromDate(kept.last()->toDate() + VLMinutesPerDay);
        }
        kept.append(range);
    }
    list = kept;
}

// ---------------------------------------------------------------------------
// Day lookup

// A thread's places for the calendars other threads made: a small table by
// calendar address, each slot the place of the last calendar that fell on
// it, under that calendar's stamp. A calendar that another one displaces,
// or that changed since, starts afresh when asked again, which finds the
// same days.
struct VLCalendar::ThreadPlaces {
    static constexpr int slotBits = 10;
    struct Slot {
        quint64 stamp = 0;
        Lookup lookup;
    };
    std::array<Slot, size_t(1) << slotBits> entries {};

    Slot &slotOf(const VLCalendar *calendar)
    {
        const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(calendar));
        return entries[((address >> 4) * 0x9E3779B97F4A7C15ULL) >> (64 - slotBits)];
    }
};

namespace
{

// Its address tells the running thread from every other one alive.
thread_local const char calendarThreadMark = 0;

// Stamps start at 1: a slot never filled holds none.
std::atomic<quint64> calendarLookupStamps { 0 };

} // namespace

const void *VLCalendar::currentThreadMark()
{
    return &calendarThreadMark;
}

quint64 VLCalendar::newLookupStamp()
{
    return calendarLookupStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

VLCalendar::Lookup &VLCalendar::lookup() const
{
    return Q_LIKELY(m_lookupOwner == currentThreadMark()) ? m_lookup : threadLookup();
}

VLCalendar::Lookup &VLCalendar::threadLookup() const
{
    // Made on the thread's first look-up in a calendar of another thread,
    // gone with the thread.
    thread_local std::unique_ptr<ThreadPlaces> places;
    if (Q_UNLIKELY(!places))
        places = std::make_unique<ThreadPlaces>();
    auto &slot = places->slotOf(this);
    if (slot.stamp != m_lookupStamp) {
        slot.stamp = m_lookupStamp;
        slot.lookup = Lookup();
    }
    return slot.lookup;
}

void VLCalendar::clearLookupCache()
{
    m_lookup = Lookup();
    m_lookupStamp = newLookupStamp();
}

VLCalendarWeekday *VLCalendar::curDay(VLDateTime date)
{
    if (date == nullDate || date == lastDate)
        return nullptr;
    const qint64 dayNumber = dayNumberOfDate(date);
    const VLDateTime day = dayNumber * VLMinutesPerDay;
    Lookup &place = lookup();
    if (day == place.curDate && place.curDay)
        return place.curDay;
    // A span from one day to midnight of the next asks for both days in turn:
    // the day looked up before stays at hand too.
    if (day == place.otherDate && place.otherDay) {
        std::swap(place.curDate, place.otherDate);
        std::swap(place.curDay, place.otherDay);
        return place.curDay;
    }
    place.otherDate = place.curDate;
    place.otherDay = place.curDay;
    place.curDate = day;
    place.curDay = nullptr;
    if (!m_exceptions.isEmpty() && day >= m_firstExceptionDate && day <= m_lastExceptionDate) {
        const VLCalendarWeekdayList &exceptions = m_exceptions;
        const qsizetype count = exceptions.size();
        const auto covers
            = [day](const VLCalendarWeekday &range) { return range.fromDate() <= day && day <= range.toDate(); };
        if (m_exceptionsOrdered && spans().size() == size_t(count)) {
            // The arithmetic's day-number spans are then the ranges one for
            // one, in order, each holding every day whose midnight its range
            // covers: the span that holds the day (found in the flat array,
            // near the last answer) names the one range that can cover it,
            // and only that range object is read.
            const size_t index = size_t(firstSpanEndingFrom(dayNumber));
            if (index < size_t(count) && spans()[index].firstDay <= dayNumber && covers(*exceptions[qsizetype(index)]))
                place.curDay = exceptions[qsizetype(index)].get();
        } else if (m_exceptionsOrdered) {
            // The cursor is the number of ranges that start on or before the
            // day last looked up. Walks go day by day, so it usually still
            // holds, or holds one range on; otherwise it is found by halves.
            const auto startsAfter
                = [&](qsizetype index) { return index >= count || day < exceptions[index]->fromDate(); };
            const auto holds = [&](qsizetype index) {
                return (index == 0 || exceptions[index - 1]->fromDate() <= day) && startsAfter(index);
            };
            qsizetype index = std::min<qsizetype>(place.lastIndex, count);
            if (!holds(index)) {
                if (index < count && holds(index + 1))
                    ++index;
                else
                    index = std::upper_bound(exceptions.cbegin(), exceptions.cend(), day,
                                [](VLDateTime date, const auto &range) { return date < range->fromDate(); })
                        - exceptions.cbegin();
            }
            place.lastIndex = index;
            if (index > 0 && day <= exceptions[index - 1]->toDate())
                place.curDay = exceptions[index - 1].get();
        } else {
            for (qsizetype i = 0; i < count; ++i) {
                if (covers(*exceptions[i])) {
                    place.curDay = exceptions[i].get();
                    break;
                }
            }
        }
    }
    if (!place.curDay) {
        const qint64 index = weekdayIndexOfDayNumber(dayNumber);
        if (index < m_weekDays.size())
            place.curDay = m_weekDays[index].get();
    }
    return place.curDay;
}

VLCalendarWeekday *VLCalendar::getCalendarDay(VLDateTime date) const
{
    if (date == nullDate || date == lastDate)
        return nullptr;
    const VLDateTime day = stripTime(date);
    for (const auto &range : m_exceptions) {
        if (range->fromDate() <= day && day <= range->toDate())
            return range.get();
    }
    const qint64 index = gerDayOfWeek(day);
    return index < m_weekDays.size() ? m_weekDays[index].get() : nullptr;
}

VLCalendarWeekday *VLCalendar::resourceCalendarWeekDayForDate(VLDateTime date) const
{
    if (date == nullDate || date == lastDate)
        return nullptr;
    const VLDateTime day = stripTime(date);
    for (const auto &range : m_resourceExceptions) {
        if (range->fromDate() <= day && day <= range->toDate())
            return range.get();
    }
    const qint64 index = gerDayOfWeek(day);
    makePendingResourceWeekDays();
    const VLCalendarWeekdayList &days = m_resourceWeekDays.size() == 7 ? m_resourceWeekDays : m_weekDays;
    return index < days.size() ? days[index].get() : nullptr;
}

bool VLCalendar::isWorkday(VLDateTime date)
{
    const VLCalendarWeekday *day = curDay(date);
    return day && day->isWorkingDay();
}

// ---------------------------------------------------------------------------
// Summaries

void VLCalendar::updateSummaries()
{
    ++m_revision;
    clearLookupCache();
    m_workingTimePerWeek = 0;
    m_workingTimePerDay = 0;
    m_minStartTime = 1440;
    m_maxFinishTime = 0;
    std::array<qint64, 7> minutes {};
    for (qsizetype i = 0; i < m_weekDays.size() && i < 7; ++i) {
        VLCalendarWeekday &day = *m_weekDays[i];
        day.updateSummaries();
        minutes[i] = day.workingTime();
        m_workingTimePerWeek += minutes[i];
        if (day.isWorkingDay()) {
            m_minStartTime = std::min<qint64>(m_minStartTime, day.fromTimeAtIndex(0));
            m_maxFinishTime
                = std::max<qint64>(m_maxFinishTime, day.toTimeAtIndex(qint64(day.lastValidWorkingTimeIndex())));
        }
    }
    if (m_minStartTime < 0 || m_minStartTime == 1440)
        m_minStartTime = 0;
    if (m_maxFinishTime == 0)
        m_maxFinishTime = 1440;
    m_workingTimePerDay = double(m_workingTimePerWeek) / 7.0;
    m_weekPrefix[0] = 0;
    for (int i = 0; i < 14; ++i)
        m_weekPrefix[i + 1] = m_weekPrefix[i] + minutes[i % 7];

    // Read only: a list shared with the base must stay shared.
    const VLCalendarWeekdayList &ranges = m_exceptions;
    m_exceptionsOrdered = true;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const VLCalendarWeekday &range = *ranges[i];
        if (range.fromDate() == nullDate || range.toDate() == lastDate || range.fromDate() > range.toDate()
            || (i > 0 && range.fromDate() <= ranges[i - 1]->toDate())) {
            m_exceptionsOrdered = false;
            break;
        }
    }
    m_firstExceptionDate = ranges.isEmpty() ? nullDate : ranges.first()->fromDate();
    m_lastExceptionDate = ranges.isEmpty() ? nullDate : ranges.last()->toDate();
    if (!m_exceptionsOrdered) {
        // A list kept in a file's order: the day lookup searches every range,
        // so the window it searches in spans all of them.
        for (const auto &range : ranges) {
            m_firstExceptionDate = std::min(m_firstExceptionDate, range->fromDate());
            m_lastExceptionDate = std::max(m_lastExceptionDate, range->toDate());
        }
    }
    m_spanTable = spanTableForExceptions();
    m_anyWorkingException = m_spanTable->anyWorkingException;
}

const std::shared_ptr<const VLCalendar::ExceptionSpanTable> &VLCalendar::emptySpanTable()
{
    static const std::shared_ptr<const ExceptionSpanTable> empty = std::make_shared<const ExceptionSpanTable>();
    return empty;
}

std::shared_ptr<const VLCalendar::ExceptionSpanTable> VLCalendar::spanTableForExceptions()
{
    if (m_exceptions.isEmpty())
        return emptySpanTable();
    // Ranges shared with the base (the same list storage, which neither can
    // change while both hold it) on the same week give the base's table:
    // thousands of resource calendars and their calculation copies then
    // neither sum up nor hold the base's holidays again.
    if (m_baseCalendar) {
        const std::shared_ptr<const ExceptionSpanTable> &theirs = m_baseCalendar->m_spanTable;
        const VLCalendarWeekdayList &baseRanges = m_baseCalendar->m_exceptions;
        if (theirs->rangeData == m_exceptions.constData() && baseRanges.constData() == m_exceptions.constData()
            && theirs->rangeCount == m_exceptions.size() && baseRanges.size() == m_exceptions.size()
            && theirs->weekPrefix == m_weekPrefix)
            return theirs;
    }
    for (const auto &range : std::as_const(m_exceptions))
        range->updateSummaries();

    // Whole weeks between exception ranges are counted arithmetically; each
    // range adds what it changes against the plain weeks on its days.
    auto table = std::make_shared<ExceptionSpanTable>();
    table->rangeData = m_exceptions.constData();
    table->rangeCount = m_exceptions.size();
    table->weekPrefix = m_weekPrefix;
    std::vector<ExceptionSpan> &spans = table->spans;
    spans.reserve(size_t(m_exceptions.size()));
    for (const auto &range : std::as_const(m_exceptions)) {
        if (range->fromDate() == nullDate || range->toDate() == nullDate || range->fromDate() == lastDate
            || range->toDate() == lastDate)
            continue;
        spans.push_back(
            { dayNumberOfDate(range->fromDate()), dayNumberOfDate(range->toDate()), range->workingTime(), 0 });
    }
    // Lists read from files may be out of order: the earlier range keeps the
    // days that two ranges claim.
    if (!std::is_sorted(spans.begin(), spans.end(),
            [](const ExceptionSpan &a, const ExceptionSpan &b) { return a.firstDay < b.firstDay; }))
        std::stable_sort(spans.begin(), spans.end(),
            [](const ExceptionSpan &a, const ExceptionSpan &b) { return a.firstDay < b.firstDay; });
    size_t kept = 0;
    qint64 delta = 0;
    for (ExceptionSpan span : spans) {
        if (kept > 0 && span.firstDay <= spans[kept - 1].lastDay)
            span.firstDay = spans[kept - 1].lastDay + 1;
        if (span.firstDay > span.lastDay)
            continue;
        if (span.minutes > 0)
            table->anyWorkingException = true;
        span.deltaBefore = delta;
        delta += (span.lastDay - span.firstDay + 1) * span.minutes - weekdayMinutesOfDays(span.firstDay, span.lastDay + 1);
        spans[kept++] = span;
    }
    spans.resize(kept);
    return table;
}

namespace
{

// A table costs a few microseconds to lay out and a dozen bytes a day; the
// calendars that a recalculation asks thousands of times pay that back at
// once, those of resources with a few assignments never would.
constexpr quint32 DayTableAfterQuestions = 4096;
// A century of days: beyond that, the spans.
constexpr qint64 MaximumDayTableDays = 36525;

} // namespace

VLCalendar::ExceptionSpanTable::~ExceptionSpanTable()
{
    delete days.load(std::memory_order_relaxed);
}

const VLCalendar::DayTable *VLCalendar::dayTable() const
{
    const ExceptionSpanTable &spanTable = *m_spanTable;
    // A table of no days stands for spans too far apart to lay out: asked
    // again, the spans answer as they did before.
    if (const DayTable *table = spanTable.days.load(std::memory_order_acquire))
        return table->dayCount() > 0 ? table : nullptr;
    const std::vector<ExceptionSpan> &spans = spanTable.spans;
    if (spans.empty() || spanTable.questions.fetch_add(1, std::memory_order_relaxed) < DayTableAfterQuestions)
        return nullptr;

    auto table = std::make_unique<DayTable>();
    const qint64 firstDay = spans.front().firstDay;
    const qint64 count = spans.back().lastDay - firstDay + 1;
    if (count > 0 && count <= MaximumDayTableDays) {
        table->firstDay = firstDay;
        table->minutesBefore.resize(size_t(count) + 1);
        table->nextSpan.resize(size_t(count));
        const std::array<qint64, 15> &week = spanTable.weekPrefix;
        size_t span = 0;
        qint64 sum = 0;
        qint64 weekday = weekdayIndexOfDayNumber(firstDay);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 day = firstDay + i;
            while (spans[span].lastDay < day)
                ++span;
            table->nextSpan[size_t(i)] = std::uint32_t(span);
            table->minutesBefore[size_t(i)] = sum;
            sum += spans[span].firstDay <= day ? spans[span].minutes : week[size_t(weekday) + 1] - week[size_t(weekday)];
            weekday = weekday == 6 ? 0 : weekday + 1;
        }
        table->minutesBefore[size_t(count)] = sum;
    }
    // Two threads may lay it out at once: the first one's stays.
    const DayTable *expected = nullptr;
    const DayTable *made = table.get();
    if (spanTable.days.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        table.release();
    else
        made = expected;
    return made->dayCount() > 0 ? made : nullptr;
}

bool VLCalendar::hasWorkingTime() const
{
    return m_workingTimePerWeek > 0 || m_anyWorkingException;
}

// ---------------------------------------------------------------------------
// Combining and comparing

void VLCalendar::addCalendar(const VLCalendar &other)
{
    // The effective week changes on its own here.
    makePendingResourceWeekDays();
    ownWeekDays();
    if (m_workingTimePerWeek < VLMinutesPerWeek) {
        for (qsizetype i = 0; i < m_weekDays.size() && i < other.m_weekDays.size(); ++i) {
            if (m_weekDays[i]->workingTime() < 1440)
                m_weekDays[i]->addWorkingTimesFrom(*other.m_weekDays[i]);
        }
    }
    for (const auto &range : other.m_exceptions) {
        if (!range->isWorkingDay())
            continue;
        insertException(m_exceptions, *range);
        normalizeExceptions(m_exceptions);
    }
    updateSummaries();
}

void VLCalendar::makeDiffCalendar(VLCalendar &other)
{
    makePendingResourceWeekDays();
    ownWeekDays();
    for (qsizetype i = 0; i < m_weekDays.size() && i < other.m_weekDays.size(); ++i) {
        VLCalendarWeekday &mine = *m_weekDays[i];
        if (mine.isWorkingDay() && other.m_weekDays[i]->isWorkingDay())
            mine.makeDifWorkingTimesFrom(*other.m_weekDays[i]);
        else
            mine.setIsWorkingDay(false);
    }
    updateSummaries();

    auto narrowedDay = [this](const VLCalendarWeekday &day, const VLCalendarWeekday &limit, VLDateTime date) {
        auto narrowed = std::make_shared<VLCalendarWeekday>(day, this);
        narrowed->makeDifWorkingTimesFrom(limit);
        narrowed->setDayType(0);
        narrowed->setFromDate(date);
        narrowed->setToDate(date);
        return narrowed;
    };

    const VLCalendarWeekdayList own = m_exceptions;
    m_exceptions.clear();
    updateSummaries();
    for (const auto &range : own) {
        if (!range->isWorkingDay()) {
            addException(*range);
            continue;
        }
        if (range->toDate() < range->fromDate())
            continue;
        for (VLDateTime date = range->fromDate(); date <= range->toDate(); date += VLMinutesPerDay) {
            const VLCalendarWeekday *theirs = other.curDay(date);
            if (!theirs)
                continue;
            if (theirs->isWorkingDay())
                addException(*narrowedDay(*theirs, *range, date));
            else if (theirs->dayType() == VLCalendarWeekday::VLExceptionDayType)
                addException(*theirs);
        }
    }
    for (const auto &range : other.m_exceptions) {
        if (!range->isWorkingDay()) {
            addException(*range);
            continue;
        }
        for (VLDateTime date = range->fromDate(); date <= range->toDate(); date += VLMinutesPerDay) {
            const VLCalendarWeekday *mine = curDay(date);
            if (!mine)
                continue;
            if (mine->isWorkingDay()) {
                auto narrowed = narrowedDay(*mine, *range, date);
                addException(*narrowed);
            } else if (mine->dayType() == VLCalendarWeekday::VLExceptionDayType) {
                const auto unchanged = std::make_shared<VLCalendarWeekday>(*mine, this);
                addException(*unchanged);
            }
        }
    }
    updateSummaries();
}

bool VLCalendar::isEqualToCalendar(const VLCalendar &other) const
{
    if (m_weekDays.size() != other.m_weekDays.size() || m_exceptions.size() != other.m_exceptions.size())
        return false;
    // Intervals count too: two calendars that differ only in their hours are
    // different calendars to whoever asks whether an edit changed anything.
    for (qsizetype i = 0; i < m_weekDays.size(); ++i) {
        const VLCalendarWeekday &a = *m_weekDays[i];
        const VLCalendarWeekday &b = *other.m_weekDays[i];
        if (a.isEdited() != b.isEdited() || !a.areWorkingTimesEqual(b))
            return false;
    }
    for (qsizetype i = 0; i < m_exceptions.size(); ++i) {
        const VLCalendarWeekday &a = *m_exceptions[i];
        const VLCalendarWeekday &b = *other.m_exceptions[i];
        if (a.isEdited() != b.isEdited() || !a.isEqualToCalendarWeekday(b))
            return false;
    }
    return true;
}

bool VLCalendar::hasCommonWorkingTimes(const VLCalendar &other) const
{
    for (qsizetype i = 0; i < m_weekDays.size() && i < other.m_weekDays.size(); ++i) {
        if (m_weekDays[i]->hasCommonWorkingTimes(*other.m_weekDays[i]))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Copying and restoring

void VLCalendar::copyCalendar(const VLCalendar &source)
{
    m_weekDays.clear();
    m_resourceWeekDays.clear();
    m_exceptions.clear();
    m_resourceExceptions.clear();
    if (source.m_baseCalendar != this)
        setBaseReference(source.m_baseCalendar);
    setName(source.m_name);
    m_weekDays = copiedDays(source.m_weekDays, this);
    m_exceptions = copiedDays(source.m_exceptions, this);
    m_resourceWeekDays = copiedDays(source.resourceWeekDays(), this);
    m_resourceWeekDaysPending = false;
    m_resourceExceptions = copiedDays(source.m_resourceExceptions, this);
    updateSummaries();
}

void VLCalendar::saveCalendar()
{
    m_savedCalendar = copy();
}

void VLCalendar::restoreCalendar()
{
    if (!m_savedCalendar)
        return;
    const std::shared_ptr<VLCalendar> saved = std::move(m_savedCalendar);
    copyCalendar(*saved);
}

// ---------------------------------------------------------------------------
// Filling by a file reader that keeps the file's order

VLCalendarWeekday *VLCalendar::ownWeekDayForLoad(qint32 dayType)
{
    if (dayType < 1 || dayType > 7)
        return nullptr;
    if (m_isBaseCalendar || !m_baseCalendar)
        return weekDayWithDayType(dayType);
    ensureResourceWeekDays();
    clearLookupCache();
    ++m_revision;
    return m_resourceWeekDays[dayType - 1].get();
}

void VLCalendar::appendExceptionForLoad(const std::shared_ptr<VLCalendarWeekday> &day)
{
    if (!day)
        return;
    day->setCalendar(this);
    (m_isBaseCalendar || !m_baseCalendar ? m_exceptions : m_resourceExceptions).append(day);
    clearLookupCache();
    ++m_revision;
}
