#include "VLDatePartFormatter.h"

#include "VLClock.h"
#include "VLICUDateFormat.h"
#include "VLSharedCalendar.h"
#include "VLUserInteraction.h"

#include <QList>
#include <QTimer>
#include <QVariant>

namespace
{

constexpr int kTypingInterval = 800; // milliseconds

const QString kNotADigit = QStringLiteral("Input is not a digit.");
const QString kNotAlphanumeric = QStringLiteral("Input is not a alphanumeric character.");
const QString kNoValidDateText = QStringLiteral("Kein gueltiges Datum");

bool isPartBreak(QChar c)
{
    return c.isPunct() || c.isSpace() || c.isSymbol();
}

// The runs of a text between punctuation and blanks.
QList<VLTextRange> partRanges(const QString &text)
{
    QList<VLTextRange> ranges;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inPart = i < text.size() && !isPartBreak(text.at(i));
        if (inPart && start < 0)
            start = i;
        if (!inPart && start >= 0) {
            ranges.append({ start, i - start });
            start = -1;
        }
    }
    return ranges;
}

VLICUDateFormat *newEditFormatter(const QString &pattern, bool lenient, const VLSharedCalendar &calendar)
{
    auto *formatter = new VLICUDateFormat(pattern, calendar.localeId());
    formatter->setLenient(lenient);
    formatter->setFirstWeekday(calendar.firstWeekday());
    formatter->setMinimalDaysInFirstWeek(calendar.minimumDaysInFirstWeek());
    return formatter;
}

} // namespace

VLDatePartFormatter::VLDatePartFormatter(const QString &pattern, bool lenient)
    : m_editFormatter(newEditFormatter(pattern, lenient, VLSharedCalendar::shared()))
    , m_lenient(lenient)
{
    setEditingFormat(pattern);
}

VLDatePartFormatter::~VLDatePartFormatter()
{
    stopTypingTimer();
}

void VLDatePartFormatter::setEditingFormat(const QString &pattern)
{
    m_editingFormat = pattern;
    m_editFormatter->setPattern(pattern);
    m_dateParts.clear();
    for (const VLTextRange &range : partRanges(pattern.trimmed()))
        m_dateParts.append(pattern.trimmed().mid(range.location, range.length));
}

QDateTime VLDatePartFormatter::defaultDate() const
{
    if (m_defaultDate.isValid())
        return m_defaultDate;
    return QDateTime(VLClock::currentDateTimeUtc().date(), QTime(0, 0), Qt::UTC);
}

void VLDatePartFormatter::setCalendar(const VLSharedCalendar &calendar)
{
    m_editFormatter.reset(newEditFormatter(m_editingFormat, m_lenient, calendar));
}

QString VLDatePartFormatter::stringForObjectValue(const QVariant &value) const
{
    if (value.metaType().id() != QMetaType::QDateTime)
        return QString();
    return m_editFormatter->format(value.toDateTime());
}

QString VLDatePartFormatter::editingStringForObjectValue(const QVariant &value) const
{
    if (!value.isValid())
        return m_placeHolderString;
    return stringForObjectValue(value);
}

bool VLDatePartFormatter::getObjectValue(QVariant *object, const QString &string, QString *error) const
{
    if (string.isEmpty() || string == m_placeHolderString)
        return true;
    const std::optional<QDateTime> date = m_editFormatter->parse(string);
    if (!date) {
        if (error)
            *error = kNoValidDateText;
        return false;
    }
    if (object)
        *object = QVariant(*date);
    return true;
}

VLTextRange VLDatePartFormatter::datePartRangeForLocation(
    qsizetype location, int *partIndex, const QString &string) const
{
    const QList<VLTextRange> ranges = partRanges(string);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        // A caret just after a part's last character still belongs to it.
        if (location >= ranges[i].location && location <= ranges[i].end()) {
            if (partIndex)
                *partIndex = int(i);
            return ranges[i];
        }
        if (location < ranges[i].location) {
            if (partIndex)
                *partIndex = int(i);
            return ranges[i];
        }
    }
    if (partIndex)
        *partIndex = -1;
    return { location, 0 };
}

VLTextRange VLDatePartFormatter::dateRangePartForPartIndex(int partIndex, const QString &string) const
{
    const QList<VLTextRange> ranges = partRanges(string);
    if (partIndex < 0 || partIndex >= ranges.size())
        return { string.size(), 0 };
    return ranges[partIndex];
}

void VLDatePartFormatter::onTypingTimer()
{
    m_inTyping = false;
    m_typingIndex = -1;
    // The timer may be the caller; it is kept for the next part and only stopped.
    stopTypingTimer();
}

void VLDatePartFormatter::stopTypingTimer()
{
    if (m_typingTimer)
        m_typingTimer->stop();
}

QString VLDatePartFormatter::freshPartText(
    const QString &partPattern, const QString &partText, const QString &digits) const
{
    Q_UNUSED(partPattern);
    // "0" and the digit for two places; the part keeps its width.
    return digits.rightJustified(std::max(partText.size(), digits.size() + 1), QLatin1Char('0'));
}

bool VLDatePartFormatter::refuse(QString *partialString, VLTextRange *proposedSelectedRange,
    const QString &originalString, VLTextRange originalSelectedRange, QString *error, const QString &reason)
{
    VLUserInteraction::current()->beep();
    if (error)
        *error = reason;
    *partialString = originalString;
    *proposedSelectedRange = originalSelectedRange;
    return false;
}

bool VLDatePartFormatter::isPartialStringValid(QString *partialString, VLTextRange *proposedSelectedRange,
    const QString &originalString, VLTextRange originalSelectedRange, QString *error)
{
    stopTypingTimer();
    if (!partialString || !proposedSelectedRange || partialString->isEmpty() || *partialString == m_placeHolderString)
        return true;

    if (partialString->size() == originalSelectedRange.length && m_editFormatter->parse(*partialString)) {
        *proposedSelectedRange = { 0, partialString->size() };
        return true;
    }

    const qsizetype typedLength = proposedSelectedRange->location - originalSelectedRange.location;
    const QString typed = typedLength > 0 ? partialString->mid(originalSelectedRange.location, typedLength) : QString();

    QString text = originalString;
    if (text.isEmpty() || text == m_placeHolderString)
        text = m_editFormatter->format(defaultDate());
    int partIndex = -1;
    const VLTextRange partRange = datePartRangeForLocation(originalSelectedRange.location, &partIndex, text);
    if (partIndex < 0 || typed.isEmpty())
        return refuse(partialString, proposedSelectedRange, originalString, originalSelectedRange, error, kNotADigit);

    const QString partPattern = m_dateParts.value(partIndex);
    const QString partText = text.mid(partRange.location, partRange.length);
    QString newPart;
    if (partPattern.startsWith(QLatin1Char('a'))) {
        if (!std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            return refuse(
                partialString, proposedSelectedRange, originalString, originalSelectedRange, error, kNotAlphanumeric);
        // Letters that begin a designation complete it ("p" gives "PM"), so
        // the text stays readable.
        const QString am = m_editFormatter->amSymbol();
        const QString pm = m_editFormatter->pmSymbol();
        if (!am.isEmpty() && am.startsWith(typed, Qt::CaseInsensitive))
            newPart = am;
        else if (!pm.isEmpty() && pm.startsWith(typed, Qt::CaseInsensitive))
            newPart = pm;
        else
            newPart = partText.mid(1) + typed;
    } else {
        if (!std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); }))
            return refuse(
                partialString, proposedSelectedRange, originalString, originalSelectedRange, error, kNotADigit);
        if (m_inTyping && m_typingIndex == partIndex)
            newPart = partText.mid(typed.size()) + typed;
        else
            newPart = freshPartText(partPattern, partText, typed);
        m_inTyping = true;
        m_typingIndex = partIndex;
        if (!m_typingTimer) {
            m_typingTimer = std::make_unique<QTimer>();
            m_typingTimer->setSingleShot(true);
            QObject::connect(m_typingTimer.get(), &QTimer::timeout, [this] { onTypingTimer(); });
        }
        m_typingTimer->start(kTypingInterval);
    }

    text.replace(partRange.location, partRange.length, newPart);
    *partialString = text;
    *proposedSelectedRange = { partRange.location, newPart.size() };
    return false;
}
