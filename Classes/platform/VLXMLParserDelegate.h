// The handler of the events that VLXMLEventReader reports while it reads a
// document. Every operation does nothing by default, so a handler implements
// only what it needs. A handler may hand the events of the rest of the
// document to another handler from inside any of these operations with
// VLXMLEventReader::setDelegate() (a calendar passes the events of one of its
// days to that day and takes them back at the day's end tag).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

class VLXMLEventReader;

// Attribute values keyed by the attribute's qualified name.
using VLXMLAttributes = QHash<QString, QString>;

struct VLXMLParseError {
    // Codes besides libxml2's own parser error numbers.
    static constexpr int NoError = 0;
    static constexpr int DelegateAbortedParse = -1;
    static constexpr int EntityDeclarationRefused = -2;
    static constexpr int ReadFailed = -3;
    // Memory ran out: in libxml2, in the reader or in a delegate's callback
    // (std::bad_alloc, or std::length_error of a reserve). A reader of files
    // lets it through as std::bad_alloc once its parse is cleaned up, so that
    // its caller reports it as it reports any load that runs out of memory.
    static constexpr int OutOfMemory = -5;

    int code = NoError;
    int line = 0;
    int column = 0;
    QString message;

    bool isError() const { return code != NoError; }
};

class VLXMLParserDelegate
{
public:
    virtual ~VLXMLParserDelegate() = default;

    virtual void parserDidStartDocument(VLXMLEventReader *parser);
    virtual void parserDidEndDocument(VLXMLEventReader *parser);
    // With namespace processing off (the default) elementName is the qualified
    // name and namespaceURI and qualifiedName are empty; with it on,
    // elementName is the local name.
    virtual void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName,
        const QString &namespaceURI, const QString &qualifiedName, const VLXMLAttributes &attributes);
    virtual void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName);
    // The text of one element may arrive in several pieces: collect it until
    // the element ends. The view is valid during the call only (the reader
    // reuses its buffer), so a handler copies what it keeps.
    virtual void parserFoundCharacters(VLXMLEventReader *parser, QStringView string);
    // CDATA sections; by default they count as text.
    virtual void parserFoundCDATA(VLXMLEventReader *parser, QStringView string);
    // Called once, for the first error; parsing stops after it.
    virtual void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error);
};
