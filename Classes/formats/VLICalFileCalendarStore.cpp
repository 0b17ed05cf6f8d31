#include "VLICalFileCalendarStore.h"

#include "VLError.h"
#include "VLFileSaving.h"
#include "VLICalendarFormat.h"
#include "VLICalendarLines.h"
#include "VLInternetCalendarParser.h"
#include "VLLocalizedString.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <algorithm>

namespace {

QString storeText(const char *key, const char *fallback)
{
    return VLLocalizedString(QStringLiteral("VLShareAppointmentsSheetStrings"), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The property name of a content line, upper case: what stands before its
// first ";" or ":".
QString lineName(const QString &line)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != u';' && line.at(end) != u':')
        ++end;
    return line.left(end).trimmed().toUpper();
}

// The value of a line: after the first ":" outside a quoted parameter.
QString lineValue(const QString &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'"')
            quoted = !quoted;
        else if (line.at(i) == u':' && !quoted)
            return line.mid(i + 1);
    }
    return QString();
}

QString unescapedText(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            text.append(next == u'n' || next == u'N' ? QChar(u'\n') : next);
        } else {
            text.append(value.at(i));
        }
    }
    return text;
}

QString dateText(const QDateTime &time, bool allDay)
{
    return allDay ? time.date().toString(QStringLiteral("yyyyMMdd"))
                  : time.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// The lines sharing writes for an event, in their order.
QStringList eventLines(const VLCalendarEvent &event)
{
    QStringList lines;
    lines << QStringLiteral("DTSTAMP:%1").arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    lines << QStringLiteral("SUMMARY:%1").arg(icalFormatText(event.title));
    // iCalendar's end of an all-day event is the day after its last day.
    const QDateTime end = event.allDay ? QDateTime(event.end.date().addDays(1), QTime(0, 0)) : event.end;
    const QString kind = event.allDay ? QStringLiteral(";VALUE=DATE") : QString();
    lines << QStringLiteral("DTSTART%1:%2").arg(kind, dateText(event.start, event.allDay));
    lines << QStringLiteral("DTEND%1:%2").arg(kind, dateText(end, event.allDay));
    if (event.notes && !event.notes->isEmpty())
        lines << QStringLiteral("DESCRIPTION:%1").arg(icalFormatText(*event.notes));
    return lines;
}

} // namespace

QString VLICalFileCalendarStore::CalendarFile::title() const
{
    for (const QString &line : properties)
        if (lineName(line) == QLatin1String("X-WR-CALNAME"))
            return unescapedText(lineValue(line));
    return QString();
}

QString VLICalFileCalendarStore::CalendarFile::relatedIdentifier() const
{
    for (const QString &line : properties)
        if (lineName(line) == QLatin1String("X-WR-RELCALID"))
            return lineValue(line).trimmed();
    return QString();
}

void VLICalFileCalendarStore::CalendarFile::setProperty(const QString &name, const QString &line)
{
    for (QString &property : properties) {
        if (lineName(property) == name) {
            property = line;
            return;
        }
    }
    properties.append(line);
}

std::optional<VLICalFileCalendarStore::CalendarFile> VLICalFileCalendarStore::readCalendar(
    const QByteArray &data, QString *error)
{
    const auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Unfolded lines; empty ones are passed over.
    QStringList lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray raw = data.mid(start, end - start);
        start = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        if ((raw.startsWith(' ') || raw.startsWith('\t')) && !lines.isEmpty()) {
            lines.last().append(QString::fromUtf8(raw.mid(1)));
        } else {
            if (lines.size() >= VLInternetCalendarParser::VLICalMaxLines)
                return refuse(storeText("CalendarTooLong", "The calendar has too many lines."));
            lines.append(QString::fromUtf8(raw));
        }
        if (lines.last().size() > VLInternetCalendarParser::VLICalMaxLineLength)
            return refuse(storeText("CalendarLineTooLong", "A line of the calendar is too long."));
    }
    if (lines.isEmpty() || lines.first().trimmed().compare(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive) != 0)
        return refuse(storeText("NotACalendar", "The file is no iCalendar file."));
    CalendarFile file;
    QStringList open { QStringLiteral("VCALENDAR") };
    Component *component = nullptr;
    qsizetype i = 1;
    for (; i < lines.size() && !open.isEmpty(); ++i) {
        const QString &line = lines.at(i);
        const QString name = lineName(line);
        const bool begins = name == QLatin1String("BEGIN");
        const bool ends = name == QLatin1String("END");
        if (open.size() == 1 && !begins && !ends) {
            file.properties.append(line);
            continue;
        }
        const QString value = lineValue(line).trimmed().toUpper();
        if (begins) {
            if (value.isEmpty() || open.size() >= maxDepth)
                return refuse(storeText("CalendarDamaged", "The calendar is damaged."));
            if (open.size() == 1) {
                if (file.components.size() >= maxComponents)
                    return refuse(storeText("CalendarTooLong", "The calendar has too many lines."));
                file.components.append(Component { value, QString(), {} });
                component = &file.components.last();
            }
            open.append(value);
        } else if (ends) {
            if (value != open.last())
                return refuse(storeText("CalendarDamaged", "The calendar is damaged."));
            open.removeLast();
        } else if (open.size() == 2 && name == QLatin1String("UID") && component->uid.isEmpty()) {
            component->uid = lineValue(line).trimmed();
        }
        if (component)
            component->lines.append(line);
        if (open.size() <= 1)
            component = nullptr;
    }
    if (!open.isEmpty())
        return refuse(storeText("CalendarCutOff", "The calendar ends before its last component does."));
    // A second calendar in the same file would be lost on writing.
    for (; i < lines.size(); ++i) {
        if (!lines.at(i).trimmed().isEmpty())
            return refuse(storeText("CalendarNotOne", "The file holds more than one calendar."));
    }
    return file;
}

QByteArray VLICalFileCalendarStore::writeCalendar(const CalendarFile &file)
{
    QByteArray out;
    icalFormatAppendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    for (const QString &line : file.properties)
        icalFormatAppendLine(out, line);
    for (const Component &component : file.components)
        for (const QString &line : component.lines)
            icalFormatAppendLine(out, line);
    icalFormatAppendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

void VLICalFileCalendarStore::putEvent(CalendarFile &file, const VLCalendarEvent &event)
{
    QStringList replaced { QStringLiteral("DTSTAMP"), QStringLiteral("SUMMARY"), QStringLiteral("DTSTART"),
        QStringLiteral("DTEND"), QStringLiteral("DURATION") };
    if (event.notes)
        replaced << QStringLiteral("DESCRIPTION");
    for (Component &component : file.components) {
        if (component.name != QLatin1String("VEVENT") || component.uid != event.identifier)
            continue;
        // The event's own lines are replaced; those of its alarms stay.
        QStringList kept;
        int depth = 0;
        for (const QString &line : std::as_const(component.lines)) {
            const QString name = lineName(line);
            if (name == QLatin1String("BEGIN"))
                ++depth;
            const bool own = depth == 1 && name != QLatin1String("BEGIN") && name != QLatin1String("END");
            if (!(own && replaced.contains(name)))
                kept.append(line);
            if (name == QLatin1String("END"))
                --depth;
        }
        // After the event's own properties, before its alarms and its END.
        qsizetype at = 1;
        while (at < kept.size() - 1 && lineName(kept.at(at)) != QLatin1String("BEGIN"))
            ++at;
        const QStringList lines = eventLines(event);
        for (qsizetype k = 0; k < lines.size(); ++k)
            kept.insert(at + k, lines.at(k));
        component.lines = kept;
        return;
    }
    Component component { QStringLiteral("VEVENT"), event.identifier, {} };
    component.lines << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:%1").arg(event.identifier);
    component.lines << eventLines(event);
    component.lines << QStringLiteral("END:VEVENT");
    file.components.append(component);
}

VLICalFileCalendarStore::VLICalFileCalendarStore(const QString &folder)
    : m_folder(folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(
        { QStringLiteral("*.ics") }, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : files) {
        if (m_calendars.size() >= maxCalendars)
            break;
        QFile file(info.filePath());
        QString reason;
        std::optional<CalendarFile> calendar;
        if (info.size() > VLICalendarFormat::VLICalMaxFileSize)
            reason = storeText("CalendarTooLarge", "The file is too large.");
        else if (!file.open(QIODevice::ReadOnly))
            reason = file.errorString();
        else
            calendar = readCalendar(file.readAll(), &reason);
        if (!calendar) {
            m_problems.append(QStringLiteral("%1: %2").arg(info.fileName(), reason));
            continue;
        }
        QString identifier = calendar->relatedIdentifier();
        if (identifier.isEmpty() || m_calendars.contains(identifier))
            identifier = info.fileName();
        for (const Component &component : std::as_const(calendar->components))
            if (component.name == QLatin1String("VEVENT") && !component.uid.isEmpty() && !m_eventCalendars.contains(component.uid))
                m_eventCalendars.insert(component.uid, identifier);
        m_order.append(identifier);
        m_calendars.insert(identifier, Entry { info.filePath(), std::move(*calendar) });
    }
}

QString VLICalFileCalendarStore::pathOfCalendar(const QString &identifier) const
{
    return m_calendars.value(identifier).path;
}

QList<VLCalendarInfo> VLICalFileCalendarStore::calendars() const
{
    QList<VLCalendarInfo> list;
    for (const QString &identifier : m_order) {
        const Entry &entry = m_calendars[identifier];
        const QString title = entry.file.title();
        list.append({ identifier, title.isEmpty() ? QFileInfo(entry.path).completeBaseName() : title });
    }
    std::stable_sort(list.begin(), list.end(),
        [](const VLCalendarInfo &a, const VLCalendarInfo &b) { return a.title.localeAwareCompare(b.title) < 0; });
    return list;
}

std::optional<VLCalendarInfo> VLICalFileCalendarStore::calendarWithIdentifier(const QString &identifier) const
{
    for (const VLCalendarInfo &info : calendars())
        if (info.identifier == identifier)
            return info;
    return std::nullopt;
}

QString VLICalFileCalendarStore::freePath(const QString &title) const
{
    QString base;
    for (const QChar c : title)
        base.append(c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'-') : c);
    base = base.trimmed();
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    if (base.isEmpty())
        base = QStringLiteral("Calendar");
    base = base.left(120);
    const QDir dir(m_folder);
    QString path = dir.filePath(base + QStringLiteral(".ics"));
    const auto taken = [this](const QString &candidate) {
        if (QFileInfo::exists(candidate))
            return true;
        return std::any_of(m_calendars.cbegin(), m_calendars.cend(), [&candidate](const Entry &entry) { return entry.path == candidate; });
    };
    for (int n = 2; taken(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2.ics").arg(base).arg(n));
    return path;
}

QString VLICalFileCalendarStore::makeCalendar(const QString &title)
{
    const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    CalendarFile file;
    file.properties << QStringLiteral("VERSION:2.0") << QStringLiteral("PRODID:-//Velaro//Shared Plan//EN")
                    << QStringLiteral("CALSCALE:GREGORIAN");
    file.setProperty(QStringLiteral("X-WR-CALNAME"), QStringLiteral("X-WR-CALNAME:%1").arg(icalFormatText(title)));
    file.setProperty(QStringLiteral("X-WR-RELCALID"), QStringLiteral("X-WR-RELCALID:%1").arg(identifier));
    m_calendars.insert(identifier, Entry { freePath(title), file });
    m_order.append(identifier);
    return identifier;
}

void VLICalFileCalendarStore::setCalendarTitle(const QString &identifier, const QString &title)
{
    auto it = m_calendars.find(identifier);
    if (it != m_calendars.end())
        it->file.setProperty(QStringLiteral("X-WR-CALNAME"), QStringLiteral("X-WR-CALNAME:%1").arg(icalFormatText(title)));
}

std::optional<QString> VLICalFileCalendarStore::calendarOfEvent(const QString &eventIdentifier) const
{
    const auto it = m_eventCalendars.constFind(eventIdentifier);
    return it == m_eventCalendars.cend() || eventIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(*it);
}

void VLICalFileCalendarStore::putEvent(const QString &calendarIdentifier, const VLCalendarEvent &event)
{
    auto it = m_calendars.find(calendarIdentifier);
    if (it == m_calendars.end() || event.identifier.isEmpty())
        return;
    putEvent(it->file, event);
    m_eventCalendars.insert(event.identifier, calendarIdentifier);
}

bool VLICalFileCalendarStore::saveCalendar(const QString &identifier, QString *error)
{
    const auto it = m_calendars.constFind(identifier);
    if (it == m_calendars.cend()) {
        if (error)
            *error = storeText("CalendarUnknown", "The calendar is no longer there.");
        return false;
    }
    QDir().mkpath(QFileInfo(it->path).absolutePath());
    const QByteArray bytes = writeCalendar(it->file);
    VLError failure;
    const bool saved = VLFileSaving::saveFile(
        it->path,
        [&bytes](QIODevice &device, VLError *) { return device.write(bytes) == bytes.size(); }, &failure);
    if (!saved && error)
        *error = failure.failureReason();
    return saved;
}
