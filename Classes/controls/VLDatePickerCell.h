// The cell of a date field: a date, or a date and time, edited part by part in
// the locale's numeric pattern, with a default date to step from when empty.
#pragma once

#include "VLPickerCell.h"

#include <QRect>
#include <QStringList>

#include <memory>

class VLDateFormatter;
class VLDatePicker;
class VLICUDateFormat;

class VLDatePickerCell : public VLPickerCell
{
public:
    explicit VLDatePickerCell(VLDatePicker *control);
    ~VLDatePickerCell() override;

    VLDatePartFormatter &formatter() const override;
    void setObjectValue(const QVariant &value) override;
    // Time of day of the value, kept for fields that do not show the time.
    qint64 minutes() const { return m_minutes; }

    QDateTime defaultDate() const { return m_defaultDate; }
    void setDefaultDate(const QDateTime &date);
    bool showsTime() const { return m_showsTime; }
    // Switches the display style, the edit pattern and the placeholder.
    void setShowsTime(bool showsTime);
    bool drawsImage() const { return m_drawsImage; }
    void setDrawsImage(bool draws) { m_drawsImage = draws; }

    QString displayString() const override;
    // What the field shows for the widest day of each month (the 28th) at
    // the widest time of day: the widest texts it can show.
    QStringList widestDisplayStrings() const;
    void currentLocaleDidChange() override;
    void textDidChange() override;

    // The text takes the frame less 18 points at the right; the 17-point
    // calendar button sits centred in the last 18.
    static QRect textRectForFrame(const QRect &frame);
    static QRect buttonRectForFrame(const QRect &frame);

protected:
    QDateTime defaultStepDate() const override;
    void didStep(const QDateTime &date) override;
    void didRefuseInput(const QString &error) override;

private:
    VLDatePicker *m_control;
    std::unique_ptr<VLDateFormatter> m_formatter;
    std::unique_ptr<VLICUDateFormat> m_displayFormat;
    QDateTime m_defaultDate;
    bool m_showsTime = true;
    bool m_drawsImage = true;
    qint64 m_minutes = 0;
};
