#include "VLAssignmentCollection.h"

#include "VLAssignment.h"
#include "VLCollectionExtensions.h"

VLAssignment *VLAssignmentCollection::assignmentAtIndex(qint64 index) const
{
    return index >= 0 && index < m_assignments.size() ? m_assignments[qsizetype(index)].get() : nullptr;
}

VLAssignment *VLAssignmentCollection::assignmentWithUID(quint64 uid) const
{
    return objectWithUID(m_assignments, uid).get();
}

VLAssignment *VLAssignmentCollection::assignmentWithGuid(const QString &guid) const
{
    return objectWithGuid(m_assignments, guid).get();
}

qint64 VLAssignmentCollection::indexOfAssignment(const VLAssignment *assignment) const
{
    return indexOfObjectIdenticalTo(m_assignments, assignment, NSNotFound);
}
