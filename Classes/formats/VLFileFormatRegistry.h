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
#include <QtCore/QVariantMap>

#include <memory>
#include <utility>
#include <vector>

class VLFileFormat;
class VLProject;
class VLResource;
class VLTask;
struct VLError;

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

    // ---- Reading, as File > Open and the imports read ----
    // The format of the type, or without one of the path's extension, reads
    // the file; false with the format's error when it cannot, or the "not
    // supported" error when no format reads projects of that kind. Memory
    // running out anywhere on the way (an allocation refused, a size no
    // container holds) ends the same way, with the "not enough memory" error
    // naming the file and the project left new: a file never aborts the
    // program, and a plan read in part is never shown.
    bool readProjectFromFile(
        VLProject &project, const QString &path, const QString &typeIdentifier, VLError *error) const;
    // The same for a document already in memory; `name` names it in the
    // error.
    bool readProject(VLProject &project, const QByteArray &data, const QString &typeIdentifier,
        const QString &name, VLError *error) const;
    // Tasks or resources of a list file for the receiving project (none on
    // failure, memory included).
    QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const;
    QList<std::shared_ptr<VLResource>> readResourcesFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const;

    // "There is not enough memory to open "name"." (without a name: "the
    // document").
    static VLError outOfMemoryError(const QString &name);

private:
    // The list file read by the format of its extension, within memory.
    template<class Read>
    auto readListFile(const QString &path, VLError *error, Read read) const
        -> decltype(read(std::declval<const VLFileFormat &>()));

    std::vector<std::unique_ptr<VLFileFormat>> m_formats;
    QHash<QString, const VLFileFormat *> m_byType;
    QHash<QString, const VLFileFormat *> m_byExtension;
};
