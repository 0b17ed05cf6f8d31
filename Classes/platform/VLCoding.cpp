#include "VLCoding.h"

VLCoding::~VLCoding() = default;

QStringList VLCoding::archiveClassHierarchy() const
{
    return { archiveClassName(), QStringLiteral("NSObject") };
}

void VLCoding::initWithCoder(VLArchiveDecoder &) { }

QVariant VLCoding::toVariant(const VLCodingPtr &object)
{
    if (!object)
        return QVariant();
    return QVariant::fromValue(object);
}

VLCodingPtr VLCoding::fromVariant(const QVariant &value)
{
    if (!holdsObject(value))
        return nullptr;
    return value.value<VLCodingPtr>();
}

bool VLCoding::holdsObject(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<VLCodingPtr>();
}
