// The resource table on a real plan: its rows are the plan's resources, it
// makes work, material and cost resources, keeps pasted names unique, and
// takes people dropped as vCards, asking once about names the plan has.
#include "TaskTableTestPlan.h"

#include "VLImportExportOptions.h"
#include "VLRowInfo.h"

#include <QtCore/QMimeData>

#include <gtest/gtest.h>

TEST(ResourceTable, RowsAreTheVisibleResourcesThenTheEmptyRows)
{
    ResourceTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    QStringList visible;
    for (const auto &resource : f.project->visibleResources())
        visible.append(resource->name());
    EXPECT_EQ(f.rowNames(), visible);
    EXPECT_TRUE(visible.contains(QStringLiteral("First Resource")));
    EXPECT_EQ(f.table->rowCount(), visible.size() + VLGridView::emptyRowCount);
    for (qint64 row = 0; row < f.table->rowCount(); ++row) {
        EXPECT_FALSE(f.table->rowInfoForRow(row)->isBarViewVisible());
        EXPECT_EQ(f.table->rowInfoForRow(row)->rowIndex(), quint64(row));
    }
}

TEST(ResourceTable, NewResourcesOfEachKindGoToTheInsertRow)
{
    struct Case {
        const char *action;
        int tag;
        // Selected row, -1 for none.
        qint64 selected;
        VLResourceKind kind;
        // The row the resource goes to; -1: the first empty row.
        qint64 expectedRow;
    };
    const Case cases[] = {
        { "createNewWorkResource", 0, -1, VLResourceKind::Work, -1 },
        { "createNewCostResource", 0, -1, VLResourceKind::Cost, -1 },
        { "createNewMaterialResource", 1, 1, VLResourceKind::Material, 2 },
        { "createNewWorkResource", 0, 1, VLResourceKind::Work, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.action)).arg(c.tag).arg(c.selected).toStdString());
        ResourceTableTestPlan f;
        ASSERT_TRUE(f.loaded);
        const QStringList before = f.rowNames();
        f.table->unselectAll();
        if (c.selected >= 0)
            f.table->selectRow(c.selected, false);
        EXPECT_TRUE(f.table->performAction(QString::fromLatin1(c.action), c.tag));
        const qint64 row = c.expectedRow < 0 ? before.size() : c.expectedRow;
        ASSERT_EQ(f.rowNames().size(), before.size() + 1);
        ASSERT_NE(f.table->resourceAtRow(row), nullptr);
        EXPECT_EQ(f.table->resourceAtRow(row)->resourceType(), c.kind);
        EXPECT_TRUE(f.table->isEditing());
        f.table->abortEditing();
        f.undo();
        EXPECT_EQ(f.rowNames(), before);
    }
}

// A pasted name that another resource has becomes a unique one; cells pasted
// into the empty rows below the resources first fill the gap.
TEST(ResourceTable, PastedNamesStayUniqueAndFillTheGapBelowTheResources)
{
    ResourceTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    const QStringList before = f.rowNames();
    const qint64 nameColumn = f.column(VLResourceName);
    ASSERT_NE(nameColumn, VLGridNotFound);
    const qint64 first = f.rowOfResource(QStringLiteral("First Resource"));
    const qint64 second = f.rowOfResource(QStringLiteral("Second Resource"));
    f.table->unselectAll();
    f.table->selectCellAtRow(first, nameColumn, false);
    f.table->performAction(QStringLiteral("copy"), 0);

    f.table->unselectAll();
    f.table->selectCellAtRow(second, nameColumn, false);
    f.table->performAction(QStringLiteral("paste"), 0);
    const QString renamed = f.table->resourceAtRow(second)->name();
    EXPECT_NE(renamed, QStringLiteral("Second Resource"));
    EXPECT_NE(renamed, QStringLiteral("First Resource"));
    EXPECT_TRUE(renamed.startsWith(QStringLiteral("First Resource")));
    EXPECT_EQ(f.rowNames().count(renamed), 1);
    f.undo();
    EXPECT_EQ(f.rowNames(), before);

    // Three rows below the last resource: four new work resources, the last
    // taking the pasted name.
    const qint64 gapRow = f.table->entryCount() + 3;
    f.table->unselectAll();
    f.table->selectCellAtRow(gapRow, nameColumn, false);
    f.table->performAction(QStringLiteral("paste"), 0);
    ASSERT_EQ(f.rowNames().size(), before.size() + 4);
    EXPECT_TRUE(f.table->resourceAtRow(gapRow)->name().startsWith(QStringLiteral("First Resource")));
    for (qint64 row = before.size(); row <= gapRow; ++row)
        EXPECT_EQ(f.table->resourceAtRow(row)->resourceType(), VLResourceKind::Work);
    f.undo();
    EXPECT_EQ(f.rowNames(), before);
}

TEST(ResourceTable, TabSeparatedLinesBecomeResourcesWithUniqueNames)
{
    ResourceTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    const QStringList before = f.rowNames();
    QVariantMap options;
    options.insert(VLMappingInfoFieldMappingListKey, QVariantList({ VLResourceName }));
    options.insert(VLMappingInfoTextDelimiterKey, QStringLiteral("\t"));
    options.insert(VLMappingInfoIsPasteKey, true);
    f.table->unselectAll();
    f.table->peformPasteOfTabularData(QStringLiteral("Carpenter\nFirst Resource\nPainter\n"), options);
    ASSERT_EQ(f.rowNames().size(), before.size() + 3);
    const QStringList added = f.rowNames().mid(before.size());
    EXPECT_EQ(added.at(0), QStringLiteral("Carpenter"));
    EXPECT_NE(added.at(1), QStringLiteral("First Resource"));
    EXPECT_EQ(added.at(2), QStringLiteral("Painter"));
    EXPECT_EQ(f.rowNames().removeDuplicates(), 0);
    f.undo();
    EXPECT_EQ(f.rowNames(), before);
}

// People dropped from an address book: names the plan has already are asked
// about once for all of them.
TEST(ResourceTable, VCardDropsAddPeopleAndAskAboutNamesTakenOnce)
{
    const QString cards = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Resource;First;;;\r\nFN:Someone Else\r\n"
                                         "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Lovelace;Ada;;;\r\n"
                                         "EMAIL;type=INTERNET:ada@example.org\r\nEND:VCARD\r\n"
                                         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Babbage;Charles;;;\r\nEND:VCARD\r\n");
    struct Case {
        const char *name;
        bool messages;
        // The user's answer: -1 refuses (cancels).
        int answer;
        QStringList added;
        bool warning;
    };
    const Case cases[] = {
        { "first option keeps only new people", true, 0,
            { QStringLiteral("Ada Lovelace"), QStringLiteral("Charles Babbage") }, false },
        { "second option adds everybody", true, 1,
            { QStringLiteral("*"), QStringLiteral("Ada Lovelace"), QStringLiteral("Charles Babbage") }, false },
        { "cancelling adds nobody", true, -1, {}, false },
        { "without messages the new people come and a warning is left", false, 0,
            { QStringLiteral("Ada Lovelace"), QStringLiteral("Charles Babbage") }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResourceTableTestPlan f;
        ASSERT_TRUE(f.loaded);
        f.project->options().setShowShedulingMessages(c.messages);
        if (c.answer < 0)
            f.user.enqueueRefusal();
        else
            f.user.enqueueAnswer(c.answer);
        const QStringList before = f.rowNames();
        QMimeData data;
        data.setData(VLVCardPBoardType, cards.toUtf8());
        Qt::DropAction operation = Qt::MoveAction;
        EXPECT_EQ(f.table->acceptDrop(VLVCardPBoardType, &data, false, operation, f.table->entryCount()),
            VLTableDropMark::InsertionLine);
        EXPECT_EQ(operation, Qt::CopyAction);
        EXPECT_TRUE(f.table->performDrop(VLVCardPBoardType, &data, false, true, f.table->entryCount()));
        EXPECT_EQ(f.user.questions().size(), c.messages ? 1 : 0);
        if (c.messages) {
            EXPECT_EQ(f.user.questions().first().messageType, 10);
            EXPECT_TRUE(f.user.questions().first().message.contains(QStringLiteral("First Resource")));
        }
        const QStringList added = f.rowNames().mid(before.size());
        ASSERT_EQ(added.size(), c.added.size());
        for (qsizetype i = 0; i < added.size(); ++i) {
            if (c.added.at(i) != QLatin1String("*")) {
                EXPECT_EQ(added.at(i), c.added.at(i));
            }
        }
        EXPECT_EQ(f.rowNames().removeDuplicates(), 0);
        EXPECT_EQ(!f.project->lastWarningMessage().isEmpty(), c.warning);
    }

    // Text without a card drops nothing.
    ResourceTableTestPlan f;
    ASSERT_TRUE(f.loaded);
    QMimeData data;
    data.setData(VLVCardPBoardType, QByteArrayLiteral("FN:Nobody\r\n"));
    EXPECT_FALSE(f.table->performDrop(VLVCardPBoardType, &data, false, true, f.table->entryCount()));
}
