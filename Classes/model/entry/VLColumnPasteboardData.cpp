#include "VLColumnPasteboardData.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <algorithm>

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

QVariant VLColumnPasteboardData::archivableValue(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QImage)
        return value;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    value.value<QImage>().save(&buffer, "PNG");
    return bytes;
}

bool VLColumnPasteboardData::isPlainValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (VLCoding::holdsObject(value))
        return false;
    switch (value.metaType().id()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), isPlainValue);
    }
    case QMetaType::QVariantMap:
        return false;
    default:
        return true;
    }
}
