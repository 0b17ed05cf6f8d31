// The frame of the library pages: the keys a list hands to its page, the
// frame of the row a context menu is open over, the first click into an
// unfocused list, the header's line, and a page's group rows kept open or
// shut in the settings with the footer's line following the list's length.
#include "PanelsTestSupport.h"
#include "VLContainerChildView.h"
#include "VLFooterView.h"
#include "VLGraphicsListController.h"
#include "VLLibrariesListController.h"
#include "VLLibraryOutlineView.h"
#include "VLLibraryRowView.h"
#include "VLListHeaderView.h"
#include "VLSharedColors.h"
#include "VLSidePanelHost.h"
#include "VLUserDefaults.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Command = VLLibraryOutlineDelegate::Command;

struct TestHost : VLSidePanelHost {
    QTemporaryDir dir;
    VLUserDefaults defaults { dir.filePath(QStringLiteral("settings.conf")) };
    void focusCurrentView() override {}
    void showProjectStateEntry(VLEntry *) override {}
    bool windowShowsSheet() const override { return false; }
    VLUserDefaults &userDefaults() const override { return const_cast<VLUserDefaults &>(defaults); }
};

// A page of two groups of rows, with a context menu over ordinary rows only.
struct TwoGroupsPage : VLLibrariesListController {
    QMenu menu;
    QList<Command> commands;
    bool takesCommands = true;
    using VLLibrariesListController::VLLibrariesListController;
    void fill(int rowsEach)
    {
        items().clear();
        for (const char *name : { "Work", "Material" }) {
            auto group = std::make_unique<VLLibraryListItem>();
            group->caption = QString::fromLatin1(name);
            group->isGroupItem = true;
            group->userDefaultsKey = QStringLiteral("Test%1GroupExpanded").arg(QString::fromLatin1(name));
            group->expanded = groupExpandedInDefaults(*group);
            for (int i = 0; i < rowsEach; ++i) {
                auto row = std::make_unique<VLLibraryListItem>();
                row->caption = QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(i);
                group->addChild(std::move(row));
            }
            VLAppendTopLevelItem(items(), std::move(group));
        }
        reloadOutline();
    }
    QMenu *menuForEvent(QContextMenuEvent *event) override
    {
        const QModelIndex row = outlineView()->indexAt(event->pos());
        const VLLibraryListItem *item = itemForIndex(row);
        return item && item->isGroupItem ? nullptr : &menu;
    }
    bool outlineViewCommand(Command command) override
    {
        if (!takesCommands)
            return false;
        commands.append(command);
        return true;
    }
};

struct ShownPage {
    TestHost host;
    TwoGroupsPage page { &host };
    QWidget window;
    QLineEdit *elsewhere = new QLineEdit;
    explicit ShownPage(int rowsEach = 3, QSize size = QSize(250, 400))
    {
        page.menu.addAction(QStringLiteral("Delete"));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(elsewhere);
        layout->addWidget(page.childView());
        window.resize(size);
        page.fill(rowsEach);
        page.childView()->viewWillShow();
        page.viewWillShow();
        page.viewDidShow();
        window.show();
        QApplication::processEvents();
    }
    VLLibraryOutlineView *list() { return page.outlineView(); }
    QModelIndex row(int group, int row) { return list()->model()->index(row, 0, list()->model()->index(group, 0)); }
};

} // namespace

TEST(LibraryListFrame, KeysAskThePageForItsCommands)
{
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool selected;
        std::optional<Command> command;
    };
    const Case cases[] = {
        { "backspace on a row", Qt::Key_Backspace, {}, true, Command::Delete },
        { "delete on a row", Qt::Key_Delete, {}, true, Command::Delete },
        { "delete without a row", Qt::Key_Delete, {}, false, std::nullopt },
        { "return on a row", Qt::Key_Return, {}, true, Command::InsertAfter },
        { "enter on a row", Qt::Key_Enter, {}, true, Command::InsertAfter },
        { "shift+return on a row", Qt::Key_Return, Qt::ShiftModifier, true, Command::InsertBefore },
        { "shift+return without a row", Qt::Key_Return, Qt::ShiftModifier, false, Command::InsertAfter },
        { "a letter", Qt::Key_A, {}, true, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLLibraryOutlineView::commandForKey(c.key, c.modifiers, c.selected), c.command) << c.name;

    ShownPage shown;
    shown.list()->setFocus();
    shown.list()->selectionModel()->setCurrentIndex(shown.row(0, 1), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(shown.list(), Qt::Key_Delete);
    QTest::keyClick(shown.list(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(shown.page.commands, (QList<Command> { Command::Delete, Command::InsertBefore }));
    // A page without the command leaves the key its usual meaning: Down
    // moves, Delete does nothing of the page's.
    shown.page.takesCommands = false;
    QTest::keyClick(shown.list(), Qt::Key_Delete);
    EXPECT_EQ(shown.page.commands.size(), 2);
}

TEST(LibraryListFrame, TheRowOfAnOpenContextMenuIsFramedUnlessSelected)
{
    EXPECT_EQ(VLLibraryRowView::contextFrameRect(QRect(0, 0, 247, 17)), QRect(1, 1, 245, 15));
    EXPECT_EQ(VLLibraryRowView::contextFrameRect(QRect(0, 20, 100, 20)), QRect(1, 21, 98, 18));

    ShownPage shown;
    struct Case {
        const char *name;
        QModelIndex row;
        bool menu;
        bool framed;
    };
    const QModelIndex group = shown.list()->model()->index(1, 0);
    shown.list()->selectionModel()->setCurrentIndex(shown.row(0, 2), QItemSelectionModel::ClearAndSelect);
    const Case cases[] = {
        { "ordinary row", shown.row(0, 1), true, true },
        { "selected row", shown.row(0, 2), true, false },
        { "group row without a menu", group, false, false },
        { "below the last row", QModelIndex(), true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = c.row.isValid() ? shown.list()->visualRect(c.row).center() : QPoint(20, shown.list()->viewport()->height() - 5);
        bool shownMenu = false;
        bool framed = false;
        QTimer::singleShot(0, [&] {
            shownMenu = shown.page.menu.isVisible();
            framed = shown.list()->contextMenuRowView().rightMouseDown()
                && !shown.list()->selectionModel()->isSelected(shown.list()->contextMenuRow());
            shown.page.menu.close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, shown.list()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(shown.list()->viewport(), &event);
        if (!c.menu)
            QApplication::processEvents();
        EXPECT_EQ(shownMenu, c.menu);
        EXPECT_EQ(framed, c.framed);
        EXPECT_FALSE(shown.list()->contextMenuRowView().rightMouseDown()) << "the frame goes with the menu";
    }
}

TEST(LibraryListFrame, TheFirstClickIntoAnUnfocusedListOnlyFocusesIt)
{
    ShownPage shown;
    ASSERT_TRUE(activatePanelWindow(shown.window));
    shown.elsewhere->setFocus();
    const QPoint at = shown.list()->visualRect(shown.row(0, 1)).center();
    QTest::mouseClick(shown.list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(shown.list()->hasFocus());
    EXPECT_FALSE(shown.list()->selectionModel()->hasSelection());
    QTest::mouseClick(shown.list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown.list()->selectionModel()->selectedRows().value(0), shown.row(0, 1));
    EXPECT_FALSE(shown.list()->model()->flags(shown.list()->model()->index(0, 0)) & Qt::ItemIsSelectable)
        << "group rows are never chosen";
}

TEST(LibraryListFrame, GroupsKeepTheirStateAndTheFooterLineFollowsTheListsLength)
{
    ShownPage shown(3, QSize(250, 300));
    VLFooterView *footer = shown.page.footerView();
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(shown.list()->isExpanded(shown.list()->model()->index(0, 0))) << "open by default";
    EXPECT_FALSE(footer->drawBorderLine());
    shown.page.fill(30);
    QApplication::processEvents();
    EXPECT_TRUE(footer->drawBorderLine());

    // Shutting a group is kept, and shortens the list under the footer.
    shown.list()->collapse(shown.list()->model()->index(0, 0));
    shown.list()->collapse(shown.list()->model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_FALSE(shown.host.defaults.boolForKey(QStringLiteral("TestWorkGroupExpanded")));
    EXPECT_FALSE(footer->drawBorderLine());
    shown.page.fill(30);
    EXPECT_FALSE(shown.list()->isExpanded(shown.list()->model()->index(0, 0)));

    // The header draws its line along its lower edge, or nothing.
    VLListHeaderView *header = shown.page.listHeaderView();
    const QImage lined = renderPanelWidget(*header, 1);
    EXPECT_EQ(panelPixel(lined, 10, header->height() - 1), VLSeparatorGreyColor());
    header->setDrawBorderLine(false);
    const QImage plain = renderPanelWidget(*header, 1);
    EXPECT_EQ(panelPixel(plain, 10, header->height() - 1), QColor(Qt::magenta));
    EXPECT_EQ(shown.page.defaultsSaveKey(), QStringLiteral("VLCurrentSelectedLibrary"));
}

// The graphics page has the frame of its sisters and nothing in its list:
// clicks and double clicks on it change nothing.
TEST(LibraryListFrame, GraphicsPageIsAnEmptyLibrary)
{
    TestHost host;
    VLGraphicsListController page(&host);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(page.childView());
    window.resize(250, 300);
    page.childView()->viewWillShow();
    page.viewWillShow();
    page.viewDidShow();
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.childView()->tabBarItem()->image().isNull());
    EXPECT_FALSE(page.childView()->tabBarItem()->toolTip().isEmpty());
    ASSERT_TRUE(page.outlineView());
    EXPECT_EQ(page.outlineView()->model()->rowCount(), 0);
    QTest::mouseDClick(page.outlineView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(page.outlineView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(page.outlineView()->model()->rowCount(), 0);
    EXPECT_TRUE(page.outlineView()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(VLGraphicListitem::separatorItem()->isSeparatorItem());
}
