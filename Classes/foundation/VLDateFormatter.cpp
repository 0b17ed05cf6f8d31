#include "VLDateFormatter.h"

#include "VLDateTexts.h"

#include <QVariant>

VLDateFormatter::VLDateFormatter()
    : VLDateFormatter(dateTimeFormats().value(VLLongDateFormatStringKey).toString())
{
}

VLDateFormatter::VLDateFormatter(const QString &pattern)
    : VLDatePartFormatter(pattern, true)
{
}

QString VLDateFormatter::editingStringForObjectValue(const QVariant &value) const
{
    if (value.metaType().id() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return placeHolderString();
    return stringForObjectValue(value);
}

QString VLDateFormatter::freshPartText(const QString &partPattern, const QString &partText, const QString &digits) const
{
    if (partPattern == QLatin1String("yyyy"))
        return digits.rightJustified(4, QLatin1Char('0'));
    return VLDatePartFormatter::freshPartText(partPattern, partText, digits);
}
