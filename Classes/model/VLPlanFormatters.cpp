// The plan's shared formatters, made with the locale's values.
#include "VLPlanFormatters.h"

#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"

#include <QLocale>

#include <atomic>

namespace
{

std::atomic<double> s_pointsPerLengthUnit { 28.3464566929134 };

} // namespace

VLPlanFormatters::VLPlanFormatters() = default;

VLPlanFormatters::~VLPlanFormatters() = default;

double VLPlanFormatters::pointsPerLengthUnit()
{
    return s_pointsPerLengthUnit.load();
}

void VLPlanFormatters::createFormatters()
{
    m_currencyFormatter = std::make_unique<VLICUNumberFormat>(VLICUNumberFormat::CurrencyStyle);
    m_currencyFormatter->setLenient(true);
    m_currencyFormatter->setMinimumFractionDigits(2);
    m_currencyFormatter->setMaximumFractionDigits(2);
    if (!m_currencySymbol.isNull())
        m_currencyFormatter->setCurrencySymbol(m_currencySymbol);

    m_longLongDateFormatter
        = std::make_unique<VLICUDateFormat>(VLICUDateFormat::FullStyle, VLICUDateFormat::ShortStyle);
    m_longDateFormatter = std::make_unique<VLICUDateFormat>(VLICUDateFormat::MediumStyle, VLICUDateFormat::ShortStyle);
    m_shortDateFormatter = std::make_unique<VLICUDateFormat>(VLICUDateFormat::MediumStyle, VLICUDateFormat::NoStyle);
    m_timeFormatter = std::make_unique<VLICUDateFormat>(VLICUDateFormat::NoStyle, VLICUDateFormat::ShortStyle);

    m_integerNumberFormatter = std::make_unique<VLICUNumberFormat>(VLICUNumberFormat::DecimalStyle);
    m_integerNumberFormatter->setUsesGrouping(true);
    m_integerNumberFormatter->setMaximumFractionDigits(0);
    m_dezimalNumberFormatter = std::make_unique<VLICUNumberFormat>(VLICUNumberFormat::DecimalStyle);
    m_dezimalNumberFormatter->setUsesGrouping(true);
    m_dezimalNumberFormatter->setMinimumFractionDigits(0);
    m_dezimalNumberFormatter->setMaximumFractionDigits(2);
    m_percentNumberFormatter = std::make_unique<VLICUNumberFormat>(VLICUNumberFormat::PercentStyle);
    m_metricNumberFormatter = std::make_unique<VLICUNumberFormat>(VLICUNumberFormat::DecimalStyle);
    m_metricNumberFormatter->setUsesGrouping(true);
    m_metricNumberFormatter->setMinimumFractionDigits(0);
    m_metricNumberFormatter->setMaximumFractionDigits(2);
    for (VLICUNumberFormat *formatter : { m_integerNumberFormatter.get(), m_dezimalNumberFormatter.get(),
             m_percentNumberFormatter.get(), m_metricNumberFormatter.get() })
        formatter->setLenient(true);

    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    m_metricUnit = metric ? QStringLiteral("cm") : QStringLiteral("in");
    if (!metric)
        s_pointsPerLengthUnit.store(72.0);
}

void VLPlanFormatters::setCurrencySymbol(const QString &symbol)
{
    m_currencySymbol = symbol;
    if (m_currencyFormatter)
        m_currencyFormatter->setCurrencySymbol(symbol);
}

void VLPlanFormatters::currentLocaleDidChange()
{
    // The formatters take the locale when they are made: made again, they
    // follow the new one.
    const auto dateFormatter = [](VLICUDateFormat::Style dateStyle, VLICUDateFormat::Style timeStyle) {
        auto formatter = std::make_unique<VLICUDateFormat>(dateStyle, timeStyle);
        formatter->setLenient(true);
        return formatter;
    };
    m_longLongDateFormatter = dateFormatter(VLICUDateFormat::FullStyle, VLICUDateFormat::ShortStyle);
    m_longDateFormatter = dateFormatter(VLICUDateFormat::MediumStyle, VLICUDateFormat::ShortStyle);
    m_shortDateFormatter = dateFormatter(VLICUDateFormat::MediumStyle, VLICUDateFormat::NoStyle);
    m_timeFormatter = dateFormatter(VLICUDateFormat::NoStyle, VLICUDateFormat::ShortStyle);
    // ",##0.##": grouped, up to two fractional digits.
    m_dezimalNumberFormatter = std::make_unique<VLICUNumberFormat>(VLICUNumberFormat::DecimalStyle);
    m_dezimalNumberFormatter->setUsesGrouping(true);
    m_dezimalNumberFormatter->setMinimumFractionDigits(0);
    m_dezimalNumberFormatter->setMaximumFractionDigits(2);
    m_dezimalNumberFormatter->setLenient(true);
}
