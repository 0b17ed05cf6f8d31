// A project's whole-file and partial imports and its exports, by kind of
// file. Each hands the work to its format, looked up in the file-format
// registry by type or by the file's extension; the partial imports read into
// a scratch project (project files) or for the receiving project (list
// files) and bring the tasks or resources over. The native, legacy and MPP
// files are read and written by their formats' own functions
// (VLNativeProjectFormat, VLLegacyFileFormat, VLMPPFormat); a whole file of
// any kind is read by VLFileFormatRegistry::readProjectFromFile.
//
// Errors are in VLErrorDomain with code 2 and a failure reason.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>

class VLProject;
class VLResource;
struct VLError;

class VLProjectFiles
{
public:
    VLProjectFiles() = delete;

    // Reads a whole MS Project XML document into the (new) project. A file
    // that is not MS Project XML or cannot be read whole leaves the project
    // empty and answers false.
    static bool loadXMLFile(VLProject &project, const QByteArray &data, VLError *error);
    // The partial imports: read the file into a scratch project (or parse it
    // for the project) by its extension and bring the tasks or resources
    // over at the row. loadProjectFromUrl() answers the scratch project (none
    // when nothing could be read). Resources are not inserted: they are
    // answered for the window to offer to the user; none read makes the
    // system beep.
    static std::shared_ptr<VLProject> loadProjectFromUrl(
        VLProject &project, const QString &path, qint64 rowIndex, VLError *error);
    static void loadTasksFromUrl(
        VLProject &project, const QString &path, const QVariantMap &options, qint64 rowIndex, VLError *error);
    static QList<std::shared_ptr<VLResource>> loadResourcesFromUrl(
        VLProject &project, const QString &path, const QVariantMap &options, qint64 rowIndex, VLError *error);

    // The whole project as one MS Project XML document in UTF-8. The options
    // are accepted and not read. Writing changes nothing in the model.
    static QByteArray exportXMLFileWithOptions(VLProject &project, const QVariantMap &options = {});
    // The delimited text of the tasks or resources the options choose, in
    // their encoding (VLTextFileFormat); a null array, with the error, when
    // the options choose nothing that can be written.
    static QByteArray exportTextFileWithOptions(
        VLProject &project, const QVariantMap &options, VLError *error = nullptr);
    // The tasks the options choose as iCalendar events, in UTF-8
    // (VLICalendarFormat).
    static QByteArray exportICalFileWithOptions(VLProject &project, const QVariantMap &options);
    // The task outline as an OPML 1.0 document (VLOPMLFormat).
    static QByteArray exportOPMLFileWithOptions(VLProject &project, const QVariantMap &options = {});
    // Writes the export the options' "FileExtension" names (exactly: "CSV" is
    // no text export) to the file at the path, replacing it at once or not at
    // all, by the format registered for that extension that writes projects.
    // False, with the error, when no format writes it (MPP never does; the
    // pictures and PDF of a view are the window's) or the writing failed.
    static bool exportDataWithUrl(
        VLProject &project, const QString &path, const QVariantMap &options, VLError *error = nullptr);

    // Writes the whole project as the format of the type (by the path's
    // extension when the type is empty). Writing is atomic: a failed write
    // leaves the file that was there untouched.
    static bool writeToFile(VLProject &project, const QString &path, const QString &typeIdentifier, VLError *error);
};
