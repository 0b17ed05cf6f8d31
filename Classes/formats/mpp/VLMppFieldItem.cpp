#include "VLMppFieldItem.h"

#include "VLMppCustomFieldItem.h"
#include "VLMppField.h"
#include "VLMppReader.h"
#include "VLMppUtility.h"
#include "VLMppVarData.h"

namespace {

// Var-data dates and durations of exactly this size hold a text instead.
constexpr int mppFieldItemTextValueSize = 512;

VLMppFieldValue mppFieldItemTextValue(const uchar *bytes)
{
    return VLMppFieldValue::text(getUnicodeString(bytes, 0, mppFieldItemTextValueSize));
}

// A var-data value whose first word lies in 0x0700 to 0x07FF refers to an
// entry of a custom field's value list by the unique id at byte 2.
bool mppFieldItemIsValueListReference(const VLMppVarData &varData, qint32 uniqueId, int key)
{
    return (varData.shortValueWithId(uniqueId, key) & 0xFF00) == 0x0700;
}

const VLMppCustomFieldItem *mppFieldItemValueListEntry(const VLMppVarData &varData, qint32 uniqueId, int key)
{
    int size = 0;
    if (!varData.byteArrayValueWithId(uniqueId, key, &size) || size < 6)
        return nullptr;
    const VLMppReader *reader = VLMppReader::currentReader();
    if (!reader)
        return nullptr;
    const VLMppCustomFieldItem *entry = reader->customFieldItemWithId(varData.intValueWithId(uniqueId, key, 2));
    return entry && entry->valueSize() > 0 ? entry : nullptr;
}

const uchar *mppFieldItemEntryBytes(const VLMppCustomFieldItem &entry)
{
    return reinterpret_cast<const uchar *>(entry.value().constData());
}

} // namespace

int VLMppFieldItem::fixedDataWidth(qint32 dataType)
{
    switch (dataType) {
    case 23:
        return 1;
    case 4: case 8: case 9: case 10: case 12: case 14: case 15: case 16: case 20: case 22: case 24: case 26:
        return 2;
    case 2: case 6: case 18:
        return 4;
    case 3: case 7: case 11: case 17:
        return 8;
    case 25:
        return 16;
    default:
        return 0;
    }
}

VLMppFieldItem::VLMppFieldItem(std::shared_ptr<const VLMppField> field, qint32 location, qint32 fixedDataBlockIndex,
                               qint32 fixedDataOffset, qint32 varDataKey)
    : m_field(std::move(field))
    , m_location(location)
    , m_fixedDataBlockIndex(fixedDataBlockIndex)
    , m_fixedDataOffset(fixedDataOffset)
    , m_varDataKey(varDataKey)
{
}

VLMppFieldValue VLMppFieldItem::readDataWithId(qint32 uniqueId, const VLMppFixedDataBlock fixedData[2],
                                               const VLMppVarData *varData) const
{
    switch (m_location) {
    case InVarData:
        return readVarData(varData, uniqueId);
    case InFixedData:
        return readFixedData(fixedData);
    default:
        return {};
    }
}

VLMppFieldValue VLMppFieldItem::readFixedData(const VLMppFixedDataBlock fixedData[2]) const
{
    if (!fixedData || m_fixedDataBlockIndex < 0 || m_fixedDataBlockIndex > 1 || m_fixedDataOffset < 0)
        return {};
    const VLMppFixedDataBlock &block = fixedData[m_fixedDataBlockIndex];
    const qint32 dataType = m_field->dataType();
    const int width = fixedDataWidth(dataType);
    // The whole value must lie within the block, not only its first byte.
    if (!block.bytes || width == 0 || qint64(m_fixedDataOffset) + width > qint64(block.length))
        return {};
    const uchar *bytes = block.bytes;
    const int offset = m_fixedDataOffset;
    switch (dataType) {
    case 2:
        return VLMppFieldValue::date(getDateTime(bytes, offset));
    case 3:
        return VLMppFieldValue::real(getDouble(bytes, offset) / 100.0);
    case 4:
        return VLMppFieldValue::boolean(getShort(bytes, offset) != 0);
    case 6:
        return VLMppFieldValue::integer(getInt(bytes, offset) / 10);
    case 7:
        return VLMppFieldValue::real(getDouble(bytes, offset) / 10000.0);
    case 11:
        return VLMppFieldValue::real(getDouble(bytes, offset));
    case 12:
        return VLMppFieldValue::integer(getShort(bytes, offset) * 100 + 100);
    case 17:
        return VLMppFieldValue::real(getDouble(bytes, offset) / 1000.0);
    case 18:
        return VLMppFieldValue::integer(getInt(bytes, offset));
    case 22:
        return VLMppFieldValue::integer(getShort(bytes, offset) / 10);
    case 23:
        return VLMppFieldValue::integer(getByte(bytes, offset));
    case 25:
        return VLMppFieldValue::text(getGUIDString(bytes, offset));
    default: // 8, 9, 10, 14, 15, 16, 20, 24, 26: the unsigned word
        return VLMppFieldValue::integer(getShort(bytes, offset));
    }
}

VLMppFieldValue VLMppFieldItem::readVarData(const VLMppVarData *varData, qint32 uniqueId) const
{
    if (!varData)
        return {};
    const int key = m_varDataKey;
    switch (m_field->dataType()) {
    case 1: {
        if (mppFieldItemIsValueListReference(*varData, uniqueId, key)) {
            const VLMppCustomFieldItem *entry = mppFieldItemValueListEntry(*varData, uniqueId, key);
            if (!entry)
                return {};
            return VLMppFieldValue::text(getUnicodeString(mppFieldItemEntryBytes(*entry), 0, entry->valueSize()));
        }
        return VLMppFieldValue::text(varData->unicodeStringWithId(uniqueId, key));
    }
    case 2: {
        if (mppFieldItemIsValueListReference(*varData, uniqueId, key)) {
            const VLMppCustomFieldItem *entry = mppFieldItemValueListEntry(*varData, uniqueId, key);
            if (!entry || entry->valueSize() < 4)
                return VLMppFieldValue::date(nullDate);
            return VLMppFieldValue::date(getDateTime(mppFieldItemEntryBytes(*entry), 0));
        }
        int size = 0;
        const uchar *bytes = varData->byteArrayValueWithId(uniqueId, key, &size);
        if (bytes && size == mppFieldItemTextValueSize)
            return mppFieldItemTextValue(bytes);
        if (!bytes || size < 4)
            return VLMppFieldValue::date(nullDate);
        return VLMppFieldValue::date(getDateTime(bytes, 0));
    }
    case 3:
        return VLMppFieldValue::real(varData->doubleValueWithId(uniqueId, key) / 100.0);
    case 4:
        return VLMppFieldValue::boolean(varData->shortValueWithId(uniqueId, key) != 0);
    case 5: {
        if (mppFieldItemIsValueListReference(*varData, uniqueId, key)) {
            const VLMppCustomFieldItem *entry = mppFieldItemValueListEntry(*varData, uniqueId, key);
            if (!entry || entry->valueSize() < 8)
                return {};
            return VLMppFieldValue::real(getDouble(mppFieldItemEntryBytes(*entry), 0));
        }
        return VLMppFieldValue::real(varData->doubleValueWithId(uniqueId, key));
    }
    case 6: {
        int size = 0;
        const uchar *bytes = varData->byteArrayValueWithId(uniqueId, key, &size);
        if (bytes && size == mppFieldItemTextValueSize)
            return mppFieldItemTextValue(bytes);
        if (!bytes || size < 4)
            return {};
        return VLMppFieldValue::integer(getInt(bytes, 0) / 10);
    }
    case 9: case 16: case 20: case 24:
        return VLMppFieldValue::integer(varData->shortValueWithId(uniqueId, key));
    case 17:
        return VLMppFieldValue::real(varData->doubleValueWithId(uniqueId, key) / 1000.0);
    case 18:
        return VLMppFieldValue::integer(varData->intValueWithId(uniqueId, key));
    case 19:
        return VLMppFieldValue::text(varData->stringWithId(uniqueId, key));
    case 22:
        return VLMppFieldValue::integer(varData->shortValueWithId(uniqueId, key) / 10);
    case 23:
        return VLMppFieldValue::integer(varData->byteValueWithId(uniqueId, key));
    case 25: {
        int size = 0;
        const uchar *bytes = varData->byteArrayValueWithId(uniqueId, key, &size);
        if (!bytes || size < 16)
            return {};
        return VLMppFieldValue::text(getGUIDString(bytes, 0));
    }
    case 26:
        return VLMppFieldValue::integer(varData->shortValueWithId(uniqueId, key) - 1);
    default:
        return {};
    }
}

int VLMppFieldItem::compare(const VLMppFieldItem &other) const
{
    auto order = [](qint32 a, qint32 b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (m_location != other.m_location)
        return order(m_location, other.m_location);
    if (m_location == InFixedData)
        return order(m_fixedDataBlockIndex, other.m_fixedDataBlockIndex);
    if (m_location == InVarData)
        return order(m_varDataKey, other.m_varDataKey);
    return 0;
}

QString VLMppFieldItem::stringValue() const
{
    return QStringLiteral("field type %1 (id %2, data type %3) location %4 block %5 offset %6 key %7")
        .arg(m_field->fieldType())
        .arg(m_field->fieldId())
        .arg(m_field->dataType())
        .arg(m_location)
        .arg(m_fixedDataBlockIndex)
        .arg(m_fixedDataOffset)
        .arg(m_varDataKey);
}
