#include "VLXMLEventReader.h"

#include "VLException.h"

#include <QtCore/QFile>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <utility>

namespace
{

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

QString fromXml(const xmlChar *text, int length)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), length);
}

QString qualifiedName(const xmlChar *localName, const xmlChar *prefix)
{
    if (!prefix)
        return fromXml(localName);
    return fromXml(prefix) + QLatin1Char(':') + fromXml(localName);
}

} // namespace

// The C callbacks of libxml2; the user data of the parser context is the reader.
// No exception may unwind through libxml2's frames: each callback catches
// whatever its delegate throws, and the parse ends there with an error.
struct VLXMLEventReader::Callbacks {
    static VLXMLEventReader *reader(void *context) { return static_cast<VLXMLEventReader *>(context); }

    // Runs one callback's work; an exception stops the parser and becomes
    // the parse's error.
    template<class Work> static void guarded(void *context, Work work) noexcept
    {
        auto *r = reader(context);
        try {
            work(r);
        } catch (...) {
            r->failWithException(std::current_exception());
        }
    }

    // Events that arrive after an error or an abort (libxml2 may still flush
    // some) must not reach the delegate.
    static VLXMLParserDelegate *target(VLXMLEventReader *r)
    {
        if (r->m_aborted || r->m_error.isError())
            return nullptr;
        return r->m_delegate;
    }

    static void startDocument(void *context)
    {
        guarded(context, [](VLXMLEventReader *r) {
            if (auto *d = target(r))
                d->parserDidStartDocument(r);
        });
    }

    static void endDocument(void *context)
    {
        guarded(context, [](VLXMLEventReader *r) {
            if (auto *d = target(r))
                d->parserDidEndDocument(r);
        });
    }

    static void startElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri,
        int, const xmlChar **, int attributeCount, int, const xmlChar **attributes)
    {
        guarded(context,
            [&](VLXMLEventReader *r) { startElementEvent(r, localName, prefix, uri, attributeCount, attributes); });
    }

    static void startElementEvent(VLXMLEventReader *r, const xmlChar *localName, const xmlChar *prefix,
        const xmlChar *uri, int attributeCount, const xmlChar **attributes)
    {
        auto *d = target(r);
        if (!d)
            return;
        VLXMLAttributes values;
        if (attributeCount > 0)
            values.reserve(attributeCount);
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar **attribute = attributes + 5 * i;
            QString value = fromXml(attribute[3], int(attribute[4] - attribute[3]));
            // Without entity substitution libxml2 keeps an ampersand as the
            // character reference "&#38;" in attribute values, to be decoded
            // by whoever builds the value.
            value.replace(QLatin1String("&#38;"), QLatin1String("&"));
            values.insert(qualifiedName(attribute[0], attribute[1]), value);
        }
        if (!prefix && !r->m_processNamespaces) {
            d->parserDidStartElement(r, r->localElementName(localName), QString(), QString(), values);
            return;
        }
        const QString qName = r->elementName(localName, prefix);
        if (r->m_processNamespaces)
            d->parserDidStartElement(r, r->localElementName(localName), fromXml(uri), qName, values);
        else
            d->parserDidStartElement(r, qName, QString(), QString(), values);
    }

    static void endElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri)
    {
        guarded(context, [&](VLXMLEventReader *r) { endElementEvent(r, localName, prefix, uri); });
    }

    static void endElementEvent(VLXMLEventReader *r, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri)
    {
        auto *d = target(r);
        if (!d)
            return;
        if (!prefix && !r->m_processNamespaces) {
            d->parserDidEndElement(r, r->localElementName(localName), QString(), QString());
            return;
        }
        const QString qName = r->elementName(localName, prefix);
        if (r->m_processNamespaces)
            d->parserDidEndElement(r, r->localElementName(localName), fromXml(uri), qName);
        else
            d->parserDidEndElement(r, qName, QString(), QString());
    }

    static void characters(void *context, const xmlChar *text, int length)
    {
        guarded(context, [&](VLXMLEventReader *r) {
            if (auto *d = target(r))
                d->parserFoundCharacters(r, r->text(text, length));
        });
    }

    static void cdata(void *context, const xmlChar *text, int length)
    {
        guarded(context, [&](VLXMLEventReader *r) {
            if (auto *d = target(r))
                d->parserFoundCDATA(r, r->text(text, length));
        });
    }

    static void entityDeclaration(void *context, const xmlChar *name, int, const xmlChar *, const xmlChar *, xmlChar *)
    {
        guarded(context, [&](VLXMLEventReader *r) {
            auto *ctxt = static_cast<xmlParserCtxtPtr>(r->m_context);
            r->fail(VLXMLParseError::EntityDeclarationRefused, xmlSAX2GetLineNumber(ctxt),
                xmlSAX2GetColumnNumber(ctxt),
                QStringLiteral("Entity declarations are not accepted (entity '%1')").arg(fromXml(name)));
            xmlStopParser(ctxt);
        });
    }

    static xmlParserInputPtr resolveEntity(void *, const xmlChar *, const xmlChar *) { return nullptr; }

    static void error(void *context, const xmlError *error)
    {
        if (!error || error->level < XML_ERR_ERROR)
            return;
        guarded(context, [&](VLXMLEventReader *r) {
            r->fail(error->code, error->line, error->int2, QString::fromUtf8(error->message).trimmed());
            if (r->m_context)
                xmlStopParser(static_cast<xmlParserCtxtPtr>(r->m_context));
        });
    }
};

VLXMLEventReader::VLXMLEventReader(VLXMLParserDelegate *delegate)
    : m_delegate(delegate)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
}

VLXMLEventReader::~VLXMLEventReader() = default;

bool VLXMLEventReader::parse(const QByteArray &data)
{
    return run(nullptr, &data);
}

bool VLXMLEventReader::parse(QIODevice *device)
{
    if (!device || !device->isReadable()) {
        m_error = { VLXMLParseError::ReadFailed, 0, 0, QStringLiteral("The device cannot be read") };
        if (m_delegate)
            m_delegate->parserParseErrorOccurred(this, m_error);
        return false;
    }
    return run(device, nullptr);
}

bool VLXMLEventReader::parsePulling(QIODevice *device)
{
    if (!device || !device->isReadable()) {
        m_error = { VLXMLParseError::ReadFailed, 0, 0, QStringLiteral("The device cannot be read") };
        if (m_delegate)
            m_delegate->parserParseErrorOccurred(this, m_error);
        return false;
    }
    return run(device, nullptr, true);
}

bool VLXMLEventReader::parseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = { VLXMLParseError::ReadFailed, 0, 0, file.errorString() };
        if (m_delegate)
            m_delegate->parserParseErrorOccurred(this, m_error);
        return false;
    }
    return run(&file, nullptr);
}

void VLXMLEventReader::abortParsing()
{
    if (!m_parsing || m_aborted)
        return;
    m_aborted = true;
    if (!m_error.isError())
        m_error = { VLXMLParseError::DelegateAbortedParse, lineNumber(), columnNumber(),
            QStringLiteral("Parsing was aborted") };
    xmlStopParser(static_cast<xmlParserCtxtPtr>(m_context));
}

int VLXMLEventReader::lineNumber() const
{
    return m_context ? xmlSAX2GetLineNumber(static_cast<xmlParserCtxtPtr>(m_context)) : 0;
}

int VLXMLEventReader::columnNumber() const
{
    return m_context ? xmlSAX2GetColumnNumber(static_cast<xmlParserCtxtPtr>(m_context)) : 0;
}

QString VLXMLEventReader::elementName(const unsigned char *localName, const unsigned char *prefix)
{
    if (prefix)
        return qualifiedName(localName, prefix);
    return localElementName(localName);
}

const QString &VLXMLEventReader::localElementName(const unsigned char *localName)
{
    // libxml2 hands out element names from its dictionary, one pointer per
    // distinct name for the whole parse: each name is converted once. The
    // dictionary packs short names a few bytes apart, so the slot comes from
    // all bits of the pointer rather than from its low ones.
    const quint64 mixed = quint64(reinterpret_cast<quintptr>(localName)) * 0x9E3779B97F4A7C15ull;
    NameSlot &slot = m_recentNames[size_t(mixed >> 57) % m_recentNames.size()];
    if (slot.key == localName)
        return slot.name;
    auto found = m_elementNames.constFind(localName);
    if (found == m_elementNames.cend())
        found = m_elementNames.insert(localName, fromXml(localName));
    slot.key = localName;
    slot.name = *found;
    return slot.name;
}

void VLXMLEventReader::forgetElementNames()
{
    m_elementNames.clear();
    m_recentNames.fill({});
}

QStringView VLXMLEventReader::text(const unsigned char *text, int length)
{
    // Plain ASCII, by far the most of it, is widened into a buffer that only
    // grows, in one pass that also notes any byte at or above 0x80; text with
    // such a byte goes through the UTF-8 decoder instead.
    if (m_asciiText.size() < size_t(length))
        m_asciiText.resize(std::max<size_t>(size_t(length), 64));
    char16_t *out = m_asciiText.data();
    unsigned char high = 0;
    for (int i = 0; i < length; ++i) {
        high |= text[i];
        out[i] = char16_t(text[i]);
    }
    if (high & 0x80) {
        m_text = fromXml(text, length);
        return m_text;
    }
    return QStringView(out, length);
}

void VLXMLEventReader::failWithException(std::exception_ptr exception) noexcept
{
    // The parser stops first, so that whatever happens below, libxml2 reads
    // no further and run() disposes of it.
    if (m_context)
        xmlStopParser(static_cast<xmlParserCtxtPtr>(m_context));
    if (m_error.isError())
        return;
    const int line = lineNumber();
    const int column = columnNumber();
    // The code alone stands even when there is no memory left for a message.
    m_error.code = VLXMLEventReader::DelegateExceptionError;
    m_error.line = line;
    m_error.column = column;
    try {
        QString message;
        try {
            std::rethrow_exception(exception);
        } catch (const VLException &raised) {
            message = raised.reason();
        } catch (const std::bad_alloc &) {
            message = QStringLiteral("There is not enough memory to read the document");
        } catch (const std::exception &raised) {
            message = QString::fromUtf8(raised.what());
        } catch (...) {
        }
        if (message.isEmpty())
            message = QStringLiteral("An unexpected error stopped the reading of the document");
        m_error.message = message;
        if (m_delegate)
            m_delegate->parserParseErrorOccurred(this, m_error);
    } catch (...) {
        // The delegate cannot take the error: the parse fails all the same.
    }
}

void VLXMLEventReader::fail(int code, int line, int column, const QString &message)
{
    // Only the first error counts: later ones are mostly echoes of it.
    if (m_error.isError())
        return;
    m_error = { code, line, column, message };
    if (m_delegate)
        m_delegate->parserParseErrorOccurred(this, m_error);
}

bool VLXMLEventReader::run(QIODevice *device, const QByteArray *data, bool pull)
{
    if (m_parsing)
        return false;

    xmlSAXHandler handler = {};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startDocument = &Callbacks::startDocument;
    handler.endDocument = &Callbacks::endDocument;
    handler.startElementNs = &Callbacks::startElement;
    handler.endElementNs = &Callbacks::endElement;
    handler.characters = &Callbacks::characters;
    handler.ignorableWhitespace = &Callbacks::characters;
    handler.cdataBlock = &Callbacks::cdata;
    handler.entityDecl = &Callbacks::entityDeclaration;
    handler.resolveEntity = &Callbacks::resolveEntity;
    // The error type is const in newer libxml2 releases only.
    handler.serror = [](void *context, auto *error) { Callbacks::error(context, error); };

    m_error = {};
    m_aborted = false;
    m_parsing = true;
    forgetElementNames();

    // Bytes in memory are pulled by libxml2 through a read callback, as much
    // as it asks for at a time: no copy of the document, and its buffer moves
    // along the input, so its size limits hold for any length of document. A
    // device is pulled the same way when asked (a failed read ends the parse
    // in an error), otherwise pushed a chunk at a time, as it can be read.
    struct PullSource {
        const QByteArray *data;
        QIODevice *device;
        qsizetype offset = 0;
    } source { data, pull ? device : nullptr };
    QByteArray chunk;
    xmlParserCtxtPtr context = nullptr;
    if (data || pull) {
        const auto read = [](void *from, char *buffer, int length) -> int {
            auto *pulled = static_cast<PullSource *>(from);
            if (!pulled->data) {
                try {
                    return int(pulled->device->read(buffer, length));
                } catch (...) {
                    return -1;
                }
            }
            const qsizetype count = std::min<qsizetype>(length, pulled->data->size() - pulled->offset);
            std::memcpy(buffer, pulled->data->constData() + pulled->offset, size_t(count));
            pulled->offset += count;
            return int(count);
        };
        const auto close = [](void *) -> int { return 0; };
        context = xmlCreateIOParserCtxt(&handler, this, read, close, &source, XML_CHAR_ENCODING_NONE);
    } else {
        // The first bytes go to the context itself so that libxml2 can detect
        // the encoding from a byte-order mark or the declaration.
        chunk = device->read(4);
        context = xmlCreatePushParserCtxt(&handler, this, chunk.constData(), int(chunk.size()), nullptr);
    }
    if (!context) {
        m_parsing = false;
        fail(XML_ERR_NO_MEMORY, 0, 0, QStringLiteral("Cannot create the XML parser"));
        return false;
    }
    m_context = context;
    // The parser is disposed of however the parse ends, an exception of the
    // device included.
    struct Disposal {
        VLXMLEventReader *reader;
        xmlParserCtxtPtr context;
        ~Disposal()
        {
            reader->m_context = nullptr;
            // The names' pointers die with the parser's dictionary; the text
            // buffers, as large as the longest text, are not kept between
            // documents.
            reader->forgetElementNames();
            std::u16string().swap(reader->m_asciiText);
            reader->m_text = QString();
            xmlFreeParserCtxt(context);
            reader->m_parsing = false;
        }
    } disposal { this, context };
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: nothing is
    // substituted or loaded from outside, and the size limits stay.
    xmlCtxtUseOptions(context, XML_PARSE_NONET);

    if (data || pull) {
        xmlParseDocument(context);
    } else {
        bool atEnd = false;
        while (!atEnd && !m_aborted && !m_error.isError()) {
            chunk = device->read(m_chunkSize);
            atEnd = chunk.isEmpty();
            xmlParseChunk(context, chunk.constData(), int(chunk.size()), atEnd ? 1 : 0);
        }
    }
    return context->wellFormed != 0 && !m_aborted && !m_error.isError();
}
