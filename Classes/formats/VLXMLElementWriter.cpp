#include "VLXMLElementWriter.h"

#include "VLBaseline.h"
#include "VLEntry.h"
#include "VLTimephasedData.h"
#include "VLTimephasedDataXMLElement.h"

using namespace Qt::StringLiterals;

bool VLXMLElementWriter::baselineHoldsValues(const VLBaseline &baseline)
{
    // A baseline that holds only one of its dates (files give such) still
    // carries that date.
    return baseline.start() != nullDate || baseline.finish() != nullDate || baseline.saved() != nullDate || baseline.baseWork() != 0.0 || baseline.cost() != 0.0
        || baseline.duration() != 0 || baseline.fixedCost() != 0.0;
}

QList<const VLBaseline *> VLXMLElementWriter::baselines(
    const VLEntry &entity, const std::function<void(const VLBaseline &baseline)> &fields)
{
    QList<const VLBaseline *> written;
    for (quint64 index = 0; index <= VLBaseline::VLMaximumBaselineIndex; ++index) {
        const VLBaseline *baseline = entity.existingBaselineAtIndex(index);
        if (!baseline || !baselineHoldsValues(*baseline))
            continue;
        written.append(baseline);
        begin("Baseline"_L1);
        integer("Number"_L1, qint64(index));
        fields(*baseline);
        end("Baseline"_L1);
    }
    return written;
}

void VLXMLElementWriter::baselineTimephasedData(
    const QList<const VLBaseline *> &written, quint64 ownerUID, int requestType)
{
    for (const VLBaseline *baseline : written) {
        VLTimephasedData *data = baseline->existingTimephasedData();
        if (!data || (data->data().isEmpty() && data->baselineCostData().isEmpty()))
            continue;
        append(VLTimephasedDataXMLElement::xmlRepresentation(*data, m_indentation, ownerUID, requestType));
    }
}
