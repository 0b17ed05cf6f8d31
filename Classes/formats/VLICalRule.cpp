#include "VLICalRule.h"

#include "VLICalTimeZone.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace
{

const char *const icalRuleWeekdayCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

// Whole numbers of a list value within [low, high], zero excluded unless
// allowed; false when an item is no such number.
bool icalRuleNumbers(const QString &value, int low, int high, QList<int> *numbers, bool zeroAllowed = false)
{
    numbers->clear();
    bool all = true;
    for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (ok && (number != 0 || zeroAllowed) && number >= low && number <= high)
            numbers->append(number);
        else
            all = false;
    }
    std::sort(numbers->begin(), numbers->end());
    numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
    return all;
}

// What the expansion needs to know of one day.
struct IcalRuleDay {
    VLDateTime date = 0;
    qint64 year = 0, month = 0, dom = 0, yday = 0;
    int weekday = 0;
    qint64 monthLength = 0, yearLength = 0;

    explicit IcalRuleDay(VLDateTime day)
        : date(day)
    {
        ymdFromDate(day, &year, &month, &dom);
        yday = dayOfYear(day);
        weekday = int(gerDayOfWeek(day));
        monthLength = numberOfDaysInMonth2(year, month);
        yearLength = isLeapYear(year) ? 366 : 365;
    }
    void advance()
    {
        date += VLMinutesPerDay;
        weekday = (weekday + 1) % 7;
        ++yday;
        if (++dom <= monthLength)
            return;
        dom = 1;
        if (++month > 12) {
            month = 1;
            ++year;
            yday = 1;
            yearLength = isLeapYear(year) ? 366 : 365;
        }
        monthLength = numberOfDaysInMonth2(year, month);
    }
};

// The week of a day, counted in weeks that begin on weekStart; week 1 is the
// first with at least four days in its year, to which weekYear is set.
qint64 icalRuleWeekNumber(VLDateTime day, int weekStart, qint64 *weekYear)
{
    const qint64 index = (gerDayOfWeek(day) - weekStart + 7) % 7;
    const VLDateTime fourth = day + (3 - index) * VLMinutesPerDay;
    *weekYear = yearOfYear(fourth);
    return (dayOfYear(fourth) - 1) / 7 + 1;
}

qint64 icalRuleWeeksInYear(qint64 year, int weekStart)
{
    qint64 weekYear = 0;
    const VLDateTime last = makeDate(year, 12, 31);
    const qint64 number = icalRuleWeekNumber(last, weekStart, &weekYear);
    return weekYear == year ? number : icalRuleWeekNumber(last - 7 * VLMinutesPerDay, weekStart, &weekYear);
}

// The rule with the parts it leaves out filled in from its start, as one
// expansion uses it.
struct IcalRuleExpansion {
    const VLICalRule &rule;
    QList<int> months, monthDays;
    bool plainWeekday[7] = {};
    bool weekdays = false;
    QList<VLICalRule::WeekdayItem> ordinals;
    bool ordinalsInYear = false;
    QList<int> hours, minutes;
    qint64 easterYear = 0;
    VLDateTime easter = nullDate;

    IcalRuleExpansion(const VLICalRule &r, VLDateTime start)
        : rule(r)
        , months(r.byMonth)
        , monthDays(r.byMonthDay)
        , hours(r.byHour)
        , minutes(r.byMinute)
    {
        const IcalRuleDay first(stripTime(start));
        const bool subDaily = r.frequenz == VLICalRule::Hourly || r.frequenz == VLICalRule::Minutely;
        if (r.byWeekNo.isEmpty() && r.byYearDay.isEmpty() && r.byMonthDay.isEmpty() && r.byDay.isEmpty()
            && r.byEaster.isEmpty()) {
            if (r.frequenz == VLICalRule::Yearly) {
                if (months.isEmpty())
                    months = { int(first.month) };
                monthDays = { int(first.dom) };
            } else if (r.frequenz == VLICalRule::Monthly) {
                monthDays = { int(first.dom) };
            } else if (r.frequenz == VLICalRule::Weekly) {
                plainWeekday[first.weekday] = weekdays = true;
            }
        }
        // Ordinals count in the month or the year of a monthly or yearly
        // rule; other rules take every such weekday.
        const bool counted = r.frequenz == VLICalRule::Monthly || r.frequenz == VLICalRule::Yearly;
        for (const VLICalRule::WeekdayItem &item : r.byDay) {
            weekdays = true;
            if (item.ordinal == 0 || !counted)
                plainWeekday[item.weekday] = true;
            else
                ordinals.append(item);
        }
        ordinalsInYear = r.frequenz == VLICalRule::Yearly && r.byMonth.isEmpty();
        const qint64 minuteOfDay = minutesSinceMidnight(start);
        if (hours.isEmpty() && !subDaily)
            hours = { int(minuteOfDay / 60) };
        if (minutes.isEmpty() && r.frequenz != VLICalRule::Minutely)
            minutes = { int(minuteOfDay % 60) };
    }

    bool takesDay(const IcalRuleDay &day)
    {
        if (!months.isEmpty() && !months.contains(int(day.month)))
            return false;
        if (!rule.byWeekNo.isEmpty()) {
            qint64 weekYear = 0;
            const qint64 week = icalRuleWeekNumber(day.date, rule.weekStart, &weekYear);
            if (!rule.byWeekNo.contains(int(week))
                && !rule.byWeekNo.contains(int(week - icalRuleWeeksInYear(weekYear, rule.weekStart) - 1)))
                return false;
        }
        if (weekdays && !plainWeekday[day.weekday]) {
            const qint64 index = ordinalsInYear ? day.yday : day.dom;
            const qint64 length = ordinalsInYear ? day.yearLength : day.monthLength;
            const qint64 fromStart = (index - 1) / 7 + 1;
            const qint64 fromEnd = -((length - index) / 7 + 1);
            if (std::none_of(ordinals.begin(), ordinals.end(), [&](const VLICalRule::WeekdayItem &item) {
                    return item.weekday == day.weekday && (item.ordinal == fromStart || item.ordinal == fromEnd);
                }))
                return false;
        }
        if (!rule.byEaster.isEmpty()) {
            if (easterYear != day.year || !isDate(easter)) {
                easterYear = day.year;
                easter = VLICalRule::easterSunday(day.year);
            }
            if (!rule.byEaster.contains(int((day.date - easter) / VLMinutesPerDay)))
                return false;
        }
        if (!monthDays.isEmpty() && !monthDays.contains(int(day.dom))
            && !monthDays.contains(int(day.dom - day.monthLength - 1)))
            return false;
        if (!rule.byYearDay.isEmpty() && !rule.byYearDay.contains(int(day.yday))
            && !rule.byYearDay.contains(int(day.yday - day.yearLength - 1)))
            return false;
        return true;
    }

    // The candidates of one period, in order, less those BYSETPOS leaves.
    QList<VLDateTime> selected(QList<VLDateTime> &candidates) const
    {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        if (rule.bySetPos.isEmpty())
            return candidates;
        QList<VLDateTime> chosen;
        const qsizetype size = candidates.size();
        for (int position : rule.bySetPos) {
            const qsizetype index = position > 0 ? position - 1 : size + position;
            if (index >= 0 && index < size)
                chosen.append(candidates.at(index));
        }
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        return chosen;
    }
};

// A vCalendar 1.0 rule ("D2 #10", "W1 MO TH 20241231T000000Z",
// "MP1 1+ MO 1- FR #0", "MD1 1 15 1- #5", "YM1 6 7 #3", "YD1 #0") as the
// iCalendar rule of the same dates; empty for a text of neither kind. The
// duration is "#n" occurrences (#0 for ever) or an end date, two
// occurrences when neither is given. Days of the month and of the year count
// from the end with a "-" ("1-", or LD: the last). Of rules written one after
// the other only the first counts.
QString icalRuleFromVCalendar(const QString &text)
{
    static const QRegularExpression head(QStringLiteral("^(D|W|MP|MD|YM|YD)(\\d{1,6})$"));
    static const QRegularExpression ordinalForm(QStringLiteral("^(\\d{1,2})([+-])$"));
    static const QRegularExpression dayNumberForm(QStringLiteral("^(\\d{1,2})([+-]?)$"));
    static const QRegularExpression yearDayForm(QStringLiteral("^(\\d{1,3})([+-]?)$"));
    static const QRegularExpression endForm(QStringLiteral("^\\d{8}(T\\d{4,6}Z?)?$"));
    const QStringList words = text.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QRegularExpressionMatch rule = words.isEmpty() ? QRegularExpressionMatch() : head.match(words.first());
    if (!rule.hasMatch())
        return QString();
    const QString kind = rule.captured(1);
    const char *frequency = kind == QLatin1String("D") ? "DAILY"
        : kind == QLatin1String("W")                   ? "WEEKLY"
        : kind.startsWith(QLatin1Char('M'))            ? "MONTHLY"
                                                       : "YEARLY";
    QStringList parts { QStringLiteral("FREQ=") + QLatin1String(frequency),
        QStringLiteral("INTERVAL=") + rule.captured(2) };
    QStringList days, numbers;
    QString ordinal;
    QString end = QStringLiteral("COUNT=2");
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words.at(i);
        QRegularExpressionMatch match;
        if (word.startsWith(QLatin1Char('#'))) {
            end = word == QLatin1String("#0") ? QString() : QStringLiteral("COUNT=") + word.mid(1);
            break;
        }
        if (endForm.match(word).hasMatch()) {
            end = QStringLiteral("UNTIL=") + word;
            break;
        }
        if (head.match(word).hasMatch())
            break;
        const auto weekday = std::find_if(std::begin(icalRuleWeekdayCodes), std::end(icalRuleWeekdayCodes),
            [&word](const char *code) { return word == QLatin1String(code); });
        if (weekday != std::end(icalRuleWeekdayCodes) && (kind == QLatin1String("W") || kind == QLatin1String("MP"))) {
            days.append(ordinal + word);
        } else if (kind == QLatin1String("MP") && (match = ordinalForm.match(word)).hasMatch()) {
            ordinal = (match.captured(2) == QLatin1String("-") ? QStringLiteral("-") : QString()) + match.captured(1);
        } else if ((kind == QLatin1String("MD") || kind == QLatin1String("YD")) && word == QLatin1String("LD")) {
            numbers.append(QStringLiteral("-1"));
        } else if ((kind == QLatin1String("MD") && (match = dayNumberForm.match(word)).hasMatch())
            || (kind == QLatin1String("YD") && (match = yearDayForm.match(word)).hasMatch())) {
            numbers.append((match.captured(2) == QLatin1String("-") ? QStringLiteral("-") : QString()) + match.captured(1));
        } else if (kind == QLatin1String("YM") && (match = dayNumberForm.match(word)).hasMatch()
            && match.captured(2).isEmpty()) {
            numbers.append(match.captured(1));
        }
    }
    if (!days.isEmpty())
        parts.append(QStringLiteral("BYDAY=") + days.join(QLatin1Char(',')));
    if (!numbers.isEmpty()) {
        parts.append((kind == QLatin1String("MD") ? QStringLiteral("BYMONTHDAY=")
                         : kind == QLatin1String("YD") ? QStringLiteral("BYYEARDAY=")
                                                       : QStringLiteral("BYMONTH="))
            + numbers.join(QLatin1Char(',')));
    }
    if (!end.isEmpty())
        parts.append(end);
    return parts.join(QLatin1Char(';'));
}

} // namespace

int VLICalRule::weekDayFromString(const QString &text)
{
    for (int weekday = 0; weekday < 7; ++weekday) {
        if (text.contains(QLatin1String(icalRuleWeekdayCodes[weekday]), Qt::CaseInsensitive))
            return weekday;
    }
    return 0;
}

VLDateTime VLICalRule::dateFromICalString(const QString &text, bool *dateOnly, bool *utc)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:T(\\d{2})(\\d{2})(\\d{2})?(Z)?)?$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return nullDate;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const bool hasTime = match.hasCaptured(4);
    const int hour = hasTime ? match.captured(4).toInt() : 0;
    const int minute = hasTime ? match.captured(5).toInt() : 0;
    // 60 seconds: a leap second.
    if (year < 1 || year > 5000 || month < 1 || month > 12 || day < 1 || day > numberOfDaysInMonth2(year, month)
        || hour > 23 || minute > 59 || (match.hasCaptured(6) && match.captured(6).toInt() > 60))
        return nullDate;
    if (dateOnly)
        *dateOnly = !hasTime;
    if (utc)
        *utc = match.hasCaptured(7);
    return makeDate(year, month, day) + hour * 60 + minute;
}

VLDateTime VLICalRule::easterSunday(qint64 year)
{
    const qint64 a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const qint64 f = (b + 8) / 25, g = (b - f + 1) / 3;
    const qint64 h = (19 * a + b - d - g + 15) % 30;
    const qint64 i = c / 4, k = c % 4;
    const qint64 l = (32 + 2 * e + 2 * i - h - k) % 7;
    const qint64 m = (a + 11 * h + 22 * l) / 451;
    const qint64 month = (h + l - 7 * m + 114) / 31;
    const qint64 day = (h + l - 7 * m + 114) % 31 + 1;
    return makeDate(year, month, day);
}

bool VLICalRule::setRuleString(const QString &text)
{
    static const QRegularExpression dayItem(
        QStringLiteral("^([+-]?\\d{1,3})?(MO|TU|WE|TH|FR|SA|SU)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression farDate(QStringLiteral("^\\d{8}(T\\d{6}Z?)?$"));
    m_ruleString = text;
    m_valid = false;
    m_unreadParts.clear();
    m_invalidParts.clear();
    bool secondly = false;
    const QString vCalendarRule = text.contains(QLatin1Char('=')) ? QString() : icalRuleFromVCalendar(text);
    const QString &parts = vCalendarRule.isEmpty() ? text : vCalendarRule;
    for (const QString &part : parts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0) {
            m_unreadParts.append(part);
            continue;
        }
        const QString name = part.left(equals).trimmed().toUpper();
        const QString value = part.mid(equals + 1).trimmed().toUpper();
        // ok: the value is what the part allows; followed: the expansion
        // follows it (a known part with a wrong value spoils the rule, one
        // it does not follow is passed over).
        bool ok = true;
        bool followed = true;
        if (name == QLatin1String("FREQ")) {
            static const char *const names[] = { "DAILY", "WEEKLY", "MONTHLY", "YEARLY", "HOURLY", "MINUTELY" };
            secondly = value == QLatin1String("SECONDLY");
            for (int index = 0; index < 6; ++index) {
                if (value == QLatin1String(names[index])) {
                    frequenz = index + 1;
                    m_valid = true;
                }
            }
            ok = m_valid || secondly;
        } else if (name == QLatin1String("INTERVAL")) {
            const qint64 interval = value.toLongLong(&ok);
            // A vast interval ends the expansion after the first period.
            intervall = ok && interval > 0 ? std::min<qint64>(interval, 1000000) : 1;
        } else if (name == QLatin1String("COUNT")) {
            const qint64 number = value.toLongLong(&ok);
            count = ok ? std::max<qint64>(number, 1) : -1;
        } else if (name == QLatin1String("UNTIL")) {
            bool dateOnly = false;
            untilDate = dateFromICalString(value, &dateOnly, &untilIsUtc);
            // An end past the years a plan holds is no end for it.
            ok = isDate(untilDate) || (farDate.match(value).hasMatch() && value.left(4).toInt() > 5000);
            if (dateOnly && isDate(untilDate))
                untilDate += VLMinutesPerDay - 1;
        } else if (name == QLatin1String("BYDAY")) {
            byDay.clear();
            for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // An ordinal counts from 1 (or -1) to 53; a number alone is
                // no day.
                const QRegularExpressionMatch match = dayItem.match(item.trimmed());
                const qint64 ordinal = match.captured(1).toLongLong();
                if (!match.hasMatch() || ordinal < -53 || ordinal > 53 || (match.hasCaptured(1) && ordinal == 0)) {
                    ok = false;
                    continue;
                }
                byDay.append({ ordinal, weekDayFromString(match.captured(2)) });
            }
        } else if (name == QLatin1String("BYMONTH")) {
            ok = icalRuleNumbers(value, 1, 12, &byMonth);
        } else if (name == QLatin1String("BYMONTHDAY")) {
            ok = icalRuleNumbers(value, -31, 31, &byMonthDay);
        } else if (name == QLatin1String("BYYEARDAY")) {
            ok = icalRuleNumbers(value, -366, 366, &byYearDay);
        } else if (name == QLatin1String("BYWEEKNO")) {
            ok = icalRuleNumbers(value, -53, 53, &byWeekNo);
        } else if (name == QLatin1String("BYHOUR")) {
            ok = icalRuleNumbers(value, 0, 23, &byHour, true);
        } else if (name == QLatin1String("BYMINUTE")) {
            ok = icalRuleNumbers(value, 0, 59, &byMinute, true);
        } else if (name == QLatin1String("BYEASTER")) {
            ok = icalRuleNumbers(value, -366, 366, &byEaster, true);
        } else if (name == QLatin1String("BYSETPOS")) {
            ok = icalRuleNumbers(value, -366, 366, &bySetPos);
        } else if (name == QLatin1String("WKST")) {
            const auto code = std::find_if(std::begin(icalRuleWeekdayCodes), std::end(icalRuleWeekdayCodes),
                [&value](const char *weekday) { return value == QLatin1String(weekday); });
            ok = code != std::end(icalRuleWeekdayCodes);
            weekStart = ok ? int(code - std::begin(icalRuleWeekdayCodes)) : 0;
        } else if (name == QLatin1String("BYSECOND")) {
            // Times are held to the minute: only the full minute is exact.
            QList<int> seconds;
            ok = icalRuleNumbers(value, 0, 60, &seconds, true);
            followed = seconds == QList<int> { 0 };
        } else {
            followed = false;
        }
        if (!ok)
            m_invalidParts.append(part);
        else if (!followed)
            m_unreadParts.append(part);
    }
    // Every so many whole minutes is a rule of minutes; finer ones are not
    // held by a plan.
    if (secondly && !m_valid && intervall % 60 == 0) {
        frequenz = Minutely;
        intervall /= 60;
        m_valid = true;
    }
    if (!m_invalidParts.isEmpty())
        m_valid = false;
    return m_valid;
}

QList<VLDateTime> VLICalRule::occurrences(VLDateTime start, VLDateTime last, qint64 limit, qint64 *steps) const
{
    QList<VLDateTime> dates;
    if (!isDate(start) || limit < 1)
        return dates;
    dates.append(start);
    if (!m_valid)
        return dates;
    const qint64 wanted = count > 0 ? std::min(count, limit) : limit;
    const VLDateTime beyond = makeDate(5001, 1, 1);
    const VLDateTime end = std::min(isDate(untilDate) ? std::min(last, untilDate) : last, beyond - 1);
    const qint64 budget = steps ? std::min(*steps, VLICalMaxSteps) : VLICalMaxSteps;
    qint64 spent = 0;
    IcalRuleExpansion expansion(*this, start);
    QList<int> times;
    for (int hour : std::as_const(expansion.hours)) {
        for (int minute : std::as_const(expansion.minutes))
            times.append(hour * 60 + minute);
    }
    const IcalRuleDay first(stripTime(start));
    QList<VLDateTime> candidates;
    // Takes the period's candidates that come after the start; false once
    // the expansion is complete.
    auto take = [&]() {
        for (VLDateTime date : expansion.selected(candidates)) {
            if (date <= start)
                continue;
            if (date > end)
                return false;
            dates.append(date);
            if (dates.size() >= wanted)
                return false;
        }
        return true;
    };

    if (frequenz == Hourly || frequenz == Minutely) {
        const qint64 step = intervall * (frequenz == Hourly ? 60 : 1);
        const VLDateTime base = frequenz == Hourly ? start - minutesSinceMidnight(start) % 60 : start;
        VLDateTime knownDay = nullDate;
        bool dayTaken = false;
        // The first period at or after a moment.
        auto periodAt = [&](VLDateTime moment) { return (moment - base + step - 1) / step; };
        for (qint64 period = 0; period < VLICalMaxPeriods && spent < budget; ++period) {
            ++spent;
            const VLDateTime moment = base + period * step;
            if (moment > end)
                break;
            const VLDateTime day = stripTime(moment);
            if (day != knownDay) {
                knownDay = day;
                dayTaken = expansion.takesDay(IcalRuleDay(day));
            }
            const qint64 minuteOfDay = moment - day;
            if (!dayTaken) {
                period = std::max(period, periodAt(day + VLMinutesPerDay) - 1);
                continue;
            }
            if (!expansion.hours.isEmpty() && !expansion.hours.contains(int(minuteOfDay / 60))) {
                period = std::max(period, periodAt(moment - minuteOfDay % 60 + 60) - 1);
                continue;
            }
            candidates.clear();
            if (frequenz == Hourly) {
                for (int minute : std::as_const(expansion.minutes))
                    candidates.append(moment - minuteOfDay % 60 + minute);
            } else if (expansion.minutes.isEmpty() || expansion.minutes.contains(int(minuteOfDay % 60))) {
                candidates.append(moment);
            }
            if (!take())
                break;
        }
    } else {
        const VLDateTime weekBegin
            = first.date - qint64((first.weekday - weekStart + 7) % 7) * VLMinutesPerDay;
        IcalRuleDay daily = first;
        for (qint64 period = 0; period < VLICalMaxPeriods && spent < budget; ++period) {
            VLDateTime periodStart = nullDate;
            qint64 length = 1;
            if (frequenz == Yearly) {
                const qint64 year = first.year + period * intervall;
                if (year > 5000)
                    break;
                periodStart = makeDate(year, 1, 1);
                length = isLeapYear(year) ? 366 : 365;
            } else if (frequenz == Monthly) {
                const qint64 index = first.year * 12 + first.month - 1 + period * intervall;
                if (index / 12 > 5000)
                    break;
                periodStart = makeDate(index / 12, index % 12 + 1, 1);
                length = numberOfDaysInMonth2(index / 12, index % 12 + 1);
            } else if (frequenz == Weekly) {
                periodStart = weekBegin + period * intervall * 7 * VLMinutesPerDay;
                length = 7;
            } else {
                periodStart = first.date + period * intervall * VLMinutesPerDay;
            }
            if (periodStart > end)
                break;
            candidates.clear();
            // A day's period follows the last one: step there rather than
            // work the date out afresh.
            if (frequenz == Daily && intervall <= 31 && period > 0) {
                for (qint64 step = 0; step < intervall; ++step)
                    daily.advance();
            } else {
                daily = IcalRuleDay(periodStart);
            }
            IcalRuleDay day = daily;
            for (qint64 index = 0; index < length; ++index, day.advance()) {
                ++spent;
                if (expansion.takesDay(day)) {
                    for (int time : std::as_const(times))
                        candidates.append(day.date + time);
                }
            }
            if (!take())
                break;
        }
    }
    if (steps)
        *steps -= std::min(spent, *steps);
    return dates;
}

void VLICalRule::setUntilZone(const VLICalZone &zone)
{
    if (!untilIsUtc || !isDate(untilDate))
        return;
    untilDate = zone.fromUtc(untilDate);
    untilIsUtc = false;
}
