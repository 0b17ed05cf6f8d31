// The <Resource> element of MS Project XML: written for a resource with its
// baselines, availability periods and cost rate tables, and read into a
// resource while the document reader has handed the events over.
#pragma once

#include "VLXMLElementOwner.h"

#include <QtCore/QString>

#include <memory>

class VLResource;
class VLResourceAvailabilityItem;
class VLResourceCostRateTableItem;
class VLXMLParser;

class VLResourceXMLElement : public VLXMLElementOwner
{
public:
    // ---- Writing ----
    // The <Resource> element, its lines ending in CR LF. Exporting changes
    // nothing of the resource: a rate format outside 1 to 8 is written as 8
    // without being stored. UID and ID are written one higher (MS Project's
    // resource 0 stands for "no resource"); CalendarUID is the UID under
    // which the resource's calendar is written (VLCalendarXMLElement::xmlUID()).
    static QString xmlRepresentation(const VLResource &resource, const QString &indentation);

    // ---- Reading ----
    // Elements read for the document reader (none for elements read on their
    // own): a CalendarUID naming one of the file's resource calendars gives
    // the resource that calendar, and its table of names makes a name unique.
    explicit VLResourceXMLElement(const VLXMLParser *document = nullptr)
        : m_document(document)
    {
    }
    // Reads the next <Resource> element into the resource (not owned) and
    // gives the events back to xmlParser at </Resource>; answers the delegate
    // to hand the element's events to.
    VLXMLParserDelegate *beginElement(VLResource *resource, VLXMLParserDelegate *xmlParser);

private:
    void xmlReadDidStart() override;
    bool startXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) override;
    QLatin1StringView xmlElementName() const override;
    std::shared_ptr<VLBaseline> makeXMLBaseline() override;
    void takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) override;
    void fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item) override;
    void finishXMLElement() override;
    // A value of the resource itself (not of an availability period or rate).
    void takeResourceValue(VLXMLEventReader *parser, const QString &elementName, const VLXMLElementReader &reader);

    const VLXMLParser *m_document = nullptr; // not owned
    VLResource *m_resource = nullptr; // not owned
    std::shared_ptr<VLResourceAvailabilityItem> m_availabilityItem;
    std::shared_ptr<VLResourceCostRateTableItem> m_costRateItem;
    // The tables are emptied at the first <Rates> only, so that a file that
    // gives each table its own <Rates> element keeps all of them.
    bool m_hadRates = false;
};
