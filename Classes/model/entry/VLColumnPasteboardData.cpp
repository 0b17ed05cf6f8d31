#include "VLColumnPasteboardData.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

namespace
{

const VLStartupAction columnPasteboardDataArchiveClasses([] {
    VLArchiveClassRegistry::shared().registerClass<VLColumnPasteboardData>(QStringLiteral("VLColumnPasteboardData"));
});

} // namespace

void VLColumnPasteboardData::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLColumnPasteboardDataIdentifierKey, m_columnIdentifier);
    coder.encodeVariant(VLColumnPasteboardDataValueKey, m_value);
}

void VLColumnPasteboardData::initWithCoder(VLArchiveDecoder &coder)
{
    m_columnIdentifier = coder.decodeString(VLColumnPasteboardDataIdentifierKey);
    m_value = coder.decodeVariant(VLColumnPasteboardDataValueKey);
}
