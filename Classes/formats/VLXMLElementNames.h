// The child element names an entity reads, each with the entity's own code
// for it. Names compare without regard to case, for the rare file that
// spells them otherwise; a lookup allocates nothing, since it runs for every
// child element of every entity of a file.
#pragma once

#include <QtCore/QLatin1StringView>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// Whether an element's name is the expected one, compared as
// QString::compare(..., Qt::CaseInsensitive) compares. Names of another
// length are told apart at once and ASCII names without the Unicode case
// tables; the rare name with other characters takes Qt's comparison.
inline bool isXMLElementName(QStringView name, QLatin1StringView expected)
{
    if (name.size() != expected.size())
        return false;
    const char *e = expected.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t a = name[i].unicode();
        if (a >= 0x80)
            return name.compare(expected, Qt::CaseInsensitive) == 0;
        char16_t b = char16_t(uchar(e[i]));
        if (a == b)
            continue;
        if (a >= u'A' && a <= u'Z')
            a = char16_t(a + (u'a' - u'A'));
        if (b >= u'A' && b <= u'Z')
            b = char16_t(b + (u'a' - u'A'));
        // No character of Latin-1 above ASCII folds to an ASCII letter.
        if (a != b)
            return false;
    }
    return true;
}

template<class Element> class VLXMLElementNames
{
public:
    VLXMLElementNames(std::initializer_list<std::pair<const char *, Element>> names)
    {
        m_entries.reserve(names.size());
        for (const auto &[name, element] : names) {
            const QLatin1StringView view(name);
            m_entries.push_back({ foldedHash(view), view, element });
        }
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.hash < b.hash; });
    }

    // The event reader hands each name of a document out as one shared
    // string, again and again: the answer for it is remembered by the
    // string's data. The remembered copy shares that data, so that it stays
    // unchanged (and its address taken) while it is remembered; strings over
    // data of their own (static or raw) are looked up each time.
    std::optional<Element> find(const QString &name) const
    {
        struct Slot {
            const VLXMLElementNames *table = nullptr;
            QString name;
            std::optional<Element> element;
        };
        thread_local std::array<Slot, 64> remembered;
        const quint64 mixed = quint64(reinterpret_cast<quintptr>(name.constData())) * 0x9E3779B97F4A7C15ull;
        Slot &slot = remembered[size_t(mixed >> 58)];
        if (slot.table == this && slot.name.data_ptr().isSharedWith(name.data_ptr()))
            return slot.element;
        const std::optional<Element> element = find(QStringView(name));
        if (name.data_ptr().isMutable()) {
            slot.table = this;
            slot.name = name;
            slot.element = element;
        }
        return element;
    }

    std::optional<Element> find(QStringView name) const
    {
        const size_t hash = foldedHash(name);
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), hash,
            [](const Entry &entry, size_t value) { return entry.hash < value; });
        for (; it != m_entries.end() && it->hash == hash; ++it) {
            if (isXMLElementName(name, it->name))
                return it->element;
        }
        return std::nullopt;
    }

private:
    struct Entry {
        size_t hash;
        QLatin1StringView name;
        Element element;
    };

    static char16_t unitOf(QChar c) { return c.unicode(); }
    static char16_t unitOf(char c) { return char16_t(uchar(c)); }

    // FNV-1a over the characters with ASCII letters in lower case.
    template<class View> static size_t foldedHash(View name)
    {
        quint64 hash = 14695981039346656037ull;
        for (const auto c : name) {
            char16_t unit = unitOf(c);
            if (unit >= u'A' && unit <= u'Z')
                unit = char16_t(unit + (u'a' - u'A'));
            hash = (hash ^ unit) * 1099511628211ull;
        }
        return size_t(hash);
    }

    std::vector<Entry> m_entries;
};
