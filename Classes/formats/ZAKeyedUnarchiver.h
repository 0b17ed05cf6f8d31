// The reader of the older of the two legacy VLP layouts: a tagged archive,
// compressed with zlib and protected by an MD5 digest, whose integers and
// reals are in the byte order its magic names.
//
//   file:    MD5 of bytes 20..n-1 | magic (4) | zlib stream | archive length (4)
//   archive: class table offset C (4) | string table offset S (4) |
//            root entry list | object records | class table | string table
//   entry:   key string index (4, -1 ends a list) | length (low 28 bits) | data
//   record:  class table index (4) | entry list
//
// It answers the keyed decoding interface of the native file's unarchiver, so
// that the model classes read themselves from either file with their one
// initWithCoder(). Stored class names and keys carry "WR" where ours carry
// "VL": class names are mapped before the lookup, and every key asked for is
// mapped with legacyKeyForKey() before it is looked up.
//
// Values have no types in this layout: the read decides. Integers are 1, 4 or
// 8 bytes (any other length reads 0), reals 4 or 8, an object is a 4-byte
// archive offset of its record (0: none). Strings and data are records of the
// platform's string and data classes holding their bytes under
// "__ZA plist types hack"; lists are records whose "NS.object.%d" entries
// refer to the elements; dictionaries pair "NS.key.%d" with "NS.object.%d";
// a number record holds "NS.intval", "NS.dblval" or "NS.boolval", a date
// record the seconds since 2001-01-01 under "NS.time".
//
// Every offset, length, index and count read is checked against the archive,
// whose announced size is capped by what the compressed body can hold. What
// the reading makes (tables, entry lists, values, objects, and a value each
// time it is handed out again) is counted against a budget that grows with
// the file's size and that no plan's file comes near; a file past it is
// refused with "ZAKeyedArchiver Budget Exception". Only
// the platform classes above and the classes of the archive class registry are
// made; a reference back to an object whose factory is still running is a
// cycle and refused. Damage ends in a VLArchiveException: the header, the
// digest and the compressed body raise "VLKeyedUnarchiverBadFileFormat",
// everything inside the archive "ZAKeyedArchiver Internal Exception".
#pragma once

#include "VLKeyedUnarchiver.h"

#include <QtCore/QByteArray>

#include <memory>

class VLProject;

class ZAKeyedUnarchiver : public VLKeyedUnarchiver
{
public:
    static inline const QString internalExceptionName = QStringLiteral("ZAKeyedArchiver Internal Exception");
    // The reading would cost more than a plan of the file's size ever needs;
    // its reason is the text the user is shown.
    static inline const QString beyondBudgetExceptionName = QStringLiteral("ZAKeyedArchiver Budget Exception");
    static constexpr qsizetype headerLength = 20;
    // Beyond this no plan's archive goes, whatever a trailer announces.
    static constexpr quint32 maxArchiveLength = 256u * 1024u * 1024u;

    // Opens the file's data (initForReadingWithData): the root entries are
    // current afterwards. Raises on a bad file.
    ZAKeyedUnarchiver(const QByteArray &data, VLProject *project);
    ~ZAKeyedUnarchiver() override;

    // Whether the data carries one of the layout's magics at offset 16.
    static bool hasMagic(const QByteArray &data);
    // The archive of the compressed body (stream and length trailer) in the
    // given byte order; null when it does not inflate to at most the
    // announced length.
    static QByteArray zlibDecompressed(const QByteArray &body, bool bigEndian);

    // The typed forms of the object reads.
    using VLArchiveDecoder::decodeObject;
    using VLArchiveDecoder::decodeObjectAfterwards;
    using VLArchiveDecoder::decodeObjectList;

    bool containsValueForKey(const QString &key) const override;
    bool decodeBool(const QString &key) override;
    int decodeInt(const QString &key) override;
    qint32 decodeInt32(const QString &key) override;
    qint64 decodeInt64(const QString &key) override;
    qint64 decodeInteger(const QString &key) override;
    double decodeDouble(const QString &key) override;
    float decodeFloat(const QString &key) override;
    QString decodeString(const QString &key) override;
    QStringList decodeStringList(const QString &key) override;
    QByteArray decodeData(const QString &key) override;
    QDateTime decodeDate(const QString &key) override;
    QVariant decodeVariant(const QString &key) override;
    VLCodingPtr decodeObject(const QString &key) override;
    void decodeObjectAfterwards(const QString &key, std::function<void(const VLCodingPtr &)> use) override;
    std::vector<VLCodingPtr> decodeObjectList(const QString &key) override;
    void finishDecoding() override;

    // The entry's bytes as stored; empty for a missing key.
    QByteArray decodeBytes(const QString &key) const;
    // The version the class table stores for the (mapped) class name; 0 for
    // a class not in it.
    qint32 versionForClassName(const QString &className) const;

    // Non-keyed values: the next "ZA__%d" entry of the current object.
    // A scalar of the type code ("c", "s", "i", "q", "f", "d" and their
    // unsigned forms, "B") as an integer or real in this machine's order;
    // the object code "@" as the referenced object. Other codes raise.
    QVariant decodeValueOfObjCType(char typeCode);
    QByteArray decodeDataObject();

    bool isBigEndian() const;

private:
    struct Private;
    std::unique_ptr<Private> z;
};
