#include "VLDatePickerCell.h"

#include "VLClock.h"
#include "VLDateFormatter.h"
#include "VLDatePicker.h"
#include "VLDateTexts.h"
#include "VLICUDateFormat.h"
#include "VLSharedCalendar.h"

#include <QTimeZone>

VLDatePickerCell::VLDatePickerCell(VLDatePicker *control)
    : m_control(control)
    , m_formatter(std::make_unique<VLDateFormatter>())
{
    setDefaultDate(VLClock::currentDateTimeUtc());
    currentLocaleDidChange();
}

VLDatePickerCell::~VLDatePickerCell() = default;

VLDatePartFormatter &VLDatePickerCell::formatter() const
{
    return *m_formatter;
}

void VLDatePickerCell::setObjectValue(const QVariant &value)
{
    VLPickerCell::setObjectValue(value);
    m_minutes = objectValue().isValid() ? minutesSinceMidnight(VLDateTimeFromDate(objectValue().toDateTime())) : 0;
}

void VLDatePickerCell::setDefaultDate(const QDateTime &date)
{
    m_defaultDate = date;
    m_formatter->setDefaultDate(date);
}

void VLDatePickerCell::setShowsTime(bool showsTime)
{
    m_showsTime = showsTime;
    const QVariantMap formats = dateTimeFormats();
    m_displayFormat = std::make_unique<VLICUDateFormat>(VLICUDateFormat::ShortStyle,
        showsTime ? VLICUDateFormat::ShortStyle : VLICUDateFormat::NoStyle, VLSharedCalendar::shared().localeId());
    m_formatter->setEditingFormat(
        formats.value(showsTime ? VLLongDateFormatStringKey : VLShortDateFormatStringKey).toString());
    m_formatter->setPlaceHolderString(
        formats.value(showsTime ? VLLongDatePlaceholderStringKey : VLShortDatePlaceholderStringKey).toString());
}

QString VLDatePickerCell::displayString() const
{
    return m_displayFormat->format(objectValue().toDateTime());
}

QStringList VLDatePickerCell::widestDisplayStrings() const
{
    QStringList samples;
    for (int month = 1; month <= 12; ++month)
        samples.append(m_displayFormat->format(QDateTime(QDate(2000, month, 28), QTime(22, 58), QTimeZone::utc())));
    return samples;
}

void VLDatePickerCell::currentLocaleDidChange()
{
    m_formatter->setCalendar(VLSharedCalendar::shared());
    setShowsTime(m_showsTime);
}

void VLDatePickerCell::textDidChange()
{
    VLPickerCell::textDidChange();
    if (fieldEditor())
        m_control->calendarFollowsText();
}

QRect VLDatePickerCell::textRectForFrame(const QRect &frame)
{
    return frame.adjusted(0, 0, -18, 0);
}

QRect VLDatePickerCell::buttonRectForFrame(const QRect &frame)
{
    return { frame.x() + frame.width() - 18, frame.y() + (frame.height() - 17) / 2, 17, 17 };
}

QDateTime VLDatePickerCell::defaultStepDate() const
{
    return m_defaultDate;
}

void VLDatePickerCell::didStep(const QDateTime &date)
{
    m_control->calendarFollowsDate(date);
}

void VLDatePickerCell::didRefuseInput(const QString &error)
{
    m_control->showRefusal(error);
}
