// The validating setters of a task's start, actual start, finish, constraint,
// calendar and WBS code. Each edit runs through a chain of checks; a check
// that fails asks the user a scheduling question, and since the question may
// be answered later (a sheet), every step after it runs in the answer's
// completion. The chain ends exactly once: in a refusal or in its ready step.
//
// An answer may change more than the task: remove its predecessor links,
// clear the summary task's constraint, add a working day to a calendar or
// make the task ignore resource calendars. Those changes are recorded in the
// chain with the means to take them back, so that a later refusal leaves the
// plan as it was, and so that they belong to the edit's undo step.
#include "VLTask.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLICUDateFormat.h"
#include "VLLink.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"
#include "VLWBSMask.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace
{


QString schedulingText(const QString &key)
{
    return VLLocalizedString(VLSchedulingMessagesStringTable, key, QString(""));
}

// A scheduling question of the chains: its type in the scheduling-messages
// dialog, its message, its options (<prefix>Option1 .. <prefix>Option<count>)
// and whether it beeps. The first option always leaves the plan as it is.
struct Question {
    int messageType;
    const char *messageKey;
    const char *optionPrefix;
    int optionCount;
    bool beep;

    QString message() const { return schedulingText(QLatin1String(messageKey)); }
    QStringList options() const
    {
        QStringList texts;
        for (int index = 1; index <= optionCount; ++index)
            texts.append(
                schedulingText(QLatin1String(optionPrefix) + QStringLiteral("Option") + QString::number(index)));
        return texts;
    }
};

const Question preProjectStartQuestion { 0, "VLStartPreProjectBeginMessage", "VLStartPreProjectBegin", 2, true };
const Question startOnNonWorkingDayQuestion { 2, "VLStartOnNonWorkingDayMessage", "VLStartOnNonWorkingDay", 3, true };
const Question finishOnNonWorkingDayQuestion { 3, "VLFinishOnNonWorkingDayMessage", "VLFinishOnNonWorkingDay", 3,
    true };
const Question constraintStartQuestion { 4, "VLTaskConstraintStartMessage", "VLTaskConstraintStart", 2, true };
const Question constraintFinishQuestion { 5, "VLTaskConstraintFinishMessage", "VLTaskConstraintFinish", 2, true };
const Question startAndLinkQuestion { 6, "VLStartAndLinkMesasge", "VLStartAndLink", 2, true };
const Question constraintLinkQuestion { 7, "VLTaskConstraintLinkMessage", "VLTaskConstraintLink", 3, false };
const Question calendarQuestion { 8, "VLTaskCalendarMessage", "VLTaskCalendar", 2, false };
const Question summaryConstraintQuestion { 14, "VLSummaryConstraintMessage", "VLSummaryConstraint", 1, false };
const Question summaryChildConstraintQuestion { 15, "VLSummaryChildConstraintMessage", "VLSummaryChildConstraint", 2,
    false };

// Asked before a working day goes into the project calendar, under the type
// of the working-day question that led to it.
Question projectCalendarExceptionQuestion(int messageType)
{
    return { messageType, "VLProjectCalendarExceptionMessage", "VLProjectCalendarException", 2, false };
}

bool isFixedDateConstraint(VLConstraintType type)
{
    return type == VLConstraintType::MustStartOn || type == VLConstraintType::MustFinishOn
        || type == VLConstraintType::StartNoLaterThan || type == VLConstraintType::FinishNoLaterThan;
}

// The flexible constraint a fixed one is softened to when links decide.
VLConstraintType flexibleConstraint(VLConstraintType type)
{
    switch (type) {
    case VLConstraintType::MustStartOn:
    case VLConstraintType::StartNoLaterThan:
        return VLConstraintType::StartNoEarlierThan;
    case VLConstraintType::MustFinishOn:
    case VLConstraintType::FinishNoLaterThan:
        return VLConstraintType::FinishNoEarlierThan;
    default:
        return type;
    }
}

// A finish at 00:00 stands for 24:00 of the day before: that day decides
// whether it is a working day.
VLDateTime dayOfFinish(VLDateTime finish)
{
    return minutesSinceMidnight(finish) == 0 ? finish - 1 : finish;
}

} // namespace

// What a chain carries from step to step besides the scheduling record: the
// caller's undo values, notify flag and handler, the column the undo record
// names, and the changes made so far outside the task's edited fields.
struct VLTask::ValidatingChain {
    struct Effect {
        // Puts back the state before the change, and makes it again.
        std::function<void()> undo;
        std::function<void()> redo;
        // Part of the edit's undo step; otherwise only taken back on refusal
        // (a trial write that the undo values already cover).
        bool registered = true;
    };

    QVariantMap oldValue;
    bool notify = false;
    CompletionHandler handler;
    QString column;
    QList<Effect> effects;
    bool ended = false;

    void addEffect(std::function<void()> undo, std::function<void()> redo, bool registered = true)
    {
        effects.append({ std::move(undo), std::move(redo), registered });
    }

    // Makes the change (redo) now and records it with its inverse.
    void apply(std::function<void()> undo, std::function<void()> redo, bool registered = true)
    {
        redo();
        addEffect(std::move(undo), std::move(redo), registered);
    }

    // The same for a change that one writer makes and takes back: it writes
    // the changed value now, the former one to take it back.
    template<typename Value, typename Write>
    void change(Value former, Value changed, Write write, bool registered = true)
    {
        apply([write, former]() { write(former); }, [write, changed]() { write(changed); }, registered);
    }

    // The chain gives up: everything it changed is put back, last change
    // first, and the handler hears NO.
    void refuse()
    {
        if (ended)
            return;
        ended = true;
        for (qsizetype i = effects.size() - 1; i >= 0; --i)
            effects[i].undo();
        effects.clear();
        oldValue.clear();
        if (handler)
            handler(false);
    }
};

namespace
{

using ChainPtr = VLTask::ValidatingChainPtr;

// Starts the chain of an edit. An edit that changes nothing, or cannot be
// made, ends at once (the handler hears NO) and gets no chain.
ChainPtr makeChain(
    const QVariantMap &oldValue, bool notify, VLEntry::CompletionHandler handler, const QString &column, bool refused)
{
    auto chain = std::make_shared<VLTask::ValidatingChain>();
    chain->oldValue = oldValue;
    chain->notify = notify;
    chain->handler = std::move(handler);
    chain->column = column;
    if (!refused)
        return chain;
    chain->refuse();
    return nullptr;
}

// The question step of every chain: asks the question with its message.
// Its first option, a cancel, and scheduling messages being off (the message
// becomes the project's last warning) refuse; a question with one option
// can only refuse. Any other option goes to onOption, which applies what
// the option changes (recorded in the chain) and goes on.
void ask(VLPlanServices *project, const ChainPtr &chain, const Question &question, const QString &message,
    std::function<void(int option)> onOption = {})
{
    VLUserInteraction *user = VLUserInteraction::current();
    if (question.beep)
        user->beep();
    if (!project || !project->options().showShedulingMessages()) {
        if (project)
            project->setLastWarningMessage(message);
        chain->refuse();
        return;
    }
    const bool refusesOnly = question.optionCount <= 1 || !onOption;
    user->askSchedulingQuestion(question.messageType, message, question.options(),
        [chain, refusesOnly, onOption = std::move(onOption)](bool ok, int option, bool) {
            if (!ok || refusesOnly || option == 0) {
                chain->refuse();
                return;
            }
            onOption(option);
        });
}

// Registers the chain's recorded changes as one inverse that, when run,
// registers the opposite again, so that undo and redo both work.
void registerEffects(VLUndoManager *manager, const VLTaskPtr &task,
    const std::shared_ptr<const QList<VLTask::ValidatingChain::Effect>> &effects, bool undoing)
{
    manager->registerUndo(task.get(), [manager, task, effects, undoing]() {
        if (undoing) {
            for (qsizetype i = effects->size() - 1; i >= 0; --i)
                effects->at(i).undo();
        } else {
            for (const auto &effect : *effects)
                effect.redo();
        }
        if (VLPlanServices *project = task->project())
            project->taskDidChange(task.get(), true);
        registerEffects(manager, task, effects, !undoing);
    });
}

// Takes the links into the project again where they were, skipping those the
// project holds already: restoring them twice would list them twice.
void restoreLinks(VLPlanServices *project, const QList<std::shared_ptr<VLLink>> &links, const QList<qint64> &positions)
{
    QList<std::shared_ptr<VLLink>> missing;
    QList<qint64> missingPositions;
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (project->links().contains(links.at(i)))
            continue;
        missing.append(links.at(i));
        missingPositions.append(i < positions.size() ? positions.at(i) : -1);
    }
    if (missing.isEmpty())
        return;
    // The chain's own inverse registers what redo needs; the project's
    // batch worker must not add a second one.
    VLUndoManager *manager = project->documentUndoManager();
    if (manager)
        manager->disableUndoRegistration();
    project->_addLinksForUndo(missing, missingPositions);
    if (manager)
        manager->enableUndoRegistration();
}

} // namespace

// =====================================================================
// Shared steps
// =====================================================================

namespace
{

// Removes every predecessor link of the task, the last one first, and
// records how to bring them back at their places in the project's list.
void removePredecessorLinks(VLTask &task, const ChainPtr &chain)
{
    VLPlanServices *project = task.project();
    if (!project)
        return;
    const QList<std::shared_ptr<VLLink>> links = task.predecessorLinks();
    QList<qint64> positions;
    for (const auto &link : links)
        positions.append(project->links().indexOf(link));
    chain->apply([project, links, positions]() { restoreLinks(project, links, positions); },
        [project, links]() {
            for (qsizetype i = links.size() - 1; i >= 0; --i) {
                if (project->links().contains(links.at(i)))
                    project->removeLink(links.at(i).get(), VLChange::None);
            }
        });
}

// Makes the day of the date a working day of the task's calendar (its own,
// or the project calendar) with the standard working times. The calendar is
// a base calendar that other tasks and resources count with as well: the
// project hears of every change to it (the exception, its undo and redo, and
// taking it back on refusal), so that all of them count with the same days
// at once rather than at their next rebuild.
void addWorkingException(VLTask &task, VLDateTime date, const ChainPtr &chain)
{
    VLCalendar *calendar = task.calendar();
    if (!calendar)
        return;
    const std::shared_ptr<VLCalendar> before = calendar->copy();
    VLCalendarWeekday day(date, date, qint32(gerDayOfWeek(date)), true);
    day.setDayType(0);
    day.setFromDate(date);
    day.setToDate(date);
    day.setIsWorkfree(false);
    std::shared_ptr<VLCalendar> after = calendar->copy();
    after->addException(day);
    const VLTaskPtr owner = task.shared_from_this();
    const std::shared_ptr<VLCalendar> held = calendar->shared_from_this();
    chain->change(before, after, [owner, held](const std::shared_ptr<VLCalendar> &state) {
        held->copyCalendar(*state);
        if (VLPlanServices *project = owner->project())
            project->calendarsDidChange();
        else
            owner->calendarDidChange();
    });
}

// The project calendar is shared by every task without a calendar of its
// own: changing it for one task's edit changes the others, so the user is
// asked first. A task's own calendar is changed at once.
void addWorkingExceptionAsking(
    VLTask &task, VLDateTime date, int messageType, const ChainPtr &chain, const std::function<void()> &next)
{
    if (task.calendarField()) {
        addWorkingException(task, date, chain);
        next();
        return;
    }
    VLPlanServices *project = task.project();
    const VLCalendar *calendar = task.calendar();
    const Question question = projectCalendarExceptionQuestion(messageType);
    VLTaskPtr self = task.shared_from_this();
    ask(project, chain, question,
        question.message().arg(VLTask::messageDateText(project, date), calendar ? calendar->name() : QString()),
        [self, date, chain, next](int) {
            addWorkingException(*self, date, chain);
            next();
        });
}

bool isWorkingDay(VLCalendar *calendar, VLDateTime date)
{
    if (!calendar)
        return true;
    const VLCalendarWeekday *day = calendar->calendarWeekDayForDate(date);
    return !day || day->isWorkingDay();
}

// The working-day question of the start and finish chains, about the date
// and its day: option 1 moves the record's date to working time of the
// task's calculation calendar, option 2 makes the day a working day. Either
// way the chain goes on with next.
void askNonWorkingDay(VLTask &task, const ChainPtr &chain, const Question &question, VLDateTime date, VLDateTime day,
    const _VLDateData &dates, std::function<void(VLCalendar &, _VLDateData &)> moveToWorkingTime,
    std::function<void(const _VLDateData &)> next)
{
    VLPlanServices *project = task.project();
    VLTaskPtr self = task.shared_from_this();
    ask(project, chain, question,
        question.message().arg(QString::number(task.taskId()), VLTask::messageDateText(project, date)),
        [self, chain, messageType = question.messageType, day, dates, moveToWorkingTime = std::move(moveToWorkingTime),
            next = std::move(next)](int option) {
            if (option == 1) {
                _VLDateData moved = dates;
                if (VLCalendar *calendar = self->calcCalendar())
                    moveToWorkingTime(*calendar, moved);
                next(moved);
                return;
            }
            addWorkingExceptionAsking(*self, day, messageType, chain, [next, dates]() { next(dates); });
        });
}

// Gives the task the constraint now and records how to take it back.
void applyConstraint(VLTask &task, VLConstraintType type, VLDateTime date, const ChainPtr &chain, bool registered)
{
    const VLTaskPtr held = task.shared_from_this();
    chain->change(
        std::pair(task.constraintType(), task.constraintDate()), std::pair(type, date),
        [held](const std::pair<VLConstraintType, VLDateTime> &constraint) {
            held->setConstraintType(constraint.first);
            held->setConstraintDate(constraint.second);
        },
        registered);
}

// The end of every ready step: the outline numbers and WBS code of a row
// that was blank, the undo record (and the chain's other changes in the same
// step), the project, the handler and the change notification.
void finishChain(VLTask &task, const ChainPtr &chain, bool wasNull, bool needsRecalc)
{
    chain->ended = true;
    VLPlanServices *project = task.project();
    VLTaskPtr self = task.shared_from_this();
    if (wasNull && project && project->outline().indexOfTask(&task) > 0) {
        if (VLTask *summary = task.summaryTask())
            summary->rebuildOutlineNumbers();
        if (VLWBSMask *mask = project->wbsMask(); mask && mask->generateCodes())
            task.updateWbsCode();
    }
    VLUndoManager *manager = project ? project->documentUndoManager() : nullptr;
    if (!chain->oldValue.isEmpty() && manager) {
        task.registerColumnWriteUndo(chain->column, chain->oldValue, wasNull);
        // Registered after the record, so that undo puts them back first:
        // links return to their places before the record's replay looks for
        // missing ones.
        QList<VLTask::ValidatingChain::Effect> registered;
        for (const auto &effect : std::as_const(chain->effects)) {
            if (effect.registered)
                registered.append(effect);
        }
        if (!registered.isEmpty()) {
            registerEffects(manager, self,
                std::make_shared<const QList<VLTask::ValidatingChain::Effect>>(std::move(registered)), true);
        }
    }
    chain->effects.clear();
    chain->oldValue.clear();
    if (project)
        project->taskDidChange(&task, needsRecalc);
    if (chain->handler)
        chain->handler(true);
    if (chain->notify && project) {
        project->postDocumentNotification(
            VLTaskDidChangeNotification, { { VLEntryKey, QVariant::fromValue(static_cast<VLEntry *>(&task)) } });
    }
}

} // namespace

// =====================================================================
// Start
// =====================================================================

void VLTask::setStartWithChecks(VLDateTime start, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    // For a started task the start is the actual start: no constraint,
    // working-day or link question applies, and the undo record must hold
    // the actual start, which the start's undo values leave out.
    const bool started = isDate(m_actualStart);
    QVariantMap undoValues = oldValue;
    if (started && !undoValues.isEmpty()) {
        const bool wasNull = m_isNull;
        undoValues = undoValuesForColumn(VLTaskActualStartKey);
        m_isNull = wasNull;
    }
    auto chain = makeChain(undoValues, notify, std::move(handler), started ? VLTaskActualStartKey : VLTaskStartKey,
        start == m_start || !isDate(start) || start == m_actualStart);
    if (!chain)
        return;
    _VLDateData dates;
    initDateData(&dates);
    dates.durationEnumerated = durationEnumerated() ? 1 : 0;
    dates.start = start;
    if (started)
        setActualStartCheckProjectDate(dates, chain);
    else
        setStartCheckConstraints(dates, chain);
}

void VLTask::setStartCheckConstraints(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (!isFixedDateConstraint(m_constraintType)) {
        setStartCheckProjectDate(dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    ask(m_project, chain, constraintStartQuestion,
        constraintStartQuestion.message().arg(localizedConstraintTypeName(qint64(m_constraintType))),
        [self, dates, chain](int) { self->setStartCheckProjectDate(dates, chain); });
}

namespace
{

// The question shared by the start, actual-start and constraint chains: the
// task would start before the project.
void askPreProjectStart(VLTask &task, VLDateTime start, const ChainPtr &chain, std::function<void()> goOn)
{
    VLPlanServices *project = task.project();
    ask(project, chain, preProjectStartQuestion,
        preProjectStartQuestion.message().arg(QString::number(task.taskId()), VLTask::messageDateText(project, start)),
        [goOn = std::move(goOn)](int) { goOn(); });
}

} // namespace

void VLTask::setStartCheckProjectDate(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (!m_project || dates.start >= m_project->startDate()) {
        setStartCheckNonWorkingDay(dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    askPreProjectStart(
        *this, dates.start, chain, [self, dates, chain]() { self->setStartCheckNonWorkingDay(dates, chain); });
}

void VLTask::setStartCheckNonWorkingDay(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (dates.durationEnumerated || isWorkingDay(m_calcCalendar.get(), dates.start)) {
        setStartCheckPredecessor(dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    askNonWorkingDay(
        *this, chain, startOnNonWorkingDayQuestion, dates.start, dates.start, dates,
        [](VLCalendar &calendar, _VLDateData &moved) { moved.start = calendar.nextStartForDate(moved.start); },
        [self, chain](const _VLDateData &checked) { self->setStartCheckPredecessor(checked, chain); });
}

void VLTask::setStartCheckPredecessor(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    // The start edit becomes a start-no-earlier-than constraint at the new start.
    _VLDateData constrained = dates;
    constrained.constraintType = qint32(VLConstraintType::StartNoEarlierThan);
    constrained.constraintDate = constrained.start;
    if (m_predecessorLinks.isEmpty() || !m_project) {
        setStartWithChecksReady(constrained, chain);
        return;
    }
    // The earliest start the links allow, whatever the task's constraint says.
    const bool honor = m_project->options().honorConstraints();
    m_project->options().setHonorConstraints(false);
    const VLDateTime linkStart = calculateEarlyestStart();
    m_project->options().setHonorConstraints(honor);
    if (constrained.start >= linkStart) {
        setStartWithChecksReady(constrained, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    ask(m_project, chain, startAndLinkQuestion, startAndLinkQuestion.message().arg(QString::number(m_ID)),
        [self, constrained, chain](int) {
            removePredecessorLinks(*self, chain);
            self->setStartWithChecksReady(constrained, chain);
        });
}

void VLTask::setStartWithChecksReady(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    const bool wasNull = m_isNull;
    if (dates.constraintType != qint32(m_constraintType) || dates.constraintDate != m_constraintDate) {
        m_isNull = false;
        setConstraintType(static_cast<VLConstraintType>(dates.constraintType));
        setConstraintDate(dates.constraintDate);
    }
    const VLDateTime formerStart = m_start;
    m_rectsNeedRecalc = true;
    // Places the task under its new constraint; a moved start has been
    // handed on to the task's work and assignments by the placement itself.
    calculateEarlyestDates();
    if (m_start != formerStart)
        m_isNull = false;
    finishChain(*this, chain, wasNull, true);
}

// =====================================================================
// Actual start
// =====================================================================

void VLTask::setActualStartWithChecks(
    VLDateTime actualStart, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    // The undo record names the column whose undo values it holds: restoring
    // actual-start values as a start edit would lose the actual start.
    auto chain = makeChain(oldValue, notify, std::move(handler), VLTaskActualStartKey, actualStart == m_actualStart);
    if (!chain)
        return;
    _VLDateData dates;
    initDateData(&dates);
    dates.durationEnumerated = durationEnumerated() ? 1 : 0;
    dates.start = actualStart;
    setActualStartCheckProjectDate(dates, chain);
}

void VLTask::setActualStartCheckProjectDate(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (!m_project || !isDate(dates.start) || dates.start >= m_project->startDate()) {
        setActualStartWithChecksReady(dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    askPreProjectStart(
        *this, dates.start, chain, [self, dates, chain]() { self->setActualStartWithChecksReady(dates, chain); });
}

void VLTask::setActualStartWithChecksReady(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    const bool wasNull = m_isNull;
    m_isNull = false;
    m_rectsNeedRecalc = true;
    setActualStart(dates.start);
    // Clearing the actual start leaves the start where it is: the
    // recalculation places the task again.
    if (isDate(dates.start))
        setStart(dates.start);
    actualStartDidChange();
    finishChain(*this, chain, wasNull, true);
}

// =====================================================================
// Finish
// =====================================================================

void VLTask::setFinishWithChecks(VLDateTime finish, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    auto chain
        = makeChain(oldValue, notify, std::move(handler), VLTaskFinishKey, finish == m_finish || !isDate(finish));
    if (!chain)
        return;
    // A finish before the start is not a task that ends at its start.
    if (finish < m_start) {
        VLUserInteraction::current()->beep();
        chain->refuse();
        return;
    }
    _VLDateData dates;
    initDateData(&dates);
    dates.durationEnumerated = durationEnumerated() ? 1 : 0;
    dates.start = m_start;
    dates.finish = finish;
    setFinishCheckConstraints(dates, chain);
}

void VLTask::setFinishCheckConstraints(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    const bool asks = m_constraintType == VLConstraintType::MustFinishOn
        || (m_constraintType == VLConstraintType::FinishNoEarlierThan && dates.finish < m_constraintDate)
        || (m_constraintType == VLConstraintType::FinishNoLaterThan && dates.finish > m_constraintDate);
    if (!asks) {
        setFinishCheckNonWorkingDay(dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    ask(m_project, chain, constraintFinishQuestion,
        constraintFinishQuestion.message().arg(localizedConstraintTypeName(qint64(m_constraintType))),
        [self, dates, chain](int) { self->setFinishCheckNonWorkingDay(dates, chain); });
}

void VLTask::setFinishCheckNonWorkingDay(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    const VLDateTime day = dayOfFinish(dates.finish);
    if (dates.durationEnumerated || isWorkingDay(m_calcCalendar.get(), day)) {
        setFinishWithChecksReady(dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    askNonWorkingDay(
        *this, chain, finishOnNonWorkingDayQuestion, dates.finish, day, dates,
        [](VLCalendar &calendar, _VLDateData &moved) {
            moved.finish = std::max(calendar.prevFinishForDate(moved.finish), moved.start);
        },
        [self, chain](const _VLDateData &checked) { self->setFinishWithChecksReady(checked, chain); });
}

void VLTask::setFinishWithChecksReady(const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    // The finish is stored as the duration it gives; the recalculation
    // places the finish from it.
    _VLDateData span = dates;
    if (m_timephasedData)
        span.splitDuration
            = m_timephasedData->splitDurationInMinutesFromDate(m_start, span.finish, m_calcCalendar.get());
    if (m_calcCalendar)
        m_calcCalendar->calculateDuration(&span);
    // The finish's undo values hold dates only; the duration written here
    // comes back with the undo step, or a milestone made by the edit would
    // stay one.
    const qint64 formerDuration = m_duration;
    const qint64 newDuration = span.duration;
    VLTaskPtr self = shared_from_this();
    chain->change(formerDuration, newDuration, [self](qint64 duration) {
        self->setDuration(duration);
        self->durationDidChange();
    });
    const bool wasNull = m_isNull;
    m_isNull = false;
    m_rectsNeedRecalc = true;
    finishChain(*this, chain, wasNull, true);
}

// =====================================================================
// Constraint type and date
// =====================================================================

namespace
{

// A summary's new constraint must not contradict a fixed constraint of one
// of its direct children; answers the first child that it contradicts.
VLTask *childAgainstSummaryConstraint(const VLTask &summary, VLConstraintType type, const _VLDateData &dates)
{
    if (!summary.summary() || type == VLConstraintType::AsSoonAsPossible)
        return nullptr;
    const VLDateTime date = dates.constraintDate;
    for (const VLTaskPtr &child : summary.childTasks()) {
        const VLConstraintType childType = child->constraintType();
        if (type == VLConstraintType::StartNoEarlierThan && dates.start < date
            && (childType == VLConstraintType::MustStartOn || childType == VLConstraintType::MustFinishOn
                || childType == VLConstraintType::StartNoLaterThan || childType == VLConstraintType::FinishNoLaterThan)
            && child->start() < date)
            return child.get();
        if (type == VLConstraintType::FinishNoLaterThan && dates.finish > date
            && (childType == VLConstraintType::MustStartOn || childType == VLConstraintType::MustFinishOn
                || childType == VLConstraintType::StartNoEarlierThan
                || childType == VLConstraintType::FinishNoEarlierThan)
            && child->finish() > date)
            return child.get();
    }
    return nullptr;
}

// Whether the constraint of that type at the record's constraint date goes
// against the summary task's own constraint.
bool conflictsWithSummary(const VLTask &task, const VLTask &summary, VLConstraintType type, const _VLDateData &dates)
{
    const VLDateTime date = dates.constraintDate;
    const VLDateTime summaryDate = summary.constraintDate();
    if (!isDate(summaryDate) || !isDate(date))
        return false;
    if (summary.constraintType() == VLConstraintType::StartNoEarlierThan) {
        if (type == VLConstraintType::MustStartOn || type == VLConstraintType::StartNoLaterThan)
            return date < summaryDate;
        if (type == VLConstraintType::MustFinishOn || type == VLConstraintType::FinishNoLaterThan) {
            _VLDateData back = dates;
            back.finish = date;
            task.calculateStart(&back);
            return back.start < summaryDate;
        }
    } else if (summary.constraintType() == VLConstraintType::FinishNoLaterThan) {
        if (type == VLConstraintType::MustFinishOn || type == VLConstraintType::FinishNoEarlierThan)
            return date > summaryDate;
        if (type == VLConstraintType::MustStartOn || type == VLConstraintType::StartNoEarlierThan) {
            _VLDateData forward = dates;
            forward.start = date;
            task.calculateFinish(&forward);
            return forward.finish > summaryDate;
        }
    }
    return false;
}

// The summary check of both constraint chains: a summary whose constraint a
// child contradicts cannot take it; the one-option question always refuses.
// Answers whether the chain goes on.
bool checkAgainstChildren(VLTask &task, VLConstraintType type, const _VLDateData &dates, const ChainPtr &chain)
{
    if (!childAgainstSummaryConstraint(task, type, dates))
        return true;
    ask(task.project(), chain, summaryConstraintQuestion,
        summaryConstraintQuestion.message().arg(
            localizedConstraintTypeName(qint64(type)), QString::number(task.taskId())));
    return false;
}

// The child check of both constraint chains; option 1 clears the summary
// task's constraint and goes on.
void checkAgainstSummary(
    VLTask &task, VLConstraintType type, const _VLDateData &dates, const ChainPtr &chain, std::function<void()> goOn)
{
    VLTask *summary = task.summaryTask();
    if (!summary || summary->constraintType() == VLConstraintType::AsSoonAsPossible
        || !conflictsWithSummary(task, *summary, type, dates)) {
        goOn();
        return;
    }
    const QString message = summaryChildConstraintQuestion.message().arg(localizedConstraintTypeName(qint64(type)),
        QString::number(task.taskId()), localizedConstraintTypeName(qint64(summary->constraintType())),
        summary->name());
    VLTaskPtr held = summary->shared_from_this();
    ask(task.project(), chain, summaryChildConstraintQuestion, message, [held, chain, goOn = std::move(goOn)](int) {
        applyConstraint(*held, VLConstraintType::AsSoonAsPossible, nullDate, chain, true);
        goOn();
    });
}

// The trial placement of both constraint chains: the task takes the new
// constraint, and the earliest start under it becomes the record's start.
// A start before the project asks; a refusal puts the former constraint back.
void trialPlacement(VLTask &task, VLConstraintType type, VLDateTime date, bool ignoreSummaryConstraint,
    _VLDateData dates, const ChainPtr &chain, std::function<void(const _VLDateData &)> goOn)
{
    applyConstraint(task, type, date, chain, false);
    if (ignoreSummaryConstraint)
        task.setIgnoreSummaryConstraint(true);
    dates.start = task.calculateEarlyestStart();
    task.setIgnoreSummaryConstraint(false);
    VLPlanServices *project = task.project();
    if (dates.start == task.start() || !project || dates.start >= project->startDate()) {
        goOn(dates);
        return;
    }
    askPreProjectStart(task, dates.start, chain, [dates, goOn = std::move(goOn)]() { goOn(dates); });
}

} // namespace

void VLTask::setConstraintWithCheck(
    VLConstraintType type, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    auto chain = makeChain(oldValue, notify, std::move(handler), VLTaskConstraintTypeKey,
        type == m_constraintType || type < VLConstraintType::AsSoonAsPossible
            || type > VLConstraintType::FinishNoLaterThan);
    if (!chain)
        return;
    _VLDateData dates;
    getDates(&dates);
    dates.constraintType = qint32(type);
    if (type <= VLConstraintType::AsLateAsPossible)
        dates.constraintDate = nullDate;
    else if (isDate(m_constraintDate))
        dates.constraintDate = m_constraintDate;
    else
        dates.constraintDate = (type == VLConstraintType::MustStartOn || type == VLConstraintType::StartNoEarlierThan
                                   || type == VLConstraintType::StartNoLaterThan)
            ? dates.start
            : dates.finish;
    setConstraintWithCheck1(type, dates, chain);
}

void VLTask::setConstraintWithCheck1(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (checkAgainstChildren(*this, type, dates, chain))
        setConstraintWithCheck2(type, dates, chain);
}

void VLTask::setConstraintWithCheck2(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    VLTaskPtr self = shared_from_this();
    checkAgainstSummary(
        *this, type, dates, chain, [self, type, dates, chain]() { self->setConstraintWithCheck3(type, dates, chain); });
}

void VLTask::setConstraintWithCheck3(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (m_predecessorLinks.isEmpty() || !isFixedDateConstraint(type)) {
        setConstraintWithCheck4(type, dates, chain);
        return;
    }
    VLTaskPtr self = shared_from_this();
    ask(m_project, chain, constraintLinkQuestion,
        constraintLinkQuestion.message().arg(localizedConstraintTypeName(qint64(type)), QString::number(m_ID)),
        [self, type, dates, chain](int option) {
            if (option == 1) {
                _VLDateData flexible = dates;
                flexible.constraintType = qint32(flexibleConstraint(type));
                self->setConstraintWithCheck4(flexibleConstraint(type), flexible, chain);
                return;
            }
            removePredecessorLinks(*self, chain);
            self->setConstraintWithCheck4(type, dates, chain);
        });
}

void VLTask::setConstraintWithCheck4(VLConstraintType type, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    VLTaskPtr self = shared_from_this();
    trialPlacement(*this, type, dates.constraintDate, false, dates, chain,
        [self, type, chain](const _VLDateData &placed) { self->setConstraintWithCheckReady(type, placed, chain); });
}

void VLTask::setConstraintWithCheckReady(VLConstraintType, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    const bool wasNull = m_isNull;
    m_isNull = false;
    if (!isDate(m_actualStart)) {
        if (dates.start == m_start) {
            _VLDateData current;
            getDates(&current);
            calculateFinish(&current);
            m_finish = m_earlyFinish = m_lateFinish = current.finish;
            rebuildSections();
        } else {
            setStart(dates.start);
            startDidChange();
        }
    }
    finishChain(*this, chain, wasNull, true);
}

void VLTask::setConstraintDateWithCheck(
    VLDateTime date, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    // The undo values are those of a constraint edit without the links; the
    // record replays them as one.
    auto chain = makeChain(oldValue, notify, std::move(handler), VLTaskConstraintTypeKey,
        m_constraintType <= VLConstraintType::AsLateAsPossible || date == m_constraintDate || !isDate(date));
    if (!chain)
        return;
    _VLDateData dates;
    getDates(&dates);
    dates.constraintDate = date;
    setConstraintDateWithCheck1(date, dates, chain);
}

void VLTask::setConstraintDateWithCheck1(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    if (checkAgainstChildren(*this, m_constraintType, dates, chain))
        setConstraintDateWithCheck2(date, dates, chain);
}

void VLTask::setConstraintDateWithCheck2(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    VLTaskPtr self = shared_from_this();
    checkAgainstSummary(*this, m_constraintType, dates, chain,
        [self, date, dates, chain]() { self->setConstraintDateWithCheck3(date, dates, chain); });
}

void VLTask::setConstraintDateWithCheck3(VLDateTime date, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    // The new date is tried without the summary task's constraint; later
    // passes honour it again.
    VLTaskPtr self = shared_from_this();
    trialPlacement(*this, m_constraintType, date, true, dates, chain,
        [self, date, chain](const _VLDateData &placed) { self->setConstraintDateWithCheckReady(date, placed, chain); });
}

void VLTask::setConstraintDateWithCheckReady(VLDateTime, const _VLDateData &dates, const ValidatingChainPtr &chain)
{
    setConstraintWithCheckReady(m_constraintType, dates, chain);
}

// =====================================================================
// Calendar
// =====================================================================

void VLTask::setCalendarWithCheck(
    const std::shared_ptr<VLCalendar> &calendar, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    auto chain = makeChain(oldValue, notify, std::move(handler), VLTaskCalendarKey, calendar == m_calendar);
    if (!chain)
        return;
    if (!calendar || m_workAssignmentsCount <= 0 || m_ignoreResourceCalendar) {
        setCalendarWithCheckReady(calendar, chain);
        return;
    }
    for (const auto &assignment : std::as_const(m_assignments)) {
        VLResource *resource = assignment ? assignment->resource() : nullptr;
        if (!resource || resource->type() != VLResourceKind::Work || !resource->calendar()
            || resource->calendar()->hasCommonWorkingTimes(*calendar))
            continue;
        VLTaskPtr self = shared_from_this();
        ask(m_project, chain, calendarQuestion, calendarQuestion.message().arg(resource->name()),
            [self, calendar, chain](int) {
                chain->change(false, true, [self](bool ignore) {
                    self->setIgnoreResourceCalendar(ignore);
                    self->rebuildCalcCalendar();
                });
                self->setCalendarWithCheckReady(calendar, chain);
            });
        return;
    }
    setCalendarWithCheckReady(calendar, chain);
}

void VLTask::setCalendarWithCheckReady(const std::shared_ptr<VLCalendar> &calendar, const ValidatingChainPtr &chain)
{
    const bool wasNull = m_isNull;
    setCalendar(calendar);
    calendarDidChange();
    m_isNull = false;
    m_rectsNeedRecalc = true;
    finishChain(*this, chain, wasNull, true);
}

// =====================================================================
// WBS code
// =====================================================================

void VLTask::setWBSCodeWithCheck(
    const QString &code, const QVariantMap &oldValue, bool notify, CompletionHandler handler)
{
    // No code and an empty code read the same.
    auto chain = makeChain(oldValue, notify, std::move(handler), VLTaskWBSCodeKey, code == m_wbsCode);
    if (!chain)
        return;
    setWBSCodeWithCheckReady(code, chain);
}

void VLTask::setWBSCodeWithCheckReady(const QString &code, const ValidatingChainPtr &chain)
{
    const bool wasNull = m_isNull;
    setWbsCode(code);
    updateWbsLevel();
    m_isNull = false;
    if (m_summary)
        rebuildWbsCodes();
    finishChain(*this, chain, wasNull, false);
}
