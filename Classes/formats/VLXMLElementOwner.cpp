#include "VLXMLElementOwner.h"

#include "VLXMLElementReader.h"

#include <utility>

VLXMLElementOwner::~VLXMLElementOwner() = default;

namespace
{

// The reader of the element read last on this thread, kept for the next
// one: a file holds entities by the ten thousand, read one after the other.
thread_local std::shared_ptr<VLXMLElementReader> spareReader;

} // namespace

VLXMLParserDelegate *VLXMLElementOwner::setXmlParser(VLXMLParserDelegate *xmlParser)
{
    if (!xmlParser) {
        m_xmlReader = nullptr;
        return nullptr;
    }
    if (spareReader) {
        m_xmlReader = std::exchange(spareReader, nullptr);
        m_xmlReader->reuse(xmlParser, this);
    } else {
        m_xmlReader = std::make_shared<VLXMLElementReader>(xmlParser, this);
    }
    xmlReadDidStart();
    return m_xmlReader.get();
}

void VLXMLElementOwner::recycleXMLReader(std::shared_ptr<VLXMLElementReader> &&reader)
{
    // A reader someone else still holds is theirs.
    if (reader && reader.use_count() == 1)
        spareReader = std::move(reader);
    reader.reset();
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
