#include "VLTimePicker.h"

#include "VLTimePickerCell.h"

VLTimePicker::VLTimePicker(QWidget *parent)
    : VLPickerFieldEditor(parent)
    , m_timeCell(std::make_unique<VLTimePickerCell>())
{
    setCell(m_timeCell.get());
}

VLTimePicker::~VLTimePicker()
{
    endEditing();
}

qint64 VLTimePicker::defaultTime() const
{
    return m_timeCell->defaultTime();
}

void VLTimePicker::setDefaultTime(qint64 minutes)
{
    m_timeCell->setDefaultTime(minutes);
}

int VLTimePicker::intValue() const
{
    return m_timeCell->intValue();
}

void VLTimePicker::setMinutes(qint64 minutes)
{
    setObjectValue(QVariant(minutes));
}
