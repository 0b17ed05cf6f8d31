#include "VLCollectionExtensions.h"
#include "VLPointerArray.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

struct Entry {
    QString id;
    quint64 number = 0;
    int order = 0;
    QStringList *log = nullptr;

    QString guid() const { return id; }
    quint64 uid() const { return number; }
    int compare(int key) const { return order < key ? -1 : order > key ? 1 : 0; }
    void take(qint64 date, const QString &why) { *log << id + QLatin1Char(':') + QString::number(date) + why; }
};

TEST(CollectionExtensions, findsEntriesInListsOfAnyPointerKind)
{
    auto a = std::make_shared<Entry>(Entry { "a", 1, 1 });
    auto b = std::make_shared<Entry>(Entry { "b", 2, 3 });
    const QList<std::shared_ptr<Entry>> shared = { a, b };
    const QList<Entry *> raw = { a.get(), b.get() };

    EXPECT_EQ(objectWithGuid(shared, "b"), b);
    EXPECT_EQ(objectWithGuid(shared, "c"), nullptr);
    EXPECT_EQ(objectWithGuid(raw, "a"), a.get());
    EXPECT_TRUE(containsObjectWithGuid(raw, "b"));
    EXPECT_FALSE(containsObjectWithGuid(raw, "B"));
    EXPECT_TRUE(containsObjectWithUID(shared, 2));
    EXPECT_FALSE(containsObjectWithUID(shared, 3));
    EXPECT_TRUE(containsObjectIdenticalTo(shared, b.get()));
    Entry twin = *b;
    EXPECT_FALSE(containsObjectIdenticalTo(raw, &twin));
    EXPECT_EQ(indexOfObjectIdenticalTo(shared, b.get(), -1), 1);
    EXPECT_EQ(indexOfObjectIdenticalTo(raw, a.get(), -1), 0);
    // An equal copy is not the element; the caller says what "none" is.
    EXPECT_EQ(indexOfObjectIdenticalTo(raw, &twin, -1), -1);
    EXPECT_EQ(indexOfObjectIdenticalTo(QList<Entry *>(), a.get(), 99), 99);

    const struct {
        int key;
        qint64 result;
    } searches[] = { { 3, 1 }, { 0, -1 }, { 2, -2 }, { 4, -3 } };
    for (const auto &s : searches)
        EXPECT_EQ(binarySearch(shared, s.key), s.result) << s.key;
    EXPECT_EQ(binarySearch(QList<Entry *>(), 1), -1);

    VLPointerArray<Entry> array;
    array.addObjectsFromArray(shared);
    EXPECT_EQ(objectWithGuid(array, "b"), b.get());
}

TEST(CollectionExtensions, sendsCallsFromTheLastElementToTheFirst)
{
    QStringList log;
    QList<std::shared_ptr<Entry>> entries;
    for (const char *id : { "a", "b", "c" })
        entries << std::make_shared<Entry>(Entry { id, 0, 0, &log });
    makeObjectsPerformSelector(entries, &Entry::take, qint64(5), QStringLiteral("!"));
    EXPECT_EQ(log, QStringList({ "c:5!", "b:5!", "a:5!" }));
    makeObjectsPerformSelector(QList<Entry *>(), &Entry::take, qint64(5), QStringLiteral("!"));
    EXPECT_EQ(log.size(), 3);
}

TEST(CollectionExtensions, movesRows)
{
    const QStringList abcd = { "a", "b", "c", "d" };
    const struct {
        const char *name;
        qsizetype from;
        qsizetype to;
        QStringList result;
    } single[] = {
        { "forward", 0, 2, { "b", "c", "a", "d" } },
        { "to the end", 0, 3, { "b", "c", "d", "a" } },
        { "backward", 3, 0, { "d", "a", "b", "c" } },
        { "in place", 1, 1, abcd },
    };
    for (const auto &c : single) {
        QStringList list = abcd;
        moveObjectAtIndex(list, c.from, c.to);
        EXPECT_EQ(list, c.result) << c.name;
    }

    const struct {
        const char *name;
        QList<qsizetype> indexes;
        qsizetype to;
        QStringList result;
    } block[] = {
        { "two forward", { 0, 1 }, 3, { "c", "a", "b", "d" } },
        { "unsorted indexes", { 3, 0 }, 2, { "b", "a", "d", "c" } },
        { "to the end", { 1, 2 }, 4, { "a", "d", "b", "c" } },
        { "to the front", { 2, 3 }, 0, { "c", "d", "a", "b" } },
        { "no indexes", {}, 2, abcd },
    };
    for (const auto &c : block) {
        QStringList list = abcd;
        moveObjectsAtIndexes(list, c.indexes, c.to);
        EXPECT_EQ(list, c.result) << c.name;
    }

    QStringList list = abcd;
    insertObjectsFromArray(list, QStringList({ "x", "y" }), 1);
    EXPECT_EQ(list, QStringList({ "a", "x", "y", "b", "c", "d" }));
    insertObjectsFromArray(list, list, 0);
    EXPECT_EQ(list.size(), 12);

    list = abcd;
    EXPECT_THROW(moveObjectAtIndex(list, 4, 0), VLException);
    EXPECT_THROW(moveObjectAtIndex(list, 0, 4), VLException);
    EXPECT_THROW(moveObjectsAtIndexes(list, { 1, 9 }, 0), VLException);
    EXPECT_THROW(insertObjectsFromArray(list, abcd, 5), VLException);
    EXPECT_EQ(list, abcd);
}

TEST(CollectionExtensions, findsTheKeyOfAValue)
{
    const QVariantMap map = { { "b", 2 }, { "a", 1 }, { "c", 2 } };
    EXPECT_EQ(containsObject(map, 2), "b");
    EXPECT_EQ(containsObject(map, 1), "a");
    EXPECT_TRUE(containsObject(map, 7).isNull());
}

TEST(CollectionExtensions, deepCopiesAreIndependentAtEveryLevel)
{
    const QVariantMap inner = { { "width", 10 } };
    const QVariantList source = { inner, QVariantList { inner }, "text" };
    QVariantList copy = deepCopy(source);
    ASSERT_EQ(copy, source);

    QVariantMap changed = copy[0].toMap();
    changed["width"] = 20;
    copy[0] = changed;
    QVariantList nested = copy[1].toList();
    nested[0] = QVariantMap { { "width", 30 } };
    copy[1] = nested;
    EXPECT_EQ(source[0].toMap()["width"], 10);
    EXPECT_EQ(source[1].toList()[0].toMap()["width"], 10);

    const QVariantMap settings = { { "columns", source } };
    const QVariantMap copied = deepCopy(settings);
    EXPECT_EQ(copied, settings);
    EXPECT_NE(copied["columns"].toList().constData(), settings["columns"].toList().constData());
}

} // namespace
