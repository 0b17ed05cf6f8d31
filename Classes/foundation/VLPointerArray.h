// A growable array of object pointers that owns none of its elements, for the
// scheduling code's large, short-lived lists of tasks. The caller keeps every
// element alive while it is in the array.
//
// The element type needs only what the operations used ask of it:
// indexOfObject()/removeObject() call `bool T::isEqual(const T *) const` on the
// argument, the guid lookups `QString T::guid() const`, binarySearch()
// `int T::compare(const T *) const` (negative, 0, positive) on the elements.
//
// Refusals throw VLException with the names and reasons the callers expect.
#pragma once

#include "VLException.h"

#include <QtCore/QString>

#include <concepts>
#include <limits>
#include <memory>

// The untyped slots behind VLPointerArray; it keeps the growth rule and every
// operation that does not need to know the element type out of the template.
class VLPointerArrayStorage
{
public:
    using UntypedCompare = qint64 (*)(void *, void *, void *);

    quint64 count() const { return m_count; }
    quint64 capacity() const { return m_capacity; }
    qint64 growFactor() const { return m_growFactor; }

protected:
    explicit VLPointerArrayStorage(quint64 capacity);
    ~VLPointerArrayStorage();
    VLPointerArrayStorage(VLPointerArrayStorage &&other) noexcept;
    VLPointerArrayStorage &operator=(VLPointerArrayStorage &&other) noexcept;
    VLPointerArrayStorage(const VLPointerArrayStorage &) = delete;
    VLPointerArrayStorage &operator=(const VLPointerArrayStorage &) = delete;

    void *slot(quint64 index) const;
    void addSlot(void *object);
    void insertSlot(void *object, quint64 index);
    void replaceSlot(quint64 index, void *object);
    void removeLastSlot();
    void removeAllSlots();
    void removeSlot(quint64 index);
    void exchangeSlots(quint64 first, quint64 second);
    void sortSlots(UntypedCompare compare, void *context);
    void *const *slotBlock() const { return m_listRoot; }

    // Removes, from the last slot to the first, every slot the predicate
    // accepts; the predicate is called once per slot.
    template<class Predicate> void removeSlotsWhere(Predicate predicate)
    {
        for (quint64 i = m_count; i-- > 0;) {
            if (predicate(m_listRoot[i]))
                removeSlot(i);
        }
    }

private:
    void growIfFull();

    quint64 m_capacity = 0;
    quint64 m_count = 0;
    void **m_listRoot = nullptr;
    qint64 m_growFactor = 0;
};

template<class T> class VLPointerArray : public VLPointerArrayStorage
{
public:
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();
    static constexpr quint64 DefaultCapacity = 16;

    // Answers a negative value when the first orders before the second, 0 when
    // they are the same and a positive value when it orders after.
    using CompareFunction = qint64 (*)(T *, T *, void *);

    explicit VLPointerArray(quint64 capacity = DefaultCapacity)
        : VLPointerArrayStorage(capacity)
    {
    }
    static VLPointerArray pointerArrayWithCapacity(quint64 capacity) { return VLPointerArray(capacity); }

    quint64 hash() const { return count(); }

    T *objectAtIndex(quint64 index) const { return static_cast<T *>(slot(index)); }
    T *operator[](quint64 index) const { return objectAtIndex(index); }
    T *lastObject() const { return count() ? objectAtIndex(count() - 1) : nullptr; }
    T *const *begin() const { return reinterpret_cast<T *const *>(slotBlock()); }
    T *const *end() const { return begin() + count(); }

    qint64 indexOfObject(const T *object) const
    {
        if (!object)
            return NSNotFound;
        for (quint64 i = 0; i < count(); ++i) {
            if (object->isEqual(begin()[i]))
                return qint64(i);
        }
        return NSNotFound;
    }

    qint64 indexOfObjectIdenticalTo(const T *object) const
    {
        for (quint64 i = 0; i < count(); ++i) {
            if (begin()[i] == object)
                return qint64(i);
        }
        return NSNotFound;
    }

    bool containsObjectWithGuid(const QString &guid) const { return objectWithGuid(guid) != nullptr; }

    T *objectWithGuid(const QString &guid) const
    {
        for (T *element : *this) {
            if (element->guid() == guid)
                return element;
        }
        return nullptr;
    }

    // Not a bisection: the elements are compared with the key from the first
    // on, with a binary search's answers: the index found, or the complement
    // of the index where the key would go.
    qint64 binarySearch(const T *key) const
    {
        for (quint64 i = 0; i < count(); ++i) {
            const auto order = begin()[i]->compare(key);
            if (order == 0)
                return qint64(i);
            if (order > 0)
                return -qint64(i) - 1;
        }
        return -qint64(count()) - 1;
    }

    // Calls the member function on every element, from the last to the
    // first, with the same arguments.
    template<class Member, class... Args>
    void makeObjectsPerformSelector(Member selector, const Args &...arguments) const
    {
        for (quint64 i = count(); i-- > 0;)
            (objectAtIndex(i)->*selector)(arguments...);
    }

    void addObject(T *object)
    {
        if (!object)
            throw VLException(NSInvalidArgumentException, QStringLiteral("Tried to add nil to array"));
        addSlot(object);
    }

    // Any range of raw or smart pointers: another pointer array, QList<T *>,
    // QList<std::shared_ptr<T>>.
    template<class Range> void addObjectsFromArray(const Range &other)
    {
        for (const auto &element : other)
            addObject(std::to_address(element));
    }

    void insertObject(T *object, quint64 index)
    {
        if (!object)
            throw VLException(NSInvalidArgumentException, QStringLiteral("Tried to insert nil to array"));
        insertSlot(object, index);
    }

    void replaceObjectAtIndex(quint64 index, T *object) { replaceSlot(index, object); }
    void removeLastObject() { removeLastSlot(); }
    void removeAllObjects() { removeAllSlots(); }
    void removeObjectAtIndex(quint64 index) { removeSlot(index); }

    void removeObject(const T *object)
    {
        if (!object)
            return;
        removeSlotsWhere([object](void *element) { return object->isEqual(static_cast<T *>(element)); });
    }

    void removeObjectIdenticalTo(const T *object)
    {
        if (!object)
            return;
        removeSlotsWhere([object](void *element) { return element == object; });
    }

    void exchangeObjectAtIndex(quint64 first, quint64 second) { exchangeSlots(first, second); }

    // An unstable Shell sort; see VLPointerArrayStorage::sortSlots().
    void sortUsingFunction(CompareFunction compare, void *context)
    {
        struct Call {
            CompareFunction compare;
            void *context;
        } call { compare, context };
        sortSlots(
            [](void *a, void *b, void *data) {
                auto *c = static_cast<Call *>(data);
                return c->compare(static_cast<T *>(a), static_cast<T *>(b), c->context);
            },
            &call);
    }

    // Orders by calling the member function on one element with the other.
    template<class Result, class Argument> void sortUsingSelector(Result (T::*selector)(Argument) const)
    {
        sortByMember(selector);
    }
    template<class Result, class Argument> void sortUsingSelector(Result (T::*selector)(Argument))
    {
        sortByMember(selector);
    }

private:
    template<class Member> void sortByMember(Member selector)
    {
        if (!selector)
            throw VLException(NSInvalidArgumentException, QStringLiteral("compare null selector given"));
        sortSlots(
            [](void *a, void *b, void *data) {
                const Member member = *static_cast<Member *>(data);
                return qint64((static_cast<T *>(a)->*member)(static_cast<T *>(b)));
            },
            &selector);
    }
};
