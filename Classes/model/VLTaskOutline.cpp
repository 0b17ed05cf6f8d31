#include "VLTask.h"

#include "VLCommons.h"
#include "VLLink.h"
#include "VLProject.h"

#include <algorithm>
#include <functional>

namespace
{

bool loading(const VLProject *project)
{
    return project && project->inFileLoad();
}

void addSortedLink(
    VLLinkList &list, const std::shared_ptr<VLLink> &link, bool sort, int (VLLink::*compare)(const VLLink &) const)
{
    if (!link || std::any_of(list.cbegin(), list.cend(), [&](const auto &held) { return held == link; }))
        return;
    list.append(link);
    if (sort) {
        std::stable_sort(
            list.begin(), list.end(), [compare](const auto &a, const auto &b) { return ((*a).*compare)(*b) < 0; });
    }
}

void removeLink(VLLinkList &list, const VLLink *link)
{
    list.removeIf([link](const auto &held) { return held.get() == link; });
}

} // namespace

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

void VLTask::addChildTask(const VLTaskPtr &child)
{
    if (!child || child.get() == this)
        return;
    // Refuse to make a task a child of its own descendant: the tree would
    // become a cycle.
    for (const VLTask *ancestor = m_summaryTask; ancestor; ancestor = ancestor->m_summaryTask) {
        if (ancestor == child.get())
            return;
    }
    if (child->m_summaryTask && child->m_summaryTask != this)
        child->m_summaryTask->removeChildTask(child.get());
    if (!m_childTasks.contains(child))
        m_childTasks.append(child);
    child->m_summaryTask = this;
    // The child and its whole subtree move one level below this task.
    std::function<void(VLTask *, qint64)> setLevel = [&setLevel](VLTask *task, qint64 level) {
        task->m_outlineLevel = level;
        for (const VLTaskPtr &grandChild : std::as_const(task->m_childTasks))
            setLevel(grandChild.get(), level + 1);
    };
    setLevel(child.get(), m_outlineLevel + 1);
    m_summary = true;
}

void VLTask::removeChildTask(const VLTask *child)
{
    m_childTasks.removeIf([child](const VLTaskPtr &held) { return held.get() == child; });
    m_visibleChildTasks.removeIf([child](const VLTaskPtr &held) { return held.get() == child; });
    if (child && child->m_summaryTask == this)
        const_cast<VLTask *>(child)->m_summaryTask = nullptr;
    // The project summary task stays a summary without children.
    if (m_childTasks.isEmpty() && m_UID != 0)
        m_summary = false;
}

int VLTask::compareTaskId(const VLTask &other) const
{
    const int byId = compareIntegers(m_ID, other.m_ID);
    return byId != 0 ? byId : compareIntegers(m_UID, other.m_UID);
}

void VLTask::setSummaryConstraintDate(VLDateTime date)
{
    m_summaryConstraintDate = date;
    for (const VLTaskPtr &child : std::as_const(m_childTasks)) {
        if (child->m_summary && child->m_predecessorLinks.isEmpty())
            child->setSummaryConstraintDate(date);
    }
}
