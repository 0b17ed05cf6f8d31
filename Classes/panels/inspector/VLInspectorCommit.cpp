#include "VLInspectorCommit.h"

#include "VLEntry.h"
#include "VLProject.h"
#include "VLUndoManager.h"

#include <memory>
#include <optional>

namespace {

// The state of one commit, kept alive by the completion handlers of the
// entry that waits for the user.
struct InspectorCommitWalk : std::enable_shared_from_this<InspectorCommitWalk> {
    VLProject *project = nullptr;
    QList<VLEntry *> entries;
    QVariant value;
    QString column;
    VLInspectorCommit::Convert convert;
    VLInspectorCommit::Finish finish;
    std::optional<VLUpdateScope> batch;
    VLUndoManager *undoManager = nullptr;
    qsizetype next = 0;
    qint64 changed = 0;
    bool inWrite = false;
    bool completedInWrite = false;

    // Walks on until an entry waits for the user or the list ends; a loop
    // rather than recursion, so that a thousand entries answering at once
    // do not nest a thousand calls.
    void advance()
    {
        while (next < entries.size()) {
            VLEntry *entry = entries[next++];
            const QVariant given = convert ? convert(entry, value) : value;
            inWrite = true;
            completedInWrite = false;
            const auto self = shared_from_this();
            entry->setValue(given, column, VLChange::RegisterUndo, [self](bool written) { self->completed(written); });
            inWrite = false;
            if (!completedInWrite)
                return;
        }
        end();
    }

    void completed(bool written)
    {
        if (written)
            ++changed;
        if (inWrite) {
            completedInWrite = true;
            return;
        }
        advance();
    }

    void end()
    {
        if (undoManager)
            undoManager->endUndoGrouping();
        batch.reset();
        if (finish)
            finish(changed);
    }
};

} // namespace

void VLInspectorCommit::run(VLProject *project, const QList<VLEntry *> &entries, const QVariant &value,
    const QString &column, VLUpdateMode batchMode, const Convert &convert, const Finish &finish)
{
    if (entries.isEmpty())
        return;
    auto walk = std::make_shared<InspectorCommitWalk>();
    walk->project = project;
    walk->entries = entries;
    walk->value = value;
    walk->column = column;
    walk->convert = convert;
    walk->finish = finish;
    walk->batch.emplace(project, batchMode);
    walk->undoManager = project ? project->documentUndoManager() : nullptr;
    if (walk->undoManager)
        walk->undoManager->beginUndoGrouping();
    walk->advance();
}

void VLInspectorCommit::runAndPost(VLProject *project, const QList<VLEntry *> &entries, const QVariant &value,
    const QString &column, VLUpdateMode batchMode, const Convert &convert, const QString &notification,
    const QVariantMap &userInfo, const std::function<void()> &unchanged)
{
    run(project, entries, value, column, batchMode, convert,
        [project, notification, userInfo, unchanged](qint64 changed) {
            if (changed > 0) {
                project->recalcProjectWithRootTask(nullptr, false);
                project->postDocumentNotification(notification, userInfo);
                return;
            }
            if (unchanged)
                unchanged();
        });
}
