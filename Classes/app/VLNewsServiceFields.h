// What the news feed request and the feedback form tell the maker's services
// about the installation: the application, its language, the system and a
// pseudonymous installation identifier.
//
// The identifier stands in for the hardware address: a hash of the address
// with a random salt made once per installation (kept in the user's
// settings), so the service can tell installations apart without learning
// an address that identifies the machine everywhere else. It goes out over
// https only; over any other scheme the field is sent empty.
#pragma once

#include <QString>

class QUrl;
class VLUserDefaults;

namespace VLNewsServiceFields
{
inline const QString appIdentifierField = QStringLiteral("MVAppIdentifier");
inline const QString languageCodeField = QStringLiteral("MVLanguageCode");
inline const QString macAddressField = QStringLiteral("MVMacAddress");
inline const QString osNameField = QStringLiteral("MVOSName");

QString applicationIdentifier();
// The language the user chose in the preferences, else English.
QString languageCode(VLUserDefaults &defaults);
QString osName();
// An http or https address with a host: the only kind the news window opens
// in the browser and the services are reached at.
bool isWebAddress(const QUrl &url);
// Empty unless target is an https address. hardwareAddress is for tests;
// empty reads the machine's.
QString installationIdentifier(VLUserDefaults &defaults, const QUrl &target, const QString &hardwareAddress = {});
} // namespace VLNewsServiceFields
