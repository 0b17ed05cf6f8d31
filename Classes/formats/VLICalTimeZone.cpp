#include "VLICalTimeZone.h"

#include "VLICalRule.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <vector>

namespace
{

// "+0130", "-0500", "+013045": minutes east of UTC; false when unreadable.
bool icalZoneOffset(const QString &text, int *minutes)
{
    static const QRegularExpression form(QStringLiteral("^([+-])(\\d{2})(\\d{2})(\\d{2})?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const int value = match.captured(2).toInt() * 60 + match.captured(3).toInt();
    if (value >= 24 * 60)
        return false;
    *minutes = match.captured(1) == QLatin1String("-") ? -value : value;
    return true;
}

// Onsets of a zone's parts: each part's rule is followed this many years at
// most, which covers every plan and stops a hostile rule early.
constexpr qint64 icalZoneOnsetsPerPart = 600;

} // namespace

VLDateTime icalZoneDateOf(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return makeDate(date.year(), date.month(), date.day()) + time.hour() * 60 + time.minute();
}

QDateTime icalZoneDateTime(VLDateTime wall, const QTimeZone &zone)
{
    qint64 year = 0, month = 0, day = 0;
    ymdFromDate(wall, &year, &month, &day);
    const qint64 minutes = minutesSinceMidnight(wall);
    return QDateTime(QDate(int(year), int(month), int(day)), QTime(int(minutes / 60), int(minutes % 60)), zone);
}

VLICalZone VLICalZone::utc()
{
    VLICalZone zone;
    zone.m_kind = Utc;
    return zone;
}

QTimeZone VLICalZone::databaseZone(const QString &id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return QTimeZone();
    QStringList names { trimmed };
    const QByteArray windows = QTimeZone::windowsIdToDefaultIanaId(trimmed.toUtf8());
    if (!windows.isEmpty())
        names.append(QString::fromUtf8(windows));
    const QStringList parts = trimmed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype count = std::min<qsizetype>(3, parts.size()); count >= 1; --count)
        names.append(parts.mid(parts.size() - count).join(QLatin1Char('/')));
    for (const QString &name : std::as_const(names)) {
        const QByteArray bytes = name.toUtf8();
        if (QTimeZone::isTimeZoneIdAvailable(bytes))
            return QTimeZone(bytes);
    }
    return QTimeZone();
}

VLICalZone VLICalZone::named(const QString &id, const QList<VLICalZoneDefinition> &definitions)
{
    VLICalZone zone;
    const QTimeZone known = databaseZone(id);
    if (known.isValid()) {
        zone.m_kind = Database;
        zone.m_zone = known;
        return zone;
    }
    zone.m_kind = Offsets;
    zone.m_valid = false;
    const auto definition = std::find_if(definitions.begin(), definitions.end(),
        [&](const VLICalZoneDefinition &candidate) { return candidate.id == id; });
    if (definition == definitions.end())
        return zone;
    const VLDateTime beyond = makeDate(5000, 12, 31);
    // One budget of work for all the parts' rules.
    qint64 steps = VLICalRule::VLICalMaxSteps;
    // Each onset as a UTC moment, with the offsets before and after it.
    struct Onset {
        VLDateTime utc;
        int from;
        int to;
    };
    std::vector<Onset> onsets;
    for (const VLICalObservance &part : definition->observances) {
        int from = 0, to = 0;
        const VLDateTime onset = VLICalRule::dateFromICalString(part.start);
        if (!icalZoneOffset(part.offsetFrom, &from) || !icalZoneOffset(part.offsetTo, &to) || !isDate(onset))
            continue;
        QList<VLDateTime> walls { onset };
        for (const QString &text : part.rules) {
            VLICalRule rule;
            if (rule.setRuleString(text)) {
                // An UNTIL in UTC is near enough to the wall clock here:
                // onsets are hours away from the end of any rule.
                walls.append(rule.occurrences(onset, beyond, icalZoneOnsetsPerPart, &steps));
            }
        }
        for (const QString &text : part.dates) {
            const VLDateTime date = VLICalRule::dateFromICalString(text);
            if (isDate(date))
                walls.append(date);
        }
        for (VLDateTime wall : std::as_const(walls))
            onsets.push_back({ wall - from, from, to });
    }
    if (onsets.empty())
        return zone;
    std::stable_sort(onsets.begin(), onsets.end(), [](const Onset &a, const Onset &b) { return a.utc < b.utc; });
    // Before its first onset the zone keeps the offset that onset changes
    // from, whichever part the file wrote first.
    zone.m_offsets.append({ nullDate, onsets.front().from });
    for (const Onset &onset : onsets)
        zone.m_offsets.append({ onset.utc, onset.to });
    zone.m_valid = true;
    return zone;
}

int VLICalZone::offsetAt(VLDateTime utc) const
{
    switch (m_kind) {
    case Floating:
    case Utc:
        return 0;
    case Database:
        return int(fromUtc(utc) - utc);
    case Offsets:
        break;
    }
    auto after = std::upper_bound(m_offsets.begin(), m_offsets.end(), utc,
        [](VLDateTime moment, const std::pair<VLDateTime, int> &entry) { return moment < entry.first; });
    if (after == m_offsets.begin())
        return m_offsets.constFirst().second;
    return std::prev(after)->second;
}

VLDateTime VLICalZone::toUtc(VLDateTime wall) const
{
    if (m_kind == Floating || m_kind == Utc)
        return wall;
    // The offsets a day before and a day after the wall time (no zone
    // changes its clocks twice in two days). When they differ, the time may
    // be shown twice: it is the first of the two, at the larger offset; or
    // skipped: it is read with the offset before the gap, and so falls
    // after it.
    const int before = offsetAt(wall - VLMinutesPerDay);
    const int after = offsetAt(wall + VLMinutesPerDay);
    if (before == after)
        return wall - before;
    const bool beforeHolds = offsetAt(wall - before) == before;
    const bool afterHolds = offsetAt(wall - after) == after;
    if (beforeHolds && afterHolds)
        return wall - std::max(before, after);
    return wall - (afterHolds ? after : before);
}

VLDateTime VLICalZone::fromUtc(VLDateTime utc) const
{
    switch (m_kind) {
    case Floating:
    case Utc:
        return utc;
    case Database:
        return icalZoneDateOf(icalZoneDateTime(utc, QTimeZone::utc()).toTimeZone(m_zone));
    case Offsets:
        return utc + offsetAt(utc);
    }
    return utc;
}

VLDateTime VLICalZone::toZone(VLDateTime wall, const QTimeZone &target) const
{
    if (m_kind == Floating || !target.isValid())
        return wall;
    return icalZoneDateOf(icalZoneDateTime(toUtc(wall), QTimeZone::utc()).toTimeZone(target));
}
