// The table leads its partner: the order of the reload protocol, the header
// height taken from the partner's timeline, the partner's height following
// the table's, the scale factor, the negotiated row heights and the
// selection going both ways.
#include "TableViewTestSupport.h"

#include "VLRowInfo.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PartnerFixture : TableFixture {
    RecordingPartner partner;
    PartnerFixture()
    {
        partner.resize(300, 50);
        table->setPartnerView(&partner);
        partner.calls.clear();
    }
};

} // namespace

TEST(TableViewPartner, ReloadTellsThePartnerInProtocolOrder)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    const qint64 tasks = fixture.project->visibleTasks().size();
    ASSERT_GT(tasks, 3);
    const double defaultHeight = fixture.table->scaledDefaultRowHeight();
    fixture.table->reloadData();

    QStringList expected;
    expected << QStringLiteral("willReload %1").arg(tasks);
    expected << QStringLiteral("scaledDefaultRowHeight %1").arg(defaultHeight);
    for (qint64 row = 0; row < tasks; ++row)
        expected << QStringLiteral("row %1").arg(row);
    expected << QStringLiteral("didReload");
    // Nothing else of the protocol, and the empty rows are not reported.
    QStringList protocol;
    for (const QString &call : fixture.partner.calls) {
        if (call.startsWith(QLatin1String("willReload")) || call.startsWith(QLatin1String("scaledDefault"))
            || call.startsWith(QLatin1String("row ")) || call == QLatin1String("didReload"))
            protocol << call;
    }
    EXPECT_EQ(protocol, expected);
    // The partner's answer is the table's default row height from then on.
    EXPECT_EQ(fixture.table->scaledDefaultRowHeight(), defaultHeight + 4);
}

TEST(TableViewPartner, HeaderIsAsTallAsThePartnersTimelineAndPartnerAsTallAsTheTable)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    fixture.partner.unscaledHeader = 46;
    table.timelineHeightDidChange();
    EXPECT_EQ(table.headerHeight(), 46);
    EXPECT_EQ(fixture.header()->height(), 46);
    EXPECT_EQ(table.cornerView()->height(), 46);

    // The partner hears the factor before the table takes its header height.
    table.setScaleFactor(1.5);
    ASSERT_FALSE(fixture.partner.calls.isEmpty());
    EXPECT_EQ(fixture.partner.calls.first(), QStringLiteral("setScaleFactor 1.5"));
    EXPECT_EQ(table.headerHeight(), std::floor(46 * 1.5));
    EXPECT_EQ(table.unscaledHeaderHeight(), 46);

    // Binding a configuration takes its zoom and the partner's header.
    fixture.partner.unscaledHeader = 30;
    table.setDisplayConfig(table.displayConfig());
    EXPECT_EQ(table.headerHeight(), std::floor(30 * table.scaleFactor()));
    EXPECT_EQ(table.headerHeight(), fixture.partner.scaledHeaderHeight());

    // The partner always has the table's height.
    EXPECT_EQ(fixture.partner.height(), table.height());
    table.setFrameSize(QSize(table.width(), table.height() + 120));
    EXPECT_EQ(fixture.partner.height(), table.height());

    // Without a partner the header keeps its own height.
    table.setPartnerView(nullptr);
    const double before = table.headerHeight();
    fixture.partner.unscaledHeader = 80;
    table.timelineHeightDidChange();
    EXPECT_EQ(table.headerHeight(), before);
}

TEST(TableViewPartner, ScaleFactorCases)
{
    struct Case {
        double factor;
        bool reloads;
    };
    // The same factor again changes nothing; 1 is exact; others floor.
    const Case cases[] = { { 1, false }, { 2, true }, { 1.25, true }, { 1, true } };
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    const double header = table.unscaledHeaderHeight();
    const double indikator = table.unscaledIndikatorWidth();
    const double defaultRow = double(table.defaultRowHeight());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.factor);
        const int reloads = fixture.table->reloadCount;
        table.setScaleFactor(c.factor);
        EXPECT_EQ(fixture.table->reloadCount - reloads, c.reloads ? 1 : 0);
        EXPECT_EQ(table.headerHeight(), c.factor == 1 ? header : std::floor(header * c.factor));
        EXPECT_EQ(table.indikatorWidth(), c.factor == 1 ? indikator : std::floor(indikator * c.factor));
        EXPECT_EQ(table.scaledDefaultRowHeight(), c.factor == 1 ? defaultRow : std::floor(defaultRow * c.factor));
    }
}

TEST(TableViewPartner, ScaleFactorEqualToTheCurrentKeepsTheEdit)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.startEditAtRow(1);
    ASSERT_TRUE(table.isEditing());
    table.setScaleFactor(table.scaleFactor());
    EXPECT_TRUE(table.isEditing());
    table.setScaleFactor(2);
    EXPECT_FALSE(table.isEditing());
}

TEST(TableViewPartner, UserRowHeightsAreNegotiated)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    const qint64 row = 2;
    const VLRowInfo &info = *table.rowInfoForRow(row);
    const double minimum = table.getMinimunRowHeight(row);
    ASSERT_GT(minimum, 4);

    struct Case {
        const char *name;
        double height;
        bool ignoreConstraints;
        double extra; // what the partner adds to the unscaled height
        double expectedUnscaled;
    };
    const double minRow = double(info.minRowHeight());
    const Case cases[] = {
        { "below the minimum is raised", minimum - 4, false, 0, std::max(minimum, minRow) },
        { "the partner's answer counts", minimum + 10, false, 6, minimum + 16 },
        { "ignoring constraints still keeps minRowHeight", 2, true, 0, std::max(2.0, minRow) },
        { "a plain taller row", minimum + 30, false, 0, minimum + 30 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.partner.extraHeight = c.extra;
        fixture.partner.calls.clear();
        const double oldScaled = double(info.scaledRowHeight());
        const double oldUnscaled = double(info.rowHeight());
        table.setScaledCustomRowHeight(c.height, row, c.ignoreConstraints);
        EXPECT_EQ(double(info.rowHeight()), c.expectedUnscaled);
        EXPECT_EQ(double(info.customRowHeight()), c.expectedUnscaled);
        EXPECT_EQ(double(info.scaledRowHeight()), std::ceil(c.expectedUnscaled));
        const QStringList changed = fixture.partner.calls.filter(QRegularExpression(QStringLiteral("^heightChanged")));
        if (double(info.scaledRowHeight()) == oldScaled) {
            EXPECT_TRUE(changed.isEmpty());
        } else {
            ASSERT_EQ(changed.size(), 1);
            EXPECT_EQ(changed.first(), QStringLiteral("heightChanged %1 %2 %3 %4")
                                           .arg(oldUnscaled)
                                           .arg(c.expectedUnscaled)
                                           .arg(double(info.scaledRowHeight()) - oldScaled)
                                           .arg(row));
        }
    }
}

TEST(TableViewPartner, HeightsOfEmptyOrMissingRowsChangeNothing)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    const qint64 emptyRow = table.entryCount() + 3;
    const quint32 before = table.rowInfoForRow(emptyRow)->rowHeight();
    for (const qint64 row : { emptyRow, table.rowCount(), table.rowCount() + 50 }) {
        table.setScaledCustomRowHeight(80, row, false);
        table.setScaledRowHeight(80, row, false);
    }
    EXPECT_EQ(table.rowInfoForRow(emptyRow)->rowHeight(), before);
    EXPECT_TRUE(fixture.partner.calls.isEmpty()) << fixture.partner.calls.join(QLatin1Char('|')).toStdString();
}

TEST(TableViewPartner, FittingRowsTellsThePartnerOnlyWhenRowsChange)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.fitRowHeights();
    fixture.partner.calls.clear();
    // Rows that already fit: nothing.
    table.fitRowHeights();
    EXPECT_TRUE(fixture.partner.calls.isEmpty());

    table.setScaledCustomRowHeight(table.getRowHeight(1) + 40, 1, false);
    fixture.partner.calls.clear();
    table.fitRowHeights();
    EXPECT_EQ(fixture.partner.calls.filter(QRegularExpression(QStringLiteral("^heightDidChange"))),
        QStringList({ QStringLiteral("heightDidChange 0 0"), QStringLiteral("heightDidChange 0 0") }));
    EXPECT_EQ(table.rowInfoForRow(1)->customRowHeight(), 0u);
    // The entry lost its custom height with undo.
    EXPECT_TRUE(fixture.undoManager().canUndo());
}

TEST(TableViewPartner, SelectionFollowsThePartner)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.selectCellAtRow(1, 1, false);

    fixture.partner.focused = 3;
    table.partnerViewSelectionMovedFromRect(QRectF(), QRectF());
    EXPECT_EQ(table.focusedRow(), 3);
    EXPECT_EQ(table.selectedEntries(), VLGridIndexSet({ 3 }));
    EXPECT_TRUE(table.selectedCells().empty());
    EXPECT_EQ(table.displayConfig()->focusedRow(), 3);

    // A row the table does not have leaves nothing selected.
    fixture.partner.focused = table.rowCount() + 10;
    table.partnerViewSelectionMovedFromRect(QRectF(), QRectF());
    EXPECT_EQ(table.focusedRow(), -1);
    EXPECT_TRUE(table.selectedEntries().empty());

    // Unselect-all from the partner is not told back to it.
    table.selectRow(2, false);
    fixture.partner.calls.clear();
    table.partnerViewUnselectAll();
    EXPECT_TRUE(table.selectedRows().empty());
    EXPECT_EQ(fixture.partner.calls.filter(QStringLiteral("didUnselectAll")).size(), 0);
    EXPECT_TRUE(table.displayConfig()->selectedRows().empty());
}

TEST(TableViewPartner, AnotherActiveViewUnselectsButThePartnerDoesNot)
{
    PartnerFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    TestTableView &table = *fixture.table;
    table.selectRow(2, false);
    EXPECT_TRUE(table.willChangeActiveView(nullptr));
    EXPECT_TRUE(table.willChangeActiveView(&fixture.partner));
    EXPECT_EQ(table.selectedRows(), VLGridIndexSet({ 2 }));
    QWidget other;
    fixture.partner.calls.clear();
    EXPECT_TRUE(table.willChangeActiveView(&other));
    EXPECT_TRUE(table.selectedRows().empty());
    EXPECT_TRUE(fixture.partner.calls.contains(QStringLiteral("didUnselectAll")));
}

TEST(TableViewPartner, APartnerThatIsDestroyedIsForgotten)
{
    TableFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    auto partner = std::make_unique<RecordingPartner>();
    fixture.table->setPartnerView(partner.get());
    partner.reset();
    EXPECT_EQ(fixture.table->partnerView(), nullptr);
    fixture.table->reloadData();
    fixture.table->selectRow(1, false);
    fixture.table->unselectAll();
}
