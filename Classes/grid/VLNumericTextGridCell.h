// Numbers typed and shown through a number formatter the cell creates and
// owns, in the conventions of the user's locale (rebuilt when the locale
// changes). The plain numeric cell takes whole numbers only; the percent,
// decimal and currency cells set their formatter up further.
#pragma once

#include "VLTextGridCell.h"

class VLNumberGridFormatter;

class VLNumericTextGridCell : public VLTextGridCell
{
public:
    VLNumericTextGridCell();
    QString className() const override;
    void currentLocaleDidChange() override;
    // The cell's own formatter (the base cell holds it as its formatter).
    VLNumberGridFormatter *numberFormatter() const;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
    // A new formatter of the cell's kind for the current locale.
    virtual std::shared_ptr<VLNumberGridFormatter> makeNumberFormatter() const;
    // Installs a new formatter and shows the value through it.
    void resetNumberFormatter();
};
