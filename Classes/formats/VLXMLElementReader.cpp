#include "VLXMLElementReader.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLXMLElementNames.h"
#include "VLXMLElementOwner.h"
#include "VLXMLEventReader.h"
#include "VLXMLParser.h"
#include "VLXMLTimephaseDataItem.h"

#include <cmath>

using namespace Qt::StringLiterals;

void VLXMLElementReader::reuse(VLXMLParserDelegate *xmlParser, VLXMLElementOwner *owner)
{
    m_xmlParser = xmlParser;
    m_owner = owner;
    subProjectDepth = 0;
    m_text.clear();
    m_cdata = QString();
    m_hadCDATA = false;
    m_inExtendedAttribute = false;
    m_timephasedItem.reset();
    m_baseline.reset();
}

void VLXMLElementReader::clearValue()
{
    // Emptied, not released: the next child's text reuses the room.
    m_text.clear();
    if (m_hadCDATA)
        m_cdata.clear();
    m_hadCDATA = false;
}

void VLXMLElementReader::parserDidStartElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &, const QString &, const VLXMLAttributes &)
{
    clearValue();
    if (m_inExtendedAttribute || m_owner->startXMLChild(parser, elementName, *this))
        return;
    startSharedChild(parser, elementName);
}

void VLXMLElementReader::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    if (subProjectDepth == 0)
        m_text.append(string.utf16(), size_t(string.size()));
}

void VLXMLElementReader::parserFoundCDATA(VLXMLEventReader *, QStringView string)
{
    if (subProjectDepth == 0) {
        m_cdata.append(string);
        m_hadCDATA = true;
    }
}

void VLXMLElementReader::parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error)
{
    clearValue();
    reportError(parser, error);
}

void VLXMLElementReader::parserDidEndElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI, const QString &qualifiedName)
{
    if (m_owner->endXMLChild(parser, elementName, *this))
        return;
    if (isXMLElementName(elementName, m_owner->xmlElementName())) {
        m_owner->finishXMLElement();
        // The owner lets go of this reader, and the document reader may let
        // go of the owner when it gets the events back: neither is touched
        // afterwards.
        std::shared_ptr<VLXMLElementReader> finished = std::exchange(m_owner->m_xmlReader, nullptr);
        VLXMLParserDelegate *reader = m_xmlParser;
        if (parser)
            parser->setDelegate(reader);
        if (reader)
            reader->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
        // Nothing of this reader is touched after it is handed on.
        VLXMLElementOwner::recycleXMLReader(std::move(finished));
        return;
    }
    switch (endSharedChild(elementName)) {
    case EndResult::Consumed:
        return;
    case EndResult::TimephasedData:
        m_owner->fileXMLTimephasedItem(std::exchange(m_timephasedItem, nullptr));
        return;
    case EndResult::Value:
        m_owner->takeXMLValue(parser, elementName, *this);
        clearValue();
        return;
    }
}

bool VLXMLElementReader::startSharedChild(VLXMLEventReader *parser, const QString &elementName)
{
    if (isXMLElementName(elementName, "Baseline"_L1)) {
        m_baseline = m_owner->makeXMLBaseline();
        VLXMLParserDelegate *baselineReader = m_baselineReader.beginElement(m_baseline.get(), this);
        if (parser)
            parser->setDelegate(baselineReader);
        return true;
    }
    if (isXMLElementName(elementName, "TimephasedData"_L1)) {
        m_timephasedItem = std::make_shared<VLXMLTimephaseDataItem>();
        return true;
    }
    if (isXMLElementName(elementName, "ExtendedAttribute"_L1)) {
        m_inExtendedAttribute = true;
        return true;
    }
    return false;
}

VLXMLElementReader::EndResult VLXMLElementReader::endSharedChild(const QString &elementName)
{
    EndResult result = EndResult::Consumed;
    if (m_inExtendedAttribute) {
        if (isXMLElementName(elementName, "ExtendedAttribute"_L1))
            m_inExtendedAttribute = false;
    } else if (m_baseline && isXMLElementName(elementName, "Baseline"_L1)) {
        // The baseline has read itself; a number above 10 names no baseline
        // and is dropped.
        VLBaselineXMLElement::storeInEntry(*m_baseline);
        m_baseline.reset();
    } else if (m_timephasedItem) {
        if (isXMLElementName(elementName, "TimephasedData"_L1))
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

void VLXMLElementReader::reportError(VLXMLEventReader *parser, const VLXMLParseError &error) const
{
    if (m_xmlParser)
        m_xmlParser->parserParseErrorOccurred(parser, error);
}

void VLXMLElementReader::rejectValue(
    VLXMLEventReader *parser, const QString &elementName, QStringView text, const QString &kind) const
{
    VLXMLParseError error;
    error.code = ValueOutOfRange;
    error.line = parser ? parser->lineNumber() : 0;
    error.column = parser ? parser->columnNumber() : 0;
    error.message
        = QStringLiteral("The %1 \"%2\" of <%3> is out of range").arg(kind, text.left(40).toString(), elementName);
    reportError(parser, error);
}

std::optional<VLDateTime> VLXMLElementReader::date(VLXMLEventReader *parser, const QString &elementName) const
{
    // Every date a plan holds, as the writer writes it.
    const QStringView text = valueView();
    if (text.isEmpty() || text.startsWith(QLatin1String("1984-01-01T00:00")))
        return std::nullopt;
    const VLDateTime date = dateTimeFromXMLString(text);
    if (date == nullDate || !isSupportedDate(date)) {
        rejectValue(parser, elementName, text, QStringLiteral("date"));
        return std::nullopt;
    }
    return date;
}

qint64 VLXMLChildValue::integer() const
{
    return VLXMLParser::integerValue(m_text);
}

void VLXMLChildValue::reject(const char *kind) const
{
    m_reader.rejectValue(m_parser, m_elementName, m_text, QLatin1String(kind));
}

std::optional<double> VLXMLChildValue::number(const char *kind, bool allowNegative, double divisor) const
{
    const double value = VLXMLParser::realValue(m_text) / divisor;
    if (std::isfinite(value) && (allowNegative || value >= 0.0))
        return value;
    reject(kind);
    return std::nullopt;
}

std::optional<double> VLXMLChildValue::minutes(const char *kind, double maximum) const
{
    const double minutes = fractionalMinutesFromXMLDuration(m_text);
    if (std::isfinite(minutes) && minutes >= 0.0 && minutes <= maximum)
        return minutes;
    reject(kind);
    return std::nullopt;
}
