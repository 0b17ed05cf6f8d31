#include "VLLinkXMLElement.h"

#include "VLCommons.h"
#include "VLLink.h"
#include "VLTask.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementWriter.h"
#include "VLXMLEventReader.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace
{

// A whole number of a link's element as Qt reads it (0 for a text that is
// no number or does not fit); plain digits with an optional minus, what files
// hold, are read in place.
template<typename Int> Int xmlLinkInteger(QStringView text)
{
    const bool negative = !text.isEmpty() && text.front() == u'-';
    const QStringView digits = negative ? text.mid(1) : text;
    // Fewer digits than the type holds cannot overflow.
    constexpr qsizetype safeDigits = std::numeric_limits<Int>::digits10;
    bool plain = !digits.isEmpty() && digits.size() <= safeDigits;
    Int value = 0;
    for (qsizetype i = 0; plain && i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        plain = c >= u'0' && c <= u'9';
        if (plain)
            value = Int(value * 10 + (c - u'0'));
    }
    if (plain)
        return negative ? Int(-value) : value;
    if constexpr (sizeof(Int) == sizeof(qint64))
        return text.toLongLong();
    else
        return text.toInt();
}

} // namespace

QString VLLinkXMLElement::xmlRepresentation(const VLLink &link, const QString &indentation)
{
    QString xml;
    VLXMLElementWriter writer(&xml, indentation);
    write(link, writer);
    return xml;
}

void VLLinkXMLElement::write(const VLLink &link, VLXMLElementWriter &w)
{
    const qint64 predecessorUID = link.predecessor() ? qint64(link.predecessor()->uid()) : 0;
    w.begin("PredecessorLink"_L1);
    w.integer("PredecessorUID"_L1, predecessorUID);
    w.integer("Type"_L1, qint32(link.type()));
    w.integer("LinkLag"_L1, link.lag() * 10);
    w.integer("LagFormat"_L1, qint32(link.lagFormat()));
    w.end("PredecessorLink"_L1);
}

VLXMLParserDelegate *VLLinkXMLElement::beginElement(VLLink *link, VLXMLParserDelegate *xmlParser)
{
    m_link = link;
    m_xmlParser = xmlParser;
    m_text.clear();
    return this;
}

void VLLinkXMLElement::parserDidStartElement(
    VLXMLEventReader *, const QString &, const QString &, const QString &, const VLXMLAttributes &)
{
    // Text before a child is never a value: its own end would drop it.
    m_text.clear();
}

void VLLinkXMLElement::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    m_text.append(string.utf16(), size_t(string.size()));
}

void VLLinkXMLElement::parserDidEndElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI, const QString &qualifiedName)
{
    if (isXMLElementName(elementName, QLatin1StringView("PredecessorLink"))) {
        m_text.clear();
        if (parser)
            parser->setDelegate(m_xmlParser);
        if (m_xmlParser)
            m_xmlParser->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
        return;
    }
    const QStringView text = trimmedXMLValue(QStringView(m_text.data(), qsizetype(m_text.size())));
    const auto is = [&](const char *name) { return isXMLElementName(elementName, QLatin1StringView(name)); };
    if (is("PredecessorUID"))
        m_link->setPredecessorId(xmlLinkInteger<int>(text));
    else if (is("Type"))
        m_link->setType(static_cast<VLLinkType>(xmlLinkInteger<int>(text)));
    else if (is("LinkLag"))
        m_link->setLag(xmlLinkInteger<qint64>(text) / 10);
    else if (is("LagFormat"))
        m_link->setLagFormat(static_cast<VLDurationFormat>(xmlLinkInteger<int>(text)));
    m_text.clear();
}

void VLLinkXMLElement::parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error)
{
    if (m_xmlParser)
        m_xmlParser->parserParseErrorOccurred(parser, error);
}
