// The formatter of the number cells: the text of a number in the locale's
// conventions, and the number of a typed text (lenient: grouping, spaces and
// the symbols may be left out). Each number cell creates and owns one.
#pragma once

#include "VLGridCellFormatter.h"

#include <memory>

class VLICUNumberFormat;

class VLNumberGridFormatter : public VLGridCellFormatter
{
public:
    enum Style {
        NoStyle, // plain digits without grouping
        DecimalStyle,
        PercentStyle, // 0.25 shows as 25 %
        CurrencyStyle,
    };

    // An empty locale id takes the application's current locale.
    explicit VLNumberGridFormatter(Style style = NoStyle, const QString &localeId = QString());
    ~VLNumberGridFormatter() override;

    Style style() const { return m_style; }
    QString localeId() const;
    // Without fractions a typed fraction is refused and shown values are
    // rounded to whole numbers.
    bool allowsFloats() const { return m_allowsFloats; }
    void setAllowsFloats(bool allows);
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    void setDecimalSeparatorAlwaysShown(bool shown);
    void setRoundingHalfEven();
    QString currencySymbol() const;
    void setCurrencySymbol(const QString &symbol);

    // Numbers and booleans have a text; texts that read as numbers are shown
    // in this format, other texts as they are; nothing has none.
    QString stringForObjectValue(const QVariant &value) const override;
    bool getObjectValue(QVariant *value, const QString &string, QString *errorDescription) const override;

private:
    Style m_style;
    bool m_allowsFloats = true;
    std::unique_ptr<VLICUNumberFormat> m_format;
};
