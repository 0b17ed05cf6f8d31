// Operations on the lists and dictionaries of the model: lookups by identity,
// sending one call with the same arguments to every element, moving rows, and
// deep copies of nested settings.
//
// The list operations take any range of raw or shared pointers (QList<T *>,
// QList<std::shared_ptr<T>>, VLPointerArray<T>). Elements need `guid()`,
// `uid()` or `compare()` only for the operations that ask for them.
#pragma once

#include "VLException.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

template<class Range> using VLRangeElement = std::remove_cvref_t<decltype(*std::begin(std::declval<const Range &>()))>;

// A stable sort of a list that is nearly always in order already: one look
// along it (through a const view, so a shared list is not detached) spares
// the sort and its buffer when no neighbours are out of order.
template<class List, class Less> void stableSortUnlessOrdered(List &list, Less less)
{
    const List &view = list;
    if (!std::is_sorted(view.cbegin(), view.cend(), less))
        std::stable_sort(list.begin(), list.end(), less);
}

template<class Range, class T> bool containsObjectIdenticalTo(const Range &list, const T *object)
{
    return std::any_of(
        std::begin(list), std::end(list), [object](const auto &element) { return std::to_address(element) == object; });
}

// The index of the element that is the object itself; notFound when none is.
template<class Range, class T> qint64 indexOfObjectIdenticalTo(const Range &list, const T *object, qint64 notFound)
{
    qint64 index = 0;
    for (const auto &element : list) {
        if (std::to_address(element) == object)
            return index;
        ++index;
    }
    return notFound;
}

// The first element whose guid is the text, or a null element.
template<class Range> VLRangeElement<Range> objectWithGuid(const Range &list, const QString &guid)
{
    for (const auto &element : list) {
        if (element && element->guid() == guid)
            return element;
    }
    return VLRangeElement<Range> {};
}

template<class Range> bool containsObjectWithGuid(const Range &list, const QString &guid)
{
    return bool(objectWithGuid(list, guid));
}

// The first element whose uid is the number, or a null element.
template<class Range> VLRangeElement<Range> objectWithUID(const Range &list, quint64 uid)
{
    for (const auto &element : list) {
        if (element && quint64(element->uid()) == uid)
            return element;
    }
    return VLRangeElement<Range> {};
}

template<class Range> bool containsObjectWithUID(const Range &list, quint64 uid)
{
    return bool(objectWithUID(list, uid));
}

// Compares the elements with the key from the first on (`element->compare(key)`)
// and answers like a binary search: the index found, else the complement of
// the index where the key would go.
template<class Range, class Key> qint64 binarySearch(const Range &list, const Key &key)
{
    qint64 index = 0;
    for (const auto &element : list) {
        const auto order = element->compare(key);
        if (order == 0)
            return index;
        if (order > 0)
            return -index - 1;
        ++index;
    }
    return -index - 1;
}

// Calls the member function with the same arguments on every element, from
// the last to the first, over the elements present when the call starts.
template<class Range, class Member, class... Args>
void makeObjectsPerformSelector(const Range &list, Member selector, const Args &...arguments)
{
    const auto elements = std::size(list);
    auto it = std::begin(list);
    std::advance(it, elements);
    for (decltype(std::size(list)) i = 0; i < elements; ++i) {
        --it;
        (std::to_address(*it)->*selector)(arguments...);
    }
}

namespace VLCollectionDetail
{
[[noreturn]] void throwOutOfRange(const char *operation, qint64 index);
}

template<class T> void insertObjectsFromArray(QList<T> &list, const QList<T> &objects, int index)
{
    if (index < 0 || index > list.size())
        VLCollectionDetail::throwOutOfRange("insertObjectsFromArray:atIndex:", index);
    // Copy first: the objects may be the list itself.
    const QList<T> inserted = objects;
    for (qsizetype i = 0; i < inserted.size(); ++i)
        list.insert(index + i, inserted.at(i));
}

// The target counts in the list after the element has been taken out.
template<class T> void moveObjectAtIndex(QList<T> &list, qsizetype from, qsizetype to)
{
    if (from < 0 || from >= list.size())
        VLCollectionDetail::throwOutOfRange("moveObjectAtIndex:toIndex:", from);
    if (to < 0 || to >= list.size())
        VLCollectionDetail::throwOutOfRange("moveObjectAtIndex:toIndex:", to);
    T object = list.takeAt(from);
    list.insert(to, std::move(object));
}

// Takes the elements at the indexes out and puts them back as one block, in
// their order, at the target as counted before the removal.
template<class T> void moveObjectsAtIndexes(QList<T> &list, QList<qsizetype> indexes, qsizetype to)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (!indexes.isEmpty() && (indexes.front() < 0 || indexes.back() >= list.size()))
        VLCollectionDetail::throwOutOfRange(
            "moveObjectsAtIndexes:toIndex:", indexes.front() < 0 ? indexes.front() : indexes.back());
    if (to < 0 || to > list.size())
        VLCollectionDetail::throwOutOfRange("moveObjectsAtIndexes:toIndex:", to);
    QList<T> moved;
    moved.reserve(indexes.size());
    qsizetype below = 0;
    for (qsizetype index : indexes) {
        moved.append(list.at(index));
        if (index < to)
            ++below;
    }
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        list.removeAt(*it);
    const qsizetype target = to - below;
    for (qsizetype i = 0; i < moved.size(); ++i)
        list.insert(target + i, moved.at(i));
}

// The first key, in key order, whose value equals the value; a null text when
// none does.
QString containsObject(const QVariantMap &dictionary, const QVariant &value);

// Copies in which every nested list and dictionary is a copy of its own.
QVariantList deepCopy(const QVariantList &list);
QVariantMap deepCopy(const QVariantMap &dictionary);
QVariant deepCopy(const QVariant &value);
