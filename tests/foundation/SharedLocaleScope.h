// Puts the shared calendar and formats dictionary on a fixed locale for the
// length of a test, so that results do not depend on the machine's locale.
#pragma once

#include "VLDateTexts.h"
#include "VLSharedCalendar.h"

class SharedLocaleScope
{
public:
    explicit SharedLocaleScope(const QString &localeId)
        : m_previous(VLSharedCalendar::shared())
    {
        VLSharedCalendar::setShared(VLSharedCalendar(localeId));
        updateDateTimeFormats();
    }
    ~SharedLocaleScope()
    {
        VLSharedCalendar::setShared(m_previous);
        updateDateTimeFormats();
    }
    SharedLocaleScope(const SharedLocaleScope &) = delete;
    SharedLocaleScope &operator=(const SharedLocaleScope &) = delete;

private:
    VLSharedCalendar m_previous;
};
