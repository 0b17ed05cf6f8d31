#!/usr/bin/python3
"""Expected occurrence starts of the calendars in tests/core/data/icalendar-recurrences.ics,
as a reference expander gives them: python-icalendar reads the files, dateutil.rrule expands
the rules, zoneinfo (or the file's own VTIMEZONE) places the times, and every start is shown
on the clock of Europe/Berlin (dates of all-day events as they stand).
dateutil knows no RECURRENCE-ID: the moved occurrences, and the later ones a
RANGE=THISANDFUTURE change moves by its own move on the wall clock of the event's
zone (RFC 5545 3.8.4.4), are applied here by hand.

Prints one C++ table row per calendar:   { "name", { "20240108T1000", ... } },
With --check FILE it prints nothing and fails unless FILE holds every row verbatim.
Exits 77 (skipped) when /usr/bin/python3 lacks the modules.
"""
import sys

try:
    import datetime
    import zoneinfo
    import icalendar
    from dateutil import rrule
except ImportError as error:
    print("skipped: %s" % error)
    sys.exit(77)

TARGET = zoneinfo.ZoneInfo("Europe/Berlin")
UTC = datetime.timezone.utc
# The Windows zone names the fixture uses, by their database names.
WINDOWS = {"Tokyo Standard Time": "Asia/Tokyo"}


def raw_values(prop):
    props = prop if isinstance(prop, list) else [prop]
    for item in props:
        tzid = item.params.get("TZID") if hasattr(item, "params") else None
        text = item.to_ical().decode()
        for value in text.split(","):
            yield value.split("/")[0], tzid


def zone_of(tzid, custom):
    try:
        return zoneinfo.ZoneInfo(WINDOWS.get(tzid, tzid))
    except (zoneinfo.ZoneInfoNotFoundError, ValueError):
        return custom[tzid]


def wall(text):
    """A naive date or date-time, and whether it is in UTC."""
    if len(text) == 8:
        return datetime.datetime.strptime(text, "%Y%m%d").date(), False
    return datetime.datetime.strptime(text.rstrip("Z")[:15], "%Y%m%dT%H%M%S"), text.endswith("Z")


def place(naive, utc, tz):
    """The moment of a wall time: aware, or naive for a floating time."""
    if utc:
        return naive.replace(tzinfo=UTC)
    if tz is None:
        return naive
    # A wall time the zone's clocks show twice is the first of the two; one
    # they skip is read with the offset before the gap (RFC 5545 3.3.5).
    # zoneinfo does both with fold=0; a file's own zone (pytz-like) is asked.
    if hasattr(tz, "localize"):
        import pytz
        try:
            return tz.localize(naive, is_dst=None)
        except pytz.AmbiguousTimeError:
            return tz.localize(naive, is_dst=True)
        except pytz.NonExistentTimeError:
            return tz.localize(naive, is_dst=False)
    return naive.replace(tzinfo=tz)


def shown(moment):
    if isinstance(moment, datetime.datetime):
        if moment.tzinfo is not None:
            moment = moment.astimezone(TARGET)
        return moment.strftime("%Y%m%dT%H%M")
    return moment.strftime("%Y%m%d")


def rule_value(item):
    """A part's value as written (python-icalendar keeps unknown parts as text)."""
    if isinstance(item, datetime.datetime):
        return item.strftime("%Y%m%dT%H%M%S") + ("Z" if item.tzinfo is not None else "")
    if isinstance(item, datetime.date):
        return item.strftime("%Y%m%d")
    return str(item)


def event_zone(prop, custom):
    tzid = prop.params.get("TZID")
    return zone_of(tzid, custom) if tzid else None


def wall_in(moment, tz):
    """The wall clock of a moment in a zone (a floating time or a date as it stands)."""
    if isinstance(moment, datetime.datetime):
        if moment.tzinfo is not None and tz is not None:
            moment = moment.astimezone(tz)
        return moment.replace(tzinfo=None)
    return datetime.datetime.combine(moment, datetime.time())


def moved_later(moment, changes, tz):
    """An occurrence as the latest change of all later occurrences before it moves it:
    as far as the change moved its own, on the wall clock of the event's zone, so that
    it keeps its time of day there across a change of offset (RFC 5545 3.8.4.4)."""
    before = [change for change in changes if wall_in(change[0], tz) < wall_in(moment, tz)]
    if not before:
        return moment
    named, own = max(before, key=lambda change: wall_in(change[0], tz))
    moved = wall_in(moment, tz) + (wall_in(own, tz) - wall_in(named, tz))
    if isinstance(moment, datetime.datetime):
        return place(moved, False, tz)
    return moved.date()


def moment_of(prop, custom, tz=None):
    """The moment of a date property: aware, naive for a floating time, or a date;
    a time without a zone of its own is in tz."""
    text = prop.to_ical().decode()
    naive, utc = wall(text)
    if not isinstance(naive, datetime.datetime):
        return naive
    tzid = prop.params.get("TZID")
    return place(naive, utc, zone_of(tzid, custom) if tzid else tz)


def starts_of(calendar):
    custom = {str(zone["TZID"]): zone.to_tz() for zone in calendar.walk("VTIMEZONE")}
    events = calendar.walk("VEVENT")
    replaced = {}
    # Changes of all later occurrences: (replaced start, the change's own start).
    later = {}
    for event in events:
        if "RECURRENCE-ID" in event:
            for text, tzid in raw_values(event["RECURRENCE-ID"]):
                naive, utc = wall(text)
                moved = place(naive, utc, zone_of(tzid, custom) if tzid else None)
                replaced.setdefault(str(event["UID"]), []).append(shown(moved))
                if event["RECURRENCE-ID"].params.get("RANGE", "").upper() == "THISANDFUTURE":
                    later.setdefault(str(event["UID"]), []).append((moved, moment_of(event["DTSTART"], custom)))
    result = []
    for event in events:
        prop = event["DTSTART"]
        tz = event_zone(prop, custom)
        start, utc = wall(prop.to_ical().decode())
        if utc:
            tz = UTC
        # The occurrences by how they are shown, with their moments.
        dates = {}
        first = place(start, utc, tz) if isinstance(start, datetime.datetime) else start
        dates[shown(first)] = first
        if "RRULE" in event:
            parts = []
            for name, values in event["RRULE"].items():
                value = ",".join(rule_value(item) for item in values)
                if name == "UNTIL" and value.endswith("Z") and tz not in (None, UTC):
                    # The end as the event's wall clock, which the rule runs on.
                    moment = datetime.datetime.strptime(value, "%Y%m%dT%H%M%SZ").replace(tzinfo=UTC)
                    value = moment.astimezone(tz).strftime("%Y%m%dT%H%M%S")
                elif name == "UNTIL" and tz in (None, UTC):
                    value = value.rstrip("Z")
                parts.append("%s=%s" % (name, value))
            begin = start if isinstance(start, datetime.datetime) else datetime.datetime.combine(start, datetime.time())
            for occurrence in rrule.rrulestr(";".join(parts), dtstart=begin):
                occurrence = place(occurrence, False, tz) if isinstance(start, datetime.datetime) else occurrence.date()
                dates[shown(occurrence)] = occurrence
        for text, _tzid in raw_values(event.get("RDATE", [])):
            naive, rutc = wall(text)
            moment = place(naive, rutc, tz)
            dates[shown(moment)] = moment
        for text, tzid in raw_values(event.get("EXDATE", [])):
            naive, xutc = wall(text)
            dates.pop(shown(place(naive, xutc, zone_of(tzid, custom) if tzid else tz)), None)
        if "RECURRENCE-ID" not in event:
            for name in replaced.get(str(event["UID"]), []):
                dates.pop(name, None)
            changes = later.get(str(event["UID"]), [])
            dates = {shown(moved_later(moment, changes, tz)) for moment in dates.values()}
        result.extend(dates)
    return sorted(result)


def main():
    here = __file__.rsplit("/", 3)[0] if "/" in __file__ else "."
    with open(here + "/tests/core/data/icalendar-recurrences.ics", "rb") as file:
        calendars = icalendar.Calendar.from_ical(file.read(), multiple=True)
    rows = []
    for calendar in calendars:
        starts = ", ".join('"%s"' % start for start in starts_of(calendar))
        rows.append('{ "%s", { %s } },' % (calendar["X-WR-CALNAME"], starts))
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        text = " ".join(open(sys.argv[2], encoding="utf-8").read().split())
        missing = [row for row in rows if " ".join(row.split()) not in text]
        for row in missing:
            print("not in %s: %s" % (sys.argv[2], row))
        sys.exit(1 if missing else 0)
    print("\n".join(rows))


main()
