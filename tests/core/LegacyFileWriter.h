// Writes legacy project files for the tests (the program only reads them).
//
// TaggedArchive lays out the older layout entry by entry: records refer to
// each other by handle until archive() places them, so a test can build any
// graph, damaged ones included, in either byte order. legacyTaggedFile()
// wraps an archive as a file: digest, magic, zlib stream and length trailer.
//
// taggedFromKeyed() turns a keyed archive (binary property list, as
// VLArchiveEncoder writes it) into the older layout, value by value: classes
// and keys get the former "WR" prefix, integers become 4 or 8 bytes, reals 8,
// booleans 1, strings, data, lists, dictionaries, numbers and dates records of
// the platform classes. So one plan gives files of both layouts.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <variant>

class TaggedArchive
{
public:
    // A handle of a record; 0 is no record (the null reference).
    using Record = int;

    explicit TaggedArchive(bool bigEndian)
        : m_bigEndian(bigEndian)
    {
    }

    struct Entry {
        QString key;
        // The data as stored, or the record referred to.
        std::variant<QByteArray, Record> value;
        // Bits 28 to 31 of the length word.
        quint32 topBits = 0;
    };
    using Entries = QList<Entry>;

    QByteArray int32(qint32 value) const;
    QByteArray int64(qint64 value) const;
    QByteArray float32(float value) const;
    QByteArray float64(double value) const;
    static QByteArray int8(qint8 value) { return QByteArray(1, char(value)); }

    qint32 stringIndex(const QString &text);
    // A class of the class table (added once per name).
    qint32 classIndex(const QString &name, qint32 version = 0);

    Record addRecord(const QString &className, const Entries &entries);
    // A record whose class index is the one given, in the table or not.
    Record addRecordWithClassIndex(qint32 classIndex, const Entries &entries);
    Record addString(const QString &text);
    Record addData(const QByteArray &bytes);
    Record addArray(const QList<Record> &elements);
    // Gives a record (reserved earlier, so that others could refer to it)
    // its class and entries.
    void replaceRecord(Record record, const QString &className, const Entries &entries);
    void setRoot(const Entries &entries) { m_root = entries; }

    // C, S, the root entries, the records, the class table, the string table.
    QByteArray archive() const;

private:
    QByteArray word(quint32 value) const;
    QByteArray entryList(const Entries &entries, const QList<quint32> &offsets) const;

    bool m_bigEndian;
    QStringList m_strings;
    // The index of each string: archives of a million keys are written too.
    QHash<QString, qint32> m_stringIndexes;
    QList<std::pair<qint32, qint32>> m_classes; // string index, version
    QList<std::pair<qint32, Entries>> m_records; // class index, entries
    Entries m_root;
};

// The file of an archive under a magic ("uRuR", "AkAZ", "RuRu" or "ZAkA");
// the trailer is written in the order the magic names.
QByteArray legacyTaggedFile(const QByteArray &archive, const QByteArray &magic);

// The keyed archive in the older layout, as a whole file under the magic.
QByteArray taggedFromKeyed(const QByteArray &keyedArchive, const QByteArray &magic);
// The same as the archive alone (before compression).
QByteArray taggedArchiveFromKeyed(const QByteArray &keyedArchive, bool bigEndian);

class VLProject;

// The project as a legacy keyed archive: its values under the root keys the
// legacy loader reads, then its calendars (as objects), resources, tasks,
// links and assignments. A key of `replaced` holds its value there instead
// (a null variant: the key is left out).
QByteArray legacyKeyedProject(const VLProject &project, const QVariantMap &replaced = {});
