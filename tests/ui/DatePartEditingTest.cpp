#include "PickerTestSupport.h"
#include "VLDatePicker.h"
#include "VLDatePickerCell.h"
#include "VLPickerCell.h"
#include "VLScriptedUserInteraction.h"
#include "VLTimePicker.h"
#include "VLTimePickerCell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace
{

// Focuses the field (its first part is selected) and walks right to a part.
void focusPart(VLPickerFieldEditor *field, int partIndex)
{
    field->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < partIndex; ++i)
        QTest::keyClick(field, Qt::Key_Right);
}

TEST(DatePartRanges, PartsAreFoundByLocationAndIndex)
{
    struct Case {
        const char *name;
        const char *text;
        qsizetype location;
        VLTextRange range;
        int index;
    };
    const Case cases[] = {
        { "behind the day", "12.05.2021 10:30", 2, { 0, 2 }, 0 },
        { "start of the month", "12.05.2021 10:30", 3, { 3, 2 }, 1 },
        { "beyond the text", "12.05.2021 10:30", 30, { 14, 2 }, 4 },
        { "inside separators", "12.,05", 3, { 4, 2 }, 2 },
        { "empty text", "", 5, { 0, 0 }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int index = -1;
        EXPECT_EQ(VLPickerCell::partRangeAtLocation(QString::fromUtf8(c.text), c.location, &index), c.range);
        EXPECT_EQ(index, c.index);
    }
    EXPECT_EQ(VLPickerCell::partRangeOfIndex(QStringLiteral("12.05.2021 10:30"), 3), (VLTextRange { 11, 2 }));
    // A placeholder has more parts than its pattern; an index beyond them gives the last part.
    EXPECT_EQ(VLPickerCell::partRangeOfIndex(QStringLiteral("__:__ AM/PM"), 9), (VLTextRange { 9, 2 }));
}

TEST(DatePartRanges, UnitsOfPatternLetters)
{
    const QDateTime from = pickerUtc(2021, 1, 31, 18, 0);
    struct Case {
        const char *letters;
        QDateTime expected;
    };
    const Case cases[] = {
        { "G", from },
        { "QQ", pickerUtc(2021, 4, 30, 18, 0) },
        { "ww", pickerUtc(2021, 2, 7, 18, 0) },
        { "EEE", pickerUtc(2021, 2, 1, 18, 0) },
        { "F", from },
        { "a", pickerUtc(2021, 2, 1, 6, 0) },
        { "ss", from.addSecs(1) },
        { "x", from },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(VLPickerCell::steppedDate(from, QString::fromUtf8(c.letters), 1), c.expected);
    }
}

class DatePartEditing : public ::testing::Test
{
protected:
    VLClockPin m_clock { pickerUtc(2021, 6, 15, 9, 30) };
    VLScriptedUserInteraction m_user;
    VLUserInteraction::ScopedCurrent m_installed { &m_user };
};

// Arrow keys step the selected part by the calendar's rules, in a
// day-month 24-hour locale and a month-day 12-hour locale.
TEST_F(DatePartEditing, ArrowsStepAndClampEachPart)
{
    struct Case {
        const char *name;
        const char *locale;
        QDateTime value;
        int part;
        Qt::Key key;
        const char *expected;
    };
    const Case cases[] = {
        { "day into next month", "de_DE", pickerUtc(2021, 1, 31, 10, 30), 0, Qt::Key_Up, "01.02.2021 10:30" },
        { "month clamps the day", "de_DE", pickerUtc(2021, 1, 31, 10, 30), 1, Qt::Key_Up, "28.02.2021 10:30" },
        { "year off a leap day", "de_DE", pickerUtc(2024, 2, 29, 10, 30), 2, Qt::Key_Up, "28.02.2025 10:30" },
        { "hour past midnight", "de_DE", pickerUtc(2021, 1, 31, 23, 30), 3, Qt::Key_Up, "01.02.2021 00:30" },
        { "minute back a year", "de_DE", pickerUtc(2021, 1, 1, 0, 0), 4, Qt::Key_Down, "31.12.2020 23:59" },
        { "month first", "en_US", pickerUtc(2021, 1, 31, 9, 5), 0, Qt::Key_Up, "02/28/2021 09:05 AM" },
        { "day back over month", "en_US", pickerUtc(2021, 3, 1, 9, 5), 1, Qt::Key_Down, "02/28/2021 09:05 AM" },
        { "hour into afternoon", "en_US", pickerUtc(2021, 3, 1, 11, 15), 3, Qt::Key_Up, "03/01/2021 12:15 PM" },
        { "day half over a year", "en_US", pickerUtc(2021, 12, 31, 23, 15), 5, Qt::Key_Up, "01/01/2022 11:15 AM" },
        { "year off a leap day, month first", "en_US", pickerUtc(2024, 2, 29, 8, 0), 2, Qt::Key_Up, "02/28/2025 08:00 AM" },
        { "minute into a new year", "en_US", pickerUtc(2021, 12, 31, 23, 59), 4, Qt::Key_Up, "01/01/2022 12:00 AM" },
        { "day-month with slashes", "en_GB", pickerUtc(2021, 1, 31, 10, 30), 1, Qt::Key_Up, "28/02/2021 10:30" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PickerLocaleScope locale(QString::fromUtf8(c.locale));
        auto *picker = new VLDatePicker;
        PickerWindow window { picker };
        picker->setObjectValue(c.value);
        focusPart(picker, c.part);
        QTest::keyClick(picker, c.key);
        EXPECT_EQ(picker->text(), QString::fromUtf8(c.expected));
        // The same part stays selected, and the value waits for the commit.
        EXPECT_EQ(picker->selectedRange(), VLPickerCell::partRangeOfIndex(picker->text(), c.part));
        EXPECT_EQ(picker->objectValue().toDateTime(), c.value);
    }
}

TEST_F(DatePartEditing, TypingFillsPartsAndSeparatorsMoveOn)
{
    struct Case {
        const char *name;
        const char *locale;
        const char *keys;
        const char *expected;
        QDateTime committed;
    };
    const Case cases[] = {
        { "day then month", "de_DE", "20.7", "20.07.2021 09:30", pickerUtc(2021, 7, 20, 9, 30) },
        { "blank moves on too", "de_DE", "3 4", "03.04.2021 09:30", pickerUtc(2021, 4, 3, 9, 30) },
        { "month then day", "en_US", "7/20", "07/20/2021 09:30 AM", pickerUtc(2021, 7, 20, 9, 30) },
        { "day half by letter", "en_US", "/////p", "06/15/2021 09:30 PM", pickerUtc(2021, 6, 15, 21, 30) },
        { "letters refused", "de_DE", "x", "15.06.2021 09:30", pickerUtc(2021, 6, 15, 9, 30) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PickerLocaleScope locale(QString::fromUtf8(c.locale));
        auto *picker = new VLDatePicker;
        PickerWindow window { picker };
        picker->setObjectValue(pickerUtc(2021, 6, 15, 9, 30));
        focusPart(picker, 0);
        QTest::keyClicks(picker, QString::fromUtf8(c.keys));
        EXPECT_EQ(picker->text(), QString::fromUtf8(c.expected));
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_EQ(picker->objectValue().toDateTime(), c.committed);
        EXPECT_TRUE(picker->isEditing());
    }
}

TEST_F(DatePartEditing, EdgesOfThePartSelection)
{
    PickerLocaleScope locale(QStringLiteral("de_DE"));
    auto *picker = new VLDatePicker;
    PickerWindow window { picker };
    picker->setObjectValue(pickerUtc(2021, 6, 15, 9, 30));
    focusPart(picker, 0);
    QTest::keyClick(picker, Qt::Key_Left);
    EXPECT_EQ(picker->selectedRange(), (VLTextRange { 0, 2 }));
    focusPart(picker, 6);
    EXPECT_EQ(picker->selectedRange(), (VLTextRange { 14, 2 }));
    // A separator typed on the last part inserts nothing and moves nowhere.
    QTest::keyClicks(picker, QStringLiteral("."));
    EXPECT_EQ(picker->text(), QStringLiteral("15.06.2021 09:30"));
    EXPECT_EQ(picker->selectedRange(), (VLTextRange { 14, 2 }));
    // A click inside a part selects all of it; Select All keeps the whole text.
    const int insideMonth = 4 + picker->fontMetrics().horizontalAdvance(QStringLiteral("15.0"));
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(insideMonth, picker->height() / 2));
    EXPECT_EQ(picker->selectedRange(), (VLTextRange { 3, 2 }));
    QTest::mouseDClick(picker, Qt::LeftButton, {}, QPoint(insideMonth, picker->height() / 2));
    EXPECT_EQ(picker->selectedRange(), (VLTextRange { 3, 2 }));
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(picker->selectedRange(), (VLTextRange { 0, 16 }));
}

TEST_F(DatePartEditing, DeletingEmptiesToThePlaceholderAndSteppingStartsFromTheValue)
{
    PickerLocaleScope locale(QStringLiteral("de_DE"));
    auto *picker = new VLDatePicker;
    PickerWindow window { picker };
    const QColor normal = QLineEdit().palette().color(QPalette::Active, QPalette::Text);
    picker->setObjectValue(pickerUtc(2021, 6, 15, 9, 30));
    focusPart(picker, 2);
    QTest::keyClick(picker, Qt::Key_Backspace);
    EXPECT_EQ(picker->text(), QStringLiteral("__.__.____ __:__"));
    EXPECT_NE(picker->palette().color(QPalette::Active, QPalette::Text), normal);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->text(), QStringLiteral("16.06.2021 09:30"));
    EXPECT_EQ(picker->palette().color(QPalette::Active, QPalette::Text), normal);

    // Committing the placeholder empties the value; stepping then starts from the default date.
    QTest::keyClick(picker, Qt::Key_Delete);
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_FALSE(picker->objectValue().isValid());
    picker->setDefaultDate(pickerUtc(2020, 2, 28, 8, 0));
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->text(), QStringLiteral("29.02.2020 08:00"));
}

TEST_F(DatePartEditing, ClipboardCommands)
{
    PickerLocaleScope locale(QStringLiteral("de_DE"));
    auto *picker = new VLDatePicker;
    PickerWindow window { picker };
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("untouched"));
    focusPart(picker, 0);
    QTest::keyClick(picker, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("untouched"));
    QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_user.beepCount(), 1);
    EXPECT_EQ(picker->text(), QStringLiteral("__.__.____ __:__"));

    clipboard->setText(QStringLiteral("03.04.2022 17:45"));
    QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(picker->text(), QStringLiteral("03.04.2022 17:45"));
    QTest::keyClick(picker, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m_user.beepCount(), 2);
    EXPECT_EQ(picker->text(), QStringLiteral("03.04.2022 17:45"));
    QTest::keyClick(picker, Qt::Key_Return);
    QTest::keyClick(picker, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), picker->dateCell()->displayString());
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral("17:45")));
}

TEST_F(DatePartEditing, TimePickerMinutesAndDefaults)
{
    PickerLocaleScope locale(QStringLiteral("de_DE"));
    auto *picker = new VLTimePicker;
    PickerWindow window { picker };
    EXPECT_EQ(picker->intValue(), -1);
    EXPECT_EQ(picker->timeCell()->integerValue(), -1);
    picker->setMinutes(510);
    EXPECT_EQ(picker->intValue(), 510);
    EXPECT_EQ(picker->text(), QStringLiteral("08:30"));

    picker->setObjectValue(QVariant());
    picker->setDefaultTime(480);
    focusPart(picker, 1);
    EXPECT_EQ(picker->text(), QStringLiteral("hh:mm"));
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->text(), QStringLiteral("08:01"));
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_FALSE(picker->hasFocus());
    EXPECT_EQ(picker->intValue(), 481);
}

TEST_F(DatePartEditing, TwelveHourTimePickerSteppingAndTheSecondDesignator)
{
    PickerLocaleScope locale(QStringLiteral("en_US"));
    auto *picker = new VLTimePicker;
    PickerWindow window { picker };
    picker->setMinutes(11 * 60 + 15);
    focusPart(picker, 2);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->text(), QStringLiteral("11:15 PM"));
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(picker->intValue(), 23 * 60 + 15);

    // The long placeholder's second designator is beyond the pattern: nothing steps there.
    auto *date = new VLDatePicker;
    PickerWindow dateWindow { date };
    focusPart(date, 5);
    EXPECT_EQ(date->text(), QStringLiteral("__/__/____ __:__ AM/PM"));
    date->setSelectedRange(VLPickerCell::partRangeOfIndex(date->text(), 6));
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(date->text(), QStringLiteral("__/__/____ __:__ AM/PM"));
}

TEST_F(DatePartEditing, MultiplePlaceholder)
{
    PickerLocaleScope locale(QStringLiteral("de_DE"));
    auto *time = new VLTimePicker;
    auto *date = new VLDatePicker;
    PickerWindow window { time, date };
    for (VLPickerFieldEditor *field : { static_cast<VLPickerFieldEditor *>(time), static_cast<VLPickerFieldEditor *>(date) }) {
        field->setIsMultiple(true);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Multiple"));
        field->setFocus(Qt::TabFocusReason);
        // Editing starts from the grey edit pattern instead.
        EXPECT_FALSE(field->text().isEmpty());
        EXPECT_NE(field->text(), QStringLiteral("Multiple"));
        field->setIsMultiple(false);
    }
}

TEST_F(DatePartEditing, LocaleChangeRestartsTheEditInTheNewPattern)
{
    PickerLocaleScope locale(QStringLiteral("de_DE"));
    auto *time = new VLTimePicker;
    auto *date = new VLDatePicker;
    PickerWindow window { time, date };
    time->setMinutes(510);
    date->setObjectValue(pickerUtc(2021, 6, 15, 21, 30));
    EXPECT_EQ(date->text(), date->dateCell()->displayString());
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(time, QStringLiteral("1"));
    EXPECT_EQ(time->text(), QStringLiteral("01:30"));

    PickerLocaleScope::switchTo(VLSharedCalendar(QStringLiteral("en_US")));
    // The typed hour is abandoned; the edit goes on from the value in the 12-hour pattern.
    EXPECT_TRUE(time->isEditing());
    EXPECT_EQ(time->text(), QStringLiteral("08:30 AM"));
    EXPECT_EQ(time->intValue(), 510);
    EXPECT_EQ(time->timeCell()->editFormat(), QStringLiteral("hh:mm a"));
    // A field not being edited shows its value in the new locale.
    EXPECT_TRUE(date->text().contains(QStringLiteral("PM")));
}

} // namespace
