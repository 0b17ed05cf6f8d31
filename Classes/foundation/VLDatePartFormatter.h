// The common ground of VLDateFormatter and VLTimeFormatter: dates (QDateTime,
// UTC) shown and read with a platform pattern ("dd.MM.yyyy HH:mm") on the
// shared calendar, and typed part by part. The pattern is cut into parts at
// punctuation and blanks; a digit typed into a part either continues the part
// (within 0.8 seconds of the last one) or starts it afresh.
#pragma once

#include "VLTextRange.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class QTimer;
class QVariant;
class VLICUDateFormat;
class VLSharedCalendar;

class VLDatePartFormatter
{
public:
    virtual ~VLDatePartFormatter();
    VLDatePartFormatter(const VLDatePartFormatter &) = delete;
    VLDatePartFormatter &operator=(const VLDatePartFormatter &) = delete;

    QString editingFormat() const { return m_editingFormat; }
    void setEditingFormat(const QString &pattern);
    QStringList dateParts() const { return m_dateParts; }
    QString placeHolderString() const { return m_placeHolderString; }
    void setPlaceHolderString(const QString &text) { m_placeHolderString = text; }
    // The date whose text stands in for the placeholder when typing starts; today at 00:00 when unset.
    QDateTime defaultDate() const;
    void setDefaultDate(const QDateTime &date) { m_defaultDate = date; }

    // Takes the calendar's locale and week conventions.
    void setCalendar(const VLSharedCalendar &calendar);

    QString stringForObjectValue(const QVariant &value) const;
    virtual QString editingStringForObjectValue(const QVariant &value) const;
    // Empty text or the placeholder: true, *object untouched. Otherwise the
    // parsed date, or false with an error text.
    bool getObjectValue(QVariant *object, const QString &string, QString *error) const;

    VLTextRange datePartRangeForLocation(qsizetype location, int *partIndex, const QString &string) const;
    VLTextRange dateRangePartForPartIndex(int partIndex, const QString &string) const;

    // Ends the typing in a part; the typing timer calls it.
    void onTypingTimer();
    bool isTyping() const { return m_inTyping; }

    bool isPartialStringValid(QString *partialString, VLTextRange *proposedSelectedRange, const QString &originalString,
        VLTextRange originalSelectedRange, QString *error);

protected:
    VLDatePartFormatter(const QString &pattern, bool lenient);
    VLICUDateFormat &editFormatter() const { return *m_editFormatter; }
    // The text a part starts from when typing starts afresh in it.
    virtual QString freshPartText(const QString &partPattern, const QString &partText, const QString &digits) const;

private:
    void stopTypingTimer();
    bool refuse(QString *partialString, VLTextRange *proposedSelectedRange, const QString &originalString,
        VLTextRange originalSelectedRange, QString *error, const QString &reason);

    std::unique_ptr<VLICUDateFormat> m_editFormatter;
    bool m_lenient = false;
    QString m_editingFormat;
    QStringList m_dateParts;
    QString m_placeHolderString;
    QDateTime m_defaultDate;
    bool m_inTyping = false;
    int m_typingIndex = -1;
    std::unique_ptr<QTimer> m_typingTimer;
};
