// An event-driven XML reader over libxml2's SAX2 push parser. It reports the
// start and end of the document and of each element, text and errors to its
// delegate, which may be swapped in the middle of a document.
//
// It reads untrusted files: nothing is loaded from outside the input (no
// external entities, no external DTD, no network), a document that declares
// entities is refused (that closes both entity-expansion bombs and external
// entities), and libxml2's limits on huge text nodes stay in force.
//
// libxml2 turns the bytes into compact event records (element names from a
// table that lasts the whole parse, text in UTF-8 widened as it is handed
// on, the position of each event), and the calling thread hands them to the
// delegate in order.
// For a large document the records are made on a worker thread, a bounded
// queue of blocks ahead of the delegate, so that tokenising and the
// delegate's work overlap; for a small one each record goes to the delegate
// as soon as it is made. Either way the delegate sees the same events, at
// the same positions, on the calling thread.
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <exception>
#include <string>

class QIODevice;

class VLXMLEventReader
{
public:
    explicit VLXMLEventReader(VLXMLParserDelegate *delegate = nullptr);
    ~VLXMLEventReader();
    VLXMLEventReader(const VLXMLEventReader &) = delete;
    VLXMLEventReader &operator=(const VLXMLEventReader &) = delete;

    // Not owned. May be changed from inside a callback: the events that
    // follow go to the new delegate.
    void setDelegate(VLXMLParserDelegate *delegate) { m_delegate = delegate; }
    VLXMLParserDelegate *delegate() const { return m_delegate; }

    void setShouldProcessNamespaces(bool process) { m_processNamespaces = process; }
    bool shouldProcessNamespaces() const { return m_processNamespaces; }

    // Bytes handed to libxml2 per step when reading a device or file.
    void setChunkSize(int size) { m_chunkSize = size > 0 ? size : 1; }
    int chunkSize() const { return m_chunkSize; }

    // Documents of at least this many bytes (of a device: what is left of it,
    // when its size is known) are tokenised on a worker thread; 0 makes every
    // document go that way, a negative size none. A device is then read on
    // that thread only, while the parse runs.
    static constexpr qint64 DefaultThreadedThreshold = 1024 * 1024;
    void setThreadedThreshold(qint64 bytes) { m_threadedThreshold = bytes; }
    qint64 threadedThreshold() const { return m_threadedThreshold; }

    // Each answers true when the whole document was read without error. The
    // encoding is detected from a byte-order mark or the XML declaration.
    bool parse(const QByteArray &data);
    bool parse(QIODevice *device);
    bool parseFile(const QString &path);
    // The device read as the parser asks for bytes, by the same parser as
    // bytes in memory: it fails as they do (a truncated document included),
    // and the document never stands whole in memory.
    bool parsePulling(QIODevice *device);

    // Stops the parse in progress after the current callback; parse() then
    // answers false with the error code DelegateAbortedParse.
    void abortParsing();

    // The error code, beside those of VLXMLParseError, of a parse that a
    // delegate's exception stopped; the message is the exception's reason.
    // Running out of memory has a code of its own, VLXMLParseError::OutOfMemory.
    static constexpr int DelegateExceptionError = -4;

    // Test only: recording the start of an element of this name runs out of
    // memory (std::bad_alloc), on whichever thread the document is
    // tokenised. Null for none; set only while no parse runs.
    static inline const char *testOutOfMemoryAtElement = nullptr;

    const VLXMLParseError &parserError() const { return m_error; }
    // Position in the input of the event being delivered (1-based): where
    // libxml2 stood when it reported it.
    int lineNumber() const { return m_parsing ? m_eventLine : 0; }
    int columnNumber() const { return m_parsing ? m_eventColumn : 0; }

private:
    class Tokenizer;
    friend class Tokenizer;

    // Pushes the device's chunks unless pull is set; bytes in memory are
    // always pulled.
    bool run(QIODevice *device, const QByteArray *data, bool pull, qint64 size);
    // Hands the records between begin and end to the delegate; false once
    // the parse is to stop.
    bool deliver(const std::byte *begin, const std::byte *end);
    void deliverEvent(VLXMLParserDelegate *delegate, const std::byte *record);
    void fail(int code, int line, int column, const QString &message);
    // What the reader does with an exception of its delegate: the parser
    // stops, and the parse fails with DelegateExceptionError and the
    // exception's reason.
    void failWithException(std::exception_ptr exception) noexcept;
    void stopTokenizing() noexcept;
    // The text of a character or CDATA record in a buffer reused for every
    // event: the files hold millions of short texts.
    QStringView widened(const unsigned char *text, int length);

    VLXMLParserDelegate *m_delegate = nullptr;
    Tokenizer *m_tokenizer = nullptr; // while parsing
    VLXMLParseError m_error;
    qint64 m_threadedThreshold = DefaultThreadedThreshold;
    // ASCII text widened in place; text with other characters decoded.
    std::u16string m_asciiText;
    QString m_text;
    int m_eventLine = 0;
    int m_eventColumn = 0;
    int m_chunkSize = 64 * 1024;
    bool m_processNamespaces = false;
    bool m_aborted = false;
    bool m_parsing = false;
};
