// Objects found by UID while a file is read: small UIDs by index, any other
// by hash, the first object of a UID kept.
#include "VLUIDTable.h"

#include <gtest/gtest.h>

#include <limits>

TEST(UIDTableTest, FindsWhatItHoldsWhereverTheUIDLies)
{
    int objects[6] = {};
    VLUIDTable<int> table;
    const quint64 huge = std::numeric_limits<quint64>::max();
    // A far UID first goes to the hash; the list later grows past it.
    EXPECT_TRUE(table.insertIfAbsent(3000, &objects[0]));
    EXPECT_TRUE(table.insertIfAbsent(0, &objects[1]));
    EXPECT_TRUE(table.insertIfAbsent(huge, &objects[2]));
    for (quint64 uid = 1; uid < 2500; ++uid)
        ASSERT_TRUE(table.insertIfAbsent(uid, &objects[3]));
    EXPECT_EQ(table.value(3000), &objects[0]);
    EXPECT_EQ(table.value(0), &objects[1]);
    EXPECT_EQ(table.value(huge), &objects[2]);
    EXPECT_EQ(table.value(2499), &objects[3]);
    EXPECT_EQ(table.value(2500), nullptr);
    EXPECT_EQ(table.value(huge - 1), nullptr);
    // The first object of a UID stays; nothing null is held.
    EXPECT_FALSE(table.insertIfAbsent(3000, &objects[4]));
    EXPECT_FALSE(table.insertIfAbsent(7, &objects[4]));
    EXPECT_FALSE(table.insertIfAbsent(5000, nullptr));
    EXPECT_EQ(table.value(3000), &objects[0]);
    EXPECT_FALSE(table.contains(5000));
    EXPECT_EQ(table.size(), 2502);
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.value(0), nullptr);
    EXPECT_EQ(table.value(3000), nullptr);
}
