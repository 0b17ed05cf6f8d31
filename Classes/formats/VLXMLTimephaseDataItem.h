// One <TimephasedData> element of a Microsoft Project XML file as read, before
// it is merged into the timephased data of its owner. The task, resource and
// assignment readers fill one per element and keep it with the records of the
// distribution it belongs to (VLTimephasedDataXMLElement), whose normalize()
// turns the collected items into intervals once the owner's element ends.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QString>

// MS Project's codes of what a <TimephasedData> element carries: an
// assignment's remaining, actual and actual overtime work, and each kind of
// owner's baseline work and cost (baseline k > 0 counts on in steps of six
// from a code of its own).
enum class VLXMLTimephasedType : qint32 {
    AssignmentRemainingWork = 1,
    AssignmentActualWork = 2,
    AssignmentActualOvertimeWork = 3,
    AssignmentBaselineWork = 4,
    AssignmentBaselineCost = 5,
    ResourceBaselineWork = 7,
    ResourceBaselineCost = 8,
    TaskBaselineWork = 9,
    TaskBaselineCost = 10,
};

// MS Project's <Unit> codes: the length of time one element covers.
enum class VLXMLTimephasedUnit : qint32 { Minutes = 0, Hours = 1, Days = 2, Weeks = 3, Months = 5, Years = 8 };

class VLXMLTimephaseDataItem
{
public:
    VLXMLTimephaseDataItem() = default;

    VLDateTime start() const { return m_start; }
    void setStart(VLDateTime start) { m_start = start; }
    VLDateTime finish() const { return m_finish; }
    void setFinish(VLDateTime finish) { m_finish = finish; }
    // The owner's UID as the file gives it.
    qint64 uid() const { return m_uid; }
    void setUid(qint64 uid) { m_uid = uid; }
    // Which kind of values the element carries (1 remaining work, 2 actual
    // work, 3 actual overtime, the baseline work and cost codes ...).
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    bool hasType(VLXMLTimephasedType type) const { return m_type == qint64(type); }
    // The length code of the element (VLXMLTimephasedUnit: 1 hour, 2 day, ...).
    qint64 unit() const { return m_unit; }
    void setUnit(qint64 unit) { m_unit = unit; }
    // The <Value> text: a work duration ("PT8H0M0S") or a cost; a null
    // string when the element had no <Value>.
    const QString &value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }

    // Fills the item from one child element's trimmed text; other names are
    // ignored. Names compare case-insensitively, as everywhere in the file.
    void takeValue(const QString &elementName, const QString &text);

private:
    VLDateTime m_start = nullDate;
    VLDateTime m_finish = nullDate;
    qint64 m_uid = 0;
    qint64 m_type = 0;
    qint64 m_unit = 0;
    QString m_value;
};
