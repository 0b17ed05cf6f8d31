// Number, percent and currency texts in the locale's conventions, with
// lenient parsing of typed numbers. The ICU formatter stays behind a pimpl.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class VLICUNumberFormat
{
public:
    enum Style {
        DecimalStyle,
        PercentStyle,
        CurrencyStyle,
    };

    // An empty locale id means the locale of QLocale() (the application's current locale).
    explicit VLICUNumberFormat(Style style = DecimalStyle, const QString &localeId = QString());
    VLICUNumberFormat(const VLICUNumberFormat &other);
    VLICUNumberFormat &operator=(const VLICUNumberFormat &other);
    VLICUNumberFormat(VLICUNumberFormat &&other) noexcept;
    VLICUNumberFormat &operator=(VLICUNumberFormat &&other) noexcept;
    ~VLICUNumberFormat();

    bool isValid() const;
    Style style() const;
    QString localeId() const;

    bool usesGrouping() const;
    void setUsesGrouping(bool grouping);
    int minimumFractionDigits() const;
    void setMinimumFractionDigits(int digits);
    int maximumFractionDigits() const;
    void setMaximumFractionDigits(int digits);
    bool isLenient() const;
    void setLenient(bool lenient);
    // ISO 4217 code ("EUR", "USD") of the currency style; empty keeps the locale's currency.
    void setCurrencyCode(const QString &code);
    QString currencyCode() const;
    // Shows this text in place of the currency's own symbol (the project's
    // currency symbol); parsing accepts it as well.
    void setCurrencySymbol(const QString &symbol);
    // Whole amounts keep their decimal separator ("12." without fractions).
    void setDecimalSeparatorAlwaysShown(bool shown);
    // Ties round to the even neighbour (0.125 -> 0.12, 0.135 -> 0.14).
    void setRoundingHalfEven();

    // Percent style: 0.25 formats as "25%".
    QString format(double value) const;
    QString format(qint64 value) const;

    // Without consumed the whole text (but for surrounding white space) must be a number.
    std::optional<double> parse(const QString &text, int *consumed = nullptr) const;

    QString decimalSeparator() const;
    QString groupingSeparator() const;
    QString currencySymbol() const;
    QString percentSymbol() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
