#include "ZAKeyedUnarchiver.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveException.h"
#include "VLArchiveLayout.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLProject.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <QtCore/QtEndian>

#include <zlib.h>

#include <cfloat>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>

namespace
{

const QString zaStringDataKey = QStringLiteral("__ZA plist types hack");
const QString zaNumberIntKey = QStringLiteral("NS.intval");
const QString zaNumberRealKey = QStringLiteral("NS.dblval");
const QString zaNumberBoolKey = QStringLiteral("NS.boolval");

// The largest ratio zlib's deflate reaches; an announced length beyond it
// cannot come from the body.
constexpr quint64 zaMaxInflateRatio = 1032;
// Contexts of records may overlap in a hostile file; walking more entry
// bytes than this many times the archive is refused rather than done (a
// plan's file walks each entry list once).
constexpr quint64 zaMaxWalkFactor = 4;

// What the reading of one file may cost, in bytes of memory it makes: the
// archive, the tables, the entry lists, the values and the objects built,
// and a value each time it is handed out again (a record referred to many
// times is decoded once, but whoever takes it expands it anew). A plan's
// file reaches a fraction of this; a hostile one (a table of empty strings,
// many empty objects, one big list referred to from everywhere) is refused
// once it passes it, before the memory is gone.
constexpr quint64 zaBudgetFloor = 64ull * 1024 * 1024;
// A plan's records compress to some tens of bytes (a section, a link) or
// some hundreds (a task, an assignment); empty records to a few bytes.
constexpr quint64 zaBudgetPerFileByte = 128;
// Rough sizes of what the reading makes.
constexpr quint64 zaCostOfString = 32;
constexpr quint64 zaCostOfClass = 64;
constexpr quint64 zaCostOfEntry = 48;
constexpr quint64 zaCostOfValue = 32;
constexpr quint64 zaCostOfElement = 16;
// A model object with what it allocates before it reads a value: tasks,
// resources, assignments and calendars some kilobytes (a task with its
// timephased data and bars about four), the others (sections, links, rate
// tables, ...) a fraction of that.
constexpr quint64 zaCostOfObject = 4096;
constexpr quint64 zaCostOfPart = 512;

quint64 zaCostOfObjectOfClass(const QString &className)
{
    static const QSet<QString> entities = { QStringLiteral("VLTask"), QStringLiteral("VLResource"),
        QStringLiteral("VLAssignment"), QStringLiteral("VLCalendar") };
    return entities.contains(className) ? zaCostOfObject : zaCostOfPart;
}

// What is wrong stays in the caller's words; the user is told the file is
// corrupt.
[[noreturn]] void zaCorrupt([[maybe_unused]] const char *what)
{
    throw VLArchiveException(VLArchiveException::badFileFormatName,
        VLLocalizedString(VLStandardStringTable, QStringLiteral("File is corrupt or of the wrong format.")));
}

[[noreturn]] void zaInternal(const QString &reason)
{
    throw VLArchiveException(ZAKeyedUnarchiver::internalExceptionName, reason);
}

[[noreturn]] void zaBeyondBudget()
{
    throw VLArchiveException(ZAKeyedUnarchiver::beyondBudgetExceptionName, VLErrorText(QStringLiteral("VLFileBeyondBudget")));
}

enum class ZAPlatformClass { None, String, Data, Array, Dictionary, Number, Date };

ZAPlatformClass zaPlatformClassNamed(const QString &name)
{
    static const QHash<QString, ZAPlatformClass> classes = {
        { QStringLiteral("NSString"), ZAPlatformClass::String },
        { QStringLiteral("NSMutableString"), ZAPlatformClass::String },
        { QStringLiteral("NSData"), ZAPlatformClass::Data },
        { QStringLiteral("NSMutableData"), ZAPlatformClass::Data },
        { QStringLiteral("NSArray"), ZAPlatformClass::Array },
        { QStringLiteral("NSMutableArray"), ZAPlatformClass::Array },
        { QStringLiteral("NSSet"), ZAPlatformClass::Array },
        { QStringLiteral("NSMutableSet"), ZAPlatformClass::Array },
        { QStringLiteral("NSDictionary"), ZAPlatformClass::Dictionary },
        { QStringLiteral("NSMutableDictionary"), ZAPlatformClass::Dictionary },
        { QStringLiteral("NSNumber"), ZAPlatformClass::Number },
        { QStringLiteral("NSDate"), ZAPlatformClass::Date },
    };
    return classes.value(name, ZAPlatformClass::None);
}

bool zaIsObject(const QVariant &value)
{
    return VLCoding::holdsObject(value);
}

} // namespace

struct ZAKeyedUnarchiver::Private {
    struct ZAEntry {
        quint32 offset = 0;
        quint32 length = 0;
    };

    struct ZAContext {
        QHash<QString, ZAEntry> entries;
        qint32 nonKeyedIndex = 0;
    };

    struct ZAClass {
        QString name; // mapped: "VL" in place of "WR"
        qint32 version = 0;
    };

    enum class ZAState : quint8 { Constructing, Initializing, Done };

    struct ZAObject {
        ZAState state = ZAState::Constructing;
        QVariant value;
        // What handing the value out again costs: its size with everything
        // it holds (an object counts as its reference only: whoever takes it
        // shares it).
        quint64 cost = 0;
    };

    ZAKeyedUnarchiver *owner = nullptr;
    QByteArray archive;
    bool bigEndian = false;
    QStringList strings;
    std::vector<ZAClass> classes;
    QHash<QString, qint32> classVersions;
    std::vector<ZAContext> contexts;
    QHash<quint32, ZAObject> objects;
    struct Deferred {
        quint32 record;
        QString key;
        std::function<void(const VLCodingPtr &)> use;
    };
    std::deque<Deferred> deferred;
    quint64 walked = 0;
    quint64 budget = zaBudgetFloor;
    quint64 spent = 0;
    bool finished = false;

    void charge(quint64 cost)
    {
        spent += cost;
        if (spent > budget)
            zaBeyondBudget();
    }

    const uchar *bytes() const { return reinterpret_cast<const uchar *>(archive.constData()); }
    quint32 size() const { return quint32(archive.size()); }

    quint32 word(quint32 position) const
    {
        if (quint64(position) + 4 > size())
            zaInternal(QStringLiteral("read beyond the archive at %1").arg(position));
        return bigEndian ? qFromBigEndian<quint32>(bytes() + position)
                         : qFromLittleEndian<quint32>(bytes() + position);
    }

    quint64 word64(quint32 position) const
    {
        return bigEndian ? qFromBigEndian<quint64>(bytes() + position)
                         : qFromLittleEndian<quint64>(bytes() + position);
    }

    const QString &stringAt(qint32 index) const
    {
        if (index < 0 || index >= strings.size())
            zaInternal(QStringLiteral("string index %1 outside the string table").arg(index));
        return strings.at(index);
    }

    void readTables()
    {
        if (size() < 8)
            zaInternal(QStringLiteral("Bad class table offset (%1) or string table offset (%2) with archive length of %3")
                           .arg(0)
                           .arg(0)
                           .arg(size()));
        const quint32 classTable = word(0);
        const quint32 stringTable = word(4);
        if (classTable >= size() || stringTable >= size())
            zaInternal(QStringLiteral("Bad class table offset (%1) or string table offset (%2) with archive length of %3")
                           .arg(qint32(classTable))
                           .arg(qint32(stringTable))
                           .arg(size()));

        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        quint32 position = stringTable;
        while (position < size()) {
            const void *end = std::memchr(bytes() + position, 0, size() - position);
            if (!end)
                zaInternal(QStringLiteral("unterminated string at %1").arg(position));
            const quint32 length = quint32(static_cast<const uchar *>(end) - (bytes() + position));
            charge(zaCostOfString + 2 * quint64(length));
            QString text = utf8.decode(QByteArrayView(bytes() + position, length));
            if (utf8.hasError())
                zaInternal(QStringLiteral("string at %1 is not UTF-8").arg(position));
            strings.append(std::move(text));
            position += length + 1;
        }

        if (classTable < stringTable && (stringTable - classTable) % 8 != 0)
            zaInternal(QStringLiteral("class table of %1 bytes").arg(stringTable - classTable));
        for (position = classTable; position < stringTable; position += 8) {
            charge(zaCostOfClass);
            ZAClass entry;
            entry.name = QString(stringAt(qint32(word(position)))).replace(QLatin1String("WR"), QLatin1String("VL"));
            entry.version = qint32(word(position + 4));
            classVersions.insert(entry.name, entry.version);
            classes.push_back(std::move(entry));
        }
    }

    // The entry list at `position`, as a context.
    ZAContext contextAt(quint32 position)
    {
        ZAContext context;
        const quint32 start = position;
        for (;;) {
            const qint32 key = qint32(word(position));
            if (key == -1)
                break;
            const QString &name = stringAt(key);
            const quint32 length = word(position + 4) & 0x0FFFFFFFu;
            const quint64 data = quint64(position) + 8;
            if (data + length > size())
                zaInternal(QStringLiteral("entry \"%1\" of %2 bytes runs beyond the archive").arg(name).arg(length));
            charge(zaCostOfEntry);
            context.entries.insert(name, { quint32(data), length });
            position = quint32(data + length);
        }
        walked += quint64(position - start) + 4;
        if (walked > zaMaxWalkFactor * quint64(size()) + 4096)
            zaInternal(QStringLiteral("entry lists overlap beyond the archive's size"));
        return context;
    }

    void checkOpen() const
    {
        if (finished || contexts.empty())
            VLArchiveException::raiseInvalidOperation(QStringLiteral("decoding after finishDecoding"));
    }

    // The entry of a key asked for under its current name.
    ZAEntry entry(const QString &key) const
    {
        checkOpen();
        return contexts.back().entries.value(legacyKeyForKey(key));
    }

    qint64 integer(const ZAEntry &found) const
    {
        switch (found.length) {
        case 1:
            return qint8(bytes()[found.offset]);
        case 4:
            return qint32(word(found.offset));
        case 8:
            return qint64(word64(found.offset));
        default:
            return 0;
        }
    }

    double real(const ZAEntry &found) const
    {
        switch (found.length) {
        case 0:
            return 0.0;
        case 4: {
            const quint32 bits = word(found.offset);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return double(value);
        }
        case 8: {
            const quint64 bits = word64(found.offset);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        default:
            zaInternal(QStringLiteral("bad floating-point size %1").arg(found.length));
        }
    }

    // The record an object entry refers to; 0 for none.
    quint32 reference(const ZAEntry &found) const
    {
        if (found.length == 0 && found.offset == 0)
            return 0;
        if (found.length != 4)
            zaInternal(QStringLiteral("bad length"));
        const quint32 record = word(found.offset);
        if (record != 0 && quint64(record) + 4 > size())
            zaInternal(QStringLiteral("object record at %1 outside the archive").arg(record));
        return record;
    }

    QVariant valueForKey(const QString &key)
    {
        return resolveOutermost(reference(entry(key)));
    }

    // resolve() at the level the decoding calls it: once the outermost object
    // is done, the references deferred meanwhile are decoded too.
    QVariant resolveOutermost(quint32 record)
    {
        try {
            QVariant result = resolve(record);
            if (owner->nestingDepth() == 0)
                resolveDeferred();
            return result;
        } catch (...) {
            if (owner->nestingDepth() == 0)
                deferred.clear();
            throw;
        }
    }

    void resolveDeferred()
    {
        while (!deferred.empty()) {
            Deferred next = std::move(deferred.front());
            deferred.pop_front();
            const QVariant value = resolve(next.record);
            if (!zaIsObject(value))
                wrongKind(next.key, "object");
            next.use(VLCoding::fromVariant(value));
        }
    }

    [[noreturn]] static void wrongKind(const QString &key, const char *expected)
    {
        zaInternal(QStringLiteral("key \"%1\" holds no %2").arg(key, QLatin1String(expected)));
    }

    struct ContextScope {
        ContextScope(Private *p, ZAContext context)
            : d(p)
        {
            d->contexts.push_back(std::move(context));
        }
        ~ContextScope() { d->contexts.pop_back(); }
        Private *d;
    };

    // The value of the record; `cost` (when given) receives what handing it
    // out again costs.
    QVariant resolve(quint32 record, quint64 *cost = nullptr)
    {
        if (record == 0)
            return QVariant();
        if (auto found = objects.constFind(record); found != objects.cend()) {
            if (found->state == ZAState::Constructing)
                zaInternal(QStringLiteral("reference cycle through the object at %1").arg(record));
            const quint64 again = std::max(found->cost, zaCostOfElement);
            charge(again);
            if (cost)
                *cost = again;
            return found->value;
        }
        VLArchiveDecoder::NestingScope nesting(*owner);
        const qint32 classIndex = qint32(word(record));
        if (classIndex < 0 || std::size_t(classIndex) >= classes.size())
            zaInternal(QStringLiteral("class index %1 outside the class table").arg(classIndex));
        const QString className = classes[std::size_t(classIndex)].name;
        ContextScope scope(this, contextAt(record + 4));
        objects.insert(record, {});
        try {
            QVariant value;
            quint64 made = zaCostOfElement;
            if (const ZAPlatformClass kind = zaPlatformClassNamed(className); kind != ZAPlatformClass::None) {
                value = platformValue(kind, made);
                // A list or dictionary taken again is expanded again, or
                // made into an object of its own (a calendar of its
                // dictionary): at least the cost of an object.
                if (kind == ZAPlatformClass::Array || kind == ZAPlatformClass::Dictionary)
                    made = std::max(made, zaCostOfObject);
            } else
                value = instantiate(record, className);
            objects[record] = { ZAState::Done, value, made };
            if (cost)
                *cost = made;
            return value;
        } catch (...) {
            objects.remove(record);
            throw;
        }
    }

    QVariant instantiate(quint32 record, const QString &className)
    {
        const VLArchiveClassRegistry &registry = VLArchiveClassRegistry::shared();
        const VLArchiveClassRegistry::Factory factory = registry.factory(registry.classForClassName(className));
        if (!factory)
            zaInternal(QStringLiteral("cannot decode an object of class %1").arg(className));
        charge(zaCostOfObjectOfClass(className));
        VLCodingPtr object = factory(*owner);
        if (!object)
            return QVariant();
        const QVariant value = VLCoding::toVariant(object);
        objects[record] = { ZAState::Initializing, value, zaCostOfElement };
        object->initWithCoder(*owner);
        return value;
    }

    QByteArray rawBytes(const QString &storedKey) const
    {
        const ZAEntry found = contexts.back().entries.value(storedKey);
        return QByteArray(archive.constData() + found.offset, found.length);
    }

    // The value of a record of a platform class; `cost` receives its size
    // with that of everything it holds.
    QVariant platformValue(ZAPlatformClass kind, quint64 &cost)
    {
        // A copy: decoding the elements pushes contexts, which may move the stack.
        const ZAContext context = contexts.back();
        cost = zaCostOfValue;
        charge(zaCostOfValue);
        switch (kind) {
        case ZAPlatformClass::String: {
            const QByteArray bytes = rawBytes(zaStringDataKey);
            cost += 2 * quint64(bytes.size());
            charge(2 * quint64(bytes.size()));
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString text = utf8.decode(bytes);
            if (utf8.hasError())
                zaInternal(QStringLiteral("string object is not UTF-8"));
            return text;
        }
        case ZAPlatformClass::Data: {
            QByteArray bytes = rawBytes(zaStringDataKey);
            cost += quint64(bytes.size());
            charge(quint64(bytes.size()));
            return bytes;
        }
        case ZAPlatformClass::Array: {
            QVariantList list;
            for (qsizetype i = 0;; ++i) {
                const auto found = context.entries.constFind(QStringLiteral("NS.object.%1").arg(i));
                if (found == context.entries.cend())
                    break;
                quint64 elementCost = 0;
                QVariant element = resolve(reference(*found), &elementCost);
                if (!element.isValid())
                    break;
                cost += zaCostOfElement + elementCost;
                charge(zaCostOfElement);
                list.append(std::move(element));
            }
            return list;
        }
        case ZAPlatformClass::Dictionary: {
            QVariantMap map;
            for (qsizetype i = 0;; ++i) {
                const auto key = context.entries.constFind(QStringLiteral("NS.key.%1").arg(i));
                const auto value = context.entries.constFind(QStringLiteral("NS.object.%1").arg(i));
                if (key == context.entries.cend() || value == context.entries.cend())
                    break;
                quint64 keyCost = 0;
                quint64 valueCost = 0;
                const QVariant name = resolve(reference(*key), &keyCost);
                if (name.metaType().id() != QMetaType::QString)
                    zaInternal(QStringLiteral("dictionary key is no text"));
                cost += zaCostOfElement + keyCost;
                charge(zaCostOfElement);
                map.insert(name.toString(), resolve(reference(*value), &valueCost));
                cost += valueCost;
            }
            return map;
        }
        case ZAPlatformClass::Number:
            if (context.entries.contains(zaNumberRealKey))
                return real(context.entries.value(zaNumberRealKey));
            if (context.entries.contains(zaNumberBoolKey))
                return (integer(context.entries.value(zaNumberBoolKey)) & 0xff) != 0;
            return qlonglong(integer(context.entries.value(zaNumberIntKey)));
        case ZAPlatformClass::Date: {
            const double seconds = real(context.entries.value(QLatin1String(VLArchiveLayout::timeKey)));
            if (!std::isfinite(seconds) || std::fabs(seconds) > VLArchiveLayout::maxDateSeconds)
                zaInternal(QStringLiteral("date out of range"));
            return QDateTime::fromMSecsSinceEpoch(
                VLArchiveLayout::referenceDateMSecs + qint64(std::llround(seconds * 1000.0)), Qt::UTC);
        }
        case ZAPlatformClass::None:
            break;
        }
        return QVariant();
    }

    ZAEntry nextNonKeyed()
    {
        checkOpen();
        ZAContext &context = contexts.back();
        const QString key = QStringLiteral("ZA__%1").arg(context.nonKeyedIndex);
        if (context.nonKeyedIndex < std::numeric_limits<qint32>::max())
            ++context.nonKeyedIndex;
        return context.entries.value(key);
    }
};

ZAKeyedUnarchiver::ZAKeyedUnarchiver(const QByteArray &data, VLProject *project)
    : VLKeyedUnarchiver(project)
    , z(std::make_unique<Private>())
{
    z->owner = this;
    if (data.size() < headerLength)
        zaCorrupt("shorter than its header");
    const QByteArray magic = data.mid(16, 4);
    if (magic == "uRuR" || magic == "AkAZ") {
        z->bigEndian = false;
    } else if (magic == "RuRu" || magic == "ZAkA") {
        z->bigEndian = true;
    } else {
        qWarning("Fehler");
        zaCorrupt("unknown magic");
    }
    const QByteArray body = data.mid(headerLength);
    if (QCryptographicHash::hash(body, QCryptographicHash::Md5) != data.left(16))
        zaCorrupt("digest mismatch");
    z->budget = std::max(zaBudgetFloor, zaBudgetPerFileByte * quint64(data.size()));
    z->archive = zlibDecompressed(body, z->bigEndian);
    if (z->archive.isNull())
        zaCorrupt("body does not inflate");
    z->charge(quint64(z->archive.size()));
    z->readTables();
    z->contexts.push_back(z->contextAt(8));
}

ZAKeyedUnarchiver::~ZAKeyedUnarchiver() = default;

bool ZAKeyedUnarchiver::hasMagic(const QByteArray &data)
{
    if (data.size() < headerLength)
        return false;
    const QByteArray magic = data.mid(16, 4);
    return magic == "ZAkA" || magic == "AkAZ" || magic == "RuRu" || magic == "uRuR";
}

QByteArray ZAKeyedUnarchiver::zlibDecompressed(const QByteArray &body, bool bigEndian)
{
    if (body.size() < 4)
        return QByteArray();
    const auto *trailer = reinterpret_cast<const uchar *>(body.constData() + body.size() - 4);
    const quint32 announced = bigEndian ? qFromBigEndian<quint32>(trailer) : qFromLittleEndian<quint32>(trailer);
    const quint64 streamLength = quint64(body.size()) - 4;
    if (announced > maxArchiveLength || announced > streamLength * zaMaxInflateRatio + 64)
        return QByteArray();
    QByteArray archive(qsizetype(announced), '\0');
    uLongf produced = announced;
    // An empty buffer still needs a place to write to for zlib.
    Bytef spare = 0;
    Bytef *output = announced ? reinterpret_cast<Bytef *>(archive.data()) : &spare;
    if (uncompress(output, &produced, reinterpret_cast<const Bytef *>(body.constData()), uLong(streamLength)) != Z_OK)
        return QByteArray();
    return archive;
}

bool ZAKeyedUnarchiver::containsValueForKey(const QString &key) const
{
    z->checkOpen();
    return z->contexts.back().entries.contains(legacyKeyForKey(key));
}

bool ZAKeyedUnarchiver::decodeBool(const QString &key)
{
    return (z->integer(z->entry(key)) & 0xff) != 0;
}

int ZAKeyedUnarchiver::decodeInt(const QString &key)
{
    return decodeInt32(key);
}

qint32 ZAKeyedUnarchiver::decodeInt32(const QString &key)
{
    return qint32(quint32(quint64(z->integer(z->entry(key)))));
}

qint64 ZAKeyedUnarchiver::decodeInt64(const QString &key)
{
    return z->integer(z->entry(key));
}

qint64 ZAKeyedUnarchiver::decodeInteger(const QString &key)
{
    return decodeInt64(key);
}

double ZAKeyedUnarchiver::decodeDouble(const QString &key)
{
    return z->real(z->entry(key));
}

float ZAKeyedUnarchiver::decodeFloat(const QString &key)
{
    const double real = decodeDouble(key);
    if (std::isfinite(real) && std::fabs(real) > double(FLT_MAX))
        zaInternal(QStringLiteral("key \"%1\" holds a real too large for a float").arg(key));
    return float(real);
}

QString ZAKeyedUnarchiver::decodeString(const QString &key)
{
    const QVariant value = z->valueForKey(key);
    if (!value.isValid())
        return QString();
    if (value.metaType().id() != QMetaType::QString)
        z->wrongKind(key, "text");
    return value.toString();
}

QStringList ZAKeyedUnarchiver::decodeStringList(const QString &key)
{
    const QVariant value = z->valueForKey(key);
    if (!value.isValid())
        return {};
    if (value.metaType().id() != QMetaType::QVariantList)
        z->wrongKind(key, "list of texts");
    QStringList result;
    for (const QVariant &element : value.toList()) {
        if (element.metaType().id() != QMetaType::QString)
            z->wrongKind(key, "list of texts");
        result.append(element.toString());
    }
    return result;
}

QByteArray ZAKeyedUnarchiver::decodeData(const QString &key)
{
    const QVariant value = z->valueForKey(key);
    if (!value.isValid())
        return QByteArray();
    if (value.metaType().id() != QMetaType::QByteArray)
        z->wrongKind(key, "data");
    return value.toByteArray();
}

QDateTime ZAKeyedUnarchiver::decodeDate(const QString &key)
{
    const QVariant value = z->valueForKey(key);
    if (!value.isValid())
        return QDateTime();
    if (value.metaType().id() != QMetaType::QDateTime)
        z->wrongKind(key, "date");
    return value.toDateTime();
}

QVariant ZAKeyedUnarchiver::decodeVariant(const QString &key)
{
    return z->valueForKey(key);
}

VLCodingPtr ZAKeyedUnarchiver::decodeObject(const QString &key)
{
    const QVariant value = z->valueForKey(key);
    if (!value.isValid())
        return nullptr;
    if (!zaIsObject(value))
        z->wrongKind(key, "object");
    return VLCoding::fromVariant(value);
}

void ZAKeyedUnarchiver::decodeObjectAfterwards(const QString &key, std::function<void(const VLCodingPtr &)> use)
{
    const quint32 record = z->reference(z->entry(key));
    if (record == 0)
        return;
    if (nestingDepth() > 0 && !z->objects.contains(record)) {
        z->deferred.push_back({ record, key, std::move(use) });
        return;
    }
    const QVariant value = z->resolveOutermost(record);
    if (!zaIsObject(value))
        z->wrongKind(key, "object");
    use(VLCoding::fromVariant(value));
}

std::vector<VLCodingPtr> ZAKeyedUnarchiver::decodeObjectList(const QString &key)
{
    const QVariant value = z->valueForKey(key);
    if (!value.isValid())
        return {};
    if (value.metaType().id() != QMetaType::QVariantList)
        z->wrongKind(key, "list of objects");
    const QVariantList elements = value.toList();
    std::vector<VLCodingPtr> result;
    result.reserve(std::size_t(elements.size()));
    for (const QVariant &element : elements) {
        if (!zaIsObject(element))
            z->wrongKind(key, "list of objects");
        result.push_back(VLCoding::fromVariant(element));
    }
    return result;
}

void ZAKeyedUnarchiver::finishDecoding()
{
    z->finished = true;
    z->deferred.clear();
    z->contexts.clear();
    z->objects.clear();
    z->archive.clear();
}

QByteArray ZAKeyedUnarchiver::decodeBytes(const QString &key) const
{
    z->checkOpen();
    return z->rawBytes(legacyKeyForKey(key));
}

qint32 ZAKeyedUnarchiver::versionForClassName(const QString &className) const
{
    return z->classVersions.value(className, 0);
}

QVariant ZAKeyedUnarchiver::decodeValueOfObjCType(char typeCode)
{
    const Private::ZAEntry found = z->nextNonKeyed();
    if (typeCode == '@') {
        const QVariant value = z->resolveOutermost(z->reference(found));
        if (value.isValid() && !zaIsObject(value))
            zaInternal(QStringLiteral("non-keyed value is no object"));
        return value;
    }
    quint32 size = 0;
    switch (typeCode) {
    case 'c':
    case 'C':
        size = 1;
        break;
    case 's':
    case 'S':
        size = 2;
        break;
    case 'i':
    case 'I':
    case 'l':
    case 'L':
    case 'f':
    case 'B':
        size = 4;
        break;
    case 'q':
    case 'Q':
    case 'd':
        size = 8;
        break;
    default:
        // Selectors and classes named by the file are never looked up.
        zaInternal(QStringLiteral("non-keyed values of type '%1' are not read").arg(QLatin1Char(typeCode)));
    }
    if (found.length != size)
        zaInternal(QStringLiteral("length of stored data does not match length of requested type"));
    // Values are stored in the file's order; they are handed out in ours.
    const uchar *at = z->bytes() + found.offset;
    const auto wide = [&](auto value) { return z->bigEndian ? qFromBigEndian(value) : qFromLittleEndian(value); };
    quint16 half;
    quint32 single;
    quint64 full;
    switch (typeCode) {
    case 'c':
        return qlonglong(qint8(*at));
    case 'C':
        return qulonglong(*at);
    case 's':
        std::memcpy(&half, at, 2);
        return qlonglong(qint16(wide(half)));
    case 'S':
        std::memcpy(&half, at, 2);
        return qulonglong(wide(half));
    case 'f': {
        std::memcpy(&single, at, 4);
        single = wide(single);
        float value;
        std::memcpy(&value, &single, 4);
        return double(value);
    }
    case 'B':
        std::memcpy(&single, at, 4);
        return wide(single) != 0;
    case 'i':
    case 'l':
        std::memcpy(&single, at, 4);
        return qlonglong(qint32(wide(single)));
    case 'I':
    case 'L':
        std::memcpy(&single, at, 4);
        return qulonglong(wide(single));
    case 'd': {
        std::memcpy(&full, at, 8);
        full = wide(full);
        double value;
        std::memcpy(&value, &full, 8);
        return value;
    }
    case 'q':
        std::memcpy(&full, at, 8);
        return qlonglong(wide(full));
    default:
        std::memcpy(&full, at, 8);
        return qulonglong(wide(full));
    }
}

QByteArray ZAKeyedUnarchiver::decodeDataObject()
{
    const QVariant value = z->resolveOutermost(z->reference(z->nextNonKeyed()));
    if (value.isValid() && value.metaType().id() != QMetaType::QByteArray)
        zaInternal(QStringLiteral("non-keyed value is no data"));
    return value.toByteArray();
}

bool ZAKeyedUnarchiver::isBigEndian() const
{
    return z->bigEndian;
}
