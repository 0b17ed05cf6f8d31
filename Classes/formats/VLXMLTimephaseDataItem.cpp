#include "VLXMLTimephaseDataItem.h"

#include "VLCommons.h"
#include "VLXMLParser.h"

void VLXMLTimephaseDataItem::takeValue(const QString &elementName, const QString &text)
{
    if (VLXMLParser::isElement(elementName, QLatin1StringView("Type")))
        m_type = VLXMLParser::integerValue(text);
    else if (VLXMLParser::isElement(elementName, QLatin1StringView("UID")))
        m_uid = VLXMLParser::integerValue(text);
    else if (VLXMLParser::isElement(elementName, QLatin1StringView("Unit")))
        m_unit = VLXMLParser::integerValue(text);
    else if (VLXMLParser::isElement(elementName, QLatin1StringView("Start")))
        m_start = dateTimeFromXMLString(text);
    else if (VLXMLParser::isElement(elementName, QLatin1StringView("Finish")))
        m_finish = dateTimeFromXMLString(text);
    else if (VLXMLParser::isElement(elementName, QLatin1StringView("Value")))
        m_value = text;
}
