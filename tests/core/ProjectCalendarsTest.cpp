#include "CoreTestSupport.h"

#include "VLCalendarWeekday.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"

#include <gtest/gtest.h>

namespace
{

// A new base calendar of the project with a UID of its own.
std::shared_ptr<VLCalendar> newCalendar(VLProject &project, const QString &name)
{
    auto calendar = VLCalendar::baseCalendarWithProject(&project, name);
    calendar->setUID(project.newCalendarUID());
    return calendar;
}

QStringList calendarNames(const VLProject &project)
{
    QStringList names;
    for (const auto &calendar : project.calendars())
        names.append(calendar->name());
    return names;
}

TEST(ProjectCalendarsTest, LookupsByIndexAndName)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    const qint64 count = project.calendars().size();
    EXPECT_EQ(project.calendarList().calendarAtIndex(-1), nullptr);
    EXPECT_EQ(project.calendarList().calendarAtIndex(count), nullptr);
    EXPECT_EQ(project.calendarList().calendarAtIndex(1), project.calendars().at(1).get());

    VLCalendar *standard = project.calendars().first().get();
    ASSERT_EQ(standard->name(), QStringLiteral("Standard"));
    EXPECT_EQ(project.calendarList().calendarWithName(QStringLiteral("STANDARD")), standard);
    EXPECT_EQ(project.calendarList().calendarWithName(QStringLiteral("Standard"), standard), nullptr);
    EXPECT_EQ(project.calendarList().indexOfCalendarWithName(QStringLiteral("night shift")), 2);
    EXPECT_EQ(project.calendarList().indexOfCalendarWithName(QStringLiteral("none")), VLProject::NSNotFound);
    EXPECT_EQ(project.calendarWithUID(standard->uid()), standard);

    auto twin = newCalendar(project, QStringLiteral("Twin"));
    twin->copyCalendar(*project.calendars().at(1));
    EXPECT_EQ(project.calendarList().calendarWithCalendar(twin.get()), project.calendars().at(1).get());
    EXPECT_TRUE(VLCalendarList::_array({ twin }, twin.get()));
    EXPECT_FALSE(VLCalendarList::_array({ twin }, standard));
}

TEST(ProjectCalendarsTest, ProjectCalendarTakesItsDefaultTimes)
{
    struct Row {
        const char *name;
        bool loading;
    } rows[] = { { "outside loading", false }, { "while a file loads", true } };
    for (const Row &row : rows) {
        TestProject fixture(1);
        VLProject &project = *fixture.project;
        const auto night = project.calendars().at(2);
        night->setDefaultTaskStartTime(1320);
        night->setDefaultTaskFinishTime(360);
        project.modes().setInFileLoad(row.loading);
        project.setProjectCalendar(night);
        EXPECT_EQ(project.projectCalendar(), night.get()) << row.name;
        EXPECT_EQ(project.options().defaultTaskStartTime(), 1320) << row.name;
        EXPECT_EQ(project.options().defaultTaskFinishTime(), 360) << row.name;
        EXPECT_EQ(project.defaultTaskStartDate(),
            night->validateStartForDate(stripTime(project.startDate()) + 1320, true, false, false))
            << row.name;
        EXPECT_EQ(project.calendarList().projectCalendarIndex(), 2) << row.name;
        project.modes().setInFileLoad(false);
    }

    TestProject fixture;
    const VLCalendar *before = fixture->projectCalendar();
    fixture->setProjectCalendarIndex(-1);
    fixture->setProjectCalendarIndex(fixture->calendars().size());
    fixture->setProjectCalendar(nullptr);
    EXPECT_EQ(fixture->projectCalendar(), before);
}

TEST(ProjectCalendarsTest, AddAndRemoveWithUndo)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    NotificationRecorder recorder({ VLNumberOfCalendarsDidChangeNotification });
    const QStringList names = calendarNames(project);
    auto added = newCalendar(project, QStringLiteral("Holidays"));

    project.addCalendar(added);
    fixture.endUndoStep();
    EXPECT_EQ(project.calendars().last(), added);
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionProjectAddCalendar")));
    fixture.undoManager->undo();
    EXPECT_EQ(calendarNames(project), names);
    EXPECT_EQ(recorder.count(VLNumberOfCalendarsDidChangeNotification), 2);
    fixture.undoManager->redo();
    EXPECT_EQ(project.calendars().last(), added);

    // Undoing a removal puts the calendar back at its place.
    const QStringList withAdded = calendarNames(project);
    const auto second = project.calendars().at(1);
    project.removeCalendar(second);
    fixture.endUndoStep();
    EXPECT_FALSE(project.calendars().contains(second));
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionProjectRemoveCalendar")));
    fixture.undoManager->undo();
    EXPECT_EQ(calendarNames(project), withAdded);
    EXPECT_EQ(project.calendars().at(1), second);
    fixture.undoManager->redo();
    EXPECT_FALSE(project.calendars().contains(second));
}

TEST(ProjectCalendarsTest, TasksNumberTheirCalendarsByTheirPlaceInTheList)
{
    TestProject fixture(1);
    VLProject &project = *fixture.project;
    VLTask *task = fixture.task(1);
    const auto night = project.calendars().at(2);
    task->setCalendarField(night);
    EXPECT_EQ(task->calendarIndex(), 3);

    project.removeCalendar(project.calendars().at(1));
    EXPECT_EQ(task->calendarIndex(), 2) << "the calendar moved up one place";
    project.removeCalendar(night);
    EXPECT_EQ(task->calendarIndex(), 0) << "a calendar the list does not hold has no position";
    EXPECT_EQ(task->calendarField(), night) << "the task keeps the calendar it holds";
    fixture.undoManager->undo();
    EXPECT_EQ(task->calendarIndex(), 2);
}

TEST(ProjectCalendarsTest, ResourceCalendarsAreNumberedAfterTheBaseCalendars)
{
    TestProject fixture;
    VLResource first;
    first.setEntryId(0);
    VLResource second;
    second.setEntryId(1);
    const qint64 count = fixture->calendars().size();
    EXPECT_EQ(fixture->calendarList().indexOfResourceCalendar(&first), count);
    EXPECT_EQ(fixture->calendarList().indexOfResourceCalendar(&second), count + 1);
}

TEST(ProjectCalendarsTest, ReconcilingWithASavedSet)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    QList<std::shared_ptr<VLCalendar>> saved = project.savedCalendarSet();
    ASSERT_EQ(saved.size(), project.calendars().size());
    EXPECT_TRUE(saved.first()->wasProjectCal());
    EXPECT_EQ(saved.first()->uid(), project.calendars().first()->uid());
    EXPECT_NE(saved.first().get(), project.calendars().first().get());

    // Without the 24-hour calendar, with a calendar the project does not
    // know, marked as the project calendar.
    const auto allDay = project.calendars().at(1);
    saved.removeAt(1);
    saved.first()->setWasProjectCal(false);
    auto unknown = newCalendar(project, QStringLiteral("Imported"));
    unknown->setWasProjectCal(true);
    saved.append(unknown);
    NotificationRecorder recorder({ VLCalendarsDidChangeNotification });
    project.updateCalendarsWithCalandarsInArray(saved);
    EXPECT_FALSE(project.calendars().contains(allDay));
    EXPECT_EQ(project.calendars().last(), unknown) << "the set's very object joins the list";
    EXPECT_EQ(project.projectCalendar(), unknown.get());
    EXPECT_EQ(recorder.count(VLCalendarsDidChangeNotification), 1);
}

// The calendars dialog edits the calendars in place and, when it closes,
// registers the set it saved before as the undo.
TEST(ProjectCalendarsTest, CalendarsDialogRenameUndoAndRedo)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    auto site = newCalendar(project, QStringLiteral("Site"));
    project.addCalendar(site);
    fixture.undoManager->removeAllActions();
    NotificationRecorder recorder({ VLCalendarsDidChangeNotification });

    const QList<std::shared_ptr<VLCalendar>> saved = project.savedCalendarSet();
    site->setName(QStringLiteral("Office"));
    fixture.undoManager->registerUndo(
        &project, [&project, saved]() { project.updateCalendarsWithCalandarsInArray(saved); });
    project.calendarsDidChange();
    fixture.endUndoStep();
    EXPECT_EQ(recorder.count(VLCalendarsDidChangeNotification), 1);

    fixture.undoManager->undo();
    EXPECT_EQ(site->name(), QStringLiteral("Site"));
    EXPECT_EQ(project.calendars().last(), site) << "base calendars keep their identity";
    fixture.undoManager->redo();
    EXPECT_EQ(site->name(), QStringLiteral("Office"));
    fixture.undoManager->undo();
    EXPECT_EQ(site->name(), QStringLiteral("Site"));
    EXPECT_EQ(recorder.count(VLCalendarsDidChangeNotification), 4);
}

// A reader gives resources the UIDs of its file after they were made with
// their calendars: each calendar follows, so putting a saved set back finds
// every resource's own calendar and not another's.
TEST(ProjectCalendarsTest, SavedSetGoesBackToTheResourceItWasTakenFrom)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    QList<VLResource *> resources;
    for (const QString &name : { QStringLiteral("Crane"), QStringLiteral("Welder") }) {
        auto resource = VLResource::resourceWithProject(&project);
        resource->setName(name);
        project.addResource(resource);
        resources.append(resource.get());
    }
    resources.at(0)->setUid(7);
    resources.at(1)->setUid(3);
    resources.at(0)->calendar()->setName(QStringLiteral("Crane's week"));
    resources.at(1)->calendar()->setName(QStringLiteral("Welder's week"));
    for (VLResource *resource : resources)
        EXPECT_EQ(resource->calendar()->resUID(), qint64(resource->uid()));

    const QList<std::shared_ptr<VLCalendar>> saved = project.savedCalendarSet();
    resources.at(1)->calendar()->weekDayWithDayType(1)->setIsWorkfree(true);
    project.updateCalendarsWithCalandarsInArray(saved);
    EXPECT_EQ(resources.at(0)->calendar()->name(), QStringLiteral("Crane's week"));
    EXPECT_EQ(resources.at(1)->calendar()->name(), QStringLiteral("Welder's week"));
    EXPECT_TRUE(resources.at(1)->calendar()->weekDayWithDayType(1)->isWorkingDay());
}

TEST(ProjectCalendarsTest, ValidCalendarNames)
{
    TestProject fixture;
    VLProject &project = *fixture.project;
    project.addCalendar(newCalendar(project, QStringLiteral("Standard 3")));
    const QString calendar = VLLocalizedString(VLStandardStringTable, QStringLiteral("Calendar"));
    struct Row {
        QString name;
        QString expected;
    } rows[] = {
        { QString(), calendar },
        { QStringLiteral(" \t "), calendar },
        { QStringLiteral("Night Shift"), QStringLiteral("Night Shift 1") },
        { QStringLiteral("  Fresh  "), QStringLiteral("Fresh") },
        { QStringLiteral("Standard"), QStringLiteral("Standard 1") },
        { QStringLiteral("Standard 3"), QStringLiteral("Standard 4") },
        { QStringLiteral("Holidays 2"), QStringLiteral("Holidays") },
        { QStringLiteral("Shift x"), QStringLiteral("Shift x") },
    };
    for (const Row &row : rows)
        EXPECT_EQ(project.calendarList().getValidCalendarName(row.name), row.expected) << qPrintable(row.name);

    project.addCalendar(newCalendar(project, calendar));
    EXPECT_EQ(project.calendarList().getValidCalendarName(QString()), calendar + QStringLiteral(" 1"));
}

} // namespace
