#include "PickerTestSupport.h"
#include "VLColorMatrix.h"
#include "VLColorPanel.h"
#include "VLColorPicker.h"
#include "VLTextAttributes.h"

#include <QAccessible>
#include <QAction>
#include <QColorDialog>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace
{

// ---- The swatch matrix ----

TEST(ColorMatrix, PointsFallOnTheSwatchUnderThem)
{
    const struct {
        const char *name;
        QPointF point;
        int index;
    } cases[] = {
        { "first swatch's corner", { 5, 5 }, 0 },
        { "last swatch's far corner", { 139.5, 199.5 }, 116 },
        { "margin above the grid", { 4, 4 }, -1 },
        { "right of the grid", { 140.5, 50 }, -1 },
        { "second column", { 20, 5 }, 1 },
        { "second row", { 5, 20 }, 9 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VLColorMatrix::indexAtPoint(c.point), c.index) << c.name;
        if (c.index >= 0)
            EXPECT_TRUE(QRectF(VLColorMatrix::swatchRectForIndex(c.index)).contains(c.point)) << c.name;
    }
}

TEST(ColorMatrix, ArrowKeysWalkTheGridAndWrapWhereTheyShould)
{
    const struct {
        const char *name;
        int from;
        int key;
        int to;
    } cases[] = {
        { "right to the next row", 8, Qt::Key_Right, 9 },
        { "right from the last swatch to the first", 116, Qt::Key_Right, 0 },
        { "left from the first swatch to the last", 0, Qt::Key_Left, 116 },
        { "left without focus to the last", -1, Qt::Key_Left, 116 },
        { "right without focus stays unset", -1, Qt::Key_Right, -1 },
        { "down on the bottom row stays", 112, Qt::Key_Down, 112 },
        { "up on the top row stays", 3, Qt::Key_Up, 3 },
        { "down one row", 3, Qt::Key_Down, 12 },
        { "up one row", 12, Qt::Key_Up, 3 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLColorMatrix::indexAfterKey(c.from, c.key), c.to) << c.name;
}

TEST(ColorMatrix, HoldsNoColourGreysAndHueRowsEachWithItsOwnName)
{
    const struct {
        int index;
        QColor color;
    } cases[] = {
        { 0, QColor(0, 0, 0, 0) },
        { 1, QColor(255, 255, 255) },
        { 8, QColor(0, 0, 0) },
        { 9 + 4, QColor(255, 0, 0) }, // row 1, the pure hue: red
        { 5 * 9 + 4, QColor(0, 255, 0) }, // row 5: green
        { 9 * 9 + 4, QColor(0, 0, 255) }, // row 9: blue
    };
    for (const auto &c : cases)
        EXPECT_EQ(VLColorMatrix::colorAtIndex(c.index).rgba(), c.color.rgba()) << c.index;

    // A screen reader tells every swatch apart.
    QSet<QString> names;
    for (int index = 0; index < VLColorMatrix::swatchCount; ++index) {
        const QString name = VLColorMatrix::colorNameAtIndex(index);
        EXPECT_FALSE(name.isEmpty()) << index;
        EXPECT_FALSE(name.contains(QLatin1String("%1"))) << index;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), VLColorMatrix::swatchCount);
}

TEST(ColorMatrix, ReadsAsATableOfNamedSwatchesAndChoosesFromTheKeyboard)
{
    auto *matrix = new VLColorMatrix;
    int chosen = -1;
    matrix->setAction([&](VLColorMatrix *sender) { chosen = sender->selectedIndex(); });
    PickerWindow window { { matrix } };
    matrix->setFocus();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(matrix);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    ASSERT_EQ(accessible->childCount(), VLColorMatrix::swatchCount);
    EXPECT_EQ(accessible->child(13)->text(QAccessible::Name), VLColorMatrix::colorNameAtIndex(13));
    EXPECT_EQ(accessible->child(13)->rect().size(), QSize(15, 15));

    QTest::keyClick(matrix, Qt::Key_Down);
    QTest::keyClick(matrix, Qt::Key_Right);
    EXPECT_EQ(matrix->focusedIndex(), 10);
    EXPECT_EQ(accessible->text(QAccessible::Value), VLColorMatrix::colorNameAtIndex(10));
    QTest::keyClick(matrix, Qt::Key_Return);
    EXPECT_EQ(chosen, 10);
    EXPECT_EQ(matrix->selectedColor(), VLColorMatrix::colorAtIndex(10));

    // A click chooses the swatch it pressed; a release elsewhere chooses none.
    chosen = -1;
    const QPoint swatch = VLColorMatrix::swatchRectForIndex(30).center();
    QTest::mouseClick(matrix, Qt::LeftButton, {}, swatch);
    EXPECT_EQ(chosen, 30);
    chosen = -1;
    QTest::mousePress(matrix, Qt::LeftButton, {}, swatch);
    QTest::mouseRelease(matrix, Qt::LeftButton, {}, VLColorMatrix::swatchRectForIndex(50).center());
    EXPECT_EQ(chosen, -1);
}

// ---- The picker ----

class ColorPickerTest : public ::testing::Test
{
protected:
    ColorPickerTest()
    {
        m_picker->setAction([this](VLColorPicker *picker) { m_actions.append(picker->indexOfSelectedItem()); });
        m_second->setAction([this](VLColorPicker *) { ++m_secondActions; });
    }
    ~ColorPickerTest() override
    {
        m_picker->parentWindowWillClose();
        m_second->parentWindowWillClose();
        VLColorPanel::shared().panel()->hide();
    }

    QString itemTitle(int index) const { return m_picker->cell()->itemAtIndex(index)->text(); }
    QPoint swatchPoint() const { return VLColorPickerCell::swatchRect(m_picker->rect()).center(); }
    void clickSwatch(VLColorPicker *picker)
    {
        QTest::mouseClick(picker, Qt::LeftButton, {}, VLColorPickerCell::swatchRect(picker->rect()).center());
    }
    QImage render() const
    {
        QImage image(m_picker->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        m_picker->render(&image);
        return image;
    }

    VLColorPicker *m_picker = new VLColorPicker;
    VLColorPicker *m_second = new VLColorPicker;
    PickerWindow m_window { { m_picker, m_second } };
    QList<int> m_actions;
    int m_secondActions = 0;
};

TEST_F(ColorPickerTest, MultipleStatesRetitleTheItemsAndComeBack)
{
    const QString multiple = QStringLiteral("Multiple Colours");
    m_picker->setIsMultiple(true);
    EXPECT_EQ(itemTitle(VLColorPickerCell::CurrentItem), QStringLiteral("Current: ") + multiple);
    EXPECT_EQ(m_picker->currentText(), multiple);
    m_picker->setIsMultiple(false);
    EXPECT_EQ(itemTitle(VLColorPickerCell::CurrentItem), QStringLiteral("Current"));
    m_picker->setHasMultipleDefaultColors(true);
    EXPECT_EQ(itemTitle(VLColorPickerCell::DefaultItem), QStringLiteral("Default: ") + multiple);
    m_picker->setHasMultipleDefaultColors(false);
    EXPECT_EQ(itemTitle(VLColorPickerCell::DefaultItem), QStringLiteral("Default"));
    // None of it is a choice of the user's.
    EXPECT_TRUE(m_actions.isEmpty());
}

TEST_F(ColorPickerTest, FaceShowsTheColourNoColourOrNothingWhenDisabled)
{
    const QPoint inside = swatchPoint() + QPoint(6, -2); // off the no-colour diagonal
    m_picker->setCurrentColor(QColor(Qt::red));
    EXPECT_EQ(render().pixelColor(inside), QColor(Qt::red));
    EXPECT_EQ(m_picker->currentText(), QStringLiteral("Red"));
    m_picker->setCurrentColor(QColor());
    EXPECT_EQ(render().pixelColor(inside), QColor(Qt::white));
    EXPECT_EQ(m_picker->currentText(), QStringLiteral("No Colour"));
    m_picker->setCurrentColor(QColor(Qt::red));
    m_picker->setEnabled(false);
    EXPECT_NE(render().pixelColor(inside), QColor(Qt::red));
}

TEST_F(ColorPickerTest, ChoicesFromTheMenuAndTheMatrixReachTheAction)
{
    m_picker->setDefaultColor(QColor(Qt::blue));
    m_picker->setCurrentColor(QColor(Qt::green));
    m_picker->cell()->itemAtIndex(VLColorPickerCell::DefaultItem)->trigger();
    EXPECT_EQ(m_actions, QList<int>({ VLColorPickerCell::DefaultItem }));

    VLColorMatrix *matrix = m_picker->cell()->matrix();
    matrix->setFocusedIndex(9 * 9 + 4);
    QTest::keyClick(matrix, Qt::Key_Return);
    EXPECT_EQ(m_picker->currentColor().rgba(), QColor(0, 0, 255).rgba());
    matrix->setFocusedIndex(0);
    QTest::keyClick(matrix, Qt::Key_Return);
    EXPECT_FALSE(m_picker->currentColor().isValid());
    EXPECT_EQ(m_actions.size(), 3);
    // The matrix does not change the chosen item.
    EXPECT_EQ(m_actions.last(), VLColorPickerCell::DefaultItem);

    const QVariantMap attributes = m_picker->convertAttributes({ { VLForegroundColorAttributeName, QColor(Qt::red) } });
    EXPECT_FALSE(attributes.contains(VLForegroundColorAttributeName));
}

TEST_F(ColorPickerTest, ColourAsObjectValueTakesTheDefaultWhenDefaultIsChosen)
{
    VLColorPickerCell *cell = m_picker->cell();
    cell->setSendsColorAsObjectValue(true);
    cell->setDefaultColor(QColor(Qt::yellow));
    cell->setObjectValue(QColor(Qt::cyan));
    EXPECT_EQ(cell->indexOfSelectedItem(), VLColorPickerCell::CurrentItem);
    EXPECT_EQ(cell->objectValue().value<QColor>(), QColor(Qt::cyan));
    cell->selectItemAtIndex(VLColorPickerCell::DefaultItem);
    EXPECT_EQ(cell->objectValue().value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(cell->currentColor(), QColor(Qt::yellow));
}

TEST_F(ColorPickerTest, TheSwatchTakesAndGivesUpTheOneColourPanel)
{
    VLColorPanel &panel = VLColorPanel::shared();
    m_picker->setCurrentColor(QColor());
    clickSwatch(m_picker);
    EXPECT_TRUE(m_picker->cell()->colorPanelActive());
    EXPECT_TRUE(VLColorPickerPanelActive());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.target(), m_picker->cell());
    // Taking the panel without a colour shows white.
    EXPECT_EQ(m_picker->currentColor(), QColor(Qt::white));
    EXPECT_EQ(panel.color(), QColor(Qt::white));

    // Each change in the panel is the picker's.
    panel.panel()->setCurrentColor(QColor(10, 20, 30));
    EXPECT_EQ(m_picker->currentColor(), QColor(10, 20, 30));
    EXPECT_EQ(m_actions.size(), 1);

    // The second picker takes it over: the first lets go and hears no more.
    clickSwatch(m_second);
    EXPECT_FALSE(m_picker->cell()->colorPanelActive());
    EXPECT_TRUE(m_second->cell()->colorPanelActive());
    panel.panel()->setCurrentColor(QColor(40, 50, 60));
    EXPECT_EQ(m_actions.size(), 1);
    EXPECT_EQ(m_secondActions, 1);

    // A second click lets go; the panel stays.
    clickSwatch(m_second);
    EXPECT_FALSE(m_second->cell()->colorPanelActive());
    EXPECT_FALSE(VLColorPickerPanelActive());
    EXPECT_EQ(panel.target(), nullptr);
    EXPECT_TRUE(panel.isVisible());

    // Released outside the swatch: nothing taken.
    QTest::mousePress(m_picker, Qt::LeftButton, {}, swatchPoint());
    QTest::mouseRelease(m_picker, Qt::LeftButton, {}, QPoint(m_picker->width() + 30, 5));
    EXPECT_FALSE(m_picker->cell()->colorPanelActive());
    EXPECT_EQ(panel.target(), nullptr);

    // Closing the panel lets its owner go.
    m_picker->cell()->itemAtIndex(VLColorPickerCell::OtherItem)->trigger();
    EXPECT_TRUE(m_picker->cell()->colorPanelActive());
    panel.panel()->close();
    EXPECT_FALSE(m_picker->cell()->colorPanelActive());
    EXPECT_FALSE(VLColorPickerPanelActive());
}

TEST_F(ColorPickerTest, MenuOpensFromTheKeyboardWithTheMatrixInIt)
{
    m_picker->setFocus();
    QTest::keyClick(m_picker, Qt::Key_Space);
    QMenu *menu = m_picker->cell()->menu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(m_picker->cell()->matrix()->window(), menu);
    menu->close();
}

} // namespace
