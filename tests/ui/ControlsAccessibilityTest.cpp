// A screen reader meets the custom-drawn controls as the stock controls they
// play: their role, their name and their value, read through QAccessible.
#include "KWTokenField.h"
#include "KWTokenItem.h"
#include "TestDates.h"
#include "VLDateTime.h"
#include "VLDayCell.h"
#include "VLDayMatrix.h"
#include "VLMiniCalendar.h"
#include "VLSegmentedCell.h"
#include "VLSegmentedControl.h"
#include "VLSideBar.h"
#include "VLSimpleTabHeaderView.h"

#include <QAccessible>
#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace
{

class NamedToken : public KWTokenItemRepresentedObject
{
public:
    explicit NamedToken(QString name)
        : name(std::move(name))
    {
    }
    QString tokenTitle() const override { return name; }
    QImage tokenImage() const override { return QImage(); }
    QString name;
};

struct Reading {
    QAccessible::Role role;
    QString name;
    QString value;
};

Reading read(QWidget &widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget);
    if (!accessible)
        return { QAccessible::NoRole, QStringLiteral("<none>"), QString() };
    return { accessible->role(), accessible->text(QAccessible::Name), accessible->text(QAccessible::Value) };
}

} // namespace

TEST(ControlsAccessibility, CustomControlsTellTheirRoleNameAndValue)
{
    KWTokenField tokens;
    tokens.setPlaceholderString(QStringLiteral("Attachments"));
    Reading reading = read(tokens);
    EXPECT_EQ(reading.role, QAccessible::EditableText);
    EXPECT_EQ(reading.name, QStringLiteral("Attachments")) << "the placeholder names an unnamed field";
    EXPECT_TRUE(reading.value.isEmpty());
    tokens.setObjectValue({ std::make_shared<NamedToken>(QStringLiteral("plan.xml")),
        std::make_shared<NamedToken>(QStringLiteral("notes.rtf")) });
    tokens.setAccessibleName(QStringLiteral("Files"));
    reading = read(tokens);
    EXPECT_EQ(reading.name, QStringLiteral("Files"));
    EXPECT_EQ(reading.value, QStringLiteral("plan.xml, notes.rtf"));

    VLSegmentedControl segments;
    VLSegmentedCell cell;
    cell.setTrackingMode(VLSegmentedCell::TrackingMode::SelectAny);
    for (const char *day : { "Mon", "Tue", "Wed" })
        cell.setLabel(QString::fromLatin1(day), cell.segmentCount());
    segments.setCell(cell);
    segments.setAccessibleName(QStringLiteral("Working days"));
    segments.setSelected(true, 0);
    segments.setSelected(true, 2);
    reading = read(segments);
    EXPECT_EQ(reading.role, QAccessible::Grouping);
    EXPECT_EQ(reading.name, QStringLiteral("Working days"));
    EXPECT_EQ(reading.value, QStringLiteral("Mon, Wed"));

    VLMiniCalendar calendar;
    calendar.setAccessibleName(QStringLiteral("Start"));
    calendar.setSelectedDay(at(2021, 6, 15, 9, 30));
    reading = read(calendar);
    EXPECT_EQ(reading.role, QAccessible::Table);
    EXPECT_EQ(reading.name, QStringLiteral("Start"));
    EXPECT_EQ(reading.value, QLocale().toString(QDate(2021, 6, 15), QLocale::LongFormat));

    VLSimpleTabHeaderView tabs;
    for (const char *title : { "General", "Schedule", "Calendar" })
        tabs.addButtonWithTitle(QString::fromLatin1(title));
    tabs.setSelectedButton(1);
    reading = read(tabs);
    EXPECT_EQ(reading.role, QAccessible::PageTabList);
    EXPECT_EQ(reading.value, QStringLiteral("Schedule"));

    VLSideBar bar;
    bar.addButtonWithTitle(QStringLiteral("Plan"));
    bar.addButtonWithTitle(QStringLiteral("People"));
    bar.selectButtonAtRow(1);
    reading = read(bar);
    EXPECT_EQ(reading.role, QAccessible::List);
    EXPECT_EQ(reading.value, QStringLiteral("People"));

    VLWeekdayMatrix weekdays;
    for (int column = 0; column < 7; ++column)
        weekdays.cellAt(0, column)->setTitle(QLocale::c().dayName(column == 0 ? 7 : column, QLocale::ShortFormat));
    weekdays.selectCell(0, 2);
    reading = read(weekdays);
    EXPECT_EQ(reading.role, QAccessible::Table);
    EXPECT_EQ(reading.value, QStringLiteral("Tue"));
}
