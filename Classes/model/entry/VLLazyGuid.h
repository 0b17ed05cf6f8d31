// A row's identity string, made the first time it is asked for. Most rows of a
// large imported plan are never asked (the file carries no identities and
// nothing looks them up), and a string made up front for each costs a heap
// block per row for nothing. Once made or set it never changes; a copy of the
// holder carries the same identity.
#pragma once

#include <QtCore/QString>

class VLLazyGuid
{
public:
    VLLazyGuid() = default;
    VLLazyGuid(const VLLazyGuid &other)
        : m_value(other.value())
        , m_pending(false)
    {
    }
    VLLazyGuid &operator=(const VLLazyGuid &other)
    {
        set(other.value());
        return *this;
    }

    const QString &value() const
    {
        if (m_pending)
            make();
        return m_value;
    }
    // Taken as given, an empty text too: a row decoded without an identity
    // keeps none, as it always did.
    void set(const QString &guid)
    {
        m_value = guid;
        m_pending = false;
    }
    // A new identity, made on the next read.
    void renew()
    {
        m_value.clear();
        m_pending = true;
    }

private:
    void make() const;

    mutable QString m_value;
    mutable bool m_pending = true;
};
