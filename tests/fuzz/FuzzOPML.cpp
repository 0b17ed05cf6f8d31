// Outline files as a user's import takes them: the task import of the format
// found in the registry, whose tasks are copied into a plan and
// recalculated. A file the reader refuses must leave an error with a reason;
// the tasks read must nest one level at a time within the reader's bound,
// and the plan's outline exported again must read back as the same outline.
#include "FuzzSupport.h"

#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLOPMLFormat.h"
#include "VLOPMLParser.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTask.h"

#include <cstdio>
#include <cstdlib>

namespace
{

struct FuzzOPMLRow {
    qint64 level;
    QString name;
    bool blank;
    bool operator==(const FuzzOPMLRow &) const = default;
};

QList<FuzzOPMLRow> fuzzOPMLRows(const VLProject &project)
{
    QList<FuzzOPMLRow> rows;
    for (const std::shared_ptr<VLTask> &task : project.tasks()) {
        if (task.get() != project.projectTask())
            rows.append({ task->outlineLevel(), task->name(), task->isNull() });
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *format
        = dynamic_cast<const VLOPMLFormat *>(VLFileFormatRegistry::shared().formatForTypeIdentifier(VLOPMLType));
    if (!format)
        abort();
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation projectPresentation(project);
    VLError error;
    const QList<std::shared_ptr<VLTask>> tasks = format->readTasks(project, VLFuzz::bytes(data, size), &error);
    if (!error.isNull() && error.failureReason().isEmpty()) {
        fprintf(stderr, "refused without a reason\n");
        abort();
    }
    qint64 previous = 0;
    for (const std::shared_ptr<VLTask> &task : tasks) {
        const qint64 level = task->outlineLevel();
        if (level < 1 || level > previous + 1 || level > VLOPMLParser::VLOPMLMaxOutlineLevel) {
            fprintf(stderr, "outline level %lld after %lld\n", static_cast<long long>(level),
                static_cast<long long>(previous));
            abort();
        }
        previous = level;
    }
    if (tasks.isEmpty())
        return 0;
    project.copyTasks(tasks, 1);
    project.recalcProjectWithRootTask(nullptr, true);

    VLUndoManager againUndoManager;
    VLProject again(nullptr, &againUndoManager);
    VLPresentation againPresentation(again);
    VLError againError;
    const QList<std::shared_ptr<VLTask>> reread
        = format->readTasks(again, VLProjectFiles::exportOPMLFileWithOptions(project), &againError);
    if (!againError.isNull()) {
        fprintf(stderr, "the export does not read back: %s\n", qPrintable(againError.failureReason()));
        abort();
    }
    again.copyTasks(reread, 1);
    if (fuzzOPMLRows(again) != fuzzOPMLRows(project)) {
        fprintf(stderr, "the export reads back as another outline\n");
        abort();
    }
    return 0;
}
