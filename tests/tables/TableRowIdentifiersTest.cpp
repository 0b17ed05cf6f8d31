// The identifiers of copied or dragged rows as the tables read them back
// from the clipboard: the lines of a copy, or the list of items a drag
// writes. Text read as a drag's list must not make a list of the count its
// first bytes spell (a paste of copied rows asked for gigabytes).
#include "VLTaskTableShared.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <gtest/gtest.h>

TEST(TableRowIdentifiers, CopiedLinesAndDraggedItemsReadBackAlike)
{
    const QStringList expected { QStringLiteral("f3a9|1"), QStringLiteral("f3a9|2") };
    // A copy: one identifier a line.
    EXPECT_EQ(VLEntryTables::rowIdentifiers("f3a9|1\nf3a9|2\n"), expected);

    // A drag: its items as a serialized list.
    QByteArray dragged;
    {
        QDataStream stream(&dragged, QIODevice::WriteOnly);
        stream << QList<QByteArray> { "f3a9|1", "f3a9|2" };
    }
    EXPECT_EQ(VLEntryTables::rowIdentifiers(dragged), expected);

    struct Case {
        const char *name;
        QByteArray data;
        qsizetype count; // of the names read
        QString last;
    };
    const Case cases[] = {
        // Lines whose first four bytes spell some two thousand million.
        { "copied lines", QByteArray("\x7f\xff\xff\xff" "a|1\nb|2"), 2, QStringLiteral("b|2") },
        // A list that ends before its items: read as text, one line.
        { "a list cut short", QByteArray("\x00\x00\x00\x03\x00\x00\x00\x01" "a", 9), 1, QString() },
        { "nothing", QByteArray(), 0, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList names = VLEntryTables::rowIdentifiers(c.data);
        ASSERT_EQ(names.size(), c.count);
        if (!c.last.isEmpty())
            EXPECT_EQ(names.constLast(), c.last);
        // No copied entry has such identifiers.
        EXPECT_TRUE(VLEntryTables::copiedEntriesForIdentifiers(c.data).isEmpty());
    }
}
