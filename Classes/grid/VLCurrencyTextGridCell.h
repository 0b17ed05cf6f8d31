// Amounts of money in the locale's currency format with exactly two
// fraction digits (ties to even), shown with the currency symbol of the
// project the cell's document holds; the symbol follows the project's
// changes without the cell being made anew.
#pragma once

#include "VLNotificationCenter.h"
#include "VLNumericTextGridCell.h"

class VLCurrencyTextGridCell : public VLNumericTextGridCell
{
public:
    VLCurrencyTextGridCell();
    ~VLCurrencyTextGridCell() override;
    QString className() const override;
    // Observes the project information of this document only.
    void setDocument(VLDocument *document) override;
    void currentLocaleDidChange() override;
    void projectInfoDidChange(const VLNotification &notification);

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
    std::shared_ptr<VLNumberGridFormatter> makeNumberFormatter() const override;

private:
    void takeProjectCurrencySymbol();
    VLNotificationObserverToken m_projectInfoObserver = 0;
};
