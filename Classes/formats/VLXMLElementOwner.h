// The reader of one kind of Microsoft Project XML element that belongs to an
// entity of the model (a task, a resource, an assignment). While the element
// is read the events go to a VLXMLElementReader, which collects the text,
// reads the children every entity shares (<Baseline>, <TimephasedData>,
// <ExtendedAttribute>) and gives the events back at the element's end; the
// element reader of the kind supplies only the hooks below. One object reads
// element after element: the document reader keeps one of each kind.
#pragma once

#include "VLTimephasedDataXMLElement.h"
#include "VLXMLParserDelegate.h"

#include <QtCore/QLatin1StringView>

#include <memory>
#include <vector>

class VLBaseline;
class VLEntry;
class VLTimephasedData;
class VLXMLElementReader;
class VLXMLTimephaseDataItem;

class VLXMLElementOwner
{
public:
    virtual ~VLXMLElementOwner();

    // The delegate the element's events go back to at its end; none while
    // no element is read.
    VLXMLParserDelegate *xmlParser() const;

protected:
    friend class VLXMLElementReader;

    // Readies a fresh read of an element under xmlParser and answers the
    // delegate to hand the element's events to.
    VLXMLParserDelegate *beginElement(VLXMLParserDelegate *xmlParser);
    // The reader of the element being read; none otherwise.
    VLXMLElementReader *xmlReader() const { return m_xmlReader.get(); }
    // A reader whose element has ended, kept for the next element read.
    static void recycleXMLReader(std::shared_ptr<VLXMLElementReader> &&reader);

    // The element's own name ("Task", ...): its end gives the events back.
    virtual QLatin1StringView xmlElementName() const = 0;
    // A new read begins.
    virtual void xmlReadDidStart() { }
    // A child's start or end the element reader handles itself answers YES;
    // the others go to the shared children and the value hook.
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

    // The <TimephasedData> records of the element, kept by distribution until
    // the element ends.
    VLTimephasedDataXMLElement &timephasedRecords(VLTimephasedData *data);
    VLTimephasedDataXMLElement *existingTimephasedRecords(const VLTimephasedData *data);
    // Files a record of a baseline kind with that baseline's distribution:
    // types first and first + 1 carry baseline 0's work and cost,
    // blockBase + 6k and blockBase + 6k + 1 those of baseline k (1 to 10).
    // Other types are left alone.
    void fileBaselineTimephasedItem(
        const std::shared_ptr<VLXMLTimephaseDataItem> &item, qint64 first, qint64 blockBase, const VLEntry &entity);
    // Rebuilds the distribution of every baseline of the entity that records
    // were filed for; a baseline without a start or finish takes its
    // distribution's.
    void finishBaselineTimephasedData(const VLEntry &entity);

private:
    std::shared_ptr<VLXMLElementReader> m_xmlReader;
    // Emptied, not released, from one element to the next.
    std::vector<VLTimephasedDataXMLElement> m_timephasedRecords;
};
