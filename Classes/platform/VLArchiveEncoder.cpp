#include "VLArchiveEncoder.h"

#include "VLArchiveException.h"
#include "VLArchiveLayout.h"
#include "VLBinaryPlistWriter.h"

#include <QtCore/QHash>

#include <plist/plist.h>

#include <limits>

namespace
{

struct ConditionalReference {
    plist_t uidNode;
    const VLCoding *object;
    bool live;
};

} // namespace

struct VLArchiveEncoder::Private {
    plist_t root = nullptr;
    plist_t top = nullptr;
    plist_t objects = nullptr;
    quint64 objectCount = 0;

    QHash<const VLCoding *, quint64> objectUids;
    // Holds every archived object so that no address is reused while encoding.
    std::vector<VLCodingPtr> retained;
    QHash<QString, quint64> classUids;
    QHash<QString, quint64> stringUids;
    QHash<QString, QString> codedNames;
    std::vector<ConditionalReference> conditionals;
    QHash<plist_t, std::size_t> conditionalByNode;
    std::vector<plist_t> contexts;

    int depth = 0;
    int maxDepth = VLArchiveEncoder::defaultMaxDepth;
    bool finished = false;
    QByteArray data;

    ~Private() { plist_free(root); }

    plist_t current() const { return contexts.back(); }

    void checkOpen() const
    {
        if (finished)
            VLArchiveException::raiseInvalidOperation(QStringLiteral("encoding after finishEncoding"));
    }

    // Takes `node` over, also when it raises.
    void setValue(const QString &key, plist_t node)
    {
        if (finished) {
            plist_free(node);
            checkOpen();
        }
        const QByteArray storedKey = VLArchiveLayout::storedKey(key);
        // A key encoded again replaces its value; a conditional reference that
        // stood there must not be patched into the freed node afterwards.
        if (plist_t previous = plist_dict_get_item(current(), storedKey.constData())) {
            if (auto it = conditionalByNode.constFind(previous); it != conditionalByNode.cend()) {
                conditionals[*it].live = false;
                conditionalByNode.erase(it);
            }
        }
        plist_dict_set_item(current(), storedKey.constData(), node);
    }

    quint64 append(plist_t node)
    {
        plist_array_append_item(objects, node);
        return objectCount++;
    }

    quint64 stringUid(const QString &string)
    {
        if (auto it = stringUids.constFind(string); it != stringUids.cend())
            return *it;
        const quint64 uid = append(plist_new_string(string.toUtf8().constData()));
        stringUids.insert(string, uid);
        return uid;
    }

    quint64 classUid(const QString &className, const QStringList &hierarchy)
    {
        const QString name = codedNames.value(className, className);
        if (auto it = classUids.constFind(name); it != classUids.cend())
            return *it;
        plist_t classes = plist_new_array();
        plist_array_append_item(classes, plist_new_string(name.toUtf8().constData()));
        for (const QString &superclass : hierarchy) {
            if (superclass != className)
                plist_array_append_item(
                    classes, plist_new_string(codedNames.value(superclass, superclass).toUtf8().constData()));
        }
        plist_t description = plist_new_dict();
        plist_dict_set_item(description, VLArchiveLayout::classNameKey, plist_new_string(name.toUtf8().constData()));
        plist_dict_set_item(description, VLArchiveLayout::classesKey, classes);
        const quint64 uid = append(description);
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
        plist_t dictionary = plist_new_dict();
        const quint64 uid = append(dictionary);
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
        const quint64 classRef = classUid(object->archiveClassName(), object->archiveClassHierarchy());
        plist_dict_set_item(dictionary, VLArchiveLayout::classKey, plist_new_uid(classRef));
        return uid;
    }

    quint64 dateUid(const QDateTime &date)
    {
        if (!date.isValid())
            return 0;
        plist_t dictionary = plist_new_dict();
        const double seconds = double(date.toMSecsSinceEpoch() - VLArchiveLayout::referenceDateMSecs) / 1000.0;
        plist_dict_set_item(dictionary, VLArchiveLayout::timeKey, plist_new_real(seconds));
        plist_dict_set_item(
            dictionary, VLArchiveLayout::classKey, plist_new_uid(valueClassUid(VLArchiveLayout::dateClass)));
        return append(dictionary);
    }

    quint64 listUid(VLArchiveEncoder *encoder, const QVariantList &list)
    {
        DepthGuard guard(this);
        plist_t dictionary = plist_new_dict();
        const quint64 uid = append(dictionary);
        plist_t references = plist_new_array();
        plist_dict_set_item(dictionary, VLArchiveLayout::objectsListKey, references);
        for (const QVariant &element : list) {
            const quint64 elementUid = valueUid(encoder, element);
            if (elementUid == 0)
                VLArchiveException::raiseInvalidOperation(QStringLiteral("a list cannot hold null"));
            plist_array_append_item(references, plist_new_uid(elementUid));
        }
        plist_dict_set_item(
            dictionary, VLArchiveLayout::classKey, plist_new_uid(valueClassUid(VLArchiveLayout::arrayClass)));
        return uid;
    }

    template<class Map> quint64 mapUid(VLArchiveEncoder *encoder, const Map &map)
    {
        DepthGuard guard(this);
        plist_t dictionary = plist_new_dict();
        const quint64 uid = append(dictionary);
        plist_t keys = plist_new_array();
        plist_t values = plist_new_array();
        plist_dict_set_item(dictionary, VLArchiveLayout::keysListKey, keys);
        plist_dict_set_item(dictionary, VLArchiveLayout::objectsListKey, values);
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const quint64 valueRef = valueUid(encoder, it.value());
            if (valueRef == 0)
                VLArchiveException::raiseInvalidOperation(QStringLiteral("a dictionary cannot hold null"));
            plist_array_append_item(keys, plist_new_uid(stringUid(it.key())));
            plist_array_append_item(values, plist_new_uid(valueRef));
        }
        plist_dict_set_item(
            dictionary, VLArchiveLayout::classKey, plist_new_uid(valueClassUid(VLArchiveLayout::dictionaryClass)));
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
            return append(plist_new_data(bytes.constData(), quint64(bytes.size())));
        }
        case QMetaType::Bool:
            return append(plist_new_bool(value.toBool()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return append(plist_new_uint(quint64(value.toLongLong())));
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong number = value.toULongLong();
            if (number > qulonglong(std::numeric_limits<qint64>::max()))
                VLArchiveException::raiseInvalidOperation(QStringLiteral("integer too large to archive"));
            return append(plist_new_uint(number));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return append(plist_new_real(value.toDouble()));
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
    d->root = plist_new_dict();
    plist_dict_set_item(d->root, VLArchiveLayout::versionKey, plist_new_uint(archiveVersion));
    plist_dict_set_item(d->root, VLArchiveLayout::archiverKey, plist_new_string(archiverName.toUtf8().constData()));
    d->top = plist_new_dict();
    plist_dict_set_item(d->root, VLArchiveLayout::topKey, d->top);
    d->objects = plist_new_array();
    plist_dict_set_item(d->root, VLArchiveLayout::objectsKey, d->objects);
    d->append(plist_new_string(VLArchiveLayout::nullObject));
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
    d->setValue(key, plist_new_uid(d->objectUid(this, object)));
}

void VLArchiveEncoder::encodeConditionalObject(const QString &key, const VLCodingPtr &object)
{
    d->checkOpen();
    plist_t node = plist_new_uid(0);
    d->setValue(key, node);
    if (!object)
        return;
    d->retained.push_back(object);
    d->conditionalByNode.insert(node, d->conditionals.size());
    d->conditionals.push_back({ node, object.get(), true });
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
    d->setValue(key, plist_new_bool(value));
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
    d->setValue(key, plist_new_uint(quint64(value)));
}

void VLArchiveEncoder::encodeInteger(const QString &key, qint64 value)
{
    encodeInt64(key, value);
}

void VLArchiveEncoder::encodeDouble(const QString &key, double value)
{
    d->setValue(key, plist_new_real(value));
}

void VLArchiveEncoder::encodeFloat(const QString &key, float value)
{
    d->setValue(key, plist_new_real(double(value)));
}

void VLArchiveEncoder::encodeString(const QString &key, const QString &value)
{
    d->checkOpen();
    d->setValue(key, plist_new_uid(value.isNull() ? 0 : d->stringUid(value)));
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
    d->setValue(key, plist_new_uid(d->dateUid(value)));
}

void VLArchiveEncoder::encodeVariant(const QString &key, const QVariant &value)
{
    d->checkOpen();
    d->setValue(key, plist_new_uid(d->valueUid(this, value)));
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
            plist_set_uid_val(reference.uidNode, *it);
    }
    d->data = VLBinaryPlistWriter::write(d->root);
    if (d->data.isEmpty())
        VLArchiveException::raiseInvalidOperation(QStringLiteral("the archive could not be written"));
    d->finished = true;
    d->conditionals.clear();
    d->conditionalByNode.clear();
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
