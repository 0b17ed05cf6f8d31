#include "LegacyFileWriter.h"

#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLLink.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QtEndian>

#include <plist/plist.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

QByteArray TaggedArchive::word(quint32 value) const
{
    QByteArray bytes(4, '\0');
    if (m_bigEndian)
        qToBigEndian(value, bytes.data());
    else
        qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray TaggedArchive::int32(qint32 value) const
{
    return word(quint32(value));
}

QByteArray TaggedArchive::int64(qint64 value) const
{
    QByteArray bytes(8, '\0');
    if (m_bigEndian)
        qToBigEndian(quint64(value), bytes.data());
    else
        qToLittleEndian(quint64(value), bytes.data());
    return bytes;
}

QByteArray TaggedArchive::float32(float value) const
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    return word(bits);
}

QByteArray TaggedArchive::float64(double value) const
{
    qint64 bits;
    std::memcpy(&bits, &value, 8);
    return int64(bits);
}

qint32 TaggedArchive::stringIndex(const QString &text)
{
    if (const auto found = m_stringIndexes.constFind(text); found != m_stringIndexes.cend())
        return *found;
    m_strings.append(text);
    m_stringIndexes.insert(text, qint32(m_strings.size() - 1));
    return qint32(m_strings.size() - 1);
}

qint32 TaggedArchive::classIndex(const QString &name, qint32 version)
{
    const qint32 string = stringIndex(name);
    for (qsizetype i = 0; i < m_classes.size(); ++i) {
        if (m_classes.at(i).first == string)
            return qint32(i);
    }
    m_classes.append({ string, version });
    return qint32(m_classes.size() - 1);
}

TaggedArchive::Record TaggedArchive::addRecord(const QString &className, const Entries &entries)
{
    return addRecordWithClassIndex(classIndex(className), entries);
}

TaggedArchive::Record TaggedArchive::addRecordWithClassIndex(qint32 classIndex, const Entries &entries)
{
    for (const Entry &entry : entries)
        stringIndex(entry.key);
    m_records.append({ classIndex, entries });
    return Record(m_records.size());
}

TaggedArchive::Record TaggedArchive::addString(const QString &text)
{
    return addRecord(QStringLiteral("NSString"), { { QStringLiteral("__ZA plist types hack"), text.toUtf8() } });
}

TaggedArchive::Record TaggedArchive::addData(const QByteArray &bytes)
{
    return addRecord(QStringLiteral("NSData"), { { QStringLiteral("__ZA plist types hack"), bytes } });
}

TaggedArchive::Record TaggedArchive::addArray(const QList<Record> &elements)
{
    Entries entries;
    for (qsizetype i = 0; i < elements.size(); ++i)
        entries.append({ QStringLiteral("NS.object.%1").arg(i), elements.at(i) });
    return addRecord(QStringLiteral("NSMutableArray"), entries);
}

QByteArray TaggedArchive::entryList(const Entries &entries, const QList<quint32> &offsets) const
{
    QByteArray bytes;
    for (const Entry &entry : entries) {
        QByteArray data;
        if (const auto *record = std::get_if<Record>(&entry.value))
            data = word(*record == 0 ? 0 : offsets.at(*record - 1));
        else
            data = std::get<QByteArray>(entry.value);
        bytes += word(quint32(m_stringIndexes.value(entry.key, -1)));
        bytes += word(quint32(data.size()) | (entry.topBits << 28));
        bytes += data;
    }
    return bytes + word(quint32(-1));
}

QByteArray TaggedArchive::archive() const
{
    auto self = const_cast<TaggedArchive *>(this);
    for (const Entry &entry : m_root)
        self->stringIndex(entry.key);
    // Lengths do not depend on the offsets: lay out with zeros first.
    QList<quint32> offsets(m_records.size(), 0);
    quint32 position = 8 + quint32(entryList(m_root, offsets).size());
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        offsets[i] = position;
        position += 4 + quint32(entryList(m_records.at(i).second, offsets).size());
    }
    QByteArray body = entryList(m_root, offsets);
    for (const auto &[classIndex, entries] : m_records)
        body += int32(classIndex) + entryList(entries, offsets);
    QByteArray classTable;
    for (const auto &[name, version] : m_classes)
        classTable += int32(name) + int32(version);
    QByteArray strings;
    for (const QString &text : m_strings)
        strings += text.toUtf8() + '\0';
    const quint32 classOffset = 8 + quint32(body.size());
    const quint32 stringOffset = classOffset + quint32(classTable.size());
    return word(classOffset) + word(stringOffset) + body + classTable + strings;
}

QByteArray legacyTaggedFile(const QByteArray &archive, const QByteArray &magic)
{
    const bool bigEndian = magic == "RuRu" || magic == "ZAkA";
    uLongf length = compressBound(uLong(archive.size()));
    QByteArray stream(qsizetype(length), '\0');
    if (compress(reinterpret_cast<Bytef *>(stream.data()), &length,
            reinterpret_cast<const Bytef *>(archive.constData()), uLong(archive.size()))
        != Z_OK)
        throw std::runtime_error("compress failed");
    stream.resize(qsizetype(length));
    QByteArray trailer(4, '\0');
    if (bigEndian)
        qToBigEndian(quint32(archive.size()), trailer.data());
    else
        qToLittleEndian(quint32(archive.size()), trailer.data());
    const QByteArray body = stream + trailer;
    return QCryptographicHash::hash(body, QCryptographicHash::Md5) + magic + body;
}

// ---- From a keyed archive ----

namespace
{

QString legacyStringOf(plist_t node)
{
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    return text ? QString::fromUtf8(text, qsizetype(length)) : QString();
}

// The platform's collection and value classes by kind: A lists, D
// dictionaries, S strings, B data; 0 for any other class.
char16_t platformKind(const QString &className)
{
    static const QHash<QString, char16_t> kinds = { { QStringLiteral("NSArray"), u'A' },
        { QStringLiteral("NSMutableArray"), u'A' }, { QStringLiteral("NSSet"), u'A' },
        { QStringLiteral("NSMutableSet"), u'A' }, { QStringLiteral("NSOrderedSet"), u'A' },
        { QStringLiteral("NSDictionary"), u'D' }, { QStringLiteral("NSMutableDictionary"), u'D' },
        { QStringLiteral("NSString"), u'S' }, { QStringLiteral("NSMutableString"), u'S' },
        { QStringLiteral("NSData"), u'B' }, { QStringLiteral("NSMutableData"), u'B' } };
    return kinds.value(className, 0);
}

QString legacyClassName(const QString &name)
{
    return QString(name).replace(QLatin1String("VL"), QLatin1String("WR"));
}

struct KeyedToTagged {
    TaggedArchive &out;
    std::vector<plist_t> objects;
    QHash<quint64, TaggedArchive::Record> made;

    quint64 uidOf(plist_t node)
    {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return uid;
    }

    std::vector<plist_t> items(plist_t array)
    {
        std::vector<plist_t> result;
        for (uint32_t i = 0; array && i < plist_array_get_size(array); ++i)
            result.push_back(plist_array_get_item(array, i));
        return result;
    }

    // The record of object `uid` of the keyed archive; 0 for its null.
    TaggedArchive::Record record(quint64 uid)
    {
        if (uid == 0)
            return 0;
        if (auto found = made.constFind(uid); found != made.cend())
            return *found;
        plist_t node = objects.at(uid);
        TaggedArchive::Record result = 0;
        switch (plist_get_node_type(node)) {
        case PLIST_STRING:
            result = out.addString(legacyStringOf(node));
            break;
        case PLIST_DATA: {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(node, &length);
            result = out.addData(QByteArray(bytes, qsizetype(length)));
            break;
        }
        case PLIST_DICT:
            // Reserved first: the record may refer back to itself.
            result = out.addRecord(QStringLiteral("NSObject"), {});
            made.insert(uid, result);
            fillObject(result, node);
            return result;
        default:
            result = out.addRecord(QStringLiteral("NSNumber"), { number(node, true) });
            break;
        }
        made.insert(uid, result);
        return result;
    }

    // A number inside a number record, or a scalar value of an entry.
    TaggedArchive::Entry number(plist_t node, bool inRecord)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            return { inRecord ? QStringLiteral("NS.boolval") : QString(), TaggedArchive::int8(qint8(flag)) };
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return { inRecord ? QStringLiteral("NS.dblval") : QString(), out.float64(value) };
        }
        default: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            const auto signedValue = qint64(value);
            const bool narrow = signedValue >= std::numeric_limits<qint32>::min()
                && signedValue <= std::numeric_limits<qint32>::max();
            return { inRecord ? QStringLiteral("NS.intval") : QString(),
                narrow ? out.int32(qint32(signedValue)) : out.int64(signedValue) };
        }
        }
    }

    TaggedArchive::Entries entries(plist_t dictionary)
    {
        TaggedArchive::Entries result;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(dictionary, &iterator);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(dictionary, iterator, &key, &value);
            if (!key)
                break;
            QString name = QString::fromUtf8(key);
            std::free(key);
            if (name == QLatin1String("$class"))
                continue;
            if (name.startsWith(QLatin1String("$$")))
                name.remove(0, 1);
            TaggedArchive::Entry entry;
            if (plist_get_node_type(value) == PLIST_UID)
                entry = { {}, record(uidOf(value)) };
            else
                entry = number(value, false);
            entry.key = legacyKeyForKey(name);
            result.append(entry);
        }
        std::free(iterator);
        return result;
    }

    void fillObject(TaggedArchive::Record target, plist_t node)
    {
        plist_t classReference = plist_dict_get_item(node, "$class");
        const QString className
            = legacyStringOf(plist_dict_get_item(objects.at(uidOf(classReference)), "$classname"));
        TaggedArchive::Entries list;
        QString storedClass = legacyClassName(className);
        if (platformKind(className) == u'A') {
            const auto elements = items(plist_dict_get_item(node, "NS.objects"));
            for (std::size_t i = 0; i < elements.size(); ++i)
                list.append({ QStringLiteral("NS.object.%1").arg(i), record(uidOf(elements[i])) });
        } else if (platformKind(className) == u'D') {
            const auto keys = items(plist_dict_get_item(node, "NS.keys"));
            const auto values = items(plist_dict_get_item(node, "NS.objects"));
            for (std::size_t i = 0; i < keys.size(); ++i) {
                list.append({ QStringLiteral("NS.key.%1").arg(i), record(uidOf(keys[i])) });
                list.append({ QStringLiteral("NS.object.%1").arg(i), record(uidOf(values[i])) });
            }
        } else if (className == QLatin1String("NSDate")) {
            double seconds = 0;
            plist_get_real_val(plist_dict_get_item(node, "NS.time"), &seconds);
            list.append({ QStringLiteral("NS.time"), out.float64(seconds) });
        } else if (platformKind(className) == u'S') {
            storedClass = QStringLiteral("NSString");
            list.append({ QStringLiteral("__ZA plist types hack"),
                legacyStringOf(plist_dict_get_item(node, "NS.string")).toUtf8() });
        } else if (platformKind(className) == u'B') {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(plist_dict_get_item(node, "NS.data"), &length);
            storedClass = QStringLiteral("NSData");
            list.append({ QStringLiteral("__ZA plist types hack"), QByteArray(bytes, qsizetype(length)) });
        } else {
            list = entries(node);
        }
        out.replaceRecord(target, storedClass, list);
    }
};

} // namespace

void TaggedArchive::replaceRecord(Record record, const QString &className, const Entries &entries)
{
    for (const Entry &entry : entries)
        stringIndex(entry.key);
    m_records[record - 1] = { classIndex(className), entries };
}

QByteArray taggedFromKeyed(const QByteArray &keyedArchive, const QByteArray &magic)
{
    return legacyTaggedFile(taggedArchiveFromKeyed(keyedArchive, magic == "RuRu" || magic == "ZAkA"), magic);
}

QByteArray taggedArchiveFromKeyed(const QByteArray &keyedArchive, bool bigEndian)
{
    plist_t root = nullptr;
    plist_from_bin(keyedArchive.constData(), uint32_t(keyedArchive.size()), &root);
    if (!root)
        throw std::runtime_error("not a keyed archive");
    std::unique_ptr<void, void (*)(plist_t)> holder(root, plist_free);
    TaggedArchive archive(bigEndian);
    KeyedToTagged converter { archive, {}, {} };
    plist_t objects = plist_dict_get_item(root, "$objects");
    converter.objects = converter.items(objects);
    archive.setRoot(converter.entries(plist_dict_get_item(root, "$top")));
    return archive.archive();
}

// ---- A project's legacy archive ----

QByteArray legacyKeyedProject(const VLProject &project, const QVariantMap &replaced)
{
    VLArchiveEncoder plain;
    // Writes a key through `write` unless `replaced` has it.
    struct Encoder {
        VLArchiveEncoder &coder;
        const QVariantMap &replaced;
        bool take(const QString &key)
        {
            const auto found = replaced.constFind(key);
            if (found == replaced.cend())
                return true;
            // Numbers sit in the entry as the typed encoders write them (a
            // variant's number would be an object of its own).
            switch (found->metaType().id()) {
            case QMetaType::UnknownType:
                break;
            case QMetaType::Bool:
                coder.encodeBool(key, found->toBool());
                break;
            case QMetaType::Int:
                coder.encodeInt32(key, found->toInt());
                break;
            case QMetaType::LongLong:
                coder.encodeInt64(key, found->toLongLong());
                break;
            case QMetaType::Float:
            case QMetaType::Double:
                coder.encodeFloat(key, found->toFloat());
                break;
            default:
                coder.encodeVariant(key, *found);
            }
            return false;
        }
        void encodeString(const QString &key, const QString &value)
        {
            if (take(key))
                coder.encodeString(key, value);
        }
        void encodeInt32(const QString &key, qint32 value)
        {
            if (take(key))
                coder.encodeInt32(key, value);
        }
        void encodeInt64(const QString &key, qint64 value)
        {
            if (take(key))
                coder.encodeInt64(key, value);
        }
        void encodeBool(const QString &key, bool value)
        {
            if (take(key))
                coder.encodeBool(key, value);
        }
        void encodeFloat(const QString &key, float value)
        {
            if (take(key))
                coder.encodeFloat(key, value);
        }
        void encodeObjectList(const QString &key, const std::vector<VLCodingPtr> &objects)
        {
            if (take(key))
                coder.encodeObjectList(key, objects);
        }
    } encoder { plain, replaced };
    encoder.encodeString(QStringLiteral("FileVersion"), QStringLiteral("2.1"));
    encoder.encodeString(QStringLiteral("GUID"), project.guid());
    encoder.encodeInt64(QStringLiteral("CreationDate"), project.info().creationDate());
    encoder.encodeInt64(QStringLiteral("LastSaved"), project.info().lastSave());
    encoder.encodeInt32(QStringLiteral("Revision"), qint32(project.info().revision()));
    const std::pair<const char *, QString> texts[] = { { "Name", project.info().name() }, { "Title", project.info().title() },
        { "Subject", project.info().subject() }, { "Company", project.info().company() }, { "Manager", project.info().manager() },
        { "Author", project.info().author() }, { "CurrencySymbol", project.options().currencySymbol() } };
    for (const auto &[key, text] : texts)
        encoder.encodeString(QLatin1String(key), text);
    const std::pair<const char *, qint64> integers[] = {
        { "MinutesPerDay", project.options().minutesPerDay() },
        { "MinutesPerWeek", project.options().minutesPerWeek() },
        { "DaysPerMonth", project.options().daysPerMonth() },
        { "CalendarUID", project.indexOfCalendar(project.projectCalendar()) },
        { "VLProjectFiscalYearStartMonth", project.options().fiscalYearStartMonth() },
        { "DurationFormat", qint64(project.options().durationFormat()) },
        { "WorkFormat", qint64(project.options().workFormat()) },
        { "NewTaskStartDate", qint64(project.options().newTasksStartDate()) },
        { "DefaultTaskType", qint64(project.options().newTaskType()) },
        { "DefaultFixedCostAccrual", qint64(project.options().defaultFixedCostAccrual()) },
        { "CriticalSlackLimit", project.options().criticalSlackLimit() },
        { "StandardRateFormat", qint64(project.options().standardRateFormat()) },
        { "OvertimeRateFormat", qint64(project.options().overtimeRateFormat()) },
        { "BaselineIndex", qint64(project.info().currentBaselineIndex()) },
    };
    for (const auto &[key, value] : integers)
        encoder.encodeInt32(QLatin1String(key), qint32(value));
    encoder.encodeInt64(QStringLiteral("StartDate"), project.startDate());
    encoder.encodeInt64(QStringLiteral("FinishDate"), project.finishDate());
    const std::pair<const char *, bool> flags[] = {
        { "NewTasksEffortDriven", project.options().newTaskEffortDriven() },
        { "SplitsInProgressTasks", project.options().splitInProgressTasks() },
        { "HonorConstraints", project.options().honorConstraints() },
        { "IndicateEstimated", project.options().indicateEstimated() },
        { "NewTasksEstimated", project.options().newTasksEstimated() },
        { "AutoCalc", project.options().autocalc() },
        { "TaskUpdatesResource", project.options().taskUpdatesResource() },
        { "MoveCompletedEndsBack", project.options().moveCompletedEndsBack() },
        { "MoveRemainingStartsBack", project.options().moveRemainingStartsBack() },
        { "MoveRemainingStartsForward", project.options().moveRemainingStartsForward() },
        { "MoveCompletedEndsForward", project.options().moveCompletedEndsForward() },
        { "SpreadPercentComplete", project.options().spreadPercentComplete() },
        { "EditableActualCosts", project.options().editableActualCosts() },
        { "SpreadActualCost", project.options().spreadActualCost() },
        { "MultipleCriticalPaths", project.options().multipleCriticalPaths() },
        { "AutoAddNewResourcesAndTasks", project.options().autoAddNewResourcesAndTasks() },
        { "Autolink", project.options().autolink() },
        { "DatesHaveTime", project.options().datesHaveTime() },
    };
    for (const auto &[key, value] : flags)
        encoder.encodeBool(QLatin1String(key), value);
    const std::pair<const char *, double> reals[] = {
        { "DefaultStandardRate", project.options().defaultStandartRate() },
        { "DefaultOvertimeRate", project.options().defaultOvertimeRate() },
        { "Buget", project.info().costBudget() },
        { "WorkBuget", project.info().workBudget() },
    };
    for (const auto &[key, value] : reals)
        encoder.encodeFloat(QLatin1String(key), float(value));
    for (quint64 i = 0; i < 11; ++i)
        encoder.encodeInt64(QStringLiteral("BaselineDate%1").arg(i), project.info().baselineSaveDate(i));
    encoder.encodeObjectList(QStringLiteral("Calendars"), std::vector<VLCodingPtr>(project.calendars().cbegin(), project.calendars().cend()));
    encoder.encodeObjectList(QStringLiteral("Resources"), std::vector<VLCodingPtr>(project.resources().cbegin(), project.resources().cend()));
    encoder.encodeObjectList(QStringLiteral("Tasks"), std::vector<VLCodingPtr>(project.tasks().cbegin(), project.tasks().cend()));
    encoder.encodeObjectList(QStringLiteral("Links"), std::vector<VLCodingPtr>(project.links().cbegin(), project.links().cend()));
    encoder.encodeObjectList(QStringLiteral("Assignments"), std::vector<VLCodingPtr>(project.assignments().cbegin(), project.assignments().cend()));
    return plain.finishEncoding();
}
