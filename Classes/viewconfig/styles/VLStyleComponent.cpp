#include "VLStyleComponent.h"

#include "VLContentViewDisplayConfig.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLStyleKeys.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLUndoManager.h"

VLStyleComponent::VLStyleComponent()
    : m_defaultStyleName(VLTaskTypeNormalKey)
    , m_attentionColor(VLRedColor())
{
}

VLStyleComponent::~VLStyleComponent() = default;

VLUndoManager *VLStyleComponent::undoManager() const
{
    return m_document ? m_document->documentUndoManager() : nullptr;
}

void VLStyleComponent::registerInverse(std::function<void()> inverse, const QString &actionKey, bool always)
{
    if (!always && !m_registerUndo)
        return;
    VLUndoManager *manager = undoManager();
    if (!manager)
        return;
    std::shared_ptr<const VLStyleComponent> keeper = weak_from_this().lock();
    manager->registerUndo(this, [keeper, inverse = std::move(inverse)]() { inverse(); });
    if (!actionKey.isEmpty())
        manager->setActionName(VLLocalizedString(VLUndoActionStringTable, actionKey));
}

const void *VLStyleComponent::notificationObject() const
{
    return m_document ? m_document->notificationObject() : nullptr;
}

void VLStyleComponent::postChange(const QString &name, const QString &userInfoKey, bool always)
{
    if (!m_document || (!always && !m_notify))
        return;
    QVariantMap userInfo;
    if (!userInfoKey.isEmpty())
        userInfo.insert(userInfoKey, QVariant::fromValue(static_cast<const void *>(this)));
    VLNotificationCenter::defaultCenter().postNotification(name, notificationObject(), userInfo);
}

VLProject *VLStyleComponent::documentOfDecoder(VLArchiveDecoder &coder)
{
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    return unarchiver ? VLProject::fromPlan(unarchiver->plan()) : nullptr;
}

QColor VLStyleComponent::viewBackgroundColor() const
{
    const VLContentViewDisplayConfig *config = m_document ? VLPresentation::of(*m_document).currentConfig() : nullptr;
    const QColor background = config ? config->effectiveBackgroundColor() : QColor();
    return background.isValid() ? background : QColor(Qt::white);
}

QColor VLStyleComponent::effectiveColorFor(const QColor &color) const
{
    if (!color.isValid())
        return viewBackgroundColor();
    if (color.alphaF() >= 1)
        return color;
    return compositedColor(viewBackgroundColor(), color);
}
