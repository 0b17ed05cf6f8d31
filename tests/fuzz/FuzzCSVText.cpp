// Delimited text as a user's import takes it: the first two bytes choose the
// settings of the import (delimiter, qualifier, encoding, header line, tasks
// or resources, and the columns of the fields), the rest is the file. The
// tasks or resources read go into a new project, which is recalculated; each
// entry read is written again with the same settings, and its line must split
// back into the fields of the mapping. Nothing read may leave the project's
// batch flags changed, and a refusal must say why.
#include "FuzzSupport.h"

#include "VLCSVParser.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTextLines.h"
#include "VLUndoManager.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace
{

const QString &fuzzCSVColumn(bool resources, uint8_t pick)
{
    static const QString taskColumns[] = { VLTaskName, VLTaskDuration, VLTaskStart, VLTaskFinish, VLTaskNotes,
        VLTaskFixedCost, VLTaskPercentComplete, VLTaskConstraintType, VLTaskConstraintDate, VLTaskMilestone,
        VLTaskPriority, VLTaskWork, VLTaskType, VLTaskOutlineLevel, QString() };
    static const QString resourceColumns[] = { VLResourceName, VLResourceType, VLResourceMaxUnits,
        VLResourceStandardRate, VLResourceOvertimeRate, VLResourceCostPerUse, VLResourceWork, VLResourceInitials,
        VLResourceEmailAddress, VLResourceAccrueAt, QString() };
    return resources ? resourceColumns[pick % std::size(resourceColumns)]
                     : taskColumns[pick % std::size(taskColumns)];
}

// The entries written again with the same settings: each gives one line of
// as many fields as the mapping has, however its texts are quoted. (A line of
// one empty field is a blank line, which readers skip.)
template<class Entry> void fuzzCSVCheckWrittenLines(const QList<std::shared_ptr<Entry>> &entries, const QVariantMap &options)
{
    const qsizetype fieldCount = VLImportExportOptions::fieldMappings(options).size();
    const QString delimiter = VLTextLines::delimiterWithOptions(options);
    const QString qualifier = VLImportExportOptions::textQualifier(options);
    for (const auto &entry : entries) {
        const QString text = VLTextLines::textRepresentationWithOptions(*entry, options);
        qsizetype position = 0;
        const QString line = getNextCSVLineWithScanPos(text, position, qualifier, delimiter);
        if (fieldCount == 1 && line.isNull())
            continue;
        const qsizetype fields = extractComponentsWithDelimiter(line, delimiter, qualifier).size();
        if (position != text.size() || fields != fieldCount) {
            fprintf(stderr, "written as %lld fields, not %lld: %s\n", qint64(fields), qint64(fieldCount),
                qPrintable(text));
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const char *const delimiters[] = { ";", ",", "\t", " ", "::" };
    static const quint64 encodings[] = { 4, 4, 30, 12, 10, 0x94000100, 0x90000100, 999 };
    const uint8_t settings = data[0];
    const uint8_t columns = data[1];
    const bool resources = settings & 0x80;
    QVariantList mappings;
    const int fieldCount = 1 + (columns & 0x3);
    for (int i = 0; i < fieldCount; ++i) {
        const QString &column = fuzzCSVColumn(resources, uint8_t(columns >> 2) + uint8_t(i * 3));
        mappings.append(column.isNull() ? QVariant() : QVariant(column));
    }
    QVariantMap options { { VLMappingInfoTextDelimiterKey, QString::fromLatin1(delimiters[settings % 5]) },
        { VLMappingInfoTextEncodingKey, encodings[(settings >> 3) & 0x7] },
        { VLMappingInfoIncludeHeaderKey, bool(settings & 0x40) }, { VLMappingInfoFieldMappingListKey, mappings } };
    if (settings & 0x20)
        options.insert(VLMappingInfoTextQualifierKey, QStringLiteral("'"));
    const QByteArray text = VLFuzz::bytes(data + 2, size - 2);

    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    VLError error;
    bool read = false;
    if (resources) {
        QList<std::shared_ptr<VLResource>> entries;
        read = VLCSVParser(&project).parseDataForResources(text, entries, options, &error);
        if (read) {
            fuzzCSVCheckWrittenLines(entries, options);
            project.insertResources(entries, 0);
        }
    } else {
        QList<std::shared_ptr<VLTask>> entries;
        read = VLCSVParser(&project).parseDataForTasks(text, entries, options, &error);
        if (read) {
            fuzzCSVCheckWrittenLines(entries, options);
            project.copyTasks(entries, 1);
        }
    }
    if (project.modes().isMultipleTasks() || project.modes().isMultipleResources())
        abort();
    if (!read && error.failureReason().isEmpty()) {
        fprintf(stderr, "refused without a reason\n");
        abort();
    }
    project.recalcProjectWithRootTask(nullptr, true);
    return 0;
}
