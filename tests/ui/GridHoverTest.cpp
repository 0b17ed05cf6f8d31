// The hover info popover of a grid's info column on an imported plan: it
// waits for the mouse to rest, shows the hovered task's state indicators at
// its info cell, follows the mouse to other rows and hides. The timers'
// firing is stood in for by calling their actions.
#include "GridTestTable.h"

#include "VLColumnDescription.h"
#include "VLEntryStateInfoData.h"
#include "VLScrollView.h"
#include "VLTaskColumns.h"
#include "VLTaskInfoPopover.h"
#include "VLTaskInfoView.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<VLColumnDescription> gridHoverColumn(const QString &identifier, const QString &cellClass)
{
    return VLColumnDescription::columnDescription(identifier, cellClass, false, 120, 20, 1000, 120, 0, 0, 0);
}

struct GridHoverFixture {
    GridTestPlan plan;
    VLScrollView scrollView;
    GridTestTable *grid = new GridTestTable;
    VLTaskInfoPopover &popover = VLTaskInfoPopover::sharedPopover();

    GridHoverFixture()
    {
        grid->showDocument(&plan.document);
        grid->setColumns({ gridHoverColumn(VLTaskName, QStringLiteral("VLTextGridCell")),
            gridHoverColumn(VLTaskInfo, QStringLiteral("VLTaskInfoGridCell")),
            gridHoverColumn(VLTaskDuration, QStringLiteral("VLDurationTextGridCell")) });
        scrollView.resize(500, 400);
        scrollView.setDocumentView(grid);
        scrollView.show();
        popover.setAnimates(false);
    }
    ~GridHoverFixture()
    {
        // The popover outlives the grid: leave it idle.
        popover.setCurrentInfo({}, QPointF(), QRectF(), nullptr);
    }
    QList<std::shared_ptr<VLEntryStateInfoData>> infosOfRow(qint64 row) const
    {
        auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row));
        return task ? task->entryStateInfos() : QList<std::shared_ptr<VLEntryStateInfoData>>();
    }
    // The first visible rows with and without indicators.
    QList<qint64> rowsWithInfos(bool withInfos) const
    {
        QList<qint64> rows;
        for (qint64 row = 0; row < grid->entryCount(); ++row) {
            if (grid->rectForRow(row).bottom() < grid->visibleRect().bottom()
                && infosOfRow(row).isEmpty() != withInfos)
                rows.append(row);
        }
        return rows;
    }
    void moveTo(const QPointF &point) { QTest::mouseMove(grid, point.toPoint()); }
    void moveToInfoCell(qint64 row, double dx = 0)
    {
        moveTo(grid->rectForCellAtRow(row, 1).center() + QPointF(dx, 0));
    }
};

QStringList gridHoverTexts(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos)
{
    QStringList texts;
    for (const auto &info : infos)
        texts.append(QString::number(info->type()) + QLatin1Char(':') + info->infoString());
    return texts;
}

} // namespace

TEST(GridHover, PopoverWaitsShowsTheRowsInfosFollowsAndHides)
{
    GridHoverFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const QList<qint64> rows = f.rowsWithInfos(true);
    ASSERT_GE(rows.size(), 2) << "the plan has tasks with indicators";
    auto &popover = f.popover;

    // Over the name column nothing happens.
    f.moveTo(f.grid->rectForCellAtRow(rows[0], 0).center());
    EXPECT_FALSE(f.grid->mouseInInfoTrackingArea());
    EXPECT_FALSE(popover.displayTimer()->isActive());

    // Entering the info column waits a second; each move starts it again.
    f.moveToInfoCell(rows[0]);
    EXPECT_TRUE(f.grid->mouseInInfoTrackingArea());
    EXPECT_EQ(f.grid->currentInfoColumnRowIndex(), rows[0]);
    EXPECT_TRUE(popover.displayTimer()->isActive());
    EXPECT_EQ(popover.displayTimer()->interval(), 1000);
    EXPECT_FALSE(popover.isShown());
    f.moveToInfoCell(rows[0], 3);
    EXPECT_TRUE(popover.displayTimer()->isActive()) << "a move waits again";
    EXPECT_FALSE(popover.isShown());

    // The second passes: the popover shows the row's indicators at its
    // info cell and hides ten seconds later.
    popover.onDisplayTooltip();
    EXPECT_TRUE(popover.isShown());
    EXPECT_FALSE(popover.displayTimer()->isActive());
    EXPECT_TRUE(popover.hideTimer()->isActive());
    EXPECT_EQ(popover.hideTimer()->interval(), 10000);
    EXPECT_EQ(gridHoverTexts(popover.taskInfoView()->infos()), gridHoverTexts(f.infosOfRow(rows[0])));
    EXPECT_EQ(popover.currentDisplayRect(), f.grid->rectForCellAtRow(rows[0], 1).toAlignedRect());
    EXPECT_EQ(popover.currentDisplayView(), f.grid);
    const int count = int(f.infosOfRow(rows[0]).size());
    EXPECT_EQ(popover.taskInfoView()->height(), 16 * count + 6 * (count - 1) + 8);

    // Another row: the popover moves there at once.
    f.moveToInfoCell(rows[1]);
    EXPECT_TRUE(popover.isShown());
    EXPECT_FALSE(popover.displayTimer()->isActive());
    EXPECT_TRUE(popover.hideTimer()->isActive());
    EXPECT_EQ(popover.currentDisplayRect(), f.grid->rectForCellAtRow(rows[1], 1).toAlignedRect());
    EXPECT_EQ(gridHoverTexts(popover.taskInfoView()->infos()), gridHoverTexts(f.infosOfRow(rows[1])));

    // Resting ten seconds hides it with the mouse still in place.
    popover.onHideTooltip();
    EXPECT_FALSE(popover.isShown());
    EXPECT_FALSE(popover.hideTimer()->isActive());
    EXPECT_EQ(f.grid->currentInfoColumnRowIndex(), rows[1]);
}

TEST(GridHover, LeavingTheColumnOrARowWithoutIndicatorsHides)
{
    GridHoverFixture f;
    ASSERT_TRUE(f.plan.loaded);
    const QList<qint64> rows = f.rowsWithInfos(true);
    ASSERT_FALSE(rows.isEmpty());
    auto &popover = f.popover;

    f.moveToInfoCell(rows[0]);
    popover.onDisplayTooltip();
    ASSERT_TRUE(popover.isShown());

    // Leaving the info column closes the popover at once.
    f.moveTo(f.grid->rectForCellAtRow(rows[0], 2).center());
    EXPECT_FALSE(f.grid->mouseInInfoTrackingArea());
    EXPECT_FALSE(popover.isShown());
    EXPECT_FALSE(popover.displayTimer()->isActive());
    EXPECT_FALSE(popover.hideTimer()->isActive());
    EXPECT_EQ(f.grid->currentInfoColumnRowIndex(), VLGridNotFound);
    EXPECT_EQ(popover.currentDisplayView(), nullptr);

    // A task without indicators: no popover and no timer.
    const QList<qint64> plain = f.rowsWithInfos(false);
    if (!plain.isEmpty()) {
        f.moveToInfoCell(rows[0]);
        popover.onDisplayTooltip();
        ASSERT_TRUE(popover.isShown());
        f.moveToInfoCell(plain[0]);
        EXPECT_FALSE(popover.isShown());
        EXPECT_FALSE(popover.displayTimer()->isActive());
        EXPECT_FALSE(popover.hideTimer()->isActive());
    }

    // The empty rows below the tasks have no infos to show: nothing is
    // asked for.
    const qint64 empty = f.grid->entryCount() + 1;
    f.moveToInfoCell(empty);
    EXPECT_EQ(f.grid->currentInfoColumnRowIndex(), empty);
    EXPECT_FALSE(popover.displayTimer()->isActive());
    EXPECT_FALSE(popover.isShown());
}

TEST(GridHover, InfoViewSizesItselfToItsLines)
{
    struct Case {
        int lines;
        bool withImage;
    };
    for (const Case &c : { Case { 0, false }, Case { 1, true }, Case { 3, true }, Case { 2, false } }) {
        QList<std::shared_ptr<VLEntryStateInfoData>> infos;
        for (int i = 0; i < c.lines; ++i)
            infos.append(std::make_shared<VLEntryStateInfoData>(
                c.withImage ? VLEntryStateInfoNotes : VLEntryStateInfoNone, QStringLiteral("Line %1").arg(i)));
        VLTaskInfoView view;
        view.setInfos(infos);
        const int height = c.lines == 0 ? 8 : 16 * c.lines + 6 * (c.lines - 1) + 8;
        EXPECT_EQ(view.height(), height) << c.lines;
        if (c.lines == 0)
            EXPECT_EQ(view.width(), 34);
        else
            EXPECT_GT(view.width(), 34);
        // White text (and a white image frame) on the dark popover.
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        view.render(&image);
        bool light = false;
        for (int y = 0; y < image.height() && !light; ++y)
            for (int x = 0; x < image.width() && !light; ++x)
                light = qGray(image.pixel(x, y)) > 200;
        EXPECT_EQ(light, c.lines > 0) << c.lines;
    }
}
