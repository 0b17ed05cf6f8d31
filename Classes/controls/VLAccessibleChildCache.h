// The interfaces a view's interface makes for the parts it draws (cells,
// column titles), one per key, registered with Qt so that assistive tools
// can hold them by id, and unregistered with the view's interface. A part
// Qt has dropped meanwhile is made again.
#pragma once

#include <QtGui/QAccessible>

#include <map>

template <typename Key> class VLAccessibleChildCache
{
public:
    VLAccessibleChildCache() = default;
    VLAccessibleChildCache(const VLAccessibleChildCache &) = delete;
    VLAccessibleChildCache &operator=(const VLAccessibleChildCache &) = delete;
    ~VLAccessibleChildCache()
    {
        for (const auto &[key, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The part's interface; make() builds it the first time.
    template <typename Make> QAccessibleInterface *get(const Key &key, Make make)
    {
        if (const auto found = m_ids.find(key); found != m_ids.end()) {
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(found->second))
                return known;
        }
        QAccessibleInterface *made = make();
        m_ids[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

private:
    std::map<Key, QAccessible::Id> m_ids;
};
