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
    if (m_calendarList.projectCalendarIndex() >= 0 || index < 0 || index >= m_calendars.size())
        return;
    m_projectCalendar = m_calendars.at(index);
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
        if (!VLCalendarList::_array(calendars, m_calendars.at(i).get()))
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
            VLCalendar *existing = m_calendarList.calendarWithUID(saved->uid());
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

