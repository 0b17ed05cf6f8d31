// The objects a file names by UID, found by it while the file is read.
// Files mostly number their objects from 0 or 1 up without large gaps: such
// UIDs index a list directly, which a plan of 100,000 tasks asks far faster
// than a hash. A UID far beyond the objects held (a file may use any 64-bit
// number) goes to a hash instead. Null objects are never held.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <vector>

template<class T> class VLUIDTable
{
public:
    void clear()
    {
        m_dense.clear();
        m_sparse.clear();
        m_count = 0;
    }
    qsizetype size() const { return m_count; }

    T *value(quint64 uid) const
    {
        if (uid < m_dense.size()) {
            if (T *object = m_dense[size_t(uid)])
                return object;
        }
        return m_sparse.isEmpty() ? nullptr : m_sparse.value(uid, nullptr);
    }
    bool contains(quint64 uid) const { return value(uid) != nullptr; }

    // Holds object under uid unless the UID is taken; answers whether it
    // did.
    bool insertIfAbsent(quint64 uid, T *object)
    {
        if (!object || contains(uid))
            return false;
        // Room up to twice the objects held (and a first stretch) keeps the
        // list no longer than a few times the objects of a file.
        const quint64 limit = 2 * quint64(m_count) + 1024;
        if (uid < m_dense.size() || uid < limit) {
            if (uid >= m_dense.size())
                m_dense.resize(size_t(std::max<quint64>(uid + 1, 2 * quint64(m_dense.size()))), nullptr);
            m_dense[size_t(uid)] = object;
        } else {
            m_sparse.insert(uid, object);
        }
        ++m_count;
        return true;
    }

private:
    std::vector<T *> m_dense;
    QHash<quint64, T *> m_sparse;
    qsizetype m_count = 0;
};
