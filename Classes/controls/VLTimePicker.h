// A one-line field for a time of day (the from and to times of working
// intervals), edited part by part: hours, minutes and, in 12-hour locales,
// the day half.
#pragma once

#include "VLPickerFieldEditor.h"

#include <memory>

class VLTimePickerCell;

class VLTimePicker : public VLPickerFieldEditor
{
public:
    explicit VLTimePicker(QWidget *parent = nullptr);
    ~VLTimePicker() override;

    VLTimePickerCell *timeCell() const { return m_timeCell.get(); }
    qint64 defaultTime() const;
    void setDefaultTime(qint64 minutes);
    // Minutes after midnight, -1 without a value.
    int intValue() const;
    void setMinutes(qint64 minutes);

private:
    std::unique_ptr<VLTimePickerCell> m_timeCell;
};
