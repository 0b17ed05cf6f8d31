// The value one MPP field decodes to: nothing, a 32-bit integer, a date
// (minutes since 2000-01-01, nullDate for "no date"), a double, a flag or a
// text. The readers convert it to what the model's setter takes; a missing
// value converts to 0, 0.0, no date, NO or a null text.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QString>

#include <variant>

class VLMppFieldValue
{
public:
    using Storage = std::variant<std::monostate, qint32, VLDateTime, double, bool, QString>;

    VLMppFieldValue() = default;
    static VLMppFieldValue integer(qint32 value) { return VLMppFieldValue(Storage(std::in_place_index<1>, value)); }
    static VLMppFieldValue date(VLDateTime value) { return VLMppFieldValue(Storage(std::in_place_index<2>, value)); }
    static VLMppFieldValue real(double value) { return VLMppFieldValue(Storage(std::in_place_index<3>, value)); }
    static VLMppFieldValue boolean(bool value) { return VLMppFieldValue(Storage(std::in_place_index<4>, value)); }
    static VLMppFieldValue text(QString value)
    {
        return VLMppFieldValue(Storage(std::in_place_index<5>, std::move(value)));
    }

    bool isNone() const { return m_value.index() == 0; }
    bool isInteger() const { return m_value.index() == 1; }
    bool isDate() const { return m_value.index() == 2; }
    bool isReal() const { return m_value.index() == 3; }
    bool isBool() const { return m_value.index() == 4; }
    bool isText() const { return m_value.index() == 5; }
    const Storage &storage() const { return m_value; }

    // Numbers convert between each other (reals truncate); a text gives the
    // decimal number it starts with (after spaces, with an optional sign), or 0.
    qint32 toInt() const { return qint32(toLongLong()); }
    qint64 toLongLong() const;
    double toDouble() const;
    // No value gives nullDate; a number is taken as a date value.
    VLDateTime toDate() const;
    bool toBool() const { return toLongLong() != 0 || (isReal() && toDouble() != 0.0); }
    // A text as it is, a number in decimal, nothing as a null text.
    QString toString() const;

    bool operator==(const VLMppFieldValue &other) const { return m_value == other.m_value; }

private:
    explicit VLMppFieldValue(Storage value) : m_value(std::move(value)) {}

    Storage m_value;
};
