#include "VLCenteringSpaceItem.h"
#include "VLMiniToolbarButton.h"
#include "VLButtonCell.h"
#include "VLPathControl.h"
#include "VLToolbarStatusView.h"

#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLUndoManager.h"

#include <QtGui/QFontMetricsF>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

const QStringList pathViewTitles = {QStringLiteral("Gantt Chart"), QStringLiteral("Network Diagram")};
const QStringList pathTableTitles = {QStringLiteral("Entry"), QStringLiteral("Cost")};

class PathControlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.viewCell().setItems(pathViewTitles, 0);
        control.tableCell().setItems(pathTableTitles, 1);
        control.viewCell().setAction([this](int index) { viewChoices.append(index); });
        control.tableCell().setAction([this](int index) { tableChoices.append(index); });
        control.setTableCellVisible(true);
        control.resize(control.sizeHint());
        control.show();
    }
    void TearDown() override
    {
        if (QMenu *menu = control.openMenu())
            menu->close();
    }
    qreal titleWidth(const QString &title) const
    {
        return QFontMetricsF(control.pathCell().font()).horizontalAdvance(title);
    }

    VLPathControl control;
    QList<int> viewChoices, tableChoices;
};

void closeActivePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

TEST_F(PathControlFixture, CellSizeIsViewPlusTableLessFourAndDropsTheHiddenTable)
{
    const VLPathCell &cell = control.pathCell();
    const qreal view = titleWidth(QStringLiteral("Gantt Chart")) + 20;
    const qreal table = titleWidth(QStringLiteral("Cost")) + 20;
    EXPECT_DOUBLE_EQ(cell.viewCellSize().width(), view);
    EXPECT_DOUBLE_EQ(cell.tableCellSize().width(), table);
    EXPECT_DOUBLE_EQ(cell.cellSize().width(), view + table - 4);
    EXPECT_DOUBLE_EQ(cell.cellSizeForBounds(QRectF(0, 0, 1000, 25)).width(), view + table - 20 + 10 + 20);

    control.setTableCellVisible(false);
    EXPECT_DOUBLE_EQ(cell.cellSize().width(), view - 4);
    EXPECT_EQ(control.sizeHint().width(), qCeil(view - 4));

    // With nothing selected the first title is measured.
    control.viewCell().selectItemAtIndex(-1);
    EXPECT_EQ(control.viewCell().titleOfSelectedItem(), QStringLiteral("Gantt Chart"));
    control.viewCell().selectItemAtIndex(1);
    EXPECT_DOUBLE_EQ(cell.viewCellSize().width(), titleWidth(QStringLiteral("Network Diagram")) + 20);
}

TEST_F(PathControlFixture, PressesOpenThePartUnderThem)
{
    const VLPathCell &cell = control.pathCell();
    const QRectF frame(control.rect());
    const qreal view = cell.viewCellSize().width();
    struct HitCase {
        qreal x;
        bool tablesShown;
        int part;
    };
    const HitCase cases[] = {
        {1, true, 0},           {view - 1, true, 0},  {view + 4, true, -1} /* the chevron */,
        {view + 11, true, 1},   {view + 11, false, -1},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.x);
        control.setTableCellVisible(c.tablesShown);
        EXPECT_EQ(cell.partAtPoint(QPointF(c.x, 10), frame), c.part);
    }

    control.setTableCellVisible(true);
    control.resize(control.sizeHint());
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(qRound(view + 14), 10));
    QMenu *menu = control.openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions().at(1)->isChecked()) << "the current table is checked";
    menu->actions().at(0)->trigger();
    EXPECT_EQ(tableChoices, QList<int>{0});
    EXPECT_TRUE(viewChoices.isEmpty());
    EXPECT_EQ(control.tableCell().indexOfSelectedItem(), 0);
    EXPECT_EQ(control.sizeHint().width(),
              qCeil(cell.viewCellSize().width() + titleWidth(QStringLiteral("Entry")) + 20 - 4));
    closeActivePopups();
}

TEST_F(PathControlFixture, KeyboardMovesBetweenPartsAndOpensThem)
{
    control.setFocus();
    QTest::keyClick(&control, Qt::Key_Space);
    ASSERT_NE(control.openMenu(), nullptr);
    EXPECT_EQ(control.openMenu()->actions().at(0)->text(), QStringLiteral("Gantt Chart"));
    closeActivePopups();

    QTest::keyClick(&control, Qt::Key_Right);
    EXPECT_EQ(control.focusedPart(), 1);
    QTest::keyClick(&control, Qt::Key_Down);
    ASSERT_NE(control.openMenu(), nullptr);
    EXPECT_EQ(control.openMenu()->actions().at(0)->text(), QStringLiteral("Entry"));
    control.openMenu()->actions().at(1)->trigger();
    EXPECT_EQ(tableChoices, QList<int>{1});
    closeActivePopups();

    control.setTableCellVisible(false);
    QTest::keyClick(&control, Qt::Key_Right);
    EXPECT_EQ(control.focusedPart(), 0) << "no table part to move to";
}

TEST(PathControl, ItemsComeFromThePlansViewsAndCurrentTable)
{
    VLDocument document;
    VLUndoManager undoManager;
    VLProject project(&document, &undoManager);
    VLPresentation presentation(project);
    presentation.initStandartViews();
    presentation.setCurrentViewName(VLTaskSheetViewName);

    VLPathItems items = pathItemsForPresentation(presentation);
    EXPECT_EQ(items.viewNames.mid(0, 7), VLPresentation::standartViewNames());
    EXPECT_EQ(items.viewTitles.size(), items.viewNames.size());
    ASSERT_GE(items.currentView, 0);
    EXPECT_EQ(items.viewNames.at(items.currentView), VLTaskSheetViewName);
    EXPECT_EQ(items.viewTitles.at(items.currentView), VLPresentation::localizedNameForView(VLTaskSheetViewName));
    ASSERT_TRUE(items.hasTables);
    ASSERT_GE(items.currentTable, 0);
    EXPECT_EQ(items.tableNames.at(items.currentTable), presentation.currentConfig()->currentTableName());

    VLPathControl control;
    control.setPathItems(items);
    EXPECT_TRUE(control.tableCellVisible());
    EXPECT_EQ(control.viewCell().identifierOfSelectedItem(), VLTaskSheetViewName);

    presentation.setCurrentViewName(VLTaskNetworkDiagramViewName);
    items = pathItemsForPresentation(presentation);
    EXPECT_FALSE(items.hasTables);
    control.setPathItems(items);
    EXPECT_FALSE(control.tableCellVisible()) << "a view without tables shows only its own part";
}

// ---- Mini toolbar buttons ----

TEST(MiniToolbarButton, MenuOpensAtOnceWithoutActionAndAfterAStillHoldWithOne)
{
    QWidget window;
    window.resize(200, 60);
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    auto *menuOnly = new VLMiniToolbarButton(QRect(0, 0, 28, 22), &window);
    menuOnly->setPopupMenu(&menu);
    auto *withAction = new VLMiniToolbarButton(QRect(40, 0, 28, 22), &window);
    withAction->setPopupMenu(&menu);
    int clicks = 0;
    QObject::connect(withAction, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    window.show();

    EXPECT_EQ(withAction->cell()->menuDelay(), 600) << "the standard hold";
    withAction->cell()->setMenuDelay(30);

    QTest::mousePress(menuOnly, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(menu.isVisible()) << "a menu-only button opens its menu on the press";
    menu.close();
    QTest::mouseRelease(menuOnly, Qt::LeftButton, {}, QPoint(10, 10));

    QTest::mouseClick(withAction, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1) << "a quick click is a push";
    EXPECT_FALSE(menu.isVisible());

    QTest::mousePress(withAction, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(withAction->cell()->isWaitingForMenu());
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000));
    EXPECT_FALSE(withAction->isDown());
    menu.close();
    QTest::mouseRelease(withAction, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1) << "a held press opens the menu instead of acting";
}

// ---- Centering space ----

TEST(CenteringSpaceItem, WidthCentresTheNextItem)
{
    struct CenteringCase {
        const char *what;
        VLCenteringSpaceItem::Placement placement;
        double width;
    };
    const CenteringCase cases[] = {
        {"not in a toolbar", {false, false, 100, 300, false, 1200}, 1},
        {"not laid out yet", {true, false, 0, 300, false, 1200}, 1},
        {"last item", {true, true, 100, 0, false, 1200}, 0},
        {"plain next item", {true, false, 100, 300, false, 1200}, (1200 - 300) * 0.5 - 100 - 6},
        {"narrow status view counts as 500", {true, false, 100, 300, true, 1200}, (1200 - 500) * 0.5 - 100 - 6},
        {"wide status view", {true, false, 100, 600, true, 1200}, (1200 - 600) * 0.5 - 100 - 6},
        {"no room", {true, false, 400, 500, true, 900}, 0},
    };
    for (const CenteringCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(VLCenteringSpaceItem::centeringWidth(c.placement), c.width);
    }
}

TEST(CenteringSpaceItem, FollowsItsToolbarAndWindow)
{
    QMainWindow window;
    auto *toolbar = new QToolBar(&window);
    window.addToolBar(toolbar);
    auto *leading = new QWidget;
    leading->setFixedSize(120, 20);
    toolbar->addWidget(leading);
    auto *item = new VLCenteringSpaceItem(toolbar);
    toolbar->addAction(item);
    auto *status = new VLToolbarStatusView;
    status->setFixedWidth(300);
    toolbar->addWidget(status);
    window.resize(1200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto expected = [&] {
        return qMax(0.0, (toolbar->width() - 500) * 0.5 - item->centeringView()->x() - 6);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->width() == expected(); }, 2000)) << item->width();
    EXPECT_GT(item->width(), 100);
    EXPECT_EQ(item->centeringView()->width(), qFloor(item->width()));

    window.resize(900, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolbar->width() < 1000 && item->width() == expected(); }, 2000))
        << item->width();

    toolbar->removeAction(item);
    toolbar->addAction(item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->centeringView()->x() > 0; }, 2000));
    EXPECT_EQ(item->updateWidth(), 0.0) << "the last item of a toolbar takes no room";
    EXPECT_EQ(VLCenteringSpaceItem::paletteLabel(), QStringLiteral("Centering Space Item"));
}
