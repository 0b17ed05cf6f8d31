// Where one field of an MPP task, resource or assignment lies (in one of the
// entity's two fixed-data blocks at a byte offset, or in its var data under a
// key) and how its bytes decode by the field's data type. Reads never fail:
// a value outside its block, a missing var-data value or an unknown data type
// gives nothing or the accessor's default.
#pragma once

#include "VLMppFieldValue.h"

#include <QtCore/QString>

#include <memory>

class VLMppField;
class VLMppVarData;

// One entity's item of the FixedData (block 0) or Fixed2Data (block 1)
// stream; {nullptr, 0} where the entity has none. The bytes are not owned.
struct VLMppFixedDataBlock {
    const uchar *bytes = nullptr;
    qint32 length = 0;
};

class VLMppFieldItem
{
public:
    enum Location : qint32 {
        InFixedData = 0,
        InVarData = 1,
        // Named by the file's map, but neither in fixed nor in var data.
        Elsewhere = 2,
        Absent = 3,
    };
    // The offset of items that are not in fixed data.
    static constexpr qint32 noFixedDataOffset = 65535;

    VLMppFieldItem(std::shared_ptr<const VLMppField> field, qint32 location, qint32 fixedDataBlockIndex,
                   qint32 fixedDataOffset, qint32 varDataKey);

    // Bytes a value of the data type takes in fixed data; 0 for data types
    // that decode nothing there.
    static int fixedDataWidth(qint32 dataType);

    const VLMppField &field() const { return *m_field; }
    qint32 location() const { return m_location; }
    qint32 fixedDataBlockIndex() const { return m_fixedDataBlockIndex; }
    qint32 fixedDataOffset() const { return m_fixedDataOffset; }
    qint32 varDataKey() const { return m_varDataKey; }

    // By location: var data for InVarData, fixed data for InFixedData,
    // nothing otherwise. `fixedData` holds blocks 0 and 1.
    VLMppFieldValue readDataWithId(qint32 uniqueId, const VLMppFixedDataBlock fixedData[2],
                                   const VLMppVarData *varData) const;
    VLMppFieldValue readFixedData(const VLMppFixedDataBlock fixedData[2]) const;
    VLMppFieldValue readVarData(const VLMppVarData *varData, qint32 uniqueId) const;

    // Orders by location, then fixed-data items by block and var-data items by key.
    int compare(const VLMppFieldItem &other) const;
    QString stringValue() const;

private:
    std::shared_ptr<const VLMppField> m_field;
    const qint32 m_location;
    const qint32 m_fixedDataBlockIndex;
    const qint32 m_fixedDataOffset;
    const qint32 m_varDataKey;
};
