#include "VLFileFormatRegistry.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLICalendarFormat.h"
#include "VLLegacyFileFormat.h"
#include "VLMPPFormat.h"
#include "VLMSProjectXMLFormat.h"
#include "VLNativeProjectFormat.h"
#include "VLOPMLFormat.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTextFileFormat.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

namespace
{

// The read, or the "not enough memory" error when it runs out on the way.
// What the read made is gone by then: a load in progress is abandoned as
// the exception leaves it, and nothing else of it is kept.
template<class Read> auto readWithinMemory(const QString &name, VLError *error, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
        // A reserve or resize to a size the file declared.
    }
    if (error)
        *error = VLFileFormatRegistry::outOfMemoryError(name);
    return {};
}

// A project whose read ran out of memory is a new one again, even where
// the reader had not begun its load; clearing takes little, and what the
// read held is released by now.
bool readWholeProject(VLProject &project, const QString &name, VLError *error, const std::function<bool()> &read)
{
    const bool ok = readWithinMemory(name, error, read);
    if (!ok) {
        try {
            project.clearAllData();
        } catch (const std::bad_alloc &) {
            // Nothing the reader made is left in a project that cannot
            // even be cleared: its lists went with the load.
        }
    }
    return ok;
}

} // namespace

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

template<class Read>
auto VLFileFormatRegistry::readListFile(const QString &path, VLError *error, Read read) const
    -> decltype(read(std::declval<const VLFileFormat &>()))
{
    const VLFileFormat *format = formatForPath(path);
    if (!format) {
        if (error)
            *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(path));
        return {};
    }
    return readWithinMemory(QFileInfo(path).fileName(), error, [&] { return read(*format); });
}

VLError VLFileFormatRegistry::outOfMemoryError(const QString &name)
{
    if (name.isEmpty())
        return VLError::withReason(VLErrorText(QStringLiteral("VLDocumentOutOfMemory")));
    return VLError::withReason(VLErrorText(QStringLiteral("VLFileOutOfMemory")).arg(name));
}

bool VLFileFormatRegistry::readProjectFromFile(
    VLProject &project, const QString &path, const QString &typeIdentifier, VLError *error) const
{
    const VLFileFormat *format
        = typeIdentifier.isEmpty() ? formatForPath(path) : formatForTypeIdentifier(typeIdentifier);
    if (!format || !format->roles().testFlag(VLFileFormat::ReadsProject)) {
        if (error)
            *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(path));
        return false;
    }
    return readWholeProject(project, QFileInfo(path).fileName(), error,
        [&] { return format->readProjectFromFile(project, path, error); });
}

bool VLFileFormatRegistry::readProject(VLProject &project, const QByteArray &data, const QString &typeIdentifier,
    const QString &name, VLError *error) const
{
    const VLFileFormat *format = formatForTypeIdentifier(typeIdentifier);
    if (!format || !format->roles().testFlag(VLFileFormat::ReadsProject)) {
        if (error)
            *error = VLFileFormat::notSupportedError(VLFileFormat::extensionOfPath(name));
        return false;
    }
    return readWholeProject(project, name, error, [&] { return format->readProject(project, data, error); });
}

QList<std::shared_ptr<VLTask>> VLFileFormatRegistry::readTasksFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const
{
    return readListFile(path, error,
        [&](const VLFileFormat &format) { return format.readTasksFromFile(receiver, path, options, error); });
}

QList<std::shared_ptr<VLResource>> VLFileFormatRegistry::readResourcesFromFile(
    VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const
{
    return readListFile(path, error,
        [&](const VLFileFormat &format) { return format.readResourcesFromFile(receiver, path, options, error); });
}
