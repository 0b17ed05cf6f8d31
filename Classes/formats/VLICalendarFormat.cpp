#include "VLICalendarFormat.h"
#include "VLICalendarLines.h"

#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLError.h"
#include "VLException.h"
#include "VLICalParser.h"
#include "VLImportExportOptions.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>

#include <algorithm>

QList<std::shared_ptr<VLTask>> VLICalendarFormat::readTasksFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return {};
    }
    // Read one byte past the bound: a device without end (or a vast file)
    // is told from one that fits without reading it all.
    const QByteArray data = file.read(VLICalMaxFileSize + 1);
    if (data.size() > VLICalMaxFileSize) {
        if (error)
            *error = VLError::withReason(QStringLiteral("The calendar file is too large."));
        return {};
    }
    return readTasks(receiver, data, error, options);
}

QList<std::shared_ptr<VLTask>> VLICalendarFormat::readTasks(
    VLProject &receiver, const QByteArray &data, VLError *error, const QVariantMap &options) const
{
    const QString zoneName = options.value(VLICalTimeZoneOption).toString();
    const QTimeZone zone = zoneName.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(zoneName.toUtf8());
    QList<std::shared_ptr<VLTask>> tasks;
    VLICalParser parser(&receiver, zone.isValid() ? zone : QTimeZone::systemTimeZone());
    try {
        parser.parseData(data, tasks);
    } catch (const VLException &exception) {
        // A refusal: nothing of the file is taken.
        tasks.clear();
        if (error)
            *error = VLError::withReason(exception.reason());
        return tasks;
    }
    for (const QString &note : parser.notes())
        VLPlanLoading(receiver).addLoadNote(note);
    if (parser.cutOffLine() > 0 && error)
        *error = VLError::withReason(VLErrorText(QStringLiteral("VLICalCutOff")).arg(parser.cutOffLine()));
    return tasks;
}

VLFileFormat::Roles VLICalendarFormat::roles() const
{
    return m_typeIdentifier == VLICalendarType ? ReadsTasks | WritesProject : ReadsTasks;
}

// A content line ended by CR LF, folded so that no line is longer than 75
// octets; a fold never splits a UTF-8 sequence.
void icalFormatAppendLine(QByteArray &out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype pos = 0;
    qsizetype room = 75;
    while (bytes.size() - pos > room) {
        qsizetype cut = pos + room;
        while (cut > pos && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        if (cut == pos)
            cut = pos + room;
        out += bytes.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        room = 74;
    }
    out += bytes.mid(pos);
    out += "\r\n";
}

// A TEXT value: backslash, ";", "," and line breaks escaped; a tab is a
// character of the text and stays; other control characters have no
// place in a content line and are dropped.
QString icalFormatText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\' || c == u';' || c == u',') {
            result.append(QLatin1Char('\\'));
            result.append(QChar(c));
        } else if (c == u'\n' || c == u'\r') {
            result.append(QLatin1String("\\n"));
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == u'\t' || (c >= 32 && c != 127)) {
            result.append(QChar(c));
        }
    }
    return result;
}

namespace
{

enum class VLICalDateLines { Automatic = 0, WithTimes = 1, WholeDays = 2 };

QString icalFormatOffset(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QDateTime icalFormatUtc(VLDateTime date)
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()).addSecs(date * 60);
}

// The zone the times of the events are given in, with the offsets in force
// from a little before the first to a little after the last of them.
void icalFormatAppendTimeZone(QByteArray &out, const QTimeZone &zone, VLDateTime first, VLDateTime last)
{
    icalFormatAppendLine(out, QStringLiteral("BEGIN:VTIMEZONE"));
    icalFormatAppendLine(out, QStringLiteral("TZID:%1").arg(QString::fromUtf8(zone.id())));
    const QDateTime from = icalFormatUtc(first - 366 * VLMinutesPerDay);
    const QDateTime to = icalFormatUtc(last + 366 * VLMinutesPerDay);
    auto appendRule = [&](bool daylight, const QDateTime &localStart, int offsetFrom, int offsetTo, const QString &name) {
        const QString kind = daylight ? QStringLiteral("DAYLIGHT") : QStringLiteral("STANDARD");
        icalFormatAppendLine(out, QStringLiteral("BEGIN:") + kind);
        icalFormatAppendLine(out, QStringLiteral("DTSTART:") + localStart.toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
        icalFormatAppendLine(out, QStringLiteral("TZOFFSETFROM:") + icalFormatOffset(offsetFrom));
        icalFormatAppendLine(out, QStringLiteral("TZOFFSETTO:") + icalFormatOffset(offsetTo));
        if (!name.isEmpty())
            icalFormatAppendLine(out, QStringLiteral("TZNAME:") + icalFormatText(name));
        icalFormatAppendLine(out, QStringLiteral("END:") + kind);
    };
    // The offset in force at the start, as if it had always been.
    const int startOffset = zone.offsetFromUtc(from);
    appendRule(zone.isDaylightTime(from), QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()), startOffset,
        startOffset, zone.abbreviation(from));
    int previous = startOffset;
    int written = 0;
    for (const QTimeZone::OffsetData &change : zone.transitions(from, to)) {
        // A zone that changes more often than twice a year is cut short.
        if (++written > 200)
            break;
        const QDateTime local = change.atUtc.toUTC().addSecs(previous);
        appendRule(change.daylightTimeOffset != 0,
            QDateTime(local.date(), local.time(), QTimeZone::utc()), previous, change.offsetFromUtc,
            change.abbreviation);
        previous = change.offsetFromUtc;
    }
    icalFormatAppendLine(out, QStringLiteral("END:VTIMEZONE"));
}

} // namespace

QByteArray VLICalendarFormat::writeProject(VLProject &project, const QVariantMap &options, VLError *error) const
{
    if (!canWrite()) {
        refuse(error);
        return QByteArray();
    }
    const bool all = VLImportExportOptions::exportType(options) == VLImportExportOptions::ExportAll;
    const QList<std::shared_ptr<VLTask>> &list = all ? project.tasks() : project.visibleTasks();
    const qint64 resourceIndex = options.value(VLMappingInfoICalResourcesKey, -1).toLongLong();
    const VLResource *resource = resourceIndex >= 0 ? project.resourceList().resourceAtIndex(resourceIndex) : nullptr;
    QList<const VLTask *> tasks;
    for (const qint64 row : VLImportExportOptions::exportedRows(options, list.size())) {
        const VLTask *task = list.at(row).get();
        // Dates beyond what a plan holds (from a damaged file) make no event.
        if (task->isNull() || task->summary() || !isDate(task->start()) || !isDate(task->finish())
            || !isSupportedDate(task->start()) || !isSupportedDate(task->finish()))
            continue;
        if (resourceIndex >= 0 && !task->hasAssignmentWithResource(resource))
            continue;
        tasks.append(task);
    }

    const auto mode = VLICalDateLines(options.value(VLMappingInfoICalTasksKey, 0).toInt());
    const qint64 minutesPerDay = project.options().minutesPerDay();
    auto withTimes = [&](const VLTask &task) {
        return mode == VLICalDateLines::WithTimes
            || (mode == VLICalDateLines::Automatic && task.duration() < minutesPerDay);
    };
    // Without a zone the system can name, times are written as they stand
    // (floating); a name with a delimiter of the line is quoted.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const bool zoned = zone.isValid() && !zone.id().isEmpty() && !zone.id().contains('"');
    QString zoneParameter;
    if (zoned) {
        const QString id = QString::fromUtf8(zone.id());
        const bool quoted = id.contains(QLatin1Char(':')) || id.contains(QLatin1Char(';')) || id.contains(QLatin1Char(','));
        zoneParameter = QStringLiteral(";TZID=") + (quoted ? QLatin1Char('"') + id + QLatin1Char('"') : id);
    }

    QByteArray out;
    icalFormatAppendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    icalFormatAppendLine(out, QStringLiteral("VERSION:2.0"));
    QString title = project.info().title();
    if (title.isEmpty() && !project.tasks().isEmpty())
        title = project.tasks().constFirst()->name();
    icalFormatAppendLine(out, QStringLiteral("X-WR-CALNAME:") + icalFormatText(title));
    icalFormatAppendLine(out, QStringLiteral("PRODID:-//Morvenhal//Velaro//EN"));
    if (zoned && std::any_of(tasks.begin(), tasks.end(), [&](const VLTask *task) { return withTimes(*task); })) {
        VLDateTime first = lastDate, last = nullDate;
        for (const VLTask *task : std::as_const(tasks)) {
            first = std::min(first, task->start());
            last = std::max(last, task->finish());
        }
        icalFormatAppendTimeZone(out, zone, first, last);
    }
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QLatin1Char('Z');
    const QString dateFormat = QStringLiteral("%Y%M%d");
    const QString dateTimeFormat = QStringLiteral("%Y%M%dT%H%m%S");
    for (const VLTask *task : std::as_const(tasks)) {
        icalFormatAppendLine(out, QStringLiteral("BEGIN:VEVENT"));
        icalFormatAppendLine(out, QStringLiteral("UID:") + task->guid());
        icalFormatAppendLine(out, QStringLiteral("DTSTAMP:") + stamp);
        icalFormatAppendLine(out, QStringLiteral("SUMMARY:") + icalFormatText(task->name()));
        if (withTimes(*task)) {
            icalFormatAppendLine(out,
                QStringLiteral("DTSTART%1:%2").arg(zoneParameter, formatDateTime(task->start(), dateTimeFormat)));
            // A moment (a milestone) has no end: an end equal to the start
            // is not allowed, and an event without one lasts no time.
            if (task->finish() > task->start()) {
                icalFormatAppendLine(out,
                    QStringLiteral("DTEND%1:%2").arg(zoneParameter, formatDateTime(task->finish(), dateTimeFormat)));
            }
        } else {
            // The end of an all-day event is the day after its last day.
            const VLDateTime firstDay = stripTime(task->start());
            const VLDateTime endDay = std::max(stripTime(task->finish() - 1), firstDay) + VLMinutesPerDay;
            icalFormatAppendLine(out, QStringLiteral("DTSTART;VALUE=DATE:") + formatDateTime(firstDay, dateFormat));
            icalFormatAppendLine(out, QStringLiteral("DTEND;VALUE=DATE:") + formatDateTime(endDay, dateFormat));
        }
        icalFormatAppendLine(out, QStringLiteral("END:VEVENT"));
    }
    icalFormatAppendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}
