#include "VLTask.h"

#include "VLCommons.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLProject.h"

#include <QLocale>

#include <cmath>

namespace
{

QString standardText(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key));
}

QString formattedNumber(double value, const VLProject *project)
{
    if (VLICUNumberFormat *formatter = project->sharedDezimalNumberFormatter())
        return formatter->format(value);
    return QLocale().toString(value, 'f', 2);
}

struct UnitWord {
    const char *key;
    qint32 format; // working format of the unit
};

// Months first, so that a months word containing the minutes word is not
// taken for minutes.
const UnitWord unitWords[] = {
    { "VLShortMonthsDesc", 11 },
    { "VLShortMinutesDesc", 3 },
    { "VLShortHoursDesc", 5 },
    { "VLShortDaysDesc", 7 },
    { "VLShortWeeksDesc", 9 },
};

// Minutes per unit of a duration format; 0 for formats that carry no unit.
double minutesPerUnit(qint32 format, const VLProject *project)
{
    switch (format) {
    case 3:
    case 4:
    case 35:
    case 36:
        return 1;
    case 5:
    case 6:
    case 37:
    case 38:
        return 60;
    case 7:
    case 39:
        return double(project->minutesPerDay());
    case 8:
    case 40:
        return 1440;
    case 9:
    case 41:
        return double(project->minutesPerWeek());
    case 10:
    case 42:
        return 10080;
    case 11:
    case 43:
        return double(project->minutesPerDay() * project->daysPerMonth());
    case 12:
    case 44:
        return 43200;
    default:
        return 0;
    }
}

const char *unitKeyOfFormat(qint32 format)
{
    switch (format) {
    case 3:
    case 4:
    case 35:
    case 36:
        return "VLShortMinutesDesc";
    case 5:
    case 6:
    case 37:
    case 38:
        return "VLShortHoursDesc";
    case 7:
    case 8:
    case 39:
    case 40:
        return "VLShortDaysDesc";
    case 9:
    case 10:
    case 41:
    case 42:
        return "VLShortWeeksDesc";
    case 11:
    case 12:
    case 43:
    case 44:
        return "VLShortMonthsDesc";
    default:
        return nullptr;
    }
}

} // namespace

QString VLTask::durationStringValue(qint64 minutes, qint32 format, const VLProject *project)
{
    if (!project)
        return QString("");
    const char *unitKey = unitKeyOfFormat(format);
    if (!unitKey)
        return QString("");
    const bool elapsed = isEnumeratedDurationFormat(format);
    const QString indicator = elapsed ? standardText("VLEnumeratedIndicator") : QString();
    const QString unit = standardText(unitKey);
    QString text;
    if (format == 3 || format == 4 || format == 35 || format == 36) {
        text = QStringLiteral("%1 %2%3").arg(QString::number(minutes), indicator, unit);
    } else {
        const double value = double(minutes) / minutesPerUnit(format, project);
        text = QStringLiteral("%1 %2%3").arg(formattedNumber(value, project), indicator, unit);
    }
    if (format > 34 && project->indicateEstimated())
        text += QStringLiteral("?");
    return text;
}

qint64 VLTask::durationFromStringValue(const QString &text, qint32 *format, const VLProject *project)
{
    if (text.isEmpty() || !project || !format)
        return 0;
    double number = 1.0;
    scanLeadingNumber(text, &number);
    const QString estimatedIndicator = standardText("VLEstimatedIndicator");
    const QString elapsedIndicator = standardText("VLEnumeratedIndicator");
    const bool estimated = !estimatedIndicator.isEmpty() && text.contains(estimatedIndicator);

    qint32 result = *format;
    bool elapsed = false;
    bool unitFound = false;
    for (const UnitWord &unit : unitWords) {
        const QString word = standardText(unit.key);
        const qsizetype at = word.isEmpty() ? -1 : text.indexOf(word, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        unitFound = true;
        result = unit.format + (estimated ? 32 : 0);
        const qsizetype indicatorAt = elapsedIndicator.isEmpty() ? -1 : text.indexOf(elapsedIndicator);
        elapsed = indicatorAt >= 0 && indicatorAt == at - 1;
        break;
    }
    if (!unitFound) {
        if (result == 0 || result == 1)
            result = project->durationFormat();
        if (!estimated && result > 34)
            result -= 32;
        else if (estimated && result <= 34)
            result += 32;
        elapsed = !elapsedIndicator.isEmpty() && text.contains(elapsedIndicator);
    }
    if (elapsed && !isEnumeratedDurationFormat(result) && unitKeyOfFormat(result))
        result += 1;
    *format = result;

    switch (result) {
    case 19:
    case 20:
    case 21:
    case 51:
    case 52:
    case 53:
        return qint64(number);
    default:
        return qint64(std::trunc(number * minutesPerUnit(result, project)));
    }
}

QString VLTask::workStringValue(double work, const VLProject *project)
{
    if (!project)
        return QString("");
    const qint32 workFormat = project->workFormat();
    if (workFormat == 1) {
        const qint64 minutes = qint64(std::roundf(float(work * 10)) / 10);
        return QStringLiteral("%1 %2").arg(QString::number(minutes), standardText("VLShortMinutesDesc"));
    }
    double divisor = 0;
    const char *unitKey = nullptr;
    switch (workFormat) {
    case 2:
        divisor = 60;
        unitKey = "VLShortHoursDesc";
        break;
    case 3:
        divisor = double(project->minutesPerDay());
        unitKey = "VLShortDaysDesc";
        break;
    case 4:
        divisor = double(project->minutesPerWeek());
        unitKey = "VLShortWeeksDesc";
        break;
    case 5:
        divisor = double(project->daysPerMonth() * project->minutesPerDay());
        unitKey = "VLShortMonthsDesc";
        break;
    default:
        return QString("");
    }
    const float value = std::roundf(float(work / divisor * 10)) / 10;
    return QStringLiteral("%1 %2").arg(formattedNumber(double(value), project), standardText(unitKey));
}

double VLTask::workFromStringValue(const QString &text, const VLProject *project)
{
    if (text.isEmpty() || !project)
        return 0;
    double number = 0.0;
    scanLeadingNumber(text, &number);
    const double perDay = double(project->minutesPerDay());
    const double factors[]
        = { perDay * double(project->daysPerMonth()), 1, 60, perDay, double(project->minutesPerWeek()) };
    for (size_t i = 0; i < std::size(unitWords); ++i) {
        const QString word = standardText(unitWords[i].key);
        if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
            return std::trunc(number * factors[i]);
    }
    double factor = 0;
    switch (project->workFormat()) {
    case 1:
        factor = 1;
        break;
    case 2:
        factor = 60;
        break;
    case 3:
        factor = perDay;
        break;
    case 4:
        factor = double(project->minutesPerWeek());
        break;
    case 5:
        factor = perDay * double(project->daysPerMonth());
        break;
    default:
        return 0;
    }
    return std::trunc(number * factor);
}
