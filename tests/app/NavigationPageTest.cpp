// The navigation page of the document window: the outline of the standard
// and custom views with their tables as the presentation holds them, which
// menu items act on which row, and the page reached in the real window:
// choosing a table switches the view, custom views and tables are added,
// renamed and deleted with one undo step each, and a refused rename leaves
// the page listening.
#include "DocumentWindowTestSupport.h"

#include "VLContainerChildView.h"
#include "VLContentViewDisplayConfig.h"
#include "VLGridViewDisplayConfig.h"
#include "VLMiniToolbarButton.h"
#include "VLNavigationOutlineView.h"
#include "VLNavigationTreeItem.h"
#include "VLNavigationViewController.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

QStringList captions(const VLNavigationSections &sections)
{
    QStringList list;
    for (const auto &item : sections)
        list.append(item->isSeparatorItem() ? QStringLiteral("-") : item->caption);
    return list;
}

QStringList childCaptions(const VLNavigationTreeItem &item)
{
    QStringList list;
    for (const auto &child : item.childs())
        list.append(child->caption);
    return list;
}

const VLNavigationTreeItem *findItem(const VLNavigationSections &sections, const QString &view, const QString &table = {})
{
    for (const auto &section : sections) {
        if (section->identifier != view)
            continue;
        if (table.isEmpty())
            return section.get();
        for (const auto &child : section->childs()) {
            if (child->identifier == table)
                return child.get();
        }
    }
    return nullptr;
}

VLGridViewDisplayConfig *gridConfig(VLPresentation &presentation, const QString &view)
{
    return dynamic_cast<VLGridViewDisplayConfig *>(presentation.displayConfigForViewWithName(view));
}

// The navigation page shown in an open window whose side panel was left
// open.
struct NavigationWindow : OpenWindow {
    VLNavigationViewController *page = nullptr;
    NavigationWindow()
        : OpenWindow(false)
    {
        defaults().setBool(true, VLNavigationContainerVisibleKey);
        open();
        controller->navigationContainer()->setSelectedIndex(VLNavigationViewsPage);
        page = controller->navigationPage();
    }
    VLUndoManager &undo() { return plan.document.undoManager(); }
    // The undo steps so far, the open group closed as the event loop does.
    int steps()
    {
        undo().runLoopPassEnded();
        return undo().undoCount();
    }
    QModelIndex index(const QString &view, const QString &table = {})
    {
        return page->indexForItem(findItem(page->navigationSections(), view, table));
    }
    void select(const QModelIndex &index)
    {
        page->outlineView()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // Types a new name into the row's editor as a user does.
    void rename(const QModelIndex &index, const QString &name)
    {
        page->outlineView()->edit(index);
        // Editors of earlier renames may linger hidden until deleted.
        QLineEdit *editor = nullptr;
        for (QLineEdit *field : page->outlineView()->findChildren<QLineEdit *>()) {
            if (field->isVisible())
                editor = field;
        }
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over once the key is handled.
        QApplication::processEvents();
    }
    QString editedCaption() const
    {
        auto *view = page->outlineView();
        return view->isEditing() ? view->currentIndex().data().toString() : QString();
    }
};

} // namespace

TEST(NavigationTree, ListsTheStandardViewsThenTheCustomViewsWithTheirTables)
{
    WindowTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    VLPresentation &presentation = plan.presentation();
    VLNavigationTreeItem *current = nullptr;
    VLNavigationSections sections = VLBuildNavigationTree(presentation, &current);
    ASSERT_EQ(sections.size(), 7u) << "no separator without custom views";
    QStringList standard;
    for (const QString &name : VLPresentation::standartViewNames())
        standard.append(presentation.displayConfigForViewWithName(name)->localizedName());
    EXPECT_EQ(captions(sections), standard);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->identifier, presentation.currentViewName());

    // The network diagram has no tables: one row standing for the view.
    const VLNavigationTreeItem *network = findItem(sections, VLTaskNetworkDiagramViewName);
    ASSERT_EQ(network->childs().size(), 1u);
    EXPECT_EQ(network->childs().front()->identifier, VLTaskNetworkDiagramViewName);
    EXPECT_EQ(network->childs().front()->caption, network->caption);
    EXPECT_EQ(VLNavigationCurrentTableItem(*network), network->childs().front().get());

    // Standard tables by shown name, the view's own tables after them.
    VLGridViewDisplayConfig *sheet = gridConfig(presentation, VLTaskSheetViewName);
    sheet->addCustomTable(QStringLiteral("b mine"));
    sheet->addCustomTable(QStringLiteral("A mine"));
    auto custom = presentation.displayConfigWithStandardView(VLTaskSheetViewName);
    presentation.addCustomView(custom, QStringLiteral("My Sheet"));
    sections = VLBuildNavigationTree(presentation);
    const VLNavigationTreeItem *sheetRow = findItem(sections, VLTaskSheetViewName);
    QStringList standardTables;
    for (const QString &table : sheet->standardTableNames())
        standardTables.append(sheet->localizedNameForTableWithName(table));
    std::sort(standardTables.begin(), standardTables.end());
    const QStringList expected = standardTables + QStringList { QStringLiteral("A mine"), QStringLiteral("b mine") };
    EXPECT_EQ(childCaptions(*sheetRow), expected);
    EXPECT_TRUE(sheetRow->childs().back()->isCustomTableItem);
    ASSERT_EQ(sections.size(), 9u);
    EXPECT_TRUE(sections[7]->isSeparatorItem());
    EXPECT_TRUE(sections[8]->isCustomViewItem);
    EXPECT_EQ(childCaptions(*sections[8]), custom->customTableNames()) << "a custom view lists only its own tables";
}

TEST(NavigationTree, MenuItemsActOnTheRowsTheyMayChange)
{
    WindowTestPlan plan;
    VLPresentation &presentation = plan.presentation();
    gridConfig(presentation, VLTaskSheetViewName)->addCustomTable(QStringLiteral("Solo"));
    gridConfig(presentation, VLResourceSheetViewName)->addCustomTable(QStringLiteral("One"));
    gridConfig(presentation, VLResourceSheetViewName)->addCustomTable(QStringLiteral("Two"));
    auto custom = presentation.displayConfigWithStandardView(VLTaskSheetViewName);
    presentation.addCustomView(custom, QStringLiteral("Mine"));
    const QString customTable = custom->customTableNames().value(0);
    const VLNavigationSections sections = VLBuildNavigationTree(presentation);
    const QString firstSheetTable = gridConfig(presentation, VLTaskSheetViewName)->standardTableNames().value(0);

    using State = VLNavigationMenuState;
    struct Case {
        const char *name;
        const VLNavigationTreeItem *item;
        State state;
        bool removeButton;
    };
    const Case cases[] = {
        { "no row", nullptr, {}, false },
        { "separator", sections[7].get(), {}, false },
        { "standard view", findItem(sections, VLTaskSheetViewName), { true, false, false, false, false }, false },
        { "standard table", findItem(sections, VLTaskSheetViewName, firstSheetTable), { true, false, false, false, false }, false },
        { "network (no tables)", findItem(sections, VLTaskNetworkDiagramViewName, VLTaskNetworkDiagramViewName), {},
            false },
        { "last custom table of a standard view", findItem(sections, VLTaskSheetViewName, QStringLiteral("Solo")),
            { true, false, false, true, true }, false },
        { "one of two custom tables", findItem(sections, VLResourceSheetViewName, QStringLiteral("Two")),
            { true, false, false, true, true }, true },
        { "custom view", findItem(sections, custom->name()), { true, true, true, false, false }, false },
        { "last table of a custom view", findItem(sections, custom->name(), customTable),
            { true, true, true, true, false }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != std::string("no row"))
            ASSERT_NE(c.item, nullptr);
        const State state = VLNavigationMenuStateForItem(c.item);
        EXPECT_EQ(state.addTable, c.state.addTable);
        EXPECT_EQ(state.renameView, c.state.renameView);
        EXPECT_EQ(state.deleteView, c.state.deleteView);
        EXPECT_EQ(state.renameTable, c.state.renameTable);
        EXPECT_EQ(state.deleteTable, c.state.deleteTable);
        EXPECT_EQ(VLNavigationItemCanBeRemovedByButton(c.item), c.removeButton);
    }
}

TEST(NavigationPage, ChoosingATableSwitchesTheViewWithThatTable)
{
    NavigationWindow w;
    ASSERT_NE(w.page, nullptr);
    EXPECT_TRUE(w.page->isVisible());
    VLPresentation &presentation = w.plan.presentation();
    EXPECT_EQ(w.page->outlineView()->model()->rowCount(), 7);
    VLGridViewDisplayConfig *sheet = gridConfig(presentation, VLTaskSheetViewName);
    const QString table = sheet->standardTableNames().value(1);
    ASSERT_NE(table, sheet->currentTableName());
    const int steps = w.steps();

    w.select(w.index(VLTaskSheetViewName, table));
    EXPECT_EQ(presentation.currentViewName(), VLTaskSheetViewName);
    EXPECT_EQ(sheet->currentTableName(), table);
    EXPECT_EQ(w.controller->currentView()->displayConfig(), sheet);
    EXPECT_EQ(w.steps(), steps) << "switching views is no edit";

    // A table of the current view switches in place.
    const QString other = sheet->standardTableNames().value(0);
    w.select(w.index(VLTaskSheetViewName, other));
    EXPECT_EQ(sheet->currentTableName(), other);
    EXPECT_EQ(presentation.currentViewName(), VLTaskSheetViewName);

    // Views switched elsewhere move the selection to their current table.
    w.controller->showView(0);
    const QModelIndex selected = w.page->outlineView()->selectionModel()->selectedRows().value(0);
    VLContentViewDisplayConfig *gantt = presentation.displayConfigForViewWithName(VLTaskGanttViewName);
    EXPECT_EQ(selected, w.index(VLTaskGanttViewName, gantt->currentTableName()));

    // A collapsed view row opens on its current table when chosen.
    const QModelIndex usage = w.index(VLTaskUsageViewName);
    w.page->outlineView()->collapse(usage);
    ASSERT_TRUE(w.page->outlineView()->model()->flags(usage) & Qt::ItemIsSelectable);
    w.select(usage);
    EXPECT_TRUE(w.page->outlineView()->isExpanded(usage));
    EXPECT_EQ(presentation.currentViewName(), VLTaskUsageViewName);
    EXPECT_FALSE(w.page->outlineView()->model()->flags(usage) & Qt::ItemIsSelectable) << "an open view row is not chosen";
}

TEST(NavigationPage, CustomViewsAreAddedRenamedAndDeletedOneUndoStepEach)
{
    NavigationWindow w;
    VLPresentation &presentation = w.plan.presentation();
    const int steps = w.steps();

    // Added from the standard views menu: the name is edited at once.
    QMenu *views = w.page->newItemMenu()->actions().value(0)->menu();
    ASSERT_NE(views, nullptr);
    QAction *sheetItem = nullptr;
    for (QAction *item : views->actions()) {
        if (item->data().toString() == VLTaskSheetViewName)
            sheetItem = item;
    }
    ASSERT_NE(sheetItem, nullptr);
    sheetItem->trigger();
    ASSERT_EQ(presentation.customViewNames().size(), 1);
    const QString added = presentation.customViewNames().first();
    EXPECT_EQ(w.steps(), steps + 1);
    EXPECT_EQ(w.page->navigationSections().size(), 9u);
    EXPECT_EQ(w.editedCaption(), added);

    w.rename(w.page->outlineView()->currentIndex(), QStringLiteral("Weekly Sheet"));
    EXPECT_EQ(presentation.customViewNames(), QStringList { QStringLiteral("Weekly Sheet") });
    EXPECT_EQ(w.steps(), steps + 2);
    EXPECT_EQ(w.index(QStringLiteral("Weekly Sheet")).data().toString(), QStringLiteral("Weekly Sheet"));

    // Deleted from the context menu over its row, with no question.
    w.page->menuForEvent(nullptr);
    w.select(w.index(QStringLiteral("Weekly Sheet"), presentation.displayConfigForViewWithName(QStringLiteral("Weekly Sheet"))->currentTableName()));
    w.page->onRemoveCustomView();
    EXPECT_TRUE(presentation.customViewNames().isEmpty());
    EXPECT_EQ(w.page->navigationSections().size(), 7u);
    EXPECT_EQ(w.steps(), steps + 3);

    // Undo walks each step back, and the outline follows.
    w.undo().undo();
    EXPECT_EQ(presentation.customViewNames(), QStringList { QStringLiteral("Weekly Sheet") });
    EXPECT_TRUE(w.index(QStringLiteral("Weekly Sheet")).isValid());
    w.undo().undo();
    EXPECT_EQ(presentation.customViewNames(), QStringList { added });
    EXPECT_TRUE(w.index(added).isValid());
    w.undo().undo();
    EXPECT_TRUE(presentation.customViewNames().isEmpty());
    EXPECT_EQ(w.page->navigationSections().size(), 7u);
}

TEST(NavigationPage, CustomTablesAreAddedRenamedAndDeletedOneUndoStepEach)
{
    NavigationWindow w;
    VLPresentation &presentation = w.plan.presentation();
    VLGridViewDisplayConfig *sheet = gridConfig(presentation, VLTaskSheetViewName);
    w.select(w.index(VLTaskSheetViewName, sheet->currentTableName()));
    const QString before = sheet->currentTableName();
    const int steps = w.steps();

    w.page->newItemMenu()->actions().value(1)->trigger();
    ASSERT_EQ(sheet->customTableNames().size(), 1);
    const QString added = sheet->customTableNames().first();
    EXPECT_EQ(sheet->currentTableName(), added) << "the new table is shown";
    EXPECT_EQ(w.steps(), steps + 1);
    EXPECT_EQ(w.editedCaption(), added);

    w.rename(w.page->outlineView()->currentIndex(), QStringLiteral("Costs"));
    EXPECT_EQ(sheet->customTableNames(), QStringList { QStringLiteral("Costs") });
    EXPECT_EQ(w.index(VLTaskSheetViewName, QStringLiteral("Costs")).data().toString(), QStringLiteral("Costs"));
    EXPECT_EQ(w.steps(), steps + 2);

    // Escape drops what was typed: the name stays and nothing is recorded.
    const int beforeEscape = w.steps();
    w.page->outlineView()->edit(w.index(VLTaskSheetViewName, QStringLiteral("Costs")));
    for (QLineEdit *field : w.page->outlineView()->findChildren<QLineEdit *>()) {
        if (!field->isVisible())
            continue;
        field->setText(QStringLiteral("Typed"));
        QTest::keyClick(field, Qt::Key_Escape);
    }
    QApplication::processEvents();
    EXPECT_EQ(sheet->customTableNames(), QStringList { QStringLiteral("Costs") });
    EXPECT_EQ(w.index(VLTaskSheetViewName, QStringLiteral("Costs")).data().toString(), QStringLiteral("Costs"));
    EXPECT_EQ(w.steps(), beforeEscape);

    // A name taken already gets a number.
    sheet->addCustomTable(QStringLiteral("Dates"));
    const int afterDates = w.steps();
    w.rename(w.index(VLTaskSheetViewName, QStringLiteral("Costs")), QStringLiteral("Dates"));
    EXPECT_TRUE(sheet->customTableNames().contains(QStringLiteral("Dates 2")));
    EXPECT_TRUE(w.index(VLTaskSheetViewName, QStringLiteral("Dates 2")).isValid());
    EXPECT_EQ(w.steps(), afterDates + 1);

    // The context menu over the row deletes it.
    const QRect row = w.page->outlineView()->visualRect(w.index(VLTaskSheetViewName, QStringLiteral("Dates 2")));
    // As the list's viewport hands on a right click: in its coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, row.center());
    QMenu *menu = w.page->menuForEvent(&event);
    ASSERT_EQ(menu, w.page->contextMenu());
    QAction *deleteTable = menu->actions().value(6);
    ASSERT_TRUE(deleteTable->isEnabled());
    deleteTable->trigger();
    EXPECT_EQ(sheet->customTableNames(), QStringList { QStringLiteral("Dates") });
    EXPECT_FALSE(w.index(VLTaskSheetViewName, QStringLiteral("Dates 2")).isValid());

    w.undo().undo();
    EXPECT_TRUE(w.index(VLTaskSheetViewName, QStringLiteral("Dates 2")).isValid());
    w.undo().undo();
    w.undo().undo();
    w.undo().undo();
    w.undo().undo();
    EXPECT_TRUE(sheet->customTableNames().isEmpty());
    EXPECT_EQ(sheet->currentTableName(), before);
    EXPECT_EQ(findItem(w.page->navigationSections(), VLTaskSheetViewName)->childs().size(), sheet->standardTableNames().size());
}

TEST(NavigationPage, ARefusedRenameLeavesThePageListeningForTheNextChange)
{
    NavigationWindow w;
    VLPresentation &presentation = w.plan.presentation();
    VLGridViewDisplayConfig *sheet = gridConfig(presentation, VLTaskSheetViewName);
    sheet->addCustomTable(QStringLiteral("Kept"));
    ASSERT_TRUE(w.index(VLTaskSheetViewName, QStringLiteral("Kept")).isValid());
    struct Case {
        const char *name;
        QString text;
    };
    const Case cases[] = { { "blank", QStringLiteral("   ") }, { "empty", QString() } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int steps = w.steps();
        EXPECT_FALSE(w.page->outlineView()->model()->setData(
            w.index(VLTaskSheetViewName, QStringLiteral("Kept")), c.text, Qt::EditRole));
        EXPECT_EQ(sheet->customTableNames(), QStringList { QStringLiteral("Kept") });
        EXPECT_EQ(w.index(VLTaskSheetViewName, QStringLiteral("Kept")).data().toString(), QStringLiteral("Kept"));
        EXPECT_EQ(w.steps(), steps);
    }
    // A change made elsewhere right after still reaches the outline.
    auto custom = presentation.displayConfigWithStandardView(VLTaskGanttViewName);
    presentation.addCustomView(custom, QStringLiteral("Elsewhere"));
    EXPECT_TRUE(w.index(QStringLiteral("Elsewhere")).isValid());
    sheet->addCustomTable(QStringLiteral("Also"));
    EXPECT_TRUE(w.index(VLTaskSheetViewName, QStringLiteral("Also")).isValid());
}

TEST(NavigationPage, EveryControlIsReachedByTabAndNamed)
{
    NavigationWindow w;
    w.page->outlineView()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w.page->outlineView()->hasFocus());
    QList<QWidget *> reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    EXPECT_TRUE(reached.contains(w.page->addButton()));
    EXPECT_TRUE(reached.contains(w.page->optionsButton()));
    for (QWidget *control : { static_cast<QWidget *>(w.page->outlineView()), static_cast<QWidget *>(w.page->addButton()),
             static_cast<QWidget *>(w.page->removeButton()), static_cast<QWidget *>(w.page->optionsButton()) }) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.page->outlineView())->role(), QAccessible::Tree);
    const QAccessible::Role addRole = QAccessible::queryAccessibleInterface(w.page->addButton())->role();
    EXPECT_TRUE(addRole == QAccessible::ButtonMenu || addRole == QAccessible::PushButton);
}
