// The byte forms of the binary property list ("bplist00") that both writers
// produce: object markers, numbers and UIDs.
#pragma once

#include <QtCore/QtGlobal>

namespace VLBinaryPlistEncoding
{

// Integers, UIDs and lengths come in 1, 2, 4 or 8 bytes.
inline int bytesFor(quint64 value)
{
    if (value <= 0xff)
        return 1;
    if (value <= 0xffff)
        return 2;
    if (value <= 0xffffffffULL)
        return 4;
    return 8;
}

// The exponent the markers give a 1-, 2-, 4- or 8-byte field.
inline int sizeExponent(int size)
{
    return size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
}

// References and offsets take as few bytes as their largest value needs.
inline int narrowestBytesFor(quint64 value)
{
    int count = 1;
    while (count < 8 && (value >> (8 * count)) != 0)
        ++count;
    return count;
}

// Writes `count` bytes of `value`, most significant first; answers the end.
inline uchar *putBigEndian(uchar *out, quint64 value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        *out++ = uchar((value >> (8 * i)) & 0xff);
    return out;
}

// The marker of an object of `type` (high nibble) and `length`; at most 10 bytes.
inline uchar *putMarker(uchar *out, int type, quint64 length)
{
    if (length < 15) {
        *out++ = uchar((type << 4) | int(length));
        return out;
    }
    *out++ = uchar((type << 4) | 0x0f);
    const int size = bytesFor(length);
    *out++ = uchar(0x10 | sizeExponent(size));
    return putBigEndian(out, length, size);
}

// Bytes the marker of `length` takes.
inline int markerBytes(quint64 length)
{
    return length < 15 ? 1 : 2 + bytesFor(length);
}

// The number objects; each answers its end and takes at most 9 bytes.
inline uchar *putBoolean(uchar *out, bool value)
{
    *out++ = uchar(value ? 0x09 : 0x08);
    return out;
}

inline uchar *putInteger(uchar *out, quint64 bits)
{
    // Negative values need all eight bytes: shorter integers read as unsigned.
    const int size = qint64(bits) < 0 ? 8 : bytesFor(bits);
    *out++ = uchar(0x10 | sizeExponent(size));
    return putBigEndian(out, bits, size);
}

inline uchar *putReal(uchar *out, quint64 bits)
{
    *out++ = uchar(0x23);
    return putBigEndian(out, bits, 8);
}

inline uchar *putUid(uchar *out, quint64 value)
{
    const int size = bytesFor(value);
    *out++ = uchar(0x80 | (size - 1));
    return putBigEndian(out, value, size);
}

} // namespace VLBinaryPlistEncoding
