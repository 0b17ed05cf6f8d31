#include "VLCalendarList.h"

#include "VLCalendar.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"

#include <algorithm>

qint64 VLCalendarList::projectCalendarIndex() const
{
    return indexOfCalendar(m_projectCalendar.get());
}

VLCalendar *VLCalendarList::calendarAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_calendars.size())
        return nullptr;
    return m_calendars.at(index).get();
}

VLCalendar *VLCalendarList::calendarWithUID(qint64 uid) const
{
    for (const auto &calendar : m_calendars) {
        if (calendar->uid() == uid)
            return calendar.get();
    }
    return nullptr;
}

qint64 VLCalendarList::indexOfCalendar(const VLCalendar *calendar) const
{
    return calendar ? indexOfObjectIdenticalTo(m_calendars, calendar, -1) : -1;
}

qint64 VLCalendarList::indexOfResourceCalendar(const VLResource *resource) const
{
    // Resource IDs count from 0: the first resource calendar follows the last
    // base calendar rather than sharing its position.
    return m_calendars.size() + (resource ? resource->entryId() : 0);
}

VLCalendar *VLCalendarList::calendarWithCalendar(const VLCalendar *calendar) const
{
    if (!calendar)
        return nullptr;
    for (const auto &held : m_calendars) {
        if (held->isEqualToCalendar(*calendar))
            return held.get();
    }
    return nullptr;
}

VLCalendar *VLCalendarList::calendarWithName(const QString &name, const VLCalendar *exclude) const
{
    for (const auto &held : m_calendars) {
        if (held.get() != exclude && held->name().compare(name, Qt::CaseInsensitive) == 0)
            return held.get();
    }
    return nullptr;
}

qint64 VLCalendarList::indexOfCalendarWithName(const QString &name) const
{
    const qint64 index = indexOfCalendar(calendarWithName(name));
    return index < 0 ? NSNotFound : index;
}

QString VLCalendarList::getValidCalendarName(const QString &name) const
{
    const auto isValid = [this](const QString &candidate) {
        return !candidate.isEmpty() && candidate == candidate.trimmed() && !calendarWithName(candidate);
    };
    QString base;
    qint64 number = 1;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        base = VLLocalizedString(VLStandardStringTable, QStringLiteral("Calendar"), QString(""));
    } else {
        base = trimmed;
        const qsizetype space = trimmed.lastIndexOf(u' ');
        if (space >= 0) {
            const QString tail = trimmed.mid(space + 1);
            qsizetype digits = 0;
            while (digits < tail.size() && tail.at(digits).isDigit() && tail.at(digits).unicode() < 128)
                ++digits;
            bool ok = false;
            const qint64 value = tail.left(digits).toLongLong(&ok);
            if (ok && value >= 1) {
                base = trimmed.left(space);
                number = value;
            }
        }
    }
    // Without a base every numbered name would start with a blank and none
    // could ever be valid.
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Calendar");
    if (isValid(base))
        return base;
    for (;; ++number) {
        const QString candidate = base + QStringLiteral(" %1").arg(number);
        if (isValid(candidate))
            return candidate;
    }
}

bool VLCalendarList::_array(const QList<std::shared_ptr<VLCalendar>> &array, const VLCalendar *calendar)
{
    if (!calendar)
        return false;
    return std::any_of(array.cbegin(), array.cend(),
        [calendar](const auto &element) { return element && element->uid() == calendar->uid(); });
}
