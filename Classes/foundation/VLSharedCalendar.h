// The one Gregorian calendar of the process: the current locale, in GMT.
// The formats dictionary takes its first weekday and first-week rule from it,
// and the date and time formatters format on it. It is set at start-up and
// replaced as a whole when the locale changes; readers on any thread get a
// consistent snapshot.
#pragma once

#include <QLocale>
#include <QString>

class VLSharedCalendar
{
public:
    // The calendar of a locale (an ICU id such as "en_US"; empty: the current
    // locale), with that locale's week conventions.
    explicit VLSharedCalendar(const QString &localeId = QString());

    // The locale as ICU names it; the platform formatters take this id.
    QString localeId() const { return m_localeId; }
    QLocale locale() const { return QLocale(m_localeId); }
    // 1 Sunday ... 7 Saturday.
    int firstWeekday() const { return m_firstWeekday; }
    void setFirstWeekday(int weekday);
    // 1 to 7.
    int minimumDaysInFirstWeek() const { return m_minimumDaysInFirstWeek; }
    void setMinimumDaysInFirstWeek(int days);

    static VLSharedCalendar shared();
    static void setShared(const VLSharedCalendar &calendar);
    // Rebuilds the shared calendar from the current locale (the locale changed).
    static void resetShared();

private:
    QString m_localeId;
    int m_firstWeekday = 1;
    int m_minimumDaysInFirstWeek = 1;
};
