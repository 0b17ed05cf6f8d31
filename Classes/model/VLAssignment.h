// STAND-IN: the assignment as far as the task record and the project's task
// collection need it today (GUID, task, resource, UID). The
// resources-and-assignments work replaces this class with the full
// assignment; nothing here computes anything.
#pragma once

#include "VLEntry.h"

class VLResource;
class VLTask;

class VLAssignment : public VLEntry
{
public:
    VLAssignment();
    ~VLAssignment() override;

    qint64 entryType() const override { return VLEntryTypeAssignment; }
    QString guid() const override { return m_guid; }
    void setGuid(const QString &guid) { m_guid = guid; }
    quint64 uid() const override { return quint64(m_UID); }
    void setUid(quint64 uid) override { m_UID = qint64(uid); }
    // Neither is owned.
    VLTask *task() const { return m_task; }
    void setTask(VLTask *task) { m_task = task; }
    VLResource *resource() const { return m_resource; }
    void setResource(VLResource *resource) { m_resource = resource; }

private:
    QString m_guid;
    VLTask *m_task = nullptr;
    VLResource *m_resource = nullptr;
};
