#include "VLButton.h"
#include "VLButtonCell.h"
#include "VLComboBox.h"
#include "VLCostField.h"
#include "VLICUNumberFormat.h"
#include "VLPopUpButton.h"
#include "VLSearchField.h"
#include "VLSlider.h"
#include "VLStepper.h"
#include "VLTextField.h"

#include "ActiveColumnWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An outline of rows whose cells hold controls; it records the rows it was
// asked to bring into view.
class FakeOutline : public QWidget, public VLOutlineRowScroller
{
public:
    int rowForView(QWidget *view) const override { return cells.indexOf(view); }
    void scrollRowToVisible(int row) override { scrolledRows.append(row); }
    QWidget *addRow()
    {
        auto *rowView = new QWidget(this);
        auto *cell = new RowCell(rowView);
        cells.append(cell);
        return cell;
    }

    class RowCell : public QWidget, public VLOutlineRowCell
    {
    public:
        using QWidget::QWidget;
    };

    QList<QWidget *> cells;
    QList<int> scrolledRows;
};

TEST(OutlineControls, FocusScrollsTheRowIntoView)
{
    struct Case {
        const char *name;
        std::function<QWidget *(QWidget *cell)> make;
        bool nested; // the control sits in a container inside the cell
        bool scrolls;
    };
    const Case cases[] = {
        {"text field", [](QWidget *cell) -> QWidget * { return new VLTextField(cell); }, true, true},
        {"slider", [](QWidget *cell) -> QWidget * { return new VLSlider(Qt::Horizontal, cell); }, true, true},
        {"combo box in the cell", [](QWidget *cell) -> QWidget * { return new VLComboBox(cell); }, false, true},
        {"combo box deeper down", [](QWidget *cell) -> QWidget * { return new VLComboBox(cell); }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeOutline outline;
        outline.addRow();
        QWidget *cell = outline.addRow();
        QWidget *holder = cell;
        if (c.nested) {
            holder = new QWidget(cell);
            outline.cells[1] = holder; // the row of the control's own parent
        }
        QWidget *control = c.make(holder);
        ASSERT_TRUE(activateTestWindow(outline));
        control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(outline.scrolledRows, c.scrolls ? QList<int> {1} : QList<int> {});
    }
}

TEST(OutlineControls, EscapeRestoresTheValueEditingBeganWith)
{
    auto *field = new VLTextField;
    auto *combo = new VLComboBox;
    ActiveColumnWindow window({field, combo, new QLineEdit});
    field->setText(QStringLiteral("5 days"));
    combo->setEditText(QStringLiteral("Standard"));
    ASSERT_TRUE(window.activate());

    struct Case {
        const char *name;
        QWidget *focus;
        std::function<QString()> text;
    };
    const Case cases[] = {
        {"text field", field, [&] { return field->text(); }},
        {"combo box", combo, [&] { return combo->currentText(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString original = c.text();
        c.focus->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(c.text(), original);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yz"));
        ASSERT_NE(c.text(), original);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(c.text(), original);
        EXPECT_TRUE(c.focus->hasFocus());
    }
}

TEST(OutlineControls, ReturnSendsTheActionAndKeepsTheFocusTabCommits)
{
    auto *field = new VLTextField;
    auto *next = new QLineEdit;
    ActiveColumnWindow window({field, next});
    int actions = 0;
    field->setAction([&] { ++actions; });
    ASSERT_TRUE(window.activate());

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("12"));
    EXPECT_TRUE(field->inEdit());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(field->inEdit());

    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QStringLiteral("123"));
}

TEST(OutlineControls, DeleteInACostFieldGivesTheFormattedZero)
{
    const VLICUNumberFormat currency(VLICUNumberFormat::CurrencyStyle, QStringLiteral("en_US"));
    VLCostField field;
    field.setFormatter([&](double value) { return currency.format(value); });
    field.setText(currency.format(1250.0));
    ASSERT_TRUE(activateTestWindow(field));
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        field.setText(currency.format(1250.0));
        field.setCursorPosition(2);
        QTest::keyClick(&field, key);
        EXPECT_EQ(field.text(), QStringLiteral("$0.00"));
    }
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_EQ(field.text(), currency.format(1250.0));
}

TEST(OutlineControls, EscapeInASearchFieldReturnsTheFocus)
{
    for (bool withLastResponder : {true, false}) {
        SCOPED_TRACE(withLastResponder ? "with last responder" : "without");
        auto *table = new QLineEdit;
        auto *search = new VLSearchField;
        ActiveColumnWindow window({table, search});
        ASSERT_TRUE(window.activate());
        search->setFocus();
        if (withLastResponder)
            search->setLastResponder(table);
        QTest::keyClicks(search, QStringLiteral("design"));
        QTest::keyClick(search, Qt::Key_Escape);
        EXPECT_TRUE(search->text().isEmpty());
        EXPECT_EQ(table->hasFocus(), withLastResponder);
        EXPECT_EQ(search->lastResponder(), nullptr);
    }
}

TEST(OutlineControls, ClickTakesTheFocusFirst)
{
    auto *start = new QLineEdit;
    auto *stepper = new VLStepper;
    auto *slider = new VLSlider;
    auto *popUp = new VLPopUpButton;
    auto *button = new VLButton(QStringLiteral("Apply"));
    popUp->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    ActiveColumnWindow window({start, stepper, slider, popUp, button});
    ASSERT_TRUE(window.activate());
    for (QWidget *control : std::initializer_list<QWidget *> {stepper, slider, button}) {
        start->setFocus();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        EXPECT_TRUE(control->hasFocus()) << control->metaObject()->className();
    }
    popUp->setEnabled(false);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), popUp);
}

TEST(OutlineControls, ButtonShowsItsTitleAsTooltipOnlyWhileTruncated)
{
    VLButton button(QStringLiteral("Recalculate the whole project"));
    button.resize(button.sizeHint().width() / 2, button.sizeHint().height());
    button.show();
    EXPECT_EQ(button.toolTip(), button.text());
    button.resize(button.sizeHint());
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST(OutlineControls, LongPressOpensTheMenuQuickClickSendsTheAction)
{
    struct Case {
        const char *name;
        bool withAction;
        bool holdStill;
        int actions;
        bool menuShown;
    };
    const Case cases[] = {
        {"quick click sends the action", true, false, 1, false},
        {"still press shows the menu instead", true, true, 0, true},
        {"menu-only button opens at once", false, false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *button = new VLButton(QStringLiteral("Insert"), &window);
        button->resize(button->sizeHint());
        QMenu menu;
        menu.addAction(QStringLiteral("Insert Task"));
        button->setMenu(&menu);
        int actions = 0;
        if (c.withAction)
            QObject::connect(button, &QAbstractButton::clicked, [&] { ++actions; });
        ASSERT_TRUE(activateTestWindow(window));

        const QPoint centre = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        if (c.withAction) {
            EXPECT_TRUE(button->cell()->isWaitingForMenu());
            QTest::mouseMove(button, centre + QPoint(1, 0));
            EXPECT_TRUE(button->cell()->isWaitingForMenu());
        }
        if (c.holdStill)
            button->cell()->menuDelayElapsed();
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(menu.isVisible(), c.menuShown);
        EXPECT_FALSE(button->cell()->isWaitingForMenu());
        menu.close();
    }
    EXPECT_EQ(VLButtonCell::menuPositionForFrame(QRect(0, 0, 80, 22)), QPoint(1, 28));
}

} // namespace
