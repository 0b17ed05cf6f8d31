#include "VLArchiveEncoder.h"

#include "VLArchiveException.h"
#include "VLArchiveLayout.h"
#include "VLBinaryPlistWriter.h"

#include <QtCore/QHash>

#include <limits>

namespace
{

using VLArchiveTree = VLBinaryPlistWriter;

// A UID left null until finishEncoding() knows whether its object is archived.
struct ConditionalReference {
    VLArchiveTree::Container container;
    quint32 position;
    const VLCoding *object;
    bool live;
};

quint64 conditionalPositionKey(VLArchiveTree::Container container, quint32 position)
{
    return (quint64(container) << 32) | position;
}

} // namespace

struct VLArchiveEncoder::Private {
    VLArchiveTree tree;
    VLArchiveTree::Container root = 0;
    VLArchiveTree::Container top = 0;
    VLArchiveTree::Container objects = 0;
    quint64 objectCount = 0;

    QHash<const VLCoding *, quint64> objectUids;
    // Holds every archived object so that no address is reused while encoding.
    std::vector<VLCodingPtr> retained;
    QHash<QString, quint64> classUids;
    QHash<QString, quint32> keyCountByClass;
    QHash<QString, quint64> stringUids;
    QHash<QString, QString> codedNames;
    std::vector<ConditionalReference> conditionals;
    QHash<quint64, std::size_t> conditionalByPosition;
    std::vector<VLArchiveTree::Container> contexts;

    int depth = 0;
    int maxDepth = VLArchiveEncoder::defaultMaxDepth;
    bool finished = false;
    QByteArray data;

    VLArchiveTree::Container current() const { return contexts.back(); }

    void checkOpen() const
    {
        if (finished)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("encoding after finishEncoding"));
    }

    // Answers the value's position in the current dictionary.
    quint32 setValue(const QString &key, VLArchiveTree::Value value)
    {
        checkOpen();
        bool replaced = false;
        const quint32 position = tree.set(current(), VLArchiveLayout::storedKey(key), value, &replaced);
        // A key encoded again replaces its value; a conditional reference that
        // stood there must not be patched over the new value afterwards.
        if (!replaced)
            return position;
        if (auto it = conditionalByPosition.constFind(conditionalPositionKey(current(), position));
            it != conditionalByPosition.cend()) {
            conditionals[*it].live = false;
            conditionalByPosition.erase(it);
        }
        return position;
    }

    quint64 append(VLArchiveTree::Value value)
    {
        tree.append(objects, value);
        return objectCount++;
    }

    quint64 appendDictionary(VLArchiveTree::Container dictionary)
    {
        return append(VLArchiveTree::dictionary(dictionary));
    }

    VLArchiveTree::Value utf8String(const QString &string) { return tree.string(string.toUtf8()); }

    quint64 stringUid(const QString &string)
    {
        if (auto it = stringUids.constFind(string); it != stringUids.cend())
            return *it;
        const quint64 uid = append(utf8String(string));
        stringUids.insert(string, uid);
        return uid;
    }

    quint64 classUid(const QString &className, const QStringList &hierarchy)
    {
        const QString name = codedNames.value(className, className);
        if (auto it = classUids.constFind(name); it != classUids.cend())
            return *it;
        const VLArchiveTree::Container classes = tree.newArray();
        tree.append(classes, utf8String(name));
        for (const QString &superclass : hierarchy) {
            if (superclass != className)
                tree.append(classes, utf8String(codedNames.value(superclass, superclass)));
        }
        const VLArchiveTree::Container description = tree.newDictionary();
        tree.set(description, VLArchiveLayout::classNameKey, utf8String(name));
        tree.set(description, VLArchiveLayout::classesKey, VLArchiveTree::array(classes));
        const quint64 uid = appendDictionary(description);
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

    quint64 objectUid(VLArchiveEncoder *encoder, const VLCodingPtr &object)
    {
        if (!object)
            return 0;
        if (auto it = objectUids.constFind(object.get()); it != objectUids.cend())
            return *it;
        DepthGuard guard(this);
        const VLArchiveTree::Container dictionary = tree.newDictionary();
        // Objects of a class write about as many keys as the last one did.
        const QString className = object->archiveClassName();
        tree.reserve(dictionary, keyCountByClass.value(className, 0));
        const quint64 uid = appendDictionary(dictionary);
        // Known before encoding, so that a reference back to it from inside is answered.
        objectUids.insert(object.get(), uid);
        retained.push_back(object);
        contexts.push_back(dictionary);
        try {
            object->encodeWithCoder(*encoder);
        } catch (...) {
            contexts.pop_back();
            throw;
        }
        contexts.pop_back();
        const quint64 classRef = classUid(className, object->archiveClassHierarchy());
        keyCountByClass.insert(className, tree.set(dictionary, VLArchiveLayout::classKey, VLArchiveTree::uid(classRef)) + 1);
        return uid;
    }

    quint64 dateUid(const QDateTime &date)
    {
        if (!date.isValid())
            return 0;
        const VLArchiveTree::Container dictionary = tree.newDictionary();
        const double seconds = double(date.toMSecsSinceEpoch() - VLArchiveLayout::referenceDateMSecs) / 1000.0;
        tree.set(dictionary, VLArchiveLayout::timeKey, VLArchiveTree::real(seconds));
        tree.set(dictionary, VLArchiveLayout::classKey, VLArchiveTree::uid(valueClassUid(VLArchiveLayout::dateClass)));
        return appendDictionary(dictionary);
    }

    quint64 listUid(VLArchiveEncoder *encoder, const QVariantList &list)
    {
        DepthGuard guard(this);
        const VLArchiveTree::Container dictionary = tree.newDictionary();
        const quint64 uid = appendDictionary(dictionary);
        const VLArchiveTree::Container references = tree.newArray();
        tree.set(dictionary, VLArchiveLayout::objectsListKey, VLArchiveTree::array(references));
        for (const QVariant &element : list) {
            const quint64 elementUid = valueUid(encoder, element);
            if (elementUid == 0)
                VLArchiveException::raiseInvalidOperation(QStringLiteral("a list cannot hold null"));
            tree.append(references, VLArchiveTree::uid(elementUid));
        }
        tree.set(dictionary, VLArchiveLayout::classKey, VLArchiveTree::uid(valueClassUid(VLArchiveLayout::arrayClass)));
        return uid;
    }

    template<class Map> quint64 mapUid(VLArchiveEncoder *encoder, const Map &map)
    {
        DepthGuard guard(this);
        const VLArchiveTree::Container dictionary = tree.newDictionary();
        const quint64 uid = appendDictionary(dictionary);
        const VLArchiveTree::Container keys = tree.newArray();
        const VLArchiveTree::Container values = tree.newArray();
        tree.set(dictionary, VLArchiveLayout::keysListKey, VLArchiveTree::array(keys));
        tree.set(dictionary, VLArchiveLayout::objectsListKey, VLArchiveTree::array(values));
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const quint64 valueRef = valueUid(encoder, it.value());
            if (valueRef == 0)
                VLArchiveException::raiseInvalidOperation(QStringLiteral("a dictionary cannot hold null"));
            tree.append(keys, VLArchiveTree::uid(stringUid(it.key())));
            tree.append(values, VLArchiveTree::uid(valueRef));
        }
        tree.set(
            dictionary, VLArchiveLayout::classKey, VLArchiveTree::uid(valueClassUid(VLArchiveLayout::dictionaryClass)));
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
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return append(tree.data(bytes));
        }
        case QMetaType::Bool:
            return append(VLArchiveTree::boolean(value.toBool()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return append(VLArchiveTree::integer(quint64(value.toLongLong())));
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong number = value.toULongLong();
            if (number > qulonglong(std::numeric_limits<qint64>::max()))
                VLArchiveException::raiseInvalidOperation(QStringLiteral("integer too large to archive"));
            return append(VLArchiveTree::integer(number));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return append(VLArchiveTree::real(value.toDouble()));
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
    VLArchiveTree &tree = d->tree;
    d->root = tree.newDictionary();
    tree.set(d->root, VLArchiveLayout::versionKey, VLArchiveTree::integer(archiveVersion));
    tree.set(d->root, VLArchiveLayout::archiverKey, d->utf8String(archiverName));
    d->top = tree.newDictionary();
    tree.set(d->root, VLArchiveLayout::topKey, VLArchiveTree::dictionary(d->top));
    d->objects = tree.newArray();
    tree.set(d->root, VLArchiveLayout::objectsKey, VLArchiveTree::array(d->objects));
    d->append(tree.string(VLArchiveLayout::nullObject));
    d->contexts.push_back(d->top);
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
    d->setValue(key, VLArchiveTree::uid(uid));
}

void VLArchiveEncoder::encodeConditionalObject(const QString &key, const VLCodingPtr &object)
{
    d->checkOpen();
    const quint32 position = d->setValue(key, VLArchiveTree::uid(0));
    if (!object)
        return;
    d->retained.push_back(object);
    d->conditionalByPosition.insert(conditionalPositionKey(d->current(), position), d->conditionals.size());
    d->conditionals.push_back({ d->current(), position, object.get(), true });
}

void VLArchiveEncoder::encodeObjectList(const QString &key, const std::vector<VLCodingPtr> &objects)
{
    QVariantList list;
    list.reserve(qsizetype(objects.size()));
    for (const VLCodingPtr &object : objects) {
        if (!object)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("a list of objects cannot hold null"));
        list.append(VLCoding::toVariant(object));
    }
    encodeVariant(key, list);
}

void VLArchiveEncoder::encodeBool(const QString &key, bool value)
{
    d->setValue(key, VLArchiveTree::boolean(value));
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
    d->setValue(key, VLArchiveTree::integer(quint64(value)));
}

void VLArchiveEncoder::encodeInteger(const QString &key, qint64 value)
{
    encodeInt64(key, value);
}

void VLArchiveEncoder::encodeDouble(const QString &key, double value)
{
    d->setValue(key, VLArchiveTree::real(value));
}

void VLArchiveEncoder::encodeFloat(const QString &key, float value)
{
    d->setValue(key, VLArchiveTree::real(double(value)));
}

void VLArchiveEncoder::encodeString(const QString &key, const QString &value)
{
    d->checkOpen();
    const quint64 uid = value.isNull() ? 0 : d->stringUid(value);
    d->setValue(key, VLArchiveTree::uid(uid));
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
    d->setValue(key, VLArchiveTree::uid(uid));
}

void VLArchiveEncoder::encodeVariant(const QString &key, const QVariant &value)
{
    d->checkOpen();
    const quint64 uid = d->valueUid(this, value);
    d->setValue(key, VLArchiveTree::uid(uid));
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
    for (const ConditionalReference &reference : d->conditionals) {
        const auto it = d->objectUids.constFind(reference.object);
        if (reference.live && it != d->objectUids.cend())
            d->tree.replaceAt(reference.container, reference.position, VLArchiveTree::uid(*it));
    }
    d->data = d->tree.write(d->root);
    if (d->data.isEmpty())
        VLArchiveException::raiseInvalidOperation(QStringLiteral("the archive could not be written"));
    d->finished = true;
    d->conditionals.clear();
    d->conditionalByPosition.clear();
    d->tree = VLArchiveTree();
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
    return d->tree.heldBytes();
}
