// The plan's resources: the resource list (a resource's ID is its index) and
// the visible rows, with the look-ups over them and the rules of resource
// names. The plan owns one and hands it out read-only (resourceList()); its
// commands change the lists in place, with undo and notification.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <limits>
#include <memory>

class VLCalendar;
class VLResource;

class VLResourceList
{
public:
    // The not-found value of the positions answered here.
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();

    // ---- The resource list (indexes) ----
    const QList<std::shared_ptr<VLResource>> &resources() const { return m_resources; }
    qint64 numberOfResources() const { return m_resources.size(); }
    // Look-ups answer none or NSNotFound.
    VLResource *resourceAtIndex(qint64 index) const;
    qint64 indexOfResource(const VLResource *resource) const;
    VLResource *resourceWithUID(quint64 uid) const;
    VLResource *resourceWithGuid(const QString &guid) const;
    // Case-insensitive; resources without a name are skipped.
    VLResource *resourceWithName(const QString &name) const;
    QList<VLResource *> resourcesSortedByName() const;
    // The calendar of every resource that has one, in resource order.
    QList<VLCalendar *> resourceCalendars() const;
    // The element of the list with the resource's UID (the list may be
    // another plan's, or copies); none when none has it.
    static std::shared_ptr<VLResource> _findResource(
        const VLResource *resource, const QList<std::shared_ptr<VLResource>> &resources);

    // ---- The visible rows ----
    const QList<std::shared_ptr<VLResource>> &visibleResources() const { return m_visibleResources; }
    qint64 numberOfVisibleResources() const { return m_visibleResources.size(); }
    VLResource *resourceAtRow(qint64 row) const;
    qint64 rowForResource(const VLResource *resource) const;

    // ---- Names ----
    // A well-formed name (not empty, no surrounding blanks) that no resource has.
    bool isValidResourceName(const QString &name) const;
    // The name itself when valid, else a unique name derived from it.
    QString validResourceNameWithName(const QString &name) const;
    // The same with the question whether a name is in use answered by the
    // caller (a reader that keeps a table of the names it has placed).
    QString validResourceNameWithName(const QString &name, const std::function<bool(const QString &)> &isTaken) const;
    // The name a new resource is given before it is made unique.
    static QString defaultResourceName();

private:
    // The plan's commands and readers change the lists in place.
    friend class VLProject;

    QList<std::shared_ptr<VLResource>> m_resources;
    QList<std::shared_ptr<VLResource>> m_visibleResources;
};
