// Whether a value typed into a cell or a field of the plan can be taken:
// durations, work, costs and rates as the sheets' cells hand them over, and
// the plan's own fields by key. The checks read nothing but the value and
// the plan's options (the currency symbol a rate may carry), so entities and
// the plan ask them alike. On refusal the reason's text from
// "VLErrorStrings" goes to errorDescription (when given).
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

class VLPlanOptions;

class VLValueChecks
{
public:
    explicit VLValueChecks(const VLPlanOptions &options)
        : m_options(options)
    {
    }

    // A field of the plan by key: only the information texts and the status
    // date may be left without a value.
    bool isValidValue(const QVariant &value, const QString &key, QString *errorDescription) const;
    // A non-empty text whose leading number is zero or more.
    bool isValidDurationValue(const QVariant &value, QString *errorDescription) const;
    // Such a text, or a number of zero or more.
    bool isValidWorkValue(const QVariant &value, QString *errorDescription) const;
    bool isValidCurrencyValue(const QVariant &value, QString *errorDescription) const;
    // A text with a leading number once the currency symbol is taken out.
    bool isValidRateValue(const QVariant &value, QString *errorDescription) const;

    // No value: none, null, or a date object that holds no date.
    static bool hasNoValue(const QVariant &value);
    // The fields by key that may be left without a value.
    static bool acceptsNoValue(const QString &key);

private:
    const VLPlanOptions &m_options;
};
