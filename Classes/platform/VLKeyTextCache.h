// Archive keys are asked for millions of times per file, nearly always as
// one of a few hundred constant texts. The answer for a text is found here
// by where the text lies, confirmed against the copy kept in the slot (the
// copy also keeps a shared text's buffer from being reused for another text
// while it is cached), so that the common case hashes nothing.
#pragma once

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <cstring>

template<class Value, int Bits = 9>
class VLKeyTextCache
{
public:
    // The value cached for `key`, or null.
    Value *find(const QString &key)
    {
        Slot &slot = slotFor(key);
        if (slot.text.constData() != key.constData() || slot.text.size() != key.size()
            || std::memcmp(slot.text.constData(), key.constData(), std::size_t(key.size()) * sizeof(QChar)) != 0)
            return nullptr;
        return &slot.value;
    }

    void insert(const QString &key, const Value &value)
    {
        Slot &slot = slotFor(key);
        slot.text = key;
        slot.value = value;
    }

    void clear() { m_slots = {}; }

private:
    struct Slot {
        QString text;
        Value value {};
    };

    Slot &slotFor(const QString &key)
    {
        const auto address = quint64(reinterpret_cast<std::uintptr_t>(key.constData()));
        return m_slots[std::size_t(((address >> 1) * 0x9E3779B97F4A7C15ull) >> (64 - Bits))];
    }

    std::array<Slot, std::size_t(1) << Bits> m_slots;
};
