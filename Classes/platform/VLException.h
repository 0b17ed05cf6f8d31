// The exception that refusals of the platform layer and the foundation
// raise: a name that tells the kind ("NSRangeException", "IllegalHexDigit", ...)
// and a reason text, as the file formats and callers expect them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

inline const QString NSRangeException = QStringLiteral("NSRangeException");
inline const QString NSInvalidArgumentException = QStringLiteral("NSInvalidArgumentException");
inline const QString NSGenericException = QStringLiteral("NSGenericException");
inline const QString NSMallocException = QStringLiteral("NSMallocException");

class VLException : public std::exception
{
public:
    VLException(const QString &name, const QString &reason)
        : m_name(name)
        , m_reason(reason)
        , m_what((name + QStringLiteral(": ") + reason).toUtf8())
    {
    }

    const QString &name() const { return m_name; }
    const QString &reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_name;
    QString m_reason;
    QByteArray m_what;
};
