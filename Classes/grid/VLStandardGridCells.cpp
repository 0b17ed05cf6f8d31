#include "VLStandardGridCells.h"

#include "VLCheckBoxGridCell.h"
#include "VLComboBoxGridCell.h"
#include "VLCurrencyTextGridCell.h"
#include "VLCustomGridCell.h"
#include "VLDatePickerGridCell.h"
#include "VLDecimalTextGridCell.h"
#include "VLDisclosureTextGridCell.h"
#include "VLDurationTextGridCell.h"
#include "VLImageGridCell.h"
#include "VLListComboGridCells.h"
#include "VLMultiComboBoxGridCells.h"
#include "VLPercentTextGridCell.h"
#include "VLRateTextGridCell.h"
#include "VLTagsGridCell.h"
#include "VLTaskInfoGridCell.h"
#include "VLWrappingTextGridCell.h"

namespace {

template<class Cell> void VLStandardGridCellsRegister(const char *name)
{
    VLTextGridCell::registerCellClass(QString::fromLatin1(name), [] { return std::make_unique<Cell>(); });
}

} // namespace

void VLRegisterStandardGridCells()
{
    VLStandardGridCellsRegister<VLWrappingTextGridCell>("VLWrappingTextGridCell");
    VLStandardGridCellsRegister<VLDurationTextGridCell>("VLDurationTextGridCell");
    VLStandardGridCellsRegister<VLRateTextGridCell>("VLRateTextGridCell");
    VLStandardGridCellsRegister<VLNumericTextGridCell>("VLNumericTextGridCell");
    VLStandardGridCellsRegister<VLPercentTextGridCell>("VLPercentTextGridCell");
    VLStandardGridCellsRegister<VLDecimalTextGridCell>("VLDecimalTextGridCell");
    VLStandardGridCellsRegister<VLCurrencyTextGridCell>("VLCurrencyTextGridCell");
    VLStandardGridCellsRegister<VLCheckBoxGridCell>("VLCheckBoxGridCell");
    VLStandardGridCellsRegister<VLDisclosureTextGridCell>("VLDisclosureTextGridCell");
    VLStandardGridCellsRegister<VLTaskInfoGridCell>("VLTaskInfoGridCell");
    VLStandardGridCellsRegister<VLTagsGridCell>("VLTagsGridCell");
    VLStandardGridCellsRegister<VLImageGridCell>("VLImageGridCell");
    VLStandardGridCellsRegister<VLCustomGridCell>("VLCustomGridCell");
    VLStandardGridCellsRegister<VLComboBoxGridCell>("VLComboBoxGridCell");
    VLStandardGridCellsRegister<VLTaskTypeGridCell>("VLTaskTypeGridCell");
    VLStandardGridCellsRegister<VLResourceTypeGridCell>("VLResourceTypeGridCell");
    VLStandardGridCellsRegister<VLCostAccrualGridCell>("VLCostAccrualGridCell");
    VLStandardGridCellsRegister<VLConstraintTypeGridCell>("VLConstraintTypeGridCell");
    VLStandardGridCellsRegister<VLWorkContourGridCell>("VLWorkContourGridCell");
    VLStandardGridCellsRegister<VLCostRateTableGridCell>("VLCostRateTableGridCell");
    VLStandardGridCellsRegister<VLCalendarGridCell>("VLCalendarGridCell");
    VLStandardGridCellsRegister<VLTaskCalendarGridCell>("VLTaskCalendarGridCell");
    VLStandardGridCellsRegister<VLResourceNameGridCell>("VLResourceNameGridCell");
    VLStandardGridCellsRegister<VLMultiComboBoxCellTextGridCell>("VLMultiComboBoxCellTextGridCell");
    VLStandardGridCellsRegister<VLResourcesTextGridCell>("VLResourcesTextGridCell");
    VLStandardGridCellsRegister<VLDatePickerGridCell>("VLDatePickerGridCell");
}
