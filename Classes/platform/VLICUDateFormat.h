// Date formatting and lenient parsing with the platform's pattern language
// ("dd.MM.yyyy", "EEE", "MMMM", "hh:mm a", ...) and the locale's conventions,
// on a Gregorian calendar in GMT.
//
// Qt's own date patterns differ from these (no "a", "k", "L", "EEE" forms,
// strict parsing), so formats that are stored in documents or built from the
// locale go through ICU. The ICU objects stay behind a pimpl: users of this
// header need no ICU include paths.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDateTime;

class VLICUDateFormat
{
public:
    // The values of ICU's UDateFormatStyle, so that they can be handed on as they are.
    enum Style {
        NoStyle = -1,
        FullStyle = 0,
        LongStyle = 1,
        MediumStyle = 2,
        ShortStyle = 3,
    };

    enum NameWidth {
        WideNames,
        AbbreviatedNames,
        NarrowNames,
    };

    // An empty locale id means the locale of QLocale() (the application's current locale).
    explicit VLICUDateFormat(const QString &pattern, const QString &localeId = QString());
    VLICUDateFormat(Style dateStyle, Style timeStyle, const QString &localeId = QString());
    VLICUDateFormat(const VLICUDateFormat &other);
    VLICUDateFormat &operator=(const VLICUDateFormat &other);
    VLICUDateFormat(VLICUDateFormat &&other) noexcept;
    VLICUDateFormat &operator=(VLICUDateFormat &&other) noexcept;
    ~VLICUDateFormat();

    // False when ICU could not build a formatter for the pattern or locale.
    bool isValid() const;

    QString localeId() const;
    QString pattern() const;
    void setPattern(const QString &pattern);

    bool isLenient() const;
    void setLenient(bool lenient);

    // The calendar's week conventions; 1 is Sunday, as the platform counts weekdays.
    int firstWeekday() const;
    void setFirstWeekday(int weekday);
    int minimalDaysInFirstWeek() const;
    void setMinimalDaysInFirstWeek(int days);

    // Two-digit years are read in the century that starts at this year.
    void setTwoDigitStartYear(int year);

    // Invalid dates format as empty text.
    QString format(const QDateTime &date) const;
    // Milliseconds since 1970-01-01 00:00 GMT.
    QString formatUDate(double udate) const;

    // Parses text from its start. Without consumed the whole text (but for
    // trailing white space) must be taken; with it, the number of characters
    // taken is stored there and text may follow.
    std::optional<QDateTime> parse(const QString &text, int *consumed = nullptr) const;
    std::optional<double> parseUDate(const QString &text, int *consumed = nullptr) const;

    QString amSymbol() const;
    QString pmSymbol() const;
    // Twelve month names from January, seven weekday names from Sunday, four quarter names.
    QStringList monthNames(NameWidth width = WideNames, bool standAlone = false) const;
    QStringList weekdayNames(NameWidth width = WideNames, bool standAlone = false) const;
    QStringList quarterNames(NameWidth width = WideNames) const;

    // The pattern ICU uses for a date and time style pair in a locale.
    static QString patternForStyles(Style dateStyle, Style timeStyle, const QString &localeId = QString());
    // The locale's own pattern for the fields a skeleton names ("yMMMM": the
    // month and year as the locale writes them, in its order); the skeleton
    // itself when ICU has none.
    static QString patternForSkeleton(const QString &skeleton, const QString &localeId = QString());
    // Week conventions of the locale's Gregorian calendar (1 = Sunday).
    static int localeFirstWeekday(const QString &localeId = QString());
    static int localeMinimalDaysInFirstWeek(const QString &localeId = QString());
    // The ICU id of the application's current locale ("C" becomes "en_US_POSIX").
    static QString currentLocaleId();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
