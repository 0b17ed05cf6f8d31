#include "VLNumberGridFormatter.h"

#include "VLCommons.h"
#include "VLICUNumberFormat.h"

#include <cmath>

namespace {

VLICUNumberFormat::Style VLNumberGridFormatterICUStyle(VLNumberGridFormatter::Style style)
{
    switch (style) {
    case VLNumberGridFormatter::PercentStyle:
        return VLICUNumberFormat::PercentStyle;
    case VLNumberGridFormatter::CurrencyStyle:
        return VLICUNumberFormat::CurrencyStyle;
    case VLNumberGridFormatter::NoStyle:
    case VLNumberGridFormatter::DecimalStyle:
        break;
    }
    return VLICUNumberFormat::DecimalStyle;
}

} // namespace

VLNumberGridFormatter::VLNumberGridFormatter(Style style, const QString &localeId)
    : m_style(style)
    , m_format(std::make_unique<VLICUNumberFormat>(VLNumberGridFormatterICUStyle(style), localeId))
{
    m_format->setLenient(true);
    if (style == NoStyle) {
        m_format->setUsesGrouping(false);
        m_format->setMaximumFractionDigits(0);
        m_allowsFloats = false;
    }
}

VLNumberGridFormatter::~VLNumberGridFormatter() = default;

QString VLNumberGridFormatter::localeId() const
{
    return m_format->localeId();
}

void VLNumberGridFormatter::setAllowsFloats(bool allows)
{
    m_allowsFloats = allows;
}

void VLNumberGridFormatter::setMinimumFractionDigits(int digits)
{
    m_format->setMinimumFractionDigits(digits);
}

void VLNumberGridFormatter::setMaximumFractionDigits(int digits)
{
    m_format->setMaximumFractionDigits(digits);
}

void VLNumberGridFormatter::setDecimalSeparatorAlwaysShown(bool shown)
{
    m_format->setDecimalSeparatorAlwaysShown(shown);
}

void VLNumberGridFormatter::setRoundingHalfEven()
{
    m_format->setRoundingHalfEven();
}

QString VLNumberGridFormatter::currencySymbol() const
{
    return m_format->currencySymbol();
}

void VLNumberGridFormatter::setCurrencySymbol(const QString &symbol)
{
    m_format->setCurrencySymbol(symbol);
}

QString VLNumberGridFormatter::stringForObjectValue(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (holdsNumber(value) || value.typeId() == QMetaType::Bool)
        return m_format->format(value.toDouble());
    if (value.typeId() == QMetaType::QString) {
        // Values some columns hand over as text: shown in this format when
        // they read as a number.
        bool isNumber = false;
        const double number = value.toString().toDouble(&isNumber);
        return isNumber ? m_format->format(number) : value.toString();
    }
    return QString();
}

bool VLNumberGridFormatter::getObjectValue(QVariant *value, const QString &string, QString *errorDescription) const
{
    std::optional<double> number = m_format->parse(string);
    if (!number && m_style == PercentStyle) {
        // A percentage typed without its sign is still a percentage.
        std::optional<double> plain = VLICUNumberFormat(VLICUNumberFormat::DecimalStyle, m_format->localeId())
                                          .parse(string);
        if (plain)
            number = *plain / 100.0;
    }
    if (!number && m_style == CurrencyStyle) {
        // An amount typed without the currency symbol.
        VLICUNumberFormat plain(VLICUNumberFormat::DecimalStyle, m_format->localeId());
        plain.setLenient(true);
        number = plain.parse(string);
    }
    if (!number) {
        if (errorDescription)
            *errorDescription = VLErrorText(QStringLiteral("ValueNotNumber"));
        return false;
    }
    if (!m_allowsFloats && *number != std::floor(*number)) {
        if (errorDescription)
            *errorDescription = VLErrorText(QStringLiteral("ValueNotWholeNumber"));
        return false;
    }
    if (value)
        *value = *number;
    return true;
}
