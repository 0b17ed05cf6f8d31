#include "VLXMLElementOwner.h"

#include "VLXMLElementReader.h"

VLXMLElementOwner::~VLXMLElementOwner() = default;

VLXMLParserDelegate *VLXMLElementOwner::setXmlParser(VLXMLParserDelegate *xmlParser)
{
    m_xmlReader = xmlParser ? std::make_shared<VLXMLElementReader>(xmlParser, this) : nullptr;
    if (m_xmlReader)
        xmlReadDidStart();
    return m_xmlReader.get();
}

VLXMLParserDelegate *VLXMLElementOwner::xmlParser() const
{
    return m_xmlReader ? m_xmlReader->xmlParser() : nullptr;
}

bool VLXMLElementOwner::startXMLChild(VLXMLEventReader *, const QString &, VLXMLElementReader &)
{
    return false;
}

bool VLXMLElementOwner::endXMLChild(VLXMLEventReader *, const QString &, VLXMLElementReader &)
{
    return false;
}
