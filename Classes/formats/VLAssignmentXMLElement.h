// The <Assignment> element of MS Project XML: written for an assignment, and
// read into an assignment while the document reader has handed the events
// over; the units of material resources, cost assignments and the progress
// of tasks without resources.
#pragma once

#include "VLXMLElementOwner.h"

#include <QtCore/QString>

class VLAssignment;
class VLXMLParser;
enum class VLWorkContour : qint32;

class VLAssignmentXMLElement : public VLXMLElementOwner
{
public:
    // ---- Writing ----
    // The <Assignment> element, lines ending in CR LF. The UID is written as
    // it is (MS Project's first assignment has UID 0), the resource's UID one
    // higher (its resource 0 stands for none); -65535 without a resource.
    static QString xmlRepresentation(const VLAssignment &assignment, const QString &indentation);
    // The same, appended to the text of a document.
    static void appendXMLRepresentation(const VLAssignment &assignment, const QString &indentation, QString &xml);
    // The units as the file carries them: a material amount per hour.
    static double unitsForXML(const VLAssignment &assignment);

    // ---- Reading ----
    // Elements read for the document reader (none for elements read on their
    // own): the task and resource named by UID are looked up in its tables.
    explicit VLAssignmentXMLElement(const VLXMLParser *document = nullptr)
        : m_document(document)
    {
    }
    // Reads the next <Assignment> element into the assignment (not owned) and
    // gives the events back to xmlParser at </Assignment>, after the
    // assignment has its calendar, units, dates and distribution; answers the
    // delegate to hand the element's events to.
    VLXMLParserDelegate *beginElement(VLAssignment *assignment, VLXMLParserDelegate *xmlParser);

private:
    void xmlReadDidStart() override;
    QLatin1StringView xmlElementName() const override;
    std::shared_ptr<VLBaseline> makeXMLBaseline() override;
    void takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) override;
    void fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item) override;
    void finishXMLElement() override;
    // Material units per hour of the file for the accrual, and back.
    static double xmlUnitFactor(const VLAssignment &assignment);

    const VLXMLParser *m_document = nullptr; // not owned
    VLAssignment *m_assignment = nullptr; // not owned
    double m_loadedUnits = 0.0;
    // Whether the element had a Work child: files written by hand often give
    // only the units, which with the task's duration say the work.
    bool m_loadedWork = false;
    VLWorkContour m_loadedContour {};
};
