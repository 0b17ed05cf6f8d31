#include "VLClock.h"

#include <atomic>
#include <limits>

namespace
{
// Milliseconds since the epoch of the pinned moment; the lowest value when
// the clock is not pinned.
constexpr qint64 notPinned = std::numeric_limits<qint64>::min();
std::atomic<qint64> pinnedMSecs { notPinned };
} // namespace

QDateTime VLClock::currentDateTimeUtc()
{
    const qint64 pinned = pinnedMSecs.load(std::memory_order_acquire);
    if (pinned == notPinned)
        return QDateTime::currentDateTimeUtc();
    return QDateTime::fromMSecsSinceEpoch(pinned, Qt::UTC);
}

VLClockPin::VLClockPin()
    : VLClockPin(VLClock::currentDateTimeUtc())
{
}

VLClockPin::VLClockPin(const QDateTime &moment)
    : m_previous(pinnedMSecs.exchange(moment.isValid() ? moment.toMSecsSinceEpoch() : notPinned, std::memory_order_acq_rel))
{
}

VLClockPin::~VLClockPin()
{
    pinnedMSecs.store(m_previous, std::memory_order_release);
}
