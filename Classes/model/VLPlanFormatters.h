// The formatters every text of the plan's entries and every view of the
// document share: currency, dates (with and without time), times and numbers
// in the user's locale. The plan makes them when it starts over and makes the
// date and decimal ones again when the system locale changes; whoever holds
// one of them holds it only while the plan lives.
#pragma once

#include <QtCore/QString>

#include <memory>

class VLICUDateFormat;
class VLICUNumberFormat;

class VLPlanFormatters
{
public:
    VLPlanFormatters();
    ~VLPlanFormatters();
    VLPlanFormatters(const VLPlanFormatters &) = delete;
    VLPlanFormatters &operator=(const VLPlanFormatters &) = delete;

    // Makes every formatter afresh with the locale's values.
    void createFormatters();
    // The system locale changed: the date formatters and the decimal
    // formatter are made again and follow it.
    void currentLocaleDidChange();

    VLICUNumberFormat *sharedCurrencyFormatter() const { return m_currencyFormatter.get(); }
    // The plan's currency symbol, which every money text shows (not the
    // locale's): kept when the formatters are made again.
    void setCurrencySymbol(const QString &symbol);
    VLICUDateFormat *sharedLongLongDateFormatter() const { return m_longLongDateFormatter.get(); }
    VLICUDateFormat *sharedLongDateFormatter() const { return m_longDateFormatter.get(); }
    VLICUDateFormat *sharedShortDateFormatter() const { return m_shortDateFormatter.get(); }
    VLICUDateFormat *sharedTimeFormatter() const { return m_timeFormatter.get(); }
    VLICUNumberFormat *sharedIntegerNumberFormatter() const { return m_integerNumberFormatter.get(); }
    VLICUNumberFormat *sharedDezimalNumberFormatter() const { return m_dezimalNumberFormatter.get(); }
    VLICUNumberFormat *sharedPercentNumberFormatter() const { return m_percentNumberFormatter.get(); }
    VLICUNumberFormat *sharedMetricNumberFormatter() const { return m_metricNumberFormatter.get(); }
    // The unit the metric formatter writes after its number: "cm" or "in".
    QString metricUnit() const { return m_metricUnit; }
    // Print-layout points per displayed length unit, program-wide: one
    // centimetre at start, one inch once a plan was created in a locale
    // without the metric system.
    static double pointsPerLengthUnit();

private:
    std::unique_ptr<VLICUNumberFormat> m_currencyFormatter;
    std::unique_ptr<VLICUDateFormat> m_longLongDateFormatter;
    std::unique_ptr<VLICUDateFormat> m_longDateFormatter;
    std::unique_ptr<VLICUDateFormat> m_shortDateFormatter;
    std::unique_ptr<VLICUDateFormat> m_timeFormatter;
    std::unique_ptr<VLICUNumberFormat> m_integerNumberFormatter;
    std::unique_ptr<VLICUNumberFormat> m_dezimalNumberFormatter;
    std::unique_ptr<VLICUNumberFormat> m_percentNumberFormatter;
    std::unique_ptr<VLICUNumberFormat> m_metricNumberFormatter;
    QString m_metricUnit;
    // Null until the plan names its currency.
    QString m_currencySymbol;
};
