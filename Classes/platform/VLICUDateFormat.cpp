#include "VLICUDateFormat.h"

#include "VLICUStrings.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <mutex>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace
{

QString resolvedLocaleId(const QString &localeId)
{
    return localeId.isEmpty() ? VLICUDateFormat::currentLocaleId() : localeId;
}

// Some locales default to another calendar (Buddhist, Japanese, ...); the
// system's dates are Gregorian everywhere.
icu::Locale gregorianLocale(const QString &localeId)
{
    icu::Locale locale(resolvedLocaleId(localeId).toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

// A Gregorian calendar for all time, as the model's dates are: ICU's own
// switches to the Julian calendar before October 1582, which would read and
// write every earlier date some days off.
icu::Calendar *newGMTCalendar(const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto *calendar = new icu::GregorianCalendar(icu::TimeZone::getGMT()->clone(), locale, status);
    if (U_SUCCESS(status))
        calendar->setGregorianChange(U_DATE_MIN, status);
    if (U_FAILURE(status)) {
        delete calendar;
        return nullptr;
    }
    return calendar;
}

int trailingSpaceEnd(const QString &text)
{
    int end = int(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end;
}

} // namespace

struct VLICUDateFormat::Private {
    QString localeId;
    std::unique_ptr<icu::SimpleDateFormat> format;
    // ICU formatters keep a working calendar that every call changes.
    mutable std::mutex mutex;

    void adopt(icu::DateFormat *created, const icu::Locale &locale)
    {
        format.reset(dynamic_cast<icu::SimpleDateFormat *>(created));
        if (!format) {
            delete created;
            return;
        }
        if (icu::Calendar *calendar = newGMTCalendar(locale))
            format->adoptCalendar(calendar);
        // The platform's formatters are strict unless asked otherwise.
        format->setLenient(false);
    }

    // The designation of the morning (0) or the afternoon (1).
    QString amPmSymbol(int32_t index) const
    {
        std::lock_guard lock(mutex);
        int32_t count = 0;
        const icu::UnicodeString *symbols = format->getDateFormatSymbols()->getAmPmStrings(count);
        return count > index ? VLFromICUString(symbols[index]) : QString();
    }
};

VLICUDateFormat::VLICUDateFormat(const QString &pattern, const QString &localeId)
    : d(std::make_unique<Private>())
{
    d->localeId = resolvedLocaleId(localeId);
    const icu::Locale locale = gregorianLocale(d->localeId);
    UErrorCode status = U_ZERO_ERROR;
    auto *format = new icu::SimpleDateFormat(VLToICUString(pattern), locale, status);
    if (U_FAILURE(status)) {
        delete format;
        return;
    }
    d->adopt(format, locale);
}

VLICUDateFormat::VLICUDateFormat(Style dateStyle, Style timeStyle, const QString &localeId)
    : d(std::make_unique<Private>())
{
    d->localeId = resolvedLocaleId(localeId);
    const icu::Locale locale = gregorianLocale(d->localeId);
    if (dateStyle == NoStyle && timeStyle == NoStyle) {
        UErrorCode status = U_ZERO_ERROR;
        auto *format = new icu::SimpleDateFormat(icu::UnicodeString(), locale, status);
        d->adopt(format, locale);
        return;
    }
    d->adopt(icu::DateFormat::createDateTimeInstance(
                 icu::DateFormat::EStyle(dateStyle), icu::DateFormat::EStyle(timeStyle), locale),
        locale);
}

VLICUDateFormat::VLICUDateFormat(const VLICUDateFormat &other)
    : d(std::make_unique<Private>())
{
    *this = other;
}

VLICUDateFormat &VLICUDateFormat::operator=(const VLICUDateFormat &other)
{
    if (this == &other)
        return *this;
    if (!d)
        d = std::make_unique<Private>();
    std::scoped_lock lock(d->mutex, other.d->mutex);
    d->localeId = other.d->localeId;
    d->format.reset(other.d->format ? static_cast<icu::SimpleDateFormat *>(other.d->format->clone()) : nullptr);
    return *this;
}

VLICUDateFormat::VLICUDateFormat(VLICUDateFormat &&other) noexcept = default;
VLICUDateFormat &VLICUDateFormat::operator=(VLICUDateFormat &&other) noexcept = default;
VLICUDateFormat::~VLICUDateFormat() = default;

bool VLICUDateFormat::isValid() const
{
    return d && d->format;
}

QString VLICUDateFormat::localeId() const
{
    return d ? d->localeId : QString();
}

QString VLICUDateFormat::pattern() const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    icu::UnicodeString pattern;
    d->format->toPattern(pattern);
    return VLFromICUString(pattern);
}

void VLICUDateFormat::setPattern(const QString &pattern)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->applyPattern(VLToICUString(pattern));
}

bool VLICUDateFormat::isLenient() const
{
    if (!isValid())
        return false;
    std::lock_guard lock(d->mutex);
    return d->format->isLenient();
}

void VLICUDateFormat::setLenient(bool lenient)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->setLenient(lenient);
}

int VLICUDateFormat::firstWeekday() const
{
    if (!isValid())
        return 1;
    std::lock_guard lock(d->mutex);
    UErrorCode status = U_ZERO_ERROR;
    const int weekday = d->format->getCalendar()->getFirstDayOfWeek(status);
    return U_SUCCESS(status) ? weekday : 1;
}

void VLICUDateFormat::setFirstWeekday(int weekday)
{
    if (!isValid() || weekday < 1 || weekday > 7)
        return;
    std::lock_guard lock(d->mutex);
    std::unique_ptr<icu::Calendar> calendar(d->format->getCalendar()->clone());
    calendar->setFirstDayOfWeek(UCalendarDaysOfWeek(weekday));
    d->format->adoptCalendar(calendar.release());
}

int VLICUDateFormat::minimalDaysInFirstWeek() const
{
    if (!isValid())
        return 1;
    std::lock_guard lock(d->mutex);
    return d->format->getCalendar()->getMinimalDaysInFirstWeek();
}

void VLICUDateFormat::setMinimalDaysInFirstWeek(int days)
{
    if (!isValid() || days < 1 || days > 7)
        return;
    std::lock_guard lock(d->mutex);
    std::unique_ptr<icu::Calendar> calendar(d->format->getCalendar()->clone());
    calendar->setMinimalDaysInFirstWeek(uint8_t(days));
    d->format->adoptCalendar(calendar.release());
}

void VLICUDateFormat::setTwoDigitStartYear(int year)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    const QDateTime start(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    UErrorCode status = U_ZERO_ERROR;
    d->format->set2DigitYearStart(double(start.toMSecsSinceEpoch()), status);
}

QString VLICUDateFormat::format(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    return formatUDate(double(date.toMSecsSinceEpoch()));
}

QString VLICUDateFormat::formatUDate(double udate) const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    icu::UnicodeString text;
    d->format->format(udate, text);
    return VLFromICUString(text);
}

std::optional<double> VLICUDateFormat::parseUDate(const QString &text, int *consumed) const
{
    if (!isValid() || text.isEmpty())
        return std::nullopt;
    std::lock_guard lock(d->mutex);
    icu::ParsePosition position(0);
    const UDate udate = d->format->parse(VLToICUString(text), position);
    if (position.getErrorIndex() >= 0 || position.getIndex() == 0)
        return std::nullopt;
    if (consumed)
        *consumed = position.getIndex();
    else if (position.getIndex() < trailingSpaceEnd(text))
        return std::nullopt;
    return udate;
}

std::optional<QDateTime> VLICUDateFormat::parse(const QString &text, int *consumed) const
{
    const std::optional<double> udate = parseUDate(text, consumed);
    if (!udate)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(*udate), Qt::UTC);
}

QString VLICUDateFormat::amSymbol() const
{
    return isValid() ? d->amPmSymbol(0) : QString();
}

QString VLICUDateFormat::pmSymbol() const
{
    return isValid() ? d->amPmSymbol(1) : QString();
}

namespace
{

icu::DateFormatSymbols::DtWidthType icuWidth(VLICUDateFormat::NameWidth width)
{
    switch (width) {
    case VLICUDateFormat::AbbreviatedNames:
        return icu::DateFormatSymbols::ABBREVIATED;
    case VLICUDateFormat::NarrowNames:
        return icu::DateFormatSymbols::NARROW;
    case VLICUDateFormat::WideNames:
        break;
    }
    return icu::DateFormatSymbols::WIDE;
}

QStringList namesFrom(const icu::UnicodeString *names, int32_t count, int32_t first)
{
    QStringList list;
    for (int32_t i = first; i < count; ++i)
        list.append(VLFromICUString(names[i]));
    return list;
}

icu::DateFormatSymbols::DtContextType icuContext(bool standAlone)
{
    return standAlone ? icu::DateFormatSymbols::STANDALONE : icu::DateFormatSymbols::FORMAT;
}

} // namespace

QStringList VLICUDateFormat::monthNames(NameWidth width, bool standAlone) const
{
    if (!isValid())
        return QStringList();
    std::lock_guard lock(d->mutex);
    int32_t count = 0;
    const icu::UnicodeString *names
        = d->format->getDateFormatSymbols()->getMonths(count, icuContext(standAlone), icuWidth(width));
    // The Gregorian calendar lists a thirteenth, empty month for calendars that have one.
    return namesFrom(names, std::min<int32_t>(count, 12), 0);
}

QStringList VLICUDateFormat::weekdayNames(NameWidth width, bool standAlone) const
{
    if (!isValid())
        return QStringList();
    std::lock_guard lock(d->mutex);
    int32_t count = 0;
    // Index 0 of ICU's weekday list is empty; 1 is Sunday.
    const icu::UnicodeString *names
        = d->format->getDateFormatSymbols()->getWeekdays(count, icuContext(standAlone), icuWidth(width));
    return namesFrom(names, count, 1);
}

QStringList VLICUDateFormat::quarterNames(NameWidth width) const
{
    if (!isValid())
        return QStringList();
    std::lock_guard lock(d->mutex);
    int32_t count = 0;
    const icu::UnicodeString *names
        = d->format->getDateFormatSymbols()->getQuarters(count, icu::DateFormatSymbols::FORMAT, icuWidth(width));
    return namesFrom(names, count, 0);
}

QString VLICUDateFormat::patternForStyles(Style dateStyle, Style timeStyle, const QString &localeId)
{
    return VLICUDateFormat(dateStyle, timeStyle, localeId).pattern();
}

QString VLICUDateFormat::patternForSkeleton(const QString &skeleton, const QString &localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(gregorianLocale(localeId), status));
    if (U_FAILURE(status) || !generator)
        return skeleton;
    const icu::UnicodeString pattern = generator->getBestPattern(VLToICUString(skeleton), status);
    return U_SUCCESS(status) && !pattern.isEmpty() ? VLFromICUString(pattern) : skeleton;
}

int VLICUDateFormat::localeFirstWeekday(const QString &localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(gregorianLocale(localeId), status));
    if (U_FAILURE(status) || !calendar)
        return 1;
    const int weekday = calendar->getFirstDayOfWeek(status);
    return U_SUCCESS(status) ? weekday : 1;
}

int VLICUDateFormat::localeMinimalDaysInFirstWeek(const QString &localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(gregorianLocale(localeId), status));
    if (U_FAILURE(status) || !calendar)
        return 1;
    return calendar->getMinimalDaysInFirstWeek();
}

QString VLICUDateFormat::currentLocaleId()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("en_US_POSIX");
    return locale.name();
}
