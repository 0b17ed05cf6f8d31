// An assignment's work over time as an MPP file gives it.
#include "VLAssignment.h"

#include "VLMppTimephasedDataReader.h"
#include "VLTimephasedData.h"

void VLAssignment::addMppTimephasedWork(const QList<VLMppTimephasedWorkDataItem> &records)
{
    if (!m_timephasedData)
        return;
    m_timephasedData->addMppTimephasedWork(records);
    takeDistributionValues();
    if (m_actualWork > 0.0) {
        m_actualStart = m_start;
        m_taskStart = std::min(m_start, taskStartForDate(m_start, 0));
    }
    m_calcUnits = m_duration != 0 ? (m_work - m_overtimeWork) / double(m_duration) : 0.0;
    progressAndCosts();
}
