// A delegate of the XML event reader that logs every event with the position
// the reader gives for it, shared by the reader's tests and its fuzz target.
#pragma once

#include "VLXMLEventReader.h"

#include <QtCore/QStringList>

#include <functional>
#include <thread>

// Logs every event with the position the reader gives for it, and notes any
// event that arrives on another thread than the one that started the parse.
class XMLEventLogDelegate : public VLXMLParserDelegate
{
public:
    QStringList *log = nullptr;
    QString tag;
    std::thread::id caller = std::this_thread::get_id();
    bool foreignThread = false;
    // Called with the kind ("start", "end", "text") and the name or text.
    std::function<void(VLXMLEventReader *, const QString &, const QString &)> onEvent;

    void parserDidStartDocument(VLXMLEventReader *parser) override { note(parser, QStringLiteral("begin")); }
    void parserDidEndDocument(VLXMLEventReader *parser) override { note(parser, QStringLiteral("end")); }
    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &uri, const QString &qName,
        const VLXMLAttributes &attributes) override
    {
        QStringList pairs;
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        pairs.sort();
        note(parser,
            QLatin1Char('<') + name + QLatin1Char('|') + uri + QLatin1Char('|') + qName + QLatin1Char(' ')
                + pairs.join(QLatin1Char(' ')) + QLatin1Char('>'));
        if (onEvent)
            onEvent(parser, QStringLiteral("start"), name);
    }
    void parserDidEndElement(
        VLXMLEventReader *parser, const QString &name, const QString &uri, const QString &qName) override
    {
        note(parser, QLatin1String("</") + name + QLatin1Char('|') + uri + QLatin1Char('|') + qName + QLatin1Char('>'));
        if (onEvent)
            onEvent(parser, QStringLiteral("end"), name);
    }
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView text) override
    {
        note(parser, QStringLiteral("text:") + text.toString());
        if (onEvent)
            onEvent(parser, QStringLiteral("text"), text.toString());
    }
    void parserFoundCDATA(VLXMLEventReader *parser, QStringView text) override
    {
        note(parser, QStringLiteral("cdata:") + text.toString());
    }
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override
    {
        note(parser,
            QStringLiteral("error %1 at %2:%3 %4")
                .arg(error.code)
                .arg(error.line)
                .arg(error.column)
                .arg(error.message));
    }

private:
    void note(VLXMLEventReader *parser, const QString &event)
    {
        if (std::this_thread::get_id() != caller)
            foreignThread = true;
        *log << tag + event + QLatin1String(" @") + QString::number(parser->lineNumber()) + QLatin1Char(':')
                + QString::number(parser->columnNumber());
    }
};
