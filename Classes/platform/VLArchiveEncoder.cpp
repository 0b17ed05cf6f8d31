#include "VLArchiveEncoder.h"

#include "VLArchiveException.h"
#include "VLArchiveLayout.h"
#include "VLBinaryPlistStream.h"
#include "VLKeyTextCache.h"

#include <QtCore/QHash>

#include <limits>
#include <optional>
#include <utility>

namespace
{

using Stream = VLBinaryPlistStream;
using Ref = Stream::Ref;

// A UID left null until finishEncoding() knows whether its object is archived.
struct ConditionalReference {
    const VLCoding *object;
    std::size_t level; // the open object that holds it, while it is open
    Ref container; // the dictionary it went into, once written
    quint32 position;
    bool placed;
    bool live;
};

// An object whose keys are being encoded: its pairs sit on the pending stack
// from `pendingBase`, its conditional references from `conditionalBase`.
struct OpenObject {
    std::size_t pendingBase;
    std::size_t conditionalBase;
    // A bit for each key set so far (by a hash of its reference): a key
    // whose bit is clear is new to the object, which spares looking for it
    // among the object's other keys, the common case by far.
    quint64 keyBits[4] = {};

    static std::pair<int, quint64> bitOf(quint32 key)
    {
        const quint32 bit = (key * 0x9E3779B1u) >> 24;
        return { int(bit >> 6), quint64(1) << (bit & 63) };
    }
};

enum EncoderLayoutKey { ClassKey, ClassNameKey, ClassesKey, ObjectsListKey, KeysListKey, TimeKey, EncoderLayoutKeyCount };

constexpr const char *layoutKeyText(EncoderLayoutKey key)
{
    switch (key) {
    case ClassKey:
        return VLArchiveLayout::classKey;
    case ClassNameKey:
        return VLArchiveLayout::classNameKey;
    case ClassesKey:
        return VLArchiveLayout::classesKey;
    case ObjectsListKey:
        return VLArchiveLayout::objectsListKey;
    case KeysListKey:
        return VLArchiveLayout::keysListKey;
    default:
        return VLArchiveLayout::timeKey;
    }
}

constexpr Ref unwritten = 0xffffffffu;

} // namespace

// Each object, text, date, list and dictionary goes into the stream as soon
// as its keys are known: the archive is never held as a tree. The keys of the
// objects being encoded (nested ones above their holders) and the elements
// of the lists being encoded share one stack.
struct VLArchiveEncoder::Private {
    Stream stream;
    // The property-list object of each archived object, by UID.
    std::vector<Ref> objectRefs;
    Ref nullRef = 0;
    std::vector<Ref> pending;
    std::vector<OpenObject> open;
    Ref layoutKeys[EncoderLayoutKeyCount] = { unwritten, unwritten, unwritten, unwritten, unwritten, unwritten };
    QHash<QString, Ref> keyRefs;
    VLKeyTextCache<Ref> keyCache;

    QHash<const VLCoding *, quint64> objectUids;
    // Holds every archived object so that no address is reused while encoding.
    std::vector<VLCodingPtr> retained;
    QHash<QString, quint64> classUids;
    QHash<QString, quint64> stringUids;
    QHash<QString, QString> codedNames;
    std::vector<ConditionalReference> conditionals;

    int depth = 0;
    int maxDepth = VLArchiveEncoder::defaultMaxDepth;
    bool finished = false;
    QByteArray data;

    void checkOpen() const
    {
        if (finished)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("encoding after finishEncoding"));
    }

    Ref layoutKey(EncoderLayoutKey key)
    {
        Ref &ref = layoutKeys[key];
        if (ref == unwritten)
            ref = stream.key(QByteArray(layoutKeyText(key)));
        return ref;
    }

    Ref callerKey(const QString &key)
    {
        if (const Ref *cached = keyCache.find(key))
            return *cached;
        Ref ref = 0;
        if (const auto it = keyRefs.constFind(key); it != keyRefs.cend()) {
            ref = *it;
        } else {
            ref = stream.key(VLArchiveLayout::storedKey(key));
            keyRefs.insert(key, ref);
        }
        keyCache.insert(key, ref);
        return ref;
    }

    // Sets a key of the innermost open object; answers its position there.
    quint32 setValue(Ref key, Ref value)
    {
        OpenObject &object = open.back();
        const std::size_t base = object.pendingBase;
        const auto [word, bit] = OpenObject::bitOf(key);
        const bool maybeSet = (object.keyBits[word] & bit) != 0;
        object.keyBits[word] |= bit;
        for (std::size_t i = maybeSet ? base : pending.size(); i < pending.size(); i += 2) {
            if (pending[i] != key)
                continue;
            // A key encoded again replaces its value; a conditional reference
            // that stood there must not be patched over the new value afterwards.
            pending[i + 1] = value;
            const auto position = quint32((i - base) / 2);
            for (std::size_t c = open.back().conditionalBase; c < conditionals.size(); ++c) {
                ConditionalReference &reference = conditionals[c];
                if (!reference.placed && reference.level == open.size() - 1 && reference.position == position)
                    reference.live = false;
            }
            return position;
        }
        pending.push_back(key);
        pending.push_back(value);
        return quint32((pending.size() - base) / 2 - 1);
    }

    quint32 setValue(const QString &key, Ref value)
    {
        checkOpen();
        return setValue(callerKey(key), value);
    }

    // Writes the innermost open object's dictionary and closes it.
    Ref closeObject()
    {
        const OpenObject &object = open.back();
        const auto count = quint32((pending.size() - object.pendingBase) / 2);
        const Ref dictionary = stream.dictionary(pending.data() + object.pendingBase, count);
        endObject(dictionary);
        return dictionary;
    }

    // Closes the innermost open object without writing it (its encoding
    // failed): its conditional references stay null.
    void abandonObject() { endObject(std::nullopt); }

    void endObject(std::optional<Ref> dictionary)
    {
        const OpenObject object = open.back();
        for (std::size_t c = object.conditionalBase; c < conditionals.size(); ++c) {
            ConditionalReference &reference = conditionals[c];
            if (reference.placed || reference.level != open.size() - 1)
                continue;
            reference.placed = true;
            if (dictionary)
                reference.container = *dictionary;
            else
                reference.live = false;
        }
        pending.resize(object.pendingBase);
        open.pop_back();
    }

    // A UID for an object about to be written; it reads as null until placed.
    quint64 reserveUid()
    {
        objectRefs.push_back(nullRef);
        return objectRefs.size() - 1;
    }

    quint64 append(Ref ref)
    {
        objectRefs.push_back(ref);
        return objectRefs.size() - 1;
    }

    quint64 stringUid(const QString &string)
    {
        if (auto it = stringUids.constFind(string); it != stringUids.cend())
            return *it;
        const quint64 uid = append(stream.string(string));
        stringUids.insert(string, uid);
        return uid;
    }

    quint64 classUid(const QString &className, const QStringList &hierarchy)
    {
        const QString name = codedNames.value(className, className);
        if (auto it = classUids.constFind(name); it != classUids.cend())
            return *it;
        std::vector<Ref> classes { stream.string(name) };
        for (const QString &superclass : hierarchy) {
            if (superclass != className)
                classes.push_back(stream.string(codedNames.value(superclass, superclass)));
        }
        const Ref pairs[] = { layoutKey(ClassNameKey), stream.string(name), layoutKey(ClassesKey),
            stream.array(classes.data(), quint32(classes.size())) };
        const quint64 uid = append(stream.dictionary(pairs, 2));
        classUids.insert(name, uid);
        return uid;
    }

    quint64 valueClassUid(const QString &className)
    {
        return classUid(className, { className, VLArchiveLayout::rootClass });
    }

    struct DepthGuard {
        explicit DepthGuard(Private *p)
            : d(p)
        {
            if (++d->depth > d->maxDepth) {
                --d->depth;
                VLArchiveException::raiseInvalidOperation(QStringLiteral("objects nested too deeply to archive"));
            }
        }
        ~DepthGuard() { --d->depth; }
        Private *d;
    };

    // Takes the pending stack back to where a list began if its encoding fails.
    struct PendingGuard {
        std::vector<Ref> &pending;
        std::size_t base;
        ~PendingGuard() { pending.resize(std::min(pending.size(), base)); }
    };

    quint64 objectUid(VLArchiveEncoder *encoder, const VLCodingPtr &object)
    {
        if (!object)
            return 0;
        if (auto it = objectUids.constFind(object.get()); it != objectUids.cend())
            return *it;
        DepthGuard guard(this);
        const quint64 uid = reserveUid();
        // Known before encoding, so that a reference back to it from inside is answered.
        objectUids.insert(object.get(), uid);
        retained.push_back(object);
        open.push_back({ pending.size(), conditionals.size(), {} });
        try {
            object->encodeWithCoder(*encoder);
            const QString className = object->archiveClassName();
            setValue(layoutKey(ClassKey), stream.uid(classUid(className, object->archiveClassHierarchy())));
        } catch (...) {
            abandonObject();
            throw;
        }
        objectRefs[uid] = closeObject();
        return uid;
    }

    quint64 dateUid(const QDateTime &date)
    {
        if (!date.isValid())
            return 0;
        const double seconds = double(date.toMSecsSinceEpoch() - VLArchiveLayout::referenceDateMSecs) / 1000.0;
        const quint64 uid = reserveUid();
        const Ref pairs[] = { layoutKey(TimeKey), stream.real(seconds), layoutKey(ClassKey),
            stream.uid(valueClassUid(VLArchiveLayout::dateClass)) };
        objectRefs[uid] = stream.dictionary(pairs, 2);
        return uid;
    }

    // A list of the elements' UIDs, each element archived by `elementUid`.
    template<class List, class ElementUid> quint64 listUid(const List &list, ElementUid elementUid)
    {
        DepthGuard guard(this);
        const quint64 uid = reserveUid();
        const PendingGuard elements { pending, pending.size() };
        for (const auto &element : list) {
            const quint64 archived = elementUid(element);
            if (archived == 0)
                VLArchiveException::raiseInvalidOperation(QStringLiteral("a list cannot hold null"));
            pending.push_back(stream.uid(archived));
        }
        const Ref references
            = stream.array(pending.data() + elements.base, quint32(pending.size() - elements.base));
        const Ref pairs[] = { layoutKey(ObjectsListKey), references, layoutKey(ClassKey),
            stream.uid(valueClassUid(VLArchiveLayout::arrayClass)) };
        objectRefs[uid] = stream.dictionary(pairs, 2);
        return uid;
    }

    quint64 listUid(VLArchiveEncoder *encoder, const QVariantList &list)
    {
        return listUid(list, [&](const QVariant &element) { return valueUid(encoder, element); });
    }

    template<class Map> quint64 mapUid(VLArchiveEncoder *encoder, const Map &map)
    {
        DepthGuard guard(this);
        const quint64 uid = reserveUid();
        const PendingGuard entries { pending, pending.size() };
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const quint64 valueRef = valueUid(encoder, it.value());
            if (valueRef == 0)
                VLArchiveException::raiseInvalidOperation(QStringLiteral("a dictionary cannot hold null"));
            const Ref key = stream.uid(stringUid(it.key()));
            pending.push_back(key);
            pending.push_back(stream.uid(valueRef));
        }
        const auto count = quint32((pending.size() - entries.base) / 2);
        const Ref keys = stream.array(pending.data() + entries.base, count, 2);
        const Ref values = stream.array(pending.data() + entries.base + 1, count, 2);
        const Ref pairs[] = { layoutKey(KeysListKey), keys, layoutKey(ObjectsListKey), values, layoutKey(ClassKey),
            stream.uid(valueClassUid(VLArchiveLayout::dictionaryClass)) };
        objectRefs[uid] = stream.dictionary(pairs, 3);
        return uid;
    }

    quint64 valueUid(VLArchiveEncoder *encoder, const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return 0;
        if (VLCoding::holdsObject(value))
            return objectUid(encoder, VLCoding::fromVariant(value));
        switch (value.metaType().id()) {
        case QMetaType::QString:
            return stringUid(value.toString());
        case QMetaType::QByteArray:
            return append(stream.data(value.toByteArray()));
        case QMetaType::Bool:
            return append(stream.boolean(value.toBool()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return append(stream.integer(quint64(value.toLongLong())));
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong number = value.toULongLong();
            if (number > qulonglong(std::numeric_limits<qint64>::max()))
                VLArchiveException::raiseInvalidOperation(QStringLiteral("integer too large to archive"));
            return append(stream.integer(number));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return append(stream.real(value.toDouble()));
        case QMetaType::QDateTime:
            return dateUid(value.toDateTime());
        case QMetaType::QVariantList:
        case QMetaType::QStringList:
            return listUid(encoder, value.toList());
        case QMetaType::QVariantMap:
            return mapUid(encoder, value.toMap());
        case QMetaType::QVariantHash:
            return mapUid(encoder, value.toHash());
        default:
            VLArchiveException::raiseInvalidOperation(
                QStringLiteral("cannot archive a value of type %1").arg(QString::fromLatin1(value.metaType().name())));
        }
    }
};

VLArchiveEncoder::VLArchiveEncoder()
    : d(std::make_unique<Private>())
{
    d->nullRef = d->stream.string(QString::fromLatin1(VLArchiveLayout::nullObject));
    d->append(d->nullRef);
    // The top-level keys.
    d->open.push_back({ 0, 0, {} });
}

VLArchiveEncoder::~VLArchiveEncoder() = default;

QByteArray VLArchiveEncoder::archivedDataWithRootObject(const VLCodingPtr &object)
{
    VLArchiveEncoder encoder;
    encoder.encodeObject(rootKey, object);
    return encoder.finishEncoding();
}

QByteArray VLArchiveEncoder::archivedDataWithRootObject(const QVariant &value)
{
    VLArchiveEncoder encoder;
    encoder.encodeVariant(rootKey, value);
    return encoder.finishEncoding();
}

void VLArchiveEncoder::encodeObject(const QString &key, const VLCodingPtr &object)
{
    d->checkOpen();
    const quint64 uid = d->objectUid(this, object);
    d->setValue(key, d->stream.uid(uid));
}

void VLArchiveEncoder::encodeConditionalObject(const QString &key, const VLCodingPtr &object)
{
    d->checkOpen();
    const quint32 position = d->setValue(key, d->stream.uid(0));
    if (!object)
        return;
    d->retained.push_back(object);
    d->conditionals.push_back({ object.get(), d->open.size() - 1, 0, position, false, true });
}

void VLArchiveEncoder::encodeObjectList(const QString &key, const std::vector<VLCodingPtr> &objects)
{
    for (const VLCodingPtr &object : objects) {
        if (!object)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("a list of objects cannot hold null"));
    }
    d->checkOpen();
    // Archived as a list of values holding the objects would be, without a
    // value made for each.
    const quint64 uid = d->listUid(objects, [this](const VLCodingPtr &object) { return d->objectUid(this, object); });
    d->setValue(key, d->stream.uid(uid));
}

void VLArchiveEncoder::encodeBool(const QString &key, bool value)
{
    d->setValue(key, d->stream.boolean(value));
}

void VLArchiveEncoder::encodeInt(const QString &key, int value)
{
    encodeInt64(key, value);
}

void VLArchiveEncoder::encodeInt32(const QString &key, qint32 value)
{
    encodeInt64(key, value);
}

void VLArchiveEncoder::encodeInt64(const QString &key, qint64 value)
{
    d->setValue(key, d->stream.integer(quint64(value)));
}

void VLArchiveEncoder::encodeInteger(const QString &key, qint64 value)
{
    encodeInt64(key, value);
}

void VLArchiveEncoder::encodeDouble(const QString &key, double value)
{
    d->setValue(key, d->stream.real(value));
}

void VLArchiveEncoder::encodeFloat(const QString &key, float value)
{
    d->setValue(key, d->stream.real(double(value)));
}

void VLArchiveEncoder::encodeString(const QString &key, const QString &value)
{
    d->checkOpen();
    const quint64 uid = value.isNull() ? 0 : d->stringUid(value);
    d->setValue(key, d->stream.uid(uid));
}

void VLArchiveEncoder::encodeStringList(const QString &key, const QStringList &value)
{
    encodeVariant(key, QVariant(value));
}

void VLArchiveEncoder::encodeData(const QString &key, const QByteArray &value)
{
    encodeVariant(key, value.isNull() ? QVariant() : QVariant(value));
}

void VLArchiveEncoder::encodeDate(const QString &key, const QDateTime &value)
{
    d->checkOpen();
    const quint64 uid = d->dateUid(value);
    d->setValue(key, d->stream.uid(uid));
}

void VLArchiveEncoder::encodeVariant(const QString &key, const QVariant &value)
{
    d->checkOpen();
    const quint64 uid = d->valueUid(this, value);
    d->setValue(key, d->stream.uid(uid));
}

void VLArchiveEncoder::setClassName(const QString &codedName, const QString &className)
{
    if (codedName.isEmpty())
        d->codedNames.remove(className);
    else
        d->codedNames.insert(className, codedName);
}

void VLArchiveEncoder::setMaxDepth(int depth)
{
    d->maxDepth = std::max(1, depth);
}

int VLArchiveEncoder::maxDepth() const
{
    return d->maxDepth;
}

QByteArray VLArchiveEncoder::finishEncoding()
{
    d->checkOpen();
    if (d->open.size() != 1)
        VLArchiveException::raiseInvalidOperation(QStringLiteral("finishEncoding while an object is being encoded"));
    Stream &stream = d->stream;
    const Ref top = d->closeObject();
    for (const ConditionalReference &reference : d->conditionals) {
        const auto it = d->objectUids.constFind(reference.object);
        if (reference.live && reference.placed && it != d->objectUids.cend())
            stream.replaceValue(reference.container, reference.position, stream.uid(*it));
    }
    const Ref objects = stream.array(d->objectRefs.data(), quint32(d->objectRefs.size()));
    const Ref root[] = { stream.key(VLArchiveLayout::versionKey), stream.integer(archiveVersion),
        stream.key(VLArchiveLayout::archiverKey), stream.string(archiverName), stream.key(VLArchiveLayout::topKey),
        top, stream.key(VLArchiveLayout::objectsKey), objects };
    d->data = stream.finish(stream.dictionary(root, 4));
    d->finished = true;
    d->conditionals.clear();
    d->objectRefs = {};
    d->pending = {};
    d->retained.clear();
    d->objectUids.clear();
    return d->data;
}

QByteArray VLArchiveEncoder::encodedData() const
{
    return d->data;
}

bool VLArchiveEncoder::isFinished() const
{
    return d->finished;
}

quint64 VLArchiveEncoder::heldBytes() const
{
    return d->stream.heldBytes() + d->objectRefs.capacity() * sizeof(Ref) + d->pending.capacity() * sizeof(Ref);
}
