// Holds a property list tree in compact form and writes it as a binary
// property list ("bplist00").
//
// A keyed archive has millions of small nodes. As a libplist tree each node
// is a separate allocation of about a hundred bytes and appending to the large
// "$objects" array reallocates it again and again; a plan of a thousand tasks
// took seconds and thirty times its archive in memory. Here a node is a
// 16-byte entry in its container's vector (strings and data sit in pools),
// and the writer makes the layout of the usual writers, in linear
// time: objects numbered depth first from the root (dictionaries key, value,
// key, value), each key and number written once at its first use and
// shared, each text of the pool once (the archiver pools a text once), each
// container written once, references and offsets as narrow as the counts
// allow.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>

#include <deque>
#include <vector>

class VLBinaryPlistWriter
{
public:
    enum class Kind : quint8 { Boolean, Integer, Real, Uid, String, Data, Dictionary, Array };
    // A scalar (its bits or its pool index) or a container (its index).
    struct Value {
        quint64 payload = 0;
        Kind kind = Kind::Boolean;
    };
    using Container = quint32;

    VLBinaryPlistWriter() = default;

    static Value boolean(bool flag) { return { flag ? 1u : 0u, Kind::Boolean }; }
    // Written as signed: negative values take eight bytes.
    static Value integer(quint64 bits) { return { bits, Kind::Integer }; }
    static Value real(double number);
    static Value uid(quint64 index) { return { index, Kind::Uid }; }
    Value string(const QByteArray &utf8);
    Value data(const QByteArray &bytes);
    Container newDictionary() { return newContainer(true); }
    Container newArray() { return newContainer(false); }
    static Value dictionary(Container container) { return { container, Kind::Dictionary }; }
    static Value array(Container container) { return { container, Kind::Array }; }

    // Sets `key` (stored form) in a dictionary, in place when it is there
    // already (then `replaced` is set, when given); answers the entry's position.
    quint32 set(Container dictionary, const QByteArray &key, Value value, bool *replaced = nullptr);
    void append(Container array, Value value);
    // Room for `entries` values without growing.
    void reserve(Container container, quint32 entries);
    // Replaces the value at a position that set() or append() answered.
    void replaceAt(Container container, quint32 position, Value value);

    // The binary property list of the tree under `root`, a container.
    QByteArray write(Container root) const;

    // Bytes the tree holds now (entries, containers, pools), for tests and
    // measurements; about what a save needs before writing.
    quint64 heldBytes() const;

private:
    struct Entry {
        quint32 key = 0; // index into m_keys; unused in arrays
        Kind kind = Kind::Boolean;
        quint64 payload = 0;
    };
    struct ContainerData {
        std::vector<Entry> entries;
        bool isDictionary = false;
    };
    friend class VLBinaryPlistFlattener;

    Container newContainer(bool isDictionary);
    quint32 keyIndex(const QByteArray &key);

    // A deque: containers by the million are neither moved nor copied as it grows.
    std::deque<ContainerData> m_containers;
    std::vector<QByteArray> m_keys;
    std::vector<QByteArray> m_strings;
    std::vector<QByteArray> m_data;
    QHash<QByteArray, quint32> m_keyLookup;
};
