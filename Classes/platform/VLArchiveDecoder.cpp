#include "VLArchiveDecoder.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveLayout.h"
#include "VLBinaryPlistValidator.h"

#include <QtCore/QHash>

#include <plist/plist.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#endif

namespace
{

enum class EntryState : quint8 { Unvisited, Constructing, Initializing, Done };

struct Entry {
    EntryState state = EntryState::Unvisited;
    bool isObject = false;
    VLCodingPtr object;
    QVariant value;
    // Size of the value with every shared part counted as often as it is met, so
    // that a small archive cannot stand for an enormous tree of values.
    quint64 expanded = 1;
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

QString stringOf(plist_t node)
{
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    if (!text)
        return QString();
    return QString::fromUtf8(text, qsizetype(length));
}

template<class Function> void forEachArrayItem(plist_t array, Function function)
{
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    if (!iterator)
        bad(QStringLiteral("unreadable list"));
    std::unique_ptr<void, decltype(&std::free)> holder(iterator, &std::free);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(array, iterator, &item);
        if (!item)
            break;
        function(item);
    }
}

QDateTime dateFromSeconds(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > VLArchiveLayout::maxDateSeconds)
        bad(QStringLiteral("date out of range"));
    return QDateTime::fromMSecsSinceEpoch(
        VLArchiveLayout::referenceDateMSecs + qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

// A scalar node of the property list as a value; an invalid variant for containers and UIDs.
QVariant scalarValue(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        return stringOf(node);
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        const auto value = qint64(number);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return int(value);
        return qlonglong(value);
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return number;
    }
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return flag != 0;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *bytes = plist_get_data_ptr(node, &length);
        return bytes ? QByteArray(bytes, qsizetype(length)) : QByteArray("");
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return dateFromSeconds(double(seconds) + double(microseconds) / 1.0e6);
    }
    default:
        return QVariant();
    }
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

} // namespace

struct VLArchiveDecoder::Private {
    VLArchiveDecoder *owner = nullptr;
    plist_t root = nullptr;
    plist_t top = nullptr;
    std::vector<plist_t> objects;
    std::vector<Entry> entries;
    QHash<quint64, QStringList> classChains;
    struct ClassDecoding {
        VLArchiveClassRegistry::Factory factory;
        ValueClass kind = ValueClass::None;
    };
    // Node-based: a decoding in progress keeps its entry while nested
    // objects add others.
    std::unordered_map<quint64, ClassDecoding> classDecodings;
    std::vector<plist_t> contexts;
    const VLArchiveClassRegistry *registry = &VLArchiveClassRegistry::shared();
    QHash<QString, QString> substitutes;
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
    bool finished = false;

    // Here rather than in the decoder's destructor: a constructor that raises never runs that.
    ~Private()
    {
        if (root)
            plist_free(root);
    }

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

    struct ContextGuard {
        ContextGuard(Private *p, plist_t dictionary)
            : d(p)
        {
            d->contexts.push_back(dictionary);
        }
        ~ContextGuard() { d->contexts.pop_back(); }
        Private *d;
    };

    void checkOpen() const
    {
        if (finished)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("decoding after finishDecoding"));
    }

    plist_t lookup(const QString &key) const
    {
        checkOpen();
        // Keys are short ASCII names: stored as the layout stores them
        // (VLArchiveLayout::storedKey) in a buffer on the stack, not in a new
        // byte array for every value an object reads.
        char stored[128];
        const qsizetype length = key.size();
        if (length + 2 <= qsizetype(sizeof stored)) {
            const QChar *characters = key.constData();
            qsizetype out = 0;
            if (length > 0 && characters[0] == QLatin1Char('$'))
                stored[out++] = '$';
            bool plain = true;
            for (qsizetype i = 0; i < length && plain; ++i) {
                plain = characters[i].unicode() != 0 && characters[i].unicode() < 0x80;
                stored[out++] = char(characters[i].unicode());
            }
            if (plain) {
                stored[out] = '\0';
                return plist_dict_get_item(contexts.back(), stored);
            }
        }
        return plist_dict_get_item(contexts.back(), VLArchiveLayout::storedKey(key).constData());
    }

    quint64 uidOf(plist_t node) const
    {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        if (uid >= objects.size())
            bad(QStringLiteral("object reference %1 out of range").arg(uid));
        return uid;
    }

    quint64 classOf(plist_t dictionary) const
    {
        plist_t classRef = plist_dict_get_item(dictionary, VLArchiveLayout::classKey);
        if (!classRef || plist_get_node_type(classRef) != PLIST_UID)
            bad(QStringLiteral("object without a class"));
        return uidOf(classRef);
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
        plist_t description = objects[uid];
        if (plist_get_node_type(description) != PLIST_DICT)
            bad(QStringLiteral("class reference is not a class description"));
        plist_t className = plist_dict_get_item(description, VLArchiveLayout::classNameKey);
        if (!className || plist_get_node_type(className) != PLIST_STRING)
            bad(QStringLiteral("class description without a name"));
        QStringList chain;
        if (plist_t classes = plist_dict_get_item(description, VLArchiveLayout::classesKey)) {
            if (plist_get_node_type(classes) != PLIST_ARRAY)
                bad(QStringLiteral("class chain is not a list"));
            forEachArrayItem(classes, [&](plist_t item) {
                if (plist_get_node_type(item) != PLIST_STRING)
                    bad(QStringLiteral("class chain holds a non-name"));
                chain.append(stringOf(item));
            });
        }
        if (chain.isEmpty())
            chain.append(stringOf(className));
        return *classChains.insert(uid, chain);
    }

    QVariant entryResult(const Entry &entry) const
    {
        return entry.isObject ? VLCoding::toVariant(entry.object) : entry.value;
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

    QVariant resolve(quint64 uid)
    {
        if (uid == 0)
            return QVariant();
        Entry &entry = entries[uid];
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
        plist_t node = objects[uid];
        if (plist_get_node_type(node) != PLIST_DICT) {
            const QVariant value = scalarValue(node);
            if (!value.isValid())
                bad(QStringLiteral("object %1 is of no archived kind").arg(uid));
            entry.value = value;
            entry.state = EntryState::Done;
            return value;
        }
        const quint64 classUid = classOf(node);
        const ClassDecoding &decoding = classDecoding(classUid);
        if (decoding.factory)
            return instantiate(entry, node, decoding.factory);
        if (decoding.kind != ValueClass::None)
            return decodeValueObject(entry, node, decoding.kind);
        bad(QStringLiteral("cannot decode an object of class %1").arg(classChain(classUid).value(0)));
    }

    QVariant instantiate(Entry &entry, plist_t node, const VLArchiveClassRegistry::Factory &factory)
    {
        ContextGuard context(this, node);
        entry.state = EntryState::Constructing;
        entry.isObject = true;
        try {
            entry.object = factory(*owner);
            if (entry.object) {
                entry.state = EntryState::Initializing;
                entry.object->initWithCoder(*owner);
            }
        } catch (...) {
            entry.state = EntryState::Unvisited;
            entry.object.reset();
            throw;
        }
        entry.state = EntryState::Done;
        return VLCoding::toVariant(entry.object);
    }

    // An element of a list or dictionary: never null in the layout.
    QVariant element(plist_t reference, quint64 &expanded)
    {
        if (plist_get_node_type(reference) != PLIST_UID)
            bad(QStringLiteral("collection element is not a reference"));
        const quint64 uid = uidOf(reference);
        if (uid == 0)
            bad(QStringLiteral("collection holds null"));
        QVariant value = resolve(uid);
        expanded += entries[uid].expanded;
        if (expanded > expansionLimit)
            bad(QStringLiteral("collections expand beyond the archive's size"));
        return value;
    }

    plist_t optionalArray(plist_t node, const char *key)
    {
        plist_t array = plist_dict_get_item(node, key);
        if (array && plist_get_node_type(array) != PLIST_ARRAY)
            bad(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
        return array;
    }

    QVariant decodeValueObject(Entry &entry, plist_t node, ValueClass kind)
    {
        entry.state = EntryState::Constructing;
        try {
            quint64 expanded = 1;
            entry.value = valueObject(node, kind, expanded);
            entry.expanded = expanded;
        } catch (...) {
            entry.state = EntryState::Unvisited;
            throw;
        }
        entry.state = EntryState::Done;
        return entry.value;
    }

    QVariant valueObject(plist_t node, ValueClass kind, quint64 &expanded)
    {
        switch (kind) {
        case ValueClass::Array: {
            QVariantList list;
            if (plist_t references = optionalArray(node, VLArchiveLayout::objectsListKey)) {
                list.reserve(plist_array_get_size(references));
                forEachArrayItem(references, [&](plist_t reference) { list.append(element(reference, expanded)); });
            }
            return list;
        }
        case ValueClass::Dictionary: {
            QVariantMap map;
            plist_t keys = optionalArray(node, VLArchiveLayout::keysListKey);
            plist_t values = optionalArray(node, VLArchiveLayout::objectsListKey);
            if (!keys && !values)
                return map;
            if (!keys || !values || plist_array_get_size(keys) != plist_array_get_size(values))
                bad(QStringLiteral("dictionary keys and values do not pair"));
            QVariantList keyList;
            keyList.reserve(plist_array_get_size(keys));
            forEachArrayItem(keys, [&](plist_t reference) { keyList.append(element(reference, expanded)); });
            qsizetype index = 0;
            forEachArrayItem(values, [&](plist_t reference) {
                const QVariant &key = keyList.at(index++);
                QString name;
                if (key.metaType().id() == QMetaType::QString)
                    name = key.toString();
                else if (key.metaType().id() == QMetaType::Int || key.metaType().id() == QMetaType::LongLong)
                    name = QString::number(key.toLongLong());
                else
                    bad(QStringLiteral("dictionary key is neither text nor an integer"));
                map.insert(name, element(reference, expanded));
            });
            return map;
        }
        case ValueClass::Date: {
            plist_t time = plist_dict_get_item(node, VLArchiveLayout::timeKey);
            const QVariant seconds = time ? scalarValue(time) : QVariant();
            if (!isNumber(seconds))
                bad(QStringLiteral("date without a time"));
            return dateFromSeconds(seconds.toDouble());
        }
        case ValueClass::String: {
            plist_t text = plist_dict_get_item(node, VLArchiveLayout::stringKey);
            if (!text || plist_get_node_type(text) != PLIST_STRING)
                bad(QStringLiteral("string object without text"));
            return stringOf(text);
        }
        case ValueClass::Data: {
            plist_t bytes = plist_dict_get_item(node, VLArchiveLayout::dataKey);
            if (!bytes)
                return QByteArray("");
            if (plist_get_node_type(bytes) != PLIST_DATA)
                bad(QStringLiteral("data object without data"));
            return scalarValue(bytes);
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
        plist_t node = lookup(key);
        if (!node)
            return QVariant();
        const plist_type type = plist_get_node_type(node);
        if (type == PLIST_UID)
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
};

VLArchiveDecoder::VLArchiveDecoder(const QByteArray &data)
    : d(std::make_unique<Private>())
{
    d->owner = this;
    if (const QString problem = VLBinaryPlistValidator::check(data); !problem.isEmpty())
        bad(QStringLiteral("not a keyed archive: %1").arg(problem));
    plist_from_bin(data.constData(), uint32_t(data.size()), &d->root);
    if (!d->root)
        bad(QStringLiteral("not a keyed archive: unreadable property list"));
    if (plist_get_node_type(d->root) != PLIST_DICT)
        bad(QStringLiteral("not a keyed archive: the root is no dictionary"));

    plist_t archiver = plist_dict_get_item(d->root, VLArchiveLayout::archiverKey);
    if (!archiver || plist_get_node_type(archiver) != PLIST_STRING)
        bad(QStringLiteral("not a keyed archive: no archiver name"));
    plist_t version = plist_dict_get_item(d->root, VLArchiveLayout::versionKey);
    uint64_t versionNumber = 0;
    if (version && plist_get_node_type(version) == PLIST_UINT)
        plist_get_uint_val(version, &versionNumber);
    if (versionNumber == 0 || versionNumber > quint64(VLArchiveEncoder::archiveVersion))
        bad(QStringLiteral("not a keyed archive: unknown version"));

    d->top = plist_dict_get_item(d->root, VLArchiveLayout::topKey);
    if (!d->top || plist_get_node_type(d->top) != PLIST_DICT)
        bad(QStringLiteral("not a keyed archive: no top-level keys"));
    plist_t objects = plist_dict_get_item(d->root, VLArchiveLayout::objectsKey);
    if (!objects || plist_get_node_type(objects) != PLIST_ARRAY)
        bad(QStringLiteral("not a keyed archive: no object table"));
    d->objects.reserve(plist_array_get_size(objects));
    forEachArrayItem(objects, [&](plist_t item) { d->objects.push_back(item); });
    if (d->objects.empty() || plist_get_node_type(d->objects[0]) != PLIST_STRING
        || stringOf(d->objects[0]) != QLatin1String(VLArchiveLayout::nullObject))
        bad(QStringLiteral("not a keyed archive: the object table does not begin with null"));
    d->entries.resize(d->objects.size());
    d->expansionLimit = 2 * quint64(data.size()) + 1024;
    d->contexts.push_back(d->top);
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
    return d->lookup(key) != nullptr;
}

bool VLArchiveDecoder::decodeBool(const QString &key)
{
    const QVariant number = d->number(key);
    if (number.metaType().id() == QMetaType::Double)
        return number.toDouble() != 0.0;
    return number.toLongLong() != 0;
}

qint64 VLArchiveDecoder::decodeInt64(const QString &key)
{
    const QVariant number = d->number(key);
    if (number.metaType().id() != QMetaType::Double)
        return number.toLongLong();
    const double real = number.toDouble();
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
    const QVariant number = d->number(key);
    if (number.metaType().id() == QMetaType::Double)
        return number.toDouble();
    return double(number.toLongLong());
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
    plist_t node = d->lookup(key);
    if (!node)
        return;
    if (plist_get_node_type(node) != PLIST_UID) {
        if (!scalarValue(node).isValid())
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
    d->entries.clear();
    d->objects.clear();
    d->classChains.clear();
    d->classDecodings.clear();
    d->contexts.clear();
    plist_free(d->root);
    d->root = nullptr;
    d->top = nullptr;
}

void VLArchiveDecoder::raiseBadFileFormat(const QString &reason)
{
    bad(reason);
}
