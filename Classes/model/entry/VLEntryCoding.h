// Archive forms shared by the records of tasks, resources and assignments:
// per-view styles and row heights as nested dictionaries, the repairs of
// numbers read from a damaged file, the widths of numbers by record version,
// and the tables through which runs of fields are written and read.
#pragma once

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLEntry.h"

#include <QtCore/QVariant>

#include <cmath>
#include <cstddef>
#include <memory>
#include <type_traits>

class QImage;
class VLTimephasedData;
class VLTimephasedDataParent;

// The keys under which one kind of entry archives its styles and row heights
// (VLEntry::encodeStyles). Only tasks archive bar and box styles: a null key
// leaves them out of the archive.
struct VLEntryStyleArchiveKeys {
    QString customStyles;
    QString cellStyles;
    QString barStyles;
    QString boxStyles;
    QString rowHeights;
    QString customRowHeights;
};

// The picture of an archived record: none without data (most records have
// none, and looking for a reader of empty data costs a plug-in scan).
QImage archivedImage(const QByteArray &data);

// NaN and infinities read as 0.
double finiteOrZero(double value);
// The same, and negative amounts read as 0 too.
double nonNegativeOrZero(double value);
// Durations: negative ones, and ones longer than a plan holds
// (VLMaximumMinutes), read as none.
qint64 durationOrNone(qint64 value);
// Delays either way up to the longest duration; longer ones read as none.
qint64 delayOrNone(qint64 value);
// Work: negative amounts, and more than a plan holds (VLMaximumWork), read as
// none; for work in whole minutes as for fractions.
double workOrNone(double value);
qint64 workOrNone(qint64 value);

// A date that reading a record computes with: none, or one of the supported
// dates (isSupportedDate). Any other raises: the record is damaged, as is an
// archived date the decoder finds beyond its range.
VLDateTime supportedDate(VLDateTime date, const QString &key);

// The UID an entry's record stores under key when it is one a plan can hold
// (not negative): the project's counter (noteLoaded) moves past it. A record
// without one, or without a project, takes the next UID (next) or 0. A UID
// that two records of one file share is the project's to renumber once all
// are read.
template<class Project, class Next, class NoteLoaded>
qint64 decodeStoredUid(VLArchiveDecoder &coder, const QString &key, Project *project, Next next, NoteLoaded noteLoaded)
{
    if (!project)
        return 0;
    if (coder.containsValueForKey(key)) {
        const qint64 stored = coder.decodeInteger(key);
        if (stored >= 0) {
            noteLoaded(*project, quint64(stored));
            return stored;
        }
    }
    return qint64(next(*project));
}

// An entry's eleven baselines under key, as VLBaseline::encodeBaselineList
// writes them. Baselines the entry has not made yet hold their initial values:
// an entry with none made, or with only such ones, writes nothing and makes
// none (saving a plan does not give every row eleven baselines).
void encodeEntryBaselines(VLArchiveEncoder &coder, const QString &key, const VLEntry &owner);

// How a record stores its counts, durations and amounts. From save version 33
// on they are 64-bit integers and doubles; the records of version 32 and below
// hold 32-bit integers and floats under the same keys. Dates are 64-bit
// integers in every version.
enum class VLArchiveWidth { Full, Narrow };

qint64 decodeCount(VLArchiveDecoder &coder, const QString &key, VLArchiveWidth width);
double decodeAmount(VLArchiveDecoder &coder, const QString &key, VLArchiveWidth width);

// A field of an entry's record under its key, with the repair that reading
// applies to the stored value (none: the value as stored). A count or
// duration is a qint64 field, an amount a double, a flag a bool, a text a
// QString.
//
// A run of fields that the record writes one after another, and that every
// version of the record keeps under the same keys, is a table of these:
// writing and reading (of any version) go through the table in its order.
template<class Owner, class Value> struct VLArchiveField {
    const QString *key;
    Value Owner::*field;
    Value (*repair)(Value) = nullptr;
};

// A date field: 64-bit in every record version, read as stored.
template<class Owner> struct VLArchiveDateField {
    const QString *key;
    VLDateTime Owner::*field;
};

// Writing leaves out a field that holds what its absent key reads as (false,
// no text, a zero of either kind): decodeFields reads the same value either
// way, and most fields of most rows hold it. No key of these tables is asked
// whether it is there in the records written now.
template<class Owner, class Value, std::size_t N>
void encodeFields(VLArchiveEncoder &coder, const Owner &owner, const VLArchiveField<Owner, Value> (&fields)[N])
{
    for (const auto &field : fields) {
        const Value &value = owner.*field.field;
        if constexpr (std::is_same_v<Value, bool>) {
            if (value)
                coder.encodeBool(*field.key, value);
        } else if constexpr (std::is_same_v<Value, QString>) {
            if (!value.isNull())
                coder.encodeString(*field.key, value);
        } else if constexpr (std::is_same_v<Value, double>) {
            if (value != 0.0 || std::signbit(value))
                coder.encodeDouble(*field.key, value);
        } else {
            if (value != 0)
                coder.encodeInteger(*field.key, value);
        }
    }
}

template<class Owner, std::size_t N>
void encodeFields(VLArchiveEncoder &coder, const Owner &owner, const VLArchiveDateField<Owner> (&fields)[N])
{
    for (const auto &field : fields) {
        if (owner.*field.field != 0)
            coder.encodeInt64(*field.key, owner.*field.field);
    }
}

template<class Owner, class Value, std::size_t N>
void decodeFields(
    VLArchiveDecoder &coder, Owner &owner, const VLArchiveField<Owner, Value> (&fields)[N], VLArchiveWidth width)
{
    for (const auto &field : fields) {
        Value value;
        if constexpr (std::is_same_v<Value, bool>)
            value = coder.decodeBool(*field.key);
        else if constexpr (std::is_same_v<Value, QString>)
            value = coder.decodeString(*field.key);
        else if constexpr (std::is_same_v<Value, double>)
            value = decodeAmount(coder, *field.key, width);
        else
            value = decodeCount(coder, *field.key, width);
        owner.*field.field = field.repair ? field.repair(value) : value;
    }
}

template<class Owner, std::size_t N>
void decodeFields(VLArchiveDecoder &coder, Owner &owner, const VLArchiveDateField<Owner> (&fields)[N], VLArchiveWidth)
{
    for (const auto &field : fields)
        owner.*field.field = coder.decodeInt64(*field.key);
}

// Raises unless every date of the run is none or a supported date.
template<class Owner, std::size_t N>
void requireSupportedDates(const Owner &owner, const VLArchiveDateField<Owner> (&fields)[N])
{
    for (const auto &field : fields)
        supportedDate(owner.*field.field, *field.key);
}

// The distribution a record holds under the key, made the parent's; a new
// empty one of the parent when the record holds none.
std::shared_ptr<VLTimephasedData> decodeTimephasedData(
    VLArchiveDecoder &coder, const QString &key, VLTimephasedDataParent *parent);

// The end of moving a template's entry to the new project start, once its
// start and finish are set from the moved actual start: an actual finish
// becomes the new finish, the distribution moves with the start, and start,
// finish, complete-through and resume are then the distribution's.
struct VLMovedEntryDates {
    VLDateTime &start;
    VLDateTime &finish;
    VLDateTime &actualFinish;
    VLDateTime &completeThrough;
    VLDateTime &resume;
};
void moveTimephasedDataWithStart(VLTimephasedData &data, const VLMovedEntryDates &dates);
