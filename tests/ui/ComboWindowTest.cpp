#include "VLComboBoxCell.h"
#include "VLComboBoxTableView.h"
#include "VLComboWindow.h"
#include "VLNotificationCenter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A grid cell stand-in: a text rectangle in a "grid" view, with a line edit
// as its field editor laid over that rectangle.
class FakeComboCell : public VLComboBoxCell
{
public:
    QStringList items;
    int visible = 8;
    qreal rowHeight = 16;
    QSizeF spacing {3, 2};
    bool scroller = true;
    QRect textRect {20, 30, 120, 18};
    QWidget *grid = nullptr;
    QLineEdit *editor = nullptr;
    int selected = -1;
    QStringList calls;

    int numberOfItems() const override { return int(items.size()); }
    int numberOfVisibleItems() const override { return visible; }
    qreal itemHeight() const override { return rowHeight; }
    QSizeF intercellSpacing() const override { return spacing; }
    bool hasVerticalScroller() const override { return scroller; }
    QRect textCellRect() const override { return textRect; }
    QWidget *controlView() const override { return grid; }
    QWidget *fieldEditor() const override { return editor; }
    void selectCompleted() override { selected = editor ? int(items.indexOf(editor->text())) : -1; }
    int indexOfSelectedItem() const override { return selected; }
    QString stringValueAtIndex(int index) const override { return items.value(index); }
    void setSelectedItem(int index) override { selected = index; }
    void validateSelection() override
    {
        calls << QStringLiteral("validate");
        if (editor && selected >= 0) {
            editor->setText(items.value(selected));
            editor->selectAll();
        }
    }
    void selectionDidChange() override { calls << QStringLiteral("selectionDidChange"); }
    void showEditor() override { calls << QStringLiteral("showEditor"); }
};

QStringList comboTestItems(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("i%1").arg(i);
    return items;
}

// Window activation comes back through the event queue.
bool comboFocusReturnsTo(QWidget *widget)
{
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 2000);
}

TEST(ComboListLayout, RowsHeightAndWidthFollowTheCell)
{
    const QFontMetricsF metrics(QApplication::font());
    const QString wide = QStringLiteral("A resource name much wider than the cell's text");
    const int wideWidth = int(std::ceil(metrics.horizontalAdvance(wide))) + 10;
    struct {
        const char *name;
        int items;
        int visible;
        qreal spacing;
        bool scroller;
        bool withWideItem;
        QSize size;
    } const cases[] = {
        {"scrollsPastVisible", 20, 8, 2, true, false, {120 + 15, 7 * 18 + 18}},
        {"fewerItemsThanVisible", 3, 8, 2, true, false, {135, 2 * 18 + 18}},
        {"tenRows", 10, 10, 2, false, false, {120, 180}},
        {"noRows", 0, 8, 2, false, false, {120, 100}},
        {"noRowsOddSpacing", 0, 8, 3, false, false, {120, 100}},
        {"widestItemWins", 3, 8, 2, true, true, {wideWidth + 15, 54}},
    };
    for (const auto &c : cases) {
        FakeComboCell cell;
        cell.items = comboTestItems(c.items);
        if (c.withWideItem)
            cell.items[1] = wide;
        cell.visible = c.visible;
        cell.spacing = {3, c.spacing};
        cell.scroller = c.scroller;
        EXPECT_EQ(VLComboWindow::listSizeForCell(cell, metrics, 15, 17), c.size) << c.name;
    }
}

TEST(ComboListLayout, OpensBelowElseAboveElseBelow)
{
    const QRect screen(0, 0, 800, 600);
    struct {
        const char *name;
        QRect text;
        QSize size;
        QPoint position;
    } const cases[] = {
        {"below", {100, 100, 120, 18}, {135, 144}, {100, 119}},
        {"aboveNearBottom", {100, 500, 120, 18}, {135, 144}, {100, 355}},
        {"belowWhenNeitherFits", {100, 300, 120, 18}, {135, 500}, {100, 319}},
        {"inFromTheRightSide", {740, 100, 120, 18}, {135, 144}, {665, 119}},
        {"inFromTheLeftSide", {-30, 500, 120, 18}, {135, 144}, {0, 355}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLComboWindow::positionForListSize(c.size, c.text, screen), c.position) << c.name;
}

TEST(ComboWindowForwarding, SelectionCallsFromTheCell)
{
    QWidget grid;
    FakeComboCell cell;
    cell.grid = &grid;
    cell.items = comboTestItems(4);
    VLComboWindow window;
    window.setCell(&cell);
    window.reloadData();
    struct {
        const char *name;
        std::function<void()> call;
        int selected;
    } const steps[] = {
        {"select", [&] { window.selectItemAtIndex(2); }, 2},
        {"negativeIgnored", [&] { window.selectItemAtIndex(-1); }, 2},
        {"beyondIgnored", [&] { window.selectItemAtIndex(4); }, 2},
        {"moveDown", [&] { window.moveDownSelection(); }, 3},
        {"moveDownAtEnd", [&] { window.moveDownSelection(); }, 3},
        {"deselect", [&] { window.deselectItemAtIndex(3); }, -1},
        {"moveDownFromNothing", [&] { window.moveDownSelection(); }, 0},
        {"moveUpOnFirst", [&] { window.moveUpSelection(); }, 0},
    };
    for (const auto &step : steps) {
        step.call();
        EXPECT_EQ(window.list()->selectedItems().isEmpty() ? -1 : window.list()->currentRow(), step.selected)
            << step.name;
    }
    EXPECT_EQ(cell.selected, 0) << "the cell follows the list";
    window.setCell(nullptr);
    window.validateSelection();
    window.clickItem(1);
    EXPECT_FALSE(cell.calls.contains(QStringLiteral("validate"))) << "without a cell nothing is chosen";
}

class ComboWindowDriving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 400, 300);
        cell.grid = new QWidget(&window);
        cell.grid->setGeometry(0, 0, 400, 250);
        cell.grid->setFocusPolicy(Qt::StrongFocus);
        cell.editor = new QLineEdit(cell.grid);
        cell.editor->setGeometry(cell.textRect);
        button = new QPushButton(QStringLiteral("Elsewhere"), &window);
        button->setGeometry(250, 260, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        cell.items = comboTestItems(20);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        cell.editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), cell.editor);
    }

    // Pops the list up and runs `drive` once its loop runs.
    void popUpAndDrive(std::function<void()> drive)
    {
        QTimer::singleShot(0, [drive] { drive(); });
        VLComboWindow::defaultPopUp()->popUpForComboBoxCell(&cell);
    }

    QWidget window;
    FakeComboCell cell;
    QPushButton *button = nullptr;
    int buttonClicks = 0;
};

TEST_F(ComboWindowDriving, KeysChooseCancelAndTypeThrough)
{
    struct {
        const char *name;
        QList<int> keys;
        QString text;
    } const cases[] = {
        {"downTwiceReturn", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, QStringLiteral("i1")},
        {"downTab", {Qt::Key_Down, Qt::Key_Tab}, QStringLiteral("i0")},
        {"upOnFirstRowStays", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter}, QStringLiteral("i0")},
        {"escapeKeepsText", {Qt::Key_Down, Qt::Key_Escape}, QStringLiteral("typed")},
        {"typingReachesEditor", {Qt::Key_X, Qt::Key_Escape}, QStringLiteral("typedx")},
    };
    for (const auto &c : cases) {
        cell.editor->setText(QStringLiteral("typed"));
        cell.editor->setFocus();
        cell.selected = -1;
        cell.calls.clear();
        popUpAndDrive([&] {
            EXPECT_TRUE(VLComboWindow::defaultPopUp()->isVisible()) << c.name;
            for (int key : c.keys)
                QTest::keyClick(cell.editor, Qt::Key(key));
        });
        EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp()) << c.name;
        EXPECT_FALSE(VLComboWindow::defaultPopUp()->isVisible()) << c.name;
        EXPECT_EQ(cell.editor->text(), c.text) << c.name;
        EXPECT_TRUE(comboFocusReturnsTo(cell.editor)) << c.name;
        EXPECT_TRUE(cell.calls.contains(QStringLiteral("showEditor"))) << c.name;
        EXPECT_EQ(VLComboWindow::defaultPopUp()->cell(), nullptr) << c.name;
    }
}

TEST_F(ComboWindowDriving, OpensOnTheCompletedItemAndTellsOfSelectionChanges)
{
    cell.editor->setText(QStringLiteral("i5"));
    int posted = 0;
    const void *sender = nullptr;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        VLComboBoxSelectionDidChangeNotification, nullptr, [&](const VLNotification &note) {
            ++posted;
            sender = note.object;
        });
    int openedOn = -1;
    popUpAndDrive([&] {
        openedOn = VLComboWindow::defaultPopUp()->list()->currentRow();
        posted = 0;
        QTest::keyClick(cell.editor, Qt::Key_Down);
        QTest::keyClick(cell.editor, Qt::Key_Return);
    });
    VLNotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(openedOn, 5);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(sender, cell.grid);
    EXPECT_EQ(cell.editor->text(), QStringLiteral("i6"));
    EXPECT_TRUE(cell.calls.contains(QStringLiteral("selectionDidChange")));
}

TEST_F(ComboWindowDriving, ClickOutsideClosesWithoutPassingItOn)
{
    popUpAndDrive([&] {
        QTest::mouseClick(cell.editor, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(VLComboWindow::defaultPopUp()->isPoppedUp()) << "a click on the cell's text keeps it";
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp());
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_TRUE(comboFocusReturnsTo(cell.editor));
}

TEST_F(ComboWindowDriving, ClickOnARowChoosesIt)
{
    popUpAndDrive([&] {
        VLComboBoxTableView *list = VLComboWindow::defaultPopUp()->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    });
    EXPECT_EQ(cell.editor->text(), QStringLiteral("i3"));
    EXPECT_TRUE(comboFocusReturnsTo(cell.editor));
}

TEST_F(ComboWindowDriving, MovingTheWindowClosesAndFocusesTheGrid)
{
    popUpAndDrive([&] { window.move(window.pos() + QPoint(10, 10)); });
    EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp());
    EXPECT_FALSE(cell.calls.contains(QStringLiteral("showEditor")));
    EXPECT_TRUE(comboFocusReturnsTo(cell.grid));
}

TEST_F(ComboWindowDriving, CellGoingAwayWhileOpenIsNotTouchedAfterwards)
{
    popUpAndDrive([&] {
        VLComboWindow::defaultPopUp()->setCell(nullptr);
        VLComboWindow::defaultPopUp()->closePopup();
    });
    EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp());
    EXPECT_TRUE(cell.calls.isEmpty());
}

} // namespace
