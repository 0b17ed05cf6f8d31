// An event-driven XML reader over libxml2's SAX2 push parser. It reports the
// start and end of the document and of each element, text and errors to its
// delegate, which may be swapped in the middle of a document.
//
// It reads untrusted files: nothing is loaded from outside the input (no
// external entities, no external DTD, no network), a document that declares
// entities is refused (that closes both entity-expansion bombs and external
// entities), and libxml2's limits on huge text nodes stay in force.
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <array>
#include <exception>
#include <memory>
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
    static constexpr int DelegateExceptionError = -4;

    const VLXMLParseError &parserError() const { return m_error; }
    // Position in the input while a parse is running (1-based).
    int lineNumber() const;
    int columnNumber() const;

private:
    struct Callbacks;
    friend struct Callbacks;

    // Pushes the device's chunks unless pull is set; bytes in memory are
    // always pulled.
    bool run(QIODevice *device, const QByteArray *data, bool pull = false);
    // The name without a prefix is the reader's own copy, valid until the
    // next event; a prefixed name is made afresh.
    const QString &localElementName(const unsigned char *localName);
    QString elementName(const unsigned char *localName, const unsigned char *prefix);
    void fail(int code, int line, int column, const QString &message);
    // What a callback does with an exception of its delegate: the parser
    // stops, and the parse fails with DelegateExceptionError and the
    // exception's reason.
    void failWithException(std::exception_ptr exception) noexcept;
    // The text of a character or CDATA event in a buffer reused for every
    // event: the files hold millions of short texts.
    QStringView text(const unsigned char *text, int length);

    VLXMLParserDelegate *m_delegate = nullptr;
    void *m_context = nullptr; // xmlParserCtxtPtr while parsing
    VLXMLParseError m_error;
    // Element names by libxml2's pointer to them, valid during one parse.
    QHash<const unsigned char *, QString> m_elementNames;
    // In front of it, the names last seen by a few bits of their pointer:
    // a document uses few names, each again and again.
    struct NameSlot {
        const unsigned char *key = nullptr;
        QString name;
    };
    std::array<NameSlot, 128> m_recentNames;
    void forgetElementNames();
    // ASCII text widened in place; text with other characters decoded.
    std::u16string m_asciiText;
    QString m_text;
    int m_chunkSize = 64 * 1024;
    bool m_processNamespaces = false;
    bool m_aborted = false;
    bool m_parsing = false;
};
