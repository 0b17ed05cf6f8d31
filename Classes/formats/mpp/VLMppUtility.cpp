#include "VLMppUtility.h"

#include "VLCommons.h"
#include "VLEntry.h"
#include "VLLocalizedString.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLRtfPlainText.h"

#include "VLOleFile.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <cstring>

int getByte(const uchar *buffer, int offset)
{
    return buffer[offset];
}

int getShort(const uchar *buffer, int offset)
{
    return qFromLittleEndian<quint16>(buffer + offset);
}

qint32 getInt(const uchar *buffer, int offset)
{
    return qFromLittleEndian<qint32>(buffer + offset);
}

qint32 getComplementedInt(const uchar *buffer, int offset)
{
    return ~getInt(buffer, offset);
}

qint64 getLong6(const uchar *buffer, int offset)
{
    qint64 value = 0;
    for (int i = 5; i >= 0; --i)
        value = (value << 8) | buffer[offset + i];
    return value;
}

qint64 getLong(const uchar *buffer, int offset)
{
    return qFromLittleEndian<qint64>(buffer + offset);
}

double getDouble(const uchar *buffer, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(buffer + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int getTime(const uchar *buffer, int offset)
{
    return getShort(buffer, offset) / 10;
}

VLDateTime getDate(const uchar *buffer, int offset)
{
    const int day = getShort(buffer, offset);
    if (day == 0 || day == 0xFFFF)
        return nullDate;
    return qint64(day) * 1440 - VLMppDateOriginOffsetMinutes;
}

VLDateTime getDateTime(const uchar *buffer, int offset)
{
    const int day = getShort(buffer, offset + 2);
    if (day == 0 || day == 0xFFFF)
        return nullDate;
    const int timeWord = getShort(buffer, offset);
    const int minutes = timeWord == 0xFFFF ? 0 : timeWord / 10;
    return qint64(day) * 1440 + minutes - VLMppDateOriginOffsetMinutes;
}

VLDateTime getTimestamp(const uchar *buffer, int offset)
{
    const quint32 tenths = qFromLittleEndian<quint32>(buffer + offset);
    // 347155190..347155199 is 2049-12-31 23:59, the files' "no date".
    if (tenths < 10 || (tenths >= 347155190 && tenths <= 347155199))
        return nullDate;
    return qint64(tenths / 10) - VLMppDateOriginOffsetMinutes;
}

QString getGUIDString(const uchar *buffer, int offset)
{
    // Bytes in stored order; the first three groups are not byte-swapped.
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(buffer + offset), 16).toHex().toUpper();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-'
                               + hex.mid(20, 12));
}

QString getUnicodeString(const uchar *buffer, int offset, int n)
{
    if (n <= 0)
        return QString();
    const int units = (n + 1) / 2;
    QString text;
    text.reserve(units);
    for (int i = 0; i < units; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(buffer + offset + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

QString getString(const uchar *buffer, int first, int end)
{
    if (first >= end)
        return QString();
    int last = first;
    while (last < end && buffer[last] != 0)
        ++last;
    return QString::fromLatin1(reinterpret_cast<const char *>(buffer + first), last - first);
}

QByteArray getByteArray(const uchar *buffer, int offset, int n)
{
    return QByteArray(reinterpret_cast<const char *>(buffer + offset), qMax(n, 0));
}

bool oleStreamNameMatchesPattern(const QString &name, const char *pattern)
{
    const QByteArray patternBytes(pattern);
    for (int i = 0;; ++i) {
        if (i == patternBytes.size())
            return i == name.size();
        const char wanted = patternBytes.at(i);
        if (wanted == '*')
            return true;
        // A name that is a beginning of the pattern matches ("Props" for "Props9").
        if (i == name.size())
            return true;
        if (wanted == '.')
            continue;
        if (QChar::fromLatin1(wanted).toUpper() != name.at(i).toUpper())
            return false;
    }
}

int openOleStream(std::unique_ptr<VLOleStream> *stream, const VLOleFile *file, const char *path, const char *pattern,
                  const char *mode)
{
    Q_UNUSED(mode); // streams are only ever read
    stream->reset();
    QStringList names;
    if (!file->entryNames(QByteArray(path), &names)) {
        qWarning("Failed dir");
    } else if (names.isEmpty()) {
        qInfo("Empty directory");
    } else {
        for (const QString &name : names) {
            if (!oleStreamNameMatchesPattern(name, pattern))
                continue;
            *stream = file->openStream(QByteArray(path), name.toUtf8());
            return *stream ? 0 : -1;
        }
    }
    *stream = file->openStream(QByteArray(pattern), QByteArray());
    return *stream ? 0 : -1;
}

std::unique_ptr<QByteArray> getVarDataBlock(VLOleStream *stream, qint64 offset)
{
    if (!stream) {
        qWarning("getVarDataBlock: no stream");
        return nullptr;
    }
    const qint64 streamSize = stream->size();
    if (offset == 0 || offset >= streamSize || !stream->seek(offset))
        return nullptr;
    uchar header[8];
    if (!stream->readCopy(8, header))
        return nullptr;
    quint32 next = qFromLittleEndian<quint32>(header);
    const qint32 size = qFromLittleEndian<qint32>(header + 4);
    if (size <= 0 || size >= streamSize || (next == 0xFFFFFFFF && size > 28))
        return nullptr;

    auto value = std::make_unique<QByteArray>(size, '\0');
    uchar *data = reinterpret_cast<uchar *>(value->data());
    qint64 filled = 0;
    auto readPart = [&](qint64 wanted) {
        const qint64 n = qMin(wanted, qint64(size) - filled);
        if (n > 0 && !stream->readCopy(n, data + filled))
            return false;
        filled += qMax<qint64>(n, 0);
        return true;
    };
    if (next == 0xFFFFFFFF)
        return readPart(size) ? std::move(value) : nullptr;

    if (!readPart(28))
        return nullptr;
    // Every block after the first holds the offset of the next and 32 bytes;
    // the one that ends the chain holds the rest. Each block adds bytes until
    // the value is full, so a chain that loops cannot run on.
    quint32 link = next;
    while (link != 0xFFFFFFFF && filled < size) {
        if (stream->tell() != qint64(link) && !stream->seek(link))
            return nullptr;
        uchar linkBytes[4];
        if (!stream->readCopy(4, linkBytes))
            return nullptr;
        link = qFromLittleEndian<quint32>(linkBytes);
        if (!readPart(32))
            return nullptr;
    }
    if (!readPart(size))
        return nullptr;
    return value;
}

QString varDataGetUnicodeString(VLOleStream *stream, qint64 offset)
{
    const std::unique_ptr<QByteArray> value = getVarDataBlock(stream, offset);
    if (!value)
        return QString();
    // A QByteArray ends in a zero byte, so an odd size never reads past it.
    const QString text = getUnicodeString(reinterpret_cast<const uchar *>(value->constData()), 0, int(value->size()));
    return text.isNull() ? QStringLiteral("") : text;
}

std::unique_ptr<VLMppExtData> getExtData(VLOleStream *stream, qint64 offset)
{
    std::unique_ptr<QByteArray> value = getVarDataBlock(stream, offset);
    if (!value)
        return nullptr;
    auto extData = std::make_unique<VLMppExtData>();
    extData->size = quint32(value->size());
    extData->data = std::move(*value);
    const uchar *bytes = reinterpret_cast<const uchar *>(extData->data.constData());
    const qint64 total = extData->size;
    qint64 position = 0;
    while (position + 8 <= total) {
        const quint32 length = qFromLittleEndian<quint32>(bytes + position);
        const quint32 type = qFromLittleEndian<quint32>(bytes + position + 4);
        // An entry that claims more bytes than the value holds ends the walk.
        if (qint64(length) > total - position - 8)
            break;
        extData->entries.push_back({quint32(position + 8), type, length});
        position += qint64(length) + 8;
    }
    return extData;
}

QString plainTextOfRtfNotes(const QString &rtf)
{
    if (rtf.isEmpty())
        return {};
    for (const QChar c : rtf) {
        if (c.unicode() > 0x7F)
            return {};
    }
    return VLRtfPlainText::plainText(rtf.toLatin1()).value_or(QString());
}

double mppRatePerMinute(double storedRate, VLUnitFormat format)
{
    switch (format) {
    case VLUnitFormat::Minutes:
    case VLUnitFormat::Hours:
    case VLUnitFormat::Days:
    case VLUnitFormat::Weeks:
    case VLUnitFormat::Months:
    case VLUnitFormat::Years:
        return storedRate / 60.0;
    case VLUnitFormat::None:
    case VLUnitFormat::Undefined:
    case VLUnitFormat::NoTimeUnit:
        break;
    }
    return storedRate;
}

std::optional<VLCostAccrual> mppCostAccrual(qint64 code)
{
    switch (code) {
    case 1:
        return VLCostAccrual::Start;
    case 2:
        return VLCostAccrual::End;
    case 3:
        return VLCostAccrual::Prorated;
    default:
        return std::nullopt;
    }
}

void mppAddLoadNote(VLProject *project, const char *key, qint64 count)
{
    if (!project || count <= 0)
        return;
    VLPlanLoading(*project).addLoadNote(
        VLLocalizedString(VLSchedulingMessagesStringTable, QString::fromLatin1(key)).arg(count));
}
