// The sort sheet, reached from the rows' menu of the task sheet: the levels
// it opens with, the third level that needs a second, the view's own order
// (kept with the view, no new numbers, no undo step) and the renumbering
// sort (the plan's order, one undo step).
#include "DocumentTestSupport.h"
#include "TableViewSupport.h"

#include "VLContentView.h"
#include "VLGridView.h"
#include "VLPresentation.h"
#include "VLSortGridSheetController.h"
#include "VLTableView.h"
#include "VLTask.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct SortWindow : SamplePlanWindow {
    bool openTaskSheet()
    {
        if (!open(shell.writeFixturePlan()))
            return false;
        choose(VLTaskSheetViewName);
        return true;
    }
    VLSortGridSheetController *openSheet() const
    {
        auto *table = dynamic_cast<VLTableView *>(grid());
        QAction *item = findMenuItemForAction(table ? table->entryMenu() : nullptr, QStringLiteral("showSortSheet"));
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        QCoreApplication::processEvents();
        return dynamic_cast<VLSortGridSheetController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLSortGridSheet")));
    }
    void click(QAbstractButton *button) const
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    // The names of the table's rows, top to bottom.
    QStringList rowNames() const
    {
        QStringList names;
        for (qint64 row = 0; row < grid()->entryCount(); ++row)
            if (auto *task = dynamic_cast<VLTask *>(grid()->entryAtIndex(row)))
                names << task->name();
        return names;
    }
    QStringList planOrder() const
    {
        QStringList names;
        for (const auto &task : plan().tasks())
            names << QStringLiteral("%1 %2").arg(task->taskId()).arg(task->name());
        return names;
    }
};

QComboBox *sortBox(QWidget *sheet, const QString &name)
{
    return sheet->findChild<QComboBox *>(name);
}

void sortChooseField(QWidget *sheet, int level, const QString &identifier, bool descending)
{
    QComboBox *field = sortBox(sheet, QStringLiteral("field%1").arg(level));
    const int index = field->findData(identifier);
    ASSERT_GE(index, 0) << qPrintable(identifier);
    field->setCurrentIndex(index);
    sortBox(sheet, QStringLiteral("order%1").arg(level))->setCurrentIndex(descending ? 1 : 0);
}

} // namespace

TEST(SortSheet, OpensOnTheViewsOrderAndKeepsTheThirdLevelBehindTheSecond)
{
    SortWindow w;
    ASSERT_TRUE(w.openTaskSheet());
    VLSortGridSheetController *sheet = w.openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parentWidget(), w.window->window());
    EXPECT_EQ(sheet->orderBy(), QStringList { QStringLiteral("VLTaskId|asc") }) << "no stored order: by ID";
    EXPECT_EQ(sortBox(sheet, QStringLiteral("field2"))->currentIndex(), 0);
    EXPECT_FALSE(sheet->renumber());
    sortChooseField(sheet, 2, QStringLiteral("VLTaskStart"), false);
    sortChooseField(sheet, 3, QStringLiteral("VLTaskFinish"), true);
    EXPECT_EQ(sheet->orderBy().size(), 3);
    sortBox(sheet, QStringLiteral("field2"))->setCurrentIndex(0);
    EXPECT_EQ(sortBox(sheet, QStringLiteral("field3"))->currentIndex(), 0) << "no third level without a second";
    EXPECT_EQ(sheet->orderBy(), QStringList { QStringLiteral("VLTaskId|asc") });
    w.click(sheet->cancelButton());

    // A stored level without a direction reads as ascending.
    VLPresentation::of(w.plan()).setOrderByColumnNames({ QStringLiteral("VLTaskNameForDisclosure"), QStringLiteral("VLTaskStart|desc") });
    sheet = w.openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->orderBy(), (QStringList { QStringLiteral("VLTaskNameForDisclosure|asc"), QStringLiteral("VLTaskStart|desc") }));
    w.click(sheet->cancelButton());
}

TEST(SortSheet, SortsTheViewOrRenumbersThePlan)
{
    struct Case {
        const char *name;
        bool renumber;
        bool ok;
    };
    const Case cases[] = {
        { "the view's order", false, true },
        { "renumbered", true, true },
        { "cancelled", true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SortWindow w;
        ASSERT_TRUE(w.openTaskSheet());
        const QStringList planBefore = w.planOrder();
        const QStringList rowsBefore = w.rowNames();
        const bool couldUndo = w.document->undoManager().canUndo();
        VLSortGridSheetController *sheet = w.openSheet();
        ASSERT_TRUE(sheet);
        sortChooseField(sheet, 1, QStringLiteral("VLTaskFinish"), true);
        sheet->findChild<QCheckBox *>(QStringLiteral("renumberEntries"))->setChecked(c.renumber);
        w.click(c.ok ? sheet->okButton() : sheet->cancelButton());
        if (!c.ok) {
            EXPECT_EQ(w.planOrder(), planBefore);
            EXPECT_EQ(w.rowNames(), rowsBefore);
            EXPECT_TRUE(VLPresentation::of(w.plan()).orderByColumnNames().isEmpty());
            continue;
        }
        // Top-level rows come latest finish first.
        const QList<VLDateTime> finishes = tableTopLevelFinishes(w.grid());
        ASSERT_GT(finishes.size(), 1);
        EXPECT_TRUE(std::is_sorted(finishes.rbegin(), finishes.rend())) << "descending by finish";
        EXPECT_NE(w.rowNames(), rowsBefore);
        if (!c.renumber) {
            EXPECT_EQ(VLPresentation::of(w.plan()).orderByColumnNames(), QStringList { QStringLiteral("VLTaskFinish|desc") });
            EXPECT_EQ(w.planOrder(), planBefore) << "the plan keeps its numbers";
            EXPECT_EQ(w.document->undoManager().canUndo(), couldUndo) << "the view's order is no undo step";
            continue;
        }
        EXPECT_TRUE(VLPresentation::of(w.plan()).orderByColumnNames().isEmpty());
        EXPECT_NE(w.planOrder(), planBefore);
        w.undo();
        EXPECT_EQ(w.planOrder(), planBefore) << "one undo step restores the numbers";
    }
}
