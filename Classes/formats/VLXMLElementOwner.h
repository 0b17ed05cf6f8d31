// An entity that reads its own Microsoft Project XML element (a task, a
// resource, an assignment). While the element is read the events go to the
// entity's VLXMLElementReader, which collects the text, reads the children
// every entity shares (<Baseline>, <TimephasedData>, <ExtendedAttribute>)
// and gives the events back at the element's end; the entity supplies only
// the hooks below.
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QLatin1StringView>

#include <memory>

class VLBaseline;
class VLXMLElementReader;
class VLXMLTimephaseDataItem;

class VLXMLElementOwner
{
public:
    virtual ~VLXMLElementOwner();

    // Readies a fresh read of the entity's element under xmlParser (none
    // ends it) and answers the delegate to hand the element's events to.
    VLXMLParserDelegate *setXmlParser(VLXMLParserDelegate *xmlParser);
    VLXMLParserDelegate *xmlParser() const;

protected:
    friend class VLXMLElementReader;

    // The reader of the element being read; none otherwise.
    VLXMLElementReader *xmlReader() const { return m_xmlReader.get(); }
    // A reader whose element has ended, kept for the next element read.
    static void recycleXMLReader(std::shared_ptr<VLXMLElementReader> &&reader);

    // The entity's own element name ("Task", ...): its end gives the events back.
    virtual QLatin1StringView xmlElementName() const = 0;
    // A new read begins.
    virtual void xmlReadDidStart() { }
    // A child's start or end the entity handles itself answers YES; the
    // others go to the shared children and the value hook.
    virtual bool startXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader);
    virtual bool endXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader);
    // The entity's baseline that reads a <Baseline> child.
    virtual std::shared_ptr<VLBaseline> makeXMLBaseline() = 0;
    // One value child has ended: its text is reader.value().
    virtual void takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) = 0;
    // One <TimephasedData> child is complete.
    virtual void fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item) = 0;
    // The element has ended; the events go back after this.
    virtual void finishXMLElement() = 0;

private:
    std::shared_ptr<VLXMLElementReader> m_xmlReader;
};
