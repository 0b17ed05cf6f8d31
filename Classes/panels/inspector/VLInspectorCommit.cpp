#include "VLInspectorCommit.h"

#include "VLEntry.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <memory>
#include <optional>

namespace {

// Undo and redo replay a commit's records one by one, last to first, and
// each record would recalculate the plan and post its change on its own: a
// thousand recalculations for a thousand tasks. Two records of the step
// frame the others: the one replayed first puts the plan in the commit's
// batch mode, the one replayed last ends it with the one recalculation and
// notification the commit made. Each registers its inverse with the other
// part, since the replay turns the order round.
struct CommitReplayFrame {
    VLProject *project = nullptr;
    VLUpdateMode batchMode = VLUpdateMode::MultipleTasks;
    std::optional<VLUpdateScope> batch;
};

void registerFrameRecord(VLUndoManager *manager, const std::shared_ptr<CommitReplayFrame> &frame, bool opensOnReplay)
{
    manager->registerUndo(frame->project, [manager, frame, opensOnReplay]() {
        registerFrameRecord(manager, frame, !opensOnReplay);
        if (opensOnReplay) {
            frame->batch.emplace(frame->project, frame->batchMode);
            return;
        }
        if (!frame->batch)
            return;
        frame->batch.reset();
        frame->project->recalcProjectWithRootTask(nullptr, false);
        frame->project->postDocumentNotification(VLTaskDidChangeNotification);
    });
}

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
    VLUpdateMode batchMode = VLUpdateMode::MultipleTasks;
    VLUndoManager *undoManager = nullptr;
    // Made once the first entry changed: a commit that changes nothing
    // leaves no undo step.
    std::shared_ptr<CommitReplayFrame> frame;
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
        // After the first entry's own records: their replay comes after the
        // frame closes and recalculates once more, which keeps the frame out
        // of a step that nothing changed.
        if (written && !frame && undoManager && project) {
            frame = std::make_shared<CommitReplayFrame>();
            frame->project = project;
            frame->batchMode = batchMode;
            registerFrameRecord(undoManager, frame, false);
        }
        if (inWrite) {
            completedInWrite = true;
            return;
        }
        advance();
    }

    void end()
    {
        if (frame)
            registerFrameRecord(undoManager, frame, true);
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
    walk->batchMode = batchMode;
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
