// Reads a binary property list ("bplist00") where it lies, without building a
// tree of its values: an object is found through the offset table when it is
// asked for and its bytes are read in place.
//
// A tree of every value costs a heap node per reference (tens of times the
// list's size for a keyed archive, whose objects refer to shared keys and
// values) and answers a key by comparing it with every key of its dictionary.
// Here the trailer and offset table are checked once, in constant memory, and
// every object is checked as it is read: its marker, its length and each
// reference it holds must lie inside the list, else VLArchiveException
// "VLKeyedUnarchiverBadFileFormat" is raised. Nothing recurses: containers
// answer the indexes of their elements, so a list that contains itself or
// shares its elements a million times costs nothing until a caller follows
// it, and callers bound what they follow.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

class VLBinaryPlistReader
{
public:
    // Lengths and positions stay within 32 bits for every reader of these
    // lists; archives of this program stay far below.
    static constexpr qsizetype maxDataSize = qsizetype(1) << 30;

    enum class Type : quint8 { Boolean, Integer, Real, Date, Data, AsciiString, Utf16String, Uid, Array, Dictionary };

    // An object as found: its kind, where its contents begin and how many
    // elements (bytes, UTF-16 units, references or key-value pairs) it has.
    struct Object {
        Type type = Type::Boolean;
        quint8 info = 0; // the low half of the marker
        quint64 start = 0;
        quint64 count = 0;
        quint64 index = 0;

        bool isString() const { return type == Type::AsciiString || type == Type::Utf16String; }
        bool isContainer() const { return type == Type::Array || type == Type::Dictionary; }
    };

    // Raises when the data is no binary property list or its trailer or
    // offset table do not fit it. The data must outlive the reader.
    explicit VLBinaryPlistReader(const QByteArray &data);

    quint64 objectCount() const { return m_objectCount; }
    quint64 rootIndex() const { return m_root; }

    // The object at `index` (below objectCount()), checked to lie inside the
    // object area.
    Object object(quint64 index) const;
    // Element `slot` of an array, or of a dictionary its keys (slots below
    // count) then its values (count to 2 * count); checked to be an index
    // below objectCount().
    quint64 reference(const Object &container, quint64 slot) const;

    // Values of scalars; each raises when the object is of another type.
    bool boolean(const Object &object) const;
    // Integers of one to eight bytes as the format stores them (eight bytes
    // signed); of sixteen bytes the low eight.
    qint64 integer(const Object &object) const;
    double real(const Object &object) const;
    // Seconds since 2001-01-01 00:00 UTC.
    double date(const Object &object) const;
    quint64 uid(const Object &object) const;
    QByteArray data(const Object &object) const;
    QString string(const Object &object) const;
    // The bytes of an ASCII string; the UTF-8 form of a UTF-16 one.
    QByteArray utf8(const Object &object) const;
    // The bytes of an ASCII string in place; empty for other types.
    QByteArrayView asciiBytes(const Object &object) const;

    [[noreturn]] static void raise(const QString &reason);

private:
    quint64 offsetOf(quint64 index) const;
    static quint64 readBigEndian(const uchar *p, int count);
    void require(const Object &object, Type type, const char *what) const;

    const uchar *m_bytes = nullptr;
    quint64 m_size = 0;
    quint64 m_objectCount = 0;
    quint64 m_root = 0;
    quint64 m_tableOffset = 0;
    int m_offsetSize = 0;
    int m_refSize = 0;
};
