// A table's columns, edited from its header menu on the task sheet: the
// column's properties popover (title, width, alignment, reset, one undo
// step each, the header following at once) and the manage-columns sheet
// (hide, show, reorder, reset; OK is one undo step, Cancel changes nothing).
#include "DocumentTestSupport.h"
#include "TableViewSupport.h"

#include "VLColumnDescription.h"
#include "VLColumnPropsController.h"
#include "VLColumnsTableView.h"
#include "VLContentView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLManageColumnsController.h"
#include "VLPopover.h"
#include "VLPresentation.h"
#include "VLSegmentedControl.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"
#include "VLUndoManager.h"

#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

using namespace documenttest;

namespace {

struct ColumnsWindow : SamplePlanWindow {
    bool openTaskSheet()
    {
        if (!open(shell.writeFixturePlan()))
            return false;
        choose(VLTaskSheetViewName);
        return table() != nullptr;
    }
    VLTableView *table() const { return dynamic_cast<VLTableView *>(grid()); }
    // The header menu of the column, as the keyboard opens it, and its item.
    void chooseHeaderItem(qint64 column, const char *name) const { chooseTableHeaderItem(table(), column, name); }
    QStringList headerTitles() const
    {
        QStringList titles;
        for (const auto &cell : table()->headerCells())
            titles << cell->columnDescription()->caption();
        return titles;
    }
    QStringList shownColumns() const { return tableShownColumns(table()); }
    VLManageColumnsController *manageSheet() const
    {
        return dynamic_cast<VLManageColumnsController *>(
            VLSheetController::visibleSheet(window->window(), QStringLiteral("VLManageColumns")));
    }
    void click(QAbstractButton *button) const
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endEvent();
    }
    VLUndoManager &undoManager() const { return document->undoManager(); }
};

template <typename Child>
Child *columnsChild(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<Child *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

TEST(ColumnsSheets, HeaderPopoverEditsTheColumnOneUndoStepEach)
{
    ColumnsWindow w;
    ASSERT_TRUE(w.openTaskSheet());
    const qint64 column = 1;
    const std::shared_ptr<VLColumnDescription> description = w.table()->headerCells()[column]->columnDescription();
    const QString standardName = description->caption();
    const qint64 width = description->width();
    w.chooseHeaderItem(column, "ColumnsMenuItemEdit");
    VLColumnPropsController *props = VLStandardColumnPropsController::sharedController();
    ASSERT_TRUE(props->popoverVisible());
    EXPECT_EQ(props->columnDescription(), description.get());
    QWidget *view = props->contentView();
    EXPECT_TRUE(columnsChild<QLabel>(view, "heading")->text().contains(standardName.toUpper()));

    struct Step {
        const char *name;
        std::function<void()> edit;
        std::function<bool()> done;
    };
    auto *title = columnsChild<QLineEdit>(view, "title");
    auto *widthBox = columnsChild<QSpinBox>(view, "width");
    auto *alignment = columnsChild<VLSegmentedControl>(view, "dataAlignment");
    const Step steps[] = {
        { "title typed and Return",
            [&] {
                title->setFocus();
                title->selectAll();
                QTest::keyClicks(title, QStringLiteral("Job"));
                QTest::keyClick(title, Qt::Key_Return);
            },
            [&] { return w.headerTitles().at(column) == QLatin1String("Job"); } },
        { "width stepped", [&] { widthBox->stepUp(); }, [&] { return description->width() == width + 1; } },
        { "values centred",
            [&] {
                for (int segment = 0; segment < alignment->segmentCount(); ++segment)
                    if (alignment->cell().tag(segment) == int(VLColumnAlignment::Center))
                        QTest::mouseClick(alignment, Qt::LeftButton, {}, alignment->segmentRects().at(segment).center().toPoint());
            },
            [&] { return description->dataAlignment() == quint64(VLColumnAlignment::Center); } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const std::string before = planSnapshot(w.plan()).join(u'\n').toStdString();
        step.edit();
        w.endEvent();
        EXPECT_TRUE(step.done());
        EXPECT_TRUE(props->popoverVisible());
    }
    // Reset brings the family's values back in one step, and undo the three
    // edits one by one; the open popover follows each.
    columnsChild<QPushButton>(view, "reset")->click();
    w.endEvent();
    EXPECT_EQ(description->caption(), standardName);
    EXPECT_EQ(description->width(), description->standardWidth());
    w.undo();
    EXPECT_EQ(description->caption(), QStringLiteral("Job"));
    EXPECT_EQ(title->text(), QStringLiteral("Job")) << "the popover shows the undone values";
    for (int i = 0; i < 3; ++i)
        w.undo();
    EXPECT_EQ(description->caption(), standardName);
    EXPECT_EQ(description->width(), width);
    EXPECT_TRUE(title->text().isEmpty()) << "no title of the user's: the standard name is the placeholder";
    props->hidePopover();
}

TEST(ColumnsSheets, ManageColumnsHidesMovesAndResetsInOneStep)
{
    struct Case {
        const char *name;
        std::function<void(VLManageColumnsController *)> edit;
        bool ok;
    };
    const Case cases[] = {
        { "hide the second, move the last to the front",
            [](VLManageColumnsController *sheet) {
                sheet->assignedList()->setCurrentRow(1);
                columnsChild<QPushButton>(sheet, "removeColumns")->click();
                const qsizetype last = sheet->assignedColumns().size() - 1;
                sheet->assignedList()->moveRows({ last }, 0);
            },
            true },
        { "show an available one", [](VLManageColumnsController *sheet) {
              sheet->availableList()->setCurrentRow(0);
              columnsChild<QPushButton>(sheet, "showColumns")->click();
          },
            true },
        { "cancelled", [](VLManageColumnsController *sheet) {
              sheet->assignedList()->setCurrentRow(1);
              columnsChild<QPushButton>(sheet, "removeColumns")->click();
          },
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ColumnsWindow w;
        ASSERT_TRUE(w.openTaskSheet());
        const QStringList before = w.shownColumns();
        w.chooseHeaderItem(1, "ColumnsMenuItemEditColumns");
        VLManageColumnsController *sheet = w.manageSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->parentWidget(), w.window->window());
        QStringList listed;
        for (const auto &column : sheet->assignedColumns())
            listed << column->identifier();
        EXPECT_EQ(listed, before);
        for (const auto &column : sheet->availableColumns())
            EXPECT_FALSE(before.contains(column->identifier())) << "a column is in one list only";
        c.edit(sheet);
        QStringList chosen;
        for (const auto &column : sheet->assignedColumns())
            chosen << column->identifier();
        EXPECT_NE(chosen, before);
        const bool couldUndo = w.undoManager().canUndo();
        w.click(c.ok ? sheet->okButton() : sheet->cancelButton());
        EXPECT_FALSE(w.manageSheet());
        if (!c.ok) {
            EXPECT_EQ(w.shownColumns(), before);
            EXPECT_EQ(w.undoManager().canUndo(), couldUndo);
            continue;
        }
        EXPECT_EQ(w.shownColumns(), chosen);
        w.undo();
        EXPECT_EQ(w.shownColumns(), before) << "one undo step";
    }
}

TEST(ColumnsSheets, ManageColumnsResetAndNewColumn)
{
    ColumnsWindow w;
    ASSERT_TRUE(w.openTaskSheet());
    VLGridViewDisplayConfig *config = w.table()->displayConfig();
    const QStringList standard = config->standardColumnNamesForTableWithName(config->currentTableName());
    w.chooseHeaderItem(1, "ColumnsMenuItemHide");
    ASSERT_NE(w.shownColumns(), standard);
    w.chooseHeaderItem(1, "ColumnsMenuItemEditColumns");
    VLManageColumnsController *sheet = w.manageSheet();
    ASSERT_TRUE(sheet);
    columnsChild<QPushButton>(sheet, "resetColumns")->click();
    QStringList listed;
    for (const auto &column : sheet->assignedColumns())
        listed << column->identifier();
    EXPECT_EQ(listed, standard);
    // A new custom column goes to the end and its popover opens.
    columnsChild<QPushButton>(sheet, "addColumn")->click();
    ASSERT_EQ(sheet->assignedColumns().size(), standard.size() + 1);
    const auto added = sheet->assignedColumns().constLast();
    EXPECT_TRUE(added->isCustomColumn());
    EXPECT_TRUE(VLCustomColumnPropsController::sharedController()->popoverVisible());
    EXPECT_EQ(VLCustomColumnPropsController::sharedController()->columnDescription(), added.get());
    w.click(sheet->okButton());
    EXPECT_FALSE(VLCustomColumnPropsController::sharedController()->popoverVisible());
    EXPECT_EQ(w.shownColumns(), standard + QStringList { added->identifier() });
}
