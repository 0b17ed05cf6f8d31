// Date texts: VLDateTime values to text and back with the small %-directive
// language of the machine formats (XML dates, iCalendar, exports, object
// descriptions), and the process-wide formats dictionary of the locale's date
// conventions (separators, date order, AM/PM, names, platform patterns, edit
// masks).
//
// Directives: %% %Y %y %M %B %b %d %e %j %A %a %w %H %I %m %S %F %p %R %r %X %x %c;
// "%1" before %H, %I, %S or %m drops a leading zero.
#pragma once

#include "VLDateTime.h"

#include <QString>
#include <QVariantMap>

// Keys of the formats dictionary; their values are the names without "Key".
inline const QString VLDateOrderKey = QStringLiteral("VLDateOrder");
inline const QString VLTimeFormatKey = QStringLiteral("VLTimeFormat");
inline const QString VLDateSeparatorKey = QStringLiteral("VLDateSeparator");
inline const QString VLTimeSeparatorKey = QStringLiteral("VLTimeSeparator");
inline const QString VLAMDesignationKey = QStringLiteral("VLAMDesignation");
inline const QString VLPMDesignationKey = QStringLiteral("VLPMDesignation");
inline const QString VLShortDateFormatStringKey = QStringLiteral("VLShortDateFormatString");
inline const QString VLTimeFormatStringKey = QStringLiteral("VLTimeFormatString");
inline const QString VLLongDateFormatStringKey = QStringLiteral("VLLongDateFormatString");
inline const QString VLShortDatePlaceholderStringKey = QStringLiteral("VLShortDatePlaceholderString");
inline const QString VLTimePlaceholderStringKey = QStringLiteral("VLTimePlaceholderString");
inline const QString VLLongDatePlaceholderStringKey = QStringLiteral("VLLongDatePlaceholderString");
inline const QString VLWeekStartDayKey = QStringLiteral("VLWeekStartDay");
inline const QString VLFirstWeekStartKey = QStringLiteral("VLFirstWeekStart");
inline const QString VLDatesHaveTimeKey = QStringLiteral("VLDatesHaveTime");
inline const QString VLWeekDayNameArrayKey = QStringLiteral("VLWeekDayNameArray");
inline const QString VLShortWeekDayNameArrayKey = QStringLiteral("VLShortWeekDayNameArray");
inline const QString VLVeryShortWeekDayNameArrayKey = QStringLiteral("VLVeryShortWeekDayNameArray");
inline const QString VLMonthNameArrayKey = QStringLiteral("VLMonthNameArray");
inline const QString VLShortMonthNameArrayKey = QStringLiteral("VLShortMonthNameArray");
inline const QString VLQuarterNameArrayKey = QStringLiteral("VLQuarterNameArray");
inline const QString VLShortQuarterNameArrayKey = QStringLiteral("VLShortQuarterNameArray");

// Edit-mask texts in the "LocalizableStrings" table.
inline const QString VLDateEditMaskMDYKey = QStringLiteral("VLDateEditMaskMDY");
inline const QString VLDateEditMaskDMYKey = QStringLiteral("VLDateEditMaskDMY");
inline const QString VLDateEditMaskYMDKey = QStringLiteral("VLDateEditMaskYMD");
inline const QString VLTimeEditMaskKey = QStringLiteral("VLTimeEditMask");

// A null format means the dictionary's VLShortDateFormatStringKey entry; a
// null dictionary means the shared one (dateTimeFormats). A platform pattern
// without "%" is copied as it is.
QString formatDateTime(VLDateTime date, const QString &format = QString(), const QVariantMap *formats = nullptr);

// nullDate when the text does not match the format (a different literal, a
// number without digits, an unknown name or designation, text left over) or
// does not read as a valid date between the years 1 and 5000. A text may end
// before the format: the numbers still to come read as 0. Fields the format
// does not name keep 0001-01-01 00:00.
VLDateTime dateTimeFromString(
    const QString &text, const QString &format = QString(), const QVariantMap *formats = nullptr);

// Minutes since midnight; -1 for empty text and for text that does not match
// the format (read as by dateTimeFromString). A null format means "%H:%m:%S".
// Throws VLException (NSInvalidArgumentException) for a directive other than
// %H %I %m %S %p %%.
qint64 timeFromString(const QString &text, const QString &format = QString(), const QVariantMap *formats = nullptr);

// A time of day written with a C-style format ("%H:%m:%S" when null).
QString formatTime(qint64 minutes, const QString &format = QString(), const QVariantMap *formats = nullptr);

// The shared formats dictionary, built on first use. The value is a snapshot:
// a locale change replaces the shared dictionary as a whole and never changes
// a snapshot already handed out, so document readers on worker threads can
// keep using theirs.
QVariantMap dateTimeFormats();
// Rebuilds the shared dictionary from the shared calendar's locale
// (VLSharedCalendar); call after the locale changed.
void updateDateTimeFormats();
// Posted (object: the poster) after the locale changed and the shared
// dictionary was rebuilt; controls that cache patterns or names rebuild them.
inline const QString VLCurrentLocaleDidChangedNotification = QStringLiteral("VLCurrentLocaleDidChanged");
// A new dictionary from the shared calendar's locale.
QVariantMap getStandardDateTimeFormats();

QString VLConvertFromDateOrderings(qint64 order);
qint64 VLConvertToDateOrderings(const QString &order);
