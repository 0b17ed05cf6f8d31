#include "PickerTestSupport.h"
#include "TestDates.h"
#include "VLDatePicker.h"
#include "VLDatePickerCell.h"
#include "VLMiniCalendar.h"
#include "VLPickerCell.h"
#include "VLScriptedUserInteraction.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{

class DatePickerTest : public ::testing::Test
{
protected:
    DatePickerTest()
    {
        VLDatePicker::setRefusalPresenter(
            [this](QWidget *, const QRect &, const QString &message) { m_refusals.append(message); });
        m_picker->setObjectValue(pickerUtc(2021, 6, 15, 9, 30));
    }
    ~DatePickerTest() override { VLDatePicker::setRefusalPresenter(nullptr); }

    void clickButton() { QTest::mouseClick(m_picker, Qt::LeftButton, {}, m_picker->buttonRect().center()); }

    VLClockPin m_clock { pickerUtc(2021, 6, 9, 12, 0) };
    PickerLocaleScope m_locale { QStringLiteral("de_DE") };
    VLScriptedUserInteraction m_user;
    VLUserInteraction::ScopedCurrent m_installed { &m_user };
    QStringList m_refusals;
    VLDatePicker *m_picker = new VLDatePicker;
    PickerWindow m_window { { m_picker } };
};

TEST_F(DatePickerTest, ButtonOpensThePopoverOnTheFieldsDateAndClosesIt)
{
    EXPECT_FALSE(m_picker->hasFocus());
    clickButton();
    EXPECT_TRUE(m_picker->hasFocus());
    EXPECT_TRUE(m_picker->isEditing());
    ASSERT_TRUE(m_picker->isPopoverShown());
    VLMiniCalendar *calendar = VLDatePicker::sharedCalendar();
    EXPECT_EQ(calendar->selectedDay(), at(2021, 6, 15, 9, 30));
    EXPECT_EQ(calendar->weekStartDay(), 1);
    // Below the field, and the field keeps the keyboard.
    EXPECT_GE(calendar->window()->geometry().top(), m_picker->mapToGlobal(QPoint(0, m_picker->height())).y());

    // It moves with the field's window.
    const QPoint offset = calendar->window()->pos() - m_window.window.pos();
    m_window.window.move(m_window.window.pos() + QPoint(40, 30));
    EXPECT_EQ(calendar->window()->pos() - m_window.window.pos(), offset);

    QTest::keyClick(m_picker, Qt::Key_Right);
    clickButton();
    EXPECT_FALSE(m_picker->isPopoverShown());
    EXPECT_EQ(m_picker->selectedRange(), (VLTextRange { 0, 2 }));

    // A window that hides takes the popover with it.
    clickButton();
    m_window.window.hide();
    EXPECT_FALSE(calendar->window()->isVisible());
}

TEST_F(DatePickerTest, PickedDayGoesIntoTheTextAndCommitsWithTheEdit)
{
    int changes = 0;
    m_picker->setValueChangedHandler([&] { ++changes; });
    clickButton();
    QTest::mouseClick(VLDatePicker::sharedCalendar(), Qt::LeftButton, {}, VLDatePicker::sharedCalendar()->dayFrameForDate(at(2021, 6, 20)).center().toPoint());
    EXPECT_FALSE(m_picker->isPopoverShown());
    EXPECT_EQ(m_picker->text(), QStringLiteral("20.06.2021 09:30"));
    EXPECT_EQ(m_picker->selectedRange(), (VLTextRange { 0, 2 }));
    EXPECT_EQ(m_picker->objectValue().toDateTime(), pickerUtc(2021, 6, 15, 9, 30));
    QTest::keyClick(m_picker, Qt::Key_Tab);
    EXPECT_TRUE(m_window.next->hasFocus());
    EXPECT_EQ(m_picker->objectValue().toDateTime(), pickerUtc(2021, 6, 20, 9, 30));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m_picker->text(), m_picker->dateCell()->displayString());
}

TEST_F(DatePickerTest, CalendarFollowsTypingAndStepping)
{
    clickButton();
    VLMiniCalendar *calendar = VLDatePicker::sharedCalendar();
    QTest::keyClicks(m_picker, QStringLiteral("3.8"));
    EXPECT_EQ(m_picker->text(), QStringLiteral("03.08.2021 09:30"));
    EXPECT_EQ(calendar->selectedDay(), at(2021, 8, 3, 9, 30));
    EXPECT_EQ(calendar->visibleMonth(), at(2021, 8, 1));
    QTest::keyClick(m_picker, Qt::Key_Backspace);
    EXPECT_FALSE(isDate(calendar->selectedDay()));
    EXPECT_EQ(calendar->visibleMonth(), at(2021, 6, 1));
    QTest::keyClick(m_picker, Qt::Key_Up);
    EXPECT_EQ(calendar->selectedDay(), at(2021, 6, 16, 9, 30));
    EXPECT_TRUE(m_picker->isPopoverShown());
}

TEST_F(DatePickerTest, EscapeRestoresTheValueAndClosesBothPopovers)
{
    clickButton();
    QTest::keyClicks(m_picker, QStringLiteral("x"));
    EXPECT_EQ(m_refusals, (QStringList { QStringLiteral("Input is not a digit.") }));
    QTest::keyClicks(m_picker, QStringLiteral("28"));
    EXPECT_EQ(m_picker->text(), QStringLiteral("28.06.2021 09:30"));
    QTest::keyClick(m_picker, Qt::Key_Escape);
    EXPECT_FALSE(m_picker->isPopoverShown());
    EXPECT_EQ(m_refusals.last(), QString());
    EXPECT_EQ(m_picker->text(), QStringLiteral("15.06.2021 09:30"));
    EXPECT_TRUE(m_picker->isEditing());
    QTest::keyClick(m_picker, Qt::Key_Tab);
    EXPECT_EQ(m_picker->objectValue().toDateTime(), pickerUtc(2021, 6, 15, 9, 30));
}

TEST_F(DatePickerTest, DateOnlyFieldKeepsTheTimeOfItsValue)
{
    m_picker->setShowsTime(false);
    m_picker->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m_picker->text(), QStringLiteral("15.06.2021"));
    QTest::keyClick(m_picker, Qt::Key_Delete);
    EXPECT_EQ(m_picker->text(), QStringLiteral("__.__.____"));
    QTest::keyClick(m_picker, Qt::Key_Escape);
    clickButton();
    EXPECT_EQ(VLDatePicker::sharedCalendar()->selectedDay(), at(2021, 6, 15, 9, 30));
    QTest::keyClick(m_picker, Qt::Key_Up);
    EXPECT_EQ(VLDatePicker::sharedCalendar()->selectedDay(), at(2021, 6, 16, 9, 30));
}

TEST_F(DatePickerTest, ButtonlessAndDisabledFieldsNeverOpenThePopover)
{
    struct Case {
        const char *name;
        bool drawsImage;
        bool enabled;
    };
    const Case cases[] = { { "no button", false, true }, { "disabled", true, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_picker->setDrawsImage(c.drawsImage);
        m_picker->setEnabled(c.enabled);
        clickButton();
        EXPECT_FALSE(m_picker->isPopoverShown());
        m_picker->setEnabled(true);
        m_picker->setDrawsImage(true);
    }
}

// The button is drawn inside its rectangle at both densities, lighter when disabled.
TEST_F(DatePickerTest, DrawsItsButton)
{
    for (const qreal ratio : { 1.0, 2.0 }) {
        SCOPED_TRACE(ratio);
        auto inkIn = [&](bool enabled) {
            m_picker->setEnabled(enabled);
            QImage image(m_picker->size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            m_picker->render(&image);
            const QRect button = m_picker->buttonRect().adjusted(2, 2, -2, -2);
            int darkest = 255;
            for (int y = int(button.top() * ratio); y < int(button.bottom() * ratio); ++y) {
                for (int x = int(button.left() * ratio); x < int(button.right() * ratio); ++x)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
            return darkest;
        };
        const int enabledInk = inkIn(true);
        EXPECT_LT(enabledInk, 160);
        EXPECT_GT(inkIn(false), enabledInk);
        m_picker->setEnabled(true);
    }
}

} // namespace
