// The user's settings: values the user (or the program on the user's behalf)
// stored, over a dictionary of registered defaults that is never written.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QMutex;
class QSettings;
class VLNotificationCenter;

inline const QString VLUserDefaultsDidChangeNotification = QStringLiteral("VLUserDefaultsDidChangeNotification");
// User-info key of the change notification: the key that changed.
inline const QString VLUserDefaultsChangedKey = QStringLiteral("VLUserDefaultsChangedKey");

class VLUserDefaults
{
public:
    // The application's settings file in the user's configuration folder.
    VLUserDefaults();
    // A settings file of its own, e.g. in a temporary folder for tests.
    explicit VLUserDefaults(const QString &filePath, VLNotificationCenter *center = nullptr);
    ~VLUserDefaults();
    VLUserDefaults(const VLUserDefaults &) = delete;
    VLUserDefaults &operator=(const VLUserDefaults &) = delete;

    static VLUserDefaults &standardUserDefaults();

    // Merged into those registered before; a later value for a key wins.
    void registerDefaults(const QVariantMap &defaults);
    QVariantMap registeredDefaults() const;

    // The stored value, else the registered default, else the null variant.
    QVariant objectForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    // Strings and numbers (as text); a null string for anything else.
    QString stringForKey(const QString &key) const;
    QByteArray dataForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QStringList stringArrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    // Registered defaults overlaid with the stored values.
    QVariantMap dictionaryRepresentation() const;

    // Storing the null variant removes the key, so its default shows again.
    void setObject(const QVariant &value, const QString &key);
    void setBool(bool value, const QString &key);
    void setInteger(qint64 value, const QString &key);
    void setDouble(double value, const QString &key);
    void removeObjectForKey(const QString &key);

    // Writes pending changes to the file; false when that failed.
    bool synchronize();
    QString filePath() const;

private:
    VLUserDefaults(std::unique_ptr<QSettings> settings, VLNotificationCenter *center);
    void postChange(const QString &key);

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registeredDefaults;
    VLNotificationCenter *m_center;
    std::unique_ptr<QMutex> m_mutex;
};
