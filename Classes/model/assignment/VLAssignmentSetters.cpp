// The checked setters of an assignment's work, start and finish. A value that
// breaks a scheduling rule is put to the user as a scheduling question; since
// the question may be answered later (a sheet), every step after it runs in
// the answer's completion, and the chain always ends in the caller's handler.
#include "VLAssignment.h"

#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <functional>

namespace
{


// Message types of the scheduling-messages dialog.
constexpr int resourceDatesMessageType = 9;
constexpr int startOnNonWorkingDayMessageType = 12;
constexpr int finishOnNonWorkingDayMessageType = 13;

void complete(const VLEntry::CompletionHandler &handler, bool written)
{
    if (handler)
        handler(written);
}

QString schedulingText(const QString &key)
{
    return VLLocalizedString(VLSchedulingMessagesStringTable, key);
}

QStringList optionTexts(const QString &prefix, int count)
{
    QStringList options;
    for (int index = 1; index <= count; ++index)
        options.append(schedulingText(prefix + QString::number(index)));
    return options;
}

} // namespace

namespace
{

// One scheduling question. With scheduling messages off the message becomes
// the project's last warning and the change is refused; otherwise the answer
// goes to onAnswer, and a cancelled question is a refusal.
void askQuestion(VLPlanServices *project, int messageType, const QString &message, const QStringList &options,
    const std::function<void(int option)> &onAnswer, const VLEntry::CompletionHandler &handler)
{
    VLUserInteraction *user = VLUserInteraction::current();
    user->beep();
    if (!project || !project->options().showShedulingMessages()) {
        if (project)
            project->setLastWarningMessage(message);
        complete(handler, false);
        return;
    }
    user->askSchedulingQuestion(messageType, message, options, [onAnswer, handler](bool ok, int option, bool) {
        if (!ok) {
            complete(handler, false);
            return;
        }
        onAnswer(option);
    });
}

// The question whether the resource's dates may move the task: the second
// option goes on with `next`, the first refuses the change. The caller keeps
// the assignment alive in `next`.
void askResourceDates(VLPlanServices *project, qint64 taskId, std::function<void()> next,
    const VLEntry::CompletionHandler &handler)
{
    const QString message = schedulingText(QStringLiteral("VLResourceDatesMessage")).arg(taskId);
    askQuestion(
        project, resourceDatesMessageType, message, optionTexts(QStringLiteral("VLResourceDatesOption"), 2),
        [next = std::move(next), handler](int option) {
            if (option > 0)
                next();
            else
                complete(handler, false);
        },
        handler);
}

} // namespace

// ---- Shared ends of the chains ----

namespace
{

// Registers the column's undo record, tells the project, answers the
// handler and posts the change: the common end of every Ready step.
void finishCheckedChange(VLAssignment &assignment, const QString &column, const QVariantMap &oldValue, bool notify,
    const VLEntry::CompletionHandler &handler)
{
    VLPlanServices *project = assignment.project();
    if (!oldValue.isEmpty() && project) {
        if (VLUndoManager *manager = project->documentUndoManager()) {
            const QVariantMap record { { QStringLiteral("VLValue"), oldValue },
                { QStringLiteral("VLValueIndentifier"), column } };
            std::shared_ptr<VLAssignment> holder = assignment.shared_from_this();
            manager->registerUndo(&assignment, [holder, record]() { holder->setValueForUndo(record); });
            manager->setActionName(VLLocalizedString(
                QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionAssignmentValueChange"))
                                       .arg(VLLocalizedString(QStringLiteral("VLColumnNamesStrings"), column)));
        }
    }
    if (project)
        project->assignmentDidChange(&assignment, true);
    complete(handler, true);
    if (notify && project) {
        VLNotificationCenter::defaultCenter().postNotification(VLAssignmentDidChangeNotification,
            project->notificationObject(),
            { { QStringLiteral("VLEntry"), QVariant::fromValue(static_cast<VLEntry *>(&assignment)) } });
    }
}

// A one-day working exception on the calendar the assignment's dates follow:
// the task's when it ignores resource calendars, else the resource's.
void addWorkingDay(VLAssignment &assignment, VLDateTime date)
{
    VLTask *task = assignment.task();
    VLCalendar *calendar = nullptr;
    if (task && task->ignoreResourceCalendar())
        calendar = task->calendar();
    else if (assignment.resource())
        calendar = assignment.resource()->calendar();
    if (!calendar)
        calendar = task ? task->calendar() : nullptr;
    if (!calendar)
        return;
    VLCalendarWeekday day(date, date, qint32(gerDayOfWeek(date)), true);
    day.setDayType(0);
    day.setFromDate(date);
    day.setToDate(date);
    day.setIsWorkfree(false);
    calendar->addException(day);
}

bool isWorkingDay(VLCalendar *calendar, VLDateTime date)
{
    if (!calendar)
        return true;
    const VLCalendarWeekday *day = calendar->calendarWeekDayForDate(date);
    return !day || day->isWorkingDay();
}

} // namespace

// ---- Work ----

void VLAssignment::setWorkWithCheck(double work, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    if (resourceType() == VLResourceKind::Work && m_task && m_task->taskType() == VLTaskKind::FixedDuration
        && m_actualWork > work) {
        std::shared_ptr<VLAssignment> self = shared_from_this();
        askResourceDates(
            m_project, m_task->taskId(),
            [self, work, oldValue, notify, handler]() { self->setWorkWithCheckReady(work, oldValue, notify, handler); },
            handler);
        return;
    }
    setWorkWithCheckReady(work, oldValue, notify, handler);
}

void VLAssignment::setWorkWithCheckReady(
    double work, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    setWork(work);
    workDidChange(true);
    finishCheckedChange(*this, VLAssignmentWork, oldValue, notify, handler);
}

// ---- Start ----

void VLAssignment::setStartWithCheck(
    VLDateTime start, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    auto data = std::make_shared<_VLDateData>();
    initDateData(data.get());
    data->durationEnumerated = m_task && m_task->durationEnumerated() ? 1 : 0;
    data->start = start;
    data->duration = m_duration;
    data->splitDuration = m_splitDuration;
    setStartWithCheckNoneWorkingDay(data, oldValue, notify, handler);
}

void VLAssignment::setStartWithCheckNoneWorkingDay(
    const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    if (data->durationEnumerated || isWorkingDay(m_calcCalendar.get(), data->start)) {
        setStartWithCheckResourceDates(data, oldValue, notify, handler);
        return;
    }
    std::shared_ptr<VLAssignment> self = shared_from_this();
    const QString message = schedulingText(QStringLiteral("VLAssignmentStartOnNonWorkingDayMessage"))
                                .arg(VLTask::messageDateText(m_project, data->start));
    askQuestion(
        m_project, startOnNonWorkingDayMessageType, message,
        optionTexts(QStringLiteral("VLAssignmentStartOnNonWorkingDayOption"), 3),
        [self, data, oldValue, notify, handler](int option) {
            if (option == 1) {
                if (VLCalendar *calendar = self->calcCalendar())
                    data->start = calendar->nextStartForDate(data->start);
            } else if (option == 2) {
                addWorkingDay(*self, data->start);
                self->calendarDidChange(false);
            } else {
                complete(handler, false);
                return;
            }
            self->setStartWithCheckResourceDates(data, oldValue, notify, handler);
        },
        handler);
}

namespace
{

// The latest finish of the task's work assignments when this one finishes
// at finish.
VLDateTime latestWorkFinish(const VLAssignment &assignment, VLDateTime finish)
{
    VLDateTime latest = finish;
    const VLTask *task = assignment.task();
    if (!task || task->workAssignmentsCount() < 2)
        return latest;
    for (const auto &other : task->assignments()) {
        if (other.get() != &assignment && other->resourceType() == VLResourceKind::Work)
            latest = std::max(latest, other->finish());
    }
    return latest;
}

} // namespace

void VLAssignment::setStartWithCheckResourceDates(
    const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    if (!m_task || m_task->taskType() != VLTaskKind::FixedDuration) {
        setStartWithCheckReady(data, oldValue, notify, handler);
        return;
    }
    // The calendar writes its answer into the record; the chain goes on with
    // the record as it was.
    _VLDateData probe = *data;
    if (m_calcCalendar)
        m_calcCalendar->calculateFinish(&probe);
    if (latestWorkFinish(*this, probe.finish) == m_task->finish()) {
        setStartWithCheckReady(data, oldValue, notify, handler);
        return;
    }
    std::shared_ptr<VLAssignment> self = shared_from_this();
    askResourceDates(
        m_project, m_task->taskId(),
        [self, data, oldValue, notify, handler]() { self->setStartWithCheckReady(data, oldValue, notify, handler); }, handler);
}

void VLAssignment::setStartWithCheckReady(
    const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    setStart(data->start);
    startDidChange(true);
    finishCheckedChange(*this, VLAssignmentStart, oldValue, notify, handler);
}

// ---- Finish ----

void VLAssignment::setFinishWithCheck(
    VLDateTime finish, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    auto data = std::make_shared<_VLDateData>();
    initDateData(data.get());
    data->durationEnumerated = m_task && m_task->durationEnumerated() ? 1 : 0;
    data->start = m_start;
    data->finish = finish;
    data->splitDuration = m_splitDuration;
    setFinishWithCheckNoneWorkingDay(data, oldValue, notify, handler);
}

void VLAssignment::setFinishWithCheckNoneWorkingDay(
    const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    if (data->durationEnumerated) {
        setFinishWithCheckReady(data, oldValue, notify, handler);
        return;
    }
    const VLDateTime day = data->finish;
    if (isWorkingDay(m_calcCalendar.get(), day)) {
        setFinishWithCheckResourceDates(data, oldValue, notify, handler);
        return;
    }
    std::shared_ptr<VLAssignment> self = shared_from_this();
    const QString message = schedulingText(QStringLiteral("VLAssignmentFinishOnNonWorkingDayMessage"))
                                .arg(VLTask::messageDateText(m_project, data->finish));
    askQuestion(
        m_project, finishOnNonWorkingDayMessageType, message,
        optionTexts(QStringLiteral("VLAssignmentFinishOnNonWorkingDayOption"), 3),
        [self, data, day, oldValue, notify, handler](int option) {
            if (option == 1) {
                if (VLCalendar *calendar = self->calcCalendar())
                    data->finish = calendar->prevFinishForDate(data->finish);
                self->setFinishWithCheckReady(data, oldValue, notify, handler);
            } else if (option == 2) {
                addWorkingDay(*self, day);
                self->calendarDidChange(false);
                self->setFinishWithCheckResourceDates(data, oldValue, notify, handler);
            } else {
                complete(handler, false);
            }
        },
        handler);
}

void VLAssignment::setFinishWithCheckResourceDates(
    const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    if (!m_task || m_task->taskType() != VLTaskKind::FixedDuration
        || latestWorkFinish(*this, data->finish) == m_task->finish()) {
        setFinishWithCheckReady(data, oldValue, notify, handler);
        return;
    }
    std::shared_ptr<VLAssignment> self = shared_from_this();
    askResourceDates(
        m_project, m_task->taskId(),
        [self, data, oldValue, notify, handler]() { self->setFinishWithCheckReady(data, oldValue, notify, handler); }, handler);
}

void VLAssignment::setFinishWithCheckReady(
    const std::shared_ptr<_VLDateData> &data, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    setFinish(data->finish);
    finishDidChange(true);
    finishCheckedChange(*this, VLAssignmentFinish, oldValue, notify, handler);
}
