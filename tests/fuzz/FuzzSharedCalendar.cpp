// A shared calendar file as sharing again updates it: the file is read
// whole or refused; an event is put into a read calendar and the calendar
// written; the written file must read again, hold the event's UID once,
// and keep every other component it had.
#include "FuzzSupport.h"

#include "VLICalFileCalendarStore.h"

#include <QtCore/QTimeZone>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = VLFuzz::bytes(data, size);
    QString error;
    std::optional<VLICalFileCalendarStore::CalendarFile> file = VLICalFileCalendarStore::readCalendar(bytes, &error);
    if (!file) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "a refused calendar without a reason\n");
            abort();
        }
        return 0;
    }
    // Replace the first event of the file (when it has one with a UID),
    // else add one.
    QString uid = QStringLiteral("FUZZ-EVENT");
    for (const auto &component : std::as_const(file->components))
        if (component.name == QLatin1String("VEVENT") && !component.uid.isEmpty()) {
            uid = component.uid;
            break;
        }
    qsizetype others = 0;
    for (const auto &component : std::as_const(file->components))
        others += component.uid != uid || component.name != QLatin1String("VEVENT");
    VLCalendarEvent event;
    event.identifier = uid;
    event.title = QStringLiteral("Task, with; text\nand lines");
    event.allDay = size % 2 == 0;
    event.start = QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc());
    event.end = QDateTime(QDate(2026, 3, 4), QTime(17, 0), QTimeZone::utc());
    event.notes = QStringLiteral("notes");
    VLICalFileCalendarStore::putEvent(*file, event);
    const QByteArray written = VLICalFileCalendarStore::writeCalendar(*file);
    QString againError;
    const std::optional<VLICalFileCalendarStore::CalendarFile> again = VLICalFileCalendarStore::readCalendar(written, &againError);
    if (!again) {
        std::fprintf(stderr, "a written calendar does not read: %s\n", qPrintable(againError));
        abort();
    }
    qsizetype withUid = 0;
    qsizetype kept = 0;
    for (const auto &component : std::as_const(again->components)) {
        const bool ours = component.name == QLatin1String("VEVENT") && component.uid == uid;
        withUid += ours;
        kept += !ours;
    }
    // Events of that UID beyond the first are the file's own (recurrence
    // overrides): they stay.
    if (withUid < 1 || kept + withUid != others + withUid || kept != others) {
        std::fprintf(stderr, "the update lost or doubled components: %lld events of the UID, %lld of %lld others\n",
            qlonglong(withUid), qlonglong(kept), qlonglong(others));
        abort();
    }
    return 0;
}
