// The names and constants of the platform's keyed-archive layout shared by the
// archiver and the unarchiver.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

struct VLArchiveLayout {
    static constexpr const char *archiverKey = "$archiver";
    static constexpr const char *versionKey = "$version";
    static constexpr const char *topKey = "$top";
    static constexpr const char *objectsKey = "$objects";
    static constexpr const char *nullObject = "$null";
    static constexpr const char *classKey = "$class";
    static constexpr const char *classNameKey = "$classname";
    static constexpr const char *classesKey = "$classes";
    static constexpr const char *objectsListKey = "NS.objects";
    static constexpr const char *keysListKey = "NS.keys";
    static constexpr const char *timeKey = "NS.time";
    static constexpr const char *stringKey = "NS.string";
    static constexpr const char *dataKey = "NS.data";

    static inline const QString arrayClass = QStringLiteral("NSArray");
    static inline const QString dictionaryClass = QStringLiteral("NSDictionary");
    static inline const QString dateClass = QStringLiteral("NSDate");
    static inline const QString rootClass = QStringLiteral("NSObject");

    // Dates are seconds since 2001-01-01 00:00 UTC.
    static constexpr qint64 referenceDateMSecs = 978307200000LL;
    // Beyond this a date cannot come from a plan and QDateTime arithmetic could overflow.
    static constexpr double maxDateSeconds = 1.0e13;

    // Keys of the caller that begin with "$" are stored with another "$" in
    // front so they cannot be mistaken for the layout's own keys.
    static QByteArray storedKey(const QString &key)
    {
        QByteArray utf8 = key.toUtf8();
        if (utf8.startsWith('$'))
            utf8.prepend('$');
        return utf8;
    }
};
