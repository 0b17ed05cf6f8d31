// STAND-IN: the resource as far as the task record, the project's data model
// and the calendars need it today (type, name, budget flag, its own resource
// calendar, project, UID). The resources-and-assignments work replaces this
// class with the full resource; nothing here computes anything.
#pragma once

#include "VLEntry.h"

#include <memory>

class VLCalendar;

class VLResource : public VLEntry
{
public:
    VLResource()
    {
        m_registerUndo = true;
        m_notify = true;
    }
    ~VLResource() override;

    qint64 entryType() const override { return VLEntryTypeResource; }
    quint64 uid() const override { return quint64(m_UID); }
    void setUid(quint64 uid) override { m_UID = qint64(uid); }
    // 0 material, 1 work, 2 cost.
    qint32 resourceType() const override { return m_type; }
    void setType(qint32 type) { m_type = type; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Only the project summary task takes budget resources.
    bool budget() const { return m_budget; }
    void setBudget(bool budget) { m_budget = budget; }
    // The resource's own resource calendar, owned by the resource.
    VLCalendar *calendar() const override { return m_calendar.get(); }
    const std::shared_ptr<VLCalendar> &calendarPtr() const { return m_calendar; }
    void setCalendar(const std::shared_ptr<VLCalendar> &calendar) { m_calendar = calendar; }

private:
    qint32 m_type = 1;
    QString m_name;
    bool m_budget = false;
    std::shared_ptr<VLCalendar> m_calendar;
};
