// Copied task rows as another process may have put them on the pasteboard:
// the bytes of the task rows type are decoded and pasted into a small plan
// (a user who accepts what the paste asks), and the paste is undone and
// redone. Inputs of odd length are pasted as new rows by the paste command,
// the others over the plan's own tasks, each row into one of them: one road
// per input, as a paste of a hundred columns into a plan is the costly part
// of an input. Rows that cannot be read are refused as a whole.
#include "FuzzSupport.h"

#include "VLPlanPasteboard.h"
#include "VLScriptedUserInteraction.h"
#include "VLTask.h"

#include <QtCore/QMimeData>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QMimeData mimeData;
    mimeData.setData(VLTaskPBoardType, VLFuzz::bytes(data, size));
    bool decoded = false;
    const QList<QVariantMap> rows = VLTask::copiedTasksFromPasteboard(&mimeData, &decoded);
    if (!decoded) {
        if (!rows.isEmpty())
            abort();
        return 0;
    }

    VLScriptedUserInteraction user;
    user.setDefaultAnswer({ true, 1, false });
    VLUserInteraction::ScopedCurrent scope(&user);
    VLFuzz::SmallPlan plan;
    if (size % 2) {
        VLPlanPasteboard(plan.project).pasteCopiedTaskRecords(rows, 1);
    } else {
        VLTask *targets[] = { plan.second, plan.first, plan.summary };
        for (qsizetype i = 0; i < rows.size() && i < 3; ++i)
            targets[i]->setPasteboardData(rows.at(i));
    }
    plan.undoManager.runLoopPassEnded();
    plan.project.recalcProjectWithRootTask(nullptr, true);
    if (plan.undoManager.canUndo()) {
        plan.undoManager.undo();
        plan.undoManager.redo();
    }
    return 0;
}
