#include "VLUserDefaults.h"

#include "VLNotificationCenter.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>
#include <limits>

namespace
{

// The values keep their exact types (integers, dates, byte arrays, nested
// lists and dictionaries) through a file round trip, which the INI format does
// not do: it hands numbers back as text.
constexpr quint32 defaultsFileMagic = 0x564c4446; // "VLDF"
constexpr qint32 defaultsFileVersion = 1;

bool readDefaultsFile(QIODevice &device, QSettings::SettingsMap &map)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    if (magic != defaultsFileMagic || version > defaultsFileVersion)
        return false;
    QSettings::SettingsMap values;
    in >> values;
    if (in.status() != QDataStream::Ok)
        return false;
    map = values;
    return true;
}

bool writeDefaultsFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << defaultsFileMagic << defaultsFileVersion << map;
    return out.status() == QDataStream::Ok;
}

QSettings::Format defaultsFormat()
{
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("vldefaults"), readDefaultsFile, writeDefaultsFile);
    return format;
}

// A value kept as bytes reads as text too for the flag and number getters,
// unlike a column value (isText() of the string extensions).
bool isTextOrBytes(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// Text read as a number takes its leading number, as "12 pt" gives 12; text
// without one gives 0.
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(1)) : 0.0;
}

// The whole part of a stored real, held to the 64-bit integers as the
// platform's integer reading holds it; 0 for a real that is no number.
qint64 wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact; every real below it converts without overflow.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (value < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

bool isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

} // namespace

VLUserDefaults::VLUserDefaults()
    : VLUserDefaults(std::make_unique<QSettings>(defaultsFormat(), QSettings::UserScope,
                         QCoreApplication::organizationName(), QCoreApplication::applicationName()),
        nullptr)
{
}

VLUserDefaults::VLUserDefaults(const QString &filePath, VLNotificationCenter *center)
    : VLUserDefaults(std::make_unique<QSettings>(filePath, defaultsFormat()), center)
{
}

VLUserDefaults::VLUserDefaults(std::unique_ptr<QSettings> settings, VLNotificationCenter *center)
    : m_settings(std::move(settings))
    , m_center(center ? center : &VLNotificationCenter::defaultCenter())
    , m_mutex(std::make_unique<QMutex>())
{
}

VLUserDefaults::~VLUserDefaults() = default;

VLUserDefaults &VLUserDefaults::standardUserDefaults()
{
    static VLUserDefaults defaults;
    return defaults;
}

void VLUserDefaults::registerDefaults(const QVariantMap &defaults)
{
    QMutexLocker locker(m_mutex.get());
    m_registeredDefaults.insert(defaults);
}

QVariantMap VLUserDefaults::registeredDefaults() const
{
    QMutexLocker locker(m_mutex.get());
    return m_registeredDefaults;
}

QVariant VLUserDefaults::objectForKey(const QString &key) const
{
    QMutexLocker locker(m_mutex.get());
    const QVariant stored = m_settings->value(key);
    return stored.isValid() ? stored : m_registeredDefaults.value(key);
}

bool VLUserDefaults::boolForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (!isTextOrBytes(value))
        return value.toBool();
    // "YES", "true" and non-zero numbers count as set.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return false;
    const QChar first = text.front().toLower();
    return first == u'y' || first == u't' || leadingNumber(text) != 0.0;
}

qint64 VLUserDefaults::integerForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (isTextOrBytes(value))
        return wholePart(leadingNumber(value.toString()));
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return wholePart(value.toDouble());
    return value.toLongLong();
}

double VLUserDefaults::doubleForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (isTextOrBytes(value))
        return leadingNumber(value.toString());
    return value.toDouble();
}

QString VLUserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toString();
    default:
        return QString();
    }
}

QByteArray VLUserDefaults::dataForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QVariantList VLUserDefaults::arrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    return isList(value) ? value.toList() : QVariantList();
}

QStringList VLUserDefaults::stringArrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (!isList(value))
        return {};
    const QVariantList list = value.toList();
    QStringList strings;
    for (const QVariant &item : list) {
        if (item.typeId() != QMetaType::QString)
            return {};
        strings.append(item.toString());
    }
    return strings;
}

QVariantMap VLUserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash)
        return value.toMap();
    return {};
}

QVariantMap VLUserDefaults::dictionaryRepresentation() const
{
    QMutexLocker locker(m_mutex.get());
    QVariantMap all = m_registeredDefaults;
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys)
        all.insert(key, m_settings->value(key));
    return all;
}

void VLUserDefaults::setObject(const QVariant &value, const QString &key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    {
        QMutexLocker locker(m_mutex.get());
        m_settings->setValue(key, value);
    }
    postChange(key);
}

void VLUserDefaults::setBool(bool value, const QString &key)
{
    setObject(value, key);
}

void VLUserDefaults::setInteger(qint64 value, const QString &key)
{
    setObject(value, key);
}

void VLUserDefaults::setDouble(double value, const QString &key)
{
    setObject(value, key);
}

void VLUserDefaults::removeObjectForKey(const QString &key)
{
    {
        QMutexLocker locker(m_mutex.get());
        if (!m_settings->contains(key))
            return;
        m_settings->remove(key);
    }
    postChange(key);
}

bool VLUserDefaults::synchronize()
{
    QMutexLocker locker(m_mutex.get());
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString VLUserDefaults::filePath() const
{
    return m_settings->fileName();
}

void VLUserDefaults::postChange(const QString &key)
{
    // Outside the lock: observers read the new value back.
    m_center->postNotification(VLUserDefaultsDidChangeNotification, this, { { VLUserDefaultsChangedKey, key } });
}
