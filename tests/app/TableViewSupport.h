// A task table as a user meets it: the identifiers its header shows, the
// items of a column's header menu chosen from the keyboard, and the finishes
// of its top-level rows in the order shown.
#pragma once

#include "VLColumnDescription.h"
#include "VLGridView.h"
#include "VLTask.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

inline QStringList tableShownColumns(const VLTableView *table)
{
    QStringList identifiers;
    for (const auto &cell : table->headerCells())
        identifiers << cell->columnDescription()->identifier();
    return identifiers;
}

// Opens the column's header menu as the keyboard does and chooses its item.
inline void chooseTableHeaderItem(VLTableView *table, qint64 column, const char *name)
{
    table->selectCol(column, false);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10), table->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(table, &key);
    QMenu *menu = table->columnMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            item = action;
    ASSERT_TRUE(item) << name;
    item->trigger();
    menu->hide();
    QCoreApplication::processEvents();
}

inline QList<VLDateTime> tableTopLevelFinishes(const VLGridView *grid)
{
    QList<VLDateTime> finishes;
    for (qint64 row = 0; row < grid->entryCount(); ++row) {
        auto *task = dynamic_cast<VLTask *>(grid->entryAtIndex(row));
        if (task && task->outlineLevel() == 1)
            finishes << task->finish();
    }
    return finishes;
}
