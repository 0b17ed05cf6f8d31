#include "VLOutsideResources.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLUserInteraction.h"
#include "VLVCard.h"

#include <QtCore/QStringList>

namespace {

constexpr int outsideResourceMessageType = 10;

} // namespace

QList<std::shared_ptr<VLResource>> VLOutsideResources::resourcesFromVCards(VLProject *plan, const QString &text)
{
    QList<std::shared_ptr<VLResource>> resources;
    for (const QString &card : VLVCard::cardsOfText(text, maxCards)) {
        if (std::shared_ptr<VLResource> resource = VLVCard::resourceFromCard(plan, card))
            resources.append(resource);
    }
    return resources;
}

bool VLOutsideResources::add(
    VLProject *plan, const QList<std::shared_ptr<VLResource>> &resources, qint64 row, std::function<void()> added)
{
    if (!plan || resources.isEmpty())
        return false;
    QStringList duplicateNames;
    QList<std::shared_ptr<VLResource>> fresh;
    for (const auto &resource : resources) {
        const VLResource *named = plan->resourceList().resourceWithName(resource->name());
        if (named && named->resourceType() == resource->resourceType())
            duplicateNames.append(resource->name());
        else
            fresh.append(resource);
    }
    const auto copyIn = [plan, row, added](const QList<std::shared_ptr<VLResource>> &chosen) {
        if (chosen.isEmpty() || !plan->copyResources(chosen, row))
            return false;
        if (added)
            added();
        return true;
    };
    if (duplicateNames.isEmpty())
        return copyIn(resources);
    const QString message = VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLExternalResourceMessage"))
                                .arg(duplicateNames.join(QStringLiteral(", ")));
    if (!plan->options().showShedulingMessages()) {
        plan->setLastWarningMessage(message);
        return copyIn(fresh);
    }
    const QStringList choices = {
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLExternalResourceOption1")),
        VLLocalizedString(VLSchedulingMessagesStringTable, QStringLiteral("VLExternalResourceOption2")),
    };
    // The resources stay with the question until it is answered; cancelling
    // it adds nobody.
    VLUserInteraction::current()->askSchedulingQuestion(outsideResourceMessageType, message, choices,
        [copyIn, resources, fresh](bool ok, int selectedOption, bool) {
            if (ok)
                copyIn(selectedOption == 0 ? fresh : resources);
        });
    return true;
}
