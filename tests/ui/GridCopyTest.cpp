// Copy of a grid's selection to the clipboard on an imported plan: rows by
// their tasks' identifiers, columns and cells as archived entry records read
// back from the clipboard, each with its tab-separated text.
#include "GridTestTable.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnDescription.h"
#include "VLColumnPasteboardData.h"
#include "VLCopiedEntries.h"
#include "VLEntryPasteboardData.h"
#include "VLTaskColumns.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace {

// A grid that, as an assignment table does, refuses some rows to the
// clipboard.
class GridCopyTestGrid : public GridTestTable
{
public:
    QSet<qint64> refusedRows;
    bool shouldWriteToPasteboard(VLEntry *, qint64 row) const override { return !refusedRows.contains(row); }
};

std::shared_ptr<VLColumnDescription> gridCopyColumn(const QString &identifier, const QString &cellClass)
{
    return VLColumnDescription::columnDescription(identifier, cellClass, false, 120, 20, 1000, 120, 0, 0, 0);
}

struct GridCopyFixture {
    GridTestPlan plan;
    GridCopyTestGrid grid;

    GridCopyFixture()
    {
        grid.showDocument(&plan.document);
        // Name with disclosure, duration, start.
        grid.setColumns({ gridCopyColumn(VLTaskNameForDisclosure, QStringLiteral("VLDisclosureTextGridCell")),
            gridCopyColumn(VLTaskDuration, QStringLiteral("VLDurationTextGridCell")),
            gridCopyColumn(VLTaskStart, QStringLiteral("VLTextGridCell")) });
    }
    VLEntry *entry(qint64 row) const { return grid.entryAtIndex(row); }
    QString text(qint64 row, const QString &column) const { return entry(row)->stringValueForColumn(column, {}); }
    qint64 cell(qint64 row, qint64 column) const { return grid.cellIndexForRow(row, column); }
};

const QMimeData *gridCopyClipboard()
{
    return QGuiApplication::clipboard()->mimeData();
}

QString gridCopyText(const QString &type)
{
    return QString::fromUtf8(gridCopyClipboard()->data(type));
}

// The archived entry records under the type, read back as a paste would.
QList<std::shared_ptr<VLEntryPasteboardData>> gridCopyRecords(const QString &type)
{
    VLArchiveClassRegistry classes;
    classes.registerClass<VLEntryPasteboardData>(QStringLiteral("VLEntryPasteboardData"));
    classes.registerClass<VLColumnPasteboardData>(QStringLiteral("VLColumnPasteboardData"));
    VLArchiveDecoder decoder(gridCopyClipboard()->data(type));
    decoder.setClassRegistry(&classes);
    const QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
    decoder.finishDecoding();
    QList<std::shared_ptr<VLEntryPasteboardData>> records;
    for (const QVariant &item : root.toList())
        records.append(VLCoding::fromVariant<VLEntryPasteboardData>(item));
    return records;
}

QList<VLEntry *> gridCopyListedEntries()
{
    QList<VLEntry *> entries;
    for (const auto &entry : VLCopiedEntries::entries())
        entries.append(entry.get());
    return entries;
}

} // namespace

TEST(GridCopy, RowsGoAsIdentifiersWithTheirText)
{
    GridCopyFixture f;
    ASSERT_TRUE(f.plan.loaded);
    ASSERT_GT(f.grid.entryCount(), 5);
    ASSERT_EQ(f.text(2, VLTaskName), QStringLiteral("Third task"));

    f.grid.selectRows({ 2, 5, f.grid.entryCount() + 3 });
    f.grid.writeEntryValuesToPasteboard();

    const QMimeData *data = gridCopyClipboard();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(),
        (QStringList { VLEntryMovingPBoardType, VLTabularTextPBoardType, VLStringPBoardType }));
    // "<project GUID>|<task ID>", one a line; the empty row adds nothing.
    const QString ids = gridCopyText(VLEntryMovingPBoardType);
    EXPECT_EQ(ids, f.entry(2)->pasteboardIdentifier() + QLatin1Char('\n') + f.entry(5)->pasteboardIdentifier());
    EXPECT_TRUE(ids.startsWith(f.plan.project->guid() + QLatin1Char('|')));

    // The name column with disclosure is copied as the plain name.
    const auto line = [&](qint64 row) {
        return f.text(row, VLTaskName) + QLatin1Char('\t') + f.text(row, VLTaskDuration) + QLatin1Char('\t')
            + f.text(row, VLTaskStart) + QLatin1Char('\n');
    };
    EXPECT_TRUE(line(2).startsWith(QStringLiteral("Third task\t")));
    EXPECT_FALSE(f.text(2, VLTaskDuration).isEmpty());
    EXPECT_EQ(gridCopyText(VLTabularTextPBoardType), line(2) + line(5));
    EXPECT_EQ(data->text(), line(2) + line(5));
    EXPECT_EQ(gridCopyListedEntries(), (QList<VLEntry *> { f.entry(2), f.entry(5) }));
    EXPECT_EQ(f.grid.tabSeparatedStringForRow(2) + QLatin1Char('\n'), line(2));
    EXPECT_EQ(f.grid.tabSeparatedStringForRow(f.grid.entryCount() + 1), QString());

    // A row the grid refuses stays out of the identifiers and the text.
    f.grid.refusedRows = { 5 };
    f.grid.writeEntryValuesToPasteboard();
    EXPECT_EQ(gridCopyText(VLEntryMovingPBoardType), f.entry(2)->pasteboardIdentifier());
    EXPECT_EQ(gridCopyText(VLStringPBoardType), line(2));
    EXPECT_EQ(gridCopyListedEntries(), (QList<VLEntry *> { f.entry(2) }));
}

TEST(GridCopy, ColumnsGoAsRecordsOfEveryEntry)
{
    GridCopyFixture f;
    ASSERT_TRUE(f.plan.loaded);
    f.grid.refusedRows = { 1 }; // column copies do not ask
    f.grid.selectCols({ 0, 1 });
    f.grid.writeEntryValuesToPasteboard();

    EXPECT_EQ(gridCopyClipboard()->formats(),
        (QStringList { VLGridColumnValuesPBoardType, VLTabularTextPBoardType, VLStringPBoardType }));
    const auto records = gridCopyRecords(VLGridColumnValuesPBoardType);
    ASSERT_EQ(records.size(), f.grid.entryCount());
    QString expected;
    for (qint64 row = 0; row < f.grid.entryCount(); ++row) {
        const auto &record = records.at(row);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->entryType(), VLEntryTypeTask);
        ASSERT_EQ(record->columnData().size(), 2);
        EXPECT_EQ(record->columnData().at(0)->columnIdentifier(), VLTaskName);
        EXPECT_EQ(record->columnData().at(0)->value(), f.entry(row)->valueForColumn(VLTaskName));
        EXPECT_EQ(record->columnData().at(1)->columnIdentifier(), VLTaskDuration);
        EXPECT_EQ(record->columnData().at(1)->value(), f.entry(row)->valueForColumn(VLTaskDuration));
        expected += f.text(row, VLTaskName) + QLatin1Char('\t') + f.text(row, VLTaskDuration) + QLatin1Char('\n');
    }
    EXPECT_EQ(records.at(0)->columnData().at(0)->value().toString(), QStringLiteral("First Task"));
    EXPECT_EQ(gridCopyText(VLTabularTextPBoardType), expected);
    EXPECT_EQ(gridCopyText(VLStringPBoardType), expected);
    EXPECT_EQ(gridCopyListedEntries().size(), f.grid.entryCount());
}

TEST(GridCopy, CellsCoverTheirRectangleWithEmptyFields)
{
    GridCopyFixture f;
    ASSERT_TRUE(f.plan.loaded);
    // Rows 1 and 2, columns 1 and 2, without (2, 2).
    f.grid.selectCells({ f.cell(1, 1), f.cell(1, 2), f.cell(2, 1) });
    f.grid.writeEntryValuesToPasteboard();

    EXPECT_EQ(gridCopyClipboard()->formats(),
        (QStringList { VLGridCellValuesPBoardType, VLTabularTextPBoardType, VLStringPBoardType }));
    EXPECT_EQ(gridCopyText(VLTabularTextPBoardType),
        f.text(1, VLTaskDuration) + QLatin1Char('\t') + f.text(1, VLTaskStart) + QLatin1Char('\n')
            + f.text(2, VLTaskDuration) + QStringLiteral("\t\n"));
    const auto records = gridCopyRecords(VLGridCellValuesPBoardType);
    ASSERT_EQ(records.size(), 2);
    ASSERT_EQ(records.at(0)->columnData().size(), 2);
    EXPECT_EQ(records.at(0)->columnData().at(1)->columnIdentifier(), VLTaskStart);
    EXPECT_EQ(records.at(0)->columnData().at(1)->value(), f.entry(1)->valueForColumn(VLTaskStart));
    ASSERT_EQ(records.at(1)->columnData().size(), 1);
    EXPECT_EQ(records.at(1)->columnData().at(0)->columnIdentifier(), VLTaskDuration);
    EXPECT_EQ(gridCopyListedEntries(), (QList<VLEntry *> { f.entry(1), f.entry(2) }));

    // (row 1, column 2) and (row 3, column 1): the text spans rows 1 to 3
    // and columns 1 to 2, so both cells keep their text.
    f.grid.selectCells({ f.cell(1, 2), f.cell(3, 1) });
    f.grid.writeEntryValuesToPasteboard();
    EXPECT_EQ(gridCopyText(VLStringPBoardType),
        QStringLiteral("\t") + f.text(1, VLTaskStart) + QStringLiteral("\n\t\n") + f.text(3, VLTaskDuration)
            + QStringLiteral("\t\n"));
    const auto apart = gridCopyRecords(VLGridCellValuesPBoardType);
    ASSERT_EQ(apart.size(), 2);
    EXPECT_EQ(apart.at(0)->columnData().at(0)->columnIdentifier(), VLTaskStart);
    EXPECT_EQ(apart.at(1)->columnData().at(0)->columnIdentifier(), VLTaskDuration);

    // A full rectangle, rows 0 to 1 and columns 1 to 2.
    f.grid.selectCells({ f.cell(0, 1), f.cell(0, 2), f.cell(1, 1), f.cell(1, 2) });
    EXPECT_EQ(f.grid.tabSeparatedStringForSelectedEntries(),
        f.text(0, VLTaskDuration) + QLatin1Char('\t') + f.text(0, VLTaskStart) + QLatin1Char('\n')
            + f.text(1, VLTaskDuration) + QLatin1Char('\t') + f.text(1, VLTaskStart) + QLatin1Char('\n'));

    // Cells of the empty rows only: nothing is copied but the clipboard is
    // written.
    const qint64 empty = f.grid.entryCount() + 2;
    f.grid.selectCells({ f.cell(empty, 0) });
    f.grid.writeEntryValuesToPasteboard();
    EXPECT_TRUE(gridCopyRecords(VLGridCellValuesPBoardType).isEmpty());
    EXPECT_EQ(gridCopyText(VLStringPBoardType), QString());
}

TEST(GridCopy, NothingSelectedKeepsTheClipboardAndEmptiesTheList)
{
    GridCopyFixture f;
    ASSERT_TRUE(f.plan.loaded);
    f.grid.selectRows({ 1 });
    f.grid.writeEntryValuesToPasteboard();
    ASSERT_EQ(gridCopyListedEntries().size(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

    f.grid.selectRows({});
    f.grid.writeEntryValuesToPasteboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(gridCopyListedEntries().isEmpty());
    EXPECT_EQ(f.grid.tabSeparatedStringForSelectedEntries(), QString());
}

TEST(GridCopy, ColumnNamesForCopy)
{
    EXPECT_EQ(VLGridView::columnNameForCopyAndPaste(VLTaskNameForDisclosure), VLTaskName);
    EXPECT_EQ(VLGridView::columnNameForCopyAndPaste(VLTaskDuration), VLTaskDuration);
    EXPECT_EQ(VLGridView::columnNameForCopyAndPaste(QString()), QString());
}
