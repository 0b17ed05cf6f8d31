// The <PredecessorLink> child of a task element of MS Project XML: written
// for a link, and read into a link of the successor task being read. The
// task's element reader hands the events of one <PredecessorLink> to this
// reader and gets them back at its end.
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QString>

#include <string>

class VLLink;
class VLXMLElementWriter;

class VLLinkXMLElement : public VLXMLParserDelegate
{
public:
    // The element, lines ending in CR LF.
    static QString xmlRepresentation(const VLLink &link, const QString &indentation);
    // The same element through the writer of the task that holds it.
    static void write(const VLLink &link, VLXMLElementWriter &writer);

    // Reads the next <PredecessorLink> into the link (not owned) and gives
    // the events back to xmlParser at its end, which also receives the parse
    // errors met meanwhile; answers the delegate to hand the events to.
    VLXMLParserDelegate *beginElement(VLLink *link, VLXMLParserDelegate *xmlParser);

    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override;
    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override;
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView string) override;
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override;

private:
    VLLink *m_link = nullptr; // not owned
    VLXMLParserDelegate *m_xmlParser = nullptr; // not owned
    // The text of the child being read. A link has four short values and a
    // file links most of its tasks: read in place, the room kept from one
    // link to the next.
    std::u16string m_text;
};
