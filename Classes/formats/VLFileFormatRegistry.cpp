#include "VLFileFormatRegistry.h"

#include "VLFileFormat.h"
#include "VLICalendarFormat.h"
#include "VLLegacyFileFormat.h"
#include "VLMPPFormat.h"
#include "VLMSProjectXMLFormat.h"
#include "VLNativeProjectFormat.h"
#include "VLOPMLFormat.h"
#include "VLTextFileFormat.h"

#include <algorithm>

VLFileFormatRegistry::VLFileFormatRegistry() = default;

VLFileFormatRegistry::~VLFileFormatRegistry() = default;

VLFileFormatRegistry &VLFileFormatRegistry::shared()
{
    static VLFileFormatRegistry registry;
    static const bool registered = (registry.registerBuiltInFormats(), true);
    Q_UNUSED(registered);
    return registry;
}

void VLFileFormatRegistry::registerBuiltInFormats()
{
    registerFormat(std::make_unique<VLMSProjectXMLFormat>());
    registerFormat(std::make_unique<VLNativeProjectFormat>());
    for (const bool isTemplate : { false, true })
        registerFormat(std::make_unique<VLLegacyFileFormat>(isTemplate));
    registerFormat(std::make_unique<VLTextFileFormat>(true));
    registerFormat(std::make_unique<VLTextFileFormat>(false));
    registerFormat(std::make_unique<VLICalendarFormat>(VLICalendarType, QStringLiteral("ics")));
    registerFormat(std::make_unique<VLICalendarFormat>(VLVCalendarType, QStringLiteral("vcs")));
    registerFormat(std::make_unique<VLOPMLFormat>());
    registerFormat(std::make_unique<VLMPPFormat>());
}

void VLFileFormatRegistry::registerFormat(std::unique_ptr<VLFileFormat> format)
{
    if (!format)
        return;
    const QString type = format->typeIdentifier();
    if (const VLFileFormat *replaced = m_byType.value(type)) {
        for (auto it = m_byExtension.begin(); it != m_byExtension.end();) {
            if (it.value() == replaced)
                it = m_byExtension.erase(it);
            else
                ++it;
        }
        m_formats.erase(std::find_if(m_formats.begin(), m_formats.end(),
            [replaced](const auto &registered) { return registered.get() == replaced; }));
    }
    m_byType.insert(type, format.get());
    for (const QString &extension : format->extensions())
        m_byExtension.insert(extension.toLower(), format.get());
    m_formats.push_back(std::move(format));
}

const VLFileFormat *VLFileFormatRegistry::formatForTypeIdentifier(const QString &typeIdentifier) const
{
    return m_byType.value(typeIdentifier);
}

const VLFileFormat *VLFileFormatRegistry::formatForExtension(const QString &extension) const
{
    return m_byExtension.value(extension.toLower());
}

const VLFileFormat *VLFileFormatRegistry::formatForPath(const QString &path) const
{
    return formatForExtension(VLFileFormat::extensionOfPath(path));
}

QList<const VLFileFormat *> VLFileFormatRegistry::formats() const
{
    QList<const VLFileFormat *> formats;
    formats.reserve(qsizetype(m_formats.size()));
    for (const auto &format : m_formats)
        formats.append(format.get());
    return formats;
}
