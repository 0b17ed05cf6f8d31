#include "VLCSVParser.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTextEncoding.h"
#include "VLTextLines.h"
#include "VLUpdateScope.h"

namespace
{

// Line ends in text[from, to): a carriage return with a line feed is one.
qsizetype lineEndCount(const QString &text, qsizetype from, qsizetype to)
{
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') && i > from && text.at(i - 1) == QLatin1Char('\r'))
            continue;
        if (isCSVLineEnd(c))
            ++count;
    }
    return count;
}

} // namespace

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
    qsizetype firstUnclosed = 0;
    qsizetype firstTooLong = 0;
    qsizetype records = 0;
    qsizetype position = 0;
    // Lines are numbered as an editor shows them: a record with line breaks
    // in a qualified field takes several, blank lines count.
    qsizetype lineNumber = 1;
    qsizetype numberedTo = 0;
    bool truncated = false;
    for (;;) {
        VLCSVLineInfo info;
        const QString line = getNextCSVLineWithScanPos(*text, position, qualifier, delimiter, &info);
        if (line.isNull())
            break;
        lineNumber += lineEndCount(*text, numberedTo, info.start);
        numberedTo = info.start;
        if (++records == 1 && skipHeader)
            continue;
        if (records > maximumLineCount) {
            truncated = true;
            break;
        }
        // A line of the wrong shape costs no entry; neither does one whose
        // qualifier never closes (where its fields end is anyone's guess),
        // nor one beyond any real record's length.
        bool fits = false;
        if (info.unclosed) {
            if (firstUnclosed == 0)
                firstUnclosed = lineNumber;
        } else if (line.size() > maximumLineLength) {
            if (firstTooLong == 0)
                firstTooLong = lineNumber;
        } else {
            fits = extractExactlyComponentsWithDelimiter(line, delimiter, qualifier, mappings.size()).has_value();
        }
        if (std::shared_ptr<Entry> entry = fits ? readLine(line) : nullptr) {
            resultEntries.append(std::move(entry));
        } else if (refused++ == 0) {
            firstRefused = lineNumber;
        }
    }

    const bool read = resultEntries.size() > countBefore;
    QStringList reasons;
    if (truncated)
        reasons << VLErrorText(QStringLiteral("VLTextImportTooManyLines")).arg(maximumLineCount);
    else if (!read)
        reasons << VLErrorText(QStringLiteral("VLTextImportNoLines"));
    else if (refused > 0)
        reasons << VLErrorText(QStringLiteral("VLTextImportLinesRefused")).arg(refused).arg(firstRefused);
    if (firstUnclosed > 0)
        reasons << VLErrorText(QStringLiteral("VLTextImportUnclosedQualifier")).arg(firstUnclosed);
    if (firstTooLong > 0)
        reasons << VLErrorText(QStringLiteral("VLTextImportLineTooLong")).arg(firstTooLong).arg(maximumLineLength);
    if (!reasons.isEmpty())
        fail(reasons.join(QLatin1Char(' ')));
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
