// The time zones of calendar files: what a TZID names, and the moves
// between a zone's wall clock, UTC and the zone the plan is made in.
//
// A TZID is looked up in the system's zone database under its own name,
// as a Windows zone name, or by the last parts of a path-like name
// ("/example.org/2005_1/Europe/Berlin"); only when none of these is known
// do the offsets of the file's own VTIMEZONE (its STANDARD and DAYLIGHT
// onsets with their rules) give the zone. Times are whole minutes.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <utility>

// One STANDARD or DAYLIGHT part of a VTIMEZONE as written.
struct VLICalObservance {
    QString start; // DTSTART, wall clock in the offset before the onset
    QString offsetFrom;
    QString offsetTo;
    QStringList rules;
    QStringList dates;
};

struct VLICalZoneDefinition {
    QString id;
    QList<VLICalObservance> observances;
};

class VLICalZone
{
public:
    enum Kind { Floating, Utc, Database, Offsets };

    // Floating: a wall clock that is the same everywhere.
    VLICalZone() = default;
    static VLICalZone utc();
    // The zone a TZID names (see above); invalid when neither the database
    // nor the definitions know it.
    static VLICalZone named(const QString &id, const QList<VLICalZoneDefinition> &definitions);
    // The database zone of an id in any of the spellings above; invalid
    // when none is known.
    static QTimeZone databaseZone(const QString &id);

    bool isValid() const { return m_valid; }
    Kind kind() const { return m_kind; }

    // A wall-clock time of this zone as the wall clock of the target
    // zone; a floating time stays as it is. Read as toUtc reads it.
    VLDateTime toZone(VLDateTime wall, const QTimeZone &target) const;
    // A UTC time as the wall clock of this zone (floating: unchanged).
    VLDateTime fromUtc(VLDateTime utc) const;
    // A wall-clock time of this zone in UTC (floating: unchanged). A time
    // the zone's clocks show twice, as they are set back, is the first of
    // the two; one they skip, as they are set forward, is read with the
    // offset before the gap, and so names the moment that much after it
    // (2:30 skipped from 2:00 to 3:00 is 3:30 of the new offset).
    VLDateTime toUtc(VLDateTime wall) const;

    bool operator==(const VLICalZone &other) const = default;

private:
    // The offset (minutes) in force at a UTC moment.
    int offsetAt(VLDateTime utc) const;

    Kind m_kind = Floating;
    bool m_valid = true;
    QTimeZone m_zone;
    // Offsets (minutes) in force from each UTC moment on, in order; the
    // first offset holds before the first moment as well.
    QList<std::pair<VLDateTime, int>> m_offsets;
};

// Conversions between plan dates and the Qt date-time of the same wall
// clock in a zone.
VLDateTime icalZoneDateOf(const QDateTime &moment);
QDateTime icalZoneDateTime(VLDateTime wall, const QTimeZone &zone);
