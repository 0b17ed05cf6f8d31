// STAND-IN: the assignment as far as the task record and the project's task
// collection need it today (GUID, task, resource, UID). The
// resources-and-assignments work replaces this class with the full
// assignment; nothing here computes anything.
#pragma once

#include "VLEntry.h"

#include <memory>

class VLProject;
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

    // The values the task's resource list shows and reads (units a fraction,
    // 1.0 = 100 percent).
    double units() const override { return m_units; }
    void setUnits(double units) override { m_units = units; }
    double cost() const { return m_cost; }
    void setCost(double cost) { m_cost = cost; }
    double costBudget() const override { return m_costBudget; }
    void setCostBudget(double budget) override { m_costBudget = budget; }
    double workBudget() const override { return m_workBudget; }
    void setWorkBudget(double budget) override { m_workBudget = budget; }
    bool overAllocated() const override { return m_overAllocated; }
    void setOverAllocated(bool overAllocated) override { m_overAllocated = overAllocated; }
    // The assignment's calculation calendar left no working time.
    bool calendarError() const { return m_calendarError; }
    void setCalendarError(bool calendarError) { m_calendarError = calendarError; }
    // The units as a whole percent, e.g. "50%".
    QString unitString() const;
    // A resource text of the task's resource list, "Name" or "Name (detail)",
    // as a new assignment of that resource to the task; none with the reason
    // appended to error (after a line break when error holds text).
    static std::shared_ptr<VLAssignment> assignmentWithProject(
        VLProject *project, VLTask *task, const QString &resourceString, QString *error);

private:
    double m_units = 1.0;
    bool m_overAllocated = false;
    bool m_calendarError = false;
    double m_cost = 0.0;
    double m_costBudget = 0.0;
    double m_workBudget = 0.0;
    QString m_guid;
    VLTask *m_task = nullptr;
    VLResource *m_resource = nullptr;
};
