#include "VLFontManager.h"

#include <algorithm>

VLFontManager &VLFontManager::sharedFontManager()
{
    static VLFontManager manager;
    return manager;
}

void VLFontManager::setSelectedFont(const QFont &font)
{
    m_fontRequest = [font](const QFont &) { return font; };
}

void VLFontManager::addFontTrait(Trait trait)
{
    setFontTraitRequest(trait, true);
}

void VLFontManager::removeFontTrait(Trait trait)
{
    setFontTraitRequest(trait, false);
}

void VLFontManager::setFontTraitRequest(Trait trait, bool on)
{
    m_fontRequest = [trait, on](QFont font) {
        if (trait == Trait::Bold)
            font.setBold(on);
        else
            font.setItalic(on);
        return font;
    };
}

void VLFontManager::modifyFontSize(qreal delta)
{
    m_fontRequest = [delta](QFont font) {
        // The panel never makes a font smaller than a point.
        font.setPointSizeF(std::max<qreal>(1, font.pointSizeF() + delta));
        return font;
    };
}

void VLFontManager::clearFontRequest()
{
    m_fontRequest = nullptr;
}

std::optional<QFont> VLFontManager::convertFont(const QFont &font) const
{
    if (!m_fontRequest)
        return font;
    return m_fontRequest(font);
}

QVariantMap VLFontManager::convertAttributes(const QVariantMap &attributes) const
{
    QVariantMap converted = attributes;
    for (auto it = m_attributeChanges.cbegin(); it != m_attributeChanges.cend(); ++it) {
        if (it.value().isValid())
            converted.insert(it.key(), it.value());
        else
            converted.remove(it.key());
    }
    return converted;
}
