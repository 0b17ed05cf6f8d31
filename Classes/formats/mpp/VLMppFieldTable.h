// The translation of MPP field identifiers of one entity and table version,
// built at compile time from ranges of identifiers. Only the sources of the
// field classes include this.
#pragma once

#include "VLMppField.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

// Identifiers firstId..lastId give field types firstType..lastType, counting
// down where lastType is below firstType.
struct VLMppFieldRange
{
    qint32 firstId;
    qint32 lastId;
    qint32 firstType;
    qint32 lastType;
};

// The field types of one baseline field for baselines 0 to 10.
using VLMppBaselineRow = std::array<qint32, 11>;

template<std::size_t N>
class VLMppFieldTable
{
public:
    // Later range lists overwrite earlier ones; `withoutField` then clears
    // identifiers a later version dropped. A range that does not fit the
    // table stops the compilation.
    constexpr VLMppFieldTable(qint32 noField, qint32 foldBase,
                              std::initializer_list<std::span<const VLMppFieldRange>> rangeLists,
                              std::span<const qint32> withoutField = {})
        : m_noField(noField), m_foldBase(foldBase)
    {
        m_forward.fill(noField);
        m_reverse.fill(-1);
        for (std::span<const VLMppFieldRange> ranges : rangeLists) {
            for (const VLMppFieldRange &range : ranges) {
                const qint32 span = range.lastId - range.firstId;
                const qint32 step = range.lastType >= range.firstType ? 1 : -1;
                if (span < 0 || range.firstId < 0 || std::size_t(range.lastId) >= N
                    || (range.lastType - range.firstType) * step != span
                    || qMin(range.firstType, range.lastType) < 0
                    || std::size_t(qMax(range.firstType, range.lastType)) >= N)
                    throw "field range outside the table";
                for (qint32 k = 0; k <= span; ++k)
                    m_forward[std::size_t(range.firstId + k)] = range.firstType + step * k;
            }
        }
        for (qint32 identifier : withoutField)
            m_forward[std::size_t(identifier)] = noField;
        // Where several identifiers give one field type, the highest names it.
        for (std::size_t i = 0; i < N; ++i) {
            if (m_forward[i] != noField)
                m_reverse[std::size_t(m_forward[i])] = qint32(i);
        }
    }

    // Identifiers with bit 15 set fold onto the upper part of the table;
    // bits 12 to 14 do not count.
    constexpr qint32 fieldType(qint32 identifier) const
    {
        const quint32 index = quint32(identifier);
        if (index < N)
            return m_forward[index];
        if (!(index & 0x8000))
            return m_noField;
        const quint32 folded = (index & 0x0FFF) + quint32(m_foldBase);
        return folded < N ? m_forward[folded] : m_noField;
    }

    constexpr qint32 identifier(qint32 fieldType) const
    {
        return quint32(fieldType) < N ? m_reverse[std::size_t(fieldType)] : -1;
    }

    // A new field of class Field, or none where the identifier gives no field.
    template<class Field>
    std::shared_ptr<VLMppField> field(qint32 identifier, qint32 (*dataType)(qint32)) const
    {
        const qint32 type = fieldType(identifier);
        if (type == m_noField)
            return nullptr;
        return std::make_shared<Field>(identifier, type, dataType(type));
    }

private:
    qint32 m_noField;
    qint32 m_foldBase;
    std::array<qint32, N> m_forward{};
    std::array<qint32, N> m_reverse{};
};

// The field type of the baseline field whose baseline-0 type is `fieldType`,
// in baseline `index`; `noField` for an index above 10 or another field type.
constexpr qint32 mppBaselineFieldType(std::span<const VLMppBaselineRow> rows, qint32 fieldType,
                                      quint64 index, qint32 noField)
{
    if (index >= std::tuple_size_v<VLMppBaselineRow>)
        return noField;
    for (const VLMppBaselineRow &row : rows) {
        if (row[0] == fieldType)
            return row[std::size_t(index)];
    }
    return noField;
}
