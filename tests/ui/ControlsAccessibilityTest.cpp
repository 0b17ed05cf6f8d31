// A screen reader meets the custom-drawn controls as the stock controls they
// play: their role, their name and their value, read through QAccessible.
#include "KWTokenField.h"
#include "KWTokenItem.h"
#include "TestDates.h"
#include "VLControlsAccessibility.h"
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
#include <QTest>
#include <QVBoxLayout>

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

namespace
{

// What the controls told assistive tools while a test listened.
struct ControlsAccessibilityHeard {
    QObject *object;
    QAccessible::Event type;
    QString value;
};
std::vector<ControlsAccessibilityHeard> controlsAccessibilityHeard;

void controlsAccessibilityRecord(QAccessibleEvent *event)
{
    QString value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    controlsAccessibilityHeard.push_back({ event->object(), event->type(), value });
}

} // namespace

// A change of a control's value or selection, by program or by the user, is
// announced with the value the control then reads.
TEST(ControlsAccessibility, ValueAndSelectionChangesAreAnnounced)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tokens = new KWTokenField;
    auto *segments = new VLSegmentedControl;
    VLSegmentedCell cell;
    for (const char *view : { "Gantt", "Network", "Calendar" })
        cell.setLabel(QString::fromLatin1(view), cell.segmentCount());
    segments->setCell(cell);
    auto *calendar = new VLMiniCalendar;
    auto *tabs = new VLSimpleTabHeaderView;
    for (const char *title : { "General", "Schedule" })
        tabs->addButtonWithTitle(QString::fromLatin1(title));
    auto *bar = new VLSideBar;
    bar->addButtonWithTitle(QStringLiteral("Plan"));
    bar->addButtonWithTitle(QStringLiteral("People"));
    auto *weekdays = new VLWeekdayMatrix;
    for (int column = 0; column < 7; ++column)
        weekdays->cellAt(0, column)->setTitle(QLocale::c().dayName(column == 0 ? 7 : column, QLocale::ShortFormat));
    for (QWidget *control : std::initializer_list<QWidget *> { tokens, segments, calendar, tabs, bar, weekdays })
        layout->addWidget(control);
    window.show();

    struct {
        const char *name;
        QWidget *control;
        std::function<void()> change;
        QString value;
        bool selection;
    } const cases[] = {
        { "tokens", tokens,
          [&] { tokens->setObjectValue({ std::make_shared<NamedToken>(QStringLiteral("plan.xml")) }); },
          QStringLiteral("plan.xml"), false },
        { "segment by program", segments, [&] { segments->setSelectedSegment(1); }, QStringLiteral("Network"), true },
        { "segment by keyboard", segments,
          [&] {
              QTest::keyClick(segments, Qt::Key_Right);
              QTest::keyClick(segments, Qt::Key_Right);
              QTest::keyClick(segments, Qt::Key_Space);
          },
          QStringLiteral("Calendar"), true },
        { "day", calendar, [&] { calendar->setSelectedDay(at(2021, 6, 15, 9, 30)); },
          QLocale().toString(QDate(2021, 6, 15), QLocale::LongFormat), true },
        { "tab", tabs, [&] { tabs->setSelectedButton(1); }, QStringLiteral("Schedule"), true },
        { "side bar row", bar, [&] { bar->selectButtonAtRow(1); }, QStringLiteral("People"), true },
        { "weekday", weekdays, [&] { weekdays->selectCell(0, 3); }, QStringLiteral("Wed"), true },
    };
    // Qt's own update handler hears nothing under the offscreen platform,
    // where no assistive tool can be active; the controls' listener does.
    const VLAccessibilityListener previous = VLSetAccessibilityListener(controlsAccessibilityRecord);
    for (const auto &c : cases) {
        controlsAccessibilityHeard.clear();
        c.change();
        bool valueHeard = false;
        bool selectionHeard = false;
        for (const ControlsAccessibilityHeard &heard : controlsAccessibilityHeard) {
            if (heard.object != c.control)
                continue;
            valueHeard |= heard.type == QAccessible::ValueChanged && heard.value == c.value;
            selectionHeard |= heard.type == QAccessible::SelectionWithin;
        }
        EXPECT_TRUE(valueHeard) << c.name;
        EXPECT_EQ(selectionHeard, c.selection) << c.name;
    }
    VLSetAccessibilityListener(previous);
}
