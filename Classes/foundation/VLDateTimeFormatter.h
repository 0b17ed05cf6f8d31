// Shows and edits VLDateTime values (numbers holding the minutes) with the
// %-directive formats of the date texts. Editing works in overtype mode over a
// fixed mask such as "__.__.____ __:__": digits overwrite the mask, the caret
// skips separators, and a caret is widened to the date or time part around it.
#pragma once

#include "VLDateTime.h"
#include "VLTextRange.h"

#include <QString>
#include <array>

class QVariant;

class VLDateTimeFormatter
{
public:
    // Date parts, as selectionRangeForDatePart() numbers them.
    enum DatePart { DayPart = 0, MonthPart = 1, YearPart = 2 };

    // initWithDateFormat:
    explicit VLDateTimeFormatter(const QString &format);

    QString editingFormat() const { return m_editingFormat; }
    void setEditingFormat(const QString &format);
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    VLDateTime defaultTime() const { return m_defaultTime; }
    void setDefaultTime(VLDateTime date) { m_defaultTime = date; }
    bool changed() const { return m_changed; }

    QString stringForObjectValue(const QVariant &value);
    QString stringForDate(VLDateTime date);
    QString editingStringForObjectValue(const QVariant &value);
    // On success *object is a number holding the date (nullDate for no date).
    bool getObjectValue(QVariant *object, const QString &string, QString *error);
    // The text field's proposal: the whole proposed text and its selection, the
    // text and selection before. Answers false with the text and selection to
    // show instead. deleteBackward tells the Delete (backspace) key from the
    // forward delete key when the proposal removes text.
    bool isPartialStringValid(QString *partialString, VLTextRange *proposedSelectedRange, const QString &originalString,
        VLTextRange originalSelectedRange, QString *error, bool deleteBackward = true);

    VLTextRange selectionRangeForProposedRange(VLTextRange proposed) const;
    VLTextRange selectionRangeForDatePart(int part) const;
    int firstDatePart() const;
    int datePartGreaterThanDatePart(int part) const;
    int datePartLessThanDatePart(int part) const;
    // The date part that holds the range's start; -1 outside the date.
    int datePartForSelectedRange(VLTextRange range) const;

    void updateEditMask();

    QString editMask() const { return m_editMask; }
    qsizetype validLength() const { return m_validLength; }
    // The first and second date separators, the blank between date and time,
    // the time separator and the blank before the AM/PM part.
    const std::array<qsizetype, 5> &separatorPositions() const { return m_separatorPos; }
    bool hasFormatTime() const { return m_hasFormatTime; }
    bool is12Hour() const { return m_12Hour; }

private:
    bool isSeparatorPosition(qsizetype position) const;
    qsizetype lastPosition() const { return m_validLength > 0 ? m_validLength - 1 : 0; }
    std::array<int, 3> partOrder() const;
    bool refuse(QString *partialString, VLTextRange *proposedSelectedRange, const QString &originalString);

    VLDateTime m_curDate = nullDate;
    QString m_editingFormat;
    QString m_displayFormat;
    VLDateTime m_defaultTime = nullDate;
    bool m_changed = false;
    qint64 m_dateOrder = 1;
    QString m_dateSeparator;
    QString m_timeSeparator;
    QString m_amDesignation;
    QString m_pmDesignation;
    QString m_editMask;
    bool m_hasFormatTime = false;
    bool m_12Hour = false;
    qsizetype m_validLength = 0;
    std::array<qsizetype, 5> m_separatorPos {};
};
