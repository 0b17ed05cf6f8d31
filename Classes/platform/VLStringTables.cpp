#include "VLStringTables.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QReadWriteLock>

Q_LOGGING_CATEGORY(lcStringTables, "velaro.strings")

namespace
{

using Table = QHash<QString, QString>;

QReadWriteLock tablesLock;
QHash<QString, Table> loadedTables;

Table readTable(const QString &name)
{
    Table table;
    QFile file(QStringLiteral(":/strings/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStringTables) << "no string table" << name;
        return table;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(lcStringTables) << "string table" << name << "is not a JSON object:" << error.errorString();
        return table;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    }
    return table;
}

// Runs fn on the named table under the lock (another thread may be inserting a
// table meanwhile), reading the table from its resource the first time.
template<typename Fn> auto withTable(const QString &name, Fn fn)
{
    {
        QReadLocker locker(&tablesLock);
        auto it = loadedTables.constFind(name);
        if (it != loadedTables.cend())
            return fn(*it);
    }
    // Read outside the lock; two threads may both read a table the first time,
    // which is harmless, and the first one stored wins.
    Table table = readTable(name);
    QWriteLocker locker(&tablesLock);
    auto it = loadedTables.constFind(name);
    if (it == loadedTables.cend())
        it = loadedTables.insert(name, std::move(table));
    return fn(*it);
}

} // namespace

QString VLStringTables::localizedString(const QString &table, const QString &key)
{
    return localizedString(table, key, key);
}

QString VLStringTables::localizedString(const QString &table, const QString &key, const QString &fallback)
{
    return withTable(table, [&](const Table &strings) { return strings.value(key, fallback); });
}

bool VLStringTables::contains(const QString &table, const QString &key)
{
    return withTable(table, [&](const Table &strings) { return strings.contains(key); });
}
