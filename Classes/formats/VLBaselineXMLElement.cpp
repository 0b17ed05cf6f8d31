#include "VLBaselineXMLElement.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLEntry.h"
#include "VLXMLElementNames.h"
#include "VLXMLEventReader.h"

#include <cmath>

namespace
{

using namespace Qt::StringLiterals;

// The leading number of a text, as the platform's integerValue reads it: 0
// when the text does not start with one.
qint64 leadingInteger(const QString &text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const qint64 value = text.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

double leadingReal(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    return double(leadingInteger(text));
}

} // namespace

VLXMLParserDelegate *VLBaselineXMLElement::beginElement(VLBaseline *baseline, VLXMLParserDelegate *xmlParser)
{
    m_baseline = baseline;
    m_xmlParser = xmlParser;
    m_text.truncate(0);
    return this;
}

bool VLBaselineXMLElement::storeInEntry(const VLBaseline &read)
{
    VLEntry *entry = read.entry();
    if (!entry || read.baselineId() > VLBaseline::VLMaximumBaselineIndex)
        return false;
    VLBaseline *target = entry->baselineAtIndex(read.baselineId());
    if (!target || target == &read)
        return false;
    target->updateValues(read);
    return true;
}

void VLBaselineXMLElement::parserDidStartElement(
    VLXMLEventReader *, const QString &, const QString &, const QString &, const VLXMLAttributes &)
{
}

void VLBaselineXMLElement::parserFoundCharacters(VLXMLEventReader *, QStringView string)
{
    if (m_text.isNull())
        m_text.reserve(20);
    m_text += string;
}

void VLBaselineXMLElement::parserDidEndElement(
    VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI, const QString &qualifiedName)
{
    const QString text = m_text.trimmed();
    // Emptied, not released: the next value reuses the room.
    if (!isXMLElementName(elementName, "TimephasedData"_L1))
        m_text.truncate(0);
    VLBaseline &baseline = *m_baseline;
    if (isXMLElementName(elementName, "Number"_L1)) {
        baseline.setBaselineId(quint64(leadingInteger(text)));
    } else if (isXMLElementName(elementName, "Start"_L1)) {
        baseline.setStart(dateTimeFromXMLString(text));
    } else if (isXMLElementName(elementName, "Finish"_L1)) {
        baseline.setFinish(dateTimeFromXMLString(text));
    } else if (isXMLElementName(elementName, "Duration"_L1)) {
        // Longer than a plan holds reads as none, as a text that is no
        // duration does.
        const qint64 minutes = minutesFromXMLDuration(text);
        baseline.setDuration(std::abs(double(minutes)) <= VLMaximumMinutes ? minutes : 0);
    } else if (isXMLElementName(elementName, "DurationFormat"_L1)) {
        baseline.setDurationFormat(static_cast<VLDurationFormat>(leadingInteger(text)));
    } else if (isXMLElementName(elementName, "Work"_L1)) {
        const double work = fractionalMinutesFromXMLDuration(text);
        baseline.setBaseWork(std::abs(work) <= VLMaximumWork ? work : 0.0);
    } else if (isXMLElementName(elementName, "Cost"_L1)) {
        baseline.setCost(leadingReal(text) / 100.0);
    } else if (isXMLElementName(elementName, "FixedCost"_L1)) {
        baseline.setFixedCost(leadingReal(text) / 100.0);
    } else if (isXMLElementName(elementName, "Baseline"_L1)) {
        if (baseline.start() != nullDate && baseline.finish() != nullDate && baseline.duration() == 0)
            baseline.setDuration(baseline.ownerDurationFromStartToFinish());
        if (parser && m_xmlParser) {
            parser->setDelegate(m_xmlParser);
            m_xmlParser->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
        }
    }
}

void VLBaselineXMLElement::parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error)
{
    if (m_xmlParser)
        m_xmlParser->parserParseErrorOccurred(parser, error);
}
