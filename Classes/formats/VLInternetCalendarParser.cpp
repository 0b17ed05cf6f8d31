#include "VLInternetCalendarParser.h"

#include "VLCommons.h"
#include "VLException.h"
#include "VLICalRule.h"
#include "VLLocalizedString.h"

VLInternetCalendarParser::~VLInternetCalendarParser() = default;

void VLInternetCalendarParser::barf(const QString &message)
{
    throw VLException(VLInternetCalendarParseException, message);
}

void VLInternetCalendarParser::refuse(const QString &message)
{
    m_refusing = true;
    barf(message);
}

void VLInternetCalendarParser::parseData(const QByteArray &data)
{
    m_refusing = false;
    const char *bytes = data.constData();
    const qsizetype size = data.size();
    QByteArray line;
    qsizetype start = 0;
    // Of the physical line being read, and of the first one of the unfolded
    // line in the buffer.
    qint64 physicalLine = 1;
    m_lineNumber = 1;
    auto append = [&](qsizetype end) {
        if (line.size() + (end - start) > VLICalMaxLineLength)
            barf(QStringLiteral("Content line is too long (line %1)").arg(m_lineNumber));
        line.append(bytes + start, end - start);
    };
    qint64 lines = 0;
    auto finishLine = [&] {
        // Blank lines carry nothing; some writers end their files with one.
        if (!line.isEmpty()) {
            if (++lines > VLICalMaxLines)
                barf(VLErrorText(QStringLiteral("VLICalTooManyLines")).arg(VLICalMaxLines));
            try {
                parseContentLine(line);
            } catch (const VLException &exception) {
                if (m_refusing)
                    throw;
                lineFailed(m_lineNumber, exception.reason());
            }
        }
        line.clear();
    };
    for (qsizetype i = 0; i < size; ++i) {
        qsizetype lineEnd;
        if (bytes[i] == '\n')
            lineEnd = i;
        else if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            lineEnd = i++;
        else
            continue;
        append(lineEnd);
        ++physicalLine;
        // Empty lines are skipped, also those between a line and the rest
        // of it folded onto the next: some writers leave them there.
        qsizetype next = i + 1;
        qint64 emptyLines = 0;
        while (next < size && (bytes[next] == '\n' || (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n'))) {
            next += bytes[next] == '\r' ? 2 : 1;
            ++emptyLines;
        }
        physicalLine += emptyLines;
        if (next < size && (bytes[next] == ' ' || bytes[next] == '\t')) {
            start = next + 1;
            i = next;
            continue;
        }
        finishLine();
        m_lineNumber = physicalLine;
        start = next;
        i = next - 1;
    }
    append(size);
    finishLine();
    dataEnds();
}

void VLInternetCalendarParser::lineFailed(qint64, const QString &reason)
{
    barf(reason);
}

void VLInternetCalendarParser::parseContentLine(const QByteArray &line)
{
    const char *bytes = line.constData();
    const qsizetype size = line.size();
    qsizetype pos = 0;
    while (pos < size && bytes[pos] != ':' && bytes[pos] != ';')
        ++pos;
    if (pos == 0 || pos == size)
        barf(QStringLiteral("Content line must have name"));
    const QString name = QString::fromUtf8(bytes, pos);
    beginContentLine(name);

    while (pos < size && bytes[pos] == ';') {
        const qsizetype nameStart = ++pos;
        while (pos < size && bytes[pos] != '=')
            ++pos;
        if (pos == size || pos == nameStart)
            barf(QStringLiteral("Parameter name must contain at least 1 character"));
        const QString parameter = QString::fromUtf8(bytes + nameStart, pos - nameStart);
        beginParameter(parameter);
        if (bytes[pos] != '=')
            barf(QStringLiteral("Expected ="));
        do {
            const qsizetype valueStart = ++pos;
            if (pos < size && bytes[pos] == '"') {
                ++pos;
                while (pos < size && bytes[pos] != '"')
                    ++pos;
                if (pos == size)
                    barf(QStringLiteral("Parameter value must not be empty"));
                ++pos;
            } else {
                // An empty value is one: "X-TITLE=:" says the title is empty.
                while (pos < size && bytes[pos] != ',' && bytes[pos] != ':' && bytes[pos] != ';')
                    ++pos;
                if (pos == size)
                    barf(QStringLiteral("Parameter value must not be empty"));
            }
            parameterValue(QString::fromUtf8(bytes + valueStart, pos - valueStart));
        } while (pos < size && bytes[pos] == ',');
        endParameter(parameter);
    }
    if (pos >= size || bytes[pos] != ':')
        barf(QStringLiteral("Expected :"));
    ++pos;
    if (pos < size)
        contentLineValue(QString::fromUtf8(bytes + pos, size - pos));
    endContentLine(name);
}

QString VLICalEventReader::Parameters::value(QLatin1String name) const
{
    for (const auto &item : items) {
        if (item.first == name)
            return item.second;
    }
    return QString();
}

void VLICalEventReader::beginContentLine(const QString &name)
{
    m_lineName = name.toUpper();
    m_parameters.items.clear();
    m_parameterName.clear();
}

void VLICalEventReader::beginParameter(const QString &name)
{
    m_parameterName = name.toUpper();
}

void VLICalEventReader::parameterValue(const QString &value)
{
    if (m_parameterName.isEmpty())
        return;
    QString text = value;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    m_parameters.items.append({ m_parameterName, text });
    // Only the first value of a parameter counts.
    m_parameterName.clear();
}

void VLICalEventReader::endContentLine(const QString &)
{
    m_lineName.clear();
    m_parameters.items.clear();
}

void VLICalEventReader::lineFailed(qint64 lineNumber, const QString &reason)
{
    if (m_damageCount >= VLICalMaxDamagedLines)
        barf(VLErrorText(QStringLiteral("VLICalTooManyDamagedLines")).arg(VLICalMaxDamagedLines));
    if (++m_damageCount <= 20)
        m_damage.append({ lineNumber, reason });
    m_lineName.clear();
    m_parameters.items.clear();
}

void VLICalEventReader::dataEnds()
{
    if (!m_open.isEmpty())
        m_cutOffLine = m_open.constLast().second;
    m_open.clear();
    m_inEvent = m_inZone = m_inObservance = false;
    m_dataEnded = true;
}

const VLICalZone &VLICalEventReader::valueZone(bool utc, const QString &tzid)
{
    static const VLICalZone floating;
    static const VLICalZone inUtc = VLICalZone::utc();
    if (utc)
        return inUtc;
    if (tzid.isEmpty())
        return floating;
    auto found = m_zoneCache.constFind(tzid);
    if (found == m_zoneCache.constEnd()) {
        // An id not known yet is looked up again only when the file has
        // defined more zones since.
        if (!m_dataEnded && m_unknownAt.value(tzid, -1) == m_zones.size())
            return floating;
        VLICalZone zone = VLICalZone::named(tzid, m_zones);
        if (!zone.isValid() && !m_dataEnded) {
            m_unknownAt.insert(tzid, m_zones.size());
            return floating;
        }
        found = m_zoneCache.insert(tzid, zone);
        if (!zone.isValid())
            zoneUnknown(tzid);
    }
    return found->isValid() ? *found : floating;
}

bool VLICalEventReader::changesLaterOccurrences(const Parameters &parameters)
{
    return parameters.value(QLatin1String("RANGE")).compare(QLatin1String("THISANDFUTURE"), Qt::CaseInsensitive) == 0;
}

bool VLICalEventReader::cancels(const QString &status)
{
    return status.trimmed().compare(QLatin1String("CANCELLED"), Qt::CaseInsensitive) == 0;
}

VLDateTime VLICalEventReader::seriesWall(
    const QString &text, const QString &tzid, const VLICalSeriesClock &series, const QTimeZone &plan)
{
    bool dateOnly = false;
    bool utc = false;
    const VLDateTime wall = VLICalRule::dateFromICalString(text, &dateOnly, &utc);
    if (!isDate(wall))
        return nullDate;
    if (dateOnly || series.dateOnly)
        return stripTime(wall) + (isDate(series.wallStart) ? minutesSinceMidnight(series.wallStart) : 0);
    if (!utc && tzid.isEmpty())
        return wall;
    const VLICalZone &zone = valueZone(utc, tzid);
    if (zone.kind() == VLICalZone::Floating || zone == series.zone)
        return wall;
    if (series.zone.kind() == VLICalZone::Floating)
        return zone.toZone(wall, plan);
    return series.zone.fromUtc(zone.toUtc(wall));
}

bool VLICalEventReader::readRecurrenceLine(
    Recurrence &recurrence, const QString &upperName, const QString &value, const Parameters &parameters)
{
    const Stamp stamp { value, parameters.value(QLatin1String("TZID")), lineNumber() };
    QList<Stamp> *dates = nullptr;
    if (upperName == QLatin1String("RRULE")) {
        recurrence.rules.append(stamp);
        return true;
    }
    if (upperName == QLatin1String("RDATE"))
        dates = &recurrence.extraDates;
    else if (upperName == QLatin1String("EXDATE"))
        dates = &recurrence.exceptionDates;
    else
        return false;
    // A period "start/end" or "start/duration" counts by its start.
    for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        dates->append({ item.section(QLatin1Char('/'), 0, 0), stamp.zone, stamp.line });
    return true;
}

void VLICalEventReader::setExpansionBudget(qint64 steps, qint64 occurrences)
{
    m_expansionSteps = steps;
    m_expansionOccurrences = occurrences;
    m_workBudgetNoted = false;
}

void VLICalEventReader::note(const QString &key, const QStringList &arguments, bool fault)
{
    QString text = VLLocalizedString(VLSchedulingMessagesStringTable, key);
    for (const QString &argument : arguments)
        text = text.arg(argument);
    noteText(text, fault);
}

void VLICalEventReader::noteText(const QString &text, bool fault)
{
    m_notes.append(text);
    m_faults = m_faults || fault;
}

void VLICalEventReader::noteDamagedLines()
{
    for (const auto &[line, reason] : std::as_const(m_damage))
        note(QStringLiteral("VLICalNoteDamagedLine"), { QString::number(line), reason });
    if (m_damageCount > m_damage.size())
        note(QStringLiteral("VLICalNoteMoreDamagedLines"), { QString::number(m_damageCount - m_damage.size()) });
}

QList<VLICalSeriesChanges::Occurrence> VLICalEventReader::seriesOccurrences(const QString &name,
    const VLICalSeriesClock &clock, const Recurrence &recurrence, const VLICalSeriesChanges &changes,
    const SeriesBounds &bounds, const QTimeZone &plan, qint64 *cancelled)
{
    // The series' own start is its first occurrence.
    QList<VLDateTime> walls { clock.wallStart };
    bool open = false;
    for (const Stamp &text : recurrence.rules) {
        if (m_expansionSteps <= 0)
            break;
        VLICalRule rule;
        if (!rule.setRuleString(text.text)) {
            const QString unread = rule.invalidParts().isEmpty() ? text.text : rule.invalidParts().join(QLatin1Char(';'));
            note(QStringLiteral("VLICalNoteRuleUnread"), { name, QString::number(text.line), unread.left(80) });
            continue;
        }
        if (!rule.unreadParts().isEmpty()) {
            note(QStringLiteral("VLICalNoteRuleParts"),
                { name, QString::number(text.line), rule.unreadParts().join(QLatin1Char(';')).left(80) });
        }
        // An UNTIL in UTC ends the rule at that moment of the event's clock.
        rule.setUntilZone(clock.zone);
        const bool ruleOpen = rule.count < 1 && !isDate(rule.untilDate);
        open = open || ruleOpen;
        const VLDateTime last = ruleOpen ? bounds.openEnd : lastDate - 1;
        const qint64 bound = ruleOpen ? bounds.openLimit : VLICalRule::VLICalMaxOccurrences;
        const qint64 limit = std::min(bound, m_expansionOccurrences);
        const QList<VLDateTime> found = rule.occurrences(clock.wallStart, last, limit, &m_expansionSteps);
        m_expansionOccurrences -= found.size();
        if (m_expansionOccurrences <= 0)
            m_expansionSteps = 0;
        if (found.size() >= bound && m_expansionSteps > 0)
            note(QStringLiteral("VLICalNoteRuleBound"), { name, QString::number(text.line), QString::number(bound) });
        walls.append(found);
    }
    if (m_expansionSteps <= 0 && !recurrence.rules.isEmpty() && !m_workBudgetNoted) {
        m_workBudgetNoted = true;
        note(QStringLiteral("VLICalNoteWorkBudget"));
    }
    // The series' times of a list of dates; those that do not read are noted.
    auto onClock = [&](const QList<Stamp> &stamps, auto &into) {
        for (const Stamp &stamp : stamps) {
            const VLDateTime wall = seriesWall(stamp.text, stamp.zone, clock, plan);
            if (isDate(wall))
                into.push_back(wall);
            else
                note(QStringLiteral("VLICalNoteBadDate"), { QString::number(stamp.line), stamp.text.left(40) });
        }
    };
    onClock(recurrence.extraDates, walls);
    std::vector<VLDateTime> exceptions;
    onClock(recurrence.exceptionDates, exceptions);
    QList<VLICalSeriesChanges::Occurrence> occurrences = changes.apply(std::move(walls), std::move(exceptions), cancelled);
    if (open && isDate(bounds.openStart)) {
        occurrences.removeIf(
            [&](const VLICalSeriesChanges::Occurrence &occurrence) { return occurrence.wall < bounds.openStart; });
    }
    return occurrences;
}

void VLICalEventReader::zoneLine(const QString &value)
{
    VLICalZoneDefinition &zone = m_zones.last();
    if (!m_inObservance) {
        if (m_lineName == QLatin1String("TZID"))
            zone.id = value;
        return;
    }
    VLICalObservance &part = zone.observances.last();
    if (m_lineName == QLatin1String("DTSTART"))
        part.start = value;
    else if (m_lineName == QLatin1String("TZOFFSETFROM"))
        part.offsetFrom = value;
    else if (m_lineName == QLatin1String("TZOFFSETTO"))
        part.offsetTo = value;
    else if (m_lineName == QLatin1String("RRULE"))
        part.rules.append(value);
    else if (m_lineName == QLatin1String("RDATE"))
        part.dates.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

void VLICalEventReader::contentLineValue(const QString &value)
{
    const bool isBegin = m_lineName == QLatin1String("BEGIN");
    const bool isEnd = m_lineName == QLatin1String("END");
    const QString component = isBegin || isEnd ? value.trimmed().toUpper() : QString();
    if (isBegin) {
        m_open.append({ component, lineNumber() });
    } else if (isEnd) {
        // An END closes its own BEGIN and any left open inside it.
        for (qsizetype index = m_open.size() - 1; index >= 0; --index) {
            if (m_open.at(index).first == component) {
                m_open.resize(index);
                break;
            }
        }
    }
    const bool isEvent = component == QLatin1String("VEVENT");
    if (!m_inEvent) {
        if (isBegin && isEvent) {
            m_inEvent = true;
            m_nesting = 0;
            m_inZone = m_inObservance = false;
            eventBegins();
        } else if (isBegin && component == QLatin1String("VTIMEZONE")) {
            m_inZone = true;
            m_inObservance = false;
            m_zones.append(VLICalZoneDefinition());
        } else if (m_inZone && isBegin && (component == QLatin1String("STANDARD") || component == QLatin1String("DAYLIGHT"))) {
            m_inObservance = true;
            m_zones.last().observances.append(VLICalObservance());
        } else if (m_inZone && isEnd && component == QLatin1String("VTIMEZONE")) {
            m_inZone = m_inObservance = false;
        } else if (m_inObservance && isEnd) {
            m_inObservance = false;
        } else if (m_inZone && !isBegin && !isEnd) {
            zoneLine(value);
        }
        return;
    }
    if (isBegin) {
        ++m_nesting;
    } else if (isEnd && isEvent) {
        // Closes the event, with any nested component left open in it.
        m_inEvent = false;
        m_nesting = 0;
        eventEnds();
    } else if (isEnd && m_nesting > 0) {
        --m_nesting;
    } else if (!isEnd && m_nesting == 0) {
        eventLine(m_lineName, value, m_parameters);
    }
}
