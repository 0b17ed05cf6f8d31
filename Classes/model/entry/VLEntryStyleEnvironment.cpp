#include "VLEntryStyleEnvironment.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveException.h"

#include <QtCore/QHash>

namespace
{

// Documents, their formatting and their entries live on the main thread.
QHash<const VLDocument *, VLEntryStyleEnvironment *> &environments()
{
    static QHash<const VLDocument *, VLEntryStyleEnvironment *> map;
    return map;
}

} // namespace

QVariant VLEntryStyleEnvironment::decodeStyleData(const QByteArray &data)
{
    if (data.isEmpty())
        return QVariant();
    try {
        return VLArchiveDecoder::unarchiveVariantWithData(data);
    } catch (const VLArchiveException &) {
        // Style sets arrive through the pasteboard from other processes: a
        // damaged one pastes nothing rather than failing the paste.
        return QVariant();
    }
}

VLEntryStyleEnvironment *VLEntryStyleEnvironment::environmentForDocument(const VLDocument *document)
{
    if (!document)
        return nullptr;
    return environments().value(document);
}

void VLEntryStyleEnvironment::setEnvironmentForDocument(
    const VLDocument *document, VLEntryStyleEnvironment *environment)
{
    if (!document)
        return;
    if (environment)
        environments().insert(document, environment);
    else
        environments().remove(document);
}
