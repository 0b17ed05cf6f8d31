#include "SharedLocaleScope.h"
#include "TestDates.h"
#include "VLDateFormatter.h"
#include "VLDateTimeFormatter.h"
#include "VLScriptedUserInteraction.h"
#include "VLTimeFormatter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVariant>
#include <gtest/gtest.h>

namespace
{


QDateTime utc(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute), Qt::UTC);
}

// One keystroke in a text field: the text and selection before, and what the
// field proposes after inserting (or deleting) at the selection.
struct Keystroke {
    QString text;
    VLTextRange selection;
    QString typed; // empty: a deletion
};

struct Outcome {
    bool accepted;
    QString text;
    VLTextRange selection;
    QString error;
};

template<typename Formatter> Outcome press(Formatter &formatter, const Keystroke &key)
{
    QString proposed = key.text;
    proposed.replace(key.selection.location, key.selection.length, key.typed);
    VLTextRange proposedSelection { key.selection.location + key.typed.size(), 0 };
    QString error;
    const bool accepted
        = formatter.isPartialStringValid(&proposed, &proposedSelection, key.text, key.selection, &error);
    return { accepted, proposed, proposedSelection, error };
}

class DateTimeFormatterTest : public ::testing::Test
{
protected:
    SharedLocaleScope m_locale { QStringLiteral("de_DE") };
    VLScriptedUserInteraction m_user;
    VLUserInteraction::ScopedCurrent m_installed { &m_user };
};

TEST_F(DateTimeFormatterTest, MaskFollowsFormatAndLocale)
{
    VLDateTimeFormatter withTime(QStringLiteral("%d.%M.%Y %H:%m"));
    EXPECT_EQ(withTime.validLength(), 16);
    EXPECT_EQ(withTime.editMask(), QStringLiteral("__.__.____ __:__"));
    EXPECT_EQ(withTime.separatorPositions(), (std::array<qsizetype, 5> { 2, 5, 10, 13, 13 }));

    VLDateTimeFormatter dateOnly(QStringLiteral("%d.%M.%Y"));
    EXPECT_EQ(dateOnly.validLength(), 10);
    EXPECT_EQ(dateOnly.editMask(), QStringLiteral("__.__.____"));
    EXPECT_FALSE(dateOnly.hasFormatTime());

    SharedLocaleScope american(QStringLiteral("en_US"));
    VLDateTimeFormatter twelveHour(QStringLiteral("%M/%d/%Y %I:%m %p"));
    EXPECT_TRUE(twelveHour.is12Hour());
    EXPECT_EQ(twelveHour.editMask(), QStringLiteral("__/__/____ __:__ __"));
    EXPECT_EQ(twelveHour.separatorPositions()[4], 16);
    EXPECT_EQ(twelveHour.validLength(), 19);
}

TEST_F(DateTimeFormatterTest, ShowsAndParses)
{
    VLDateTimeFormatter formatter(QStringLiteral("%d.%M.%Y %H:%m"));
    EXPECT_EQ(
        formatter.stringForObjectValue(QVariant(qint64(at(2026, 3, 5, 8, 30)))), QStringLiteral("05.03.2026 08:30"));
    EXPECT_TRUE(formatter.stringForObjectValue(QVariant(qint64(nullDate))).isEmpty());
    EXPECT_TRUE(formatter.stringForObjectValue(QVariant(QStringLiteral("05.03.2026"))).isEmpty());
    EXPECT_EQ(formatter.editingStringForObjectValue(QVariant(qint64(nullDate))), formatter.editMask());

    const struct {
        const char *name;
        const char *text;
        bool ok;
        VLDateTime expected;
    } cases[] = {
        { "bare mask", "__.__.____ __:__", true, nullDate },
        { "empty", "", true, nullDate },
        { "full value", "05.03.2026 08:30", true, at(2026, 3, 5, 8, 30) },
        { "day beyond month", "31.02.2026 08:00", false, nullDate },
        { "half filled", "05.03.____ __:__", false, nullDate },
        { "letters", "05.03.2026 ab:30", false, nullDate },
    };
    for (const auto &c : cases) {
        QVariant object;
        QString error;
        EXPECT_EQ(formatter.getObjectValue(&object, QString::fromUtf8(c.text), &error), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(object.toLongLong(), c.expected) << c.name;
        } else {
            EXPECT_EQ(error, QStringLiteral("Kein gueltiges Datum")) << c.name;
            EXPECT_FALSE(object.isValid()) << c.name;
        }
    }
}

TEST_F(DateTimeFormatterTest, DefaultTimeAndTimeOfDay)
{
    VLDateTimeFormatter formatter(QStringLiteral("%d.%M.%Y %H:%m"));
    formatter.setDefaultTime(at(2026, 3, 5, 8, 0));
    EXPECT_EQ(formatter.editingStringForObjectValue(QVariant(qint64(nullDate))), QStringLiteral("05.03.2026 08:00"));
    QVariant object;
    // The offered default, left as it was, is still no date.
    ASSERT_TRUE(formatter.getObjectValue(&object, QStringLiteral("05.03.2026 08:00"), nullptr));
    EXPECT_EQ(object.toLongLong(), nullDate);
    press(formatter, { QStringLiteral("05.03.2026 08:00"), { 0, 1 }, QStringLiteral("0") });
    ASSERT_TRUE(formatter.getObjectValue(&object, QStringLiteral("05.03.2026 08:00"), nullptr));
    EXPECT_EQ(object.toLongLong(), at(2026, 3, 5, 8, 0));

    VLDateTimeFormatter dateOnly(QStringLiteral("%d.%M.%Y"));
    EXPECT_EQ(
        dateOnly.editingStringForObjectValue(QVariant(qint64(at(2026, 3, 5, 14, 30)))), QStringLiteral("05.03.2026"));
    ASSERT_TRUE(dateOnly.getObjectValue(&object, QStringLiteral("06.03.2026"), nullptr));
    EXPECT_EQ(object.toLongLong(), at(2026, 3, 6, 14, 30));
}

TEST_F(DateTimeFormatterTest, OvertypeTyping)
{
    VLDateTimeFormatter formatter(QStringLiteral("%d.%M.%Y %H:%m"));
    const QString mask = formatter.editMask();
    const QString value = QStringLiteral("05.03.2026 08:00");
    const struct {
        const char *name;
        Keystroke key;
        QString text;
        VLTextRange selection;
        bool beeps;
    } cases[] = {
        { "digit overwrites", { mask, { 0, 1 }, "0" }, "0_.__.____ __:__", { 1, 1 }, false },
        { "caret skips a separator", { QStringLiteral("0_.__.____ __:__"), { 1, 1 }, "5" }, "05.__.____ __:__",
            { 3, 1 }, false },
        { "date separator jumps", { mask, { 3, 1 }, "." }, mask, { 6, 1 }, false },
        { "blank jumps to the time", { mask, { 4, 1 }, " " }, mask, { 11, 1 }, false },
        { "time separator jumps", { mask, { 11, 1 }, ":" }, mask, { 14, 1 }, false },
        { "letter refused", { mask, { 0, 1 }, "x" }, mask, { 15, 1 }, true },
        { "paste refused", { mask, { 0, 1 }, "12" }, mask, { 15, 1 }, true },
        { "beyond the mask", { mask, { 16, 0 }, "1" }, mask, { 15, 1 }, true },
        { "backspace restores the mask", { value, { 4, 1 }, "" }, "05.0_.2026 08:00", { 3, 1 }, false },
        { "backspace skips a separator", { value, { 3, 1 }, "" }, "05._3.2026 08:00", { 1, 1 }, false },
        { "whole text deleted", { value, { 0, 16 }, "" }, mask, { 0, 1 }, false },
    };
    for (const auto &c : cases) {
        const int beepsBefore = m_user.beepCount();
        const Outcome outcome = press(formatter, c.key);
        EXPECT_FALSE(outcome.accepted) << c.name;
        EXPECT_EQ(outcome.text, c.text) << c.name;
        EXPECT_EQ(outcome.selection, c.selection) << c.name;
        EXPECT_EQ(m_user.beepCount() > beepsBefore, c.beeps) << c.name;
    }
    EXPECT_TRUE(formatter.changed());
}

TEST_F(DateTimeFormatterTest, DesignationIsCompleted)
{
    SharedLocaleScope american(QStringLiteral("en_US"));
    VLDateTimeFormatter formatter(QStringLiteral("%M/%d/%Y %I:%m %p"));
    const Outcome pm = press(formatter, { QStringLiteral("03/05/2026 08:15 __"), { 17, 1 }, QStringLiteral("p") });
    EXPECT_EQ(pm.text, QStringLiteral("03/05/2026 08:15 PM"));
    const Outcome refused = press(formatter, { QStringLiteral("03/05/2026 08:15 __"), { 17, 1 }, QStringLiteral("x") });
    EXPECT_EQ(refused.text, QStringLiteral("03/05/2026 08:15 __"));
    QVariant object;
    ASSERT_TRUE(formatter.getObjectValue(&object, QStringLiteral("03/05/2026 12:15 AM"), nullptr));
    EXPECT_EQ(object.toLongLong(), at(2026, 3, 5, 0, 15));
}

TEST_F(DateTimeFormatterTest, SelectionAndDateParts)
{
    VLDateTimeFormatter formatter(QStringLiteral("%d.%M.%Y %H:%m"));
    const struct {
        qsizetype caret;
        VLTextRange expected;
    } snaps[] = {
        { 1, { 0, 2 } },
        { 0, { 0, 2 } },
        { 4, { 3, 2 } },
        { 7, { 6, 4 } },
        { 11, { 11, 2 } },
        { 15, { 14, 2 } },
        { 2, { 2, 0 } },
        { 13, { 13, 0 } },
    };
    for (const auto &s : snaps)
        EXPECT_EQ(formatter.selectionRangeForProposedRange({ s.caret, 0 }), s.expected) << s.caret;

    using P = VLDateTimeFormatter;
    EXPECT_EQ(formatter.firstDatePart(), P::DayPart);
    EXPECT_EQ(formatter.datePartGreaterThanDatePart(P::DayPart), P::MonthPart);
    EXPECT_EQ(formatter.datePartGreaterThanDatePart(P::YearPart), P::DayPart);
    EXPECT_EQ(formatter.datePartLessThanDatePart(P::DayPart), P::YearPart);
    EXPECT_EQ(formatter.selectionRangeForDatePart(P::YearPart), (VLTextRange { 6, 4 }));
    EXPECT_EQ(formatter.datePartForSelectedRange({ 3, 2 }), P::MonthPart);

    SharedLocaleScope american(QStringLiteral("en_US"));
    formatter.updateEditMask();
    EXPECT_EQ(formatter.firstDatePart(), P::MonthPart);
    EXPECT_EQ(formatter.selectionRangeForDatePart(P::DayPart), (VLTextRange { 3, 2 }));
    EXPECT_EQ(formatter.datePartForSelectedRange({ 3, 2 }), P::DayPart);
    EXPECT_EQ(formatter.datePartGreaterThanDatePart(P::MonthPart), P::DayPart);

    SharedLocaleScope swedish(QStringLiteral("sv_SE"));
    formatter.updateEditMask();
    EXPECT_EQ(formatter.firstDatePart(), P::YearPart);
    EXPECT_EQ(formatter.selectionRangeForDatePart(P::DayPart), (VLTextRange { 8, 2 }));
    EXPECT_EQ(formatter.separatorPositions()[0], 4);
}

class PartFormatterTest : public DateTimeFormatterTest
{
};

TEST_F(PartFormatterTest, TypingInTheHour)
{
    VLTimeFormatter formatter(QStringLiteral("HH:mm"));
    EXPECT_EQ(formatter.dateParts(), (QStringList { QStringLiteral("HH"), QStringLiteral("mm") }));

    Outcome step = press(formatter, { QStringLiteral("08:15"), { 0, 2 }, QStringLiteral("1") });
    EXPECT_EQ(step.text, QStringLiteral("01:15"));
    EXPECT_EQ(step.selection, (VLTextRange { 0, 2 }));
    step = press(formatter, { step.text, step.selection, QStringLiteral("7") });
    EXPECT_EQ(step.text, QStringLiteral("17:15"));
    formatter.onTypingTimer();
    step = press(formatter, { step.text, step.selection, QStringLiteral("7") });
    EXPECT_EQ(step.text, QStringLiteral("07:15"));

    // Another part starts afresh even while the timer runs.
    step = press(formatter, { step.text, { 3, 2 }, QStringLiteral("4") });
    EXPECT_EQ(step.text, QStringLiteral("07:04"));
    EXPECT_EQ(step.selection, (VLTextRange { 3, 2 }));

    const int beeps = m_user.beepCount();
    const Outcome letter = press(formatter, { QStringLiteral("17:15"), { 3, 2 }, QStringLiteral("x") });
    EXPECT_EQ(letter.text, QStringLiteral("17:15"));
    EXPECT_EQ(letter.error, QStringLiteral("Input is not a digit."));
    EXPECT_EQ(m_user.beepCount(), beeps + 1);
}

TEST_F(PartFormatterTest, TimerEndsTheTyping)
{
    VLTimeFormatter formatter(QStringLiteral("HH:mm"));
    press(formatter, { QStringLiteral("08:15"), { 0, 2 }, QStringLiteral("1") });
    EXPECT_TRUE(formatter.isTyping());
    QElapsedTimer clock;
    clock.start();
    while (formatter.isTyping() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(formatter.isTyping());
}

TEST_F(PartFormatterTest, TypingTheYear)
{
    VLDateFormatter formatter(QStringLiteral("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(formatter.dateParts().size(), 5);
    Outcome step { false, QStringLiteral("05.03.2026 08:15"), { 6, 4 }, {} };
    const char *const years[] = { "0002", "0020", "0202", "2026" };
    const char *const digits[] = { "2", "0", "2", "6" };
    for (int i = 0; i < 4; ++i) {
        step = press(formatter, { step.text, step.selection, QString::fromLatin1(digits[i]) });
        EXPECT_EQ(step.text.mid(6, 4), QString::fromLatin1(years[i])) << i;
        EXPECT_EQ(step.selection, (VLTextRange { 6, 4 }));
    }
}

TEST_F(PartFormatterTest, PlaceholderAndValues)
{
    VLDateFormatter formatter(QStringLiteral("dd.MM.yyyy HH:mm"));
    formatter.setPlaceHolderString(QStringLiteral("TT.MM.JJJJ"));
    formatter.setDefaultDate(utc(2026, 3, 5));
    EXPECT_EQ(formatter.editingStringForObjectValue(QVariant()), QStringLiteral("TT.MM.JJJJ"));
    EXPECT_EQ(formatter.editingStringForObjectValue(QVariant(QStringLiteral("x"))), QStringLiteral("TT.MM.JJJJ"));
    EXPECT_EQ(
        formatter.editingStringForObjectValue(QVariant(utc(2026, 3, 5, 8, 15))), QStringLiteral("05.03.2026 08:15"));

    // Typing over the placeholder starts from the default date's text.
    const Outcome first = press(formatter, { QStringLiteral("TT.MM.JJJJ"), { 0, 2 }, QStringLiteral("1") });
    EXPECT_EQ(first.text, QStringLiteral("01.03.2026 00:00"));

    QString placeholder = QStringLiteral("TT.MM.JJJJ");
    VLTextRange selection { 0, 0 };
    EXPECT_TRUE(formatter.isPartialStringValid(&placeholder, &selection, QString(), { 0, 0 }, nullptr));

    QVariant object = QVariant(42);
    EXPECT_TRUE(formatter.getObjectValue(&object, QStringLiteral("TT.MM.JJJJ"), nullptr));
    EXPECT_EQ(object, QVariant(42)) << "untouched";
    EXPECT_TRUE(formatter.getObjectValue(&object, QStringLiteral("05.03.2026 08:15"), nullptr));
    EXPECT_EQ(object.toDateTime(), utc(2026, 3, 5, 8, 15));
    QString error;
    EXPECT_FALSE(formatter.getObjectValue(&object, QStringLiteral("someday"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A whole text pasted over the whole selection is taken as it is.
    QString pasted = QStringLiteral("06.04.2026 09:30");
    VLTextRange pastedSelection { 16, 0 };
    EXPECT_TRUE(formatter.isPartialStringValid(
        &pasted, &pastedSelection, QStringLiteral("05.03.2026 08:15"), { 0, 16 }, nullptr));
    EXPECT_EQ(pastedSelection, (VLTextRange { 0, 16 }));
}

TEST_F(PartFormatterTest, DesignationPart)
{
    SharedLocaleScope american(QStringLiteral("en_US"));
    VLTimeFormatter formatter;
    EXPECT_EQ(formatter.editingFormat(), QStringLiteral("hh:mm a"));
    const Outcome pm = press(formatter, { QStringLiteral("08:15 AM"), { 6, 2 }, QStringLiteral("p") });
    EXPECT_EQ(pm.text, QStringLiteral("08:15 PM"));
    const Outcome dash = press(formatter, { QStringLiteral("08:15 AM"), { 6, 2 }, QStringLiteral("-") });
    EXPECT_EQ(dash.text, QStringLiteral("08:15 AM"));
    EXPECT_EQ(dash.error, QStringLiteral("Input is not a alphanumeric character."));

    QVariant object;
    ASSERT_TRUE(formatter.getObjectValue(&object, QStringLiteral("12:15 AM"), nullptr));
    EXPECT_EQ(object.toDateTime().time(), QTime(0, 15));
}

} // namespace
