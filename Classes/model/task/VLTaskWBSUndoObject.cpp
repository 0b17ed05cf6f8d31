#include "VLTaskWBSUndoObject.h"

#include "VLTask.h"

VLTaskWBSUndoObject::VLTaskWBSUndoObject(const std::shared_ptr<VLTask> &task)
    : m_task(task)
{
    if (task) {
        m_wbsCode = task->wbsCode();
        m_wbsLevelString = task->wbsLevelString();
    }
}

VLTaskWBSUndoObject VLTaskWBSUndoObject::restore() const
{
    VLTaskWBSUndoObject current(m_task);
    if (m_task) {
        m_task->setWbsCodeValue(m_wbsCode);
        m_task->setWbsLevelStringValue(m_wbsLevelString);
    }
    return current;
}
