// Dates with a time, typed part by part (the date pickers, the grid's date
// cell, the move-project sheet). Parsing is lenient; a four-digit year typed
// afresh starts as "000" and the digit.
#pragma once

#include "VLDatePartFormatter.h"

class VLDateFormatter : public VLDatePartFormatter
{
public:
    // The formats dictionary's VLLongDateFormatStringKey pattern.
    VLDateFormatter();
    explicit VLDateFormatter(const QString &pattern);

    // The placeholder for anything that is not a date.
    QString editingStringForObjectValue(const QVariant &value) const override;

protected:
    QString freshPartText(const QString &partPattern, const QString &partText, const QString &digits) const override;
};
