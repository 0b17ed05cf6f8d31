#include "VLICalRule.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace
{

const char *const icalRuleWeekdayCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

// Whole numbers of a list value within [low, high], zero excluded.
QList<int> icalRuleNumbers(const QString &value, int low, int high)
{
    QList<int> numbers;
    for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (ok && number != 0 && number >= low && number <= high)
            numbers.append(number);
    }
    return numbers;
}

void icalRuleSortUnique(QList<VLDateTime> &days)
{
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
}

// The day of a month that is the ordinal-th of its weekday (from the end
// when negative); 0 when the month has no such day.
qint64 icalRuleNthWeekday(qint64 firstWeekday, qint64 daysInPeriod, int weekday, qint64 ordinal)
{
    const qint64 first = 1 + (weekday - firstWeekday + 7) % 7;
    qint64 day;
    if (ordinal > 0) {
        day = first + 7 * (ordinal - 1);
    } else {
        const qint64 last = first + 7 * ((daysInPeriod - first) / 7);
        day = last + 7 * (ordinal + 1);
    }
    return day >= 1 && day <= daysInPeriod ? day : 0;
}

// A vCalendar 1.0 rule ("D2 #10", "W1 MO TH 20241231T000000Z",
// "MP1 1+ MO 1- FR #0", "MD1 1 15 1- #5", "YM1 6 7 #3", "YD1 #0") as the
// iCalendar rule of the same dates; empty for a text of neither kind. The
// duration is "#n" occurrences (#0 for ever) or an end date, two
// occurrences when neither is given. Days of the year (YD) are not read: the
// rule repeats the event's own day. Of rules written one after the other
// only the first counts.
QString icalRuleFromVCalendar(const QString &text)
{
    static const QRegularExpression head(QStringLiteral("^(D|W|MP|MD|YM|YD)(\\d{1,6})$"));
    static const QRegularExpression ordinalForm(QStringLiteral("^(\\d{1,2})([+-])$"));
    static const QRegularExpression dayNumberForm(QStringLiteral("^(\\d{1,2})([+-]?)$"));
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
        } else if (kind == QLatin1String("MD") && word == QLatin1String("LD")) {
            numbers.append(QStringLiteral("-1"));
        } else if (kind == QLatin1String("MD") && (match = dayNumberForm.match(word)).hasMatch()) {
            numbers.append((match.captured(2) == QLatin1String("-") ? QStringLiteral("-") : QString()) + match.captured(1));
        } else if (kind == QLatin1String("YM") && (match = dayNumberForm.match(word)).hasMatch()
            && match.captured(2).isEmpty()) {
            numbers.append(match.captured(1));
        }
    }
    if (!days.isEmpty())
        parts.append(QStringLiteral("BYDAY=") + days.join(QLatin1Char(',')));
    if (!numbers.isEmpty())
        parts.append((kind == QLatin1String("MD") ? QStringLiteral("BYMONTHDAY=") : QStringLiteral("BYMONTH="))
            + numbers.join(QLatin1Char(',')));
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

VLDateTime VLICalRule::dateFromICalString(const QString &text, bool *dateOnly)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:T(\\d{2})(\\d{2})(\\d{2})?Z?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return nullDate;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const bool hasTime = match.hasCaptured(4);
    const int hour = hasTime ? match.captured(4).toInt() : 0;
    const int minute = hasTime ? match.captured(5).toInt() : 0;
    if (year < 1 || year > 5000 || month < 1 || month > 12 || day < 1 || day > numberOfDaysInMonth2(year, month)
        || hour > 23 || minute > 59)
        return nullDate;
    if (dateOnly)
        *dateOnly = !hasTime;
    return makeDate(year, month, day) + hour * 60 + minute;
}

bool VLICalRule::setRuleString(const QString &text)
{
    static const QRegularExpression dayItem(
        QStringLiteral("^([+-]?\\d{1,3})?(MO|TU|WE|TH|FR|SA|SU)$"), QRegularExpression::CaseInsensitiveOption);
    m_ruleString = text;
    m_valid = false;
    const QString vCalendarRule = text.contains(QLatin1Char('=')) ? QString() : icalRuleFromVCalendar(text);
    const QString &parts = vCalendarRule.isEmpty() ? text : vCalendarRule;
    for (const QString &part : parts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = part.left(equals).trimmed().toUpper();
        const QString value = part.mid(equals + 1).trimmed().toUpper();
        bool ok = false;
        if (name == QLatin1String("FREQ")) {
            static const char *const names[] = { "DAILY", "WEEKLY", "MONTHLY", "YEARLY" };
            for (int index = 0; index < 4; ++index) {
                if (value == QLatin1String(names[index])) {
                    frequenz = index + 1;
                    m_valid = true;
                }
            }
        } else if (name == QLatin1String("INTERVAL")) {
            const qint64 interval = value.toLongLong(&ok);
            // A vast interval ends the expansion after the first period.
            intervall = ok && interval > 0 ? std::min<qint64>(interval, 1000000) : 1;
        } else if (name == QLatin1String("COUNT")) {
            const qint64 number = value.toLongLong(&ok);
            count = ok ? std::max<qint64>(number, 1) : -1;
        } else if (name == QLatin1String("UNTIL")) {
            bool dateOnly = false;
            untilDate = dateFromICalString(value, &dateOnly);
            if (dateOnly && isDate(untilDate))
                untilDate += VLMinutesPerDay - 1;
        } else if (name == QLatin1String("BYDAY")) {
            byDay.clear();
            for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch match = dayItem.match(item.trimmed());
                if (!match.hasMatch())
                    continue;
                const qint64 ordinal = match.captured(1).toLongLong();
                if (ordinal < -53 || ordinal > 53)
                    continue;
                byDay.append({ ordinal, weekDayFromString(match.captured(2)) });
            }
        } else if (name == QLatin1String("BYMONTH")) {
            byMonth = icalRuleNumbers(value, 1, 12);
            std::sort(byMonth.begin(), byMonth.end());
        } else if (name == QLatin1String("BYMONTHDAY")) {
            byMonthDay = icalRuleNumbers(value, -31, 31);
        } else if (name == QLatin1String("BYSETPOS")) {
            bySetPos = icalRuleNumbers(value, -366, 366);
        } else if (name == QLatin1String("WKST")) {
            weekStart = weekDayFromString(value);
        }
    }
    return m_valid;
}

QList<VLDateTime> VLICalRule::daysOfMonth(qint64 year, qint64 month, qint64 startDay) const
{
    QList<VLDateTime> days;
    const qint64 length = numberOfDaysInMonth2(year, month);
    const VLDateTime first = makeDate(year, month, 1);
    const qint64 firstWeekday = gerDayOfWeek(first);
    auto weekdayListed = [&](qint64 day) {
        const int weekday = int(gerDayOfWeek(first + (day - 1) * VLMinutesPerDay));
        return std::any_of(byDay.begin(), byDay.end(), [weekday](const WeekdayItem &item) { return item.weekday == weekday; });
    };
    if (!byMonthDay.isEmpty()) {
        for (int listed : byMonthDay) {
            const qint64 day = listed > 0 ? listed : length + 1 + listed;
            if (day >= 1 && day <= length && (byDay.isEmpty() || weekdayListed(day)))
                days.append(first + (day - 1) * VLMinutesPerDay);
        }
    } else if (!byDay.isEmpty()) {
        for (const WeekdayItem &item : byDay) {
            if (item.ordinal != 0) {
                if (const qint64 day = icalRuleNthWeekday(firstWeekday, length, item.weekday, item.ordinal))
                    days.append(first + (day - 1) * VLMinutesPerDay);
                continue;
            }
            for (qint64 day = icalRuleNthWeekday(firstWeekday, length, item.weekday, 1); day <= length; day += 7)
                days.append(first + (day - 1) * VLMinutesPerDay);
        }
    } else if (startDay <= length) {
        days.append(first + (startDay - 1) * VLMinutesPerDay);
    }
    icalRuleSortUnique(days);
    return days;
}

QList<VLDateTime> VLICalRule::periodDays(qint64 period, VLDateTime startDay, VLDateTime *periodStart) const
{
    qint64 year = 0, month = 0, day = 0;
    ymdFromDate(startDay, &year, &month, &day);
    const qint64 step = period * intervall;
    QList<VLDateTime> days;
    *periodStart = lastDate;
    auto monthListed = [this](VLDateTime date) { return byMonth.isEmpty() || byMonth.contains(int(monthOfYear(date))); };
    switch (frequenz) {
    case Daily: {
        const VLDateTime date = startDay + step * VLMinutesPerDay;
        if (yearOfYear(date) > 5000)
            return days;
        *periodStart = date;
        const int weekday = int(gerDayOfWeek(date));
        const qint64 length = numberOfDaysInMonth(date);
        const qint64 dom = dayOfMonth(date);
        const bool dayListed = byDay.isEmpty()
            || std::any_of(byDay.begin(), byDay.end(), [weekday](const WeekdayItem &item) { return item.weekday == weekday; });
        const bool monthDayListed = byMonthDay.isEmpty()
            || std::any_of(byMonthDay.begin(), byMonthDay.end(),
                [&](int listed) { return (listed > 0 ? listed : length + 1 + listed) == dom; });
        if (dayListed && monthDayListed && monthListed(date))
            days.append(date);
        break;
    }
    case Weekly: {
        const VLDateTime weekBegin
            = startDay - ((gerDayOfWeek(startDay) - weekStart + 7) % 7) * VLMinutesPerDay + step * VLMinutesPerWeek;
        if (yearOfYear(weekBegin) > 5000)
            return days;
        *periodStart = weekBegin;
        auto add = [&](int weekday) {
            const VLDateTime date = weekBegin + ((weekday - weekStart + 7) % 7) * VLMinutesPerDay;
            if (monthListed(date))
                days.append(date);
        };
        if (byDay.isEmpty()) {
            add(int(gerDayOfWeek(startDay)));
        } else {
            for (const WeekdayItem &item : byDay)
                add(item.weekday);
        }
        break;
    }
    case Monthly: {
        const qint64 index = year * 12 + (month - 1) + step;
        const qint64 targetYear = index / 12;
        const qint64 targetMonth = index % 12 + 1;
        if (targetYear > 5000)
            return days;
        *periodStart = makeDate(targetYear, targetMonth, 1);
        if (byMonth.isEmpty() || byMonth.contains(int(targetMonth)))
            days = daysOfMonth(targetYear, targetMonth, day);
        break;
    }
    case Yearly: {
        const qint64 targetYear = year + step;
        if (targetYear > 5000)
            return days;
        *periodStart = makeDate(targetYear, 1, 1);
        if (byMonth.isEmpty() && !byDay.isEmpty() && byMonthDay.isEmpty()) {
            // Weekdays of the whole year, their ordinals counted in it.
            const qint64 length = isLeapYear(targetYear) ? 366 : 365;
            const qint64 firstWeekday = gerDayOfWeek(*periodStart);
            for (const WeekdayItem &item : byDay) {
                if (item.ordinal != 0) {
                    if (const qint64 nth = icalRuleNthWeekday(firstWeekday, length, item.weekday, item.ordinal))
                        days.append(*periodStart + (nth - 1) * VLMinutesPerDay);
                    continue;
                }
                for (qint64 nth = icalRuleNthWeekday(firstWeekday, length, item.weekday, 1); nth <= length; nth += 7)
                    days.append(*periodStart + (nth - 1) * VLMinutesPerDay);
            }
        } else {
            QList<int> months = byMonth;
            if (months.isEmpty() && !byMonthDay.isEmpty())
                months = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
            else if (months.isEmpty())
                months = { int(month) };
            for (int listed : months)
                days.append(daysOfMonth(targetYear, listed, day));
        }
        break;
    }
    default:
        return days;
    }
    icalRuleSortUnique(days);
    return selectSetPositions(days);
}

QList<VLDateTime> VLICalRule::selectSetPositions(const QList<VLDateTime> &days) const
{
    if (bySetPos.isEmpty())
        return days;
    QList<VLDateTime> chosen;
    const qsizetype size = days.size();
    for (int position : bySetPos) {
        const qsizetype index = position > 0 ? position - 1 : size + position;
        if (index >= 0 && index < size)
            chosen.append(days.at(index));
    }
    icalRuleSortUnique(chosen);
    return chosen;
}

QList<VLDateTime> VLICalRule::occurrences(VLDateTime start, VLDateTime last, qint64 limit) const
{
    QList<VLDateTime> dates;
    if (!isDate(start) || limit < 1)
        return dates;
    dates.append(start);
    if (!m_valid)
        return dates;
    const qint64 wanted = count > 0 ? std::min(count, limit) : limit;
    const VLDateTime end = isDate(untilDate) ? std::min(last, untilDate) : last;
    const qint64 timeOfDay = minutesSinceMidnight(start);
    const VLDateTime startDay = stripTime(start);
    for (qint64 period = 0; period < VLICalMaxPeriods && dates.size() < wanted; ++period) {
        VLDateTime periodStart = lastDate;
        const QList<VLDateTime> days = periodDays(period, startDay, &periodStart);
        if (periodStart == lastDate || periodStart > end)
            break;
        for (VLDateTime day : days) {
            const VLDateTime date = day + timeOfDay;
            if (date <= start)
                continue;
            if (date > end)
                return dates;
            dates.append(date);
            if (dates.size() >= wanted)
                break;
        }
    }
    return dates;
}
