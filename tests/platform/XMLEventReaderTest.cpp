#include "VLException.h"
#include "VLXMLEventReader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <malloc.h>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

namespace
{

// Writes every event as one line of a log; consecutive text pieces are joined
// so that the log does not depend on how libxml2 splits text.
class RecordingDelegate : public VLXMLParserDelegate
{
public:
    QStringList log;
    int textPieces = 0;
    int errorCalls = 0;
    VLXMLParseError lastError;

    void parserDidStartDocument(VLXMLEventReader *) override { log << QStringLiteral("begin"); }
    void parserDidEndDocument(VLXMLEventReader *) override { log << QStringLiteral("end"); }
    void parserDidStartElement(VLXMLEventReader *, const QString &name, const QString &uri, const QString &qName,
        const VLXMLAttributes &attributes) override
    {
        QStringList pairs;
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        pairs.sort();
        QString line = QLatin1Char('<') + name;
        if (!uri.isEmpty() || !qName.isEmpty())
            line += QLatin1Char('|') + uri + QLatin1Char('|') + qName;
        if (!pairs.isEmpty())
            line += QLatin1Char(' ') + pairs.join(QLatin1Char(' '));
        log << line + QLatin1Char('>');
    }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        log << QStringLiteral("</") + name + QLatin1Char('>');
    }
    void parserFoundCharacters(VLXMLEventReader *, QStringView text) override
    {
        ++textPieces;
        if (!log.isEmpty() && log.last().startsWith(QLatin1String("text:")))
            log.last() += text;
        else
            log << QStringLiteral("text:") + text.toString();
    }
    void parserParseErrorOccurred(VLXMLEventReader *, const VLXMLParseError &error) override
    {
        ++errorCalls;
        lastError = error;
    }
};

struct EventCase {
    const char *name;
    const char *xml;
    QStringList events;
};

TEST(XMLEventReader, reportsElementsTextAndAttributes)
{
    const EventCase cases[] = {
        { "element with text", "<a>hi</a>", { "begin", "<a>", "text:hi", "</a>", "end" } },
        { "attributes", "<a x='1' y=\"two\"/>", { "begin", "<a x=1 y=two>", "</a>", "end" } },
        { "nested with blanks", "<a>\n <b>1</b>\n</a>",
            { "begin", "<a>", "text:\n ", "<b>", "text:1", "</b>", "text:\n", "</a>", "end" } },
        { "predefined entities", "<a t='&amp;&lt;&quot;'>&amp;&lt;&gt;&#x41;&#66;</a>",
            { "begin", "<a t=&<\">", "text:&<>AB", "</a>", "end" } },
        { "character reference to ampersand in attribute", "<a t='&#38;#38;'/>",
            { "begin", "<a t=&#38;>", "</a>", "end" } },
        { "cdata counts as text", "<a><![CDATA[<x>&]]></a>", { "begin", "<a>", "text:<x>&", "</a>", "end" } },
        { "prefixed names without namespace processing", "<p:a xmlns:p='urn:p' p:x='1'/>",
            { "begin", "<p:a p:x=1>", "</p:a>", "end" } },
        { "declaration and comment", "<?xml version='1.0' encoding='UTF-8'?><!-- c --><a/>",
            { "begin", "<a>", "</a>", "end" } },
        { "utf-8 text", "<a>Zürich – 東京</a>", { "begin", "<a>", "text:Zürich – 東京", "</a>", "end" } },
    };
    for (const auto &c : cases) {
        RecordingDelegate delegate;
        VLXMLEventReader reader(&delegate);
        EXPECT_TRUE(reader.parse(QByteArray(c.xml))) << c.name;
        EXPECT_EQ(delegate.log, c.events) << c.name;
        EXPECT_EQ(delegate.errorCalls, 0) << c.name;
    }
}

TEST(XMLEventReader, reportsNamespacesWhenAsked)
{
    RecordingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    reader.setShouldProcessNamespaces(true);
    ASSERT_TRUE(reader.parse(QByteArray("<Project xmlns='urn:d'><p:x xmlns:p='urn:p'/></Project>")));
    EXPECT_EQ(delegate.log,
        QStringList({ "begin", "<Project|urn:d|Project>", "<x|urn:p|p:x>", "</x>", "</Project>", "end" }));
}

TEST(XMLEventReader, deliversTextInPiecesAcrossSmallChunks)
{
    const QString text = QStringLiteral("Größe und Maße: ") + QString(200, QChar(0x00E9));
    RecordingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    reader.setChunkSize(3); // splits multi-byte characters between chunks
    QBuffer device;
    device.setData(QStringLiteral("<a>%1</a>").arg(text).toUtf8());
    device.open(QIODevice::ReadOnly);
    ASSERT_TRUE(reader.parse(&device));
    EXPECT_EQ(delegate.log, QStringList({ "begin", "<a>", "text:" + text, "</a>", "end" }));
    EXPECT_GT(delegate.textPieces, 1);
}

// One reader, several documents: names and texts of a document never show
// those of the one before (libxml2 may hand out the same pointers for other
// names in a new parse), and ASCII and other text alternate in one buffer,
// a character beyond ASCII anywhere in a long text; more names than the
// reader keeps at hand each keep their own.
TEST(XMLEventReader, readsDocumentAfterDocumentWithTheirOwnNamesAndTexts)
{
    QString manyNames = QStringLiteral("<Names>");
    for (int i = 0; i < 300; ++i)
        manyNames += QStringLiteral("<n%1>%1</n%1><ID>%1</ID><UID>x</UID>").arg(i);
    manyNames += QStringLiteral("</Names>");
    const QString documents[] = {
        QStringLiteral("<Task><UID>1</UID><Name>Ä</Name></Task>"),
        QStringLiteral("<Resource><ID>22</ID><Group>plain</Group></Resource>"),
        QStringLiteral("<Task><UID>333</UID><Name>x</Name></Task>"),
        QStringLiteral("<Task><Name>abcdefghijklmnopq\u00e9</Name><Notes>abcdefghijklmnopqrstuvwxyz01234</Notes>"
                       "<WBS>abcdefgh\u00e9ijk</WBS></Task>"),
        manyNames,
    };
    RecordingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    for (const QString &document : documents) {
        delegate.log.clear();
        ASSERT_TRUE(reader.parse(document.toUtf8()));
        QString rebuilt;
        for (const QString &event : std::as_const(delegate.log)) {
            if (event.startsWith(QLatin1String("text:")))
                rebuilt += event.mid(5);
            else if (event.startsWith(QLatin1Char('<')))
                rebuilt += event;
        }
        EXPECT_EQ(rebuilt, document);
    }
}

// A calendar takes over the events of a day's element and gets them back at
// the day's end tag, which it receives too.
class DayDelegate : public VLXMLParserDelegate
{
public:
    VLXMLParserDelegate *owner = nullptr;
    QStringList seen;
    void parserDidStartElement(
        VLXMLEventReader *, const QString &name, const QString &, const QString &, const VLXMLAttributes &) override
    {
        seen << name;
    }
    void parserFoundCharacters(VLXMLEventReader *, QStringView text) override { seen << text.toString(); }
    void parserDidEndElement(
        VLXMLEventReader *parser, const QString &name, const QString &uri, const QString &qName) override
    {
        seen << QLatin1Char('/') + name;
        if (name == QLatin1String("WeekDay")) {
            parser->setDelegate(owner);
            owner->parserDidEndElement(parser, name, uri, qName);
        }
    }
};

class CalendarDelegate : public VLXMLParserDelegate
{
public:
    QStringList seen;
    std::vector<std::unique_ptr<DayDelegate>> days;
    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &, const QString &,
        const VLXMLAttributes &) override
    {
        seen << name;
        if (name == QLatin1String("WeekDay")) {
            days.push_back(std::make_unique<DayDelegate>());
            days.back()->owner = this;
            parser->setDelegate(days.back().get());
        }
    }
    void parserDidEndElement(VLXMLEventReader *, const QString &name, const QString &, const QString &) override
    {
        seen << QLatin1Char('/') + name;
    }
};

TEST(XMLEventReader, handsEventsToAnotherDelegateInTheMiddleOfADocument)
{
    CalendarDelegate calendar;
    VLXMLEventReader reader(&calendar);
    ASSERT_TRUE(reader.parse(QByteArray("<Calendar><UID>1</UID><WeekDays>"
                                        "<WeekDay><DayType>2</DayType></WeekDay>"
                                        "<WeekDay><DayWorking>0</DayWorking></WeekDay>"
                                        "</WeekDays><Name/></Calendar>")));
    EXPECT_EQ(calendar.seen,
        QStringList({ "Calendar", "UID", "/UID", "WeekDays", "WeekDay", "/WeekDay", "WeekDay", "/WeekDay", "/WeekDays",
            "Name", "/Name", "/Calendar" }));
    ASSERT_EQ(calendar.days.size(), 2u);
    EXPECT_EQ(calendar.days[0]->seen, QStringList({ "DayType", "2", "/DayType", "/WeekDay" }));
    EXPECT_EQ(calendar.days[1]->seen, QStringList({ "DayWorking", "0", "/DayWorking", "/WeekDay" }));
}

TEST(XMLEventReader, detectsUtf16FromByteOrderMark)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n=\"ä\">Łódź €</a>");
    for (auto encoding : { QStringConverter::Utf16LE, QStringConverter::Utf16BE }) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(xml);
        RecordingDelegate delegate;
        VLXMLEventReader reader(&delegate);
        EXPECT_TRUE(reader.parse(bytes)) << reader.parserError().message.toStdString();
        EXPECT_EQ(delegate.log, QStringList({ "begin", "<a n=ä>", "text:Łódź €", "</a>", "end" }));
    }
}

TEST(XMLEventReader, reportsMalformedInputOnceWithItsPosition)
{
    const struct {
        const char *name;
        QByteArray xml;
        int line;
    } cases[] = {
        { "empty input", "", 1 },
        { "mismatched end tag", "<a>\n<b></a>", 2 },
        { "unclosed element", "<a><b></b>", 1 },
        { "two roots", "<a/>\n\n<b/>", 3 },
        { "bad attribute", "<a x=1/>", 1 },
        { "undeclared entity", "<a>&nope;</a>", 1 },
        { "invalid utf-8", QByteArray("<a>\xff\xfe</a>", 9), 1 },
        { "binary garbage", QByteArray("\x00\x01\x02\x03\x04\x05", 6), 1 },
        { "truncated", "<Project><Tasks><Task><UID>1</U", 1 },
    };
    for (const auto &c : cases) {
        RecordingDelegate delegate;
        VLXMLEventReader reader(&delegate);
        EXPECT_FALSE(reader.parse(c.xml)) << c.name;
        EXPECT_EQ(delegate.errorCalls, 1) << c.name;
        EXPECT_TRUE(reader.parserError().isError()) << c.name;
        EXPECT_EQ(reader.parserError().line, c.line) << c.name;
        EXPECT_FALSE(reader.parserError().message.isEmpty()) << c.name;
        EXPECT_FALSE(delegate.log.contains(QStringLiteral("end"))) << c.name;
    }
}

TEST(XMLEventReader, refusesEntityExpansionBomb)
{
    QByteArray xml = "<?xml version='1.0'?><!DOCTYPE lolz [<!ENTITY lol 'lol'>";
    for (int i = 1; i < 10; ++i)
        xml += QStringLiteral("<!ENTITY lol%1 '%2'>")
                   .arg(i)
                   .arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10))
                   .toUtf8();
    xml += "]><lolz>&lol9;</lolz>";
    RecordingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    EXPECT_FALSE(reader.parse(xml));
    EXPECT_EQ(reader.parserError().code, VLXMLParseError::EntityDeclarationRefused);
    EXPECT_EQ(delegate.errorCalls, 1);
    EXPECT_FALSE(delegate.log.join(QString()).contains(QLatin1String("lol")));
}

// A refused file leaves nothing of itself in memory: libxml2 keeps a declared
// entity in a document of its own, which the reader must free. Reading such a
// file again and again must not grow the heap.
TEST(XMLEventReader, refusedEntityFilesLeaveNoMemoryBehind)
{
    const QByteArray xml = "<?xml version='1.0'?><!DOCTYPE d [<!ENTITY e 'text'>]><d>&e;</d>";
    const auto readOnce = [&xml] {
        RecordingDelegate delegate;
        VLXMLEventReader reader(&delegate);
        reader.setThreadedThreshold(-1);
        EXPECT_FALSE(reader.parse(xml));
    };
    readOnce();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 200; ++i)
        readOnce();
    // Each leaked document held about 12 KB.
    EXPECT_LT(mallinfo2().uordblks, before + 256 * 1024);
}

TEST(XMLEventReader, loadsNothingFromOutsideTheDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    const QString dtdPath = dir.filePath(QStringLiteral("evil.dtd"));
    {
        QFile secret(secretPath);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("TOPSECRET");
        QFile dtd(dtdPath);
        ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
        dtd.write("<!ATTLIST r leak CDATA 'TOPSECRET'><!ENTITY x 'TOPSECRET'>");
    }
    const QString secretUrl = QStringLiteral("file://") + secretPath;
    const QString dtdUrl = QStringLiteral("file://") + dtdPath;
    const struct {
        const char *name;
        QString xml;
        bool wellFormed;
    } cases[] = {
        { "external general entity", QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM '%1'>]><r>&x;</r>").arg(secretUrl),
            false },
        { "external parameter entity", QStringLiteral("<!DOCTYPE r [<!ENTITY % p SYSTEM '%1'> %p;]><r/>").arg(dtdUrl),
            false },
        { "external entity in attribute",
            QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM '%1'>]><r a='&x;'/>").arg(secretUrl), false },
        { "network entity", QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM 'http://127.0.0.1:9/x'>]><r>&x;</r>"),
            false },
        { "external DTD is not read", QStringLiteral("<!DOCTYPE r SYSTEM '%1'><r/>").arg(dtdUrl), true },
        { "entity from external DTD stays undefined", QStringLiteral("<!DOCTYPE r SYSTEM '%1'><r>&x;</r>").arg(dtdUrl),
            false },
    };
    for (const auto &c : cases) {
        RecordingDelegate delegate;
        VLXMLEventReader reader(&delegate);
        EXPECT_EQ(reader.parse(c.xml.toUtf8()), c.wellFormed) << c.name;
        EXPECT_FALSE(delegate.log.join(QString()).contains(QLatin1String("TOPSECRET"))) << c.name;
    }
}

class AbortingDelegate : public RecordingDelegate
{
public:
    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &uri, const QString &qName,
        const VLXMLAttributes &attributes) override
    {
        RecordingDelegate::parserDidStartElement(parser, name, uri, qName, attributes);
        if (name == QLatin1String("stop"))
            parser->abortParsing();
    }
};

TEST(XMLEventReader, abortStopsTheEventsAndFailsTheParse)
{
    AbortingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    reader.setChunkSize(1);
    EXPECT_FALSE(reader.parse(QByteArray("<a><b/><stop/><c/>text</a>")));
    EXPECT_EQ(delegate.log, QStringList({ "begin", "<a>", "<b>", "</b>", "<stop>" }));
    EXPECT_EQ(reader.parserError().code, VLXMLParseError::DelegateAbortedParse);
    EXPECT_EQ(delegate.errorCalls, 0);

    // The reader can be used again afterwards.
    RecordingDelegate second;
    reader.setDelegate(&second);
    EXPECT_TRUE(reader.parse(QByteArray("<x/>")));
    EXPECT_FALSE(reader.parserError().isError());
}

// Throws from the event of the given kind ("start", "end" or "text") whose
// element or text is the given one.
class ThrowingDelegate : public RecordingDelegate
{
public:
    QString kind;
    QString at;
    std::function<void()> raise;

    void parserDidStartElement(VLXMLEventReader *parser, const QString &name, const QString &uri,
        const QString &qName, const VLXMLAttributes &attributes) override
    {
        RecordingDelegate::parserDidStartElement(parser, name, uri, qName, attributes);
        raiseAt(u"start", name);
    }
    void parserDidEndElement(VLXMLEventReader *parser, const QString &name, const QString &uri,
        const QString &qName) override
    {
        RecordingDelegate::parserDidEndElement(parser, name, uri, qName);
        raiseAt(u"end", name);
    }
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView text) override
    {
        RecordingDelegate::parserFoundCharacters(parser, text);
        raiseAt(u"text", text.toString());
    }

private:
    void raiseAt(QStringView event, const QString &what)
    {
        if (event == kind && what == at)
            raise();
    }
};

TEST(XMLEventReader, anExceptionOfTheDelegateStopsTheParseWithItsReason)
{
    const struct {
        const char *name;
        const char *kind;
        const char *at;
        std::function<void()> raise;
        const char *reason;
        QStringList events;
        int code = VLXMLEventReader::DelegateExceptionError;
    } cases[] = {
        { "out of memory at a start", "start", "stop", [] { throw std::bad_alloc(); }, "not enough memory",
            { "begin", "<a>", "<b>", "</b>", "<stop>" }, VLXMLParseError::OutOfMemory },
        { "a reserve beyond any memory", "end", "stop",
            [] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); }, "not enough memory",
            { "begin", "<a>", "<b>", "</b>", "<stop>", "</stop>" }, VLXMLParseError::OutOfMemory },
        { "model refusal at an end", "end", "b", [] { throw VLException(NSRangeException, QStringLiteral("index 9")); },
            "index 9", { "begin", "<a>", "<b>", "</b>" } },
        { "standard exception in text", "text", "text",
            [] { throw std::runtime_error("no room for the text"); }, "no room for the text",
            { "begin", "<a>", "<b>", "</b>", "<stop>", "</stop>", "<c>", "</c>", "text:text" } },
        { "anything else", "start", "c", [] { throw 42; }, "unexpected error",
            { "begin", "<a>", "<b>", "</b>", "<stop>", "</stop>", "<c>" } },
    };
    const QByteArray document("<a><b/><stop/><c/>text<d/></a>");
    for (const auto &c : cases) {
        for (const bool fromDevice : { false, true }) {
            ThrowingDelegate delegate;
            delegate.kind = QString::fromLatin1(c.kind);
            delegate.at = QString::fromLatin1(c.at);
            delegate.raise = c.raise;
            VLXMLEventReader reader(&delegate);
            QByteArray bytes(document);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            EXPECT_FALSE(fromDevice ? reader.parse(&buffer) : reader.parse(bytes)) << c.name;
            // Nothing reaches the delegate after the exception, the error
            // included, which it gets once.
            EXPECT_EQ(delegate.log, c.events) << c.name;
            EXPECT_EQ(reader.parserError().code, c.code) << c.name;
            EXPECT_TRUE(reader.parserError().message.contains(QLatin1String(c.reason), Qt::CaseInsensitive))
                << c.name << ": " << qPrintable(reader.parserError().message);
            EXPECT_EQ(delegate.errorCalls, 1) << c.name;
            EXPECT_EQ(delegate.lastError.code, c.code) << c.name;
            EXPECT_EQ(delegate.lastError.line, 1) << c.name;

            // The parser was disposed of: the reader reads the next document.
            RecordingDelegate next;
            reader.setDelegate(&next);
            EXPECT_TRUE(reader.parse(QByteArray("<x/>"))) << c.name;
            EXPECT_EQ(next.log, QStringList({ "begin", "<x>", "</x>", "end" })) << c.name;
        }
    }
}

// The reader's own memory running out, on the calling thread or on the
// worker that tokenises: the events before still arrive, then the error with
// its own code, once.
TEST(XMLEventReader, runningOutOfMemoryWhileTokenisingEndsInItsCode)
{
    for (const qint64 threshold : { qint64(-1), qint64(0) }) {
        RecordingDelegate delegate;
        VLXMLEventReader reader(&delegate);
        reader.setThreadedThreshold(threshold);
        VLXMLEventReader::testOutOfMemoryAtElement = "stop";
        const bool read = reader.parse(QByteArray("<a><b/><stop/><c/></a>"));
        VLXMLEventReader::testOutOfMemoryAtElement = nullptr;
        EXPECT_FALSE(read) << threshold;
        EXPECT_EQ(delegate.log, QStringList({ "begin", "<a>", "<b>", "</b>" })) << threshold;
        EXPECT_EQ(delegate.errorCalls, 1) << threshold;
        EXPECT_EQ(reader.parserError().code, VLXMLParseError::OutOfMemory) << threshold;
        EXPECT_TRUE(reader.parserError().message.contains(QLatin1String("not enough memory"))) << threshold;
    }
}

// A delegate whose error handler throws as well: the parse still fails.
class ThrowingTwiceDelegate : public ThrowingDelegate
{
public:
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override
    {
        ThrowingDelegate::parserParseErrorOccurred(parser, error);
        throw std::bad_alloc();
    }
};

TEST(XMLEventReader, anExceptionOfTheErrorHandlerEndsTheParseAsWell)
{
    for (const char *document : { "<a><b/></a>", "<a><b></a>" }) {
        ThrowingTwiceDelegate delegate;
        delegate.kind = QStringLiteral("start");
        delegate.at = QStringLiteral("b");
        delegate.raise = [] { throw std::bad_alloc(); };
        VLXMLEventReader reader(&delegate);
        EXPECT_FALSE(reader.parse(QByteArray(document))) << document;
        EXPECT_EQ(reader.parserError().code, VLXMLParseError::OutOfMemory) << document;
        EXPECT_EQ(delegate.errorCalls, 1) << document;
    }
    // A malformed document whose error the handler cannot take.
    ThrowingTwiceDelegate delegate;
    VLXMLEventReader reader(&delegate);
    EXPECT_FALSE(reader.parse(QByteArray("<a></b>")));
    EXPECT_NE(reader.parserError().code, VLXMLParseError::NoError);
    EXPECT_EQ(delegate.errorCalls, 1);
}

TEST(XMLEventReader, readsFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<a>file</a>");
    file.close();

    RecordingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    EXPECT_TRUE(reader.parseFile(path));
    EXPECT_EQ(delegate.log, QStringList({ "begin", "<a>", "text:file", "</a>", "end" }));

    EXPECT_FALSE(reader.parseFile(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_EQ(reader.parserError().code, VLXMLParseError::ReadFailed);
}

// A device pulled by the parser: the events of its bytes in memory, the
// same error for a document cut short, and a read that fails fails the
// parse.
TEST(XMLEventReader, pullsADeviceAsItPullsBytes)
{
    const QByteArray whole = "<a><b>x</b>" + QByteArray(9000, ' ') + "<c>y</c></a>";
    for (const QByteArray &bytes : { whole, whole.left(whole.size() - 6) }) {
        RecordingDelegate fromBytes;
        VLXMLEventReader bytesReader(&fromBytes);
        const bool bytesRead = bytesReader.parse(bytes);
        RecordingDelegate pulled;
        VLXMLEventReader reader(&pulled);
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        EXPECT_EQ(reader.parsePulling(&device), bytesRead);
        EXPECT_EQ(pulled.log, fromBytes.log);
        EXPECT_EQ(reader.parserError().message, bytesReader.parserError().message);
    }

    // Gives the first bytes, then fails.
    struct FailingDevice : QIODevice {
        qint64 readData(char *data, qint64 length) override
        {
            if (given)
                return -1;
            given = true;
            const QByteArray start("<a><b>x</b>");
            const qint64 count = std::min<qint64>(length, start.size());
            std::memcpy(data, start.constData(), size_t(count));
            return count;
        }
        qint64 writeData(const char *, qint64) override { return -1; }
        bool given = false;
    } failing;
    failing.open(QIODevice::ReadOnly);
    RecordingDelegate delegate;
    VLXMLEventReader reader(&delegate);
    EXPECT_FALSE(reader.parsePulling(&failing));
    EXPECT_TRUE(reader.parserError().isError());
}

} // namespace
