// The columns library page of the libraries panel on the tests' own plan:
// its groups and filter, a custom column made from its Add menu (selected,
// with its popover open; one undo step takes it away), a column added to the
// current table from its menu, a column dragged onto the table's header, and
// a custom column deleted.
#include "DocumentTestSupport.h"
#include "TableViewSupport.h"

#include "VLColumnDescription.h"
#include "VLColumnListController.h"
#include "VLColumnPropsController.h"
#include "VLContainerChildView.h"
#include "VLContainerView.h"
#include "VLContentView.h"
#include "VLGridColumn.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLPresentation.h"
#include "VLTableHeaderView.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct LibraryWindow : SamplePlanWindow {
    bool openTaskSheet()
    {
        if (!open(shell.writeFixturePlan()))
            return false;
        choose(VLTaskSheetViewName);
        window->libraryContainer()->setSelectedIndex(VLLibraryColumnsPage);
        QCoreApplication::processEvents();
        return page() != nullptr;
    }
    VLColumnListController *page() const
    {
        VLContainerChildView *child = window->libraryContainer()->currentChildView();
        return child ? dynamic_cast<VLColumnListController *>(child->controller()) : nullptr;
    }
    VLTableView *table() const { return dynamic_cast<VLTableView *>(grid()); }
    QStringList shownColumns() const { return tableShownColumns(table()); }
    QStringList topCaptions() const
    {
        QStringList captions;
        for (const auto &item : page()->items())
            captions << (item->isSeparatorItem() ? QStringLiteral("-") : item->caption);
        return captions;
    }
    void trigger(QMenu *menu, const char *name) const
    {
        emit menu->aboutToShow();
        for (QAction *item : menu->actions()) {
            if (item->objectName() == QLatin1String(name)) {
                ASSERT_TRUE(item->isEnabled()) << name;
                item->trigger();
                endEvent();
                return;
            }
        }
        FAIL() << name;
    }
};

QString libraryText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLLibrariesStrings"), QString::fromLatin1(key));
}

} // namespace

TEST(ColumnsLibrary, ListsTheColumnsByFilterAndMakesCustomColumns)
{
    LibraryWindow w;
    ASSERT_TRUE(w.openTaskSheet());
    VLColumnListController *page = w.page();
    EXPECT_EQ(w.topCaptions(),
        (QStringList { libraryText("TaskColumns"), libraryText("ResourceColumns"), libraryText("AssignmentColumns") }));
    VLPresentation &presentation = VLPresentation::of(w.plan());
    ASSERT_EQ(qsizetype(page->items()[0]->childs().size()), presentation.taskColumns().sortedColumns().size());

    // A new task column: a separator and the column's row in the task
    // group, selected, with the custom popover open.
    w.trigger(page->newItemsMenu(), "AddTaskColumn");
    const auto custom = presentation.sortedTaskCustomColumns();
    ASSERT_EQ(custom.size(), 1);
    VLColumnListItem *row = page->itemForColumn(custom.constFirst()->identifier());
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isCustomColumnItem);
    const auto &taskRows = page->items()[0]->childs();
    EXPECT_TRUE(taskRows[taskRows.size() - 2]->isSeparatorItem());
    EXPECT_EQ(page->outlineView()->currentIndex(), page->indexForItem(row));
    EXPECT_TRUE(VLCustomColumnPropsController::sharedController()->popoverVisible());
    EXPECT_EQ(page->actionItem(), row) << "the menus act on it";

    // The filter: standard task columns only, then custom task columns only.
    struct Filter {
        int index;
        qsizetype rows;
    };
    const Filter filters[] = { { 3, presentation.taskColumns().sortedColumns().size() }, { 4, 1 }, { 8, 0 },
        { 2, presentation.taskColumns().sortedColumns().size() + 2 } };
    for (const Filter &filter : filters) {
        SCOPED_TRACE(filter.index);
        page->filterPopUp()->setCurrentIndex(filter.index);
        emit page->filterPopUp()->activated(filter.index);
        EXPECT_EQ(qsizetype(page->items().size()), filter.rows);
    }
    page->filterPopUp()->setCurrentIndex(0);
    emit page->filterPopUp()->activated(0);

    // Deleting it from the Remove button; undo brings it back.
    page->selectItem(page->itemForColumn(custom.constFirst()->identifier()));
    page->removeButton()->click();
    w.endEvent();
    EXPECT_TRUE(presentation.sortedTaskCustomColumns().isEmpty());
    EXPECT_FALSE(page->itemForColumn(custom.constFirst()->identifier()));
    w.undo();
    EXPECT_EQ(presentation.sortedTaskCustomColumns().size(), 1);
    EXPECT_TRUE(page->itemForColumn(custom.constFirst()->identifier()));
}

TEST(ColumnsLibrary, AddsAndDragsColumnsIntoTheCurrentTable)
{
    LibraryWindow w;
    ASSERT_TRUE(w.openTaskSheet());
    VLColumnListController *page = w.page();
    const QStringList before = w.shownColumns();
    VLPresentation &presentation = VLPresentation::of(w.plan());
    // Two task columns the table does not show, and a resource column.
    QStringList notShown;
    for (const auto &column : presentation.taskColumns().sortedColumns())
        if (!before.contains(column->identifier()) && notShown.size() < 2)
            notShown << column->identifier();
    ASSERT_EQ(notShown.size(), 2);
    const QString resourceColumn = presentation.resourceColumns().sortedColumns().constFirst()->identifier();

    page->selectItem(page->itemForColumn(resourceColumn));
    emit page->contextMenu()->aboutToShow();
    QAction *addItem = page->contextMenu()->findChild<QAction *>(QStringLiteral("AddColumnToCurrentTable"));
    for (QAction *item : page->contextMenu()->actions())
        if (item->objectName() == QLatin1String("AddColumnToCurrentTable"))
            addItem = item;
    ASSERT_TRUE(addItem);
    EXPECT_FALSE(addItem->isEnabled()) << "a resource column does not go into a task table " << qPrintable(resourceColumn) << " " << (page->actionItem() ? qPrintable(page->actionItem()->identifier) : "none");

    page->selectItem(page->itemForColumn(notShown[0]));
    w.trigger(page->contextMenu(), "AddColumnToCurrentTable");
    EXPECT_EQ(w.shownColumns(), before + QStringList { notShown[0] });
    emit page->contextMenu()->aboutToShow();
    EXPECT_FALSE(addItem->isEnabled()) << "the table shows it already";

    // A drag of the second one dropped on the header's first column.
    const QString payload = page->dragPayload(page->itemForColumn(notShown[1]));
    EXPECT_EQ(payload, w.plan().guid() + u'|' + notShown[1]);
    VLTableHeaderView *header = w.table()->headerView();
    ASSERT_TRUE(header);
    QMimeData data;
    data.setData(VLColumnPBoardType, payload.toUtf8());
    const QPointF at(5, header->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &drop);
    w.endEvent();
    ASSERT_FALSE(w.shownColumns().isEmpty());
    EXPECT_EQ(w.shownColumns().constFirst(), notShown[1]);

    // A payload of another plan is refused.
    QMimeData foreign;
    foreign.setData(VLColumnPBoardType, QStringLiteral("{00000000-0000-0000-0000-000000000000}|%1").arg(before.constLast()).toUtf8());
    const QStringList shown = w.shownColumns();
    QDropEvent strange(at, Qt::CopyAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &strange);
    EXPECT_EQ(w.shownColumns(), shown);
}
