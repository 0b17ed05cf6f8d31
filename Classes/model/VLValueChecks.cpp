#include "VLValueChecks.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLPlanOptions.h"
#include "VLProjectInfo.h"
#include "VLStringExtensions.h"
#include "VLStringTables.h"
#include "VLTask.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <optional>

namespace
{

// The leading number of the text once every character the caller names (a
// currency symbol) is removed; text after the number is ignored.
std::optional<double> checkedLeadingNumber(QString text, const QString &removed = QString())
{
    for (const QChar c : removed)
        text.remove(c);
    double value = 0.0;
    if (!VLTask::scanLeadingNumber(text, &value))
        return std::nullopt;
    return value;
}

bool refuseValue(QString *errorDescription, const char *key)
{
    if (errorDescription)
        *errorDescription = VLLocalizedString(VLErrorStringTable, QLatin1String(key));
    return false;
}

bool isCheckedNumber(const QVariant &value)
{
    return !VLValueChecks::hasNoValue(value) && (value.metaType().id() == QMetaType::Bool || holdsNumber(value));
}

bool isValidQuantityText(const QVariant &value, QString *errorDescription)
{
    if (!isText(value) || value.toString().isEmpty())
        return refuseValue(errorDescription, "ValueNotEmpty");
    const std::optional<double> number = checkedLeadingNumber(value.toString());
    if (!number)
        return refuseValue(errorDescription, "ValueNotNumber");
    if (*number < 0)
        return refuseValue(errorDescription, "ValueGreaterOrEqualThanZero");
    return true;
}

} // namespace

bool VLValueChecks::hasNoValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // An invalid date object stands for no date as well.
    return value.metaType().id() == QMetaType::QDateTime && !value.toDateTime().isValid();
}

bool VLValueChecks::acceptsNoValue(const QString &key)
{
    static const QStringList keys { VLProjectNameKey, VLProjectTitleKey, VLProjectSubjectKey, VLProjectCompanyKey,
        VLProjectManagerKey, VLProjectAuthorKey, VLProjectStatusDateKey };
    return keys.contains(key);
}

bool VLValueChecks::isValidValue(const QVariant &value, const QString &key, QString *) const
{
    return acceptsNoValue(key) || !hasNoValue(value);
}

bool VLValueChecks::isValidDurationValue(const QVariant &value, QString *errorDescription) const
{
    return isValidQuantityText(value, errorDescription);
}

bool VLValueChecks::isValidWorkValue(const QVariant &value, QString *errorDescription) const
{
    if (isCheckedNumber(value)) {
        if (value.toDouble() < 0)
            return refuseValue(errorDescription, "ValueGreaterOrEqualThanZero");
        return true;
    }
    return isValidQuantityText(value, errorDescription);
}

bool VLValueChecks::isValidCurrencyValue(const QVariant &value, QString *errorDescription) const
{
    if (isCheckedNumber(value))
        return true;
    return refuseValue(errorDescription, "ValueNotEmpty");
}

bool VLValueChecks::isValidRateValue(const QVariant &value, QString *errorDescription) const
{
    if (!isText(value) || value.toString().isEmpty())
        return refuseValue(errorDescription, "ValueNotEmpty");
    if (!checkedLeadingNumber(value.toString(), m_options.currencySymbol()))
        return refuseValue(errorDescription, "ValueNotNumber");
    return true;
}
