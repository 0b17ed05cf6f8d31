// The current view of the document window: each standard view shown from
// its display configuration, tables switched in place or with the view, the
// messages list leading to its entry's view, the view state that undo and
// the window state carry, the views, tables and filter menus, and an edit
// typed into the sheet recalculating the plan and undone by key.
#include "DocumentWindowTestSupport.h"

#include "VLAssignment.h"
#include "VLFilterDescription.h"
#include "VLLocalizedString.h"
#include "VLCommons.h"
#include "VLGridViewDisplayConfig.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"
#include "VLWindowLayout.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// The columns of the configuration's current table.
QStringList tableColumns(VLContentViewDisplayConfig *config)
{
    QStringList identifiers;
    auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(config);
    if (!grid)
        return identifiers;
    for (const auto &column : grid->columnsForTableWithName(grid->currentTableName()).value_or(
             VLGridViewDisplayConfig::ColumnList()))
        identifiers.append(column->identifier());
    return identifiers;
}

QStringList menuTitles(QMenu *menu)
{
    QStringList titles;
    for (QAction *item : menu->actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    return titles;
}

} // namespace

TEST(ViewSwitching, EachStandardViewShowsItsConfigurationsTable)
{
    OpenWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLDocumentWindowController &c = *w.controller;
    const QStringList names = VLPresentation::standartViewNames();
    ASSERT_EQ(names.size(), 7);
    struct Case {
        int index;
        int shown;
    };
    // Out-of-range tags fall on the nearest view; the current one again
    // changes nothing.
    const Case cases[] = { { 3, 3 }, { 0, 0 }, { 1, 1 }, { 2, 2 }, { 4, 4 }, { 5, 5 }, { 6, 6 }, { 9, 6 }, { -4, 0 },
        { 0, 0 } };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.index);
        VLContentView *before = c.currentView();
        const bool same = w.plan.presentation().currentViewName() == names[row.shown];
        c.showView(row.index);
        EXPECT_EQ(w.plan.presentation().currentViewName(), names[row.shown]);
        VLContentViewDisplayConfig *config = w.plan.presentation().currentConfig();
        ASSERT_NE(c.currentView(), nullptr);
        EXPECT_EQ(c.currentView()->displayConfig(), config);
        EXPECT_EQ(c.currentView() == before, same);
        EXPECT_EQ(c.currentView()->parentWidget(), c.contentLayoutView());
        EXPECT_EQ(c.currentView()->geometry(), c.contentLayoutView()->contentRect());
        if (config->hasTables()) {
            ASSERT_NE(w.grid(), nullptr);
            EXPECT_EQ(w.gridColumns(), tableColumns(config));
            EXPECT_GT(w.grid()->entryCount(), 0);
            const bool resources = config->filterType() == VLResourceFilterType;
            EXPECT_EQ(dynamic_cast<VLResource *>(w.grid()->entryAtIndex(0)) != nullptr, resources);
        } else {
            EXPECT_EQ(w.grid(), nullptr);
        }
        // The views menu checks the current view.
        for (QAction *item : c.viewsMenu()->actions())
            EXPECT_EQ(item->isChecked(), item->data().toString() == names[row.shown]) << item->text().toStdString();
    }
}

TEST(ViewSwitching, KeysCtrlOneToSevenPickTheStandardViews)
{
    OpenWindow w;
    QMainWindow *window = w.controller->window();
    const QStringList names = VLPresentation::standartViewNames();
    for (int i : { 3, 5, 0, 6 }) {
        SCOPED_TRACE(i);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key(Qt::Key_1 + i),
            Qt::ControlModifier);
        EXPECT_EQ(w.plan.presentation().currentViewName(), names[i]);
    }
}

TEST(ViewSwitching, ATableOfTheCurrentViewOrOfAnotherComesUpInTheGrid)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.showView(3);
    auto *sheet = dynamic_cast<VLGridViewDisplayConfig *>(w.plan.presentation().currentConfig());
    ASSERT_NE(sheet, nullptr);
    const QStringList tables = sheet->standardTableNames();
    // A table whose columns differ from the current one's.
    const QString current = sheet->currentTableName();
    const QStringList currentColumns = w.gridColumns();
    ASSERT_FALSE(currentColumns.isEmpty());
    QString other;
    for (const QString &table : tables) {
        QStringList columns;
        for (const auto &column : sheet->columnsForTableWithName(table).value_or(VLGridViewDisplayConfig::ColumnList()))
            columns.append(column->identifier());
        if (table != current && !columns.isEmpty() && columns != currentColumns) {
            other = table;
            break;
        }
    }
    ASSERT_FALSE(other.isEmpty());
    VLContentView *view = c.currentView();
    c.onTableEntryClicked(sheet, other);
    EXPECT_EQ(c.currentView(), view);
    EXPECT_EQ(sheet->currentTableName(), other);
    EXPECT_EQ(w.gridColumns(), tableColumns(sheet));
    EXPECT_NE(w.gridColumns(), currentColumns);
    // The tables menu follows and checks the shown table.
    bool checked = false;
    for (QAction *item : c.tablesMenu()->actions())
        checked |= item->isChecked() && item->data().toString() == other;
    EXPECT_TRUE(checked);

    // The table of another view: that view comes up showing it.
    auto *resources = dynamic_cast<VLGridViewDisplayConfig *>(
        w.plan.presentation().displayConfigForViewWithName(VLResourceSheetViewName));
    ASSERT_NE(resources, nullptr);
    const QString resourceTable = resources->standardTableNames().constLast();
    c.onTableEntryClicked(resources, resourceTable);
    EXPECT_EQ(w.plan.presentation().currentViewName(), VLResourceSheetViewName);
    EXPECT_EQ(resources->currentTableName(), resourceTable);
    EXPECT_EQ(w.gridColumns(), tableColumns(resources));
}

TEST(ViewSwitching, AMessageLeadsToAViewOfItsEntryAndSelectsIt)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    VLProject &plan = w.plan.plan();
    ASSERT_FALSE(plan.resources().isEmpty());
    VLResource *resource = plan.resources().constFirst().get();
    ASSERT_FALSE(plan.assignments().isEmpty());
    VLEntry *assignment = plan.assignments().constFirst().get();
    VLTask *task = plan.visibleTasks().at(2).get();
    struct Case {
        const char *name;
        QString from;
        VLEntry *entry;
        QString to;
    };
    const Case cases[] = {
        { "task in a task view", VLTaskSheetViewName, task, VLTaskSheetViewName },
        { "task in a resource view", VLResourceSheetViewName, task, VLTaskGanttViewName },
        { "resource in a task view", VLTaskGanttViewName, resource, VLResourceSheetViewName },
        { "resource in its usage", VLResourceUsageViewName, resource, VLResourceUsageViewName },
        { "assignment in the resource sheet", VLResourceSheetViewName, assignment, VLTaskUsageViewName },
        { "project summary", VLResourceSheetViewName, plan.projectTask(), VLResourceSheetViewName },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        c.onViewEntryClicked(row.from);
        c.onProjectStateEntryClicked(row.entry);
        EXPECT_EQ(w.plan.presentation().currentViewName(), row.to);
        if (row.entry != plan.projectTask() && row.entry != assignment && w.grid()) {
            EXPECT_NE(w.grid()->selectedEntries(), VLGridIndexSet()) << row.name;
        }
    }
}

TEST(ViewSwitching, AViewStateOfAnotherViewSwitchesWithoutAnUndoStep)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.showView(3);
    w.grid()->selectRow(2, false);
    const QVariantMap state = c.viewState();
    EXPECT_EQ(state.value(VLViewNameKey).toString(), VLTaskSheetViewName);
    c.showView(5);
    w.plan.document.undoManager().runLoopPassEnded();
    const int undoSteps = w.plan.document.undoManager().undoCount();

    c.setViewState(state);
    w.plan.document.undoManager().runLoopPassEnded();
    EXPECT_EQ(w.plan.presentation().currentViewName(), VLTaskSheetViewName);
    EXPECT_EQ(c.currentView()->displayConfig(), w.plan.presentation().currentConfig());
    EXPECT_EQ(w.grid()->selectedRows(), VLGridIndexSet({ 2 }));
    EXPECT_EQ(w.plan.document.undoManager().undoCount(), undoSteps);
    EXPECT_TRUE(c.viewsMenu()->actions().at(3)->isChecked());
}

TEST(ViewSwitching, FilterMenuListsNoneFiltersReapplyManageAndFollowsTheChoice)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.showView(3);
    QMenu *menu = c.filterMenu();
    const QStringList titles = menuTitles(menu);
    const qsizetype count = w.plan.plan().filters().size();
    int standard = 0;
    for (const auto &filter : w.plan.plan().filters())
        standard += filter->isCustom() ? 0 : 1;
    ASSERT_EQ(standard, count);
    ASSERT_EQ(titles.size(), count + 5);
    EXPECT_EQ(titles.at(1), QStringLiteral("-"));
    EXPECT_EQ(titles.at(count + 2), QStringLiteral("-"));
    EXPECT_EQ(titles.at(count + 3), VLLocalizedString(VLStandardStringTable, QStringLiteral("ReapplyFilter")));
    EXPECT_EQ(titles.at(count + 4), VLLocalizedString(VLStandardStringTable, QStringLiteral("ManageCustomFilters")));
    EXPECT_EQ(c.selectedFilterItem(), 0);

    // Reapply without a filter only selects None again.
    c.onFilterClicked(menu->actions().at(count + 3));
    EXPECT_EQ(c.selectedFilterItem(), 0);
    EXPECT_TRUE(w.plan.presentation().currentFilterName().isEmpty());

    // The first filter that needs no values: the plan applies it and the
    // menu selects it.
    int chosen = -1;
    for (int i = 2; i < count + 2 && chosen < 0; ++i) {
        const auto filters = w.plan.plan().filters();
        for (const auto &filter : filters) {
            if (filter->name() == menu->actions().at(i)->data().toString() && !filter->needsParamEntry())
                chosen = i;
        }
    }
    ASSERT_GE(chosen, 2);
    const QString name = menu->actions().at(chosen)->data().toString();
    c.onFilterClicked(menu->actions().at(chosen));
    EXPECT_EQ(w.plan.presentation().currentFilterName(), name);
    EXPECT_EQ(c.selectedFilterItem(), chosen);
    EXPECT_TRUE(c.filterMenu()->actions().at(chosen)->isChecked());
    c.removeFilter();
    EXPECT_TRUE(w.plan.presentation().currentFilterName().isEmpty());
    EXPECT_EQ(c.selectedFilterItem(), 0);
}

TEST(ViewSwitching, CustomFiltersFollowTheStandardOnesAfterASeparator)
{
    OpenWindow w;
    VLDocumentWindowController &c = *w.controller;
    c.showView(3);
    const qsizetype standard = w.plan.plan().filters().size();
    // An empty filter of the user's, as the filter sheet makes one.
    auto custom = VLFilterDescription::standardFilterWithName(QStringLiteral("Mine"), &w.plan.plan());
    custom->setIsCustom(true);
    custom->setTitle(QStringLiteral("Mine"));
    w.plan.plan().taskFilters().insert(custom->name(), custom);
    w.plan.presentation().setCurrentFilterName(custom->name());
    const QStringList titles = menuTitles(c.filterMenu());
    ASSERT_EQ(titles.size(), standard + 7);
    EXPECT_EQ(titles.at(standard + 2), QStringLiteral("-"));
    EXPECT_EQ(titles.at(standard + 3), QStringLiteral("Mine"));
    EXPECT_EQ(c.selectedFilterItem(), standard + 3);
    // Reapply applies it again; None takes it away.
    c.onFilterClicked(c.filterMenu()->actions().at(standard + 5));
    EXPECT_EQ(w.plan.presentation().currentFilterName(), custom->name());
    c.onFilterClicked(c.filterMenu()->actions().at(0));
    EXPECT_TRUE(w.plan.presentation().currentFilterName().isEmpty());
    EXPECT_EQ(c.selectedFilterItem(), 0);
}

TEST(ViewSwitching, ADurationTypedIntoTheSheetRecalculatesAndCtrlZTakesItBack)
{
    OpenWindow w;
    ASSERT_TRUE(w.plan.loaded);
    VLDocumentWindowController &c = *w.controller;
    c.showView(3);
    VLGridView *grid = w.grid();
    ASSERT_NE(grid, nullptr);
    qint64 column = grid->indexOfColumnWithIdentifier(VLTaskDuration);
    if (column == VLGridNotFound)
        column = grid->indexOfColumnWithIdentifier(VLTaskDurationString);
    ASSERT_NE(column, VLGridNotFound);
    qint64 row = VLGridNotFound;
    for (qint64 r = 0; r < grid->entryCount(); ++r) {
        if (auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(r)); task && task->name() == QStringLiteral("Related Task 1a"))
            row = r;
    }
    ASSERT_NE(row, VLGridNotFound);
    auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row));
    const qint64 duration = task->duration();
    const VLDateTime finish = task->finish();
    w.plan.document.undoManager().runLoopPassEnded();

    grid->scrollCellToVisible(grid->cellIndexForRow(row, column));
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->rectForCellAtRow(row, column).center().toPoint());
    QTest::keyClicks(grid, QStringLiteral("3"));
    ASSERT_TRUE(grid->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("d"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(task->duration(), 3 * 8 * 60);
    EXPECT_GT(task->finish(), finish);
    w.plan.document.undoManager().runLoopPassEnded();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(task->duration(), duration);
    EXPECT_EQ(task->finish(), finish);
}
