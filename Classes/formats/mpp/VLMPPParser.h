// The entry of the MPP import: opens a file as an OLE2 compound file, tells
// its format from the CompObj stream, copies its summary information into
// the project and lets the reader of the format fill the project, all of it
// in one load of the project (VLProjectLoad), which ends as every file's
// load ends. One parser serves one parse of one project; the MPP format
// (VLMPPFormat::readFile) drives it.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

class VLMppReader;
class VLOleFile;
class VLProject;

class VLMPPParser
{
public:
    // The project is not owned and must outlive the parser.
    explicit VLMPPParser(VLProject *project);
    ~VLMPPParser();
    VLMPPParser(const VLMPPParser &) = delete;
    VLMPPParser &operator=(const VLMPPParser &) = delete;

    // True when the file was read into the project. On false lastError()
    // says why, and the project holds nothing of the file: a plan made of
    // part of a file looks complete and is not. The flag is not used.
    bool parseFile(const QString &path, bool import);
    // The same for a compound file already open.
    bool parseOleFile(const VLOleFile &file);

    QString lastError() const { return m_lastError; }
    void setLastError(const QString &error) { m_lastError = error; }

    // Reads the user type, clipboard format and program id texts of the
    // CompObj stream; false (with its error text) when there is no such
    // stream. A text longer than 64 bytes is cut there; a stream that ends
    // before a text leaves that text and the following ones empty.
    bool extractCompObj(const VLOleFile &file);
    // Copies title, subject, author, revision, creation and last-save
    // times, manager and company from the summary property sets; a set the
    // file lacks (or a property a set lacks) changes nothing. Without the
    // summary set the document summary set is not read either.
    void extractSummaries(const VLOleFile &file);

    QString applicationName() const { return m_applicationName; }
    QString fileFormat() const { return m_fileFormat; }
    QString applicationID() const { return m_applicationID; }

    // The reader of a format string ("MSProject.MPP9", ...); none for a
    // format the import does not know.
    static std::unique_ptr<VLMppReader> readerForFormat(
        const QString &fileFormat, VLProject *project, const VLOleFile *file);

private:
    VLProject *m_project;
    QHash<qint64, qint64> m_calendarIdMap;
    QString m_applicationName;
    QString m_fileFormat;
    QString m_applicationID;
    QString m_lastError;
};
