// The links of a plan's tasks as the scheduling passes read them: for every
// task its predecessor and successor links, each with the task at the other
// end, the type and the lag, in flat arrays indexed by the task's place in
// the project's task list, in the order of the task's own lists.
//
// The passes ask every link of every task several times; through the task's
// lists each question loads the list's storage and the link object from
// wherever they were allocated, one after the other. Gathered once per
// recalculation they are read in one sweep, and the passes then touch only
// the tasks themselves. While a scope lives on a thread, the task's
// scheduling computations read the table of that scope; a task the table
// does not hold (and any computation outside a recalculation) reads its own
// lists. Nothing may add, remove or change links while a scope lives.
#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class VLLink;
class VLTask;
enum class VLLinkType : qint32;

struct VLSchedulingLinkEnd {
    // The task at the other end: the predecessor in a list of predecessor
    // links, the successor in a list of successor links.
    VLTask *task = nullptr;
    // As the link holds it (a percentage for the percent formats).
    qint64 lag = 0;
    VLLinkType type {};
    // The lag is a share of the predecessor's duration.
    bool percentLag = false;
    // The lag counts plain minutes rather than working ones.
    bool elapsedLag = false;

    static VLSchedulingLinkEnd fromLink(const VLLink &link, VLTask *other);
    // The lag in minutes; predecessor is the link's predecessor.
    qint64 lagMinutes(const VLTask *predecessor) const;
};

class VLSchedulingLinks
{
public:
    using Ends = std::span<const VLSchedulingLinkEnd>;

    VLSchedulingLinks() = default;
    VLSchedulingLinks(const VLSchedulingLinks &) = delete;
    VLSchedulingLinks &operator=(const VLSchedulingLinks &) = delete;

    // Gathers the links of the tasks of the list anew, in the memory of the
    // last gathering: a recalculation allocates nothing here once the plan
    // has been recalculated at its size.
    void gather(const QList<std::shared_ptr<VLTask>> &tasks);

    // False when the table does not hold the task.
    bool predecessorsOf(const VLTask &task, Ends *ends) const;
    bool successorsOf(const VLTask &task, Ends *ends) const;

    // The table of the innermost live scope of this thread, if any.
    static const VLSchedulingLinks *current();
    // Whether a live scope holds the table: gathering anew would pull the
    // links from under the passes that read them.
    bool inUse() const { return m_inUse; }

    // Makes the table current on this thread while it lives.
    class Scope
    {
    public:
        explicit Scope(VLSchedulingLinks &links);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        VLSchedulingLinks &m_links;
        const VLSchedulingLinks *m_outer;
        bool m_wasInUse;
    };

private:
    qsizetype indexOf(const VLTask &task) const;
    bool endsOf(const VLTask &task, const std::vector<std::uint32_t> &first,
        const std::vector<VLSchedulingLinkEnd> &ends, Ends *result) const;
    // Lays the successor lists out from the predecessor links; false when
    // a task's list is not that layout.
    bool deriveSuccessors();
    void gatherSuccessors();

    std::vector<VLTask *> m_tasks;
    // The links of task i are [first[i], first[i + 1]).
    std::vector<std::uint32_t> m_firstPredecessor;
    std::vector<std::uint32_t> m_firstSuccessor;
    std::vector<VLSchedulingLinkEnd> m_predecessors;
    std::vector<VLSchedulingLinkEnd> m_successors;
    // Of the gathering alone: each predecessor link with the indices of its
    // tasks and its place among the predecessor links, and the links of the
    // successor lists.
    struct SuccessorEnd {
        const VLLink *link;
        std::uint32_t predecessor;
        std::uint32_t successor;
        std::uint32_t place;
    };
    std::vector<SuccessorEnd> m_successorEnds;
    std::vector<const VLLink *> m_successorLinks;
    std::vector<std::uint32_t> m_fill;
    bool m_inUse = false;
};
