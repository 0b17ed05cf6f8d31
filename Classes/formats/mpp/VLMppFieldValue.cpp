#include "VLMppFieldValue.h"

#include <limits>

namespace {
qint64 mppFieldValueLeadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 number = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        if (number > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        number = number * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -number : number;
}
} // namespace

qint64 VLMppFieldValue::toLongLong() const
{
    switch (m_value.index()) {
    case 1:
        return std::get<1>(m_value);
    case 2:
        return std::get<2>(m_value);
    case 3: {
        const double value = std::get<3>(m_value);
        if (!(value == value))
            return 0;
        if (value >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (value <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(value);
    }
    case 4:
        return std::get<4>(m_value) ? 1 : 0;
    case 5:
        return mppFieldValueLeadingNumber(std::get<5>(m_value));
    default:
        return 0;
    }
}

double VLMppFieldValue::toDouble() const
{
    if (isReal())
        return std::get<3>(m_value);
    return double(toLongLong());
}

VLDateTime VLMppFieldValue::toDate() const
{
    return isNone() ? nullDate : VLDateTime(toLongLong());
}

QString VLMppFieldValue::toString() const
{
    switch (m_value.index()) {
    case 0:
        return QString();
    case 3:
        return QString::number(std::get<3>(m_value));
    case 5:
        return std::get<5>(m_value);
    default:
        return QString::number(toLongLong());
    }
}
