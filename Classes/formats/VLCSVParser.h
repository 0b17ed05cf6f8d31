// Reads the bytes of a CSV or tab-separated text file into new tasks or
// resources of a project, one per line: it decodes the text in the encoding
// of the options, splits it into logical lines (line breaks inside qualified
// fields stay in their line), skips the header line when the options say the
// file has one, and lets each entry read its own line (VLTextLines). The
// entries are made for the project but not inserted: they go to the
// caller's result list.
//
// Lines that do not fit the field mapping are skipped; the others are still
// read, and the error then says how many were skipped and where the first
// is. A line whose qualified field is never closed is skipped as one line
// (up to its line end), and so is a record longer than maximumLineLength
// characters; the error names the first of each. A file larger than
// maximumDataSize is refused, and reading stops after maximumLineCount
// lines. Lines are numbered from 1 as a text editor shows them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>
#include <optional>

class VLProject;
class VLResource;
class VLTask;
struct VLError;

class VLCSVParser
{
public:
    static constexpr qint64 maximumDataSize = 64 * 1024 * 1024;
    static constexpr qsizetype maximumLineCount = 100000;
    static constexpr qsizetype maximumLineLength = 1 << 20;

    explicit VLCSVParser(VLProject *project);

    // True when at least one entry was read. The error (when one is passed)
    // says why nothing or not everything could be read.
    bool parseDataForTasks(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultEntries,
        const QVariantMap &options, VLError *error);
    bool parseDataForResources(const QByteArray &data, QList<std::shared_ptr<VLResource>> &resultEntries,
        const QVariantMap &options, VLError *error);

    // The file's text in the options' encoding (a byte-order mark dropped);
    // none, with the error, for an unknown encoding or bytes that are not
    // text in it.
    static std::optional<QString> decodedText(const QByteArray &data, const QVariantMap &options, VLError *error);

private:
    template<class Entry, class Read>
    bool parseLines(const QByteArray &data, QList<std::shared_ptr<Entry>> &resultEntries, const QVariantMap &options,
        VLError *error, Read readLine);

    VLProject *m_project;
};
