// The Gantt bar view beside its task table on sample.xml, offscreen: bars in
// the table's rows after a reload, links between shown bars, bars that follow
// a recalculation and its undo, rows that move with a changed row height, a
// bar scrolled into view a third from the left, the row selection under a
// right click and a menu command undone in one step, the outline of the
// selection, the paint of bars where they are, and the display
// configuration's switches.

#include "BarViewTestSupport.h"
#include "VLBarGeometry.h"
#include "VLBarLayout.h"
#include "VLDrawingRecord.h"
#include "VLClipView.h"
#include "VLLink.h"
#include "VLMiniToolbarView.h"
#include "VLResource.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtWidgets/QAbstractButton>

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString barViewTestSample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");

class BarViewTest : public ::testing::Test
{
protected:
    BarViewTestWindow w;

    void SetUp() override
    {
        if (!QFileInfo::exists(barViewTestSample))
            GTEST_SKIP() << "no ../shared corpus (sample.xml) here";
        QString failure;
        ASSERT_TRUE(w.openFile(barViewTestSample, VLTaskGanttViewName, &failure)) << failure.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        ASSERT_GT(w.table->entryCount(), 10);
    }

    qint64 row(const char *name) const
    {
        const qint64 found = w.rowOfTaskNamed(QString::fromLatin1(name));
        EXPECT_GE(found, 0) << name;
        return found;
    }

    int linkCount() const { return int(w.project.links().size()); }
};

TEST_F(BarViewTest, BarsLieInTheTableRowsAndLinksJoinShownBars)
{
    // The header heights of chart and table agree, so rows line up.
    EXPECT_DOUBLE_EQ(w.table->headerHeight(), w.bars->scaledHeaderHeight());
    for (qint64 r = 0; r < w.table->entryCount(); ++r) {
        SCOPED_TRACE(r);
        VLTask *task = w.bars->taskAtRow(r);
        ASSERT_NE(task, nullptr);
        const QRectF bar = w.bars->rectForTaskAtRow(r);
        const QRectF rowRect = w.table->rectForRow(r);
        if (task->isNull())
            continue;
        EXPECT_GE(bar.top(), rowRect.top());
        EXPECT_LE(bar.bottom(), rowRect.bottom() + 1);
        EXPECT_GE(bar.width(), 1);
        EXPECT_EQ(w.bars->rowOfTask(task), r);
    }
    // A milestone is one point wide at its date.
    const VLTask *milestone = w.bars->taskAtRow(row("Third task"));
    if (milestone && milestone->start() == milestone->finish()) {
        EXPECT_DOUBLE_EQ(w.bars->rectForTaskAtRow(row("Third task")).width(), 1);
    }

    // Every link between two shown bars has a frame around both, and the
    // links come ordered by the tops of their frames.
    const QList<VLLink *> links = w.bars->linksInRect(QRectF(QPointF(0, 0), w.bars->canvasSize()));
    EXPECT_FALSE(links.isEmpty());
    for (int i = 0; i < links.size(); ++i) {
        const VLLink *link = links[i];
        EXPECT_TRUE(w.bars->linkRectsOf(link).frame.contains(w.bars->barRectsOf(link->predecessor()).barRect.center()));
        EXPECT_TRUE(w.bars->linkRectsOf(link).frame.contains(w.bars->barRectsOf(link->successor()).barRect.center()));
        if (i > 0) {
            EXPECT_LE(w.bars->linkRectsOf(links[i - 1]).frame.y(), w.bars->linkRectsOf(link).frame.y());
        }
    }
    // A band between the rows of a link's ends finds it too.
    const VLLink *first = links.front();
    const double top = std::min(w.bars->barRectsOf(first->predecessor()).rowRect.bottom(), w.bars->barRectsOf(first->successor()).rowRect.bottom());
    EXPECT_TRUE(w.bars->linksInRect(QRectF(0, top - 1, w.bars->canvasSize().width(), 2)).contains(first));
}

TEST_F(BarViewTest, OnlyRowsThatShowOrAreAskedForAreLaidOut)
{
    // A chart a few rows high: the last rows are neither painted nor asked for.
    w.window->resize(900, 160);
    QApplication::processEvents();
    const qint64 last = row("Related Task 6b");
    const QRectF before = w.bars->rectForTaskAtRow(last);
    ASSERT_GT(w.table->rectForRow(last).top(), w.bars->visibleCanvasRect().bottom());

    // The plan changes; the repaint lays out the rows that show, the last
    // task keeps its old rectangle until it is asked for.
    w.project.moveTasksAtRowsByDays({ last }, 5);
    w.bars->repaint();
    EXPECT_EQ(w.bars->barRectsOf(w.bars->taskAtRow(last)).barRect, before);
    EXPECT_GT(w.bars->rectForTaskAtRow(last).x(), before.x());
}

TEST_F(BarViewTest, BarsFollowARecalculationAndItsUndo)
{
    const qint64 predecessorRow = row("Related Task 1a");
    const qint64 successorRow = row("Related Task 1b");
    const QRectF before = w.bars->rectForTaskAtRow(predecessorRow);
    const QRectF successorBefore = w.bars->rectForTaskAtRow(successorRow);

    w.project.moveTasksAtRowsByDays({ predecessorRow }, 3);
    const QRectF after = w.bars->rectForTaskAtRow(predecessorRow);
    EXPECT_GT(after.x(), before.x() + 1);
    EXPECT_DOUBLE_EQ(after.y(), before.y());
    // The finish-to-start successor was pushed along.
    EXPECT_GT(w.bars->rectForTaskAtRow(successorRow).x(), successorBefore.x());

    w.document.undoManager().undo();
    EXPECT_EQ(w.bars->rectForTaskAtRow(predecessorRow), before);
    EXPECT_EQ(w.bars->rectForTaskAtRow(successorRow), successorBefore);
}

TEST_F(BarViewTest, ARowHeightChangeMovesTheBarsBelowByTheSameAmount)
{
    const qint64 changed = row("Recurring Task");
    const qint64 below = row("Related Task 2b");
    const qint64 above = row("Second Task");
    const QRectF barBelow = w.bars->rectForTaskAtRow(below);
    const QRectF trackingBelow = w.bars->trackingRectForTaskAtRow(below);
    const QRectF barAbove = w.bars->rectForTaskAtRow(above);
    const QRectF rowBefore = w.table->rectForRow(changed);

    w.table->setScaledCustomRowHeight(rowBefore.height() + 30, changed, false);
    const double amount = w.table->rectForRow(changed).height() - rowBefore.height();
    ASSERT_GT(amount, 0);
    EXPECT_EQ(w.bars->rectForTaskAtRow(below), barBelow.translated(0, amount));
    EXPECT_EQ(w.bars->trackingRectForTaskAtRow(below), trackingBelow.translated(0, amount));
    EXPECT_EQ(w.bars->rectForTaskAtRow(above), barAbove);
    EXPECT_DOUBLE_EQ(w.bars->barRectsOf(w.bars->taskAtRow(changed)).rowRect.height(), w.table->rectForRow(changed).height());

    // The links below moved with their bars: a hit test finds each on its
    // line where it is drawn now, and a band above the changed row finds
    // none of them, without a reload in between.
    const QRectF canvas(QPointF(0, 0), w.bars->canvasSize());
    const double changedTop = w.table->rectForRow(changed).top();
    int movedLinks = 0;
    for (VLLink *link : w.bars->linksInRect(canvas)) {
        const qint64 top
            = std::min(w.bars->rowOfTask(link->predecessor()), w.bars->rowOfTask(link->successor()));
        if (top <= changed)
            continue;
        ++movedLinks;
        SCOPED_TRACE(link->successor()->name().toStdString());
        EXPECT_FALSE(w.bars->linksInRect(QRectF(0, 0, canvas.width(), changedTop - 1)).contains(link));
        const QList<VLDrawnFigure> line
            = linkDrawing(*link, w.bars->barPositions(), w.bars->scaleFactor(), Qt::black).figuresOf(VLDrawnPart::LinkLine);
        ASSERT_FALSE(line.isEmpty());
        const QPointF onLine = line.first().path.pointAtPercent(0.5);
        EXPECT_GT(onLine.y(), changedTop);
        EXPECT_NE(w.bars->linkAtPoint(onLine), nullptr);
    }
    EXPECT_GT(movedLinks, 0);
}

TEST_F(BarViewTest, ScrollingABarIntoViewPutsItsStartAThirdFromTheLeft)
{
    w.window->resize(700, 400);
    QApplication::processEvents();
    const qint64 late = row("Recurring Task 2");
    const QRectF bar = w.bars->rectForTaskAtRow(late);
    QRectF visible = w.bars->visibleCanvasRect();
    if (visible.contains(bar))
        GTEST_SKIP() << "the whole plan fits the chart at this scale";
    w.bars->scrollEntryAtRowIntoView(late);
    QApplication::processEvents();
    visible = w.bars->visibleCanvasRect();
    const double maxX = w.bars->canvasSize().width() - visible.width();
    EXPECT_NEAR(visible.x(), std::min(maxX, bar.x() - visible.width() / 3), 1.0);

    // A bar in view does not scroll.
    const QPointF origin = visible.topLeft();
    w.bars->scrollEntryAtRowIntoView(late);
    QApplication::processEvents();
    EXPECT_EQ(w.bars->visibleCanvasRect().topLeft(), origin);
}

TEST_F(BarViewTest, ARightClickSelectsItsRowAndAMenuCommandUndoesInOneStep)
{
    const qint64 predecessor = row("Related Task 1a");
    const qint64 successor = row("Related Task 1b");
    w.table->selectRow(row("First Task"), false);
    const QRectF bar = w.bars->rectForTaskAtRow(predecessor);
    // No bar is hovered: the entry menu (the table's, none here).
    w.bars->menuForPoint(bar.center());
    EXPECT_EQ(w.table->selectedEntries(), std::set<qint64>({ predecessor }));
    EXPECT_EQ(w.bars->selectedTasks().size(), 1);
    // A right click on a row of the selection keeps it.
    w.table->selectRow(predecessor, false);
    w.table->selectRow(successor, true);
    w.bars->menuForPoint(w.bars->rectForTaskAtRow(successor).center());
    EXPECT_EQ(w.table->selectedEntries(), std::set<qint64>({ predecessor, successor }));

    const int links = linkCount();
    ASSERT_TRUE(w.bars->performCommand("tasksUnlink:"));
    EXPECT_EQ(linkCount(), links - 1);
    EXPECT_FALSE(w.bars->performCommand("noSuchCommand:"));
    w.document.undoManager().undo();
    EXPECT_EQ(linkCount(), links);
}

TEST_F(BarViewTest, TheSelectionOutlineFollowsTheSelectedRows)
{
    EXPECT_TRUE(w.bars->selectionPath().isEmpty());
    const qint64 r = row("Related Task 2a");
    w.table->selectRow(r, false);
    w.table->selectRow(r + 1, true);
    w.bars->updateSelectionPath();
    const QRectF outline = w.bars->selectionPath().boundingRect();
    EXPECT_DOUBLE_EQ(outline.top(), w.table->rectForRow(r).top());
    EXPECT_DOUBLE_EQ(outline.bottom(), w.table->rectForRow(r + 1).bottom() + 1);
}

TEST_F(BarViewTest, PaintsBarsWhereTheTasksAreAndWhiteWithoutATable)
{
    const qint64 r = row("Related Task 1a");
    w.bars->setHideSelection(true);
    const QImage picture = w.bars->grab().toImage();
    const QPoint inside = w.bars->mapFromCanvas(w.bars->rectForTaskAtRow(r).center()).toPoint();
    ASSERT_TRUE(picture.rect().contains(inside));
    const QColor background = w.config->effectiveBackgroundColor();
    EXPECT_NE(picture.pixelColor(inside).rgb(), background.rgb());

    // Far out on the canvas the view still paints (only what shows).
    QImage far(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    far.fill(Qt::magenta);
    QPainter painter(&far);
    painter.translate(-1e8, 0);
    w.bars->drawChartInRect(painter, QRectF(1e8, 0, 300, 200));
    painter.end();
    EXPECT_NE(far.pixelColor(150, 100), QColor(Qt::magenta));

    VLBarView lone;
    lone.resize(100, 60);
    const QImage white = lone.grab().toImage();
    EXPECT_EQ(white.pixelColor(50, 30), QColor(Qt::white));
}

TEST_F(BarViewTest, DisplayConfigurationChangesRedrawOrRebuild)
{
    const qint64 r = row("Second Task");
    const QRectF bar = w.bars->rectForTaskAtRow(r);
    // The critical-task switch rebuilds the rows through a table reload.
    const bool critical = w.config->indicateCriticalTasks();
    w.config->setIndicateCriticalTasks(!critical);
    EXPECT_EQ(w.bars->indicateCriticalTasks(), !critical);
    EXPECT_EQ(w.bars->rectForTaskAtRow(r), bar);
    // A new scale lays bars out anew, taller.
    const double scale = w.bars->scaleFactor();
    w.config->setScaleFactor(scale * 2);
    EXPECT_DOUBLE_EQ(w.bars->scaleFactor(), scale * 2);
    w.table->reloadData();
    EXPECT_GT(w.bars->rectForTaskAtRow(r).height(), bar.height());
    // Without a document the configuration goes.
    w.bars->setDocument(nullptr);
    EXPECT_EQ(w.bars->displayConfig(), nullptr);
}

TEST_F(BarViewTest, TheToolbarZoomsTheTimelineAndTheBarsFollow)
{
    const qint64 r = row("Recurring Task 1");
    const QRectF bar = w.bars->rectForTaskAtRow(r);
    const qint32 unit = w.bars->timelineGeometry().bottomUnit();
    const QList<QWidget *> items = w.bars->toolbarView()->items();
    ASSERT_GE(items.size(), 5);
    auto *zoomIn = dynamic_cast<QAbstractButton *>(items.at(0));
    ASSERT_NE(zoomIn, nullptr);
    zoomIn->click();
    if (w.bars->timelineGeometry().bottomUnit() == unit)
        GTEST_SKIP() << "the timescale is at its finest already";
    EXPECT_GT(w.bars->rectForTaskAtRow(r).x(), bar.x());
    w.document.undoManager().undo();
    EXPECT_EQ(w.bars->timelineGeometry().bottomUnit(), unit);
    EXPECT_EQ(w.bars->rectForTaskAtRow(r), bar);
    // The custom range button shows the range's state.
    EXPECT_FALSE(w.bars->customTimelineRangeButton()->isChecked());
}

TEST_F(BarViewTest, AResourceDroppedOntoABarGoesToItsTaskNotBesideIt)
{
    ASSERT_FALSE(w.project.resources().isEmpty());
    const std::shared_ptr<VLResource> resource = w.project.resources().constFirst();
    QList<std::pair<QString, QList<std::shared_ptr<VLResource>>>> commands;
    VLBarViewHooks hooks;
    hooks.draggedResources = [resource] { return QList<std::shared_ptr<VLResource>>({ resource }); };
    hooks.runWindowCommand = [&commands](const QString &command, VLTask *, const QList<std::shared_ptr<VLResource>> &added) {
        commands.append({ command, added });
    };
    w.bars->setHooks(hooks);
    const qint64 r = row("Related Task 4a");
    const QRectF tracking = w.bars->trackingRectForTaskAtRow(r);
    QMimeData data;
    data.setData(VLResourcePBoardType, QByteArray("1"));
    const auto dragAt = [&](const QPointF &canvasPoint) {
        QDragEnterEvent enter(w.bars->mapFromCanvas(canvasPoint).toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
            Qt::NoModifier);
        return w.bars->draggingEntered(&enter);
    };
    // Beside the bar, in its row: refused.
    EXPECT_EQ(dragAt(QPointF(tracking.right() + 40, tracking.center().y())), Qt::IgnoreAction);
    EXPECT_EQ(dragAt(tracking.center()), Qt::CopyAction);
    QDropEvent drop(w.bars->mapFromCanvas(tracking.center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(w.bars->performDragOperation(&drop));
    // The popover points at the bar where the view shows it.
    EXPECT_EQ(w.bars->rectForPopover(), w.bars->mapRectFromCanvas(tracking));
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands.front().first, QStringLiteral("showNewAssignments"));
    EXPECT_EQ(commands.front().second, QList<std::shared_ptr<VLResource>>({ resource }));
}

} // namespace
