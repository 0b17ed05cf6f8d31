// Sort orders of tasks and resources: descriptors "column|asc" or
// "column|desc", most significant first, and the stable sort they define.
//
// The sort reads every entry's value of each sort column once and then lets
// the entries compare their own value with the other's (compareValue). The
// entries' comparisons serve filters too, where an entry answers "greater"
// for a value the column does not apply to; the sort therefore puts blank
// values, and values their own entry does not find equal to themselves,
// after every other value (ascending), and counts a pair whose two answers
// still disagree as a tie, so that ties answer 0 both ways.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <algorithm>
#include <memory>
#include <vector>

struct VLSortDescriptor {
    QString column;
    bool descending = false;

    // The text before the first bar is the column, the text after the last
    // bar the direction; no bar, or any direction but "desc", is ascending.
    static VLSortDescriptor fromString(const QString &descriptor);
    // The first three descriptors of the order; an empty order is the
    // default order "<defaultColumn>|asc".
    static QList<VLSortDescriptor> sortOrder(const QStringList &order, const QString &defaultColumn);
    // "column|asc" or "column|desc".
    QString toString() const;
};

// A value that sorts after every other whatever the entries say of it.
bool VLSortValueIsBlank(const QVariant &value);

// Stable sort of entries (tasks, resources) by a sort order. Entry must
// offer valueForColumn(column) and compareValue(value, column); rankOf gives
// a class that decides before any column (lower first), e.g. to put the
// project summary task and blank rows last.
template<class Pointer, class RankOf>
void VLSortEntries(QList<Pointer> &entries, const QList<VLSortDescriptor> &order, RankOf rankOf)
{
    if (entries.size() < 2)
        return;
    struct Key {
        Pointer entry;
        int rank;
        QVariant values[3];
        bool blank[3];
    };
    const qsizetype columns = std::min<qsizetype>(order.size(), 3);
    std::vector<Key> keys;
    keys.reserve(size_t(entries.size()));
    for (const Pointer &entry : std::as_const(entries)) {
        Key key { entry, rankOf(*entry), {}, { false, false, false } };
        for (qsizetype c = 0; c < columns; ++c) {
            key.values[c] = entry->valueForColumn(order.at(c).column);
            // A value its own entry does not find equal to itself is one the
            // column does not apply to: it sorts with the blanks, so that
            // the entries' "greater both ways" never reaches the sort.
            key.blank[c] = VLSortValueIsBlank(key.values[c])
                || entry->compareValue(key.values[c], order.at(c).column) != 0;
        }
        keys.push_back(std::move(key));
    }
    const auto compare = [&order, columns](const Key &a, const Key &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank ? -1 : 1;
        for (qsizetype c = 0; c < columns; ++c) {
            int result = 0;
            if (a.blank[c] != b.blank[c]) {
                result = a.blank[c] ? 1 : -1;
            } else if (!a.blank[c]) {
                const QString &column = order.at(c).column;
                const int forward = a.entry->compareValue(b.values[c], column);
                if (forward != 0) {
                    // Answers that disagree (a column that does not apply) tie.
                    const int backward = b.entry->compareValue(a.values[c], column);
                    result = (forward > 0) != (backward > 0) && backward != 0 ? (forward > 0 ? 1 : -1) : 0;
                }
            }
            if (result != 0)
                return order.at(c).descending ? -result : result;
        }
        return 0;
    };
    std::stable_sort(keys.begin(), keys.end(), [&compare](const Key &a, const Key &b) { return compare(a, b) < 0; });
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i] = std::move(keys[size_t(i)].entry);
}

template<class Pointer> void VLSortEntries(QList<Pointer> &entries, const QList<VLSortDescriptor> &order)
{
    VLSortEntries(entries, order, [](const auto &) { return 0; });
}
