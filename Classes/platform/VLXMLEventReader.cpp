#include "VLXMLEventReader.h"

#include "VLException.h"

#include <QtCore/QFile>
#include <QtCore/QHash>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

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

// Element names by libxml2's pointer to them: libxml2 hands out element names
// from its dictionary, one pointer per distinct name for the whole parse, so
// each name is converted once. The names stay where they are until the table
// goes, after the parse.
class VLXMLNameTable
{
public:
    const QString *name(const xmlChar *localName)
    {
        // In front of the table, the names last seen by a few bits of their
        // pointer: a document uses few names, each again and again. The
        // dictionary packs short names a few bytes apart, so the slot comes
        // from all bits of the pointer rather than from its low ones.
        const quint64 mixed = quint64(reinterpret_cast<quintptr>(localName)) * 0x9E3779B97F4A7C15ull;
        Slot &slot = m_recent[size_t(mixed >> 57) % m_recent.size()];
        if (slot.key == localName)
            return slot.name;
        auto found = m_index.constFind(localName);
        if (found == m_index.cend()) {
            m_names.push_back(fromXml(localName));
            found = m_index.insert(localName, &m_names.back());
        }
        slot = { localName, *found };
        return slot.name;
    }

private:
    struct Slot {
        const xmlChar *key = nullptr;
        const QString *name = nullptr;
    };
    std::array<Slot, 128> m_recent {};
    QHash<const xmlChar *, const QString *> m_index;
    std::deque<QString> m_names;
};

// Namespace URIs by their text: a document uses few, each on many elements.
class VLXMLURITable
{
public:
    const QString *uri(const xmlChar *text)
    {
        const char *bytes = reinterpret_cast<const char *>(text);
        if (m_last && std::strcmp(bytes, m_last->first.constData()) == 0)
            return &m_last->second;
        const QByteArray key(bytes);
        auto found = m_index.constFind(key);
        if (found == m_index.cend()) {
            m_uris.emplace_back(key, fromXml(text));
            found = m_index.insert(key, &m_uris.back());
        }
        m_last = *found;
        return &m_last->second;
    }

private:
    std::deque<std::pair<QByteArray, QString>> m_uris;
    QHash<QByteArray, std::pair<QByteArray, QString> *> m_index;
    std::pair<QByteArray, QString> *m_last = nullptr;
};

// The records of the events, one after another in blocks of bytes. Every
// record starts with its head and takes a multiple of 8 bytes; what follows
// the head depends on the kind:
//  - start and end of an element: the name in the table, then as the flags
//    of the head say the prefix (a string), the namespace URI (in its table)
//    and the number of attributes with, for each, its local name, prefix and
//    value;
//  - text and CDATA: its UTF-8 bytes, as many as the size leaves after the
//    head (widened as it is delivered: the records stay half as large).
// A string is its length in bytes (NullString for none) and its UTF-8 bytes.
enum class VLXMLEventKind : quint8 { StartDocument, EndDocument, StartElement, EndElement, Characters, CDATA };

enum VLXMLEventFlag : quint8 { HasPrefix = 1, HasURI = 2, HasAttributes = 4 };

struct VLXMLEventHead {
    VLXMLEventKind kind;
    quint8 flags;
    quint32 size;
    qint32 line;
    qint32 column;
};
static_assert(sizeof(VLXMLEventHead) == 16);

constexpr quint32 NullString = 0xFFFFFFFFu;

size_t paddedSize(size_t size)
{
    return (size + 7) & ~size_t(7);
}

size_t stringSize(const xmlChar *text)
{
    return text ? sizeof(quint32) + std::strlen(reinterpret_cast<const char *>(text)) : 0;
}

class VLXMLRecordWriter
{
public:
    explicit VLXMLRecordWriter(std::byte *at)
        : m_at(at)
    {
    }

    template<class T> void put(const T &value)
    {
        std::memcpy(m_at, &value, sizeof value);
        m_at += sizeof value;
    }
    void putBytes(const xmlChar *begin, size_t length)
    {
        put(quint32(length));
        std::memcpy(m_at, begin, length);
        m_at += length;
    }
    void putString(const xmlChar *text)
    {
        if (text)
            putBytes(text, std::strlen(reinterpret_cast<const char *>(text)));
        else
            put(NullString);
    }

private:
    std::byte *m_at;
};

// A string of a record, null when the event had none.
struct VLXMLRecordString {
    const char *data = nullptr;
    qsizetype length = 0;

    bool isNull() const { return !data; }
    QString toString() const { return data ? QString::fromUtf8(data, length) : QString(); }
};

class VLXMLRecordReader
{
public:
    explicit VLXMLRecordReader(const std::byte *at)
        : m_at(at)
    {
    }

    template<class T> T take()
    {
        T value;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    VLXMLRecordString takeString()
    {
        const quint32 length = take<quint32>();
        if (length == NullString)
            return {};
        const VLXMLRecordString string { reinterpret_cast<const char *>(m_at), qsizetype(length) };
        m_at += length;
        return string;
    }

private:
    const std::byte *m_at;
};

QString qualifiedName(const QString &localName, const VLXMLRecordString &prefix)
{
    if (prefix.isNull())
        return localName;
    return prefix.toString() + QLatin1Char(':') + localName;
}

VLXMLAttributes readAttributes(VLXMLRecordReader &in, quint32 count)
{
    VLXMLAttributes attributes;
    attributes.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const QString name = in.takeString().toString();
        const VLXMLRecordString prefix = in.takeString();
        QString value = in.takeString().toString();
        // Without entity substitution libxml2 keeps an ampersand as the
        // character reference "&#38;" in attribute values, to be decoded
        // by whoever builds the value.
        value.replace(QLatin1String("&#38;"), QLatin1String("&"));
        attributes.insert(qualifiedName(name, prefix), value);
    }
    return attributes;
}

const QString noString;
const VLXMLAttributes noAttributes;

// An element as the delegate takes it, its name qualified or with its
// namespace as asked; attributes is null for an end.
void deliverElement(VLXMLEventReader *reader, VLXMLParserDelegate *delegate, const QString &localName,
    const VLXMLRecordString &prefix, const QString *uri, const VLXMLAttributes *attributes)
{
    // With namespace processing off the name is the qualified one and the
    // namespace and qualified name are empty.
    const bool namespaces = reader->shouldProcessNamespaces();
    const QString qName = qualifiedName(localName, prefix);
    const QString &name = namespaces ? localName : qName;
    const QString namespaceURI = namespaces && uri ? *uri : QString();
    const QString qualified = namespaces ? qName : QString();
    if (attributes)
        delegate->parserDidStartElement(reader, name, namespaceURI, qualified, *attributes);
    else
        delegate->parserDidEndElement(reader, name, namespaceURI, qualified);
}

struct VLXMLEventBlock {
    explicit VLXMLEventBlock(size_t size)
        : bytes(new std::byte[size])
        , capacity(size)
    {
    }
    std::unique_ptr<std::byte[]> bytes;
    size_t capacity;
    size_t used = 0;
};

// The blocks of a worker: at most MaxBlocks of them exist at a time (the
// worker waits for the reader to give one back), each of BlockSize bytes
// unless a record needs more (a long CDATA section or attribute value).
// Parts of a document differ in what they cost each side: 16 MB in flight
// lets the side ahead keep going through such a part instead of waiting
// for the other (with 4 MB a large plan's reading took a tenth longer).
constexpr size_t BlockSize = 256 * 1024;
constexpr size_t MaxBlocks = 64;
// Without a worker each record goes to the delegate as soon as it is made.
constexpr size_t DirectBlockSize = 4096;

} // namespace

// Runs libxml2 over the input and turns its callbacks into records. Without
// a worker, each record goes to the reader at once, from inside the callback;
// with one, the blocks of records go to the reader through a bounded queue.
// Either way it stops at the first error, at an exception (which can only be
// a failed allocation here: the delegate runs in the reader's deliver()), or
// when the reader asks it to; what ended it the reader reports after the
// last record.
class VLXMLEventReader::Tokenizer
{
public:
    enum class Ending { Completed, Error, Exception };

    Tokenizer(VLXMLEventReader *reader, QIODevice *device, const QByteArray *data, bool pull)
        : m_reader(reader)
        , m_device(device)
        , m_data(data)
        , m_pull(data || pull)
        , m_chunkSize(reader->chunkSize())
    {
    }
    Tokenizer(const Tokenizer &) = delete;
    Tokenizer &operator=(const Tokenizer &) = delete;

    // The parse on the calling thread, each record delivered when it is made.
    void runDirect() noexcept { run(); }
    // The parse on a worker thread while this thread delivers the records;
    // false when no thread could be started (nothing happened then). The
    // worker is a thread of its own, started and joined within the parse,
    // not a job of the application's pool: this thread waits on it from
    // the first record to the last, and a job queued behind other work (or
    // behind this parse, itself run by a pool job) would keep it waiting
    // for nothing, or for ever.
    bool runOnWorker();
    void requestStop() noexcept;

    Ending ending() const { return m_ending; }
    // Where libxml2 stood when the parse ended in an error or exception.
    int endLine() const { return m_endLine; }
    int endColumn() const { return m_endColumn; }
    const VLXMLParseError &error() const { return m_error; }
    std::exception_ptr exception() const { return m_exception; }
    // An exception of the device while its bytes were pushed.
    std::exception_ptr deviceException() const { return m_deviceException; }
    bool wellFormed() const { return m_wellFormed; }

private:
    static Tokenizer *self(void *context) { return static_cast<Tokenizer *>(context); }

    template<class Work> static void guarded(void *context, Work work) noexcept
    {
        Tokenizer *t = self(context);
        if (t->m_halted)
            return;
        if (t->m_stop.load(std::memory_order_relaxed)) {
            t->halt();
            return;
        }
        try {
            work(t);
        } catch (...) {
            t->endWithException(std::current_exception());
        }
    }

    static void startDocument(void *context)
    {
        guarded(context, [](Tokenizer *t) { t->recordPlain(VLXMLEventKind::StartDocument); });
    }
    static void endDocument(void *context)
    {
        guarded(context, [](Tokenizer *t) { t->recordPlain(VLXMLEventKind::EndDocument); });
    }
    static void startElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri, int,
        const xmlChar **, int attributeCount, int, const xmlChar **attributes)
    {
        guarded(context, [&](Tokenizer *t) {
            t->recordElement(VLXMLEventKind::StartElement, localName, prefix, uri, attributeCount, attributes);
        });
    }
    static void endElement(void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri)
    {
        guarded(context,
            [&](Tokenizer *t) { t->recordElement(VLXMLEventKind::EndElement, localName, prefix, uri, 0, nullptr); });
    }
    static void characters(void *context, const xmlChar *text, int length)
    {
        guarded(context, [&](Tokenizer *t) { t->recordText(VLXMLEventKind::Characters, text, length); });
    }
    static void cdata(void *context, const xmlChar *text, int length)
    {
        guarded(context, [&](Tokenizer *t) { t->recordText(VLXMLEventKind::CDATA, text, length); });
    }
    static void entityDeclaration(void *context, const xmlChar *name, int, const xmlChar *, const xmlChar *, xmlChar *)
    {
        guarded(context, [&](Tokenizer *t) {
            t->endWithError(VLXMLParseError::EntityDeclarationRefused, xmlSAX2GetLineNumber(t->m_context),
                xmlSAX2GetColumnNumber(t->m_context),
                QStringLiteral("Entity declarations are not accepted (entity '%1')").arg(fromXml(name)));
        });
    }
    static xmlParserInputPtr resolveEntity(void *, const xmlChar *, const xmlChar *) { return nullptr; }
    static void error(void *context, const xmlError *error)
    {
        if (!error || error->level < XML_ERR_ERROR)
            return;
        guarded(context, [&](Tokenizer *t) {
            t->endWithError(error->code, error->line, error->int2, QString::fromUtf8(error->message).trimmed());
        });
    }

    void run() noexcept;
    void parse();
    void halt() noexcept;
    void noteEndPosition() noexcept;
    void endWithError(int code, int line, int column, const QString &message);
    void endWithException(std::exception_ptr exception) noexcept;

    // Room for a record of size bytes; null when the parse is to stop.
    std::byte *reserve(size_t size);
    // The record of size bytes at the reserved room is complete.
    void commit(size_t size);
    void writeHead(std::byte *at, VLXMLEventKind kind, size_t size, quint8 flags = 0);
    void recordPlain(VLXMLEventKind kind);
    void recordElement(VLXMLEventKind kind, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri,
        int attributeCount, const xmlChar **attributes);
    void recordText(VLXMLEventKind kind, const xmlChar *text, int length);

    // The queue between the worker and the reader.
    void handOver() noexcept;
    std::unique_ptr<VLXMLEventBlock> spareBlock(size_t size);
    std::unique_ptr<VLXMLEventBlock> takeFilled();
    void giveBack(std::unique_ptr<VLXMLEventBlock> block) noexcept;

    VLXMLEventReader *m_reader;
    QIODevice *m_device;
    const QByteArray *m_data;
    bool m_pull;
    int m_chunkSize;
    bool m_threaded = false;

    // The worker's own (the calling thread's without a worker).
    xmlParserCtxtPtr m_context = nullptr;
    VLXMLNameTable m_names;
    VLXMLURITable m_uris;
    std::unique_ptr<VLXMLEventBlock> m_current;
    bool m_halted = false;

    // Read by the reader once the parse has ended.
    Ending m_ending = Ending::Completed;
    int m_endLine = 0;
    int m_endColumn = 0;
    VLXMLParseError m_error;
    std::exception_ptr m_exception;
    std::exception_ptr m_deviceException;
    bool m_wellFormed = false;

    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_filledChanged;
    std::condition_variable m_spareChanged;
    // Both reserved for every block, so that handing a block on never
    // allocates.
    std::vector<std::unique_ptr<VLXMLEventBlock>> m_filled;
    std::vector<std::unique_ptr<VLXMLEventBlock>> m_spare;
    size_t m_blockCount = 0;
    bool m_finished = false;
};

void VLXMLEventReader::Tokenizer::run() noexcept
{
    try {
        parse();
    } catch (...) {
        m_deviceException = std::current_exception();
    }
    if (!m_threaded)
        return;
    {
        const std::lock_guard lock(m_mutex);
        if (m_current && m_current->used > 0)
            m_filled.push_back(std::move(m_current));
        m_finished = true;
    }
    m_filledChanged.notify_all();
}

void VLXMLEventReader::Tokenizer::parse()
{
    xmlSAXHandler handler = {};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startDocument = &startDocument;
    handler.endDocument = &endDocument;
    handler.startElementNs = &startElement;
    handler.endElementNs = &endElement;
    handler.characters = &characters;
    handler.ignorableWhitespace = &characters;
    handler.cdataBlock = &cdata;
    handler.entityDecl = &entityDeclaration;
    handler.resolveEntity = &resolveEntity;
    // The error type is const in newer libxml2 releases only.
    handler.serror = [](void *context, auto *error) { Tokenizer::error(context, error); };

    // Bytes in memory are pulled by libxml2 through a read callback, as much
    // as it asks for at a time: no copy of the document, and its buffer moves
    // along the input, so its size limits hold for any length of document. A
    // device is pulled the same way when asked (a failed read ends the parse
    // in an error), otherwise pushed a chunk at a time, as it can be read.
    struct PullSource {
        const QByteArray *data;
        QIODevice *device;
        qsizetype offset = 0;
    } source { m_data, m_pull ? m_device : nullptr };
    QByteArray chunk;
    xmlParserCtxtPtr context = nullptr;
    if (m_pull) {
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
        chunk = m_device->read(4);
        context = xmlCreatePushParserCtxt(&handler, this, chunk.constData(), int(chunk.size()), nullptr);
    }
    if (!context) {
        endWithError(XML_ERR_NO_MEMORY, 0, 0, QStringLiteral("Cannot create the XML parser"));
        return;
    }
    m_context = context;
    // The parser is disposed of however the parse ends, an exception of the
    // device included.
    struct Disposal {
        Tokenizer *tokenizer;
        ~Disposal()
        {
            // libxml2 makes a document of its own to keep a declared entity
            // in (even in SAX mode, after our refusal); the context does not
            // free it.
            if (tokenizer->m_context->myDoc) {
                xmlFreeDoc(tokenizer->m_context->myDoc);
                tokenizer->m_context->myDoc = nullptr;
            }
            xmlFreeParserCtxt(tokenizer->m_context);
            tokenizer->m_context = nullptr;
        }
    } disposal { this };
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: nothing is
    // substituted or loaded from outside, and the size limits stay.
    xmlCtxtUseOptions(context, XML_PARSE_NONET);

    if (m_pull) {
        xmlParseDocument(context);
    } else {
        bool atEnd = false;
        while (!atEnd && !m_halted && !m_stop.load(std::memory_order_relaxed)) {
            chunk = m_device->read(m_chunkSize);
            atEnd = chunk.isEmpty();
            xmlParseChunk(context, chunk.constData(), int(chunk.size()), atEnd ? 1 : 0);
        }
    }
    m_wellFormed = context->wellFormed != 0;
}

void VLXMLEventReader::Tokenizer::halt() noexcept
{
    m_halted = true;
    if (m_context)
        xmlStopParser(m_context);
}

void VLXMLEventReader::Tokenizer::noteEndPosition() noexcept
{
    m_endLine = m_context ? xmlSAX2GetLineNumber(m_context) : 0;
    m_endColumn = m_context ? xmlSAX2GetColumnNumber(m_context) : 0;
}

void VLXMLEventReader::Tokenizer::endWithError(int code, int line, int column, const QString &message)
{
    // Nothing is recorded after the first error: it is the last word.
    halt();
    noteEndPosition();
    m_ending = Ending::Error;
    // libxml2's own allocations failing is the same fault as ours.
    m_error = { code == XML_ERR_NO_MEMORY ? VLXMLParseError::OutOfMemory : code, line, column, message };
}

void VLXMLEventReader::Tokenizer::endWithException(std::exception_ptr exception) noexcept
{
    halt();
    if (m_ending != Ending::Completed)
        return;
    noteEndPosition();
    m_ending = Ending::Exception;
    m_exception = std::move(exception);
}

void VLXMLEventReader::Tokenizer::requestStop() noexcept
{
    m_stop.store(true, std::memory_order_relaxed);
    if (!m_threaded)
        return;
    {
        // Under the lock, so that a worker about to wait for a block sees it.
        const std::lock_guard lock(m_mutex);
    }
    m_spareChanged.notify_all();
}

std::byte *VLXMLEventReader::Tokenizer::reserve(size_t size)
{
    if (m_current && m_current->capacity - m_current->used >= size)
        return m_current->bytes.get() + m_current->used;
    if (!m_threaded) {
        // Emptied after every record: only a larger record gets here.
        m_current = std::make_unique<VLXMLEventBlock>(std::max(size, DirectBlockSize));
        return m_current->bytes.get();
    }
    if (m_current)
        handOver();
    m_current = spareBlock(size);
    if (!m_current) {
        halt();
        return nullptr;
    }
    return m_current->bytes.get();
}

void VLXMLEventReader::Tokenizer::commit(size_t size)
{
    m_current->used += size;
    if (m_threaded)
        return;
    const std::byte *records = m_current->bytes.get();
    m_current->used = 0;
    if (!m_reader->deliver(records, records + size))
        halt();
}

void VLXMLEventReader::Tokenizer::writeHead(std::byte *at, VLXMLEventKind kind, size_t size, quint8 flags)
{
    VLXMLEventHead head;
    head.kind = kind;
    head.flags = flags;
    // The exact size: a record takes it rounded up to a multiple of 8.
    head.size = quint32(size);
    head.line = xmlSAX2GetLineNumber(m_context);
    head.column = xmlSAX2GetColumnNumber(m_context);
    std::memcpy(at, &head, sizeof head);
}

void VLXMLEventReader::Tokenizer::recordPlain(VLXMLEventKind kind)
{
    std::byte *at = reserve(sizeof(VLXMLEventHead));
    if (!at)
        return;
    writeHead(at, kind, sizeof(VLXMLEventHead));
    commit(sizeof(VLXMLEventHead));
}

void VLXMLEventReader::Tokenizer::recordElement(VLXMLEventKind kind, const xmlChar *localName, const xmlChar *prefix,
    const xmlChar *uri, int attributeCount, const xmlChar **attributes)
{
    if (testOutOfMemoryAtElement && kind == VLXMLEventKind::StartElement
        && std::strcmp(reinterpret_cast<const char *>(localName), testOutOfMemoryAtElement) == 0)
        throw std::bad_alloc();
    const QString *name = m_names.name(localName);
    quint8 flags = (prefix ? HasPrefix : 0) | (uri ? HasURI : 0) | (attributeCount > 0 ? HasAttributes : 0);
    const QString *uriName = uri ? m_uris.uri(uri) : nullptr;
    size_t size = sizeof(VLXMLEventHead) + sizeof name + stringSize(prefix) + (uri ? sizeof uriName : 0);
    if (flags & HasAttributes) {
        size += sizeof(quint32);
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar **attribute = attributes + 5 * i;
            size += sizeof(quint32) * 3 + std::strlen(reinterpret_cast<const char *>(attribute[0]))
                + (attribute[1] ? std::strlen(reinterpret_cast<const char *>(attribute[1])) : 0)
                + size_t(attribute[4] - attribute[3]);
        }
    }
    size = paddedSize(size);
    std::byte *at = reserve(size);
    if (!at)
        return;
    writeHead(at, kind, size, flags);
    VLXMLRecordWriter out(at + sizeof(VLXMLEventHead));
    out.put(name);
    if (prefix)
        out.putString(prefix);
    if (uri)
        out.put(uriName);
    if (flags & HasAttributes) {
        out.put(quint32(attributeCount));
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar **attribute = attributes + 5 * i;
            out.putString(attribute[0]);
            out.putString(attribute[1]);
            out.putBytes(attribute[3], size_t(attribute[4] - attribute[3]));
        }
    }
    commit(size);
}

void VLXMLEventReader::Tokenizer::recordText(VLXMLEventKind kind, const xmlChar *text, int length)
{
    const size_t size = sizeof(VLXMLEventHead) + size_t(length);
    std::byte *at = reserve(paddedSize(size));
    if (!at)
        return;
    writeHead(at, kind, size);
    std::memcpy(at + sizeof(VLXMLEventHead), text, size_t(length));
    commit(paddedSize(size));
}

void VLXMLEventReader::Tokenizer::handOver() noexcept
{
    {
        const std::lock_guard lock(m_mutex);
        m_filled.push_back(std::move(m_current));
    }
    m_filledChanged.notify_one();
}

std::unique_ptr<VLXMLEventBlock> VLXMLEventReader::Tokenizer::spareBlock(size_t size)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stop.load(std::memory_order_relaxed))
            return nullptr;
        if (!m_spare.empty()) {
            std::unique_ptr<VLXMLEventBlock> block = std::move(m_spare.back());
            m_spare.pop_back();
            if (block->capacity >= size)
                return block;
            --m_blockCount;
            continue;
        }
        if (m_blockCount < MaxBlocks) {
            ++m_blockCount;
            lock.unlock();
            try {
                return std::make_unique<VLXMLEventBlock>(std::max(size, BlockSize));
            } catch (...) {
                lock.lock();
                --m_blockCount;
                throw;
            }
        }
        m_spareChanged.wait(lock);
    }
}

std::unique_ptr<VLXMLEventBlock> VLXMLEventReader::Tokenizer::takeFilled()
{
    std::unique_lock lock(m_mutex);
    m_filledChanged.wait(lock, [this] { return !m_filled.empty() || m_finished; });
    if (m_filled.empty())
        return nullptr;
    std::unique_ptr<VLXMLEventBlock> block = std::move(m_filled.front());
    m_filled.erase(m_filled.begin());
    return block;
}

void VLXMLEventReader::Tokenizer::giveBack(std::unique_ptr<VLXMLEventBlock> block) noexcept
{
    {
        const std::lock_guard lock(m_mutex);
        if (block->capacity == BlockSize) {
            block->used = 0;
            m_spare.push_back(std::move(block));
        } else {
            --m_blockCount;
        }
    }
    block.reset();
    m_spareChanged.notify_one();
}

bool VLXMLEventReader::Tokenizer::runOnWorker()
{
    m_filled.reserve(MaxBlocks);
    m_spare.reserve(MaxBlocks);
    m_threaded = true;
    std::thread worker;
    try {
        worker = std::thread([this] { run(); });
    } catch (...) {
        m_threaded = false;
        return false;
    }
    // However the reading ends, the worker stops and is joined before the
    // tokenizer goes.
    struct Join {
        Tokenizer *tokenizer;
        std::thread &worker;
        ~Join()
        {
            tokenizer->requestStop();
            worker.join();
        }
    } join { this, worker };
    while (std::unique_ptr<VLXMLEventBlock> block = takeFilled()) {
        const std::byte *records = block->bytes.get();
        const bool more = m_reader->deliver(records, records + block->used);
        giveBack(std::move(block));
        if (!more)
            break;
    }
    return true;
}

VLXMLEventReader::VLXMLEventReader(VLXMLParserDelegate *delegate)
    : m_delegate(delegate)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
}

VLXMLEventReader::~VLXMLEventReader() = default;

namespace
{

// What is left to read of a device; -1 when that is not known.
qint64 remainingSize(QIODevice *device)
{
    return device->isSequential() ? -1 : device->size() - device->pos();
}

} // namespace

bool VLXMLEventReader::parse(const QByteArray &data)
{
    return run(nullptr, &data, false, data.size());
}

bool VLXMLEventReader::parse(QIODevice *device)
{
    if (!device || !device->isReadable()) {
        m_error = { VLXMLParseError::ReadFailed, 0, 0, QStringLiteral("The device cannot be read") };
        if (m_delegate)
            m_delegate->parserParseErrorOccurred(this, m_error);
        return false;
    }
    return run(device, nullptr, false, remainingSize(device));
}

bool VLXMLEventReader::parsePulling(QIODevice *device)
{
    if (!device || !device->isReadable()) {
        m_error = { VLXMLParseError::ReadFailed, 0, 0, QStringLiteral("The device cannot be read") };
        if (m_delegate)
            m_delegate->parserParseErrorOccurred(this, m_error);
        return false;
    }
    return run(device, nullptr, true, remainingSize(device));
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
    return run(&file, nullptr, false, remainingSize(&file));
}

void VLXMLEventReader::abortParsing()
{
    if (!m_parsing || m_aborted)
        return;
    m_aborted = true;
    if (!m_error.isError())
        m_error = { VLXMLParseError::DelegateAbortedParse, lineNumber(), columnNumber(),
            QStringLiteral("Parsing was aborted") };
    stopTokenizing();
}

void VLXMLEventReader::stopTokenizing() noexcept
{
    if (m_tokenizer)
        m_tokenizer->requestStop();
}

bool VLXMLEventReader::deliver(const std::byte *begin, const std::byte *end)
{
    // Events after an error or an abort (libxml2 may still flush some) do
    // not reach the delegate.
    try {
        for (const std::byte *record = begin; record < end;) {
            if (m_aborted || m_error.isError())
                return false;
            VLXMLEventHead head;
            std::memcpy(&head, record, sizeof head);
            m_eventLine = head.line;
            m_eventColumn = head.column;
            if (m_delegate)
                deliverEvent(m_delegate, record);
            record += paddedSize(head.size);
        }
    } catch (...) {
        failWithException(std::current_exception());
        return false;
    }
    return !m_aborted && !m_error.isError();
}

void VLXMLEventReader::deliverEvent(VLXMLParserDelegate *delegate, const std::byte *record)
{
    VLXMLRecordReader in(record);
    const auto head = in.take<VLXMLEventHead>();
    switch (head.kind) {
    case VLXMLEventKind::StartDocument:
        delegate->parserDidStartDocument(this);
        return;
    case VLXMLEventKind::EndDocument:
        delegate->parserDidEndDocument(this);
        return;
    case VLXMLEventKind::Characters:
    case VLXMLEventKind::CDATA: {
        const QStringView text
            = widened(reinterpret_cast<const unsigned char *>(record + sizeof head), int(head.size - sizeof head));
        if (head.kind == VLXMLEventKind::Characters)
            delegate->parserFoundCharacters(this, text);
        else
            delegate->parserFoundCDATA(this, text);
        return;
    }
    case VLXMLEventKind::StartElement:
    case VLXMLEventKind::EndElement:
        break;
    }
    const QString &localName = *in.take<const QString *>();
    const VLXMLRecordString prefix = (head.flags & HasPrefix) ? in.takeString() : VLXMLRecordString();
    const QString *uri = (head.flags & HasURI) ? in.take<const QString *>() : nullptr;
    const bool start = head.kind == VLXMLEventKind::StartElement;
    // Most elements have no attributes and no prefix: they go on without a
    // string or table made for them.
    if (head.flags & HasAttributes) {
        const VLXMLAttributes attributes = readAttributes(in, in.take<quint32>());
        deliverElement(this, delegate, localName, prefix, uri, &attributes);
    } else if (!prefix.isNull() || m_processNamespaces) {
        deliverElement(this, delegate, localName, prefix, uri, start ? &noAttributes : nullptr);
    } else if (start) {
        delegate->parserDidStartElement(this, localName, noString, noString, noAttributes);
    } else {
        delegate->parserDidEndElement(this, localName, noString, noString);
    }
}

QStringView VLXMLEventReader::widened(const unsigned char *text, int length)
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
    stopTokenizing();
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
            m_error.code = VLXMLParseError::OutOfMemory;
        } catch (const std::length_error &) {
            // A reserve of a size the document declared.
            m_error.code = VLXMLParseError::OutOfMemory;
        } catch (const std::exception &raised) {
            message = QString::fromUtf8(raised.what());
        } catch (...) {
        }
        if (m_error.code == VLXMLParseError::OutOfMemory)
            message = QStringLiteral("There is not enough memory to read the document");
        else if (message.isEmpty())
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

bool VLXMLEventReader::run(QIODevice *device, const QByteArray *data, bool pull, qint64 size)
{
    if (m_parsing)
        return false;

    m_error = {};
    m_aborted = false;
    m_eventLine = 0;
    m_eventColumn = 0;
    // The tokenizer reads its own handle on the bytes: whatever a delegate
    // does to the caller's array, they stay as they were.
    const QByteArray bytes = data ? *data : QByteArray();
    Tokenizer tokenizer(this, device, data ? &bytes : nullptr, pull);
    m_parsing = true;
    m_tokenizer = &tokenizer;
    struct Reset {
        VLXMLEventReader *reader;
        ~Reset()
        {
            reader->m_tokenizer = nullptr;
            reader->m_parsing = false;
            // The text buffers, as large as the longest text, are not kept
            // between documents.
            std::u16string().swap(reader->m_asciiText);
            reader->m_text = QString();
        }
    } reset { this };

    const bool threaded = m_threadedThreshold >= 0 && size >= m_threadedThreshold;
    if (!threaded || !tokenizer.runOnWorker())
        tokenizer.runDirect();

    // What ended the parse comes after its last event, from where libxml2
    // stood then; after an abort or a delegate's exception it is not heard.
    if (tokenizer.ending() != Tokenizer::Ending::Completed) {
        m_eventLine = tokenizer.endLine();
        m_eventColumn = tokenizer.endColumn();
        if (tokenizer.ending() == Tokenizer::Ending::Error) {
            const VLXMLParseError &error = tokenizer.error();
            try {
                fail(error.code, error.line, error.column, error.message);
            } catch (...) {
                failWithException(std::current_exception());
            }
        } else {
            failWithException(tokenizer.exception());
        }
    }
    if (tokenizer.deviceException())
        std::rethrow_exception(tokenizer.deviceException());
    return tokenizer.wellFormed() && !m_aborted && !m_error.isError();
}
