// The assignment pass of the MPP9, MPP12 and MPP14 readers: reads the
// assignment folder ("TBkndAssn") and makes an assignment of a resource on a
// task for each usable record, with its work, dates, delays, contour, cost
// rate table, baselines, timephased work and notes. A record that names a
// task but no resource the project knows gives its timephased work and its
// baselines to the task instead.
#pragma once

#include "VLDateTime.h"
#include "VLMppCalendarReader.h"
#include "VLMppTimephasedDataReader.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <functional>

class VLMppReader;

// One assignment record as the file holds it, before it meets the model.
// Work values are in minutes; `overtimeWork` is already the work less the
// regular work, never below 0.
struct VLMppAssignmentRecord {
    struct Baseline {
        VLDateTime start = nullDate;
        VLDateTime finish = nullDate;
        double work = 0.0;
        double cost = 0.0;
        double workBudget = 0.0;
        double costBudget = 0.0;
    };

    qint32 uniqueId = 0;
    qint32 taskUniqueId = 0;
    qint32 resourceUniqueId = 0;
    // The units as the file holds them (a cost resource's are scaled later).
    double units = 0.0;
    qint64 unitAccrual = 0;
    double work = 0.0;
    double actualWork = 0.0;
    double overtimeWork = 0.0;
    double actualOvertimeWork = 0.0;
    // 0 (flat) to 8 (custom).
    qint32 contour = 0;
    qint64 delay = 0;
    qint64 levelingDelay = 0;
    qint64 levelingDelayFormat = 0;
    VLDateTime start = nullDate;
    VLDateTime finish = nullDate;
    VLDateTime actualStart = nullDate;
    VLDateTime actualFinish = nullDate;
    qint64 costRateTable = 0;
    double cost = 0.0;
    double actualCost = 0.0;
    double remainingCost = 0.0;
    // The notes as stored: RTF text.
    QString notes;
    std::array<Baseline, VLMppTimephasedDataReader::BaselineCount> baselines;
    // The whole work list (actual, then planned periods).
    QList<VLMppTimephasedWorkDataItem> timephasedWork;
    // The record's raw timephased blocks; valid only inside the callback.
    VLMppTimephasedBlocks blocks {};
};

class VLMppAssignmentReader
{
public:
    // Neither the reader nor its project is owned.
    VLMppAssignmentReader(VLMppReader &reader, VLMppCalendarFormat format);

    // The pass: every usable record of the folder into the reader's project.
    // A missing stream or a damaged meta stream raises "VLMSOleFileError",
    // "VLBadMagicNumber" or "VLEOFException"; assignments added before stay.
    void processAssignmentData();

    // Decodes the records in file order and hands each usable one (a first
    // meta byte of 0, fixed data, a unique id with var data) to `visit`.
    // Raises as processAssignmentData does.
    void forEachRecord(const std::function<void(const VLMppAssignmentRecord &)> &visit) const;

private:
    VLMppReader &m_reader;
    VLMppCalendarFormat m_format;
};
