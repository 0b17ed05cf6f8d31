#include "VLCurrentLibraryResource.h"

#include "VLDocument.h"
#include "VLNotificationCenter.h"
#include "VLResource.h"

namespace {

const QString currentResourceKey = QStringLiteral("VLResource");

} // namespace

void VLPostCurrentLibraryResourceDidChange(VLDocument *document, VLResource *resource)
{
    QVariantMap userInfo;
    if (resource)
        userInfo.insert(currentResourceKey, QVariant::fromValue(static_cast<VLEntry *>(resource)));
    VLNotificationCenter::defaultCenter().postNotification(VLCurrentLibraryResourceDidChangeNotification, document,
                                                           userInfo);
}

VLResource *VLCurrentLibraryResourceOf(const VLNotification &notification)
{
    const QVariant value = notification.userInfo.value(currentResourceKey);
    if (value.metaType() == QMetaType::fromType<VLEntry *>())
        return dynamic_cast<VLResource *>(value.value<VLEntry *>());
    if (value.metaType() == QMetaType::fromType<VLResource *>())
        return value.value<VLResource *>();
    return nullptr;
}
