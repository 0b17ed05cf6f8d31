#include "VLCSVParser.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTextEncoding.h"
#include "VLTextLines.h"
#include "VLUpdateScope.h"

VLCSVParser::VLCSVParser(VLProject *project)
    : m_project(project)
{
}

std::optional<QString> VLCSVParser::decodedText(const QByteArray &data, const QVariantMap &options, VLError *error)
{
    const unsigned number = VLImportExportOptions::textEncoding(options);
    const QString encoding = VLTextEncoding::nameForEncodingNumber(number);
    if (encoding.isEmpty() || !VLTextEncoding::isAvailable(encoding)) {
        if (error)
            *error = VLError::withReason(VLErrorText(QStringLiteral("VLTextUnknownEncoding")).arg(number));
        return std::nullopt;
    }
    std::optional<QString> text = VLTextEncoding::decode(data, encoding);
    if (!text) {
        if (error)
            *error = VLError::withReason(VLErrorText(QStringLiteral("VLTextNotInEncoding")).arg(encoding));
        return std::nullopt;
    }
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return text;
}

template<class Entry, class Read>
bool VLCSVParser::parseLines(const QByteArray &data, QList<std::shared_ptr<Entry>> &resultEntries,
    const QVariantMap &options, VLError *error, Read readLine)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = VLError::withReason(reason);
        return false;
    };
    const QList<QString> mappings = VLImportExportOptions::fieldMappings(options);
    if (std::all_of(mappings.cbegin(), mappings.cend(), [](const QString &mapping) { return mapping.isNull(); }))
        return fail(VLErrorText(QStringLiteral("VLTextImportNoMapping")));
    if (data.size() > maximumDataSize)
        return fail(VLErrorText(QStringLiteral("VLTextImportTooLarge")).arg(maximumDataSize / (1024 * 1024)));
    const std::optional<QString> text = decodedText(data, options, error);
    if (!text)
        return false;

    const QString qualifier = VLImportExportOptions::textQualifier(options);
    const QString delimiter = VLTextLines::delimiterWithOptions(options);
    const bool skipHeader = options.value(VLMappingInfoIncludeHeaderKey).toBool();
    const qsizetype countBefore = resultEntries.size();
    qsizetype refused = 0;
    qsizetype firstRefused = 0;
    qsizetype lineNumber = 0;
    qsizetype position = 0;
    bool truncated = false;
    for (;;) {
        const QString line = getNextCSVLineWithScanPos(*text, position, qualifier);
        if (line.isNull())
            break;
        if (++lineNumber == 1 && skipHeader)
            continue;
        if (lineNumber > maximumLineCount) {
            truncated = true;
            break;
        }
        // A line of the wrong shape costs no entry.
        const bool fits = extractComponentsWithDelimiter(line, delimiter, qualifier).size() == mappings.size();
        if (std::shared_ptr<Entry> entry = fits ? readLine(line) : nullptr) {
            resultEntries.append(std::move(entry));
        } else if (refused++ == 0) {
            firstRefused = lineNumber;
        }
    }

    const bool read = resultEntries.size() > countBefore;
    if (truncated)
        fail(VLErrorText(QStringLiteral("VLTextImportTooManyLines")).arg(maximumLineCount));
    else if (!read)
        fail(VLErrorText(QStringLiteral("VLTextImportNoLines")));
    else if (refused > 0)
        fail(VLErrorText(QStringLiteral("VLTextImportLinesRefused")).arg(refused).arg(firstRefused));
    return read;
}

bool VLCSVParser::parseDataForTasks(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultEntries,
    const QVariantMap &options, VLError *error)
{
    VLUpdateScope batch(m_project, VLUpdateMode::MultipleTasks);
    return parseLines(data, resultEntries, options, error, [this, &options](const QString &line) {
        std::shared_ptr<VLTask> task = VLTask::taskWithProject(m_project);
        VLUpdateScope quiet(task.get(), VLUpdateMode::NoNotify);
        return VLTextLines::loadTextRepresentation(*task, line, options) ? task : nullptr;
    });
}

bool VLCSVParser::parseDataForResources(const QByteArray &data, QList<std::shared_ptr<VLResource>> &resultEntries,
    const QVariantMap &options, VLError *error)
{
    VLUpdateScope batch(m_project, VLUpdateMode::MultipleResources);
    return parseLines(data, resultEntries, options, error, [this, &options](const QString &line) {
        std::shared_ptr<VLResource> resource = VLResource::resourceWithProject(m_project);
        return VLTextLines::loadTextRepresentation(*resource, line, options) ? resource : nullptr;
    });
}
