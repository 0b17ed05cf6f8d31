#include "VLDateTexts.h"

#include "VLCommons.h"
#include "VLException.h"
#include "VLICUDateFormat.h"
#include "VLSharedCalendar.h"
#include "VLStringTables.h"

#include <QStringList>
#include <QVarLengthArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace
{

// The shared dictionary. It is built once on first use (call_once, so a
// document reader on a worker thread that gets there first is safe) and later
// replaced as a whole by an atomic swap; readers hold their snapshot for the
// length of a call.
std::atomic<std::shared_ptr<const QVariantMap>> s_formats;
std::once_flag s_formatsOnce;

std::shared_ptr<const QVariantMap> sharedFormats()
{
    std::call_once(s_formatsOnce, [] {
        if (!s_formats.load())
            s_formats.store(std::make_shared<const QVariantMap>(getStandardDateTimeFormats()));
    });
    return s_formats.load();
}

// Holds the shared snapshot alive while a caller without a dictionary of its
// own formats or parses.
class FormatsRef
{
public:
    explicit FormatsRef(const QVariantMap *formats)
        : m_formats(formats)
    {
        if (!m_formats) {
            m_shared = sharedFormats();
            m_formats = m_shared.get();
        }
    }
    const QVariantMap &operator*() const { return *m_formats; }
    const QVariantMap *operator->() const { return m_formats; }

private:
    const QVariantMap *m_formats;
    std::shared_ptr<const QVariantMap> m_shared;
};

// The value being written and the output buffer. The first 512 units live on
// the stack; only longer results touch the heap.
struct FormatState {
    QVarLengthArray<char16_t, 512> buffer;
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    qint64 hour = 0;
    qint64 minute = 0;
    qint64 second = 0;
    qint64 millisecond = 0;

    void append(QChar c) { buffer.append(c.unicode()); }
    void append(const QString &text) { buffer.append(reinterpret_cast<const char16_t *>(text.utf16()), text.size()); }
    // Zero-padded to width digits; with dropZero a value below 10 gets one digit.
    void appendNumber(qint64 value, int width, bool dropZero = false)
    {
        if (dropZero && value >= 0 && value < 10)
            width = 1;
        append(QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
    }
};

QString stringEntry(const QVariantMap &formats, const QString &key)
{
    return formats.value(key).toString();
}

QStringList listEntry(const QVariantMap &formats, const QString &key)
{
    return formats.value(key).toStringList();
}

qint64 clampedYear(qint64 year)
{
    return std::clamp<qint64>(year, 0, 9999);
}

qint64 dayOfYearOf(const FormatState &state)
{
    return daysSinceReference(state.year, state.month, state.day) - daysSinceReference(state.year, 1, 1) + 1;
}

qint64 weekdayOf(const FormatState &state)
{
    return dayOfWeek(makeDate(state.year, state.month, state.day));
}

void appendName(FormatState &state, const QStringList &names, qint64 index, qint64 fallback, int fallbackWidth)
{
    if (index >= 0 && index < names.size())
        state.append(names.at(index));
    else
        state.appendNumber(fallback, fallbackWidth);
}

// The 12-hour clock names midnight and noon 12.
qint64 twelveHour(qint64 hour)
{
    const qint64 h = hour % 12;
    return h == 0 ? 12 : h;
}

// The format a composite directive (%R %r %c %X %x) stands for; nothing for
// any other directive. Reading needs a format for %X and %x even when the
// dictionary has none, writing then writes nothing.
std::optional<QString> compositeFormat(QChar directive, const QVariantMap &formats, bool withDefaults)
{
    QString entry;
    switch (directive.unicode()) {
    case 'R':
        return QStringLiteral("%H:%m");
    case 'r':
        return QStringLiteral("%I:%m:%S %p");
    case 'c':
        return QStringLiteral("%X %x");
    case 'X':
        entry = stringEntry(formats, VLTimeFormatStringKey);
        return entry.isEmpty() && withDefaults ? QStringLiteral("%H-%m-%S") : entry;
    case 'x':
        entry = stringEntry(formats, VLShortDateFormatStringKey);
        return entry.isEmpty() && withDefaults ? QStringLiteral("%y-%M-%d") : entry;
    default:
        return std::nullopt;
    }
}

// Dictionary entries that name each other would never end; a few levels cover
// every real nesting (%c holds %X and %x).
constexpr int kMaxCompositeDepth = 8;

void formatInto(const QString &format, const QVariantMap &formats, FormatState &state, int depth = 0)
{
    const qsizetype length = format.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            state.append(c);
            continue;
        }
        if (++i >= length)
            break;
        bool dropZero = false;
        if (format.at(i) == QLatin1Char('1')) {
            dropZero = true;
            if (++i >= length)
                break;
        }
        if (const std::optional<QString> composite = compositeFormat(format.at(i), formats, false)) {
            if (depth < kMaxCompositeDepth)
                formatInto(*composite, formats, state, depth + 1);
            continue;
        }
        switch (format.at(i).unicode()) {
        case '%':
            state.append(QLatin1Char('%'));
            break;
        case 'Y':
            state.appendNumber(clampedYear(state.year), 4);
            break;
        case 'y':
            state.appendNumber(clampedYear(state.year) % 100, 2);
            break;
        case 'M':
            state.appendNumber(state.month, 2);
            break;
        case 'B':
            appendName(state, listEntry(formats, VLMonthNameArrayKey), state.month - 1, state.month, 2);
            break;
        case 'b':
            appendName(state, listEntry(formats, VLShortMonthNameArrayKey), state.month - 1, state.month, 2);
            break;
        case 'd':
        case 'e':
            state.appendNumber(state.day, 2);
            break;
        case 'j':
            state.appendNumber(dayOfYearOf(state), 3);
            break;
        case 'A':
            appendName(state, listEntry(formats, VLWeekDayNameArrayKey), weekdayOf(state), weekdayOf(state), 1);
            break;
        case 'a':
            appendName(state, listEntry(formats, VLShortWeekDayNameArrayKey), weekdayOf(state), weekdayOf(state), 1);
            break;
        case 'w':
            state.appendNumber(weekdayOf(state), 1);
            break;
        case 'H':
            state.appendNumber(state.hour, 2, dropZero);
            break;
        case 'I':
            state.appendNumber(twelveHour(state.hour), 2, dropZero);
            break;
        case 'm':
            state.appendNumber(state.minute, 2, dropZero);
            break;
        case 'S':
            state.appendNumber(state.second, 2, dropZero);
            break;
        case 'F':
            state.appendNumber(state.millisecond, 3);
            break;
        case 'p': {
            const bool pm = state.hour >= 12;
            QString designation = stringEntry(formats, pm ? VLPMDesignationKey : VLAMDesignationKey);
            if (designation.isEmpty())
                designation = pm ? QStringLiteral("pm") : QStringLiteral("am");
            state.append(designation);
            break;
        }
        default:
            break;
        }
    }
}

// Replaces the composite directives by what they stand for until none is left.
QString expandedFormat(const QString &format, const QVariantMap &formats)
{
    QString result = format;
    for (int round = 0; round < kMaxCompositeDepth; ++round) {
        QString next;
        bool replaced = false;
        for (qsizetype i = 0; i < result.size(); ++i) {
            const QChar c = result.at(i);
            if (c != QLatin1Char('%') || i + 1 >= result.size()) {
                next.append(c);
                continue;
            }
            const QChar directive = result.at(++i);
            if (const std::optional<QString> composite = compositeFormat(directive, formats, true)) {
                next.append(*composite);
                replaced = true;
            } else {
                next.append(c);
                next.append(directive);
            }
        }
        result = next;
        if (!replaced)
            break;
    }
    return result;
}

// Reads at most maxLength characters of digits into value; blanks before the
// first digit count toward the length. False when no digit was read (value 0).
bool readNumber(const QString &text, qsizetype &pos, int maxLength, qint64 &value)
{
    value = 0;
    bool haveDigit = false;
    for (int count = 0; count < maxLength && pos < text.size(); ++count) {
        const QChar c = text.at(pos);
        if (c.isSpace() && !haveDigit) {
            ++pos;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        haveDigit = true;
        ++pos;
    }
    return haveDigit;
}

QString readLetters(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && text.at(pos).isLetter())
        ++pos;
    return text.mid(start, pos - start);
}

// Three characters, the first upper-cased and the rest lower-cased.
QString readShortName(const QString &text, qsizetype &pos)
{
    QString name = text.mid(pos, 3);
    pos += name.size();
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void skipSpace(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

enum class Designation { None, AM, PM };

// The designation at pos, compared ignoring case; pos moves past it. Without
// designations in the dictionary the "am" and "pm" that formatting writes in
// their place are read.
Designation readDesignation(const QString &text, qsizetype &pos, const QVariantMap &formats)
{
    QString pm = stringEntry(formats, VLPMDesignationKey);
    QString am = stringEntry(formats, VLAMDesignationKey);
    if (pm.isEmpty())
        pm = QStringLiteral("pm");
    if (am.isEmpty())
        am = QStringLiteral("am");
    const auto matches = [&](const QString &designation) {
        return QStringView(text).mid(pos, designation.size()).compare(designation, Qt::CaseInsensitive) == 0;
    };
    // The longer first, in case one begins with the other.
    const bool pmFirst = pm.size() >= am.size();
    for (const bool tryPM : { pmFirst, !pmFirst }) {
        const QString &designation = tryPM ? pm : am;
        if (matches(designation)) {
            pos += designation.size();
            return tryPM ? Designation::PM : Designation::AM;
        }
    }
    return Designation::None;
}

// What a format read from a text. Fields the format does not name keep these
// start values.
struct TextFields {
    qint64 year = 1;
    qint64 month = 1;
    qint64 day = 1;
    qint64 hour = 0;
    qint64 minute = 0;
    Designation designation = Designation::None;
    bool twelveHourClock = false;
};

enum class ReadResult { Matched, Mismatch, UnsupportedDirective };

// The directives each reader understands.
constexpr QStringView kDateDirectives = u"deMjHImYySFBbAap%";
constexpr QStringView kTimeDirectives = u"HImSp%";

int numberWidth(QChar directive)
{
    if (directive == QLatin1Char('Y'))
        return 4;
    return directive == QLatin1Char('j') || directive == QLatin1Char('F') ? 3 : 2;
}

// The one reading of a text with a format, for dates and times alike. A blank
// in the format skips any blanks in the text. The text may end before the
// format does: the numbers still to come read as 0, so a date cut short is no
// date while a time without minutes is the full hour. Whatever the text does
// hold must match: a different literal, a number without digits, a month or
// weekday name or a designation that is none of the dictionary's, or text
// left after the format (blanks aside) is a mismatch.
ReadResult readText(const QString &text, const QString &format, const QVariantMap &formats, QStringView directives,
    TextFields &fields, QChar &unsupported)
{
    // A format the reader cannot follow is refused whatever the text.
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (format.at(i) != QLatin1Char('%'))
            continue;
        const QChar directive = format.at(++i);
        if (!directives.contains(directive)) {
            unsupported = directive;
            return ReadResult::UnsupportedDirective;
        }
    }

    qsizetype pos = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c.isSpace()) {
            skipSpace(text, pos);
            continue;
        }
        const bool isDirective = c == QLatin1Char('%');
        if (isDirective && ++i >= format.size())
            break;
        const QChar directive = isDirective ? format.at(i) : QChar();
        if (!isDirective || directive == QLatin1Char('%')) {
            if (pos >= text.size())
                continue;
            if (text.at(pos) != (isDirective ? QLatin1Char('%') : c))
                return ReadResult::Mismatch;
            ++pos;
            continue;
        }
        const bool atEnd = pos >= text.size();
        switch (directive.unicode()) {
        case 'B':
        case 'b': {
            const bool full = directive == QLatin1Char('B');
            const QString name = full ? readLetters(text, pos) : readShortName(text, pos);
            const qsizetype index
                = listEntry(formats, full ? VLMonthNameArrayKey : VLShortMonthNameArrayKey).indexOf(name);
            if (index < 0)
                return ReadResult::Mismatch;
            fields.month = index + 1;
            break;
        }
        case 'A':
        case 'a': {
            if (atEnd)
                break;
            const bool full = directive == QLatin1Char('A');
            const QString name = full ? readLetters(text, pos) : readShortName(text, pos);
            const QStringList names = listEntry(formats, full ? VLWeekDayNameArrayKey : VLShortWeekDayNameArrayKey);
            // The weekday is not used; without names any word passes.
            if (name.isEmpty() || (!names.isEmpty() && !names.contains(name, Qt::CaseInsensitive)))
                return ReadResult::Mismatch;
            break;
        }
        case 'p': {
            if (atEnd)
                break;
            fields.designation = readDesignation(text, pos, formats);
            if (fields.designation == Designation::None)
                return ReadResult::Mismatch;
            break;
        }
        default: {
            qint64 value = 0;
            if (!readNumber(text, pos, numberWidth(directive), value) && !atEnd)
                return ReadResult::Mismatch;
            // More digits than the number takes belong to it unless the
            // format goes straight on with another number ("%Y%M%d"):
            // "20245" is no year 2024 followed by something else.
            const bool numberFollows = i + 1 < format.size() && format.at(i + 1) == QLatin1Char('%');
            if (!numberFollows && pos < text.size() && text.at(pos).isDigit())
                return ReadResult::Mismatch;
            switch (directive.unicode()) {
            case 'd':
            case 'e':
            case 'j':
                fields.day = value;
                break;
            case 'M':
                fields.month = value;
                break;
            case 'I':
                fields.twelveHourClock = true;
                [[fallthrough]];
            case 'H':
                fields.hour = value;
                break;
            case 'm':
                fields.minute = value;
                break;
            case 'Y':
                fields.year = value;
                break;
            case 'y':
                fields.year = value < 70 ? value + 2000 : value + 1900;
                break;
            default: // %S and %F are read and not used.
                break;
            }
            break;
        }
        }
    }
    skipSpace(text, pos);
    return pos < text.size() ? ReadResult::Mismatch : ReadResult::Matched;
}

// The 12-hour clock: 12 AM is midnight, 12 PM noon; without a designation the
// hour is taken as written.
qint64 hourFrom12HourClock(qint64 hour, Designation designation)
{
    if (designation == Designation::PM && hour != 12)
        return hour + 12;
    if (designation == Designation::AM && hour == 12)
        return 0;
    return hour;
}

QString textEntry(const QString &key)
{
    return VLStringTables::localizedString(VLStandardStringTable, key);
}

void walkPattern(const QString &pattern, const std::function<void(QChar)> &onLetter, QString &separator)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (separator.isEmpty() && (c.isPunct() || c.isSpace())) {
            separator = c;
            continue;
        }
        onLetter(c);
    }
}

} // namespace

QString formatDateTime(VLDateTime date, const QString &format, const QVariantMap *formats)
{
    if (date == nullDate || date == lastDate)
        return QString();
    const FormatsRef dictionary(formats);
    const QString effectiveFormat = format.isNull() ? stringEntry(*dictionary, VLShortDateFormatStringKey) : format;
    if (effectiveFormat.isEmpty())
        return QString();

    FormatState state;
    ymdFromDate(date, &state.year, &state.month, &state.day);
    const qint64 minutes = minutesSinceMidnight(date);
    state.hour = minutes / 60;
    state.minute = minutes % 60;
    formatInto(effectiveFormat, *dictionary, state);
    return QString(reinterpret_cast<const QChar *>(state.buffer.constData()), state.buffer.size());
}

VLDateTime dateTimeFromString(const QString &text, const QString &format, const QVariantMap *formats)
{
    if (text.isEmpty())
        return nullDate;
    const FormatsRef dictionary(formats);
    const QString source = format.isNull() ? stringEntry(*dictionary, VLShortDateFormatStringKey) : format;
    TextFields fields;
    QChar unsupported;
    if (readText(text, expandedFormat(source, *dictionary), *dictionary, kDateDirectives, fields, unsupported)
        != ReadResult::Matched)
        return nullDate;

    if (fields.twelveHourClock) {
        if (fields.hour > 12)
            return nullDate;
        fields.hour = hourFrom12HourClock(fields.hour, fields.designation);
    }
    if (fields.month < 1 || fields.month > 12 || fields.year < 1 || fields.year > 5000 || fields.hour < 0
        || fields.hour > 23 || fields.minute < 0 || fields.minute > 59)
        return nullDate;
    if (fields.day < 1 || fields.day > numberOfDaysInMonth2(fields.year, fields.month))
        return nullDate;
    return makeDate(fields.year, fields.month, fields.day) + 60 * fields.hour + fields.minute;
}

qint64 timeFromString(const QString &text, const QString &format, const QVariantMap *formats)
{
    if (text.isEmpty())
        return -1;
    const QString effectiveFormat = format.isNull() ? QStringLiteral("%H:%m:%S") : format;
    const FormatsRef dictionary(formats);
    TextFields fields;
    QChar unsupported;
    switch (readText(text, effectiveFormat, *dictionary, kTimeDirectives, fields, unsupported)) {
    case ReadResult::UnsupportedDirective:
        throw VLException(NSInvalidArgumentException,
            QStringLiteral("Invalid NSCalendar date, specifier %1 not recognized in format %2")
                .arg(unsupported, effectiveFormat));
    case ReadResult::Mismatch:
        return -1;
    case ReadResult::Matched:
        break;
    }
    if (fields.twelveHourClock)
        fields.hour = hourFrom12HourClock(fields.hour, fields.designation);
    return 60 * fields.hour + fields.minute;
}

QString formatTime(qint64 minutes, const QString &format, const QVariantMap *formats)
{
    const QString effectiveFormat = format.isNull() ? QStringLiteral("%H:%m:%S") : format;
    const FormatsRef dictionary(formats);
    const qint64 hour = minutes / 60;
    const qint64 minute = minutes % 60;
    QString result;
    for (qsizetype i = 0; i < effectiveFormat.size(); ++i) {
        const QChar c = effectiveFormat.at(i);
        if (c != QLatin1Char('%') || i + 1 >= effectiveFormat.size()) {
            result.append(c);
            continue;
        }
        const QChar directive = effectiveFormat.at(++i);
        switch (directive.unicode()) {
        case 'H':
            result.append(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
            break;
        case 'I':
            result.append(QStringLiteral("%1").arg(twelveHour(hour), 2, 10, QLatin1Char('0')));
            break;
        case 'm':
            result.append(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
            break;
        case 'S':
            result.append(QStringLiteral("00"));
            break;
        case 'p': {
            const bool pm = hour % 24 >= 12;
            QString designation = stringEntry(*dictionary, pm ? VLPMDesignationKey : VLAMDesignationKey);
            result.append(designation.isEmpty() ? (pm ? QStringLiteral("pm") : QStringLiteral("am")) : designation);
            break;
        }
        case 'F':
        case 'Z':
        case 'z':
            break;
        default:
            result.append(c);
            result.append(directive);
            break;
        }
    }
    return result;
}

QVariantMap dateTimeFormats()
{
    return *sharedFormats();
}

void updateDateTimeFormats()
{
    auto fresh = std::make_shared<const QVariantMap>(getStandardDateTimeFormats());
    // A rebuild before the first use must not be overwritten by it.
    std::call_once(s_formatsOnce, [] {});
    s_formats.store(std::move(fresh));
}

QVariantMap getStandardDateTimeFormats()
{
    const VLSharedCalendar calendar = VLSharedCalendar::shared();
    const QString localeId = calendar.localeId();
    const VLICUDateFormat names(VLICUDateFormat::ShortStyle, VLICUDateFormat::NoStyle, localeId);
    const QString datePattern = names.pattern();
    const QString timePattern
        = VLICUDateFormat::patternForStyles(VLICUDateFormat::NoStyle, VLICUDateFormat::ShortStyle, localeId);
    const QString amSymbol = names.amSymbol();
    const QString pmSymbol = names.pmSymbol();

    QString order;
    QString dateSeparator;
    walkPattern(
        datePattern,
        [&order](QChar c) {
            QChar part;
            switch (c.unicode()) {
            case 'd':
            case 'D':
            case 'F':
            case 'g':
                part = QLatin1Char('D');
                break;
            case 'y':
            case 'Y':
            case 'u':
                part = QLatin1Char('Y');
                break;
            case 'M':
            case 'L':
                part = QLatin1Char('M');
                break;
            default:
                return;
            }
            if (!order.contains(part))
                order.append(part);
        },
        dateSeparator);
    const qint64 dateOrder = VLConvertToDateOrderings(order);

    bool clock24 = true;
    QString timeSeparator;
    walkPattern(
        timePattern,
        [&clock24](QChar c) {
            if (c == QLatin1Char('H') || c == QLatin1Char('k'))
                clock24 = true;
            else if (c == QLatin1Char('h') || c == QLatin1Char('K'))
                clock24 = false;
        },
        timeSeparator);

    if (dateSeparator.isEmpty())
        dateSeparator = QStringLiteral(".");
    if (timeSeparator.isEmpty())
        timeSeparator = QStringLiteral(":");

    static const char *const shortDatePatterns[] = { "MM%1dd%1yyyy", "dd%1MM%1yyyy", "yyyy%1MM%1dd" };
    static const QString *const dateMaskKeys[]
        = { &VLDateEditMaskMDYKey, &VLDateEditMaskDMYKey, &VLDateEditMaskYMDKey };
    const QString shortDateFormat = QString::fromLatin1(shortDatePatterns[dateOrder]).arg(dateSeparator);
    const QString timeFormat = (clock24 ? QStringLiteral("HH%1mm") : QStringLiteral("hh%1mm a")).arg(timeSeparator);

    const QString dateMask = textEntry(*dateMaskKeys[dateOrder]).replace(QStringLiteral("%@"), dateSeparator).trimmed();
    QString timeMask = textEntry(VLTimeEditMaskKey).replace(QStringLiteral("%@"), timeSeparator);
    if (!clock24)
        timeMask += QStringLiteral(" %1/%2").arg(amSymbol, pmSymbol);
    timeMask = timeMask.trimmed();

    const int minimumDays = calendar.minimumDaysInFirstWeek();
    const qint64 firstWeekRule = minimumDays == 1 ? 0 : minimumDays == 4 ? 1 : 2;

    QVariantMap formats;
    formats.insert(VLDateOrderKey, dateOrder);
    formats.insert(VLTimeFormatKey, qint64(clock24 ? 1 : 0));
    formats.insert(VLDateSeparatorKey, dateSeparator);
    formats.insert(VLTimeSeparatorKey, timeSeparator);
    formats.insert(VLAMDesignationKey, amSymbol);
    formats.insert(VLPMDesignationKey, pmSymbol);
    formats.insert(VLShortDateFormatStringKey, shortDateFormat);
    formats.insert(VLTimeFormatStringKey, timeFormat);
    formats.insert(VLLongDateFormatStringKey, shortDateFormat + QLatin1Char(' ') + timeFormat);
    formats.insert(VLShortDatePlaceholderStringKey, dateMask);
    formats.insert(VLTimePlaceholderStringKey, timeMask);
    formats.insert(VLLongDatePlaceholderStringKey, dateMask + QLatin1Char(' ') + timeMask);
    formats.insert(VLWeekStartDayKey, qint64(calendar.firstWeekday() - 1));
    formats.insert(VLFirstWeekStartKey, firstWeekRule);
    formats.insert(VLDatesHaveTimeKey, false);
    formats.insert(VLWeekDayNameArrayKey, names.weekdayNames(VLICUDateFormat::WideNames));
    formats.insert(VLShortWeekDayNameArrayKey, names.weekdayNames(VLICUDateFormat::AbbreviatedNames));
    formats.insert(VLVeryShortWeekDayNameArrayKey, names.weekdayNames(VLICUDateFormat::NarrowNames));
    formats.insert(VLMonthNameArrayKey, names.monthNames(VLICUDateFormat::WideNames));
    formats.insert(VLShortMonthNameArrayKey, names.monthNames(VLICUDateFormat::AbbreviatedNames));
    formats.insert(VLQuarterNameArrayKey, names.quarterNames(VLICUDateFormat::WideNames));
    formats.insert(VLShortQuarterNameArrayKey, names.quarterNames(VLICUDateFormat::AbbreviatedNames));
    return formats;
}

QString VLConvertFromDateOrderings(qint64 order)
{
    if (order == 2)
        return QStringLiteral("YMD");
    if (order == 0)
        return QStringLiteral("MDY");
    return QStringLiteral("DMY");
}

qint64 VLConvertToDateOrderings(const QString &order)
{
    if (order == QLatin1String("DMY"))
        return 1;
    if (order == QLatin1String("MDY"))
        return 0;
    if (order == QLatin1String("YMD"))
        return 2;
    return 1;
}
