#include "VLBinaryPlistWriter.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// Integers and UIDs come in 1, 2, 4 or 8 bytes.
int bytesFor(quint64 value)
{
    if (value <= 0xff)
        return 1;
    if (value <= 0xffff)
        return 2;
    if (value <= 0xffffffffULL)
        return 4;
    return 8;
}

// References and offsets take as few bytes as their largest value needs.
int narrowestBytesFor(quint64 value)
{
    int count = 1;
    while (count < 8 && (value >> (8 * count)) != 0)
        ++count;
    return count;
}

void appendBigEndian(QByteArray &out, quint64 value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

void appendMarker(QByteArray &out, int type, quint64 length)
{
    if (length < 15) {
        out.append(char((type << 4) | int(length)));
        return;
    }
    out.append(char((type << 4) | 0x0f));
    const int size = bytesFor(length);
    out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
    appendBigEndian(out, length, size);
}

void appendInteger(QByteArray &out, qint64 value)
{
    // Negative values need all eight bytes: shorter integers read as unsigned.
    const int size = value < 0 ? 8 : bytesFor(quint64(value));
    out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
    appendBigEndian(out, quint64(value), size);
}

void appendReal(QByteArray &out, int marker, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out.append(char(marker));
    appendBigEndian(out, bits, 8);
}

QByteArray encodedString(const char *utf8, qsizetype length)
{
    QByteArray out;
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = uchar(utf8[i]) < 0x80;
    if (ascii) {
        appendMarker(out, 0x5, quint64(length));
        out.append(utf8, length);
        return out;
    }
    const QString text = QString::fromUtf8(utf8, length);
    appendMarker(out, 0x6, quint64(text.size()));
    for (QChar unit : text)
        appendBigEndian(out, unit.unicode(), 2);
    return out;
}

class Flattener
{
public:
    struct Object {
        QByteArray scalar; // the complete encoding of a scalar
        int containerType = 0; // 0xa or 0xd for containers
        std::vector<quint64> references; // keys then values for dictionaries
    };

    bool add(plist_t node, quint64 &index)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_ARRAY: {
            index = newContainer(0xa);
            std::vector<quint64> references;
            bool ok = true;
            plist_array_iter iterator = nullptr;
            plist_array_new_iter(node, &iterator);
            for (plist_t item = nullptr; ok;) {
                plist_array_next_item(node, iterator, &item);
                if (!item)
                    break;
                quint64 child = 0;
                ok = add(item, child);
                references.push_back(child);
            }
            std::free(iterator);
            m_objects[index].references = std::move(references);
            return ok;
        }
        case PLIST_DICT: {
            index = newContainer(0xd);
            std::vector<quint64> keys;
            std::vector<quint64> values;
            bool ok = true;
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            while (ok) {
                char *key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iterator, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                keys.push_back(addScalar(encodedString(key, qsizetype(std::strlen(key)))));
                std::free(key);
                quint64 child = 0;
                ok = add(item, child);
                values.push_back(child);
            }
            std::free(iterator);
            keys.insert(keys.end(), values.begin(), values.end());
            m_objects[index].references = std::move(keys);
            return ok;
        }
        default: {
            QByteArray scalar;
            if (!encodeScalar(node, scalar))
                return false;
            index = addScalar(scalar);
            return true;
        }
        }
    }

    const std::vector<Object> &objects() const { return m_objects; }

private:
    static bool encodeScalar(plist_t node, QByteArray &out)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            out.append(char(flag ? 0x09 : 0x08));
            return true;
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            appendInteger(out, qint64(value));
            return true;
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            appendReal(out, 0x23, value);
            return true;
        }
        case PLIST_DATE: {
            int32_t seconds = 0;
            int32_t microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            appendReal(out, 0x33, double(seconds) + double(microseconds) / 1.0e6);
            return true;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            uint64_t length = 0;
            const char *text = plist_get_string_ptr(node, &length);
            out = encodedString(text ? text : "", qsizetype(length));
            return true;
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(node, &length);
            appendMarker(out, 0x4, length);
            if (length)
                out.append(bytes, qsizetype(length));
            return true;
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            const int size = bytesFor(value);
            out.append(char(0x80 | (size - 1)));
            appendBigEndian(out, value, size);
            return true;
        }
        default:
            return false;
        }
    }

    quint64 newContainer(int type)
    {
        m_objects.push_back(Object { QByteArray(), type, {} });
        return m_objects.size() - 1;
    }

    quint64 addScalar(const QByteArray &scalar)
    {
        if (auto it = m_scalars.constFind(scalar); it != m_scalars.cend())
            return *it;
        m_objects.push_back(Object { scalar, 0, {} });
        const quint64 index = m_objects.size() - 1;
        m_scalars.insert(scalar, index);
        return index;
    }

    std::vector<Object> m_objects;
    QHash<QByteArray, quint64> m_scalars;
};

} // namespace

QByteArray VLBinaryPlistWriter::write(void *root)
{
    if (!root)
        return QByteArray();
    Flattener flattener;
    quint64 rootIndex = 0;
    if (!flattener.add(static_cast<plist_t>(root), rootIndex))
        return QByteArray();
    const auto &objects = flattener.objects();
    const int refSize = narrowestBytesFor(objects.size() - 1);

    QByteArray out("bplist00");
    std::vector<quint64> offsets;
    offsets.reserve(objects.size());
    for (const auto &object : objects) {
        offsets.push_back(quint64(out.size()));
        if (!object.containerType) {
            out.append(object.scalar);
            continue;
        }
        const quint64 count = object.containerType == 0xd ? object.references.size() / 2 : object.references.size();
        appendMarker(out, object.containerType, count);
        for (quint64 reference : object.references)
            appendBigEndian(out, reference, refSize);
    }
    const quint64 tableOffset = quint64(out.size());
    const int offsetSize = narrowestBytesFor(tableOffset);
    for (quint64 offset : offsets)
        appendBigEndian(out, offset, offsetSize);
    out.append(QByteArray(6, '\0'));
    out.append(char(offsetSize));
    out.append(char(refSize));
    appendBigEndian(out, objects.size(), 8);
    appendBigEndian(out, rootIndex, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
}
