// Writes a binary property list ("bplist00") object by object, as its writer
// produces them: each object goes into the output the moment it is known,
// containers after the objects they refer to, so nothing but the output
// and a number per object is held.
//
// A keyed archive of a large plan has over a million objects; building a
// tree of them first and flattening it afterwards took most of a save and
// eight times the archive in memory. Here objects go into blocks of a few
// megabytes (never copied as the output grows), containers with references
// four bytes wide while the count of objects is unknown; finish() copies
// them into the file with references narrowed to the width the count needs,
// giving each block back as it goes, so the file has the compact layout of
// the usual writers: each key text and each number written once and shared,
// references and offsets as narrow as the counts allow.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QStringView>

#include <memory>
#include <vector>

class VLBinaryPlistStream
{
public:
    // An object's number in the list.
    using Ref = quint32;

    VLBinaryPlistStream() = default;

    // Numbers are written once per kind and value and shared.
    Ref boolean(bool value);
    // Written as signed: negative values take eight bytes.
    Ref integer(quint64 bits);
    Ref real(double value);
    Ref uid(quint64 value);
    // Texts used as dictionary keys: written once per text and shared.
    Ref key(const QByteArray &utf8);
    // A new text object at each call (the archiver pools its texts).
    Ref string(QStringView text);
    Ref data(const QByteArray &bytes);
    // Containers of objects already written: a dictionary from `count`
    // key, value pairs laid out one after the other, an array from `count`
    // references `stride` apart.
    Ref dictionary(const Ref *pairs, quint32 count);
    Ref array(const Ref *references, quint32 count, quint32 stride = 1);

    // Points the value at `position` of a written dictionary to `value`.
    void replaceValue(Ref dictionary, quint32 position, Ref value);

    // The property list with `root` as its top object. The stream is empty
    // afterwards.
    QByteArray finish(Ref root);

    // Bytes the stream holds now (output so far and its tables).
    quint64 heldBytes() const;

private:
    static constexpr int wideReference = 4;

    // Room for `bytes` more at the end of the output; answers where they go.
    uchar *reserve(quint64 bytes);
    Ref begin();
    void end(const uchar *to);
    Ref number(int kind, quint64 payload);
    Ref text(const char *latin1, qsizetype length);
    Ref text(QStringView utf16);
    Ref container(int type, const Ref *references, quint32 count, quint32 stride, quint64 referenceCount);

    struct Block {
        std::unique_ptr<uchar[]> bytes;
        quint64 size = 0;
        quint64 used = 0;
    };
    uchar *objectStart(Ref object);

    std::vector<Block> m_blocks;
    quint64 m_written = 0; // bytes of the blocks
    // Where each object starts: its block in the high half, the place there in the low.
    std::vector<quint64> m_offsets;
    quint64 m_references = 0;
    static constexpr Ref unwrittenNumber = 0xffffffffu;
    QHash<quint64, Ref> m_numbers[4];
    std::vector<Ref> m_uidRefs;
    std::vector<Ref> m_smallIntegerRefs;
    QHash<QByteArray, Ref> m_keys;
};
