// The error a loader or importer hands back to its caller: a domain, a code
// and user information, whose failure reason is the text shown to the user.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

inline const QString VLErrorDomain = QStringLiteral("VelaroErrorDomain");
inline const QString NSLocalizedFailureReasonErrorKey = QStringLiteral("NSLocalizedFailureReason");
// User-information keys of the errors the XML event reader reports.
inline const QString NSXMLParserErrorMessage = QStringLiteral("NSXMLParserErrorMessage");
inline const QString NSXMLParserErrorLineNumber = QStringLiteral("NSXMLParserErrorLineNumber");

struct VLError {
    QString domain;
    qint64 code = 0;
    QVariantMap userInfo;

    VLError() = default;
    VLError(const QString &errorDomain, qint64 errorCode, const QVariantMap &info = {})
        : domain(errorDomain)
        , code(errorCode)
        , userInfo(info)
    {
    }
    // An error of the application's domain with a failure reason.
    static VLError withReason(const QString &reason, qint64 errorCode = 2)
    {
        return VLError(VLErrorDomain, errorCode, { { NSLocalizedFailureReasonErrorKey, reason } });
    }

    bool isNull() const { return domain.isEmpty(); }
    QString failureReason() const { return userInfo.value(NSLocalizedFailureReasonErrorKey).toString(); }
};
