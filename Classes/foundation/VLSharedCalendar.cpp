#include "VLSharedCalendar.h"

#include "VLICUDateFormat.h"

#include <atomic>
#include <memory>

namespace
{

std::atomic<std::shared_ptr<const VLSharedCalendar>> s_shared;

} // namespace

VLSharedCalendar::VLSharedCalendar(const QString &localeId)
    : m_localeId(localeId.isEmpty() ? VLICUDateFormat::currentLocaleId() : localeId)
    , m_firstWeekday(VLICUDateFormat::localeFirstWeekday(m_localeId))
    , m_minimumDaysInFirstWeek(VLICUDateFormat::localeMinimalDaysInFirstWeek(m_localeId))
{
}

void VLSharedCalendar::setFirstWeekday(int weekday)
{
    if (weekday >= 1 && weekday <= 7)
        m_firstWeekday = weekday;
}

void VLSharedCalendar::setMinimumDaysInFirstWeek(int days)
{
    if (days >= 1 && days <= 7)
        m_minimumDaysInFirstWeek = days;
}

VLSharedCalendar VLSharedCalendar::shared()
{
    std::shared_ptr<const VLSharedCalendar> calendar = s_shared.load();
    if (calendar)
        return *calendar;
    // First use before start-up set it (tests, tools): the current locale.
    // Two threads may both build one here; they build the same value.
    auto fresh = std::make_shared<const VLSharedCalendar>();
    std::shared_ptr<const VLSharedCalendar> expected;
    if (s_shared.compare_exchange_strong(expected, fresh))
        return *fresh;
    return *expected;
}

void VLSharedCalendar::setShared(const VLSharedCalendar &calendar)
{
    s_shared.store(std::make_shared<const VLSharedCalendar>(calendar));
}

void VLSharedCalendar::resetShared()
{
    setShared(VLSharedCalendar());
}
