// The views of the sample plan worked as a user works them, in the real
// window the document controller opens: the view chosen from the View menu,
// then the mouse and the keyboard on that window's widgets. Each edit is read
// back through the plan, the table and the chart, and the window's Undo
// action takes it back in one step.
#include "DocumentTestSupport.h"
#include "MenuItems.h"

#include "VLBarView.h"
#include "VLClipView.h"
#include "VLCommons.h"
#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLColumnDescription.h"
#include "VLGridView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLMiniToolbarView.h"
#include "VLTextGridCell.h"
#include "VLPresentation.h"
#include "VLScrollView.h"
#include "VLSearchField.h"
#include "VLTableHeaderView.h"
#include "VLTableView.h"
#include "VLTableViewTextFinder.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTimelineGeometry.h"
#include "VLTimelineHeaderView.h"
#include "VLTask.h"
#include "VLTaskPropsViewController.h"
#include "VLTooltipPopover.h"
#include "VLTextAttributes.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <QtCore/QMimeData>

#include <algorithm>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QDrag>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>
#include <QtCore/QTimer>

using namespace documenttest;

namespace {

struct ViewsWindow : SamplePlanWindow {
    VLPresentation &presentation() const { return VLPresentation::of(plan()); }
    VLContentView *view() const { return window->currentView(); }

    VLContentViewGantt *gantt() const
    {
        choose(VLTaskGanttViewName);
        return dynamic_cast<VLContentViewGantt *>(view());
    }
    VLTableView *table() const { return dynamic_cast<VLTableView *>(view() ? view()->gridView() : nullptr); }
    VLBarView *bars() const
    {
        auto *split = dynamic_cast<VLContentViewGantt *>(view());
        return split ? split->barView() : nullptr;
    }
    VLUndoManager &undoManager() const { return document->undoManager(); }
    qint64 rowNamed(const QString &name) const
    {
        VLTableView *grid = table();
        const VLTask *wanted = taskNamed(plan(), name);
        if (!grid || !wanted)
            return -1;
        const qint64 column = grid->indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
        for (qint64 row = 0; row < grid->rowCount(); ++row) {
            if (VLBarView *chart = bars(); chart && chart->taskAtRow(row) == wanted)
                return row;
            if (column != VLGridNotFound && grid->textForCellAtRow(row, column) == name)
                return row;
        }
        return -1;
    }
    VLTask *barTask(const QString &name) const
    {
        const qint64 row = rowNamed(name);
        EXPECT_GE(row, 0) << qPrintable(name);
        if (row < 0 || !bars())
            return nullptr;
        bars()->ensureRectsForRow(row);
        return bars()->taskAtRow(row);
    }
    // A widget point at a fraction of a chart rectangle's width, at its
    // middle height.
    QPoint at(const QRectF &canvasRect, double fraction) const
    {
        const QPointF canvas(canvasRect.x() + canvasRect.width() * fraction, canvasRect.center().y());
        return bars()->mapFromCanvas(canvas).toPoint();
    }
    double widthOf(VLDateTime from, qint64 minutes) const
    {
        const VLTimelineGeometry &geometry = bars()->timelineGeometry();
        return geometry.posForDate(from + minutes) - geometry.posForDate(from);
    }
    // A press in a table's header, the moves, the release at the last one
    // (the header's horizontal positions are the table's), as one event.
    void dragHeader(QWidget *header, int from, std::initializer_list<int> moves) const
    {
        const int y = 6;
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(from, y));
        int last = from;
        for (const int x : moves) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), header->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(header, &move);
            last = x;
        }
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(last, y));
        endEvent();
    }
    // Hover, press, the moves in steps, release; then any question the
    // window asks is answered with its default button.
    void drag(const QPoint &from, const QPoint &to, int steps = 10) const
    {
        VLBarView *chart = bars();
        QTest::mouseMove(chart, from);
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(chart, from + (to - from) * step / steps);
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to);
        answerQuestions();
        endEvent();
    }
    static void answerQuestions()
    {
        QCoreApplication::processEvents();
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                QAbstractButton *button = box->defaultButton();
                if (!button && !box->buttons().isEmpty())
                    button = box->buttons().first();
                if (button)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QCoreApplication::processEvents();
    }
    // Text of the table's cell in the task's row and the column.
    QString cellText(const QString &taskName, const QString &column) const
    {
        VLTableView *grid = table();
        const qint64 index = grid->indexOfColumnWithIdentifier(column);
        EXPECT_NE(index, VLGridNotFound) << qPrintable(column);
        return index == VLGridNotFound ? QString() : grid->textForCellAtRow(rowNamed(taskName), index);
    }
};

// The sample plan in its window, in the Gantt chart, large enough for the
// chart to show the first tasks' bars.
#define VIEWS_WINDOW_OR_SKIP(w)                                                                                        \
    SAMPLE_PLAN_WINDOW_OR_SKIP(ViewsWindow, w);                                                                         \
    w.window->window()->resize(1500, 800);                                                                              \
    ASSERT_TRUE(w.gantt());                                                                                             \
    QCoreApplication::processEvents();                                                                                  \
    w.endEvent()

const VLLink *viewsEndToEndLink(const VLTask *from, const VLTask *to)
{
    for (const auto &link : to->predecessorLinks())
        if (link->predecessor() == from)
            return link.get();
    return nullptr;
}

} // namespace

TEST(ViewsEndToEnd, DraggingABarTwoDaysMovesTheTaskAndItsRowAndUndoRestores)
{
    VIEWS_WINDOW_OR_SKIP(w);
    const QString name = QStringLiteral("Related Task 1a");
    VLTask *task = w.barTask(name);
    ASSERT_TRUE(task);
    const VLDateTime start = task->start();
    const VLDateTime finish = task->finish();
    const VLConstraintType constraint = task->constraintType();
    const QString startText = w.cellText(name, VLTaskStart);
    ASSERT_FALSE(startText.isEmpty());

    const QPoint from = w.at(w.bars()->barRectsOf(task).barRect, 0.4);
    w.drag(from, from + QPoint(qRound(w.widthOf(start, 2 * VLMinutesPerDay)), 0));

    EXPECT_EQ(task->start(), start + 2 * VLMinutesPerDay);
    EXPECT_EQ(task->finish(), finish + 2 * VLMinutesPerDay);
    EXPECT_EQ(task->constraintType(), VLConstraintType::StartNoEarlierThan);
    EXPECT_EQ(task->constraintDate(), task->start());
    EXPECT_NE(w.cellText(name, VLTaskStart), startText) << "the table shows the new start";

    w.undo();
    EXPECT_EQ(task->start(), start);
    EXPECT_EQ(task->finish(), finish);
    EXPECT_EQ(task->constraintType(), constraint);
    EXPECT_EQ(w.cellText(name, VLTaskStart), startText);
}

TEST(ViewsEndToEnd, StretchingABarAndDraggingItsProgressEachTakeOneUndo)
{
    VIEWS_WINDOW_OR_SKIP(w);
    VLTask *task = w.barTask(QStringLiteral("Related Task 2a"));
    ASSERT_TRUE(task);
    const qint64 duration = task->duration();
    ASSERT_EQ(duration, 480);

    // The right end a working day further: the task a day longer.
    const QRectF stretch = w.bars()->barRectsOf(task).durationTrackingRect;
    ASSERT_FALSE(stretch.isEmpty());
    const QPoint end = w.at(stretch, 0.5);
    w.drag(end, end + QPoint(qRound(w.widthOf(task->finish(), VLMinutesPerDay)) + 2, 0));
    EXPECT_EQ(task->duration(), 960);
    w.undo();
    EXPECT_EQ(task->duration(), duration);

    // Progress dragged to the middle of the bar: about half done.
    ASSERT_EQ(task->percentComplete(), 0);
    const QRectF progress = w.bars()->barRectsOf(task).progressTrackingRect;
    ASSERT_FALSE(progress.isEmpty());
    w.drag(w.at(progress, 0.5), w.at(w.bars()->barRectsOf(task).barRect, 0.5) + QPoint(1, 0));
    EXPECT_NEAR(double(task->percentComplete()), 50.0, 13.0);
    EXPECT_GT(task->percentComplete(), 0);
    w.undo();
    EXPECT_EQ(task->percentComplete(), 0);
}

TEST(ViewsEndToEnd, DrawingFromBarToBarLinksTheTasksFinishToStart)
{
    VIEWS_WINDOW_OR_SKIP(w);
    VLTask *a = w.barTask(QStringLiteral("Related Task 3a"));
    VLTask *b = w.barTask(QStringLiteral("Related Task 5b"));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(viewsEndToEndLink(a, b), nullptr);
    const qsizetype links = w.plan().links().size();

    w.drag(w.at(w.bars()->barRectsOf(a).barRect, 0.6), w.at(w.bars()->barRectsOf(b).barRect, 0.2), 12);
    const VLLink *link = viewsEndToEndLink(a, b);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->type(), VLLinkType::FinishToStart);
    EXPECT_EQ(w.plan().links().size(), links + 1);
    EXPECT_GE(b->start(), a->finish()) << "the successor waits for its predecessor";

    w.undo();
    EXPECT_EQ(viewsEndToEndLink(a, b), nullptr);
    EXPECT_EQ(w.plan().links().size(), links);
}

TEST(ViewsEndToEnd, ADurationTypedInTheGanttTableMovesTheFinishAndTheBar)
{
    VIEWS_WINDOW_OR_SKIP(w);
    const QString name = QStringLiteral("Related Task 1a");
    VLTask *task = w.barTask(name);
    ASSERT_TRUE(task);
    VLTableView *table = w.table();
    const qint64 row = w.rowNamed(name);
    const qint64 column = table->indexOfColumnWithIdentifier(VLTaskDurationString);
    ASSERT_NE(column, VLGridNotFound);
    const qint64 duration = task->duration();
    const VLDateTime finish = task->finish();
    const QRectF bar = w.bars()->rectForTaskAtRow(row);

    // The cell clicked, Return opens its editor, the new text, Return.
    const QRectF cell = table->rectForRow(row).intersected(table->rectForColumn(column));
    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, cell.center().toPoint());
    w.endEvent();
    ASSERT_EQ(table->focusedCell().y, row);
    ASSERT_EQ(table->focusedCell().x, column);
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_TRUE(table->isEditing());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("3d"));
    QTest::keyClick(editor, Qt::Key_Return);
    w.answerQuestions();
    w.endEvent();

    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(task->duration(), 3 * 8 * 60);
    EXPECT_GT(task->finish(), finish);
    const QRectF longer = w.bars()->rectForTaskAtRow(row);
    EXPECT_GT(longer.right(), bar.right()) << "the bar reaches the new finish";
    EXPECT_DOUBLE_EQ(longer.left(), bar.left());

    w.undo();
    EXPECT_EQ(task->duration(), duration);
    EXPECT_EQ(task->finish(), finish);
    EXPECT_DOUBLE_EQ(w.bars()->rectForTaskAtRow(row).right(), bar.right());
}

TEST(ViewsEndToEnd, AColumnResizedByItsHeaderBorderInTheWindowsTable)
{
    VIEWS_WINDOW_OR_SKIP(w);
    // The task sheet: the table over the window's whole width.
    w.choose(VLTaskSheetViewName);
    VLTableView *table = w.table();
    ASSERT_TRUE(table);
    QWidget *header = table->vlHeaderView();
    ASSERT_TRUE(header);
    const auto dragHeader = [&](double from, double to) {
        w.dragHeader(header, qRound(from), { qRound(from + 3), qRound((from + to) / 2), qRound(to) });
    };

    // The right border of the name column dragged 40 points right.
    const qint64 column = 1;
    const QRectF r = table->rectForColumn(column);
    const double width = table->getColWidth(column);
    dragHeader(r.right() - 1, r.right() + 40);
    // The column's edge follows the pointer (its origin may lie between
    // whole points; the width is kept in whole points).
    EXPECT_NEAR(table->getColWidth(column), width + 40, 1.0);
    EXPECT_FALSE(table->inColSizing());
    w.undo();
    EXPECT_EQ(table->getColWidth(column), width);
}

TEST(ViewsEndToEnd, AColumnDraggedByItsHeaderMovesInTheWindowsTableAndUndoRestoresTheOrder)
{
    VIEWS_WINDOW_OR_SKIP(w);
    w.choose(VLTaskSheetViewName);
    VLTableView *table = w.table();
    ASSERT_TRUE(table);
    QWidget *header = table->vlHeaderView();
    ASSERT_TRUE(header);
    const auto columns = [table] {
        QStringList identifiers;
        for (const auto &cell : table->headerCells())
            identifiers.append(cell->identifier());
        return identifiers;
    };
    const QStringList before = columns();
    ASSERT_GE(before.size(), 5);
    w.endEvent();

    // Offscreen there is no platform drag: the table's drag of the columns
    // is dropped over column 4 as the header's drop hands it to the table.
    QByteArray carried;
    table->setColumnDragRunner([&](QDrag *drag) {
        carried = drag->mimeData()->data(VLColumnMovingPBoardType);
        table->setDraggedColIndex(4);
        QDropEvent drop(QPointF(table->rectForColumn(4).center().x(), 5), Qt::MoveAction, drag->mimeData(),
            Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(table->performDragOperation(&drop));
        delete drag;
    });
    // The name column pressed in the header and dragged to the right.
    const QRectF r = table->rectForColumn(1);
    const int from = qRound(r.center().x());
    w.dragHeader(header, from, { from + 3, from + 20 });
    table->setColumnDragRunner({});

    EXPECT_EQ(carried, QByteArray("1")) << "the drag carries the pressed column";
    QStringList expected = before;
    expected.move(1, 4);
    EXPECT_EQ(columns(), expected);
    const auto *config = dynamic_cast<const VLGridViewDisplayConfig *>(w.presentation().currentConfig());
    ASSERT_TRUE(config);
    const auto stored = config->columnsForTableWithName(table->currentTableName());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(4) ? stored->value(4)->identifier() : QString(), before[1]) << "the view keeps the order";

    w.undo();
    EXPECT_EQ(columns(), before);
}

TEST(ViewsEndToEnd, CtrlFFindsATaskByItsNameAndSelectsItsRow)
{
    VIEWS_WINDOW_OR_SKIP(w);
    VLTableView *table = w.table();
    ASSERT_TRUE(table);
    const QString name = QStringLiteral("Related Task 2b");
    const qint64 row = w.rowNamed(name);
    ASSERT_GE(row, 0);
    table->selectRow(0, false);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(table->textFinder()->isBarVisible());
    auto *field = table->textFinder()->barView()->findChild<VLSearchField *>();
    ASSERT_TRUE(field);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000)) << "the field takes the typing";
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->focusedCell().y, row);
    const VLTextFinderIndexEntry *entry = table->textFinder()->foundRange()
        ? table->indexEntryForCharacterIndex(table->textFinder()->matches()[table->textFinder()->currentMatchIndex()].location)
        : nullptr;
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->rowIndex, row);
}

TEST(ViewsEndToEnd, ThreeTabSeparatedLinesPastedIntoTheTaskSheetBecomeTasksInOneUndo)
{
    VIEWS_WINDOW_OR_SKIP(w);
    w.choose(VLTaskSheetViewName);
    VLTableView *table = w.table();
    ASSERT_TRUE(table);
    const qsizetype tasks = w.plan().tasks().size();
    const QStringList names { QStringLiteral("Pasted Survey"), QStringLiteral("Pasted Design"),
        QStringLiteral("Pasted Review") };
    QGuiApplication::clipboard()->setText(names.join(QStringLiteral("\t2d\n")) + QStringLiteral("\t2d\n"));

    // The first empty row's name and duration cells, as a user selects them
    // below the plan: the paste sheet maps the text's fields to the
    // selected columns in order.
    const qint64 column = table->indexOfColumnWithIdentifier(VLTaskNameForDisclosure);
    const qint64 durationColumn = table->indexOfColumnWithIdentifier(VLTaskDurationString);
    ASSERT_NE(column, VLGridNotFound);
    ASSERT_NE(durationColumn, VLGridNotFound);
    table->setFocus();
    table->selectCellAtRow(table->entryCount(), column, false);
    table->selectCellAtRow(table->entryCount(), durationColumn, true);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (VLTextImportSheetController *sheet = visibleImportSheet()) {
        auto *ok = sheet->findChild<QPushButton *>(QStringLiteral("ok"));
        ASSERT_TRUE(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    w.answerQuestions();
    w.endEvent();

    ASSERT_EQ(w.plan().tasks().size(), tasks + 3);
    for (const QString &name : names) {
        const VLTask *task = taskNamed(w.plan(), name);
        ASSERT_TRUE(task) << qPrintable(name);
        EXPECT_EQ(task->duration(), 2 * 8 * 60) << qPrintable(name);
        EXPECT_GE(w.rowNamed(name), 0) << "the sheet shows the new row";
    }

    w.undo();
    EXPECT_EQ(w.plan().tasks().size(), tasks);
    for (const QString &name : names)
        EXPECT_FALSE(taskNamed(w.plan(), name)) << qPrintable(name);
}

TEST(ViewsEndToEnd, EachViewFromTheViewMenuAndBackToTheGanttKeepsItsSelectionAndScroll)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ViewsWindow, w);
    // Low enough for the plan's rows to scroll.
    w.window->window()->resize(1400, 420);
    VLContentViewGantt *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    QCoreApplication::processEvents();
    ASSERT_GT(gantt->partnerScrollView()->verticalScroller()->maximum(), 40);
    gantt->partnerScrollView()->verticalScroller()->setValue(40);
    gantt->gridView()->selectRow(3, false);
    w.endEvent();

    for (const QString &name : VLPresentation::standartViewNames()) {
        if (name == VLTaskGanttViewName)
            continue;
        SCOPED_TRACE(qPrintable(name));
        w.choose(name);
        ASSERT_TRUE(w.view());
        EXPECT_NE(w.view()->viewName(), QLatin1String("VLTaskGantt"));
        auto *back = w.gantt();
        ASSERT_TRUE(back);
        QCoreApplication::processEvents();
        EXPECT_EQ(back->gridView()->selectedRows(), VLGridIndexSet({ 3 }));
        EXPECT_EQ(back->partnerScrollView()->contentClipView()->boundsOrigin().y(), 40);
        EXPECT_EQ(back->tableScrollView()->contentClipView()->boundsOrigin().y(), 40);
    }
}

TEST(ViewsEndToEnd, ARowDraggedByItsNumberShowsTheTasksIconAndTheFirstLineOfItsName)
{
    VIEWS_WINDOW_OR_SKIP(w);
    w.choose(VLTaskSheetViewName);
    VLTableView *table = w.table();
    ASSERT_TRUE(table && table->indikatorView());
    const qint64 row = 2;
    auto *task = dynamic_cast<VLTask *>(table->entryAtIndex(row));
    ASSERT_TRUE(task);
    task->setName(QStringLiteral("Survey the site\nwith the second line left out"));
    table->reloadData();
    w.endEvent();

    QPixmap shown;
    QByteArray carried;
    table->setRowDragRunner([&](QDrag *drag) {
        shown = drag->pixmap();
        carried = drag->mimeData()->data(VLTaskPBoardType);
        delete drag;
    });
    // Pressed on the row's number and dragged down past the 5-point slop.
    QWidget *numbers = table->indikatorView();
    table->scrollCellToVisible(table->cellIndexForRow(row, 1));
    const QPoint from(numbers->width() / 2, int(table->rectForCellAtRow(row, 1).center().y()));
    QTest::mousePress(numbers, Qt::LeftButton, {}, from);
    for (const int dy : { 3, 8, 14 }) {
        const QPointF at = from + QPointF(0, dy);
        QMouseEvent move(
            QEvent::MouseMove, at, numbers->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(numbers, &move);
    }
    QTest::mouseRelease(numbers, Qt::LeftButton, {}, from + QPoint(0, 14));
    table->setRowDragRunner({});
    w.endEvent();

    EXPECT_FALSE(carried.isEmpty()) << "the drag carries the task";
    ASSERT_FALSE(shown.isNull()) << "the drag shows a picture of the row";
    EXPECT_EQ(shown.devicePixelRatio(), table->devicePixelRatioF());
    // Icon h x h, 4 points, the first line of the name; 2 points above and below.
    const QFontMetricsF metrics(smallSystemFont());
    const double h = std::ceil(metrics.height());
    const double label = std::ceil(metrics.horizontalAdvance(QStringLiteral("Survey the site")));
    EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(label + h + 4, h + 4));
    // Both the icon and the label leave ink.
    const QImage image = shown.toImage();
    const auto inkIn = [&image, &shown](const QRectF &area) {
        const QRect pixels = QRectF(area.topLeft() * shown.devicePixelRatio(), area.size() * shown.devicePixelRatio())
                                 .toRect()
                                 .intersected(image.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(QRectF(0, 2, h, h))) << "the task's icon";
    EXPECT_TRUE(inkIn(QRectF(h + 4, 2, label, h))) << "the name";
}

TEST(ViewsEndToEnd, TheTimelineHeaderTakesTheKeyboardForZoomTiersScrollingAndItsMenu)
{
    VIEWS_WINDOW_OR_SKIP(w);
    auto *header = dynamic_cast<VLTimelineHeaderView *>(w.view()->timelineView());
    ASSERT_TRUE(header);
    VLTimelineClientDisplayConfig *config = header->displayConfig();
    ASSERT_TRUE(config);
    EXPECT_TRUE(header->focusPolicy() & Qt::TabFocus) << "Tab reaches the header";
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 2, 2));
    ASSERT_TRUE(header->hasFocus()) << "a click gives the header the keyboard";

    const auto timescale = [config] {
        return std::make_pair(config->timelineUnitType(), config->timelineTileFactor());
    };
    const auto before = timescale();
    QTest::keyClick(header, Qt::Key_Plus);
    EXPECT_NE(timescale(), before) << "+ zooms in";
    QTest::keyClick(header, Qt::Key_0);
    EXPECT_EQ(timescale(), before) << "0 goes back to the default level";
    QTest::keyClick(header, Qt::Key_Minus);
    EXPECT_NE(timescale(), before) << "- zooms out";
    QTest::keyClick(header, Qt::Key_0);

    const qint32 tiers = config->timelineDisplayType();
    const int other = tiers == 1 ? 2 : 1;
    QTest::keyClick(header, Qt::Key(Qt::Key_0 + other));
    EXPECT_EQ(config->timelineDisplayType(), other) << "a digit shows that many tiers";
    QTest::keyClick(header, Qt::Key(Qt::Key_0 + tiers));
    EXPECT_EQ(config->timelineDisplayType(), tiers);

    // Right scrolls the chart and its header by one column, Home back.
    QTest::keyClick(header, Qt::Key_Home);
    QTest::keyClick(header, Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_NEAR(header->canvasOrigin().x(), header->columnWidth(), 1.0);
    QTest::keyClick(header, Qt::Key_Home);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->canvasOrigin().x(), 0.0);

    // Shift+F10 and the menu key open the timescale menu.
    for (const auto &[key, modifiers] : { std::pair(Qt::Key_F10, Qt::ShiftModifier), std::pair(Qt::Key_Menu, Qt::NoModifier) }) {
        if (key == Qt::Key_Menu) {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), header->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(header, &menuKey);
        } else {
            QTest::keyClick(header, key, modifiers);
        }
        EXPECT_TRUE(header->contextMenu()->isVisible()) << "key " << key;
        EXPECT_TRUE(header->contextMenu()->activeAction()) << "the arrows walk the menu at once";
        header->contextMenu()->hide();
    }
}

TEST(ViewsEndToEnd, TheGanttTablesToolbarInANarrowPaneCutsNothingAndKeepsItsGearReachable)
{
    VIEWS_WINDOW_OR_SKIP(w);
    VLContentViewGantt *gantt = w.gantt();
    ASSERT_TRUE(gantt);
    gantt->setDividerPosition(340);
    QCoreApplication::processEvents();
    VLMiniToolbarView *toolbar = w.table()->miniToolbarView();
    ASSERT_TRUE(toolbar && toolbar->isVisible());
    const QRect pane = toolbar->parentWidget()->rect();
    EXPECT_LE(toolbar->geometry().right(), pane.right()) << "the bar is as wide as its pane at most";
    for (QWidget *item : toolbar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (item->isVisible())
            EXPECT_TRUE(toolbar->rect().contains(item->geometry())) << qPrintable(item->toolTip());

    // The buttons out of the bar are behind the chevron; the gear's menu
    // among them.
    ASSERT_TRUE(toolbar->overflowButton());
    QMenu *more = toolbar->overflowMenu();
    emit more->aboutToShow();
    const QList<QAction *> items = more->actions();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
        [&w](QAction *item) { return item->menu() == w.table()->entryMenu(); }));
}

// Resting the mouse on a bar brings up the task's properties below it after
// a second; they close by themselves ten seconds later, when the mouse leaves
// the bars and when the chart scrolls.
TEST(ViewsEndToEnd, RestingOnABarShowsTheTasksPropertiesUntilTheChartScrolls)
{
    VIEWS_WINDOW_OR_SKIP(w);
    VLTaskPropsViewController &props = VLTaskPropsViewController::sharedController();
    VLTask *task = w.barTask(QStringLiteral("Related Task 1a"));
    ASSERT_TRUE(task);
    task->setPercentComplete(40);
    QTest::mouseMove(w.bars(), w.at(w.bars()->barRectsOf(task).barRect, 0.5));
    EXPECT_EQ(props.currentTask(), task);
    EXPECT_TRUE(props.displayTimer()->isActive());
    EXPECT_EQ(props.displayTimer()->interval(), 1000);
    EXPECT_FALSE(props.isShown()) << "not before the mouse has rested";
    EXPECT_EQ(props.currentDisplayView(), w.bars());

    props.popover()->onDisplayTooltip();
    EXPECT_TRUE(props.isShown());
    EXPECT_TRUE(props.hideTimer()->isActive());
    EXPECT_EQ(props.hideTimer()->interval(), 10000);
    EXPECT_TRUE(props.titleText().endsWith(task->name()));
    const QStringList values = props.valueTexts();
    ASSERT_EQ(values.size(), 7);
    EXPECT_EQ(values.at(0), VLTask::messageDateText(task->project(), task->start()));
    EXPECT_EQ(values.at(2), VLTask::durationStringValue(task->duration(), task->durationFormat(), task->project()));
    EXPECT_TRUE(values.at(5).endsWith(QStringLiteral(" - 40%"))) << qPrintable(values.at(5));
    EXPECT_EQ(values.at(4),
        task->completeThrough() == nullDate ? QString() : VLTask::messageDateText(task->project(), task->completeThrough()));

    // Scrolling the chart takes it away at once.
    const QPointF origin = w.bars()->visibleCanvasRect().topLeft();
    w.bars()->scrollToCanvasPoint(origin + QPointF(300, 0));
    ASSERT_NE(w.bars()->visibleCanvasRect().topLeft(), origin);
    QCoreApplication::processEvents();
    EXPECT_FALSE(props.isPending());
    EXPECT_EQ(props.currentDisplayView(), nullptr);
}

TEST(TaskPropsPopover, PointsAtThePartOfTheBarThatShows)
{
    struct Case {
        QRect bar;
        QRect expected;
    };
    const QRect visible(0, 0, 400, 300);
    const Case cases[] = {
        { QRect(100, 10, 50, 12), QRect(100, 10, 50, 12) },
        { QRect(350, 10, 200, 12), QRect(350, 10, 50, 12) }, // past the right edge
        { QRect(-80, 10, 200, 12), QRect(0, 10, 120, 12) }, // begins left of the view
        { QRect(-80, 10, 600, 12), QRect(0, 10, 400, 12) }, // wider than the view
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLTaskPropsViewController::clippedDisplayRect(c.bar, visible), c.expected) << c.bar.x();
}
