#include "VLXMLParserDelegate.h"

void VLXMLParserDelegate::parserDidStartDocument(VLXMLEventReader *) { }

void VLXMLParserDelegate::parserDidEndDocument(VLXMLEventReader *) { }

void VLXMLParserDelegate::parserDidStartElement(
    VLXMLEventReader *, const QString &, const QString &, const QString &, const VLXMLAttributes &)
{
}

void VLXMLParserDelegate::parserDidEndElement(VLXMLEventReader *, const QString &, const QString &, const QString &) { }

void VLXMLParserDelegate::parserFoundCharacters(VLXMLEventReader *, QStringView) { }

void VLXMLParserDelegate::parserFoundCDATA(VLXMLEventReader *parser, QStringView string)
{
    parserFoundCharacters(parser, string);
}

void VLXMLParserDelegate::parserParseErrorOccurred(VLXMLEventReader *, const VLXMLParseError &) { }
