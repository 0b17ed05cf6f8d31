// The cell of a time-of-day field: minutes after midnight edited in the
// locale's numeric time pattern ("HH:mm" or "hh:mm a").
#pragma once

#include "VLPickerCell.h"

#include <memory>

class VLICUDateFormat;
class VLTimeFormatter;

class VLTimePickerCell : public VLPickerCell
{
public:
    VLTimePickerCell();
    ~VLTimePickerCell() override;

    VLDatePartFormatter &formatter() const override;

    // A number is minutes after midnight and becomes today at that time; a
    // date (or none) is kept as it is.
    void setObjectValue(const QVariant &value) override;
    // Minutes after midnight of the value, -1 without one.
    int intValue() const;
    qint64 integerValue() const { return intValue(); }

    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &pattern);
    qint64 defaultTime() const { return m_defaultTime; }
    void setDefaultTime(qint64 minutes);

    QString displayString() const override;
    QString editPlaceholder() const override;
    void currentLocaleDidChange() override;

protected:
    QDateTime defaultStepDate() const override;
    bool isPlaceholderText(const QString &text) const override;

private:
    std::unique_ptr<VLTimeFormatter> m_formatter;
    std::unique_ptr<VLICUDateFormat> m_displayFormat;
    QString m_editFormat;
    qint64 m_defaultTime = 0;
};
