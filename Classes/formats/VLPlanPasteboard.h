// Copy and paste of a plan's task rows through a pasteboard item. Copying
// writes the tasks of the rows, each summary with its subtree, as
// copied-task records (VLTaskPBoardType) and keeps the tasks themselves as
// the copied entries. Pasting decodes the records, refusing anything
// malformed, of other classes or over the limits, finds the live copied
// tasks they name (all of one plan) and copies them to the row with the
// plan's copyTasks(), one undo step; false, and nothing changed, when it
// refuses.
#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include <memory>
#include <set>

class QMimeData;
class VLProject;
class VLTask;

class VLPlanPasteboard
{
public:
    explicit VLPlanPasteboard(VLProject &plan)
        : m_plan(plan)
    {
    }

    void writeTasksAtRowsToPasteboard(const std::set<qint64> &rows, QMimeData *mimeData) const;
    bool pasteTasksFromPasteboard(const QMimeData *mimeData, qint64 row);
    // The paste of records decoded already (VLTask::copiedTasksFromPasteboard),
    // for a caller that reads the records itself first, so that the
    // pasteboard is decoded once: the records must name live copied tasks of
    // one plan, each once.
    bool pasteCopiedTaskRecords(const QList<QVariantMap> &records, qint64 row);
    // The copied entries still alive, in the order they were copied.
    static QList<std::shared_ptr<VLTask>> copiedTasks();

private:
    VLProject &m_plan;
};
