#include "VLICalSeriesChanges.h"

#include <algorithm>

VLICalSeriesChanges::VLICalSeriesChanges(std::vector<Change> changes)
{
    for (const Change &change : changes) {
        if (!isDate(change.occurrence) || (!change.cancelled && !isDate(change.start)))
            continue;
        (change.cancelled ? m_cancelled : m_replaced).push_back(change.occurrence);
        if (change.thisAndFuture)
            m_later.push_back(change);
    }
    std::sort(m_replaced.begin(), m_replaced.end());
    std::sort(m_cancelled.begin(), m_cancelled.end());
    // Of two changes of the same occurrence the later in the file counts.
    std::stable_sort(m_later.begin(), m_later.end(),
        [](const Change &a, const Change &b) { return a.occurrence < b.occurrence; });
}

QList<VLICalSeriesChanges::Occurrence> VLICalSeriesChanges::apply(
    QList<VLDateTime> walls, std::vector<VLDateTime> exceptions, qint64 *cancelled) const
{
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
    std::sort(exceptions.begin(), exceptions.end());
    auto holds = [](const std::vector<VLDateTime> &list, VLDateTime wall) {
        return std::binary_search(list.begin(), list.end(), wall);
    };
    QList<Occurrence> result;
    result.reserve(walls.size());
    for (VLDateTime wall : std::as_const(walls)) {
        if (holds(exceptions, wall) || holds(m_replaced, wall))
            continue;
        // The latest change of all later occurrences that names one before.
        const auto after = std::lower_bound(m_later.begin(), m_later.end(), wall,
            [](const Change &change, VLDateTime moment) { return change.occurrence < moment; });
        const Change *change = after == m_later.begin() ? nullptr : &*std::prev(after);
        if (holds(m_cancelled, wall) || (change && change->cancelled)) {
            if (cancelled)
                ++*cancelled;
            continue;
        }
        if (change)
            result.append({ wall + (change->start - change->occurrence), change->source });
        else
            result.append({ wall, -1 });
    }
    return result;
}
