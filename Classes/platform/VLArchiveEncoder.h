// Writes a keyed archive in the platform's public layout: a binary property
// list whose root holds "$archiver", "$version", "$top" (the top-level keys) and
// "$objects" (every archived object and value, index 0 being "$null"), objects
// referring to each other by UID.
//
// Keys encoded before any object go to "$top"; keys encoded while an object's
// encodeWithCoder() runs go into that object. An object encoded twice is written
// once and referred to twice. A conditional reference is kept only when the
// object is archived unconditionally somewhere in the same archive (before or
// after); otherwise it reads back as null. Numbers and booleans sit inline in
// their object; strings, data, dates, lists and dictionaries are objects of their
// own, in the classes the layout uses for them (NSArray, NSDictionary, NSDate).
//
// Objects go into the binary property list as they are encoded
// (VLBinaryPlistStream): the archive is never held as a tree.
// Subclasses (the project's archiver) add what their objects ask the coder for.
#pragma once

#include "VLCoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class VLArchiveEncoder
{
public:
    static inline const QString rootKey = QStringLiteral("root");
    static inline const QString archiverName = QStringLiteral("NSKeyedArchiver");
    static constexpr qint64 archiveVersion = 100000;
    static constexpr int defaultMaxDepth = 2000;

    VLArchiveEncoder();
    virtual ~VLArchiveEncoder();
    VLArchiveEncoder(const VLArchiveEncoder &) = delete;
    VLArchiveEncoder &operator=(const VLArchiveEncoder &) = delete;

    static QByteArray archivedDataWithRootObject(const VLCodingPtr &object);
    // A root value: a QVariantMap of plain values becomes a top-level NSDictionary.
    static QByteArray archivedDataWithRootObject(const QVariant &value);

    void encodeObject(const QString &key, const VLCodingPtr &object);
    void encodeConditionalObject(const QString &key, const VLCodingPtr &object);
    void encodeObjectList(const QString &key, const std::vector<VLCodingPtr> &objects);
    template<class Container> void encodeObjectList(const QString &key, const Container &objects)
    {
        encodeObjectList(key, std::vector<VLCodingPtr>(std::begin(objects), std::end(objects)));
    }

    void encodeBool(const QString &key, bool value);
    void encodeInt(const QString &key, int value);
    void encodeInt32(const QString &key, qint32 value);
    void encodeInt64(const QString &key, qint64 value);
    // The platform's word-sized integer, 64 bits here.
    void encodeInteger(const QString &key, qint64 value);
    void encodeDouble(const QString &key, double value);
    void encodeFloat(const QString &key, float value);

    // Null strings, data and invalid dates are written as null.
    void encodeString(const QString &key, const QString &value);
    void encodeStringList(const QString &key, const QStringList &value);
    void encodeData(const QString &key, const QByteArray &value);
    void encodeDate(const QString &key, const QDateTime &value);
    // Strings, byte arrays, numbers, booleans, dates, lists, string-keyed maps and
    // hashes, objects (VLCoding::toVariant) and null. Anything else raises an
    // invalid archive operation.
    void encodeVariant(const QString &key, const QVariant &value);

    // Objects of class `className` are written under the name `codedName`.
    void setClassName(const QString &codedName, const QString &className);

    void setMaxDepth(int depth);
    int maxDepth() const;

    // Resolves the conditional references and produces the archive; the encoder
    // takes no more keys afterwards.
    QByteArray finishEncoding();
    QByteArray encodedData() const;
    bool isFinished() const;
    // Bytes the archive being built holds (none once finished); what a save
    // needs besides the written archive.
    quint64 heldBytes() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
