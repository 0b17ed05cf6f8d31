#include "VLProject.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <algorithm>

// The steps of this file's commands.
struct VLProject::CalendarSteps {
    // addCalendar() at a position of the list (clamped): the undo of a
    // removal puts the calendar back where it was.
    static void _addCalendar(VLProject &p, const std::shared_ptr<VLCalendar> &calendar, qint64 index);
    // Tasks renumber their own calendars after the list changed.
    static void calendarPositionsDidChange(VLProject &p);
};

qint64 VLProject::indexOfResourceCalendar(const VLResource *resource) const
{
    // Resource IDs count from 0: the first resource calendar follows the last
    // base calendar rather than sharing its position.
    return m_calendars.size() + (resource ? resource->entryId() : 0);
}

void VLProject::setProjectCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    if (!calendar)
        return;
    m_projectCalendar = calendar;
    m_options.m_defaultTaskStartTime = calendar->defaultTaskStartTime();
    m_options.m_defaultTaskFinishTime = calendar->defaultTaskFinishTime();
    calculateDefaultTaskStartDate();
    if (m_modes.inFileLoad())
        return;
    calendarsChangedForEntries();
    m_presentation->updateTimelineRangeAndNotifiy(false);
    recalcProjectWithRootTask(nullptr, true);
    m_presentation->notifyTimelineRangeUpdate();
}

void VLProject::setProjectCalendarIndex(qint64 index)
{
    if (index < 0 || index >= m_calendars.size())
        return;
    setProjectCalendar(m_calendars.at(index));
}

void VLProject::invalidateProjectCalendar(qint64 index)
{
    if (indexOfCalendar(m_projectCalendar.get()) >= 0 || index < 0 || index >= m_calendars.size())
        return;
    m_projectCalendar = m_calendars.at(index);
}

VLCalendar *VLProject::calendarWithCalendar(const VLCalendar *calendar) const
{
    if (!calendar)
        return nullptr;
    for (const auto &held : m_calendars) {
        if (held->isEqualToCalendar(*calendar))
            return held.get();
    }
    return nullptr;
}

VLCalendar *VLProject::calendarWithName(const QString &name, const VLCalendar *exclude) const
{
    for (const auto &held : m_calendars) {
        if (held.get() != exclude && held->name().compare(name, Qt::CaseInsensitive) == 0)
            return held.get();
    }
    return nullptr;
}

qint64 VLProject::indexOfCalendarWithName(const QString &name) const
{
    const qint64 index = indexOfCalendar(calendarWithName(name));
    return index < 0 ? NSNotFound : index;
}

void VLProject::addCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    CalendarSteps::_addCalendar(*this, calendar, NSNotFound);
}

void VLProject::CalendarSteps::_addCalendar(VLProject &p, const std::shared_ptr<VLCalendar> &calendar, qint64 index)
{
    if (!calendar)
        return;
    p.m_calendars.insert(std::clamp<qint64>(index, 0, p.m_calendars.size()), calendar);
    calendarPositionsDidChange(p);
    VLUndoManager *undoManager = p.documentUndoManager();
    if (p.m_modes.registerUndo() && undoManager) {
        undoManager->registerUndo(&p, [&p, calendar]() { p.removeCalendar(calendar); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionProjectAddCalendar"));
    }
    if (p.m_modes.notify() && p.m_document)
        p.postDocumentNotification(VLNumberOfCalendarsDidChangeNotification);
}

void VLProject::removeCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    if (!calendar)
        return;
    const qint64 index = m_calendars.indexOf(calendar);
    m_calendars.removeAll(calendar);
    CalendarSteps::calendarPositionsDidChange(*this);
    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        // Undo puts the calendar back at its place: the calendars that
        // follow keep their positions, which tasks and files refer to.
        undoManager->registerUndo(
            this, [this, calendar, index]() { CalendarSteps::_addCalendar(*this, calendar, index); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionProjectRemoveCalendar"));
    }
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLNumberOfCalendarsDidChangeNotification);
}

bool VLProject::_array(const QList<std::shared_ptr<VLCalendar>> &array, const VLCalendar *calendar)
{
    if (!calendar)
        return false;
    return std::any_of(array.cbegin(), array.cend(),
        [calendar](const auto &element) { return element && element->uid() == calendar->uid(); });
}

QList<std::shared_ptr<VLCalendar>> VLProject::savedCalendarSet() const
{
    QList<std::shared_ptr<VLCalendar>> saved;
    for (const auto &calendar : m_calendars) {
        std::shared_ptr<VLCalendar> copy = calendar->copy();
        copy->setWasProjectCal(calendar == m_projectCalendar);
        saved.append(copy);
    }
    for (const auto &resource : m_resources) {
        if (resource->resourceType() == VLResourceKind::Work && resource->calendar())
            saved.append(resource->calendar()->copy());
    }
    return saved;
}

void VLProject::updateCalendarsWithCalandarsInArray(const QList<std::shared_ptr<VLCalendar>> &calendars)
{
    VLUndoManager *undoManager = documentUndoManager();
    if (m_modes.registerUndo() && undoManager) {
        const QList<std::shared_ptr<VLCalendar>> current = savedCalendarSet();
        undoManager->registerUndo(this, [this, current]() { updateCalendarsWithCalandarsInArray(current); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionProjectCalendars"));
    }

    for (qsizetype i = m_calendars.size() - 1; i >= 0; --i) {
        if (!_array(calendars, m_calendars.at(i).get()))
            m_calendars.removeAt(i);
    }

    // Only the project's own part of setProjectCalendar() here: the final
    // calendarsDidChange() tells the entries and recalculates once.
    const auto makeProjectCalendar = [this](const std::shared_ptr<VLCalendar> &calendar) {
        VLUpdateScope load(this, VLUpdateMode::FileLoad);
        setProjectCalendar(calendar);
    };
    for (const auto &saved : calendars) {
        if (!saved)
            continue;
        if (saved->isBaseCalendar()) {
            VLCalendar *existing = calendarWithUID(saved->uid());
            if (existing) {
                existing->copyCalendar(*saved);
                if (saved->wasProjectCal() && existing != m_projectCalendar.get())
                    makeProjectCalendar(existing->shared_from_this());
            } else {
                m_calendars.append(saved);
                if (saved->wasProjectCal())
                    makeProjectCalendar(saved);
            }
            continue;
        }
        if (saved->resUID() < 0)
            continue;
        for (const auto &resource : m_resources) {
            if (qint64(resource->uid()) != saved->resUID() || !resource->calendar())
                continue;
            resource->calendar()->copyCalendar(*saved);
            break;
        }
    }
    calendarsDidChange();
}

void VLProject::calendarsDidChange()
{
    CalendarSteps::calendarPositionsDidChange(*this);
    calendarsChangedForEntries();
    recalcProjectWithRootTask(nullptr, true);
    if (m_modes.notify() && m_document)
        postDocumentNotification(VLCalendarsDidChangeNotification);
}

void VLProject::CalendarSteps::calendarPositionsDidChange(VLProject &p)
{
    // A task numbers its own calendar by its place in the list; a calendar
    // that left the list gives 0 (none), not a number past the end.
    for (const auto &task : std::as_const(p.m_tasks))
        task->setCalendarField(task->calendarField());
}

void VLProject::calendarsChangedForEntries()
{
    for (const auto &task : std::as_const(m_tasks))
        task->projectCalendarsDidChange();
    for (const auto &resource : std::as_const(m_resources))
        resource->projectCalendarsDidChange();
}

QString VLProject::getValidCalendarName(const QString &name) const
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
