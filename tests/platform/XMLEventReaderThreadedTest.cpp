// A document tokenised on a worker thread reaches the delegate exactly as one
// tokenised on the calling thread: the same events in the same pieces, at the
// same positions, with the same delegate swaps, aborts, exceptions and errors.
#include "VLXMLEventReader.h"
#include "XMLEventLogDelegate.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

namespace
{

// What the delegates do along the way.
enum class ThreadedBehaviour { Record, SwapDelegate, Abort, Throw };

enum class ThreadedInput { Bytes, PushedDevice, PulledDevice, File };

struct ThreadedOutcome {
    bool result = false;
    VLXMLParseError error;
    QStringList log;
    bool foreignThread = false;
};

ThreadedOutcome threadedParse(const QByteArray &document, ThreadedBehaviour behaviour, ThreadedInput input,
    qint64 threshold, int chunkSize, bool namespaces = false)
{
    ThreadedOutcome outcome;
    XMLEventLogDelegate main;
    XMLEventLogDelegate inner;
    main.log = &outcome.log;
    inner.log = &outcome.log;
    inner.tag = QStringLiteral("inner ");
    VLXMLEventReader reader(&main);
    reader.setThreadedThreshold(threshold);
    reader.setChunkSize(chunkSize);
    reader.setShouldProcessNamespaces(namespaces);
    switch (behaviour) {
    case ThreadedBehaviour::Record:
        break;
    case ThreadedBehaviour::SwapDelegate:
        // <Calendar> hands its events to the inner delegate, which gives
        // them back at its end tag.
        main.onEvent = [&](VLXMLEventReader *parser, const QString &kind, const QString &what) {
            if (kind == QLatin1String("start") && what == QLatin1String("Calendar"))
                parser->setDelegate(&inner);
        };
        inner.onEvent = [&](VLXMLEventReader *parser, const QString &kind, const QString &what) {
            if (kind == QLatin1String("end") && what == QLatin1String("Calendar"))
                parser->setDelegate(&main);
        };
        break;
    case ThreadedBehaviour::Abort:
        main.onEvent = [](VLXMLEventReader *parser, const QString &kind, const QString &what) {
            if (kind == QLatin1String("start") && what == QLatin1String("Stop"))
                parser->abortParsing();
        };
        break;
    case ThreadedBehaviour::Throw:
        main.onEvent = [](VLXMLEventReader *, const QString &kind, const QString &what) {
            if (kind == QLatin1String("text") && what == QLatin1String("boom"))
                throw std::runtime_error("the delegate gave up");
        };
        break;
    }

    QBuffer buffer;
    buffer.setData(document);
    switch (input) {
    case ThreadedInput::Bytes:
        outcome.result = reader.parse(document);
        break;
    case ThreadedInput::PushedDevice:
        buffer.open(QIODevice::ReadOnly);
        outcome.result = reader.parse(&buffer);
        break;
    case ThreadedInput::PulledDevice:
        buffer.open(QIODevice::ReadOnly);
        outcome.result = reader.parsePulling(&buffer);
        break;
    case ThreadedInput::File: {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("document.xml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(document);
        file.close();
        outcome.result = reader.parseFile(path);
        break;
    }
    }
    outcome.error = reader.parserError();
    outcome.foreignThread = main.foreignThread || inner.foreignThread;
    return outcome;
}

// Thousands of tasks, some text beyond ASCII, a calendar in the middle, and
// markers where the delegates abort or throw; its records fill the queue
// several times over.
QByteArray threadedLargeDocument(const QByteArray &tail = QByteArray())
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"urn:p\">\n<Tasks>\n";
    for (int i = 0; i < 6000; ++i) {
        xml += "<Task><UID>" + QByteArray::number(i) + "</UID><Name>Größe " + QByteArray::number(i)
            + "</Name><Notes a=\"x&amp;y\">plain notes of some length</Notes></Task>\n";
        if (i == 4500)
            xml += "<Calendar><Name>inner</Name></Calendar><Stop/><Note>boom</Note>\n";
    }
    xml += "</Tasks>\n" + tail + "</Project>\n";
    return xml;
}

QByteArray threadedUtf16(const QString &xml)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(xml);
}

TEST(XMLEventReaderThreaded, deliversTheEventsOfADirectParse)
{
    const struct {
        const char *name;
        QByteArray document;
    } documents[] = {
        { "small",
            "<?xml version='1.0'?>\n<Project xmlns='urn:p'>\n<Calendar><Name>c</Name></Calendar>"
            "<p:T xmlns:p='urn:q' p:a='1' b='&#38;#38;'>Zürich &amp; <![CDATA[<raw>]]></p:T>\n"
            "<Stop/><Note>boom</Note><After/></Project>" },
        { "malformed", "<Project>\n<Tasks>\n<Task></Tasks>\n</Project>" },
        { "entity declaration", "<?xml version='1.0'?>\n<!DOCTYPE P [\n<!ENTITY e 'x'>]><P>&e;</P>" },
        { "utf-16 with byte-order mark",
            threadedUtf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a n=\"ä\">Łódź €"
                                         "<Calendar>x</Calendar><Stop/></a>")) },
        { "large", threadedLargeDocument() },
        { "large, malformed near its end", threadedLargeDocument("<Broken></Project>\n") },
        { "a CDATA section larger than a block",
            "<a><![CDATA[" + QByteArray(700 * 1024, 'c') + "]]><Stop/>" + QByteArray(300 * 1024, 't') + "</a>" },
    };
    const ThreadedBehaviour behaviours[] = { ThreadedBehaviour::Record, ThreadedBehaviour::SwapDelegate,
        ThreadedBehaviour::Abort, ThreadedBehaviour::Throw };
    const ThreadedInput inputs[]
        = { ThreadedInput::Bytes, ThreadedInput::PushedDevice, ThreadedInput::PulledDevice, ThreadedInput::File };
    for (const auto &d : documents) {
        for (const ThreadedBehaviour behaviour : behaviours) {
            for (const ThreadedInput input : inputs) {
                // A large document once per behaviour, each from another
                // input; a small one with namespaces processed as well.
                const bool large = d.document.size() > 256 * 1024;
                if (large && int(input) != int(behaviour))
                    continue;
                for (const bool namespaces : { false, true }) {
                    if (large && namespaces)
                        continue;
                    const std::string what = std::string(d.name) + ", behaviour " + std::to_string(int(behaviour))
                        + ", input " + std::to_string(int(input)) + (namespaces ? ", namespaces" : "");
                    const ThreadedOutcome direct
                        = threadedParse(d.document, behaviour, input, -1, 64 * 1024, namespaces);
                    const ThreadedOutcome threaded
                        = threadedParse(d.document, behaviour, input, 0, 64 * 1024, namespaces);
                    EXPECT_EQ(threaded.result, direct.result) << what;
                    EXPECT_EQ(threaded.error.code, direct.error.code) << what;
                    EXPECT_EQ(threaded.error.line, direct.error.line) << what;
                    EXPECT_EQ(threaded.error.column, direct.error.column) << what;
                    EXPECT_EQ(threaded.error.message, direct.error.message) << what;
                    EXPECT_EQ(threaded.log.size(), direct.log.size()) << what;
                    EXPECT_TRUE(threaded.log == direct.log) << what;
                    EXPECT_FALSE(threaded.foreignThread) << what;
                    EXPECT_FALSE(direct.foreignThread) << what;
                }
            }
        }
    }
}

// The comparison above holds something: the direct parse itself gives what
// each case is about.
TEST(XMLEventReaderThreaded, casesOfTheComparisonShowTheirBehaviour)
{
    const QByteArray large = threadedLargeDocument();
    const ThreadedOutcome whole = threadedParse(large, ThreadedBehaviour::Record, ThreadedInput::Bytes, 0, 4096);
    EXPECT_TRUE(whole.result);
    EXPECT_GT(whole.log.size(), 6000 * 12);
    EXPECT_TRUE(whole.log.last().startsWith(QLatin1String("end @")));

    const ThreadedOutcome swapped
        = threadedParse(large, ThreadedBehaviour::SwapDelegate, ThreadedInput::PulledDevice, 0, 4096);
    EXPECT_TRUE(swapped.result);
    EXPECT_EQ(swapped.log.filter(QStringLiteral("inner ")).size(), 4);

    const ThreadedOutcome aborted = threadedParse(large, ThreadedBehaviour::Abort, ThreadedInput::File, 0, 4096);
    EXPECT_FALSE(aborted.result);
    EXPECT_EQ(aborted.error.code, VLXMLParseError::DelegateAbortedParse);
    EXPECT_TRUE(aborted.log.last().startsWith(QLatin1String("<Stop|")));
    EXPECT_EQ(aborted.error.line, 4505);

    const ThreadedOutcome thrown = threadedParse(large, ThreadedBehaviour::Throw, ThreadedInput::PushedDevice, 0, 4096);
    EXPECT_FALSE(thrown.result);
    EXPECT_EQ(thrown.error.code, VLXMLEventReader::DelegateExceptionError);
    EXPECT_EQ(thrown.error.message, QStringLiteral("the delegate gave up"));
    EXPECT_TRUE(thrown.log.last().startsWith(QLatin1String("error -4 at 4505:")));

    const ThreadedOutcome broken = threadedParse(
        threadedLargeDocument("<Broken></Project>\n"), ThreadedBehaviour::Record, ThreadedInput::Bytes, 0, 4096);
    EXPECT_FALSE(broken.result);
    EXPECT_EQ(broken.error.line, 6006);
    EXPECT_TRUE(broken.log.last().startsWith(QLatin1String("error ")));
    EXPECT_EQ(broken.log.filter(QStringLiteral("error ")).size(), 1);

    const ThreadedOutcome refused = threadedParse(
        "<!DOCTYPE P [<!ENTITY e 'x'>]><P>&e;</P>", ThreadedBehaviour::Record, ThreadedInput::Bytes, 0, 4096);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.error.code, VLXMLParseError::EntityDeclarationRefused);
}

// Readers on several threads at once, each reused for a second document
// with a worker of its own.
TEST(XMLEventReaderThreaded, readersOnSeveralThreadsKeepToTheirOwnDocuments)
{
    const QByteArray documents[] = { threadedLargeDocument(), threadedLargeDocument("<Extra>x</Extra>\n") };
    QStringList expected[2];
    for (int i = 0; i < 2; ++i)
        expected[i] = threadedParse(documents[i], ThreadedBehaviour::Record, ThreadedInput::Bytes, -1, 4096).log;
    bool same[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            QStringList log;
            XMLEventLogDelegate delegate;
            delegate.log = &log;
            VLXMLEventReader reader(&delegate);
            reader.setThreadedThreshold(0);
            bool all = true;
            for (int round = 0; round < 2; ++round) {
                const int which = (t + round) % 2;
                log.clear();
                all = reader.parse(documents[which]) && log == expected[which] && all;
            }
            same[t] = all && !delegate.foreignThread;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(same[t]) << "thread " << t;
}

} // namespace
