#include "VLTask.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLRecordPool.h"
#include "VLTaskSection.h"
#include "VLTimephasedData.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"

#include <QtCore/QVarLengthArray>

#include <functional>
#include <optional>
#include <utility>

namespace
{

inline const QString VLWorkContourKey = QStringLiteral("VLWorkContour");
inline const QString VLAssignmentKey = QStringLiteral("VLAssignment");
inline const QString VLAssignmentsTimephasedDataKey = QStringLiteral("VLAssignmentsTimephasedData");

void tellProject(VLTask *task)
{
    if (VLPlanServices *project = task->project())
        project->taskDidChange(task, true);
}

void postTaskDidChange(VLTask *task)
{
    const VLPlanServices *project = task->project();
    VLNotificationCenter::defaultCenter().postNotification(VLTaskDidChangeNotification,
        project ? project->notificationObject() : nullptr, { { VLEntryKey, QVariant::fromValue(task) } });
}

// Dates of sections follow from offsets on the task's calculation calendar;
// without one (a task outside any project) minutes are plain minutes.
struct SectionCalendar {
    VLCalendar *calendar;
    bool elapsed;
    VLDateTime taskStart;

    VLDateTime startAt(qint64 offset) const
    {
        return calendar ? calendar->startForDate(taskStart, offset, false, elapsed) : taskStart + offset;
    }
    VLDateTime finishFrom(VLDateTime start, qint64 duration) const
    {
        if (!calendar)
            return start + duration;
        _VLDateData data = recordFrom(start);
        data.duration = duration;
        calendar->calculateFinish(&data);
        return data.finish;
    }
    qint64 minutesBetween(VLDateTime start, VLDateTime finish) const
    {
        if (finish <= start)
            return 0;
        if (!calendar)
            return finish - start;
        _VLDateData data = recordFrom(start);
        data.finish = finish;
        calendar->calculateDuration(&data);
        return std::max<qint64>(data.duration, 0);
    }
    _VLDateData recordFrom(VLDateTime start) const
    {
        _VLDateData data;
        initDateData(&data);
        data.start = start;
        data.durationEnumerated = elapsed ? 1 : 0;
        return data;
    }
};

} // namespace

static SectionCalendar sectionCalendarOf(const VLTask &task)
{
    return { task.calcCalendar(), isEnumeratedDurationFormat(task.durationFormat()), task.start() };
}

void VLTask::rebuildSections()
{
    if (!m_summary && m_project && m_project->modes().leafSectionsDeferred()) {
        // The one section most bars have is made now, on this thread: the
        // rebuild that follows (side by side on a large plan) fills it in.
        if (m_taskSections.isEmpty())
            m_taskSections.append(VLMakePooled<VLTaskSection>(this));
        m_rectsNeedRecalc = true;
        return;
    }
    // The first section of the old list, when nothing but the list holds
    // it, is made over into the first new one instead of a new allocation:
    // a recalculation rebuilds every task's sections and mostly finds one.
    std::shared_ptr<VLTaskSection> spare;
    if (!m_taskSections.isEmpty() && m_taskSections.isDetached() && m_taskSections.constFirst().use_count() == 1)
        spare = m_taskSections.constFirst();
    m_taskSections.clear();
    // Room for the one section most tasks have, no more: the list keeps it
    // through later rebuilds.
    if (m_taskSections.capacity() == 0)
        m_taskSections.reserve(1);
    m_rectsNeedRecalc = true;
    const SectionCalendar cal = sectionCalendarOf(*this);

    const auto workSection = [this, &spare](qint64 offset, qint64 duration, VLDateTime start, VLDateTime finish) {
        std::shared_ptr<VLTaskSection> section;
        if (spare) {
            section = std::exchange(spare, nullptr);
            *section = VLTaskSection(this);
        } else {
            section = VLMakePooled<VLTaskSection>(this);
        }
        section->setOffset(offset);
        section->setDuration(duration);
        section->setStart(start);
        section->setFinish(finish);
        return section;
    };

    // A summary's bar spans it, whatever its children's splits.
    if (m_summary) {
        m_taskSections.append(workSection(0, m_duration, m_start, m_finish));
        updateSectionDates();
        return;
    }

    const bool onlyWorkResources = m_workAssignmentsCount > 0;
    // Assignments of a task mostly work the same spans: the dates of a span
    // are worked out on the calendar once.
    struct Span {
        VLDateTime itemStart = nullDate;
        VLDateTime itemFinish = nullDate;
        bool isNull = false;
        VLDateTime start = nullDate;
        VLDateTime finish = nullDate;
        qint64 offset = 0;
        qint64 duration = 0;
    };
    std::optional<Span> lastSpan;
    for (const auto &assignment : std::as_const(m_assignments)) {
        if (onlyWorkResources && assignment->resourceType() != VLResourceKind::Work)
            continue;
        const VLTimephasedData *data = assignment->timephasedData();
        if (!data)
            continue;
        for (const VLTimePhasedDataItem &item : data->data()) {
            if (!(item.work() > 0))
                continue;
            const bool isNull = item.duration == 0;
            if (!lastSpan || lastSpan->itemStart != item.start || lastSpan->itemFinish != item.finish
                || lastSpan->isNull != isNull) {
                Span span { item.start, item.finish, isNull };
                span.start
                    = cal.calendar ? cal.calendar->startForDate(item.start, 0, isNull, cal.elapsed) : item.start;
                span.finish
                    = cal.calendar ? cal.calendar->finishForDate(item.finish, 0, isNull, cal.elapsed) : item.finish;
                span.offset = span.start == m_start ? 0 : cal.minutesBetween(m_start, item.start);
                span.duration = cal.minutesBetween(span.start, span.finish);
                lastSpan = span;
            }
            const VLDateTime start = lastSpan->start;
            const VLDateTime finish = lastSpan->finish;
            const qint64 offset = lastSpan->offset;
            const qint64 duration = lastSpan->duration;
            // Assignments that work the same span (the usual case) would only
            // replace the one section by an equal one.
            if (m_taskSections.size() == 1) {
                const VLTaskSection &only = *m_taskSections.first();
                if (start < finish && only.start() == start && only.finish() == finish && only.offset() == offset
                    && only.duration() == duration && !only.isSplit())
                    continue;
            }
            addSection(workSection(offset, duration, start, finish));
        }
    }

    if (m_taskSections.isEmpty()) {
        addSection(workSection(0, m_duration, m_start, m_finish));
        if (m_timephasedData) {
            for (const VLTimePhasedDataItem &item : m_timephasedData->data()) {
                if (item.work() != 0)
                    continue;
                auto split = VLMakePooled<VLTaskSection>(this);
                split->setIsSplit(true);
                split->setOffset(item.offset);
                split->setDuration(item.duration);
                split->setStart(cal.startAt(item.offset));
                split->setFinish(cal.finishFrom(split->start(), item.duration));
                addSection(split);
            }
        }
    }
    fillHolesWithSplitsAndNormalizeSections();
    // The done part belongs to what the list is derived from: a list rebuilt
    // by an undo, a redo or a reopened file shows the same progress as the
    // one the last progress edit left.
    updateSectionDates();
}

void VLTask::addSection(const std::shared_ptr<VLTaskSection> &newSection)
{
    if (!newSection)
        return;
    if (m_taskSections.isEmpty()) {
        m_taskSections.append(newSection);
        return;
    }
    const SectionCalendar cal = sectionCalendarOf(*this);
    const VLTaskSection &n = *newSection;
    // Positions refer to the list as it was when the call began; the live
    // list is edited by identity.
    const VLTaskSectionList existing = m_taskSections;
    const qsizetype last = existing.size() - 1;
    bool inserted = false;
    const auto insertAfter
        = [this](const std::shared_ptr<VLTaskSection> &anchor, const std::shared_ptr<VLTaskSection> &section) {
              m_taskSections.insert(m_taskSections.indexOf(anchor) + 1, section);
          };
    const auto insertBefore
        = [this](const std::shared_ptr<VLTaskSection> &anchor, const std::shared_ptr<VLTaskSection> &section) {
              m_taskSections.insert(m_taskSections.indexOf(anchor), section);
          };

    for (qsizetype i = 0; i <= last; ++i) {
        const std::shared_ptr<VLTaskSection> &e = existing.at(i);
        if (i == 0 && n.finish() < e->start()) {
            m_taskSections.prepend(newSection);
            return;
        }
        if (i == last && n.start() >= e->finish()) {
            if (!inserted)
                m_taskSections.append(newSection);
            return;
        }
        if (n.start() > e->start()) {
            if (n.start() >= e->finish())
                continue;
            // The new section cuts e in two; the rest after it keeps e's kind.
            auto tail = VLMakePooled<VLTaskSection>(this);
            tail->setIsSplit(e->isSplit());
            tail->setOffset(n.offset() + n.duration());
            tail->setStart(cal.startAt(tail->offset()));
            tail->setFinish(e->finish());
            tail->setDuration(cal.minutesBetween(tail->start(), tail->finish()));
            e->setDuration(n.offset() - e->offset());
            e->setFinish(cal.finishFrom(e->start(), e->duration()));
            if (!inserted) {
                insertAfter(e, newSection);
                inserted = true;
            }
            if (n.finish() < tail->finish()) {
                insertAfter(newSection, tail);
                return;
            }
            continue;
        }
        if (n.finish() <= e->start()) {
            if (!inserted)
                insertBefore(e, newSection);
            return;
        }
        if (n.finish() < e->finish()) {
            // The new section covers the head of e.
            if (!inserted)
                insertBefore(e, newSection);
            e->setOffset(n.offset() + n.duration());
            e->setStart(cal.startAt(e->offset()));
            e->setDuration(cal.minutesBetween(e->start(), e->finish()));
            return;
        }
        // The new section covers e completely.
        const qsizetype position = m_taskSections.indexOf(e);
        if (inserted) {
            m_taskSections.removeAt(position);
        } else {
            m_taskSections.replace(position, newSection);
            inserted = true;
        }
    }
    if (!inserted)
        m_taskSections.append(newSection);
}

void VLTask::fillHolesWithSplitsAndNormalizeSections()
{
    if (m_taskSections.isEmpty())
        return;
    const SectionCalendar cal = sectionCalendarOf(*this);
    // Merged on the stack: every task of a plan keeps its list, which is
    // then allocated once at its final size.
    QVarLengthArray<std::shared_ptr<VLTaskSection>, 8> sections;
    // Sections held by nothing but this list (not by a copy of it) may be
    // reused.
    const bool listIsOwn = m_taskSections.isDetached();
    qint64 position = 0;
    std::shared_ptr<VLTaskSection> current;
    const auto closeCurrent = [&]() {
        if (current)
            current->setFinish(cal.finishFrom(current->start(), current->duration()));
    };

    for (const auto &section : std::as_const(m_taskSections)) {
        if (section->offset() > position) {
            if (current && current->isSplit()) {
                current->setDuration(current->duration() + section->offset() - position);
                current->setFinish(cal.finishFrom(current->start(), current->duration()));
            } else {
                closeCurrent();
                auto hole = VLMakePooled<VLTaskSection>(this);
                hole->setIsSplit(true);
                hole->setOffset(position);
                hole->setStart(cal.startAt(position));
                hole->setDuration(section->offset() - position);
                hole->setFinish(cal.finishFrom(hole->start(), hole->duration()));
                sections.append(hole);
                current = hole;
            }
            position = section->offset();
        }
        if (current && current->isSplit() == section->isSplit()) {
            current->setDuration(current->duration() + section->duration());
        } else {
            closeCurrent();
            // A section that only this list holds becomes the merged one
            // (reset to a fresh section first) instead of a new allocation;
            // it is not read again.
            std::shared_ptr<VLTaskSection> merged;
            if (listIsOwn && section.use_count() == 1) {
                merged = section;
                const VLTaskSection source = *section;
                *merged = VLTaskSection(this);
                merged->setOffset(position);
                merged->setDuration(source.duration());
                merged->setIsSplit(source.isSplit());
                merged->setStart(source.start());
                merged->setFinish(source.finish());
                sections.append(merged);
                current = merged;
                position += source.duration();
                continue;
            }
            merged = VLMakePooled<VLTaskSection>(this);
            merged->setOffset(position);
            merged->setDuration(section->duration());
            merged->setIsSplit(section->isSplit());
            merged->setStart(section->start());
            merged->setFinish(section->finish());
            sections.append(merged);
            current = merged;
        }
        position += section->duration();
    }

    VLTaskSection *lastSection = sections.last().get();
    if (m_actualDuration < m_duration) {
        lastSection->setFinish(cal.finishFrom(lastSection->start(), lastSection->duration()));
    } else {
        lastSection->setFinish(m_finish);
        lastSection->setDuration(cal.minutesBetween(lastSection->start(), m_finish));
    }

    if (m_finish > lastSection->finish()) {
        // The time between the last work and the finish is a trailing split.
        auto trailing = VLMakePooled<VLTaskSection>(this);
        trailing->setIsSplit(true);
        trailing->setOffset(position);
        trailing->setStart(cal.startAt(lastSection->offset() + lastSection->duration()));
        trailing->setFinish(m_finish);
        trailing->setDuration(cal.minutesBetween(trailing->start(), m_finish));
        if (lastSection->isSplit()) {
            lastSection->setDuration(lastSection->duration() + trailing->duration());
            lastSection->setFinish(m_finish);
        } else {
            sections.append(trailing);
        }
    } else if (m_finish < lastSection->finish()) {
        // Sections reaching past the finish are cut there: a trailing split
        // of negative length would make no sense.
        lastSection->setFinish(m_finish);
        lastSection->setDuration(cal.minutesBetween(lastSection->start(), m_finish));
    }
    sections.first()->setStart(m_start);
    // The list keeps its room: a rebuild mostly gives as many sections.
    m_taskSections.clear();
    m_taskSections.reserve(sections.size());
    for (std::shared_ptr<VLTaskSection> &section : sections)
        m_taskSections.append(std::move(section));
}

void VLTask::normalizeSections()
{
    if (m_taskSections.isEmpty())
        return;
    const SectionCalendar cal = sectionCalendarOf(*this);
    VLTaskSectionList sections;
    qint64 position = 0;
    std::shared_ptr<VLTaskSection> current;
    for (const auto &section : std::as_const(m_taskSections)) {
        if (current && current->isSplit() == section->isSplit()) {
            current->setDuration(current->duration() + section->duration());
        } else {
            if (current)
                current->setFinish(cal.finishFrom(current->start(), current->duration()));
            current = VLMakePooled<VLTaskSection>(this);
            current->setOffset(position);
            current->setDuration(section->duration());
            current->setIsSplit(section->isSplit());
            current->setStart(section->start());
            current->setFinish(section->finish());
            sections.append(current);
        }
        position += section->duration();
    }
    sections.last()->setFinish(m_finish);
    sections.first()->setStart(m_start);
    m_taskSections = sections;
}

void VLTask::updateSectionDates()
{
    const SectionCalendar cal = sectionCalendarOf(*this);
    qint64 remaining = std::max<qint64>(m_actualDuration, 0);
    const qsizetype last = m_taskSections.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        VLTaskSection &section = *m_taskSections.at(i);
        const VLDateTime start = i == 0 ? m_start : cal.startAt(section.offset());
        section.setStart(start);
        section.setFinish(i == last ? m_finish : cal.finishFrom(start, section.duration()));
        if (section.isSplit()) {
            // No work is done in a split, so none of the done part is spent
            // there: counting its minutes would leave a finished task's bar
            // short by the length of its splits.
            const bool passed = remaining >= 1;
            section.setActualDuration(passed ? remaining : 0);
            section.setCompleteThrough(passed ? section.finish() : nullDate);
        } else if (remaining >= section.duration()) {
            // The actual duration still to place, not the section's own length.
            section.setActualDuration(remaining);
            remaining -= section.duration();
            section.setCompleteThrough(section.finish());
        } else if (remaining < 1) {
            section.setActualDuration(0);
            section.setCompleteThrough(nullDate);
        } else {
            section.setActualDuration(remaining);
            section.setCompleteThrough(cal.finishFrom(start, remaining));
            remaining = 0;
        }
    }
}

void VLTask::rebuildBaseSections()
{
    clearBaseSections();
    const VLBaseline *baseline = existingCurrentBaseline();
    if (!baseline || baseline->isEmpty())
        return;
    auto section = VLMakePooled<VLTaskSection>(this);
    section->setDuration(baseline->duration());
    section->setStart(baseline->start());
    section->setFinish(baseline->finish());
    writableBarLists().baseSections.append(section);
}

void VLTask::addTemporarySplitFromDate(VLDateTime fromDate, VLDateTime toDate)
{
    // Measured on the task calendar, as the bar view positions it.
    SectionCalendar taskCalendar = sectionCalendarOf(*this);
    taskCalendar.calendar = calendar();
    auto split = VLMakePooled<VLTaskSection>(this);
    split->setIsSplit(true);
    split->setOffset(taskCalendar.minutesBetween(m_start, fromDate));
    split->setStart(fromDate);
    split->setFinish(toDate);
    split->setDuration(0);
    addSection(split);
    fillHolesWithSplitsAndNormalizeSections();
}

QVariantMap VLTask::splitUndoDictionary() const
{
    QVariantMap dictionary;
    QVariantList assignments;
    for (const auto &assignment : std::as_const(m_assignments)) {
        const VLTimephasedData *data = assignment->timephasedData();
        if (!data)
            continue;
        QVariantMap entry = data->undoDictionary();
        entry.insert(VLWorkContourKey, qint32(assignment->workContour()));
        entry.insert(VLAssignmentKey, assignment->guid());
        assignments.append(entry);
    }
    if (!assignments.isEmpty())
        dictionary.insert(VLAssignmentsTimephasedDataKey, assignments);
    if (m_workAssignmentsCount == 0 && m_timephasedData) {
        dictionary.insert(VLTaskTimephasedDataKey, m_timephasedData->undoDictionary());
        // A split makes the contour custom; undo must bring the old one back
        // as it does for assignments.
        dictionary.insert(VLWorkContourKey, qint32(m_timephasedData->workContour()));
    }
    return dictionary;
}

void VLTask::splitDataDidChange()
{
    m_splitDuration = m_timephasedData->splitDuration();
    durationDidChange();
    // The dragged list is only a preview: the bar shows the data from now on.
    rebuildSections();
}

// Runs an assignment step with the assignment's own undo and notification
// switched off: the task's undo record covers every assignment.
static void quietly(VLAssignment &assignment, const std::function<void()> &step)
{
    VLUpdateScope quiet(&assignment, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    step();
}

bool VLTask::didChangeSectionAtIndex(quint64 index, VLChangeOptions options)
{
    // The split in front of the dragged section: the first section has none.
    if (index == 0 || index > quint64(m_taskSections.size()))
        return false;
    const bool ownData = m_workAssignmentsCount == 0;
    if (ownData && !m_timephasedData)
        return false;
    const VLTaskSection split = *m_taskSections.at(qsizetype(index - 1));
    VLCalendar *cal = m_calcCalendar.get();
    const QVariantMap undoDictionary = splitUndoDictionary();
    const VLAssignmentList assignments = m_assignments;

    if (m_taskSections.size() > savedSections().size()) {
        if (split.duration() == 0)
            return false;
        for (const auto &assignment : assignments)
            quietly(*assignment, [&] { assignment->addSplitFromDate(split.start(), split.finish()); });
        if (ownData) {
            VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
            m_timephasedData->addSplit(split.start(), split.finish(), cal);
            splitDataDidChange();
        } else {
            calculateAllValuesFromAssignments();
            rebuildSections();
        }
    } else {
        if (index > quint64(savedSections().size()))
            return false;
        const VLTaskSection old = *savedSections().at(qsizetype(index - 1));
        if (split.duration() == old.duration())
            return false;
        // The task's undo record restores every assignment, so their own
        // records would only replay the same state twice.
        for (const auto &assignment : assignments) {
            quietly(*assignment, [&] {
                assignment->removeSplitFromDate(old.start(), old.finish());
                if (split.duration() != 0)
                    assignment->addSplitFromDate(split.start(), split.finish());
            });
        }
        if (ownData) {
            m_timephasedData->removeValuesFromDate(old.start(), old.finish(), cal);
            if (split.duration() != 0)
                m_timephasedData->addSplit(split.start(), split.finish(), cal);
            splitDataDidChange();
        } else {
            calculateAllValuesFromAssignments();
            rebuildSections();
        }
    }

    tellProject(this);
    if (options.testFlag(VLChange::RegisterUndo)) {
        if (VLUndoManager *manager = undoManager()) {
            std::shared_ptr<VLTask> self = shared_from_this();
            manager->registerUndo(this, [self, undoDictionary]() { self->undoSplitDataChange(undoDictionary); });
            manager->setActionName(VLLocalizedString(
                VLUndoActionStringTable, QStringLiteral("VLUndoActionTaskAddSplit"), QStringLiteral("Split Task")));
        }
    }
    if (options.testFlag(VLChange::Notify))
        postTaskDidChange(this);
    return true;
}

void VLTask::undoSplitDataChange(const QVariantMap &dictionary)
{
    const QVariantMap redoDictionary = splitUndoDictionary();
    for (const QVariant &value : dictionary.value(VLAssignmentsTimephasedDataKey).toList()) {
        const QVariantMap entry = value.toMap();
        const QString guid = entry.value(VLAssignmentKey).toString();
        for (const auto &assignment : std::as_const(m_assignments)) {
            if (assignment->guid() != guid || !assignment->timephasedData())
                continue;
            assignment->setWorkContour(static_cast<VLWorkContour>(entry.value(VLWorkContourKey).toInt()));
            assignment->timephasedData()->setUndoDictionary(entry);
            quietly(*assignment, [&] { assignment->timephasedDataDidChange(false); });
        }
    }
    if (m_workAssignmentsCount == 0 && m_timephasedData) {
        // The contour first: setting it reshapes the items, which the
        // snapshot then replaces.
        if (dictionary.contains(VLWorkContourKey))
            m_timephasedData->setWorkContour(static_cast<VLWorkContour>(dictionary.value(VLWorkContourKey).toInt()));
        m_timephasedData->setUndoDictionary(dictionary.value(VLTaskTimephasedDataKey).toMap());
        splitDataDidChange();
    } else if (m_workAssignmentsCount > 0) {
        calculateAllValuesFromAssignments();
        rebuildSections();
    }
    if (VLUndoManager *manager = undoManager()) {
        std::shared_ptr<VLTask> self = shared_from_this();
        manager->registerUndo(this, [self, redoDictionary]() { self->undoSplitDataChange(redoDictionary); });
    }
    tellProject(this);
    postTaskDidChange(this);
}
