#include "VLDateTimeFormatter.h"

#include "VLDateTexts.h"
#include "VLStringTables.h"
#include "VLUserInteraction.h"

#include <QVariant>

namespace
{

const QString kInvalidDate = QStringLiteral("Kein gueltiges Datum");

bool isNumericValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

VLDateTime dateOfNumber(const QVariant &number)
{
    if (number.metaType().id() == QMetaType::Double)
        return VLDateTime(number.toDouble());
    return number.toLongLong();
}

QString maskText(const QString &key, const QString &separator)
{
    return VLStringTables::localizedString(QStringLiteral("LocalizableStrings"), key)
        .replace(QStringLiteral("%@"), separator)
        .trimmed();
}

} // namespace

VLDateTimeFormatter::VLDateTimeFormatter(const QString &format)
    : m_editingFormat(format)
    , m_displayFormat(format)
{
    updateEditMask();
}

void VLDateTimeFormatter::setEditingFormat(const QString &format)
{
    m_editingFormat = format;
    updateEditMask();
}

void VLDateTimeFormatter::updateEditMask()
{
    const QVariantMap formats = dateTimeFormats();
    m_dateOrder = formats.value(VLDateOrderKey).toLongLong();
    if (m_dateOrder < 0 || m_dateOrder > 2)
        m_dateOrder = 1;
    const bool clock24 = formats.value(VLTimeFormatKey, 1).toLongLong() != 0;
    m_dateSeparator = formats.value(VLDateSeparatorKey).toString();
    m_timeSeparator = formats.value(VLTimeSeparatorKey).toString();
    m_amDesignation = formats.value(VLAMDesignationKey).toString();
    m_pmDesignation = formats.value(VLPMDesignationKey).toString();
    m_hasFormatTime = m_editingFormat.contains(QLatin1String("%I"), Qt::CaseInsensitive)
        || m_editingFormat.contains(QLatin1String("%H"), Qt::CaseInsensitive);
    m_12Hour = false;

    static const QString *const dateMaskKeys[]
        = { &VLDateEditMaskMDYKey, &VLDateEditMaskDMYKey, &VLDateEditMaskYMDKey };
    m_editMask = maskText(*dateMaskKeys[m_dateOrder], m_dateSeparator);
    m_validLength = 10;
    if (m_dateOrder == 2)
        m_separatorPos = { 4, 7, 10, 10, 10 };
    else
        m_separatorPos = { 2, 5, 10, 10, 10 };
    if (!m_hasFormatTime)
        return;

    m_editMask += QLatin1Char(' ') + maskText(VLTimeEditMaskKey, m_timeSeparator);
    m_validLength += 6;
    m_separatorPos[2] = 10;
    m_separatorPos[3] = 13;
    m_separatorPos[4] = 13;
    if (clock24)
        return;
    const qsizetype designationLength = std::max(m_amDesignation.size(), m_pmDesignation.size());
    m_editMask += QLatin1Char(' ') + QString(designationLength, QLatin1Char('_'));
    // The blank and every letter of the designation can be typed over.
    m_validLength += 1 + designationLength;
    m_separatorPos[4] = 16;
    m_12Hour = true;
}

QString VLDateTimeFormatter::stringForObjectValue(const QVariant &value)
{
    if (!isNumericValue(value)) {
        m_curDate = nullDate;
        return QString();
    }
    return stringForDate(dateOfNumber(value));
}

QString VLDateTimeFormatter::stringForDate(VLDateTime date)
{
    m_curDate = date;
    if (date == nullDate)
        return QString();
    return formatDateTime(date, m_displayFormat);
}

QString VLDateTimeFormatter::editingStringForObjectValue(const QVariant &value)
{
    m_changed = false;
    if (!isNumericValue(value)) {
        m_curDate = nullDate;
        return m_editMask;
    }
    m_curDate = dateOfNumber(value);
    if (m_curDate == nullDate) {
        if (m_defaultTime == nullDate)
            return m_editMask;
        return formatDateTime(m_defaultTime, m_editingFormat);
    }
    return formatDateTime(m_curDate, m_editingFormat);
}

bool VLDateTimeFormatter::getObjectValue(QVariant *object, const QString &string, QString *error)
{
    if (string.isEmpty() || string == m_editMask) {
        if (object)
            *object = QVariant(qint64(nullDate));
        return true;
    }

    const auto allowed = [this](QChar c) {
        if (c.isDigit() || c == QLatin1Char(' ') || m_dateSeparator.contains(c))
            return true;
        if (m_hasFormatTime && m_timeSeparator.contains(c))
            return true;
        return m_12Hour
            && (m_amDesignation.contains(c, Qt::CaseInsensitive) || m_pmDesignation.contains(c, Qt::CaseInsensitive));
    };
    VLDateTime date
        = std::all_of(string.begin(), string.end(), allowed) ? dateTimeFromString(string, m_editingFormat) : nullDate;
    if (date == nullDate) {
        if (error)
            *error = kInvalidDate;
        if (object)
            *object = QVariant();
        return false;
    }

    if (!m_hasFormatTime) {
        const VLDateTime timeSource = m_curDate != nullDate ? m_curDate : m_defaultTime;
        if (timeSource != nullDate)
            date += minutesSinceMidnight(timeSource);
    }
    if (object)
        *object = QVariant(qint64(!m_changed && date == m_defaultTime ? nullDate : date));
    return true;
}

bool VLDateTimeFormatter::isSeparatorPosition(qsizetype position) const
{
    if (position == m_separatorPos[0] || position == m_separatorPos[1])
        return true;
    if (!m_hasFormatTime)
        return false;
    return position == m_separatorPos[2] || position == m_separatorPos[3]
        || (m_12Hour && position == m_separatorPos[4]);
}

bool VLDateTimeFormatter::refuse(
    QString *partialString, VLTextRange *proposedSelectedRange, const QString &originalString)
{
    VLUserInteraction::current()->beep();
    *partialString = originalString;
    *proposedSelectedRange = { lastPosition(), 1 };
    return false;
}

bool VLDateTimeFormatter::isPartialStringValid(QString *partialString, VLTextRange *proposedSelectedRange,
    const QString &originalString, VLTextRange originalSelectedRange, QString *error, bool deleteBackward)
{
    Q_UNUSED(error);
    if (!partialString || !proposedSelectedRange)
        return false;
    m_changed = true;

    // Work on the mask's form: a text that lost its mask characters is filled up again.
    QString text = originalString;
    if (text.size() < m_editMask.size())
        text += m_editMask.mid(text.size());
    const qsizetype typedLength = proposedSelectedRange->location - originalSelectedRange.location;
    const QString typed = typedLength > 0 ? partialString->mid(originalSelectedRange.location, typedLength) : QString();

    // The edit stands: the text, with the caret on one character.
    const auto accept = [&](qsizetype caret) {
        *partialString = text;
        *proposedSelectedRange = { caret, 1 };
        return false;
    };
    // The caret one place on, past a separator.
    const auto stepForward = [this](qsizetype caret) {
        caret = std::min(caret + 1, lastPosition());
        if (isSeparatorPosition(caret))
            caret = std::min(caret + 1, lastPosition());
        return caret;
    };

    if (typed.isEmpty()) {
        if (originalSelectedRange.length >= m_validLength) {
            *partialString = m_editMask;
            *proposedSelectedRange = { 0, 1 };
            return false;
        }
        qsizetype start = originalSelectedRange.location;
        qsizetype end = originalSelectedRange.end();
        if (originalSelectedRange.length == 0) {
            start = deleteBackward ? start - 1 : start;
            end = start + 1;
        }
        start = std::max<qsizetype>(start, 0);
        for (qsizetype i = start; i < end && i < m_editMask.size() && i < text.size(); ++i)
            text[i] = m_editMask.at(i);
        if (!deleteBackward)
            return accept(stepForward(start));
        qsizetype caret = std::max<qsizetype>(start - 1, 0);
        if (isSeparatorPosition(caret))
            caret = std::max<qsizetype>(caret - 1, 0);
        return accept(caret);
    }

    if (typed.size() > 1)
        return refuse(partialString, proposedSelectedRange, originalString);

    const QChar c = typed.at(0);
    qsizetype caret = originalSelectedRange.location;
    if (caret >= m_validLength)
        return refuse(partialString, proposedSelectedRange, originalString);

    // A separator jumps to the part after it; the text stays as it was.
    const auto jumpTo = [&](qsizetype position) { return accept(std::min(position, lastPosition())); };
    if (m_dateSeparator == c && caret <= m_separatorPos[1])
        return jumpTo(caret <= m_separatorPos[0] ? m_separatorPos[0] + 1 : m_separatorPos[1] + 1);
    if (m_hasFormatTime && m_timeSeparator == c && caret <= m_separatorPos[3])
        return jumpTo(m_separatorPos[3] + 1);
    if (c == QLatin1Char(' ') && m_hasFormatTime) {
        if (caret <= m_separatorPos[2])
            return jumpTo(m_separatorPos[2] + 1);
        if (m_12Hour && caret <= m_separatorPos[4])
            return jumpTo(m_separatorPos[4] + 1);
    }

    if (isSeparatorPosition(caret))
        ++caret;

    if (m_12Hour && caret > m_separatorPos[4]) {
        // The AM/PM part: complete the letters typed so far to a designation.
        const qsizetype partStart = m_separatorPos[4] + 1;
        QString letters = text.mid(partStart, caret - partStart) + c;
        letters.remove(QLatin1Char('_'));
        for (const QString &designation : { m_amDesignation, m_pmDesignation }) {
            if (!letters.isEmpty() && designation.startsWith(letters, Qt::CaseInsensitive)) {
                const qsizetype partLength = m_validLength - partStart;
                text.replace(partStart, partLength, designation.leftJustified(partLength, QLatin1Char('_')));
                *partialString = text;
                *proposedSelectedRange = { partStart, partLength };
                return false;
            }
        }
        return refuse(partialString, proposedSelectedRange, originalString);
    }

    if (!c.isDigit() || caret >= m_validLength)
        return refuse(partialString, proposedSelectedRange, originalString);
    text[caret] = c;
    return accept(stepForward(caret));
}

VLTextRange VLDateTimeFormatter::selectionRangeForProposedRange(VLTextRange proposed) const
{
    const qsizetype p = proposed.location;
    if (isSeparatorPosition(p) || p > m_validLength)
        return proposed;
    const auto between = [](qsizetype from, qsizetype to) { return VLTextRange { from, to - from }; };
    const qsizetype dateEnd = m_hasFormatTime ? m_separatorPos[2] : m_validLength;
    if (p < m_separatorPos[0])
        return between(0, m_separatorPos[0]);
    if (p < m_separatorPos[1])
        return between(m_separatorPos[0] + 1, m_separatorPos[1]);
    if (p < dateEnd || !m_hasFormatTime)
        return between(m_separatorPos[1] + 1, dateEnd);
    if (p < m_separatorPos[3])
        return between(m_separatorPos[2] + 1, m_separatorPos[3]);
    const qsizetype minuteEnd = m_12Hour ? m_separatorPos[4] : m_validLength;
    if (p < minuteEnd || !m_12Hour)
        return between(m_separatorPos[3] + 1, minuteEnd);
    return between(m_separatorPos[4] + 1, m_validLength);
}

VLTextRange VLDateTimeFormatter::selectionRangeForDatePart(int part) const
{
    static constexpr qsizetype dayStart[] = { 3, 0, 8 };
    static constexpr qsizetype monthStart[] = { 0, 3, 5 };
    static constexpr qsizetype yearStart[] = { 6, 6, 0 };
    switch (part) {
    case DayPart:
        return { dayStart[m_dateOrder], 2 };
    case MonthPart:
        return { monthStart[m_dateOrder], 2 };
    case YearPart:
        return { yearStart[m_dateOrder], 4 };
    default:
        return { 0, 0 };
    }
}

std::array<int, 3> VLDateTimeFormatter::partOrder() const
{
    switch (m_dateOrder) {
    case 0:
        return { MonthPart, DayPart, YearPart };
    case 2:
        return { YearPart, MonthPart, DayPart };
    default:
        return { DayPart, MonthPart, YearPart };
    }
}

int VLDateTimeFormatter::firstDatePart() const
{
    return partOrder()[0];
}

int VLDateTimeFormatter::datePartGreaterThanDatePart(int part) const
{
    const std::array<int, 3> order = partOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == part)
            return order[(i + 1) % order.size()];
    }
    return order[0];
}

int VLDateTimeFormatter::datePartLessThanDatePart(int part) const
{
    const std::array<int, 3> order = partOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == part)
            return order[(i + order.size() - 1) % order.size()];
    }
    return order[0];
}

int VLDateTimeFormatter::datePartForSelectedRange(VLTextRange range) const
{
    for (const int part : { DayPart, MonthPart, YearPart }) {
        const VLTextRange partRange = selectionRangeForDatePart(part);
        if (range.location >= partRange.location && range.location < partRange.end())
            return part;
    }
    return -1;
}
