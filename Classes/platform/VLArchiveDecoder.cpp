#include "VLArchiveDecoder.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveLayout.h"
#include "VLBinaryPlistReader.h"
#include "VLKeyTextCache.h"

#include <QtCore/QHash>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <new>
#include <optional>
#include <unordered_map>

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#endif

namespace
{

using PlistObject = VLBinaryPlistReader::Object;
using PlistType = VLBinaryPlistReader::Type;

enum class EntryState : quint8 { Unvisited, Constructing, Initializing, Done };

// What an element of "$objects" decoded to. The value (an object wrapped by
// VLCoding::toVariant, or a plain value) lies in the decoder's list of values,
// made only for what is decoded.
struct Entry {
    quint32 value = 0; // position in the list of values plus one; 0 before any
    // Size of the value with every shared part counted as often as it is met, so
    // that a small archive cannot stand for an enormous tree of values.
    quint32 expanded = 1;
    EntryState state = EntryState::Unvisited;
};

enum class ValueClass { None, Array, Dictionary, Date, String, Data, Null };

ValueClass valueClassNamed(const QString &name)
{
    static const QHash<QString, ValueClass> classes = {
        { QStringLiteral("NSArray"), ValueClass::Array },
        { QStringLiteral("NSMutableArray"), ValueClass::Array },
        { QStringLiteral("NSSet"), ValueClass::Array },
        { QStringLiteral("NSMutableSet"), ValueClass::Array },
        { QStringLiteral("NSOrderedSet"), ValueClass::Array },
        { QStringLiteral("NSMutableOrderedSet"), ValueClass::Array },
        { QStringLiteral("NSDictionary"), ValueClass::Dictionary },
        { QStringLiteral("NSMutableDictionary"), ValueClass::Dictionary },
        { QStringLiteral("NSDate"), ValueClass::Date },
        { QStringLiteral("NSString"), ValueClass::String },
        { QStringLiteral("NSMutableString"), ValueClass::String },
        { QStringLiteral("NSData"), ValueClass::Data },
        { QStringLiteral("NSMutableData"), ValueClass::Data },
        { QStringLiteral("NSNull"), ValueClass::Null },
    };
    return classes.value(name, ValueClass::None);
}

[[noreturn]] void bad(const QString &reason)
{
    VLArchiveException::raiseBadFileFormat(reason);
}

QDateTime dateFromSeconds(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > VLArchiveLayout::maxDateSeconds)
        bad(QStringLiteral("date out of range"));
    return QDateTime::fromMSecsSinceEpoch(
        VLArchiveLayout::referenceDateMSecs + qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

// Where the caller's frame lies on the stack: the frame address rather than
// a local's, which the address sanitizer may keep on a fake stack elsewhere.
std::uintptr_t stackPosition()
{
#if defined(_MSC_VER) && !defined(__clang__)
    return reinterpret_cast<std::uintptr_t>(_AddressOfReturnAddress());
#else
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
}

// The lowest address of the calling thread's stack, when the platform tells.
std::optional<std::uintptr_t> stackLimit()
{
#if defined(__linux__)
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return std::nullopt;
    void *low = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known || !low)
        return std::nullopt;
    return reinterpret_cast<std::uintptr_t>(low);
#elif defined(__APPLE__)
    const auto high = reinterpret_cast<std::uintptr_t>(pthread_get_stackaddr_np(pthread_self()));
    const std::size_t size = pthread_get_stacksize_np(pthread_self());
    if (!high || size > high)
        return std::nullopt;
    return high - size;
#else
    return std::nullopt;
#endif
}

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Interned ids of the layout's own keys, the first the decoder gives out.
enum LayoutKeyId : qint32 {
    ClassKeyId,
    ClassNameKeyId,
    ClassesKeyId,
    ObjectsListKeyId,
    KeysListKeyId,
    TimeKeyId,
    StringKeyId,
    DataKeyId,
    ArchiverKeyId,
    VersionKeyId,
    TopKeyId,
    ObjectsKeyId,
    LayoutKeyCount
};

const char *const layoutKeyNames[LayoutKeyCount] = { VLArchiveLayout::classKey, VLArchiveLayout::classNameKey,
    VLArchiveLayout::classesKey, VLArchiveLayout::objectsListKey, VLArchiveLayout::keysListKey,
    VLArchiveLayout::timeKey, VLArchiveLayout::stringKey, VLArchiveLayout::dataKey, VLArchiveLayout::archiverKey,
    VLArchiveLayout::versionKey, VLArchiveLayout::topKey, VLArchiveLayout::objectsKey };

constexpr quint64 noReference = std::numeric_limits<quint64>::max();

} // namespace

struct VLArchiveDecoder::Private {
    VLArchiveDecoder *owner = nullptr;
    QByteArray data;
    std::optional<VLBinaryPlistReader> reader;
    // "$objects", the table the archive's references index.
    PlistObject objectTable;
    std::vector<Entry> entries;
    std::vector<QVariant> values;
    QHash<quint64, QStringList> classChains;
    struct ClassDecoding {
        VLArchiveClassRegistry::Factory factory;
        ValueClass kind = ValueClass::None;
        quint32 buildCost = 1;
    };
    // Node-based: a decoding in progress keeps its entry while nested
    // objects add others.
    std::unordered_map<quint64, ClassDecoding> classDecodings;
    const VLArchiveClassRegistry *registry = &VLArchiveClassRegistry::shared();
    QHash<QString, QString> substitutes;

    // Keys are interned: every key name of the archive gets an id once, as
    // stored and in the form callers ask for, and each key object of the
    // list remembers its id, so that a dictionary is indexed by ids once and
    // a key is found by one look-up instead of comparing texts.
    QHash<QByteArray, qint32> storedKeyIds;
    QHash<QString, qint32> callerKeyIds;
    // By object of the list: its key id plus one, 0 until it is met as a key.
    // Zeroed pages that the system hands out untouched: only the pages of
    // key objects ever take memory.
    std::unique_ptr<qint32, decltype(&std::free)> keyIdOfObject { nullptr, &std::free };

    // The dictionaries being decoded, innermost last, each indexed by key id
    // (open addressing); the tables of finished levels are kept for reuse.
    struct Slot {
        qint32 id = -1;
        quint64 ref = 0;
    };
    struct Context {
        std::vector<Slot> cells;
        int bits = 0;
    };
    std::vector<Context> contexts;
    std::size_t contextCount = 0;

    int depth = 0;
    int maxDepth = VLArchiveDecoder::defaultMaxDepth;
    // The stack position of the outermost decoding in progress, and the
    // stack its nested decodings may take from there.
    std::uintptr_t stackBase = 0;
    std::size_t nestingStack = VLArchiveDecoder::maxNestingStackBytes;
    // The lowest address of the decoding thread's stack, asked once.
    std::optional<std::optional<std::uintptr_t>> threadStackLimit;
    // References to be decoded once the outermost decoding is done.
    struct Deferred {
        quint64 uid;
        QString key;
        std::function<void(const VLCodingPtr &)> use;
    };
    std::deque<Deferred> deferred;
    quint64 expansionLimit = 0;
    // The work done: references followed (each answered from the table once
    // decoded, a collection counting its elements) and objects built (each
    // its class's build cost), and how much the archive's size allows: a
    // reference takes at least a byte and objects read each of their keys
    // about once, so a real archive stays far below; more is an archive made
    // to make its reader work.
    quint64 workDone = 0;
    quint64 workBudget = 0;
    bool finished = false;

    // One level of nesting more, or the archive refused.
    void enterNesting()
    {
        // The stack grows downwards on every platform we build for;
        // the distance is taken either way all the same.
        const std::uintptr_t here = stackPosition();
        if (depth == 0) {
            stackBase = here;
            nestingStack = nestingStackFrom(here);
        }
        const std::uintptr_t used = stackBase > here ? stackBase - here : here - stackBase;
        if (++depth > maxDepth || used > nestingStack) {
            --depth;
            bad(QStringLiteral("objects nested too deeply"));
        }
    }

    struct DepthGuard {
        explicit DepthGuard(Private *p)
            : d(p)
        {
            d->enterNesting();
        }
        ~DepthGuard() { --d->depth; }
        Private *d;
    };

    // The stack nested decodings may take below `position`: the fixed
    // bound, or half of what the thread has left below it when that is less
    // (a thread made with a small stack).
    std::size_t nestingStackFrom(std::uintptr_t position)
    {
        if (!threadStackLimit)
            threadStackLimit = stackLimit();
        const std::optional<std::uintptr_t> low = *threadStackLimit;
        if (!low || position <= *low)
            return VLArchiveDecoder::maxNestingStackBytes;
        return std::min<std::size_t>(VLArchiveDecoder::maxNestingStackBytes, (position - *low) / 2);
    }

    void checkOpen() const
    {
        if (finished)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("decoding after finishDecoding"));
    }

    qint32 intern(const QByteArray &stored)
    {
        const auto id = qint32(storedKeyIds.size());
        storedKeyIds.insert(stored, id);
        // Keys of callers that begin with "$" are stored with another "$"
        // (VLArchiveLayout::storedKey); those with one are the layout's own,
        // which no caller's key reaches.
        ++keyGeneration;
        if (stored.startsWith("$$"))
            callerKeyIds.insert(QString::fromUtf8(stored.mid(1)), id);
        else if (!stored.startsWith('$'))
            callerKeyIds.insert(QString::fromUtf8(stored), id);
        return id;
    }

    // The id of the key stored as the list's object `index`.
    qint32 keyIdAt(quint64 index)
    {
        qint32 &known = keyIdOfObject.get()[index];
        if (known > 0)
            return known - 1;
        const PlistObject key = reader->object(index);
        if (!key.isString())
            bad(QStringLiteral("dictionary key is not a string"));
        qint32 id = 0;
        if (key.type == PlistType::AsciiString) {
            const QByteArrayView bytes = reader->asciiBytes(key);
            const auto found = storedKeyIds.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
            id = found != storedKeyIds.cend() ? *found : intern(bytes.toByteArray());
        } else {
            const QByteArray stored = reader->utf8(key);
            const auto found = storedKeyIds.constFind(stored);
            id = found != storedKeyIds.cend() ? *found : intern(stored);
        }
        known = id + 1;
        return id;
    }

    static quint32 slotOf(qint32 id, int bits) { return (quint32(id) * 0x9E3779B1u) >> (32 - bits); }

    // Makes `dictionary` the innermost dictionary keys are looked up in.
    void pushContext(const PlistObject &dictionary)
    {
        if (contextCount == contexts.size())
            contexts.emplace_back();
        Context &context = contexts[contextCount];
        context.bits = std::max(2, int(std::bit_width(dictionary.count * 2)));
        context.cells.assign(std::size_t(1) << context.bits, Slot());
        const quint32 mask = (quint32(1) << context.bits) - 1;
        for (quint64 i = 0; i < dictionary.count; ++i) {
            const qint32 id = keyIdAt(reader->reference(dictionary, i));
            const quint64 ref = reader->reference(dictionary, dictionary.count + i);
            quint32 slot = slotOf(id, context.bits);
            while (context.cells[slot].id >= 0 && context.cells[slot].id != id)
                slot = (slot + 1) & mask;
            context.cells[slot] = { id, ref };
        }
        ++contextCount;
    }

    struct ContextGuard {
        ContextGuard(Private *p, const PlistObject &dictionary)
            : d(p)
        {
            d->pushContext(dictionary);
        }
        ~ContextGuard() { --d->contextCount; }
        Private *d;
    };

    // The list object under key `id` of the innermost dictionary; noReference when absent.
    quint64 find(qint32 id) const
    {
        if (id < 0)
            return noReference;
        const Context &context = contexts[contextCount - 1];
        const quint32 mask = (quint32(1) << context.bits) - 1;
        for (quint32 slot = slotOf(id, context.bits);; slot = (slot + 1) & mask) {
            const Slot &entry = context.cells[slot];
            if (entry.id == id)
                return entry.ref;
            if (entry.id < 0)
                return noReference;
        }
    }

    // The value under key `id` of a dictionary that is not being decoded
    // (the list's root, class descriptions): their few keys are scanned.
    quint64 member(const PlistObject &dictionary, qint32 id)
    {
        for (quint64 i = 0; i < dictionary.count; ++i) {
            if (keyIdAt(reader->reference(dictionary, i)) == id)
                return reader->reference(dictionary, dictionary.count + i);
        }
        return noReference;
    }

    // The key id of a caller's text, the text's absence included: a key the
    // archive has not shown yet (most often one the writer left out for
    // holding its default) may still be met later on, so an absence holds
    // until the next key is interned.
    struct CachedKeyId {
        qint32 id = -1;
        quint32 generation = 0;
    };
    VLKeyTextCache<CachedKeyId> keyCache;
    quint32 keyGeneration = 0;

    qint32 callerKeyId(const QString &key)
    {
        const CachedKeyId *cached = keyCache.find(key);
        if (cached && (cached->id >= 0 || cached->generation == keyGeneration))
            return cached->id;
        const qint32 id = callerKeyIds.value(key, -1);
        keyCache.insert(key, { id, keyGeneration });
        return id;
    }

    quint64 lookup(const QString &key)
    {
        checkOpen();
        return find(callerKeyId(key));
    }

    quint64 uidOf(const PlistObject &reference) const
    {
        const quint64 uid = reader->uid(reference);
        if (uid >= objectTable.count)
            bad(QStringLiteral("object reference %1 out of range").arg(uid));
        return uid;
    }

    PlistObject tableObject(quint64 uid) const { return reader->object(reader->reference(objectTable, uid)); }

    // A scalar of the list as a value; an invalid variant for containers and UIDs.
    QVariant scalarValue(const PlistObject &node) const
    {
        switch (node.type) {
        case PlistType::AsciiString:
        case PlistType::Utf16String:
            return reader->string(node);
        case PlistType::Integer: {
            const qint64 value = reader->integer(node);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                return int(value);
            return qlonglong(value);
        }
        case PlistType::Real:
            return reader->real(node);
        case PlistType::Boolean:
            return reader->boolean(node);
        case PlistType::Data:
            return reader->data(node);
        case PlistType::Date:
            return dateFromSeconds(reader->date(node));
        case PlistType::Uid:
        case PlistType::Array:
        case PlistType::Dictionary:
            break;
        }
        return QVariant();
    }

    // How objects of the class description at `uid` decode: the factory of
    // the first name of its chain that the registry knows, or the first that
    // is a value class. Worked out once per class description.
    const ClassDecoding &classDecoding(quint64 uid)
    {
        if (auto it = classDecodings.find(uid); it != classDecodings.end())
            return it->second;
        ClassDecoding decoding;
        for (const QString &name : classChain(uid)) {
            const QString className = substitutes.value(name, registry->classForClassName(name));
            if (VLArchiveClassRegistry::Factory factory = registry->factory(className)) {
                decoding.factory = std::move(factory);
                decoding.buildCost = registry->buildCost(className);
                break;
            }
            if (const ValueClass kind = valueClassNamed(className); kind != ValueClass::None) {
                decoding.kind = kind;
                break;
            }
        }
        return classDecodings.emplace(uid, std::move(decoding)).first->second;
    }

    const QStringList &classChain(quint64 uid)
    {
        if (auto it = classChains.constFind(uid); it != classChains.cend())
            return *it;
        const PlistObject description = tableObject(uid);
        if (description.type != PlistType::Dictionary)
            bad(QStringLiteral("class reference is not a class description"));
        const quint64 nameRef = member(description, ClassNameKeyId);
        const PlistObject className = nameRef == noReference ? PlistObject() : reader->object(nameRef);
        if (nameRef == noReference || !className.isString())
            bad(QStringLiteral("class description without a name"));
        QStringList chain;
        if (const quint64 classesRef = member(description, ClassesKeyId); classesRef != noReference) {
            const PlistObject classes = reader->object(classesRef);
            if (classes.type != PlistType::Array)
                bad(QStringLiteral("class chain is not a list"));
            for (quint64 i = 0; i < classes.count; ++i) {
                const PlistObject item = reader->object(reader->reference(classes, i));
                if (!item.isString())
                    bad(QStringLiteral("class chain holds a non-name"));
                chain.append(reader->string(item));
            }
        }
        if (chain.isEmpty())
            chain.append(reader->string(className));
        return *classChains.insert(uid, chain);
    }

    QVariant entryResult(const Entry &entry) const { return entry.value ? values[entry.value - 1] : QVariant(); }

    void setValue(Entry &entry, const QVariant &value)
    {
        if (entry.value) {
            values[entry.value - 1] = value;
            return;
        }
        values.push_back(value);
        entry.value = quint32(values.size());
    }

    // resolve() as the decoding calls it: once the outermost object is done,
    // the references deferred meanwhile are decoded too.
    QVariant resolveReference(quint64 uid)
    {
        try {
            QVariant result = resolve(uid);
            if (depth == 0)
                resolveDeferred();
            return result;
        } catch (...) {
            if (depth == 0)
                deferred.clear();
            throw;
        }
    }

    VLCodingPtr objectAt(quint64 uid, const QString &key)
    {
        const QVariant result = resolve(uid);
        if (!VLCoding::holdsObject(result))
            wrongKind(key, "object");
        return VLCoding::fromVariant(result);
    }

    // One after the other at the outermost level: a deferred object that
    // defers references of its own adds them to the end of the queue.
    void resolveDeferred()
    {
        while (!deferred.empty()) {
            Deferred next = std::move(deferred.front());
            deferred.pop_front();
            next.use(objectAt(next.uid, next.key));
        }
    }

    void charge(quint64 work)
    {
        workDone += work;
        if (workDone > workBudget)
            bad(QStringLiteral("the archive asks for more work than its size allows"));
    }

    QVariant resolve(quint64 uid)
    {
        if (uid == 0)
            return QVariant();
        Entry &entry = entries[uid];
        // A value handed out again counts with all it holds: objects that
        // each walk one shared list of thousands do that work each time.
        charge(entry.state == EntryState::Done ? entry.expanded : 1);
        switch (entry.state) {
        case EntryState::Done:
        case EntryState::Initializing:
            return entryResult(entry);
        case EntryState::Constructing:
            bad(QStringLiteral("reference cycle through object %1").arg(uid));
        case EntryState::Unvisited:
            break;
        }
        DepthGuard guard(this);
        const PlistObject node = tableObject(uid);
        if (node.type != PlistType::Dictionary) {
            const QVariant value = scalarValue(node);
            if (!value.isValid())
                bad(QStringLiteral("object %1 is of no archived kind").arg(uid));
            setValue(entry, value);
            entry.state = EntryState::Done;
            return value;
        }
        ContextGuard context(this, node);
        const quint64 classRef = find(ClassKeyId);
        const PlistObject classReference = classRef == noReference ? PlistObject() : reader->object(classRef);
        if (classRef == noReference || classReference.type != PlistType::Uid)
            bad(QStringLiteral("object without a class"));
        const quint64 classUid = uidOf(classReference);
        const ClassDecoding &decoding = classDecoding(classUid);
        if (decoding.factory) {
            charge(decoding.buildCost - 1);
            return instantiate(entry, decoding.factory);
        }
        if (decoding.kind != ValueClass::None)
            return decodeValueObject(entry, decoding.kind);
        bad(QStringLiteral("cannot decode an object of class %1").arg(classChain(classUid).value(0)));
    }

    QVariant instantiate(Entry &entry, const VLArchiveClassRegistry::Factory &factory)
    {
        entry.state = EntryState::Constructing;
        try {
            const VLCodingPtr object = factory(*owner);
            setValue(entry, VLCoding::toVariant(object));
            if (object) {
                entry.state = EntryState::Initializing;
                object->initWithCoder(*owner);
            }
        } catch (...) {
            entry.state = EntryState::Unvisited;
            if (entry.value)
                values[entry.value - 1] = QVariant();
            throw;
        }
        entry.state = EntryState::Done;
        return entryResult(entry);
    }

    // An element of a list or dictionary: never null in the layout.
    QVariant element(quint64 reference, quint64 &expanded)
    {
        const PlistObject node = reader->object(reference);
        if (node.type != PlistType::Uid)
            bad(QStringLiteral("collection element is not a reference"));
        const quint64 uid = uidOf(node);
        if (uid == 0)
            bad(QStringLiteral("collection holds null"));
        QVariant value = resolve(uid);
        expanded += entries[uid].expanded;
        if (expanded > expansionLimit)
            bad(QStringLiteral("collections expand beyond the archive's size"));
        return value;
    }

    // The inline list under a layout key of the innermost dictionary.
    std::optional<PlistObject> optionalArray(qint32 id, const char *key) const
    {
        const quint64 ref = find(id);
        if (ref == noReference)
            return std::nullopt;
        const PlistObject array = reader->object(ref);
        if (array.type != PlistType::Array)
            bad(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
        return array;
    }

    QVariant decodeValueObject(Entry &entry, ValueClass kind)
    {
        entry.state = EntryState::Constructing;
        try {
            quint64 expanded = 1;
            const QVariant value = valueObject(kind, expanded);
            setValue(entry, value);
            entry.expanded = quint32(std::min<quint64>(expanded, std::numeric_limits<quint32>::max()));
        } catch (...) {
            entry.state = EntryState::Unvisited;
            throw;
        }
        entry.state = EntryState::Done;
        return entryResult(entry);
    }

    // The value object being decoded, the innermost dictionary.
    QVariant valueObject(ValueClass kind, quint64 &expanded)
    {
        switch (kind) {
        case ValueClass::Array: {
            QVariantList list;
            if (const std::optional<PlistObject> references
                = optionalArray(ObjectsListKeyId, VLArchiveLayout::objectsListKey)) {
                list.reserve(qsizetype(std::min<quint64>(references->count, expansionLimit)));
                for (quint64 i = 0; i < references->count; ++i)
                    list.append(element(reader->reference(*references, i), expanded));
            }
            return list;
        }
        case ValueClass::Dictionary: {
            QVariantMap map;
            const std::optional<PlistObject> keys = optionalArray(KeysListKeyId, VLArchiveLayout::keysListKey);
            const std::optional<PlistObject> values
                = optionalArray(ObjectsListKeyId, VLArchiveLayout::objectsListKey);
            if (!keys && !values)
                return map;
            if (!keys || !values || keys->count != values->count)
                bad(QStringLiteral("dictionary keys and values do not pair"));
            QVariantList keyList;
            keyList.reserve(qsizetype(std::min<quint64>(keys->count, expansionLimit)));
            for (quint64 i = 0; i < keys->count; ++i)
                keyList.append(element(reader->reference(*keys, i), expanded));
            for (quint64 i = 0; i < values->count; ++i) {
                const QVariant &key = keyList.at(qsizetype(i));
                QString name;
                if (key.metaType().id() == QMetaType::QString)
                    name = key.toString();
                else if (key.metaType().id() == QMetaType::Int || key.metaType().id() == QMetaType::LongLong)
                    name = QString::number(key.toLongLong());
                else
                    bad(QStringLiteral("dictionary key is neither text nor an integer"));
                map.insert(name, element(reader->reference(*values, i), expanded));
            }
            return map;
        }
        case ValueClass::Date: {
            const quint64 time = find(TimeKeyId);
            const QVariant seconds = time == noReference ? QVariant() : scalarValue(reader->object(time));
            if (!isNumber(seconds))
                bad(QStringLiteral("date without a time"));
            return dateFromSeconds(seconds.toDouble());
        }
        case ValueClass::String: {
            const quint64 text = find(StringKeyId);
            const PlistObject node = text == noReference ? PlistObject() : reader->object(text);
            if (text == noReference || !node.isString())
                bad(QStringLiteral("string object without text"));
            return reader->string(node);
        }
        case ValueClass::Data: {
            const quint64 bytes = find(DataKeyId);
            if (bytes == noReference)
                return QByteArray("");
            const PlistObject node = reader->object(bytes);
            if (node.type != PlistType::Data)
                bad(QStringLiteral("data object without data"));
            return reader->data(node);
        }
        case ValueClass::Null:
        case ValueClass::None:
            break;
        }
        return QVariant();
    }

    // The value under a key of the current object: invalid when absent or null.
    QVariant value(const QString &key)
    {
        const quint64 ref = lookup(key);
        if (ref == noReference)
            return QVariant();
        const PlistObject node = reader->object(ref);
        if (node.type == PlistType::Uid)
            return resolveReference(uidOf(node));
        QVariant scalar = scalarValue(node);
        if (!scalar.isValid())
            bad(QStringLiteral("unexpected value for key \"%1\"").arg(key));
        return scalar;
    }

    QVariant number(const QString &key)
    {
        QVariant result = value(key);
        if (result.isValid() && !isNumber(result))
            bad(QStringLiteral("key \"%1\" holds no number").arg(key));
        return result;
    }

    // A number stored in the object itself, read where it lies: most keys
    // of an archive are such numbers, and a value made of each would cost
    // more than the reading. Anything else (absent, null, a reference)
    // takes the general road.
    struct InlineNumber {
        enum Kind { None, Integer, Real } kind = None;
        qint64 integer = 0;
        double real = 0.0;
    };
    InlineNumber inlineNumber(const QString &key)
    {
        const quint64 ref = lookup(key);
        if (ref == noReference)
            return {};
        const PlistObject node = reader->object(ref);
        switch (node.type) {
        case PlistType::Integer:
            return { InlineNumber::Integer, reader->integer(node), 0.0 };
        case PlistType::Boolean:
            return { InlineNumber::Integer, reader->boolean(node) ? 1 : 0, 0.0 };
        case PlistType::Real:
            return { InlineNumber::Real, 0, reader->real(node) };
        default:
            break;
        }
        const QVariant general = number(key);
        if (!general.isValid())
            return {};
        if (general.metaType().id() == QMetaType::Double)
            return { InlineNumber::Real, 0, general.toDouble() };
        return { InlineNumber::Integer, general.toLongLong(), 0.0 };
    }

    [[noreturn]] static void wrongKind(const QString &key, const char *expected)
    {
        bad(QStringLiteral("key \"%1\" holds no %2").arg(key, QLatin1String(expected)));
    }

    QVariantList list(const QString &key, const char *expected, bool (*accepts)(const QVariant &))
    {
        const QVariant result = value(key);
        if (!result.isValid())
            return {};
        if (result.metaType().id() != QMetaType::QVariantList)
            wrongKind(key, expected);
        QVariantList elements = result.toList();
        for (const QVariant &element : std::as_const(elements)) {
            if (!accepts(element))
                wrongKind(key, expected);
        }
        return elements;
    }

    // The root of the list: the archiver's name, version, top-level keys and objects.
    void open(const QByteArray &archive)
    {
        data = archive;
        reader.emplace(data);
        keyIdOfObject.reset(static_cast<qint32 *>(std::calloc(std::size_t(reader->objectCount()), sizeof(qint32))));
        if (!keyIdOfObject)
            throw std::bad_alloc();
        for (const char *name : layoutKeyNames)
            intern(QByteArray(name));
        const PlistObject root = reader->object(reader->rootIndex());
        if (root.type != PlistType::Dictionary)
            bad(QStringLiteral("not a keyed archive: the root is no dictionary"));
        const auto rootMember = [&](qint32 id) {
            const quint64 ref = member(root, id);
            return ref == noReference ? std::optional<PlistObject>() : reader->object(ref);
        };
        const std::optional<PlistObject> archiver = rootMember(ArchiverKeyId);
        if (!archiver || !archiver->isString())
            bad(QStringLiteral("not a keyed archive: no archiver name"));
        const std::optional<PlistObject> version = rootMember(VersionKeyId);
        const qint64 versionNumber
            = version && version->type == PlistType::Integer ? reader->integer(*version) : qint64(0);
        if (versionNumber <= 0 || versionNumber > VLArchiveEncoder::archiveVersion)
            bad(QStringLiteral("not a keyed archive: unknown version"));
        const std::optional<PlistObject> top = rootMember(TopKeyId);
        if (!top || top->type != PlistType::Dictionary)
            bad(QStringLiteral("not a keyed archive: no top-level keys"));
        const std::optional<PlistObject> objects = rootMember(ObjectsKeyId);
        if (!objects || objects->type != PlistType::Array)
            bad(QStringLiteral("not a keyed archive: no object table"));
        objectTable = *objects;
        const PlistObject first
            = objectTable.count > 0 ? reader->object(reader->reference(objectTable, 0)) : PlistObject();
        if (objectTable.count == 0 || !first.isString()
            || reader->string(first) != QLatin1String(VLArchiveLayout::nullObject))
            bad(QStringLiteral("not a keyed archive: the object table does not begin with null"));
        entries.resize(objectTable.count);
        expansionLimit = 2 * quint64(data.size()) + 1024;
        workBudget = 2 * quint64(data.size()) + 65536;
        pushContext(*top);
    }
};

VLArchiveDecoder::VLArchiveDecoder(const QByteArray &data)
    : d(std::make_unique<Private>())
{
    d->owner = this;
    d->open(data);
}

VLArchiveDecoder::VLArchiveDecoder()
    : d(std::make_unique<Private>())
{
    d->owner = this;
    d->finished = true;
}

VLArchiveDecoder::~VLArchiveDecoder() = default;

VLArchiveDecoder::NestingScope::NestingScope(VLArchiveDecoder &decoder)
    : m_decoder(decoder)
{
    m_decoder.d->enterNesting();
}

VLArchiveDecoder::NestingScope::~NestingScope()
{
    --m_decoder.d->depth;
}

int VLArchiveDecoder::nestingDepth() const
{
    return d->depth;
}

VLCodingPtr VLArchiveDecoder::unarchiveObjectWithData(const QByteArray &data)
{
    VLArchiveDecoder decoder(data);
    const QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
    if (root.isValid() && !VLCoding::holdsObject(root))
        bad(QStringLiteral("the root is a value, not an object"));
    decoder.finishDecoding();
    return VLCoding::fromVariant(root);
}

QVariant VLArchiveDecoder::unarchiveVariantWithData(const QByteArray &data)
{
    VLArchiveDecoder decoder(data);
    QVariant root = decoder.decodeVariant(VLArchiveEncoder::rootKey);
    decoder.finishDecoding();
    return root;
}

bool VLArchiveDecoder::containsValueForKey(const QString &key) const
{
    return d->lookup(key) != noReference;
}

bool VLArchiveDecoder::decodeBool(const QString &key)
{
    const Private::InlineNumber number = d->inlineNumber(key);
    if (number.kind == Private::InlineNumber::Real)
        return number.real != 0.0;
    return number.integer != 0;
}

qint64 VLArchiveDecoder::decodeInt64(const QString &key)
{
    const Private::InlineNumber number = d->inlineNumber(key);
    if (number.kind != Private::InlineNumber::Real)
        return number.integer;
    const double real = number.real;
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (!std::isfinite(real) || real >= 9223372036854775808.0 || real < -9223372036854775808.0)
        bad(QStringLiteral("key \"%1\" holds a real beyond 64-bit integers").arg(key));
    return qint64(real);
}

qint64 VLArchiveDecoder::decodeInteger(const QString &key)
{
    return decodeInt64(key);
}

qint32 VLArchiveDecoder::decodeInt32(const QString &key)
{
    const qint64 number = decodeInt64(key);
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        bad(QStringLiteral("key \"%1\" holds a number too large for 32 bits").arg(key));
    return qint32(number);
}

int VLArchiveDecoder::decodeInt(const QString &key)
{
    return decodeInt32(key);
}

double VLArchiveDecoder::decodeDouble(const QString &key)
{
    const Private::InlineNumber number = d->inlineNumber(key);
    if (number.kind == Private::InlineNumber::Real)
        return number.real;
    return double(number.integer);
}

float VLArchiveDecoder::decodeFloat(const QString &key)
{
    const double real = decodeDouble(key);
    if (std::isfinite(real) && std::fabs(real) > double(FLT_MAX))
        bad(QStringLiteral("key \"%1\" holds a real too large for a float").arg(key));
    return float(real);
}

QString VLArchiveDecoder::decodeString(const QString &key)
{
    const QVariant result = d->value(key);
    if (!result.isValid())
        return QString();
    if (result.metaType().id() != QMetaType::QString)
        d->wrongKind(key, "text");
    return result.toString();
}

QStringList VLArchiveDecoder::decodeStringList(const QString &key)
{
    const QVariantList elements = d->list(
        key, "list of texts", [](const QVariant &element) { return element.metaType().id() == QMetaType::QString; });
    QStringList result;
    result.reserve(elements.size());
    for (const QVariant &element : elements)
        result.append(element.toString());
    return result;
}

QByteArray VLArchiveDecoder::decodeData(const QString &key)
{
    const QVariant result = d->value(key);
    if (!result.isValid())
        return QByteArray();
    if (result.metaType().id() != QMetaType::QByteArray)
        d->wrongKind(key, "data");
    return result.toByteArray();
}

QDateTime VLArchiveDecoder::decodeDate(const QString &key)
{
    const QVariant result = d->value(key);
    if (!result.isValid())
        return QDateTime();
    if (result.metaType().id() != QMetaType::QDateTime)
        d->wrongKind(key, "date");
    return result.toDateTime();
}

QVariant VLArchiveDecoder::decodeVariant(const QString &key)
{
    return d->value(key);
}

VLCodingPtr VLArchiveDecoder::decodeObject(const QString &key)
{
    const QVariant result = d->value(key);
    if (!result.isValid())
        return nullptr;
    if (!VLCoding::holdsObject(result))
        d->wrongKind(key, "object");
    return VLCoding::fromVariant(result);
}

void VLArchiveDecoder::decodeObjectAfterwards(const QString &key, std::function<void(const VLCodingPtr &)> use)
{
    const quint64 ref = d->lookup(key);
    if (ref == noReference)
        return;
    const PlistObject node = d->reader->object(ref);
    if (node.type != PlistType::Uid) {
        if (!d->scalarValue(node).isValid())
            bad(QStringLiteral("unexpected value for key \"%1\"").arg(key));
        d->wrongKind(key, "object");
    }
    const quint64 uid = d->uidOf(node);
    if (uid == 0)
        return;
    if (d->depth > 0 && d->entries[uid].state == EntryState::Unvisited) {
        d->deferred.push_back({ uid, key, std::move(use) });
        return;
    }
    try {
        use(d->objectAt(uid, key));
        if (d->depth == 0)
            d->resolveDeferred();
    } catch (...) {
        if (d->depth == 0)
            d->deferred.clear();
        throw;
    }
}

std::vector<VLCodingPtr> VLArchiveDecoder::decodeObjectList(const QString &key)
{
    const QVariantList elements = d->list(key, "list of objects", &VLCoding::holdsObject);
    std::vector<VLCodingPtr> result;
    result.reserve(std::size_t(elements.size()));
    for (const QVariant &element : elements)
        result.push_back(VLCoding::fromVariant(element));
    return result;
}

void VLArchiveDecoder::setClass(const QString &className, const QString &archivedName)
{
    if (className.isEmpty())
        d->substitutes.remove(archivedName);
    else
        d->substitutes.insert(archivedName, className);
    d->classDecodings.clear();
}

void VLArchiveDecoder::setClassRegistry(const VLArchiveClassRegistry *registry)
{
    d->registry = registry ? registry : &VLArchiveClassRegistry::shared();
    d->classDecodings.clear();
}

void VLArchiveDecoder::setMaxDepth(int depth)
{
    d->maxDepth = std::max(1, depth);
}

int VLArchiveDecoder::maxDepth() const
{
    return d->maxDepth;
}

void VLArchiveDecoder::finishDecoding()
{
    if (d->finished)
        return;
    d->finished = true;
    d->deferred.clear();
    d->entries = {};
    d->values = {};
    d->keyIdOfObject.reset();
    d->classChains.clear();
    d->classDecodings.clear();
    d->contexts = {};
    d->contextCount = 0;
    d->reader.reset();
    d->data = QByteArray();
}

void VLArchiveDecoder::raiseBadFileFormat(const QString &reason)
{
    bad(reason);
}
