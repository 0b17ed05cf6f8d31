#include "VLCostField.h"

VLCostField::VLCostField(QWidget *parent)
    : VLTextField(parent)
{
}

QString VLCostField::formattedValue(double value) const
{
    return m_formatter ? m_formatter(value) : QString::number(value);
}

bool VLCostField::doCommandBySelector(Command command)
{
    switch (command) {
    case Command::Delete:
        session().runInput(this, [this] {
            selectAll();
            insert(formattedValue(0));
        });
        return true;
    case Command::Cancel:
        cancelOperation();
        return true;
    case Command::InsertNewline:
        // Return ends the edit the ordinary way; the focus goes where it goes.
        session().insertNewline(nullptr);
        return true;
    default:
        return false;
    }
}
