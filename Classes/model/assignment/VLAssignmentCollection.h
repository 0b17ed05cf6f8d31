// The plan's assignments, with the look-ups over them. The plan owns one and
// hands it out read-only (assignmentCollection()); its commands change the
// list in place, with undo and notification.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <limits>
#include <memory>

class VLAssignment;

class VLAssignmentCollection
{
public:
    // The not-found value of indexOfAssignment.
    static constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();

    const QList<std::shared_ptr<VLAssignment>> &assignments() const { return m_assignments; }
    qint64 numberOfAssignments() const { return m_assignments.size(); }
    // None outside the list.
    VLAssignment *assignmentAtIndex(qint64 index) const;
    VLAssignment *assignmentWithUID(quint64 uid) const;
    VLAssignment *assignmentWithGuid(const QString &guid) const;
    // By identity; NSNotFound when not listed.
    qint64 indexOfAssignment(const VLAssignment *assignment) const;

private:
    // The plan's commands and readers change the list in place.
    friend class VLProject;

    QList<std::shared_ptr<VLAssignment>> m_assignments;
};
