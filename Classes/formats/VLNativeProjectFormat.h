// The program's own documents: VLP3 projects (extension vlp3) and templates
// (vlt3). A file read by its path is a template when its extension is vlt3;
// bytes read without a path are a project.
//
// A VLP3 file: a 52-byte header (the MD5 digest of the compressed body, the
// magic "3bLv", the length n of the properties block, zeros), the properties
// block (a keyed archive whose root is the properties dictionary, with a
// preview picture), and the body: the project's keyed archive compressed by
// zlib, followed by its uncompressed length. The older form has a 20-byte
// header ("3aLv", the digest covering everything after it) and no properties
// block. Integers are little-endian; the magic is accepted in either byte
// order.
//
// The body is the project's own state key by key, so the format is a friend
// of VLProject; the entries archive themselves.
#pragma once

#include "VLFileFormat.h"

#include <optional>
#include <utility>

class VLKeyedArchiver;
class VLKeyedUnarchiver;
class VLPlanOptions;
class VLPresentation;

class VLNativeProjectFormat : public VLFileFormat
{
public:
    static inline const QString projectExtension = QStringLiteral("vlp3");
    static inline const QString templateExtension = QStringLiteral("vlt3");
    // The header of the file and of the older form (above).
    static constexpr qsizetype VLP3HeaderSize = 52;
    static constexpr qsizetype VLP3OldHeaderSize = 20;
    // The keys of the properties dictionary begin with this.
    static inline const QString VLNativeFileMetadataPrefix = QStringLiteral("org_velaro_Velaro3_");

    QString typeIdentifier() const override { return VLNativeProjectType; }
    QStringList extensions() const override { return { projectExtension, templateExtension }; }
    Roles roles() const override { return ReadsProject | WritesProject; }

    bool readProject(VLProject &project, const QByteArray &data, VLError *error) const override;
    bool readProjectFromFile(VLProject &project, const QString &path, VLError *error) const override;
    // The options are accepted and not read.
    QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const override;

    // The whole file: the plan and the presentation that shows it (its
    // views, columns, styles and preview); a null array when the plan is too
    // large to be compressed. Templates and projects are written alike.
    static QByteArray fileData(VLProject &project, VLPresentation &presentation);
    // The same with the plan's own presentation, or for a plan nobody shows
    // the standard views of a fresh one.
    static QByteArray fileData(VLProject &project);
    // Reads a file into the project, which is new: as a project, or as a
    // template (the project keeps its identity and moves the plan to its
    // creation day at the stored time of day). A file that fails its header,
    // digest or decompression, or whose archive is damaged or does not hold
    // a sound plan, answers false with "File is corrupt or of the wrong
    // format." and leaves the project as a new one; its lastImageRep() may
    // hold the refused file's preview. The views, columns and styles go to
    // the presentation.
    static bool readFileData(
        VLProject &project, VLPresentation &presentation, const QByteArray &data, bool isTemplate, VLError *error);
    // The same into the plan's own presentation; for a plan nobody shows the
    // file's views are read and left.
    static bool readFileData(VLProject &project, const QByteArray &data, bool isTemplate, VLError *error);
    // The file at the path read so; a file that cannot be read answers false
    // with a reason naming the failure.
    static bool readFile(VLProject &project, const QString &path, bool isTemplate, VLError *error);
    // The properties dictionary a save writes (keys with the prefix).
    static QVariantMap properties(VLProject &project, VLPresentation &presentation);
    // The properties dictionary of a file without touching its body; none
    // for a missing, short or foreign file or a damaged block.
    static std::optional<QVariantMap> propertiesOfFile(const QString &path);
    static std::optional<QVariantMap> propertiesOfFileData(const QByteArray &data);
    // Whether the file starts as a native file does: a header of either
    // generation and, for the current one, a properties block that decodes.
    // Reads the header and the block only, never the body.
    static bool hasReadableHeader(const QString &path);

    // The project's option switches as both generations of the program's
    // archives key them, key and field, in the order of the file.
    static const QList<std::pair<QString, bool VLPlanOptions::*>> &optionFlags();
    // A plan the rest of the program can rely on, or a VLArchiveException:
    // every list holds each of its objects once, the outline is in order and
    // everything an entry refers to belongs to the plan.
    static void checkLoadedPlan(const VLProject &project);

private:
    // The body archive, written and read key by key; reading raises
    // VLArchiveException on damage.
    static void encodeBody(VLProject &project, VLPresentation &presentation, VLKeyedArchiver &coder);
    static void decodeBody(VLProject &project, VLPresentation &presentation, VLKeyedUnarchiver &coder, bool isTemplate);
    // A UID that a damaged file gives two tasks, resources or assignments
    // stays with the first; the others take new ones.
    static void renumberRepeatedUids(VLProject &project);
};
