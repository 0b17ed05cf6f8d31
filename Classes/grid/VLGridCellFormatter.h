// What a grid cell needs of a formatter: the text of a value and the value of
// a typed text. Number, duration and date cells hand their own formatters to
// the cell through this interface.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

class VLGridCellFormatter
{
public:
    virtual ~VLGridCellFormatter() = default;

    // A null string when the formatter has no text for the value.
    virtual QString stringForObjectValue(const QVariant &value) const = 0;
    // False with an error text (may stay empty) when the text is refused.
    virtual bool getObjectValue(QVariant *value, const QString &string, QString *errorDescription) const = 0;
};
