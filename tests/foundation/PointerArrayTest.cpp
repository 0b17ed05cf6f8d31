#include "VLPointerArray.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{

// A stand-in for a task: equality by value, identity by address.
struct Item {
    int value = 0;
    QString id;
    mutable QStringList *visits = nullptr;

    bool isEqual(const Item *other) const { return other && other->value == value; }
    QString guid() const { return id; }
    int compare(const Item *other) const { return value < other->value ? -1 : value > other->value ? 1 : 0; }
    qint64 compareValue(Item *other) { return compare(other); }
    void mark(bool flag, int number) { *visits << QStringLiteral("%1:%2:%3").arg(value).arg(flag).arg(number); }
};

Item keyItem(int value)
{
    Item item;
    item.value = value;
    return item;
}

class PointerArrayTest : public ::testing::Test
{
protected:
    std::deque<Item> items;
    Item *make(int value, const QString &id = QString())
    {
        items.push_back(keyItem(value));
        items.back().id = id;
        return &items.back();
    }
    static QList<int> values(const VLPointerArray<Item> &array)
    {
        QList<int> result;
        for (Item *item : array)
            result << item->value;
        return result;
    }
};

void expectThrows(const std::function<void()> &call, const QString &name, const QString &reason)
{
    try {
        call();
        ADD_FAILURE() << "no exception for " << reason.toStdString();
    } catch (const VLException &e) {
        EXPECT_EQ(e.name(), name);
        EXPECT_EQ(e.reason(), reason);
    }
}

TEST_F(PointerArrayTest, growsByHalfItsCapacity)
{
    const struct {
        const char *name;
        quint64 initial;
        int adds;
        QList<quint64> capacities; // after each growth
    } cases[] = {
        { "capacity 0 starts at 1", 0, 7, { 2, 3, 4, 6, 9 } },
        { "capacity 500", 500, 1126, { 750, 1125, 1687 } },
        { "capacity 2", 2, 5, { 3, 4, 6 } },
    };
    for (const auto &c : cases) {
        VLPointerArray<Item> array(c.initial);
        QList<quint64> seen;
        quint64 last = array.capacity();
        EXPECT_EQ(last, c.initial ? c.initial : 1) << c.name;
        Item *item = make(1);
        for (int i = 0; i < c.adds; ++i) {
            array.addObject(item);
            if (array.capacity() != last)
                seen << (last = array.capacity());
        }
        EXPECT_EQ(seen, c.capacities) << c.name;
        EXPECT_EQ(array.count(), quint64(c.adds)) << c.name;
    }
    VLPointerArray<Item> array(500);
    for (int i = 0; i < 501; ++i)
        array.addObject(make(i));
    EXPECT_EQ(array.capacity(), 750u);
    EXPECT_EQ(array.growFactor(), 375);
}

TEST_F(PointerArrayTest, refusesBadArgumentsAndLeavesTheArrayAsItWas)
{
    VLPointerArray<Item> array(2);
    array.addObject(make(1));
    array.addObject(make(2));
    const QList<int> before = values(array);
    const struct {
        const char *name;
        std::function<void()> call;
        QString exception;
        QString reason;
    } cases[] = {
        { "add null", [&] { array.addObject(nullptr); }, NSInvalidArgumentException, "Tried to add nil to array" },
        { "insert null", [&] { array.insertObject(nullptr, 0); }, NSInvalidArgumentException,
            "Tried to insert nil to array" },
        { "insert past the end", [&] { array.insertObject(make(9), 3); }, NSRangeException,
            "in insertObject:atIndex:, index 3 is out of range" },
        { "read past the end", [&] { array.objectAtIndex(2); }, NSRangeException, "Index out of bounds" },
        { "replace past the end", [&] { array.replaceObjectAtIndex(2, make(9)); }, NSRangeException,
            "in replaceObjectAtIndex:withObject:, index 2 is out of range" },
        { "remove past the end", [&] { array.removeObjectAtIndex(5); }, NSRangeException,
            "in removeObjectAtIndex:, index 5 is out of range" },
        { "exchange first index", [&] { array.exchangeObjectAtIndex(2, 0); }, NSRangeException,
            "in exchangeObjectAtIndex:withObjectAtIndex::, index 2 is out of range" },
        { "exchange second index", [&] { array.exchangeObjectAtIndex(0, 7); }, NSRangeException,
            "in exchangeObjectAtIndex:withObjectAtIndex::, index 7 is out of range" },
        { "sort by null member", [&] { array.sortUsingSelector(static_cast<qint64 (Item::*)(Item *)>(nullptr)); },
            NSInvalidArgumentException, "compare null selector given" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectThrows(c.call, c.exception, c.reason);
        EXPECT_EQ(values(array), before);
        EXPECT_EQ(array.capacity(), 2u);
    }
    VLPointerArray<Item> empty(1);
    expectThrows([&] { empty.removeLastObject(); }, NSRangeException, "Trying to remove from an empty array.");
}

TEST_F(PointerArrayTest, insertsRemovesAndClearsVacatedSlots)
{
    VLPointerArray<Item> array(1);
    Item *a = make(1);
    Item *b = make(2);
    Item *twin = make(1);
    array.addObjectsFromArray(QList<Item *> { a, b, twin, b });
    array.insertObject(make(7), 4); // index count appends
    array.insertObject(make(0), 0);
    EXPECT_EQ(values(array), QList<int>({ 0, 1, 2, 1, 2, 7 }));

    array.removeObject(a); // by equality: the twin goes too
    EXPECT_EQ(values(array), QList<int>({ 0, 2, 2, 7 }));
    array.removeObjectIdenticalTo(b);
    EXPECT_EQ(values(array), QList<int>({ 0, 7 }));
    // The slots behind the count are cleared, so nothing dangles in them.
    for (quint64 i = array.count(); i < array.capacity(); ++i)
        EXPECT_EQ(array.begin()[i], nullptr) << i;

    array.exchangeObjectAtIndex(1, 1);
    array.exchangeObjectAtIndex(0, 1);
    EXPECT_EQ(values(array), QList<int>({ 7, 0 }));
    array.replaceObjectAtIndex(0, b);
    EXPECT_EQ(array.lastObject()->value, 0);
    array.removeAllObjects();
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.lastObject(), nullptr);
    EXPECT_EQ(array.hash(), 0u);
}

TEST_F(PointerArrayTest, searchesByEqualityIdentityGuidAndOrder)
{
    VLPointerArray<Item> array;
    Item *one = make(1, "g1");
    Item *three = make(3, "g3");
    Item *five = make(5, "g5");
    array.addObjectsFromArray(QList<Item *> { one, three, five });

    Item probe = keyItem(3);
    EXPECT_EQ(array.indexOfObject(&probe), 1);
    EXPECT_EQ(array.indexOfObject(nullptr), VLPointerArray<Item>::NSNotFound);
    EXPECT_EQ(array.indexOfObjectIdenticalTo(&probe), VLPointerArray<Item>::NSNotFound);
    EXPECT_EQ(array.indexOfObjectIdenticalTo(five), 2);
    EXPECT_EQ(array.objectWithGuid("g3"), three);
    EXPECT_EQ(array.objectWithGuid("nope"), nullptr);
    EXPECT_TRUE(array.containsObjectWithGuid("g5"));

    const struct {
        int key;
        qint64 result;
    } searches[] = { { 3, 1 }, { 0, -1 }, { 4, -3 }, { 6, -4 }, { 1, 0 } };
    for (const auto &s : searches) {
        Item key = keyItem(s.key);
        EXPECT_EQ(array.binarySearch(&key), s.result) << s.key;
    }
    Item key = keyItem(1);
    EXPECT_EQ(VLPointerArray<Item>().binarySearch(&key), -1);
}

// The argument of the equality test is the one asked, not the element.
TEST_F(PointerArrayTest, indexOfObjectAsksTheArgument)
{
    struct Picky {
        bool isEqual(const Picky *) const { return wildcard; }
        bool wildcard = false;
    };
    Picky element;
    Picky wildcard { true };
    VLPointerArray<Picky> array;
    array.addObject(&element);
    EXPECT_EQ(array.indexOfObject(&wildcard), 0);
    EXPECT_EQ(array.indexOfObject(&element), VLPointerArray<Picky>::NSNotFound);
}

TEST_F(PointerArrayTest, sendsCallsFromTheLastElementToTheFirst)
{
    QStringList visits;
    VLPointerArray<Item> array;
    for (int value : { 1, 2, 3 }) {
        Item *item = make(value);
        item->visits = &visits;
        array.addObject(item);
    }
    array.makeObjectsPerformSelector(&Item::mark, true, 9);
    EXPECT_EQ(visits, QStringList({ "3:1:9", "2:1:9", "1:1:9" }));
}

TEST_F(PointerArrayTest, sortsWithAFunctionOrAMember)
{
    static int calls;
    auto byValue = [](Item *a, Item *b, void *context) -> qint64 {
        ++calls;
        return (a->value - b->value) * *static_cast<int *>(context);
    };
    int ascending = 1;
    int descending = -1;
    const QList<QList<int>> inputs = { {}, { 4 }, { 3, 1, 2 }, { 5, 5, 1, 9, 0, 3, 3, 8, 2, 7, 6, 4, 1, 0 } };
    for (const QList<int> &input : inputs) {
        VLPointerArray<Item> array(1);
        for (int value : input)
            array.addObject(make(value));
        calls = 0;
        array.sortUsingFunction(byValue, &ascending);
        QList<int> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values(array), expected);
        if (input.size() < 2) {
            EXPECT_EQ(calls, 0);
        }
        array.sortUsingFunction(byValue, &descending);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(values(array), expected);
        array.sortUsingSelector(&Item::compareValue);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(values(array), expected);
    }
}

TEST_F(PointerArrayTest, movesWithoutCopyingElements)
{
    VLPointerArray<Item> array(3);
    array.addObject(make(1));
    VLPointerArray<Item> moved = std::move(array);
    EXPECT_EQ(values(moved), QList<int>({ 1 }));
    EXPECT_EQ(array.count(), 0u); // NOLINT(bugprone-use-after-move): moved-from arrays stay usable
    array.addObject(make(2));
    EXPECT_EQ(values(array), QList<int>({ 2 }));
}

} // namespace
