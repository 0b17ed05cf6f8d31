#include "VLTask.h"

#include "VLAssignment.h"
#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLOutlineWalk.h"
#include "VLPlanServices.h"
#include "VLResource.h"
#include "VLWBSMask.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <vector>

namespace
{

bool loading(const VLPlanServices *project)
{
    return project && project->modes().inFileLoad();
}

using LinkCompare = int (VLLink::*)(const VLLink &) const;

void sortLinks(VLLinkList &list, LinkCompare compare)
{
    // Lists are mostly in order already (each recalculation sorts them
    // again): one pass over the neighbours answers that without a copy of
    // the list. A link missing a task compares equal to every other, which
    // is no ordering the pass could rely on: the sort handles that list.
    const auto inOrder = [compare](const auto &a, const auto &b) {
        return a->predecessor() && a->successor() && b->predecessor() && b->successor() && ((*a).*compare)(*b) <= 0;
    };
    if (std::adjacent_find(list.cbegin(), list.cend(), std::not_fn(inOrder)) == list.cend())
        return;
    std::stable_sort(
        list.begin(), list.end(), [compare](const auto &a, const auto &b) { return ((*a).*compare)(*b) < 0; });
}

void addSortedLink(VLLinkList &list, const std::shared_ptr<VLLink> &link, bool sort, LinkCompare compare)
{
    if (!link || std::any_of(list.cbegin(), list.cend(), [&](const auto &held) { return held == link; }))
        return;
    list.append(link);
    if (sort)
        sortLinks(list, compare);
}

void removeLink(VLLinkList &list, const VLLink *link)
{
    list.removeIf([link](const auto &held) { return held.get() == link; });
}

VLWBSMask *maskOf(VLPlanServices *project)
{
    return project ? project->wbsMask() : nullptr;
}

// Whether number already reads as numberedChild(parent, position) gives it:
// a recalculation numbers every task again and mostly finds the number it
// had, which is then kept rather than made anew.
bool isNumberedChild(const QString &number, const VLTask *parent, qint64 position)
{
    char16_t digits[24];
    qsizetype count = 0;
    for (quint64 rest = position < 0 ? 0 : quint64(position); count == 0 || rest > 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    if (position < 0)
        return false;
    const QStringView written(number);
    if (written.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (written.at(written.size() - 1 - i) != QChar(digits[i]))
            return false;
    }
    const QStringView head = written.first(written.size() - count);
    if (parent->outlineLevel() == 0)
        return head.isEmpty();
    return head.size() == parent->outlineNumber().size() + 1 && head.endsWith(u'.')
        && head.startsWith(parent->outlineNumber());
}

QString numberedChild(const VLTask *parent, qint64 position)
{
    char16_t digits[24];
    qsizetype count = 0;
    const bool negative = position < 0;
    for (quint64 rest = negative ? 0 - quint64(position) : quint64(position); count == 0 || rest > 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    if (negative)
        digits[count++] = u'-';
    std::reverse(digits, digits + count);
    // Every recalculation numbers every task again: the number is put
    // together in one allocation, without a format text to parse.
    if (parent->outlineLevel() == 0)
        return QString(reinterpret_cast<const QChar *>(digits), count);
    const QString &head = parent->outlineNumber();
    QString number;
    number.reserve(head.size() + 1 + count);
    number.append(head);
    number.append(u'.');
    number.append(reinterpret_cast<const QChar *>(digits), count);
    return number;
}

} // namespace

// ---- Links ----

void VLTask::addPredecessorLink(const std::shared_ptr<VLLink> &link)
{
    addSortedLink(m_predecessorLinks, link, !loading(m_project), &VLLink::comparePredecessorTaskId);
}

void VLTask::addSuccessorLink(const std::shared_ptr<VLLink> &link)
{
    addSortedLink(m_successorLinks, link, !loading(m_project), &VLLink::compareSuccessorTaskId);
}

void VLTask::removePredecessorLink(const VLLink *link)
{
    removeLink(m_predecessorLinks, link);
}

void VLTask::removeSuccessorLink(const VLLink *link)
{
    removeLink(m_successorLinks, link);
}

void VLTask::setPredecessorLinks(const VLLinkList &links)
{
    m_predecessorLinks = links;
    sortPredecessorLinks();
}

void VLTask::setSuccessorLinks(const VLLinkList &links)
{
    m_successorLinks = links;
    sortSuccessorLinks();
}

void VLTask::sortPredecessorLinks()
{
    sortLinks(m_predecessorLinks, &VLLink::comparePredecessorTaskId);
}

void VLTask::sortSuccessorLinks()
{
    sortLinks(m_successorLinks, &VLLink::compareSuccessorTaskId);
}

void VLTask::removeAllLinks()
{
    m_predecessorLinks.clear();
    m_successorLinks.clear();
}

VLLinkList VLTask::allLinks() const
{
    return m_predecessorLinks + m_successorLinks;
}

int VLTask::compareTaskId(const VLTask &other) const
{
    const int byId = compareIntegers(m_ID, other.m_ID);
    return byId != 0 ? byId : compareIntegers(m_UID, other.m_UID);
}

// ---- Reachability ----

bool VLTask::isSuccessorOfTask(const VLTask *task)
{
    if (m_visited || !task || task->m_successorLinks.isEmpty())
        return false;
    // Marked on the way in, so that a cycle of links (read from a damaged or
    // imported file) comes back here and ends instead of recursing for ever.
    m_visited = true;
    for (const auto &link : std::as_const(m_predecessorLinks)) {
        VLTask *predecessor = link->predecessor();
        if (!predecessor)
            continue;
        if (predecessor == task || predecessor->isSuccessorOfTask(task)) {
            // The tasks on a found path stay unmarked.
            m_visited = false;
            return true;
        }
    }
    // Explored without finding the task: later paths through here end at once.
    return false;
}

bool VLTask::isPredecessorOfTask(const VLTask *task) const
{
    // Unlike isSuccessorOfTask() this walk keeps no visited marks, so it keeps
    // its own: a cycle of links read from a damaged file must still end.
    if (!task || task->m_predecessorLinks.isEmpty())
        return false;
    QSet<const VLTask *> seen;
    QList<const VLTask *> pending { this };
    while (!pending.isEmpty()) {
        const VLTask *current = pending.takeLast();
        for (const auto &link : std::as_const(current->m_successorLinks)) {
            const VLTask *successor = link->successor();
            if (!successor)
                continue;
            if (successor == task)
                return true;
            if (!seen.contains(successor)) {
                seen.insert(successor);
                pending.append(successor);
            }
        }
    }
    return false;
}

bool VLTask::summaryIsSuccessorOfSummary(const VLTask *summary) const
{
    if (!summary || !m_summaryTask)
        return false;
    for (const VLTask *from = summary; from; from = from->m_summaryTask) {
        for (const VLTask *ancestor = m_summaryTask; ancestor; ancestor = ancestor->m_summaryTask) {
            for (const auto &link : std::as_const(ancestor->m_predecessorLinks)) {
                if (link->predecessor() == from)
                    return true;
            }
        }
    }
    return false;
}

bool VLTask::anyPredecessorIsDirectChildOfSummary(const VLTask *summary) const
{
    if (!summary)
        return false;
    for (const auto &link : std::as_const(m_predecessorLinks)) {
        const VLTask *predecessor = link->predecessor();
        if (predecessor && predecessor->m_summaryTask == summary
            && std::any_of(summary->m_childTasks.cbegin(), summary->m_childTasks.cend(),
                [predecessor](const VLTaskPtr &child) { return child.get() == predecessor; }))
            return true;
    }
    return false;
}

bool VLTask::isChildOfSummary(const VLTask *summary) const
{
    if (!summary)
        return false;
    for (const VLTask *ancestor = m_summaryTask; ancestor; ancestor = ancestor->m_summaryTask) {
        if (ancestor == summary)
            return true;
    }
    return false;
}

VLTask *VLTask::summaryTaskWithLevel(qint64 level) const
{
    VLTask *candidate = m_summary ? const_cast<VLTask *>(this) : m_summaryTask;
    for (; candidate; candidate = candidate->m_summaryTask) {
        if (candidate->m_outlineLevel == level)
            return candidate;
    }
    return nullptr;
}

// ---- Outline ----

void VLTask::addChildTask(const VLTaskPtr &child)
{
    if (!child || child.get() == this)
        return;
    // A task never becomes a child of its own descendant: the outline would
    // turn into a cycle that every walk up or down follows for ever.
    if (isChildOfSummary(child.get()))
        return;

    // A task without a summary is in no task's list of children, so only the
    // others need the search: a large flat plan adds its tasks by the
    // thousand under one summary.
    const bool listed = child->m_summaryTask && m_childTasks.contains(child);
    if (!listed) {
        m_childTasks.append(child);
        const VLDateTime constraintDate = m_predecessorLinks.isEmpty() ? nullDate : m_earlyStart;

        if (child->m_summaryTask && child->m_summaryTask != this)
            child->m_summaryTask->removeChildTask(child.get());
        child->m_summaryTask = this;
        // The child and its whole subtree move one level below this task,
        // level by level without a call per level: a file may bring a
        // subtree thousands of levels deep.
        child->m_outlineLevel = m_outlineLevel + 1;
        // (A child without children of its own, the usual case, needs no
        // list for that.)
        std::vector<VLTask *> pending;
        if (!child->m_childTasks.isEmpty())
            pending.push_back(child.get());
        while (!pending.empty()) {
            VLTask *task = pending.back();
            pending.pop_back();
            for (const VLTaskPtr &grandChild : std::as_const(task->m_childTasks)) {
                grandChild->m_outlineLevel = task->m_outlineLevel + 1;
                pending.push_back(grandChild.get());
            }
        }
        child->m_summaryConstraintDate = constraintDate;

        // This number counts empty rows as well; the project renumbers when it
        // rebuilds its sorted list.
        const qint64 childCount = m_childTasks.size();
        if (child->m_isNull) {
            child->m_outlineNumber.clear();
            child->m_wbsCode.clear();
            child->m_wbsLevelString.clear();
        } else if (!loading(m_project)) {
            // A file being read keeps its numbers: the reader places later
            // tasks under their parents by them, and the project renumbers
            // once everything is read.
            child->m_outlineNumber = numberedChild(this, childCount);
        }

        if (!child->m_isNull && !loading(m_project)) {
            VLWBSMask *mask = maskOf(m_project);
            if (mask && mask->generateCodes()) {
                const QString separator
                    = m_outlineLevel == 0 ? QString("") : mask->wbsMaskForLevel(m_outlineLevel)->separatorString();
                child->m_wbsLevelString
                    = mask->wbsCodeForLevel(m_outlineLevel + 1, childCount, child->m_wbsLevelString);
                child->m_wbsCode = m_wbsCode + separator + child->m_wbsLevelString;
                if (child->m_summary)
                    child->rebuildWbsCodes();
            } else {
                child->m_wbsCode = QString();
                child->m_wbsLevelString = QString();
            }
        }
        m_summary = true;
    }

    // Roll-up bars.
    if (m_summary && child->m_drawRollup && !rollupTasks().contains(child)) {
        if (!child->m_summary)
            writableBarLists().rollupTasks.append(child);
        else if (!child->m_recurringSummary && !child->rollupTasks().isEmpty())
            writableBarLists().rollupTasks.append(child->rollupTasks());
        if (m_summaryTask)
            m_summaryTask->rollupTasksDidChange();
    }
}

void VLTask::removeChildTask(const VLTask *child)
{
    const auto isChild = [child](const VLTaskPtr &held) { return held.get() == child; };
    m_childTasks.removeIf(isChild);
    if (m_barLists)
        m_barLists->rollupTasks.removeIf(isChild);
    if (child && child->m_summaryTask == this)
        const_cast<VLTask *>(child)->m_summaryTask = nullptr;
    if (m_summaryTask)
        m_summaryTask->rollupTasksDidChange();
    // The project summary task stays a summary without children.
    m_summary = m_UID == 0 || !m_childTasks.isEmpty();
}

void VLTask::rollupTasksDidChange()
{
    // This task and every summary above it, the nearest first.
    for (VLTask *task = this; task; task = task->m_summaryTask) {
        if (task->m_barLists)
            task->m_barLists->rollupTasks.clear();
        for (const VLTaskPtr &child : std::as_const(task->m_childTasks)) {
            if (child->m_summary) {
                if (!child->m_recurringSummary && !child->rollupTasks().isEmpty())
                    task->writableBarLists().rollupTasks.append(child->rollupTasks());
            } else if (child->m_drawRollup) {
                task->writableBarLists().rollupTasks.append(child);
            }
        }
    }
}

void VLTask::sortChildTasks()
{
    stableSortUnlessOrdered(
        m_childTasks, [](const VLTaskPtr &a, const VLTaskPtr &b) { return a->compareTaskId(*b) < 0; });
    rebuildOutlineNumbersOfChildTasks();
}

void VLTask::sortAllArrays()
{
    sortChildTasks();
    sortPredecessorLinks();
    sortSuccessorLinks();
}

void VLTask::updateCompleteThroughOfChilds()
{
    const auto announce = [](const VLTask &summary) {
        qDebug().noquote() << QStringLiteral("updateCompleteThroughOfChilds:: %1 - %2  %3")
                                  .arg(summary.m_ID)
                                  .arg(summary.m_name, dateFromVLDateTime(summary.m_completeThrough).toString(Qt::ISODate));
    };
    announce(*this);
    walkOutlineBelow(this, [&announce](const VLTask &parent, VLTask &child) {
        if (child.m_summary) {
            static_cast<VLEntry &>(child).setCompleteThrough(parent.m_completeThrough);
            announce(child);
            return true;
        }
        // Through the column setter, so that the child's progress follows.
        child.setValue(dateFromVLDateTime(parent.m_completeThrough), QStringLiteral("VLTaskCompleteTrough"),
            VLChange::RegisterUndo, VLEntry::CompletionHandler());
        return false;
    });
}

void VLTask::rebuildOutlineNumbersOfChildTasks()
{
    qint64 position = 0;
    for (const VLTaskPtr &child : std::as_const(m_childTasks)) {
        if (child->m_isNull) {
            child->m_outlineNumber = QString();
            continue;
        }
        if (!isNumberedChild(child->m_outlineNumber, this, ++position))
            child->m_outlineNumber = numberedChild(this, position);
    }
}

void VLTask::rebuildOutlineNumbers()
{
    rebuildOutlineNumbersOfChildTasks();
    walkOutlineBelow(this, [](const VLTask &, VLTask &child) {
        if (child.m_isNull)
            return false;
        child.rebuildOutlineNumbersOfChildTasks();
        return true;
    });
}

void VLTask::updateOutlineNumber()
{
    if (m_outlineLevel == 0)
        return;
    if (m_isNull || !m_summaryTask) {
        if (m_isNull)
            m_outlineNumber = QString();
        return;
    }
    qint64 position = 0;
    for (const VLTaskPtr &sibling : std::as_const(m_summaryTask->m_childTasks)) {
        if (sibling->m_isNull)
            continue;
        ++position;
        if (sibling.get() == this)
            break;
    }
    m_outlineNumber = numberedChild(m_summaryTask, position);
}

// ---- WBS codes ----

void VLTask::updateWbsCode()
{
    VLWBSMask *mask = maskOf(m_project);
    if (m_outlineLevel == 0) {
        if (mask)
            m_wbsCode = mask->wbsCodeForLevel(0, 0, QString());
        return;
    }
    if (m_isNull) {
        m_wbsCode = QString();
        m_wbsLevelString = QString();
        m_wbsLevel = 0;
        return;
    }
    if (!mask || !m_summaryTask)
        return;
    const qint64 parentLevel = m_summaryTask->m_outlineLevel;
    const QString separator = parentLevel == 0 ? QString("") : mask->wbsMaskForLevel(parentLevel)->separatorString();
    m_wbsLevel = m_summaryTask->nextChildWbsLevel();
    m_wbsLevelString = mask->wbsCodeForLevel(parentLevel + 1, m_wbsLevel, m_wbsLevelString);
    const QString base = m_summaryTask->m_wbsCode.isNull() ? QString("") : m_summaryTask->m_wbsCode;
    m_wbsCode = base + separator + m_wbsLevelString;
}

void VLTask::rebuildWbsCodes()
{
    VLWBSMask *mask = maskOf(m_project);
    if (!mask)
        return;
    if (m_outlineLevel == 0)
        m_wbsCode = mask->wbsCodeForLevel(0, 0, QString());
    // The children of each summary are numbered in turn from 1; the position
    // counts of the summaries being walked are kept by task.
    QHash<const VLTask *, qint64> positions;
    walkOutlineBelow(this, [mask, &positions](const VLTask &parent, VLTask &child) {
        if (child.m_isNull) {
            child.m_wbsCode = QString();
            child.m_wbsLevelString = QString();
            child.m_wbsLevel = 0;
            return false;
        }
        const QString separator = parent.m_outlineLevel == 0
            ? QString("")
            : mask->wbsMaskForLevel(parent.m_outlineLevel)->separatorString();
        const QString base = parent.m_wbsCode.isNull() ? QString("") : parent.m_wbsCode;
        const qint64 position = ++positions[&parent];
        child.m_wbsLevel = position;
        child.m_wbsLevelString = mask->wbsCodeForLevel(parent.m_outlineLevel + 1, position, child.m_wbsLevelString);
        child.m_wbsCode = base + separator + child.m_wbsLevelString;
        return child.m_summary;
    });
}

qint64 VLTask::nextChildWbsLevel() const
{
    if (!m_summary || m_isNull)
        return 1;
    const VLWBSMask *mask = maskOf(m_project);
    const VLWBSMaskItem *childItem = mask ? mask->wbsMaskForLevel(m_outlineLevel + 1) : nullptr;
    qint64 highest = 0;
    for (const VLTaskPtr &child : std::as_const(m_childTasks)) {
        if (child->m_isNull)
            continue;
        qint64 level = child->m_wbsLevel;
        if (level == 0 && childItem)
            level = childItem->wbsLevelForString(child->m_wbsLevelString);
        highest = std::max(highest, level);
    }
    return highest + 1;
}

void VLTask::updateWbsLevel()
{
    m_wbsLevelString = QString();
    VLWBSMask *mask = maskOf(m_project);
    if (!mask || m_wbsCode.isEmpty())
        return;
    const QStringList parts = mask->wbsCodePartsForCode(m_wbsCode);
    if (m_outlineLevel > 0 && parts.size() >= m_outlineLevel)
        m_wbsLevelString = parts.at(m_outlineLevel - 1);
}

// ---- Assignments ----

void VLTask::addAssignment(const std::shared_ptr<VLAssignment> &assignment)
{
    if (assignment && !m_assignments.contains(assignment))
        m_assignments.append(assignment);
}

void VLTask::removeAssignment(const VLAssignment *assignment)
{
    m_assignments.removeIf([assignment](const auto &held) { return held.get() == assignment; });
}

void VLTask::setAssignments(const VLAssignmentList &assignments)
{
    m_assignments = assignments;
}

void VLTask::removeAllAssignments()
{
    m_assignments.clear();
    m_workAssignmentsCount = 0;
}

bool VLTask::hasAssignmentWithResource(const VLResource *resource) const
{
    if (!resource)
        return false;
    for (const auto &assignment : std::as_const(m_assignments)) {
        const VLResource *assigned = assignment->resource();
        if (!assigned)
            continue;
        if (assigned->project() == resource->project()) {
            if (assigned->uid() == resource->uid())
                return true;
        } else if (assigned->resourceType() == resource->resourceType() && assigned->name() == resource->name()) {
            return true;
        }
    }
    return false;
}

// ---- Paths ----

namespace
{

// The path from a task along its successors that ends latest; a link back to
// a task already on the path is not followed, so cyclic links from a damaged
// file end.
VLLinkList longestPath(const VLTask *task, QSet<const VLTask *> &onPath, VLDateTime *endFinish)
{
    *endFinish = task->finish();
    VLLinkList best;
    bool found = false;
    onPath.insert(task);
    for (const auto &link : task->successorLinks()) {
        const VLTask *successor = link->successor();
        if (!successor || onPath.contains(successor))
            continue;
        VLDateTime finish = nullDate;
        VLLinkList path = longestPath(successor, onPath, &finish);
        if (!found || finish > *endFinish) {
            found = true;
            *endFinish = finish;
            best = VLLinkList { link } + path;
        }
    }
    onPath.remove(task);
    return best;
}

} // namespace

VLLinkList VLTask::longestSuccessorTasksPath() const
{
    QSet<const VLTask *> onPath;
    VLDateTime finish = nullDate;
    return longestPath(this, onPath, &finish);
}

void VLTask::setSummaryConstraintDate(VLDateTime date)
{
    m_summaryConstraintDate = date;
    walkOutlineBelow(this, [date](const VLTask &, VLTask &child) {
        if (!child.m_summary || !child.m_predecessorLinks.isEmpty())
            return false;
        child.m_summaryConstraintDate = date;
        return true;
    });
}
