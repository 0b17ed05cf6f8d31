// The <Baseline> child of a task, resource or assignment element of MS
// Project XML. The entity's element reader hands the events of one <Baseline>
// to this reader with a fresh baseline of the entity, which takes the values
// read; at </Baseline> the events go back to the element reader, which then
// copies the values into the entity's baseline of the number read
// (storeInEntry).
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QString>

class VLBaseline;

class VLBaselineXMLElement : public VLXMLParserDelegate
{
public:
    // Reads the next <Baseline> into the baseline (not owned) and gives the
    // events back to xmlParser at its end; answers the delegate to hand the
    // element's events to.
    VLXMLParserDelegate *beginElement(VLBaseline *baseline, VLXMLParserDelegate *xmlParser);

    // Copies what was read into the owner's baseline of the index read. An
    // index above 10 changes nothing; answers whether a baseline took the
    // values.
    static bool storeInEntry(const VLBaseline &read);

    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override;
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView string) override;
    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override;
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override;

private:
    VLBaseline *m_baseline = nullptr; // not owned
    VLXMLParserDelegate *m_xmlParser = nullptr; // not owned
    QString m_text;
};
