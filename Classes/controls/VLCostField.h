// A text field for money amounts: Delete and Backspace set it to the
// formatted zero amount instead of emptying it.
#pragma once

#include "VLTextField.h"

class VLCostField : public VLTextField
{
public:
    explicit VLCostField(QWidget *parent = nullptr);

    // The text the field shows for a number; plain digits when unset.
    void setFormatter(std::function<QString(double)> formatter) { m_formatter = std::move(formatter); }
    QString formattedValue(double value) const;

protected:
    bool doCommandBySelector(Command command) override;

private:
    std::function<QString(double)> m_formatter;
};
