#include "VLXMLElementWriter.h"

#include "VLBaseline.h"

bool VLXMLElementWriter::baselineHoldsValues(const VLBaseline &baseline)
{
    // A baseline that holds only one of its dates (files give such) still
    // carries that date.
    return baseline.start() != nullDate || baseline.finish() != nullDate || baseline.saved() != nullDate || baseline.baseWork() != 0.0 || baseline.cost() != 0.0
        || baseline.duration() != 0 || baseline.fixedCost() != 0.0;
}
