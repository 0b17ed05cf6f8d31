#include "PickerTestSupport.h"
#include "TestDates.h"
#include "VLCalendarDropDownCell.h"
#include "VLCalendarWindow.h"
#include "VLMiniCalendar.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// A date cell of a grid: a field in a document window whose text shows the
// cell's date; its date parts are days.
class FakeDateCell : public VLCalendarDropDownCell
{
public:
    explicit FakeDateCell(QLineEdit *editor)
        : m_editor(editor)
    {
    }

    QWidget *controlView() const override { return m_editor->parentWidget(); }
    QRect textCellRect() const override { return m_editor->geometry(); }
    VLDateTime currentDate() const override { return value; }
    VLDateTime defaultDate() const override { return defaultValue; }
    bool isWantedEvent(const QPoint &global) const override
    {
        return QRect(m_editor->mapToGlobal(QPoint(0, 0)), m_editor->size()).contains(global);
    }
    void incDatePart() override { value += VLMinutesPerDay; }
    void decDatePart() override { value -= VLMinutesPerDay; }
    void selectNextDatePart() override { ++partMoves; }
    void selectPriorDatePart() override { --partMoves; }
    void setObjectValue(const QDateTime &date) override { value = VLDateTimeFromDate(date); }
    QWidget *fieldEditor() const override { return withEditor ? m_editor : nullptr; }
    void updateFieldEditor() override
    {
        m_editor->setText(QString::number(value));
        m_editor->setSelection(0, 2);
    }
    void drawNow() override { ++draws; }
    void showEditor() override { ++editorShown; }

    VLDateTime value = nullDate;
    VLDateTime defaultValue = nullDate;
    bool withEditor = true;
    int partMoves = 0;
    int draws = 0;
    int editorShown = 0;

private:
    QLineEdit *m_editor;
};

// Widgets that count the presses they get.
class CountingField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        QLineEdit::mousePressEvent(event);
    }
};

class CalendarWindowTest : public ::testing::Test
{
protected:
    CalendarWindowTest()
    {
        auto *layout = new QVBoxLayout(&m_document);
        m_editor = new QLineEdit(&m_document);
        m_other = new CountingField(&m_document);
        layout->addWidget(m_editor);
        layout->addWidget(m_other);
        m_document.setGeometry(100, 100, 300, 120);
        m_document.show();
        m_document.activateWindow();
        (void)QTest::qWaitForWindowActive(&m_document);
        m_editor->setFocus();
        m_cell = std::make_unique<FakeDateCell>(m_editor);
    }

    // Runs the drop-down; `inside` acts while it is open. A stuck loop ends after two seconds.
    void popUp(std::function<void()> inside)
    {
        VLCalendarWindow *dropDown = VLCalendarWindow::defaultPopUp();
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitForWindowExposed(dropDown);
            inside();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            ADD_FAILURE() << "drop-down still open";
            dropDown->closePopup();
        });
        guard.start(2000);
        dropDown->popUpForCell(m_cell.get());
        EXPECT_FALSE(dropDown->isVisible());
        EXPECT_FALSE(dropDown->isRunning());
    }

    VLClockPin m_clock { pickerUtc(2021, 6, 9, 12, 0) };
    PickerLocaleScope m_locale { QStringLiteral("de_DE") };
    QWidget m_document;
    QLineEdit *m_editor = nullptr;
    CountingField *m_other = nullptr;
    std::unique_ptr<FakeDateCell> m_cell;
};

TEST_F(CalendarWindowTest, ClickedDayIsTakenWithTheCellsTimeOfDay)
{
    m_cell->value = at(2021, 6, 15, 9, 30);
    popUp([&] {
        VLCalendarWindow *dropDown = VLCalendarWindow::defaultPopUp();
        EXPECT_EQ(dropDown->calendar()->selectedDay(), at(2021, 6, 15, 9, 30));
        // Right under the cell.
        EXPECT_EQ(dropDown->geometry().top(), m_editor->mapToGlobal(QPoint(0, m_editor->height())).y() + 1);
        QTest::mouseClick(dropDown->calendar(), Qt::LeftButton, {}, dropDown->calendar()->dayFrameForDate(at(2021, 6, 20)).center().toPoint());
    });
    EXPECT_EQ(m_cell->value, at(2021, 6, 20, 9, 30));
    EXPECT_EQ(m_editor->selectionLength(), 2);
    EXPECT_EQ(m_cell->editorShown, 1);
    // Window activation comes back through the event queue.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == m_editor; }, 2000));
}

TEST_F(CalendarWindowTest, KeysOfTheLoop)
{
    struct Case {
        const char *name;
        QList<Qt::Key> keys;
        VLDateTime value;
        int partMoves;
    };
    const Case cases[] = {
        { "escape takes nothing", { Qt::Key_Escape }, at(2021, 6, 15, 9, 30), 0 },
        { "up steps the cell, return takes it", { Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return }, at(2021, 6, 16, 9, 30), 0 },
        { "tab takes the day", { Qt::Key_Up, Qt::Key_Tab }, at(2021, 6, 16, 9, 30), 0 },
        { "sideways moves parts", { Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Escape }, at(2021, 6, 15, 9, 30), 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_cell->value = at(2021, 6, 15, 9, 30);
        m_cell->partMoves = 0;
        popUp([&] {
            for (Qt::Key key : c.keys) {
                QTest::keyClick(m_editor, key);
                if (key == Qt::Key_Up)
                    EXPECT_EQ(VLCalendarWindow::defaultPopUp()->calendar()->selectedDay(), m_cell->value);
            }
        });
        EXPECT_EQ(m_cell->value, c.value);
        EXPECT_EQ(m_cell->partMoves, c.partMoves);
    }
}

TEST_F(CalendarWindowTest, TypingReachesTheCellAndReturnTakesTheCalendarsDay)
{
    m_cell->value = at(2021, 6, 15, 9, 30);
    m_editor->clear();
    popUp([&] {
        QTest::keyClicks(m_editor, QStringLiteral("42"));
        EXPECT_EQ(m_editor->text(), QStringLiteral("42"));
        QTest::keyClick(m_editor, Qt::Key_Return);
    });
    EXPECT_EQ(m_cell->value, at(2021, 6, 15, 9, 30));
    EXPECT_EQ(m_editor->text(), QString::number(at(2021, 6, 15, 9, 30)));
}

TEST_F(CalendarWindowTest, PressOutsideOnlyCloses)
{
    m_cell->value = at(2021, 6, 15, 9, 30);
    popUp([&] { QTest::mouseClick(m_other, Qt::LeftButton, {}, QPoint(5, 5)); });
    EXPECT_EQ(m_other->presses, 0);
    EXPECT_EQ(m_cell->value, at(2021, 6, 15, 9, 30));
}

TEST_F(CalendarWindowTest, MovingTheDocumentWindowCloses)
{
    popUp([&] { m_document.move(m_document.pos() + QPoint(30, 0)); });
    EXPECT_EQ(m_cell->editorShown, 1);
}

TEST_F(CalendarWindowTest, WithoutADateItShowsTodaysMonthAndWithoutAnEditorItDraws)
{
    m_cell->withEditor = false;
    popUp([&] {
        VLMiniCalendar *calendar = VLCalendarWindow::defaultPopUp()->calendar();
        EXPECT_FALSE(isDate(calendar->selectedDay()));
        EXPECT_EQ(calendar->visibleMonth(), at(2021, 6, 1));
        QTest::keyClick(m_editor, Qt::Key_Return);
    });
    EXPECT_FALSE(isDate(m_cell->value));

    m_cell->defaultValue = at(2022, 2, 2);
    popUp([&] {
        EXPECT_EQ(VLCalendarWindow::defaultPopUp()->calendar()->selectedDay(), at(2022, 2, 2));
        QTest::keyClick(m_editor, Qt::Key_Return);
    });
    EXPECT_EQ(m_cell->value, at(2022, 2, 2));
    EXPECT_EQ(m_cell->draws, 1);
}

TEST_F(CalendarWindowTest, GridGoingAwayWhileOpenIsNotTouchedAfterwards)
{
    auto *grid = new QWidget;
    auto *gridEditor = new QLineEdit(grid);
    grid->show();
    (void)QTest::qWaitForWindowExposed(grid);
    m_cell = std::make_unique<FakeDateCell>(gridEditor);
    popUp([&] { delete grid; });
    EXPECT_EQ(m_cell->editorShown, 0);
}

TEST(CalendarWindowPlacement, BelowOrAboveTheCellAndOnScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(191, 166);
    struct Case {
        const char *name;
        QRect cell;
        QPoint topLeft;
    };
    const Case cases[] = {
        { "room below", QRect(100, 100, 80, 20), QPoint(100, 121) },
        { "near the bottom", QRect(100, 700, 80, 20), QPoint(100, 700 - 1 - 166) },
        { "near the right edge", QRect(950, 100, 40, 20), QPoint(1000 - 191, 121) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLCalendarWindow::frameForCell(c.cell, size, screen), QRect(c.topLeft, size));
    }
}

} // namespace
