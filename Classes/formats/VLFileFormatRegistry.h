// The file formats by type identifier and by extension. The shared registry
// holds every format the program knows (shared() registers them on first
// use): MS Project XML, MPP, the native and legacy files, CSV and plain
// text, iCalendar, vCalendar and OPML. A new format is one registerFormat()
// call with an object of its class; it replaces what was registered under
// its identifier before.
//
// Formats are registered at start-up, before files are read; lookups may
// then come from any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLFileFormat;

class VLFileFormatRegistry
{
public:
    // An empty registry.
    VLFileFormatRegistry();
    ~VLFileFormatRegistry();
    VLFileFormatRegistry(const VLFileFormatRegistry &) = delete;
    VLFileFormatRegistry &operator=(const VLFileFormatRegistry &) = delete;

    // The program's formats.
    static VLFileFormatRegistry &shared();
    // Every format above.
    void registerBuiltInFormats();

    // Takes the format. A format registered earlier under the same identifier
    // goes; an extension the new format names is the new format's.
    void registerFormat(std::unique_ptr<VLFileFormat> format);

    // None for a type or extension no format has. Extensions compare without
    // regard to case.
    const VLFileFormat *formatForTypeIdentifier(const QString &typeIdentifier) const;
    const VLFileFormat *formatForExtension(const QString &extension) const;
    // By the extension of the file's name.
    const VLFileFormat *formatForPath(const QString &path) const;
    // In the order of registration.
    QList<const VLFileFormat *> formats() const;

private:
    std::vector<std::unique_ptr<VLFileFormat>> m_formats;
    QHash<QString, const VLFileFormat *> m_byType;
    QHash<QString, const VLFileFormat *> m_byExtension;
};
