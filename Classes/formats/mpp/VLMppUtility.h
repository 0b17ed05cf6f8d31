// Decoding of the little-endian values MPP streams hold, the stream opener by
// name pattern, and the chained var-data and extended-data blocks of MPP8.
// The value decoders read at a byte offset of a buffer and do not check its
// length: callers (the typed getters of the stream block classes) make sure
// the bytes lie inside the buffer.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class VLOleFile;
class VLOleStream;
enum class VLUnitFormat : qint32;
enum class VLCostAccrual : qint32;

// MPP day numbers count from 1983-12-31; our dates from 2000-01-01.
inline constexpr qint64 VLMppDateOriginOffsetMinutes = 8416800;

// A resource rate as its file stores it, per minute as the resource keeps
// it: the rates per time unit (minute, hour, day, week, month, year) are
// stored per hour; the plain rate of material and cost resources, and any
// other format, stays as stored.
double mppRatePerMinute(double storedRate, VLUnitFormat format);

// The files' cost accrual codes (1 start, 2 end, 3 prorated); nothing for
// another value.
std::optional<VLCostAccrual> mppCostAccrual(qint64 code);

int getByte(const uchar *buffer, int offset);
// Unsigned: 0 to 65535.
int getShort(const uchar *buffer, int offset);
qint32 getInt(const uchar *buffer, int offset);
qint32 getComplementedInt(const uchar *buffer, int offset);
qint64 getLong6(const uchar *buffer, int offset);
qint64 getLong(const uchar *buffer, int offset);
double getDouble(const uchar *buffer, int offset);
// Tenths of minutes → whole minutes.
int getTime(const uchar *buffer, int offset);
VLDateTime getDate(const uchar *buffer, int offset);
VLDateTime getDateTime(const uchar *buffer, int offset);
VLDateTime getTimestamp(const uchar *buffer, int offset);
QString getGUIDString(const uchar *buffer, int offset);
// UTF-16LE units whose first byte lies within `n` bytes, up to the first zero unit.
QString getUnicodeString(const uchar *buffer, int offset, int n);
// One character per byte (Latin-1) from `first` to `end` - 1, up to the first zero byte.
QString getString(const uchar *buffer, int first, int end);
QByteArray getByteArray(const uchar *buffer, int offset, int n);

// Opens the stream of the storage at `path` whose name matches `pattern`
// ('.' any one character, '*' the rest, letters compared in upper case; a
// name that is a beginning of the pattern matches too). 0 on success.
int openOleStream(std::unique_ptr<VLOleStream> *stream, const VLOleFile *file, const char *path, const char *pattern,
                  const char *mode);
// Whether `name` matches `pattern` as openOleStream compares them.
bool oleStreamNameMatchesPattern(const QString &name, const char *pattern);

// One var-data value of an MPP8 stream, following its chain of blocks;
// null for a malformed header or chain.
std::unique_ptr<QByteArray> getVarDataBlock(VLOleStream *stream, qint64 offset);
// The UTF-16 text of that value; a null text when there is no value.
QString varDataGetUnicodeString(VLOleStream *stream, qint64 offset);

struct VLMppExtDataEntry {
    quint32 offset; // of the entry's value within data
    quint32 type;
    quint32 size;
};

struct VLMppExtData {
    quint32 size = 0;
    QByteArray data;
    std::vector<VLMppExtDataEntry> entries;
};

// The var-data value at `offset` split into its typed entries; null when
// there is no value.
std::unique_ptr<VLMppExtData> getExtData(VLOleStream *stream, qint64 offset);

// The plain text of notes the file stores as RTF in a text value: the text's
// ASCII bytes read as RTF. Null for notes that are not pure ASCII or not RTF.
QString plainTextOfRtfNotes(const QString &rtf);

class VLProject;
// Tells the user, through the project's load notes, that `count` records of
// the file were not placed as they stand: `key` names the message of the
// scheduling messages table, whose %1 takes the count. Nothing for a count
// of zero.
void mppAddLoadNote(VLProject *project, const char *key, qint64 count);
