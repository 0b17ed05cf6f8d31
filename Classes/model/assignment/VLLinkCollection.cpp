#include "VLLinkCollection.h"

#include "VLCollectionExtensions.h"
#include "VLLink.h"

#include <algorithm>

VLLink *VLLinkCollection::linkAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_links.size())
        return nullptr;
    return m_links.at(index).get();
}

VLLink *VLLinkCollection::linkWithGuid(const QString &guid) const
{
    return objectWithGuid(m_links, guid).get();
}

bool VLLinkCollection::isLink(const VLLink *link, const QList<std::shared_ptr<VLLink>> &links)
{
    if (!link)
        return false;
    return std::any_of(links.cbegin(), links.cend(),
        [link](const std::shared_ptr<VLLink> &held) { return held && held->isEqualToLink(*link); });
}
