// The shared calendars as iCalendar files and the address book as vCard
// files: what sharing again keeps and replaces, which files are refused
// unwritten, and how people are read from cards.
#include "CoreTestSupport.h"
#include "VLICalFileCalendarStore.h"
#include "VLVCard.h"
#include "VLVCardFileContacts.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace
{

const QByteArray sharedFile = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Plan | Anna\r\nX-WR-RELCALID:CAL-1\r\n"
                              "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                              "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                              "BEGIN:VEVENT\r\nUID:E1\r\nSUMMARY:Old title\r\nDTSTART;VALUE=DATE:20260302\r\n"
                              "DTEND;VALUE=DATE:20260305\r\nLOCATION:Room 4\r\nDESCRIPTION:Kept\r\n"
                              "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                              "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:E2\r\nSUMMARY:Other\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

VLCalendarEvent eventOf(const QString &uid, bool allDay, std::optional<QString> notes = std::nullopt)
{
    VLCalendarEvent event;
    event.identifier = uid;
    event.title = QStringLiteral("Build, test");
    event.allDay = allDay;
    event.start = QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc());
    event.end = QDateTime(QDate(2026, 3, 4), QTime(17, 0), QTimeZone::utc());
    event.notes = notes;
    return event;
}

QStringList eventLines(const VLICalFileCalendarStore::CalendarFile &file, const QString &uid)
{
    for (const auto &component : file.components)
        if (component.uid == uid)
            return component.lines;
    return {};
}

// Sharing again rewrites the lines it sets and keeps the event's others
// (its place, its alarm, notes it was not given); an unknown UID is added.
TEST(SharedCalendarStore, PuttingAnEventReplacesOnlyWhatSharingSets)
{
    struct Case {
        const char *name;
        QString uid;
        bool allDay;
        std::optional<QString> notes;
        QStringList present;
        QStringList absent;
        int events;
    };
    const Case cases[] = {
        { "all-day update: end is the day after the last", QStringLiteral("E1"), true, std::nullopt,
            { QStringLiteral("SUMMARY:Build\\, test"), QStringLiteral("DTSTART;VALUE=DATE:20260302"),
                QStringLiteral("DTEND;VALUE=DATE:20260305"), QStringLiteral("LOCATION:Room 4"),
                QStringLiteral("DESCRIPTION:Kept"), QStringLiteral("TRIGGER:-PT15M") },
            { QStringLiteral("SUMMARY:Old title") }, 2 },
        { "timed update with notes", QStringLiteral("E1"), false, QStringLiteral("New notes"),
            { QStringLiteral("DTSTART:20260302T080000"), QStringLiteral("DTEND:20260304T170000"),
                QStringLiteral("DESCRIPTION:New notes"), QStringLiteral("DESCRIPTION:Soon") },
            { QStringLiteral("DESCRIPTION:Kept"), QStringLiteral("DTSTART;VALUE=DATE:20260302") }, 2 },
        { "a new identifier adds an event", QStringLiteral("E3"), true, std::nullopt,
            { QStringLiteral("UID:E3"), QStringLiteral("DTEND;VALUE=DATE:20260305") }, {}, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        auto file = VLICalFileCalendarStore::readCalendar(sharedFile, &error);
        ASSERT_TRUE(file) << qPrintable(error);
        VLICalFileCalendarStore::putEvent(*file, eventOf(c.uid, c.allDay, c.notes));
        const auto again = VLICalFileCalendarStore::readCalendar(VLICalFileCalendarStore::writeCalendar(*file), &error);
        ASSERT_TRUE(again) << qPrintable(error);
        int events = 0;
        for (const auto &component : again->components)
            events += component.name == QLatin1String("VEVENT");
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(again->components.first().name, QStringLiteral("VTIMEZONE"));
        const QStringList lines = eventLines(*again, c.uid);
        for (const QString &line : c.present)
            EXPECT_TRUE(lines.contains(line)) << qPrintable(line);
        for (const QString &line : c.absent)
            EXPECT_FALSE(lines.contains(line)) << qPrintable(line);
        EXPECT_EQ(again->title(), QStringLiteral("Plan | Anna"));
        EXPECT_EQ(again->relatedIdentifier(), QStringLiteral("CAL-1"));
    }
}

// A file that is not one whole calendar is refused with a reason: writing
// it back would lose what could not be read.
TEST(SharedCalendarStore, FilesThatAreNotOneWholeCalendarAreRefused)
{
    const QByteArray cases[] = {
        "",
        "BEGIN:VCARD\r\nEND:VCARD\r\n",
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:1\r\n",
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
        "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nBEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n",
        "BEGIN:VCALENDAR\r\nBEGIN:\r\nEND:VCALENDAR\r\n",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.constData());
        QString error;
        EXPECT_FALSE(VLICalFileCalendarStore::readCalendar(bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Folded lines and a last line without its end read.
    QString error;
    const auto folded = VLICalFileCalendarStore::readCalendar(
        "BEGIN:VCALENDAR\nX-WR-CALNAME:Lon\n g name\nBEGIN:VEVENT\nUID:A\nEND:VEVENT\nEND:VCALENDAR", &error);
    ASSERT_TRUE(folded) << qPrintable(error);
    EXPECT_EQ(folded->title(), QStringLiteral("Long name"));
    EXPECT_EQ(folded->components.value(0).uid, QStringLiteral("A"));
}

// The store over a folder: a damaged file is named and left alone, a new
// calendar gets a file of its own, and an event is found where it is.
TEST(SharedCalendarStore, FolderStoreLeavesDamagedFilesAndWritesNewCalendars)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("anna.ics"), sharedFile);
    const QByteArray damaged = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:X\r\n";
    write(QStringLiteral("damaged.ics"), damaged);
    VLICalFileCalendarStore store(folder.path());
    ASSERT_EQ(store.calendars().size(), 1);
    EXPECT_EQ(store.calendars().first().identifier, QStringLiteral("CAL-1"));
    EXPECT_EQ(store.problems().size(), 1);
    EXPECT_EQ(store.calendarOfEvent(QStringLiteral("E1")), QStringLiteral("CAL-1"));
    EXPECT_FALSE(store.calendarOfEvent(QStringLiteral("nope")));

    const QString made = store.makeCalendar(QStringLiteral("Plan / Bob"));
    store.putEvent(made, eventOf(QStringLiteral("N1"), true));
    QString error;
    ASSERT_TRUE(store.saveCalendar(made, &error)) << qPrintable(error);
    EXPECT_EQ(QFileInfo(store.pathOfCalendar(made)).fileName(), QStringLiteral("Plan - Bob.ics"));
    QFile damagedFile(folder.filePath(QStringLiteral("damaged.ics")));
    ASSERT_TRUE(damagedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(damagedFile.readAll(), damaged);

    VLICalFileCalendarStore reread(folder.path());
    EXPECT_EQ(reread.calendars().size(), 2);
    EXPECT_EQ(reread.calendarOfEvent(QStringLiteral("N1")), made);
    EXPECT_EQ(reread.calendarWithIdentifier(made)->title, QStringLiteral("Plan / Bob"));
}

// People from cards: the names a list shows, companies by organisation,
// and cards that do not read counted, not listed.
TEST(AddressBookFiles, PeopleAreReadFromTheCardsOfAText)
{
    const QString text = QStringLiteral(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Müller;Anna;;;\r\nFN:Anna Müller\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Only Formatted\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:org\r\nORG:acme works;Lab\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nX-ABShowAs:COMPANY\r\nORG:Beta\\, Inc.\r\nN:Doe;Jane\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nN:broken\r\nno colon here\r\nEND:VCARD\r\ntrailing text");
    QStringList problems;
    const QList<VLContactPerson> people = VLVCardFileContacts::peopleOfText(text, 100, &problems);
    ASSERT_EQ(people.size(), 4);
    EXPECT_EQ(people[0].lastName, QStringLiteral("Müller"));
    EXPECT_EQ(people[0].firstName, QStringLiteral("Anna"));
    EXPECT_EQ(people[1].lastName, QStringLiteral("Only Formatted"));
    EXPECT_TRUE(people[2].showsAsCompany);
    EXPECT_EQ(people[2].organisation, QStringLiteral("acme works"));
    EXPECT_TRUE(people[3].showsAsCompany);
    EXPECT_EQ(people[3].organisation, QStringLiteral("Beta, Inc."));
    EXPECT_EQ(problems.size(), 1);
    // A person's card reads as the same person, also a card of stray line
    // ends and folds (a fuzzing finding).
    const QString stray = QString::fromUtf8(QByteArray::fromBase64(
        "QkVHSU46VkNBUkQNTjq6TcO8bGxlcjtBbm5hOzs7DQpGTjpBbm5hQkVHSU46VkNBUkQNVkcKIElPTjozLgoKCSBBCiBBTjpWRwogQU46Rzo6YW5uYWUNCkVORDpWQ0FSRA0K"));
    for (const VLContactPerson &person : VLVCardFileContacts::peopleOfText(text + stray, 100, nullptr)) {
        const std::optional<VLContactPerson> again = VLVCard::personOfCard(person.vCard);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->lastName, person.lastName);
        EXPECT_EQ(again->firstName, person.firstName);
    }
    // The bound holds whatever the text holds.
    EXPECT_EQ(VLVCardFileContacts::peopleOfText(text, 2, nullptr).size(), 2);
}

} // namespace
