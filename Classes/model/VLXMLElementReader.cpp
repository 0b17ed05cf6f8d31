#include "VLXMLElementReader.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLTimephasedData.h"
#include "VLXMLEventReader.h"
#include "VLXMLTimephaseDataItem.h"

namespace
{

bool isElement(const QString &name, const char *expected)
{
    return name.compare(QLatin1StringView(expected), Qt::CaseInsensitive) == 0;
}

} // namespace

void VLXMLElementReader::clearValue()
{
    m_text.clear();
    m_cdata.clear();
    m_hadCDATA = false;
}

bool VLXMLElementReader::startChild(VLXMLEventReader *parser, const QString &elementName, VLXMLParserDelegate *owner,
    const std::function<std::shared_ptr<VLBaseline>()> &makeBaseline)
{
    clearValue();
    if (m_inExtendedAttribute)
        return true;
    if (isElement(elementName, "Baseline")) {
        m_baseline = makeBaseline();
        m_baseline->setXmlParser(owner);
        if (parser)
            parser->setDelegate(m_baseline.get());
        return true;
    }
    if (isElement(elementName, "TimephasedData")) {
        m_timephasedItem = std::make_shared<VLXMLTimephaseDataItem>();
        return true;
    }
    if (isElement(elementName, "ExtendedAttribute")) {
        m_inExtendedAttribute = true;
        return true;
    }
    return false;
}

VLXMLElementReader::EndResult VLXMLElementReader::endChild(const QString &elementName)
{
    EndResult result = EndResult::Consumed;
    if (m_inExtendedAttribute) {
        if (isElement(elementName, "ExtendedAttribute"))
            m_inExtendedAttribute = false;
    } else if (m_baseline && isElement(elementName, "Baseline")) {
        // The baseline has read itself; a number above 10 names no baseline
        // and is dropped.
        m_baseline->storeInEntry();
        m_baseline.reset();
    } else if (m_timephasedItem) {
        if (isElement(elementName, "TimephasedData"))
            result = EndResult::TimephasedData;
        else
            m_timephasedItem->takeValue(elementName, value());
    } else {
        result = EndResult::Value;
    }
    if (result != EndResult::Value)
        clearValue();
    return result;
}

std::shared_ptr<VLXMLTimephaseDataItem> VLXMLElementReader::takeTimephasedItem()
{
    return std::exchange(m_timephasedItem, nullptr);
}

void VLXMLElementReader::giveBack(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
    const QString &qualifiedName) const
{
    VLXMLParserDelegate *reader = m_xmlParser;
    if (parser)
        parser->setDelegate(reader);
    if (reader)
        reader->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
}

void VLXMLElementReader::reportError(VLXMLEventReader *parser, const VLXMLParseError &error) const
{
    if (m_xmlParser)
        m_xmlParser->parserParseErrorOccurred(parser, error);
}

void VLXMLElementReader::rejectValue(
    VLXMLEventReader *parser, const QString &elementName, const QString &text, const QString &kind) const
{
    VLXMLParseError error;
    error.code = ValueOutOfRange;
    error.line = parser ? parser->lineNumber() : 0;
    error.column = parser ? parser->columnNumber() : 0;
    error.message = QStringLiteral("The %1 \"%2\" of <%3> is out of range").arg(kind, text.left(40), elementName);
    reportError(parser, error);
}

std::optional<VLDateTime> VLXMLElementReader::date(VLXMLEventReader *parser, const QString &elementName) const
{
    static const VLDateTime earliest = makeDate(1900, 1, 1);
    static const VLDateTime latest = makeDate(2200, 1, 1);
    const QString text = value();
    if (text.isEmpty() || text.startsWith(QLatin1String("1984-01-01T00:00")))
        return std::nullopt;
    const VLDateTime date = dateTimeFromXMLString(text);
    if (date == nullDate || date < earliest || date > latest) {
        rejectValue(parser, elementName, text, QStringLiteral("date"));
        return std::nullopt;
    }
    return date;
}

void VLXMLElementReader::fileBaselineTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item, qint64 type,
    qint64 first, qint64 blockBase, const std::function<VLBaseline *(quint64)> &baselineAtIndex)
{
    qint64 index = -1;
    bool cost = false;
    if (type == first || type == first + 1) {
        index = 0;
        cost = type == first + 1;
    } else if (type >= blockBase + 6 && type <= blockBase + 61 && (type - blockBase) % 6 <= 1) {
        index = (type - blockBase) / 6;
        cost = (type - blockBase) % 6 == 1;
    }
    VLBaseline *baseline = index >= 0 ? baselineAtIndex(quint64(index)) : nullptr;
    VLTimephasedData *data = baseline ? baseline->timephasedData() : nullptr;
    if (!data)
        return;
    if (cost)
        data->addXMLCostDataItem(item);
    else
        data->addXMLWorkDataItem(item);
}
