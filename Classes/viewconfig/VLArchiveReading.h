// Forgiving reads of keyed-archive values for settings that have a default:
// a missing key or a value of the wrong kind answers nothing instead of
// refusing the file, and the reader keeps its default or repairs.
#pragma once

#include "VLArchiveDecoder.h"
#include "VLCoding.h"
#include "VLCommons.h"

#include <QtCore/QVariantList>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace VLArchiveReading
{

// Whether an archived value is a number or a flag (a flag counts as 0 or 1).
inline bool holdsNumberOrFlag(const QVariant &value)
{
    return value.metaType().id() == QMetaType::Bool || holdsNumber(value);
}

inline bool holdsString(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

// A finite number (booleans count as 0 and 1).
inline std::optional<double> number(VLArchiveDecoder &coder, const QString &key)
{
    const QVariant value = coder.decodeVariant(key);
    if (!holdsNumberOrFlag(value))
        return std::nullopt;
    const double real = value.toDouble();
    if (std::isfinite(real))
        return real;
    return std::nullopt;
}

inline std::optional<qint32> int32(VLArchiveDecoder &coder, const QString &key)
{
    const std::optional<double> real = number(coder, key);
    if (!real || *real != std::floor(*real) || *real < double(std::numeric_limits<qint32>::min())
        || *real > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(*real);
}

inline std::optional<bool> boolean(VLArchiveDecoder &coder, const QString &key)
{
    const std::optional<double> real = number(coder, key);
    if (!real)
        return std::nullopt;
    return *real != 0.0;
}

inline std::optional<QString> string(VLArchiveDecoder &coder, const QString &key)
{
    const QVariant value = coder.decodeVariant(key);
    if (!holdsString(value))
        return std::nullopt;
    return value.toString();
}

template<class T> std::shared_ptr<T> object(VLArchiveDecoder &coder, const QString &key)
{
    const QVariant value = coder.decodeVariant(key);
    return VLCoding::holdsObject(value) ? VLCoding::fromVariant<T>(value) : nullptr;
}

// The objects of the class in a list, in order; anything else is left out.
template<class T> std::vector<std::shared_ptr<T>> objectList(VLArchiveDecoder &coder, const QString &key)
{
    std::vector<std::shared_ptr<T>> result;
    const QVariant value = coder.decodeVariant(key);
    if (value.metaType().id() != QMetaType::QVariantList)
        return result;
    for (const QVariant &element : value.toList()) {
        if (auto typed = VLCoding::holdsObject(element) ? VLCoding::fromVariant<T>(element) : nullptr)
            result.push_back(std::move(typed));
    }
    return result;
}

} // namespace VLArchiveReading
