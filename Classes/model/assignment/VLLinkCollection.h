// The plan's links in the order they were made, with the look-ups over them.
// The plan owns one and hands it out read-only (linkCollection()); its
// commands change the list in place, with undo and notification.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class VLLink;

class VLLinkCollection
{
public:
    const QList<std::shared_ptr<VLLink>> &links() const { return m_links; }
    qint64 numberOfLinks() const { return m_links.size(); }
    // None outside the list.
    VLLink *linkAtIndex(qint64 index) const;
    VLLink *linkWithGuid(const QString &guid) const;
    // Whether the list holds a link equal to this one (isEqualToLink).
    static bool isLink(const VLLink *link, const QList<std::shared_ptr<VLLink>> &links);

private:
    // The plan's commands and readers change the list in place.
    friend class VLProject;

    QList<std::shared_ptr<VLLink>> m_links;
};
