// A task's work over time as an MPP file gives it.
#include "VLTask.h"

#include "VLMppTimephasedDataReader.h"
#include "VLTimephasedData.h"

#include <cmath>

void VLTask::addMppTimephasedWork(const QList<VLMppTimephasedWorkDataItem> &records)
{
    m_hadMppTimephasedWork = true;
    VLTimephasedData *data = m_timephasedData.get();
    if (!data)
        return;
    data->addMppTimephasedWork(records);
    m_start = data->start();
    m_finish = data->finish();
    m_completeThrough = data->completeThrough();
    m_duration = data->duration();
    m_actualDuration = data->actualDuration();
    m_splitDuration = data->splitDuration();
    m_work = qint64(std::trunc(data->work()));
    m_actualWork = qint64(std::trunc(data->actualWork()));
    m_cost = 0.0;
    m_actualCost = 0.0;
    m_overtimeCost = 0.0;
    m_actualOvertimeCost = 0.0;
    if (m_duration != 0) {
        calculateProgress();
        calculateFixedCosts();
        rebuildSections();
        return;
    }
    m_finish = m_start;
    data->clear();
    m_taskSections.clear();
    setMilestone(true);
    clearCalcValues();
}
