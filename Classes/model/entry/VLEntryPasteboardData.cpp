#include "VLEntryPasteboardData.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnPasteboardData.h"

namespace
{

const VLStartupAction entryPasteboardDataArchiveClasses([] {
    VLArchiveClassRegistry::shared().registerClass<VLEntryPasteboardData>(QStringLiteral("VLEntryPasteboardData"));
    VLArchiveClassRegistry::shared().registerClass<VLColumnPasteboardData>(QStringLiteral("VLColumnPasteboardData"));
});

} // namespace

VLEntryPasteboardData::VLEntryPasteboardData() = default;

VLEntryPasteboardData::~VLEntryPasteboardData() = default;

void VLEntryPasteboardData::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt32(VLEntryPasteboardDataEntryTypeKey, m_entryType);
    coder.encodeObjectList(VLEntryPasteboardDataColumnDataKey, m_columnData);
}

void VLEntryPasteboardData::initWithCoder(VLArchiveDecoder &coder)
{
    m_entryType = coder.decodeInt32(VLEntryPasteboardDataEntryTypeKey);
    m_columnData.clear();
    // Pasteboard data comes from other processes: anything in the list that
    // is no column record is a damaged archive (the checked decode raises).
    for (const auto &column : coder.decodeObjectList<VLColumnPasteboardData>(VLEntryPasteboardDataColumnDataKey)) {
        if (column)
            m_columnData.append(column);
    }
}
