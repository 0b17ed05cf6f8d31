// One task's WBS code and level text as they were before the project rebuilt
// the codes of selected rows; the undo puts them back.
#pragma once

#include <QtCore/QString>

#include <memory>

class VLTask;

class VLTaskWBSUndoObject
{
public:
    VLTaskWBSUndoObject() = default;
    // Records the task's present code and level text.
    explicit VLTaskWBSUndoObject(const std::shared_ptr<VLTask> &task);

    const std::shared_ptr<VLTask> &task() const { return m_task; }
    void setTask(const std::shared_ptr<VLTask> &task) { m_task = task; }
    QString wbsCode() const { return m_wbsCode; }
    void setWbsCode(const QString &code) { m_wbsCode = code; }
    QString wbsLevelString() const { return m_wbsLevelString; }
    void setWbsLevelString(const QString &levelString) { m_wbsLevelString = levelString; }

    // Puts the recorded code and level text back on the task and answers the
    // record of what the task held instead (for redo).
    VLTaskWBSUndoObject restore() const;

private:
    std::shared_ptr<VLTask> m_task;
    QString m_wbsCode;
    QString m_wbsLevelString;
};
