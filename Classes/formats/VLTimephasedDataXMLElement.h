// Timephased data as the <TimephasedData> elements of MS Project XML.
//
// Writing: the elements of one distribution, as day-long (year-long,
// hour-long, minute-long) windows of its intervals. Reading: the elements
// read for one distribution (VLXMLTimephaseDataItem, in file order) are
// collected here while their owner's element is read, and rebuilt into the
// distribution's intervals once it has ended (normalize()).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class VLTimephasedData;
class VLXMLTimephaseDataItem;

class VLTimephasedDataXMLElement
{
public:
    // What xmlRepresentation() writes: the owner's own data (2), or the
    // baselines of a task (3), a resource (4) and an assignment (5).
    enum RequestType : int {
        OwnData = 2,
        TaskBaseline = 3,
        ResourceBaseline = 4,
        AssignmentBaseline = 5,
    };

    // The <TimephasedData> elements of the distribution, lines ending in
    // CR LF. A null string for the own data of a task without work; an empty
    // string for an unknown request type. Writing the own data of an owner
    // with actual work cuts its intervals at complete-through first.
    static QString xmlRepresentation(VLTimephasedData &data, const QString &indentation, quint64 parentUID, int type);
    // The same elements appended to the text of a document.
    static void appendXMLRepresentation(
        VLTimephasedData &data, const QString &indentation, quint64 parentUID, int type, QString &xml);

    // The records read for one distribution (not owned).
    explicit VLTimephasedDataXMLElement(VLTimephasedData *data)
        : m_data(data)
    {
    }
    VLTimephasedData *data() const { return m_data; }
    void addWorkItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item);
    // Items without a value are dropped.
    void addCostItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item);
    bool hasWorkItems() const { return !m_workItems.isEmpty(); }
    bool isEmpty() const { return m_workItems.isEmpty() && m_costItems.isEmpty(); }
    // Rebuilds the distribution from the records and lets go of them.
    void normalize();

private:
    // Spreads one run of actual overtime over the intervals that lie in it.
    void addActualOvertimeWork(double work, qint64 offset, qint64 duration);

    VLTimephasedData *m_data = nullptr; // not owned
    QList<std::shared_ptr<VLXMLTimephaseDataItem>> m_workItems;
    QList<std::shared_ptr<VLXMLTimephaseDataItem>> m_costItems;
};
