#include "VLComboBox.h"
#include "VLComboBoxCell.h"
#include "VLComboBoxTableView.h"
#include "VLComboWindow.h"
#include "VLNotificationCenter.h"
#include "VLPopUpButton.h"
#include "VLSharedColors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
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

// Items that fit show whole, without scrolling, inside the list's outline.
TEST(ComboWindowForwarding, ItemsThatFitShowWithoutScrolling)
{
    QWidget grid;
    for (const qreal spacing : {0.0, 2.0}) {
        FakeComboCell cell;
        cell.grid = &grid;
        cell.items = comboTestItems(3);
        cell.spacing = {3, spacing};
        VLComboWindow window;
        window.setCell(&cell);
        window.layoutWithComboBoxCell(&cell);
        window.reloadData();
        window.show();
        const QSize size = VLComboWindow::listSizeForCell(cell, QFontMetricsF(window.list()->font()), 15, 17);
        EXPECT_EQ(window.height(), size.height()) << "spacing " << spacing << ": a short list keeps its height";
        EXPECT_EQ(window.list()->verticalScrollBar()->maximum(), 0) << "spacing " << spacing;
        const QRect last = window.list()->visualItemRect(window.list()->item(2));
        EXPECT_LE(last.top() + int(cell.rowHeight), window.list()->viewport()->height()) << "spacing " << spacing;
        window.setCell(nullptr);
    }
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

// The combo box and pop-up button controls open the same list window.
class ComboControlPopUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 400, 300);
        popUpButton = new VLPopUpButton(&window);
        popUpButton->setGeometry(20, 20, 160, 24);
        comboBox = new VLComboBox(&window);
        comboBox->setGeometry(20, 60, 160, 24);
        elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &window);
        elsewhere->setGeometry(250, 260, 100, 30);
        QObject::connect(elsewhere, &QPushButton::clicked, [this] { ++elsewhereClicks; });
        const QStringList fruit {QStringLiteral("Apple"),  QStringLiteral("Banana"), QStringLiteral("Cherry"),
                                 QStringLiteral("Date"),   QStringLiteral("Elder"),  QStringLiteral("Fig"),
                                 QStringLiteral("Grape"),  QStringLiteral("Hazel"),  QStringLiteral("Iris"),
                                 QStringLiteral("Juniper"), QStringLiteral("Kiwi"),  QStringLiteral("Lime"),
                                 QStringLiteral("Mango"),  QStringLiteral("Nut")};
        for (QComboBox *combo : controls()) {
            combo->addItems(fruit);
            combo->setMaxVisibleItems(5);
            combo->setCurrentIndex(1);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QList<QComboBox *> controls() const { return {popUpButton, comboBox}; }

    // What a control said while its list was open.
    struct Heard {
        int activated = 0;
        int indexChanged = 0;
        int textActivated = 0;
        QString lastActivated;
    };
    void listen(QComboBox *combo, Heard &heard)
    {
        QObject::connect(combo, &QComboBox::activated, combo, [&heard] { ++heard.activated; });
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [&heard] { ++heard.indexChanged; });
        QObject::connect(combo, &QComboBox::textActivated, combo, [&heard](const QString &text) {
            ++heard.textActivated;
            heard.lastActivated = text;
        });
    }

    // Opens the control's list the way `open` does and runs `drive` while it
    // is open; `drive` is to close it unless `leavesOpen`.
    void openAndDrive(QComboBox *combo, const std::function<void()> &open, const std::function<void()> &drive,
                      bool leavesOpen = false)
    {
        bool ran = false;
        bool forced = false;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            ran = true;
            drive();
            // A list the case left open is closed on the next turn, so that
            // open() returns.
            QTimer::singleShot(0, &scope, [&] {
                forced = VLComboWindow::defaultPopUp()->isPoppedUp();
                VLComboWindow::defaultPopUp()->closePopup();
            });
        });
        combo->setFocus();
        open();
        EXPECT_TRUE(ran) << "the list never opened";
        EXPECT_EQ(forced, leavesOpen) << "the list stayed open";
    }

    static bool toolkitListShows()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->inherits("QComboBoxPrivateContainer"))
                return true;
        }
        return false;
    }

    QWidget window;
    VLPopUpButton *popUpButton = nullptr;
    VLComboBox *comboBox = nullptr;
    QPushButton *elsewhere = nullptr;
    int elsewhereClicks = 0;
};

TEST_F(ComboControlPopUp, MouseAndKeysOpenTheOwnListUnderTheControl)
{
    // A click on the pop-up button anywhere, on the combo box's arrow.
    const auto clickArrow = [](QComboBox *combo) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    };
    struct {
        const char *name;
        std::function<void(QComboBox *)> open;
        bool popUpButtonOnly;
    } const ways[] = {
        {"click", clickArrow, false},
        {"altDown", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier); }, false},
        {"f4", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_F4); }, false},
        {"space", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_Space); }, true},
        {"showPopup", [](QComboBox *c) { c->showPopup(); }, false},
    };
    for (QComboBox *combo : controls()) {
        for (const auto &way : ways) {
            if (way.popUpButtonOnly && combo != popUpButton)
                continue;
            const std::string name = std::string(way.name) + (combo == popUpButton ? " pop-up button" : " combo box");
            bool opened = false;
            openAndDrive(combo, [&] { way.open(combo); }, [&] {
                VLComboWindow *list = VLComboWindow::defaultPopUp();
                opened = list->isVisible() && list->isPoppedUp() && list->cell()
                    && list->cell()->controlView() == combo;
                EXPECT_FALSE(toolkitListShows()) << name;
                const QPoint under = combo->mapToGlobal(QPoint(0, combo->height()));
                EXPECT_EQ(list->geometry().topLeft(), under + QPoint(0, 1)) << name;
                EXPECT_GE(list->width(), combo->width()) << name;
                EXPECT_EQ(list->list()->currentRow(), 1) << name << ": opens on the current item";
                EXPECT_EQ(list->list()->visualItemRect(list->list()->item(0)).top(), 0) << name << ": not scrolled";
                ASSERT_TRUE(list->windowHandle()) << name;
                EXPECT_EQ(list->windowHandle()->transientParent(), window.windowHandle()) << name;
            }, true);
            EXPECT_TRUE(opened) << name;
            EXPECT_FALSE(VLComboWindow::defaultPopUp()->isVisible()) << name;
            EXPECT_EQ(combo->currentIndex(), 1) << name << ": closing alone chooses nothing";
        }
    }
}

TEST_F(ComboControlPopUp, KeysChooseOnceAndEscapeKeepsTheCurrentItem)
{
    struct {
        const char *name;
        QList<QKeyCombination> keys;
        int index;
        int activated; // emissions of activated() and textActivated()
        int indexChanged;
    } const cases[] = {
        {"downDownReturn", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 3, 1, 1},
        {"upEnter", {Qt::Key_Up, Qt::Key_Enter}, 0, 1, 1},
        {"sameItemReturn", {Qt::Key_Return}, 1, 1, 0},
        {"home", {Qt::Key_Down, Qt::Key_Home, Qt::Key_Return}, 0, 1, 1},
        {"end", {Qt::Key_End, Qt::Key_Return}, 13, 1, 1},
        {"pageDownPageDown", {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Return}, 9, 1, 1},
        {"pageUpStopsAtTop", {Qt::Key_PageUp, Qt::Key_Return}, 0, 1, 1},
        {"escape", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, 1, 0, 0},
        {"f4Closes", {Qt::Key_Down, Qt::Key_F4}, 1, 0, 0},
        {"altUpCloses", {Qt::Key_Down, Qt::AltModifier | Qt::Key_Up}, 1, 0, 0},
    };
    for (QComboBox *combo : controls()) {
        for (const auto &c : cases) {
            const std::string name = std::string(c.name) + (combo == popUpButton ? " pop-up button" : " combo box");
            combo->setCurrentIndex(1);
            Heard heard;
            listen(combo, heard);
            openAndDrive(combo, [&] { combo->showPopup(); }, [&] {
                for (const QKeyCombination key : c.keys)
                    QTest::keyClick(combo, key.key(), key.keyboardModifiers());
            });
            QObject::disconnect(combo, nullptr, combo, nullptr);
            EXPECT_EQ(combo->currentIndex(), c.index) << name;
            EXPECT_EQ(combo->currentText(), combo->itemText(c.index)) << name;
            EXPECT_EQ(heard.activated, c.activated) << name;
            EXPECT_EQ(heard.textActivated, c.activated) << name;
            EXPECT_EQ(heard.indexChanged, c.indexChanged) << name;
            EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp()) << name;
            EXPECT_TRUE(comboFocusReturnsTo(combo)) << name;
        }
    }
}

TEST_F(ComboControlPopUp, TypingSelectsAnItem)
{
    // The pop-up button searches the list; the combo box takes the text into
    // its editor and selects the first item it begins.
    Heard heard;
    listen(popUpButton, heard);
    openAndDrive(popUpButton, [&] { popUpButton->showPopup(); }, [&] {
        QTest::keyClicks(popUpButton, QStringLiteral("ki"));
        EXPECT_EQ(popUpButton->currentIndex(), 1) << "nothing chosen while moving";
        QTest::keyClick(popUpButton, Qt::Key_Return);
    });
    EXPECT_EQ(popUpButton->currentText(), QStringLiteral("Kiwi"));
    EXPECT_EQ(heard.lastActivated, QStringLiteral("Kiwi"));

    comboBox->lineEdit()->clear();
    openAndDrive(comboBox, [&] { comboBox->showPopup(); }, [&] {
        QTest::keyClicks(comboBox, QStringLiteral("ch"));
        EXPECT_EQ(VLComboWindow::defaultPopUp()->list()->currentRow(), 2);
        QTest::keyClick(comboBox, Qt::Key_Return);
    });
    EXPECT_EQ(comboBox->currentText(), QStringLiteral("Cherry"));

    comboBox->lineEdit()->clear();
    openAndDrive(comboBox, [&] { comboBox->showPopup(); }, [&] {
        QTest::keyClicks(comboBox, QStringLiteral("zz"));
        EXPECT_TRUE(VLComboWindow::defaultPopUp()->list()->selectedItems().isEmpty());
        QTest::keyClick(comboBox, Qt::Key_Return);
    });
    EXPECT_EQ(comboBox->currentText(), QStringLiteral("zz")) << "text matching no item stays as typed";
}

TEST_F(ComboControlPopUp, ClicksChooseARowOrCloseOutside)
{
    Heard heard;
    listen(popUpButton, heard);
    openAndDrive(popUpButton, [&] { popUpButton->showPopup(); }, [&] {
        VLComboBoxTableView *list = VLComboWindow::defaultPopUp()->list();
        // The opening row in the accent, as every selection.
        EXPECT_EQ(list->palette().color(QPalette::Highlight), VLAccentColor());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
    });
    EXPECT_EQ(popUpButton->currentIndex(), 4);
    EXPECT_EQ(heard.activated, 1);
    EXPECT_EQ(heard.indexChanged, 1);

    for (QComboBox *combo : controls()) {
        const int before = combo->currentIndex();
        openAndDrive(combo, [&] { combo->showPopup(); }, [&] {
            QTest::keyClick(combo, Qt::Key_Down);
            QTest::mouseClick(elsewhere, Qt::LeftButton);
        });
        EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp());
        EXPECT_EQ(combo->currentIndex(), before);
        EXPECT_EQ(elsewhereClicks, 0) << "the closing click is not passed on";
    }
}

// The list shows the control's icons, and a disabled item is never chosen.
TEST_F(ComboControlPopUp, IconsShowAndDisabledItemsStayUnchosen)
{
    QPixmap swatch(12, 12);
    swatch.fill(Qt::red);
    popUpButton->setItemIcon(2, QIcon(swatch));
    auto *model = qobject_cast<QStandardItemModel *>(popUpButton->model());
    ASSERT_NE(model, nullptr);
    model->item(3)->setEnabled(false);
    Heard heard;
    listen(popUpButton, heard);
    openAndDrive(popUpButton, [&] { popUpButton->showPopup(); }, [&] {
        VLComboBoxTableView *list = VLComboWindow::defaultPopUp()->list();
        EXPECT_FALSE(list->item(2)->icon().isNull());
        EXPECT_TRUE(list->item(1)->icon().isNull());
        EXPECT_FALSE(list->item(3)->flags() & Qt::ItemIsEnabled) << "shows greyed";
        VLComboWindow::defaultPopUp()->selectItemAtIndex(3);
        QTest::keyClick(popUpButton, Qt::Key_Return);
    });
    EXPECT_EQ(popUpButton->currentIndex(), 1);
    EXPECT_EQ(heard.activated, 0);
}

TEST_F(ComboControlPopUp, ControlDeletedWhileOpenClosesTheList)
{
    QPointer<QComboBox> combo = comboBox;
    openAndDrive(comboBox, [&] { comboBox->showPopup(); }, [&] { delete combo.data(); });
    EXPECT_TRUE(combo.isNull());
    EXPECT_FALSE(VLComboWindow::defaultPopUp()->isPoppedUp());
    EXPECT_EQ(VLComboWindow::defaultPopUp()->cell(), nullptr);
}

} // namespace
