// One kind of file the program reads or writes: its type identifier, its
// file extensions, what it can do, and the reading and writing themselves.
// The formats are kept by VLFileFormatRegistry; the project's file entry
// points look a format up there by type or by extension and hand it the
// work. A format holds no state of its own: one object serves every file.
//
// Failures come back as a VLError of the application's domain
// ("VelaroErrorDomain", code 2) with the reason as failure reason.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <memory>

class QIODevice;
class VLProject;
class VLResource;
class VLTask;
struct VLError;

// The document types by identifier. The two foreign project types keep their
// public identifiers; the native and list types are the program's own or
// the usual public ones.
inline const QString VLMSProjectXMLType = QStringLiteral("public.xml");
inline const QString VLMPPType = QStringLiteral("com.microsoft.mpp");
inline const QString VLNativeProjectType = QStringLiteral("org.velaro.project");
inline const QString VLLegacyProjectType = QStringLiteral("org.velaro.legacy-project");
inline const QString VLLegacyTemplateType = QStringLiteral("org.velaro.legacy-template");
inline const QString VLCSVType = QStringLiteral("public.comma-separated-values-text");
inline const QString VLPlainTextType = QStringLiteral("public.plain-text");
inline const QString VLOPMLType = QStringLiteral("org.opml.opml");
inline const QString VLICalendarType = QStringLiteral("org.velaro.icalendar");
inline const QString VLVCalendarType = QStringLiteral("org.velaro.vcalendar");

class VLFileFormat
{
public:
    // What a format does, and so which entry points take its files.
    enum Role {
        // A whole project: a document opened, or a scratch project whose
        // tasks or resources an import takes over.
        ReadsProject = 0x1,
        WritesProject = 0x2,
        // Tasks or resources of a list file, made for the project that
        // imports them.
        ReadsTasks = 0x4,
        ReadsResources = 0x8,
    };
    Q_DECLARE_FLAGS(Roles, Role)

    virtual ~VLFileFormat();

    virtual QString typeIdentifier() const = 0;
    // Lower case and without the dot; the first is the one written.
    virtual QStringList extensions() const = 0;
    virtual Roles roles() const = 0;
    bool canRead() const { return roles() & (ReadsProject | ReadsTasks | ReadsResources); }
    bool canWrite() const { return roles().testFlag(WritesProject); }

    // ---- Whole projects ----
    // Reads the file into the project, which is new or a scratch project of
    // an import. A format without the role answers its "not supported"
    // error.
    virtual bool readProject(VLProject &project, const QByteArray &data, VLError *error) const;
    // What is left to read of an open device.
    bool readProject(VLProject &project, QIODevice *device, VLError *error) const;
    // The file at the path: its bytes, unless the format reads the file
    // itself.
    virtual bool readProjectFromFile(VLProject &project, const QString &path, VLError *error) const;
    // The project as the format's document; a null array on failure.
    virtual QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const;
    // The document written to the device (writeProjectToDevice), which must
    // be open for writing.
    bool writeProject(VLProject &project, QIODevice *device, const QVariantMap &options, VLError *error) const;
    // The document written to the file at the path as VLFileSaving::saveFile()
    // writes: atomically, a failed save leaving the earlier file as it was.
    bool writeProjectToFile(VLProject &project, const QString &path, const QVariantMap &options, VLError *error) const;

    // ---- Entries of list files ----
    // Tasks or resources made for the receiving project and not yet in it
    // (the import brings them over); none when nothing could be read.
    virtual QList<std::shared_ptr<VLTask>> readTasksFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const;
    virtual QList<std::shared_ptr<VLResource>> readResourcesFromFile(
        VLProject &receiver, const QString &path, const QVariantMap &options, VLError *error) const;

    // "File is corrupt or of the wrong format.": a file of the format's kind
    // that cannot be read.
    static VLError corruptFileError();
    // "Importing files of type "%1" is not supported yet."
    static VLError notSupportedError(const QString &extension);
    // The lower-case extension of a path, as the entry points compare it.
    static QString extensionOfPath(const QString &path);

protected:
    // The refusal of an operation the format does not have: the "not
    // supported" error for its first extension.
    void refuse(VLError *error) const;
    // Writes the document to a writable device. By default the whole
    // document is made by writeProject() and then written; a format whose
    // documents grow large writes them as it makes them.
    virtual bool writeProjectToDevice(
        VLProject &project, QIODevice &device, const QVariantMap &options, VLError *error) const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VLFileFormat::Roles)
