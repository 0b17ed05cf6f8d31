#pragma once

#include <QDateTime>

// The clock every reading of the current time goes through (now(), today(),
// a date formatter's default date). It follows the system clock unless a
// VLClockPin holds it at one moment: a file reader holds it for the length
// of a read, so that everything the read makes carries one moment, and a
// test holds it so that two reads of one file give one plan.
namespace VLClock
{
// The current time in UTC: the pinned moment while a pin is held.
QDateTime currentDateTimeUtc();
} // namespace VLClock

// Holds the clock at a moment while it lives; the pin it replaced comes back
// when it ends, so pins nest. The default pin holds the present reading, the
// outer pin's moment when there is one. Pins are process-wide: hold one on
// the thread that owns the work being read or timed.
class VLClockPin
{
public:
    VLClockPin();
    // An invalid moment lets the clock follow the system clock again.
    explicit VLClockPin(const QDateTime &moment);
    ~VLClockPin();
    VLClockPin(const VLClockPin &) = delete;
    VLClockPin &operator=(const VLClockPin &) = delete;

private:
    qint64 m_previous;
};
