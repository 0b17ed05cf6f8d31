#include "VLNewsServiceFields.h"

#include "VLDefaults.h"
#include "VLDrawingExtensions.h"
#include "VLUserDefaults.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>

QString VLNewsServiceFields::applicationIdentifier()
{
    return QStringLiteral("app.velaro.Velaro3");
}

QString VLNewsServiceFields::languageCode(VLUserDefaults &defaults)
{
    const QString language = defaults.stringForKey(VLDefaultsLanguageKey);
    return language.isEmpty() ? QStringLiteral("en") : language;
}

QString VLNewsServiceFields::osName()
{
    return QStringLiteral("LINUX");
}

bool VLNewsServiceFields::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString VLNewsServiceFields::installationIdentifier(VLUserDefaults &defaults, const QUrl &target,
                                                    const QString &hardwareAddress)
{
    if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return {};
    const QString address = hardwareAddress.isEmpty() ? primaryMACAddress() : hardwareAddress;
    if (address.isEmpty())
        return {};
    QByteArray salt = QByteArray::fromBase64(defaults.stringForKey(VLDefaultsServiceIdentifierSaltKey).toLatin1());
    if (salt.size() < 16) {
        salt.resize(32);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
        defaults.setObject(QString::fromLatin1(salt.toBase64()), VLDefaultsServiceIdentifierSaltKey);
        defaults.synchronize();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(address.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}
