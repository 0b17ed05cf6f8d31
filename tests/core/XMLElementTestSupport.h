// Reading one MS Project XML element into one entity without the document
// reader: a small driver hands the events of the element to the entity at its
// start tag and checks that the entity gives them back at its end tag. Also:
// the child element names of written XML in order, and elements cut from the
// real files of the corpus.
#pragma once

#include "MSProjectCorpus.h"
#include "VLXMLEventReader.h"
#include "VLXMLParserDelegate.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Hands the events of the first element named `element` to the entity.
struct XMLElementDriver : VLXMLParserDelegate {
    QString element;
    // Makes the entity ready (its element reader's beginElement(entity,
    // this)) and answers the delegate that reads its element.
    std::function<VLXMLParserDelegate *(VLXMLParserDelegate *driver)> handOver;
    bool gotBack = false;
    bool handedOver = false;
    int errors = 0;

    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &, const QString &,
        const VLXMLAttributes &) override
    {
        if (handedOver || name.compare(element, Qt::CaseInsensitive) != 0)
            return;
        handedOver = true;
        parser->setDelegate(handOver(this));
    }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        if (name.compare(element, Qt::CaseInsensitive) == 0)
            gotBack = true;
    }
    void parserParseErrorOccurred(VLXMLEventReader *, const VLXMLParseError &) override { ++errors; }
};

// Parses the text; answers whether the whole document was read.
inline bool readElement(const QString &xml, const QString &element,
    const std::function<VLXMLParserDelegate *(VLXMLParserDelegate *)> &handOver, XMLElementDriver *driverOut = nullptr)
{
    XMLElementDriver driver;
    driver.element = element;
    driver.handOver = handOver;
    VLXMLEventReader reader(&driver);
    const bool ok = reader.parse(xml.toUtf8());
    if (driverOut) {
        driverOut->gotBack = driver.gotBack;
        driverOut->handedOver = driver.handedOver;
        driverOut->errors = driver.errors;
    }
    return ok && driver.gotBack;
}

// The names of the direct children of the outermost element, in order.
struct ChildNameCollector : VLXMLParserDelegate {
    int depth = 0;
    QStringList names;
    QHash<QString, QString> texts; // last text of each direct child
    QString text;
    void parserDidStartElement(
        VLXMLEventReader *, const QString &name, const QString &, const QString &, const VLXMLAttributes &) override
    {
        ++depth;
        text.clear();
        if (depth == 2)
            names.append(name);
    }
    void parserFoundCharacters(VLXMLEventReader *, QStringView string) override { text += string; }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        if (depth == 2)
            texts.insert(name, text);
        --depth;
    }
};

inline ChildNameCollector childrenOf(const QString &xml, bool *wellFormed = nullptr)
{
    ChildNameCollector collector;
    VLXMLEventReader reader(&collector);
    const bool ok = reader.parse(xml.toUtf8());
    if (wellFormed)
        *wellFormed = ok;
    return collector;
}

// Every element of that name in a corpus file, as text.
inline QStringList corpusElements(const QString &file, const QString &element)
{
    QFile in(corpusPath(file));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(in.readAll());
    QStringList found;
    const QRegularExpression pattern(
        QStringLiteral("<%1>.*?</%1>").arg(element), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    return found;
}

// The order in which MS Project writes the children of an element, merged
// over the elements of that name in the corpus: a name comes before another
// when some element of the corpus has them in that order. The first 40
// elements of each file are enough to see every child MS Project writes.
inline QList<std::pair<QString, QString>> corpusChildOrder(const QString &element)
{
    const QStringList files = { QStringLiteral("sample.xml"), QStringLiteral("task-links-project2013-mspdi.xml"),
        QStringLiteral("task-baselines-project2013-mspdi.xml"), QStringLiteral("resource-type-project2013-mspdi.xml"),
        QStringLiteral("assignment-assignments-project2013-mspdi.xml"),
        QStringLiteral("task-costs-project2013-mspdi.xml") };
    QSet<QString> seen;
    QList<std::pair<QString, QString>> before;
    for (const QString &file : files) {
        const QStringList elements = corpusElements(file, element).mid(0, 40);
        for (const QString &text : elements) {
            const QStringList names = childrenOf(text).names;
            for (qsizetype i = 0; i < names.size(); ++i) {
                for (qsizetype j = i + 1; j < names.size(); ++j) {
                    if (names.at(i) == names.at(j))
                        continue;
                    const QString key = names.at(i) + u'<' + names.at(j);
                    if (!seen.contains(key)) {
                        seen.insert(key);
                        before.append({ names.at(i), names.at(j) });
                    }
                }
            }
        }
    }
    return before;
}

// The pairs of neighbours in the corpus that the written names put the
// other way round; empty when the written order agrees with MS Project's.
inline QStringList orderViolations(const QStringList &written, const QString &element)
{
    QStringList violations;
    for (const auto &[first, second] : corpusChildOrder(element)) {
        const qsizetype a = written.indexOf(first);
        const qsizetype b = written.lastIndexOf(second);
        if (a >= 0 && b >= 0 && b < a)
            violations.append(first + QStringLiteral(" before ") + second);
    }
    return violations;
}
