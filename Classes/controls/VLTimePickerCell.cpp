#include "VLTimePickerCell.h"

#include "VLClock.h"
#include "VLDateTexts.h"
#include "VLICUDateFormat.h"
#include "VLSharedCalendar.h"
#include "VLTimeFormatter.h"

namespace
{

QDateTime todayAtMinutes(qint64 minutes)
{
    return QDateTime(VLClock::currentDateTimeUtc().date(), QTime(0, 0), Qt::UTC).addSecs(minutes * 60);
}

} // namespace

VLTimePickerCell::VLTimePickerCell()
    : m_formatter(std::make_unique<VLTimeFormatter>())
{
    currentLocaleDidChange();
    setDefaultTime(0);
}

VLTimePickerCell::~VLTimePickerCell() = default;

VLDatePartFormatter &VLTimePickerCell::formatter() const
{
    return *m_formatter;
}

void VLTimePickerCell::setObjectValue(const QVariant &value)
{
    const int type = value.metaType().id();
    const bool isNumber = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong || type == QMetaType::Double;
    VLPickerCell::setObjectValue(isNumber ? QVariant(todayAtMinutes(value.toLongLong())) : value);
}

int VLTimePickerCell::intValue() const
{
    if (!objectValue().isValid())
        return -1;
    return int(minutesSinceMidnight(VLDateTimeFromDate(objectValue().toDateTime())));
}

void VLTimePickerCell::setEditFormat(const QString &pattern)
{
    m_editFormat = pattern;
    m_formatter->setPlaceHolderString(pattern.toLower());
    m_formatter->setEditingFormat(pattern);
}

void VLTimePickerCell::setDefaultTime(qint64 minutes)
{
    m_defaultTime = minutes;
    m_formatter->setDefaultDate(todayAtMinutes(minutes));
}

QString VLTimePickerCell::displayString() const
{
    return m_displayFormat->format(objectValue().toDateTime());
}

QString VLTimePickerCell::editPlaceholder() const
{
    return m_editFormat.toLower();
}

void VLTimePickerCell::currentLocaleDidChange()
{
    const VLSharedCalendar calendar = VLSharedCalendar::shared();
    m_formatter->setCalendar(calendar);
    m_displayFormat = std::make_unique<VLICUDateFormat>(
        VLICUDateFormat::NoStyle, VLICUDateFormat::ShortStyle, calendar.localeId());
    setEditFormat(dateTimeFormats().value(VLTimeFormatStringKey).toString());
}

QDateTime VLTimePickerCell::defaultStepDate() const
{
    return todayAtMinutes(m_defaultTime);
}

bool VLTimePickerCell::isPlaceholderText(const QString &text) const
{
    return text.toLower() == editPlaceholder();
}
