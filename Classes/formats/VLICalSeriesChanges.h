// What the other events of a recurring event's UID do to its occurrences,
// for the task import and the holiday calendars alike. Such an event names
// one occurrence by its original start (RECURRENCE-ID) and replaces it: its
// own event stands for it. With RANGE=THISANDFUTURE it changes the later
// occurrences as well, up to the next such change: they move as far as it
// moved its own, measured on the series' clock (the wall clock of the
// series' zone, so that a later occurrence keeps its time of day there
// across a change of offset), and take its name and length. A later
// occurrence changed on its own keeps its own change. A cancelled change
// (STATUS:CANCELLED) takes its occurrence out, with THISANDFUTURE the later
// ones too.
#pragma once

#include "VLDateTime.h"
#include "VLICalTimeZone.h"

#include <QtCore/QList>

#include <vector>

// The clock a series' rule runs on: the zone of its start (floating for a
// date or a time without zone, which run on the plan's clock), whether it
// is a series of days, and its first start on that clock.
struct VLICalSeriesClock {
    VLICalZone zone;
    bool dateOnly = false;
    VLDateTime wallStart = nullDate;
};

class VLICalSeriesChanges
{
public:
    struct Change {
        // The occurrence it names and its own start, on the series' clock;
        // the start is not used when it is cancelled.
        VLDateTime occurrence = nullDate;
        VLDateTime start = nullDate;
        bool thisAndFuture = false;
        bool cancelled = false;
        // The caller's index of the change's event.
        qsizetype source = -1;
    };
    // An occurrence as it stands: where it falls on the series' clock, and
    // the change whose name and length it takes (-1: the series' own).
    struct Occurrence {
        VLDateTime wall = nullDate;
        qsizetype source = -1;
    };

    VLICalSeriesChanges() = default;
    explicit VLICalSeriesChanges(std::vector<Change> changes);

    // The occurrences of the times a series' rules and extra dates give (in
    // any order, repeats allowed) less its exception dates, as the changes
    // leave them, in the order of the times given; cancelled is raised by
    // the number the changes took out.
    QList<Occurrence> apply(QList<VLDateTime> walls, std::vector<VLDateTime> exceptions, qint64 *cancelled) const;

private:
    // The occurrences replaced and cancelled one by one, and the changes
    // of all later ones, each in order of the occurrence they name.
    std::vector<VLDateTime> m_replaced;
    std::vector<VLDateTime> m_cancelled;
    std::vector<Change> m_later;
};
