#include "VLCollectionExtensions.h"

void VLCollectionDetail::throwOutOfRange(const char *operation, qint64 index)
{
    throw VLException(
        NSRangeException, QStringLiteral("in %1, index %2 is out of range").arg(QLatin1String(operation)).arg(index));
}

QString containsObject(const QVariantMap &dictionary, const QVariant &value)
{
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        if (it.value() == value)
            return it.key();
    }
    return QString();
}

// Qt's containers share their data until written; rebuilding each level
// keeps a copy from ever sharing storage with its source.
QVariant deepCopy(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return deepCopy(value.toList());
    case QMetaType::QVariantMap:
        return deepCopy(value.toMap());
    case QMetaType::QVariantHash: {
        QVariantHash copy;
        const QVariantHash source = value.toHash();
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            copy.insert(it.key(), deepCopy(it.value()));
        return copy;
    }
    default:
        return value;
    }
}

QVariantList deepCopy(const QVariantList &list)
{
    QVariantList copy;
    copy.reserve(list.size());
    for (const QVariant &element : list)
        copy.append(deepCopy(element));
    return copy;
}

QVariantMap deepCopy(const QVariantMap &dictionary)
{
    QVariantMap copy;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        copy.insert(it.key(), deepCopy(it.value()));
    return copy;
}
