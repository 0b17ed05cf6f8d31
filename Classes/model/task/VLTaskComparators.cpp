// Small services other parts call by name: the hover texts of a task and of
// the sections of its bar, the walk flags, the acceptance of dropped
// resources, and the comparators the project, the link lists, the file readers
// and the network diagram sort tasks with.
#include "VLTask.h"

#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTaskSection.h"

#include <QtCore/QLocale>

#include <algorithm>

namespace
{

QString label(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QLatin1String(key));
}

// A tooltip leaves out what a task without a project or a date cannot say.
QString longDateText(const VLPlanServices *project, VLDateTime date)
{
    if (date == nullDate || !project)
        return QString("");
    return VLTask::messageDateText(project, date);
}

// "Task: (12) Name\n"
QString titleLine(const char *titleKey, const VLTask &task)
{
    return QStringLiteral("%1: (%2) %3\n")
        .arg(label(titleKey), QLocale().toString(task.taskId()), task.name().isNull() ? QString("") : task.name());
}

QString field(const char *labelKey, const QString &value, const QString &tail)
{
    return QStringLiteral("%1: %2").arg(label(labelKey), value) + tail;
}

// The part before, the first split itself, and the part after it.
struct SplitParts {
    bool hasSplit = false;
    VLDateTime splitStart = nullDate;
    VLDateTime splitFinish = nullDate;
    qint64 durationBefore = 0;
    qint64 durationAfter = 0;
};

SplitParts splitParts(const VLTask &task)
{
    SplitParts parts;
    for (const auto &section : task.taskSections()) {
        if (!section)
            continue;
        if (section->isSplit() && !parts.hasSplit) {
            parts.hasSplit = true;
            parts.splitStart = section->start();
            parts.splitFinish = section->finish();
        } else if (!section->isSplit()) {
            (parts.hasSplit ? parts.durationAfter : parts.durationBefore) += section->duration();
        }
    }
    return parts;
}

// The direction of a sort key; anything but "desc" sorts ascending.
bool isDescending(const QString &key)
{
    const qsizetype bar = key.lastIndexOf(u'|');
    return bar >= 0 && QStringView(key).mid(bar + 1) == QLatin1String("desc");
}

bool isIdentityColumn(const QString &column)
{
    return column == VLTaskGuid || column == VLTaskId || column == VLTaskUid || column == VLEntryIdColumn;
}

QString keyColumn(const QString &key)
{
    const QString column = key.section(u'|', 0, 0);
    return column == VLTaskNameForDisclosure ? VLTaskName : column;
}

// A stretch of the bar: title line, start (followed by gap), duration, finish.
QString barToolTip(const VLTask &task, VLDateTime start, qint64 duration, VLDateTime finish, const QString &gap)
{
    const VLPlanServices *project = task.project();
    return titleLine("Task", task) + field("Start", longDateText(project, start), gap)
        + field("Duration", VLTask::durationStringValue(duration, task.durationFormat(), project), QStringLiteral("\n"))
        + field("Finish", longDateText(project, finish), QString());
}

QString wholeBarToolTip(const VLTask &task, const QString &gap)
{
    return barToolTip(task, task.start(), task.duration(), task.finish(), gap);
}

template<class List> void stableSort(List &tasks, VLTask::Comparator comparator)
{
    std::stable_sort(
        tasks.begin(), tasks.end(), [comparator](const auto &a, const auto &b) { return ((*a).*comparator)(*b) < 0; });
}

} // namespace

// ---- Hover texts ----

QString VLTask::stringForToolTip() const
{
    return wholeBarToolTip(*this, QStringLiteral("     "));
}

QString VLTask::stringForToolTipWithSection(qint64 section) const
{
    // Without a split the part before it is the whole bar.
    if (section == 0 || (section == 1 && !splitParts(*this).hasSplit))
        return wholeBarToolTip(*this, QStringLiteral("   "));
    const SplitParts parts = splitParts(*this);
    if (!parts.hasSplit)
        return QString("");
    const QString gap = QStringLiteral("   ");
    switch (section) {
    case 1:
        return barToolTip(*this, m_start, parts.durationBefore, parts.splitStart, gap);
    case 2:
        return titleLine("Split", *this) + field("Start", longDateText(m_project, parts.splitStart), "\n")
            + field("Finish", longDateText(m_project, parts.splitFinish), QString());
    case 3:
        return barToolTip(*this, parts.splitFinish, parts.durationAfter, m_finish, gap);
    default:
        return QString("");
    }
}

QString VLTask::stringForToolTipWithTag(qint64 tag) const
{
    const auto text = [this](const char *title, qint64 duration) {
        return titleLine(title, *this) + field("Start", longDateText(m_project, m_start), "\n")
            + field("Finish", longDateText(m_project, m_finish), "\n")
            + field("Duration", durationStringValue(duration, m_durationFormat, m_project), QString());
    };
    if (m_taskSections.isEmpty())
        return text("Task", m_duration);
    for (const auto &section : m_taskSections) {
        if (section && section->tooltipTag() == tag)
            return text(section->isSplit() ? "Split" : "Task", section->duration());
    }
    return QString("");
}

// ---- Walk flags ----

void VLTask::resetVisited()
{
    m_visited = false;
    m_earliestDatesValid = false;
    m_latestDatesValid = false;
    m_rectsNeedRecalc = true;
    m_nextTask = nullptr;
    m_priorTask = nullptr;
}

// ---- Dropped resources ----

bool VLTask::acceptResourceDrop(const QList<std::shared_ptr<VLResource>> &draggedResources,
    QList<std::shared_ptr<VLResource>> *resourcesToAdd) const
{
    if (m_isNull)
        return false;
    if (resourcesToAdd)
        resourcesToAdd->clear();
    const bool isProjectTask = m_project && m_project->projectTask() == this;
    qsizetype accepted = 0;
    for (const auto &resource : draggedResources) {
        if (!resource || resource->budget() != isProjectTask || hasAssignmentWithResource(resource.get()))
            continue;
        if (resourcesToAdd && !resourcesToAdd->contains(resource))
            resourcesToAdd->append(resource);
        ++accepted;
    }
    return accepted > 0;
}

void VLTask::assignNewResources(
    const QList<std::shared_ptr<VLResource>> &resources, const NewAssignmentsHandler &showNewAssignments)
{
    if (!m_project)
        return;
    // The dialog may outlive the drop; the task must too.
    std::shared_ptr<VLTask> self = shared_from_this();
    m_project->validateCopiedOrDraggedResources(QList<std::shared_ptr<VLResource>>(resources),
        [self, showNewAssignments](bool ok, const QList<std::shared_ptr<VLResource>> &validated) {
            if (ok && !validated.isEmpty() && showNewAssignments)
                showNewAssignments(self.get(), validated);
        });
}

// ---- Comparators ----

int VLTask::compareStartDate(const VLTask &other) const
{
    const int byStart = compareDateTimes(m_start, other.m_start);
    return byStart != 0 ? byStart : compareIntegers(m_ID, other.m_ID);
}

int VLTask::compareStartDateAndDuration(const VLTask &other) const
{
    const int byStart = compareDateTimes(m_start, other.m_start);
    if (byStart != 0)
        return byStart;
    // The longer task first.
    const int byDuration = compareIntegers(other.m_duration, m_duration);
    return byDuration != 0 ? byDuration : compareIntegers(m_ID, other.m_ID);
}

int VLTask::compareNativTaskId(const VLTask &other) const
{
    return compareIntegers(m_loadedId, other.m_loadedId);
}

int VLTask::compareTaskUID(const VLTask &other) const
{
    return compareIntegers(m_UID, other.m_UID);
}

int VLTask::compareOutlineLevelAndId(const VLTask &other) const
{
    const int byLevel = compareIntegers(m_outlineLevel, other.m_outlineLevel);
    return byLevel != 0 ? byLevel : compareIntegers(m_loadedId, other.m_loadedId);
}

int VLTask::compareForNetworkDiagram(const VLTask &other) const
{
    return compareIntegers(m_ID, other.m_ID);
}

int VLTask::compareColumnNames(const QStringList &sortKeys, const VLTask &other) const
{
    // The project summary task heads the outline whatever the order of the
    // rows below it: it sorts after, as receiver and as argument alike, so
    // that both directions agree.
    const bool ownIsProjectTask = isProjectSummaryTask();
    const bool otherIsProjectTask = other.isProjectSummaryTask();
    if (ownIsProjectTask != otherIsProjectTask)
        return ownIsProjectTask ? 1 : -1;
    if (ownIsProjectTask)
        return 0;
    for (qsizetype index = 0; index < sortKeys.size() && index < 3; ++index) {
        const QString column = keyColumn(sortKeys.at(index));
        // Blank rows stay below the filled ones in either direction; only
        // their identity columns order them among the others.
        if (m_isNull != other.m_isNull && !isIdentityColumn(column))
            return m_isNull ? 1 : -1;
        // Both directions are asked: a column whose values do not order
        // (a blank row's, a missing value that "sorts after") may answer 1
        // both ways, which would make the order depend on the sort's
        // choice of pairs. Such a pair orders by whether each has a value,
        // else counts as a tie.
        const QVariant otherValue = other.valueForColumn(column);
        const QVariant ownValue = valueForColumn(column);
        const int forward = compareValue(otherValue, column);
        const int backward = other.compareValue(ownValue, column);
        int result = 0;
        if (forward == -backward) {
            result = forward;
        } else {
            const bool ownHas = !m_isNull && ownValue.isValid() && !ownValue.isNull();
            const bool otherHas = !other.m_isNull && otherValue.isValid() && !otherValue.isNull();
            result = ownHas == otherHas ? 0 : (ownHas ? -1 : 1);
        }
        if (result != 0)
            return isDescending(sortKeys.at(index)) ? -result : result;
    }
    return 0;
}

void VLTask::sortTasks(VLTaskList &tasks, Comparator comparator)
{
    stableSort(tasks, comparator);
}

void VLTask::sortTasks(QList<VLTask *> &tasks, Comparator comparator)
{
    stableSort(tasks, comparator);
}

void VLTask::sortTasks(VLTaskList &tasks, const QStringList &sortKeys)
{
    std::stable_sort(tasks.begin(), tasks.end(),
        [&sortKeys](const VLTaskPtr &a, const VLTaskPtr &b) { return a->compareColumnNames(sortKeys, *b) < 0; });
}
