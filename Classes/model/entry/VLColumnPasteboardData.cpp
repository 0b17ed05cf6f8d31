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
    // Another process wrote the value. An object in it is refused before the
    // record keeps it: an archive can make that object this record's own row
    // (or the record itself), whose column list holds the record, and the
    // two would keep each other alive for good.
    QVariant value = coder.decodeVariant(VLColumnPasteboardDataValueKey);
    if (!isPlainValue(value))
        VLArchiveDecoder::raiseBadFileFormat(QStringLiteral("a column value holds an object"));
    m_value = std::move(value);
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
