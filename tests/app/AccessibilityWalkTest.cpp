// The document window as a screen reader meets it. With accessibility on,
// every standard view's accessible tree is walked from the window down and
// every object asked for every child (and for some that are not there), its
// texts, role, state and place, every table for every cell, its headers and
// its selection; every button and check box has a name. The objects read
// before stay safe to ask once the view they belong to is gone. And what
// each view tells: the usage grids their periods' values, the Gantt chart
// its tasks with start and finish, the network diagram its boxes with their
// links, the task table the outline, the mini toolbars their buttons.
#include "DocumentTestSupport.h"
#include "VLContainerView.h"

#include "VLBarView.h"
#include "VLContentView.h"
#include "VLControlsAccessibility.h"
#include "VLMiniToolbarButton.h"
#include "VLNetworkLayout.h"
#include "VLNetworkView.h"
#include "VLPresentation.h"
#include "VLUsageDetailView.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

using documenttest::Shell;

namespace {

// What a walk met: the objects it asked, where something was wrong, and the
// ids of the table cells it read, to ask again later.
struct AccessibleWalk {
    std::set<QAccessibleInterface *> seen;
    QStringList unnamed;
    QStringList inconsistent;
    std::vector<QAccessible::Id> cells;
    int tables = 0;
};

QString accessibleDescriptionOf(QAccessibleInterface *iface)
{
    QObject *object = iface->object();
    QObject *parent = object ? object->parent() : nullptr;
    return QStringLiteral("%1 '%2' in %3 '%4' (role %5)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("element"),
            object ? object->objectName() : QString(),
            parent ? QString::fromLatin1(parent->metaObject()->className()) : QString(),
            parent ? parent->objectName() : QString(), QString::number(int(iface->role()), 16));
}

// Asks what a screen reader asks of one object.
void accessibleRead(QAccessibleInterface *iface)
{
    for (const QAccessible::Text text :
        { QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help, QAccessible::Accelerator })
        (void)iface->text(text);
    (void)iface->role();
    (void)iface->state();
    (void)iface->window();
    (void)iface->focusChild();
    const QRect rect = iface->rect();
    if (rect.isValid())
        (void)iface->childAt(rect.center().x(), rect.center().y());
    (void)iface->childAt(-100000, -100000);
}

// Every cell of the table and its headers, cells that are not there, the
// selection and the row and column descriptions.
void accessibleReadTable(QAccessibleInterface *iface, AccessibleWalk &walk)
{
    QAccessibleTableInterface *table = iface->tableInterface();
    ++walk.tables;
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    // A timeline of short periods has very many columns: a walk reads the
    // first ones and the last.
    const int columnLimit = 400;
    for (int row = -1; row <= rows; ++row) {
        (void)table->rowDescription(row);
        (void)table->isRowSelected(row);
        for (int column = -1; column <= columns; ++column) {
            if (column > columnLimit && column < columns - 2)
                column = columns - 2;
            QAccessibleInterface *cell = table->cellAt(row, column);
            const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
            if (!inside) {
                if (cell)
                    walk.inconsistent.append(QStringLiteral("cell outside at %1,%2").arg(row).arg(column));
                continue;
            }
            if (!cell)
                continue;
            accessibleRead(cell);
            walk.cells.push_back(QAccessible::uniqueId(cell));
            QAccessibleTableCellInterface *tableCell = cell->tableCellInterface();
            if (!tableCell) {
                walk.inconsistent.append(QStringLiteral("cell without cell interface at %1,%2").arg(row).arg(column));
                continue;
            }
            if (tableCell->rowIndex() != row || tableCell->columnIndex() != column)
                walk.inconsistent.append(QStringLiteral("cell at %1,%2 says it is elsewhere").arg(row).arg(column));
            (void)tableCell->isSelected();
            (void)tableCell->table();
            for (QAccessibleInterface *header : tableCell->columnHeaderCells())
                accessibleRead(header);
            for (QAccessibleInterface *header : tableCell->rowHeaderCells())
                accessibleRead(header);
        }
    }
    for (int column = -1; column <= std::min(columns, columnLimit); ++column) {
        (void)table->columnDescription(column);
        (void)table->isColumnSelected(column);
    }
    for (QAccessibleInterface *cell : table->selectedCells())
        accessibleRead(cell);
    (void)table->selectedCellCount();
    (void)table->selectedRows();
    (void)table->selectedColumns();
    (void)table->caption();
    (void)table->summary();
}

bool accessibleNeedsName(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return !iface->state().invisible;
    default:
        return false;
    }
}

void accessibleWalk(QAccessibleInterface *iface, AccessibleWalk &walk)
{
    if (!iface || !iface->isValid() || !walk.seen.insert(iface).second)
        return;
    accessibleRead(iface);
    if (accessibleNeedsName(iface) && iface->text(QAccessible::Name).trimmed().isEmpty())
        walk.unnamed.append(accessibleDescriptionOf(iface));
    if (iface->tableInterface())
        accessibleReadTable(iface, walk);
    const int count = iface->childCount();
    // Qt's own menu bar takes a negative index for a valid one and its
    // scroll areas read past their children for an index past the end (the
    // bridge to the bus never asks for either); ours are asked for both.
    QObject *object = iface->object();
    const bool ours = !object || !QByteArray(object->metaObject()->className()).startsWith('Q');
    for (int index = ours ? -1 : 0; index <= (ours ? count + 1 : count - 1); ++index) {
        QAccessibleInterface *child = iface->child(index);
        if (index < 0 || index >= count) {
            if (child)
                walk.inconsistent.append(accessibleDescriptionOf(iface) + QStringLiteral(" has child %1 of %2").arg(index).arg(count));
            continue;
        }
        if (!child)
            continue;
        if (iface->indexOfChild(child) != index)
            walk.inconsistent.append(accessibleDescriptionOf(iface) + QStringLiteral(": child %1 (%2) is not found again")
                                         .arg(index)
                                         .arg(accessibleDescriptionOf(child)));
        accessibleWalk(child, walk);
    }
}

// Asks again the cells read before: they may have lost their row, column or
// whole table meanwhile.
void accessibleReadAgain(const std::vector<QAccessible::Id> &cells)
{
    for (const QAccessible::Id id : cells) {
        QAccessibleInterface *cell = QAccessible::accessibleInterface(id);
        if (!cell)
            continue;
        accessibleRead(cell);
        (void)cell->parent();
        if (QAccessibleTableCellInterface *tableCell = cell->tableCellInterface()) {
            (void)tableCell->columnHeaderCells();
            (void)tableCell->isSelected();
        }
    }
}

struct AccessibilityOn {
    AccessibilityOn() { QAccessible::setActive(true); }
    ~AccessibilityOn() { QAccessible::setActive(false); }
};

// The file opened as File > Open opens it (the fixture plan when none).
void accessibleWalkAllViews(QString file = QString())
{
    AccessibilityOn on;
    Shell shell;
    if (file.isEmpty())
        file = shell.writeFixturePlan();
    Shell::Opened opened = shell.open(file);
    ASSERT_NE(opened.document, nullptr) << qPrintable(opened.error.failureReason());
    auto *controller = dynamic_cast<VLDocumentWindowController *>(opened.document->controller());
    ASSERT_NE(controller, nullptr);
    QWidget *window = controller->window();
    window->resize(1280, 760);
    const bool active = QTest::qWaitForWindowActive(window);
    const QStringList names = VLPresentation::standartViewNames();
    ASSERT_EQ(names.size(), 7);
    // The tables each view shows: its task or resource table, and the Gantt
    // chart, the network diagram or the usage grid beside it.
    const std::map<QString, int> tables { { QStringLiteral("VLTaskGantt"), 2 },
        { QStringLiteral("VLTaskGanttTracking"), 2 }, { QStringLiteral("VLTaskNetworkDiagram"), 1 },
        { QStringLiteral("VLTaskSheet"), 1 }, { QStringLiteral("VLTaskUsage"), 2 },
        { QStringLiteral("VLResourceSheet"), 1 }, { QStringLiteral("VLResourceUsage"), 2 } };
    std::vector<QAccessible::Id> cells;
    for (int view = 0; view < names.size(); ++view) {
        SCOPED_TRACE(qPrintable(names[view]));
        // The views' shortcuts, as a user switches; the command itself where
        // the window could not become active.
        if (active)
            QTest::keyClick(window, Qt::Key(Qt::Key_1 + view), Qt::ControlModifier);
        else
            controller->showView(view);
        QCoreApplication::processEvents();
        ASSERT_EQ(VLPresentation::of(opened.document->plan()).currentViewName(), names[view]);
        accessibleReadAgain(cells);
        AccessibleWalk walk;
        accessibleWalk(QAccessible::queryAccessibleInterface(window), walk);
        EXPECT_TRUE(walk.unnamed.isEmpty()) << qPrintable(walk.unnamed.join(QStringLiteral("\n")));
        EXPECT_TRUE(walk.inconsistent.isEmpty()) << qPrintable(walk.inconsistent.mid(0, 20).join(QStringLiteral("\n")));
        EXPECT_GT(walk.seen.size(), 20u);
        // The outline of the shown navigation page is a table too, and so
        // are the lists of the project page's calendar and baseline pop-ups,
        // and the styles library's list and its filter's list when shown.
        const int library = controller->libraryContainer()->isVisible()
                && controller->libraryContainer()->selectedIndex() == VLLibraryStylesPage
            ? 2
            : 0;
        EXPECT_EQ(walk.tables, tables.at(names[view]) + 3 + library);
        cells.insert(cells.end(), walk.cells.begin(), walk.cells.end());
    }
    // Fewer rows everywhere: the cells read before past the rows answer
    // nothing.
    opened.document->plan().collapseAllTasks();
    QCoreApplication::processEvents();
    accessibleReadAgain(cells);
    // The plan gone, the cells read before answer nothing, and no crash.
    opened.document->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    accessibleReadAgain(cells);
}

} // namespace

TEST(AccessibilityWalk, EveryViewOfTheFixturePlanAnswersEveryChildAndCell)
{
    accessibleWalkAllViews();
}

TEST(AccessibilityWalk, EveryViewOfTheSamplePlanAnswersEveryChildAndCell)
{
    const QString sample = QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/sample.xml");
    if (!QFileInfo::exists(sample))
        GTEST_SKIP() << "needs ../shared/corpus/mspdi (absent)";
    accessibleWalkAllViews(sample);
}

namespace {

// What the views told assistive tools: the object, the event and the child.
std::vector<std::tuple<QObject *, QAccessible::Event, int>> accessibleHeard;
void accessibleHear(QAccessibleEvent *event)
{
    accessibleHeard.emplace_back(event->object(), event->type(), event->child());
}

// The table a widget is to a screen reader; none for another widget.
QAccessibleTableInterface *accessibleTable(QWidget *widget)
{
    QAccessibleInterface *iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface ? iface->tableInterface() : nullptr;
}

// The fixture plan open in its window with accessibility on, showing one
// view after another.
struct AccessibleWindow {
    AccessibilityOn on;
    Shell shell;
    Shell::Opened opened;
    VLDocumentWindowController *controller = nullptr;

    bool open()
    {
        opened = shell.open(shell.writeFixturePlan());
        controller = opened.document ? dynamic_cast<VLDocumentWindowController *>(opened.document->controller())
                                     : nullptr;
        if (!controller)
            return false;
        controller->window()->resize(1280, 760);
        (void)QTest::qWaitForWindowActive(controller->window());
        return true;
    }
    VLProject &plan() { return opened.document->plan(); }
    void show(const QString &viewName)
    {
        controller->showView(int(VLPresentation::standartViewNames().indexOf(viewName)));
        QCoreApplication::processEvents();
    }
    // The one widget of the kind that shows now (the views are no
    // QObject classes of their own: found by their C++ type).
    template <typename T> T *shown() const
    {
        for (QWidget *widget : controller->window()->findChildren<QWidget *>()) {
            if (auto *found = dynamic_cast<T *>(widget); found && widget->isVisible())
                return found;
        }
        return nullptr;
    }
    // The table interface of the grid of the current view's task table.
    QAccessibleTableInterface *taskTable() const
    {
        return accessibleTable(controller->currentView() ? controller->currentView()->gridView() : nullptr);
    }
};

#define ACCESSIBLE_WINDOW(w)                                                                                        \
    AccessibleWindow w;                                                                                              \
    ASSERT_TRUE(w.open())

QString cellText(QAccessibleTableInterface *table, int row, int column, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface *cell = table ? table->cellAt(row, column) : nullptr;
    return cell ? cell->text(text) : QStringLiteral("<no cell>");
}

// The column of the table whose title is given; -1 without one.
int columnTitled(QAccessibleTableInterface *table, const QString &title)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->columnDescription(column) == title)
            return column;
    }
    return -1;
}

} // namespace

// A cell of a usage grid reads the period's value, its column the period:
// one row per shown detail type of each entry row. The grid once read its
// column titles from the table's header cells, which it does not have.
TEST(AccessibleViews, UsageGridCellsReadTheirPeriodsValues)
{
    ACCESSIBLE_WINDOW(w);
    struct Case {
        const char *view;
        bool byChild; // asked as the table's child, else as a cell
        int index;
    };
    const Case cases[] = { { "VLTaskUsage", false, 0 }, { "VLResourceUsage", true, 1 }, { "VLTaskUsage", true, 1 },
        { "VLResourceUsage", false, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        w.show(QString::fromLatin1(c.view));
        VLUsageDetailView *grid = w.shown<VLUsageDetailView>();
        ASSERT_NE(grid, nullptr);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface *table = accessibleTable(grid);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), grid->rowCount() * grid->detailCount());
        EXPECT_EQ(table->columnCount(), grid->columnCount());
        QAccessibleInterface *cell = c.byChild ? iface->child(c.index) : table->cellAt(0, c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(iface->indexOfChild(cell), c.index);
        const QString period = cell->text(QAccessible::Description);
        EXPECT_TRUE(period.contains(QRegularExpression(QStringLiteral("\\d")))) << qPrintable(period);
        ASSERT_EQ(cell->tableCellInterface()->columnHeaderCells().size(), 1);
        EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().constFirst()->text(QAccessible::Name), period);
        // The first entry works in some period near the plan's start: that
        // cell reads a number.
        bool read = false;
        for (int column = 0; column < std::min(table->columnCount(), 400) && !read; ++column)
            read = cellText(table, 0, column).contains(QRegularExpression(QStringLiteral("\\d")));
        EXPECT_TRUE(read);
        EXPECT_EQ(table->cellAt(table->rowCount(), 0), nullptr);
        EXPECT_EQ(iface->child(-1), nullptr);
    }
}

// Image-only buttons of the views' mini toolbars are read by their tooltips.
TEST(AccessibleViews, MiniToolbarButtonsAreNamedByTheirTooltips)
{
    ACCESSIBLE_WINDOW(w);
    for (const QString &view : VLPresentation::standartViewNames()) {
        SCOPED_TRACE(qPrintable(view));
        w.show(view);
        int buttons = 0;
        for (QWidget *widget : w.controller->window()->findChildren<QWidget *>()) {
            auto *button = dynamic_cast<VLMiniToolbarButton *>(widget);
            if (!button || !button->isVisible())
                continue;
            ++buttons;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(iface, nullptr);
            EXPECT_FALSE(button->toolTip().isEmpty());
            EXPECT_EQ(iface->text(QAccessible::Name), button->toolTip());
        }
        EXPECT_GT(buttons, 0);
    }
    // A name given on purpose stays.
    VLMiniToolbarButton button(QRect(0, 0, 24, 22));
    button.setToolTip(QStringLiteral("Zoom in"));
    button.setAccessibleName(QStringLiteral("Larger"));
    button.setToolTip(QStringLiteral("Zoom in the timeline"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Larger"));
}

// The Gantt chart is a table of its rows: each task's name, start and
// finish as the task table beside it reads them, placed at the task's bar.
TEST(AccessibleViews, GanttChartReadsItsTasksWithStartAndFinish)
{
    ACCESSIBLE_WINDOW(w);
    for (const char *view : { "VLTaskGantt", "VLTaskGanttTracking" }) {
        SCOPED_TRACE(view);
        w.show(QString::fromLatin1(view));
        VLBarView *chart = w.shown<VLBarView>();
        ASSERT_NE(chart, nullptr);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(chart);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface *chartTable = iface->tableInterface();
        QAccessibleTableInterface *taskTable = w.taskTable();
        ASSERT_NE(chartTable, nullptr);
        ASSERT_NE(taskTable, nullptr);
        ASSERT_EQ(chartTable->columnCount(), 3);
        EXPECT_EQ(chartTable->rowCount(), taskTable->rowCount());
        const int name = columnTitled(taskTable, QStringLiteral("Task Name"));
        const int start = columnTitled(taskTable, QStringLiteral("Start"));
        const int finish = columnTitled(taskTable, QStringLiteral("Finish"));
        ASSERT_GE(name, 0);
        const int tasks = int(std::size(fixturePlanTasks));
        ASSERT_GE(chartTable->rowCount(), tasks);
        for (int row = 0; row < tasks; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(cellText(chartTable, row, 0), QString::fromUtf8(fixturePlanTasks[row].name));
            EXPECT_EQ(cellText(chartTable, row, 0), cellText(taskTable, row, name));
            if (start >= 0)
                EXPECT_EQ(cellText(chartTable, row, 1), cellText(taskTable, row, start));
            if (finish >= 0)
                EXPECT_EQ(cellText(chartTable, row, 2), cellText(taskTable, row, finish));
            EXPECT_FALSE(cellText(chartTable, row, 1).isEmpty());
            EXPECT_EQ(cellText(chartTable, row, 2, QAccessible::Description), QStringLiteral("Finish"));
        }
        // The second task's bar shows: its cells lie there, and the point
        // finds them.
        QAccessibleInterface *bar = chartTable->cellAt(1, 0);
        const QRect place = bar->rect();
        ASSERT_FALSE(place.isEmpty());
        EXPECT_FALSE(bar->state().invisible);
        EXPECT_EQ(iface->childAt(place.center().x(), place.center().y()), bar);
        EXPECT_EQ(iface->indexOfChild(bar), 3);
    }
}

// The network diagram is a table of its boxes: each task's name, dates and
// the tasks linked before and after it, placed at its box.
TEST(AccessibleViews, NetworkDiagramReadsItsBoxesWithDatesAndLinks)
{
    ACCESSIBLE_WINDOW(w);
    w.show(QStringLiteral("VLTaskNetworkDiagram"));
    VLNetworkView *diagram = w.shown<VLNetworkView>();
    ASSERT_NE(diagram, nullptr);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(diagram);
    QAccessibleTableInterface *table = accessibleTable(diagram);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    ASSERT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->columnDescription(3), QStringLiteral("Predecessors"));
    EXPECT_EQ(table->rowCount(), diagram->layout().numberOfBoxes() - diagram->startIndex());
    std::map<QString, int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows[cellText(table, row, 0)] = row;
    struct Case {
        const char *task;
        const char *predecessors;
        const char *successors;
    };
    const Case cases[] = { { "Related Task 1a", "", "Related Task 1b" }, { "Related Task 1b", "Related Task 1a", "" },
        { "Related Task 6b", "Related Task 6a", "" }, { "Second Task", "", "" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.task);
        ASSERT_EQ(rows.count(QString::fromUtf8(c.task)), 1u);
        const int row = rows[QString::fromUtf8(c.task)];
        EXPECT_EQ(cellText(table, row, 3), QString::fromUtf8(c.predecessors));
        EXPECT_EQ(cellText(table, row, 4), QString::fromUtf8(c.successors));
        EXPECT_TRUE(cellText(table, row, 1).contains(QRegularExpression(QStringLiteral("\\d"))));
        EXPECT_TRUE(cellText(table, row, 2).contains(QRegularExpression(QStringLiteral("\\d"))));
    }
    // A box that shows is found at its place; selecting it selects its row.
    const int first = rows[QStringLiteral("Second Task")];
    QAccessibleInterface *box = table->cellAt(first, 0);
    const QRect place = box->rect();
    ASSERT_FALSE(place.isEmpty());
    EXPECT_EQ(iface->childAt(place.center().x(), place.center().y()), box);
    VLTask *task = diagram->boxAtPoint(diagram->mapToCanvas(QPointF(diagram->mapFromGlobal(place.center()))));
    ASSERT_NE(task, nullptr);
    accessibleHeard.clear();
    const VLAccessibilityListener previous = VLSetAccessibilityListener(accessibleHear);
    diagram->selectBox(task, false);
    VLSetAccessibilityListener(previous);
    EXPECT_EQ(table->selectedRows(), QList<int> { first });
    EXPECT_TRUE(box->state().selected);
    // A screen reader hears of it and goes to the box.
    bool selection = false;
    bool focus = false;
    for (const auto &[object, type, child] : accessibleHeard) {
        selection |= object == diagram && type == QAccessible::SelectionWithin;
        focus |= object == diagram && type == QAccessible::Focus && child == iface->indexOfChild(box);
    }
    EXPECT_TRUE(selection);
    EXPECT_TRUE(focus);
}

// The task table's name cells are items of the outline: a summary tells
// whether its subtasks show, every task its level.
TEST(AccessibleViews, TaskTableTellsOutlineLevelAndExpandedState)
{
    ACCESSIBLE_WINDOW(w);
    w.show(QStringLiteral("VLTaskSheet"));
    QAccessibleTableInterface *table = w.taskTable();
    ASSERT_NE(table, nullptr);
    const int name = columnTitled(table, QStringLiteral("Task Name"));
    ASSERT_GE(name, 0);
    struct Case {
        int row;
        const char *level;
        bool summary;
    };
    const Case cases[] = { { 0, "level 1", true }, { 1, "level 2", false }, { 2, "level 2", false },
        { 3, "level 1", true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        QAccessibleInterface *cell = table->cellAt(c.row, name);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::TreeItem);
        EXPECT_TRUE(cell->text(QAccessible::Description).endsWith(QString::fromLatin1(c.level)))
            << qPrintable(cell->text(QAccessible::Description));
        EXPECT_EQ(bool(cell->state().expandable), c.summary);
        EXPECT_EQ(bool(cell->state().expanded), c.summary);
        EXPECT_FALSE(cell->state().collapsed);
        EXPECT_EQ(table->cellAt(c.row, name == 0 ? 1 : 0)->role(), QAccessible::Cell);
    }
    // Collapsed, the first summary says so; its subtasks' rows are gone.
    w.plan().collapseTasksAtRows({ 0 });
    QCoreApplication::processEvents();
    QAccessibleInterface *summary = table->cellAt(0, name);
    EXPECT_TRUE(summary->state().collapsed);
    EXPECT_FALSE(summary->state().expanded);
    EXPECT_EQ(cellText(table, 1, name), QStringLiteral("Recurring Task"));
}

// A view not yet shown, with no plan and no table beside it, is an empty
// table, safe to ask for anything.
TEST(AccessibleViews, ViewsWithoutAPlanAreEmptyTables)
{
    AccessibilityOn on;
    VLBarView bars(QRect(0, 0, 300, 200));
    VLNetworkView network(QRect(0, 0, 300, 200));
    VLUsageDetailView usage(QRect(0, 0, 300, 200));
    for (QWidget *view : std::initializer_list<QWidget *> { &bars, &network, &usage }) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->tableInterface(), nullptr);
        EXPECT_EQ(iface->tableInterface()->rowCount(), 0);
        AccessibleWalk walk;
        accessibleWalk(iface, walk);
        EXPECT_TRUE(walk.inconsistent.isEmpty()) << qPrintable(walk.inconsistent.join(QStringLiteral("\n")));
        EXPECT_EQ(iface->tableInterface()->cellAt(0, 0), nullptr);
    }
}
