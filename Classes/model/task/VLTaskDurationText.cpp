#include "VLTask.h"

#include "VLCommons.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"

#include <QLocale>

#include <cmath>

namespace
{


QString formattedNumber(double value, const VLPlanServices *project)
{
    if (VLICUNumberFormat *formatter = project->formatters().sharedDezimalNumberFormatter())
        return formatter->format(value);
    return QLocale().toString(value, 'f', 2);
}

struct UnitWord {
    const char *key;
    VLDurationFormat format; // working format of the unit
};

// Months first, so that a months word containing the minutes word is not
// taken for minutes.
const UnitWord unitWords[] = {
    { "VLShortMonthsDesc", VLDurationFormat::Months },
    { "VLShortMinutesDesc", VLDurationFormat::Minutes },
    { "VLShortHoursDesc", VLDurationFormat::Hours },
    { "VLShortDaysDesc", VLDurationFormat::Days },
    { "VLShortWeeksDesc", VLDurationFormat::Weeks },
};

// Minutes per unit of a duration format; 0 for formats that carry no unit.
double minutesPerUnit(VLDurationFormat format, const VLPlanServices *project)
{
    switch (format) {
    case VLDurationFormat::Minutes:
    case VLDurationFormat::ElapsedMinutes:
    case VLDurationFormat::EstimatedMinutes:
    case VLDurationFormat::EstimatedElapsedMinutes:
        return 1;
    case VLDurationFormat::Hours:
    case VLDurationFormat::ElapsedHours:
    case VLDurationFormat::EstimatedHours:
    case VLDurationFormat::EstimatedElapsedHours:
        return 60;
    case VLDurationFormat::Days:
    case VLDurationFormat::EstimatedDays:
        return double(project->options().minutesPerDay());
    case VLDurationFormat::ElapsedDays:
    case VLDurationFormat::EstimatedElapsedDays:
        return 1440;
    case VLDurationFormat::Weeks:
    case VLDurationFormat::EstimatedWeeks:
        return double(project->options().minutesPerWeek());
    case VLDurationFormat::ElapsedWeeks:
    case VLDurationFormat::EstimatedElapsedWeeks:
        return 10080;
    case VLDurationFormat::Months:
    case VLDurationFormat::EstimatedMonths:
        return double(project->options().minutesPerDay() * project->options().daysPerMonth());
    case VLDurationFormat::ElapsedMonths:
    case VLDurationFormat::EstimatedElapsedMonths:
        return 43200;
    default:
        return 0;
    }
}

const char *unitKeyOfFormat(VLDurationFormat format)
{
    switch (format) {
    case VLDurationFormat::Minutes:
    case VLDurationFormat::ElapsedMinutes:
    case VLDurationFormat::EstimatedMinutes:
    case VLDurationFormat::EstimatedElapsedMinutes:
        return "VLShortMinutesDesc";
    case VLDurationFormat::Hours:
    case VLDurationFormat::ElapsedHours:
    case VLDurationFormat::EstimatedHours:
    case VLDurationFormat::EstimatedElapsedHours:
        return "VLShortHoursDesc";
    case VLDurationFormat::Days:
    case VLDurationFormat::ElapsedDays:
    case VLDurationFormat::EstimatedDays:
    case VLDurationFormat::EstimatedElapsedDays:
        return "VLShortDaysDesc";
    case VLDurationFormat::Weeks:
    case VLDurationFormat::ElapsedWeeks:
    case VLDurationFormat::EstimatedWeeks:
    case VLDurationFormat::EstimatedElapsedWeeks:
        return "VLShortWeeksDesc";
    case VLDurationFormat::Months:
    case VLDurationFormat::ElapsedMonths:
    case VLDurationFormat::EstimatedMonths:
    case VLDurationFormat::EstimatedElapsedMonths:
        return "VLShortMonthsDesc";
    default:
        return nullptr;
    }
}

// Whole minutes of a typed amount, cut toward zero; 0 for a number no
// whole minutes can hold (isDurationText refuses such a text for the cells).

} // namespace

QString VLTask::durationStringValue(qint64 minutes, VLDurationFormat format, const VLPlanServices *project)
{
    if (!project)
        return QString("");
    const char *unitKey = unitKeyOfFormat(format);
    if (!unitKey)
        return QString("");
    const bool elapsed = isEnumeratedDurationFormat(format);
    const QString indicator = elapsed ? VLStandardText("VLEnumeratedIndicator") : QString();
    const QString unit = VLStandardText(unitKey);
    QString text;
    if (format == VLDurationFormat::Minutes || format == VLDurationFormat::ElapsedMinutes
        || format == VLDurationFormat::EstimatedMinutes || format == VLDurationFormat::EstimatedElapsedMinutes) {
        text = QStringLiteral("%1 %2%3").arg(QString::number(minutes), indicator, unit);
    } else {
        const double value = double(minutes) / minutesPerUnit(format, project);
        text = QStringLiteral("%1 %2%3").arg(formattedNumber(value, project), indicator, unit);
    }
    if (isEstimatedDurationFormat(format) && project->options().indicateEstimated())
        text += QStringLiteral("?");
    return text;
}

qint64 VLTask::durationFromStringValue(const QString &text, VLDurationFormat *format, const VLPlanServices *project)
{
    return VLWholeMinutes(durationMinutesFromStringValue(text, format, project));
}

double VLTask::durationMinutesFromStringValue(
    const QString &text, VLDurationFormat *format, const VLPlanServices *project)
{
    if (text.isEmpty() || !project || !format)
        return 0;
    double number = 1.0;
    scanLeadingNumber(text, &number);
    const QString estimatedIndicator = VLStandardText("VLEstimatedIndicator");
    const QString elapsedIndicator = VLStandardText("VLEnumeratedIndicator");
    const bool estimated = !estimatedIndicator.isEmpty() && text.contains(estimatedIndicator);

    VLDurationFormat result = *format;
    bool elapsed = false;
    bool unitFound = false;
    for (const UnitWord &unit : unitWords) {
        const QString word = VLStandardText(unit.key);
        const qsizetype at = word.isEmpty() ? -1 : text.indexOf(word, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        unitFound = true;
        result = estimatedDurationFormat(unit.format, estimated);
        const qsizetype indicatorAt = elapsedIndicator.isEmpty() ? -1 : text.indexOf(elapsedIndicator);
        elapsed = indicatorAt >= 0 && indicatorAt == at - 1;
        break;
    }
    if (!unitFound) {
        // 0 and 1 name no format yet: the project's applies.
        if (qint32(result) == 0 || qint32(result) == 1)
            result = project->options().durationFormat();
        result = estimatedDurationFormat(result, estimated);
        elapsed = !elapsedIndicator.isEmpty() && text.contains(elapsedIndicator);
    }
    if (elapsed && !isEnumeratedDurationFormat(result) && unitKeyOfFormat(result))
        result = static_cast<VLDurationFormat>(qint32(result) + 1);
    *format = result;

    switch (result) {
    case VLDurationFormat::Percent:
    case VLDurationFormat::ElapsedPercent:
    case VLDurationFormat::Null:
    case VLDurationFormat::EstimatedPercent:
    case VLDurationFormat::EstimatedElapsedPercent:
    case VLDurationFormat::EstimatedNull:
        return number;
    default:
        return number * minutesPerUnit(result, project);
    }
}

QString VLTask::workStringValue(double work, const VLPlanServices *project)
{
    if (!project)
        return QString("");
    const VLUnitFormat workFormat = project->options().workFormat();
    if (workFormat == VLUnitFormat::Minutes) {
        const qint64 minutes = qint64(std::roundf(float(work * 10)) / 10);
        return QStringLiteral("%1 %2").arg(QString::number(minutes), VLStandardText("VLShortMinutesDesc"));
    }
    double divisor = 0;
    const char *unitKey = nullptr;
    switch (workFormat) {
    case VLUnitFormat::Hours:
        divisor = 60;
        unitKey = "VLShortHoursDesc";
        break;
    case VLUnitFormat::Days:
        divisor = double(project->options().minutesPerDay());
        unitKey = "VLShortDaysDesc";
        break;
    case VLUnitFormat::Weeks:
        divisor = double(project->options().minutesPerWeek());
        unitKey = "VLShortWeeksDesc";
        break;
    case VLUnitFormat::Months:
        divisor = double(project->options().daysPerMonth() * project->options().minutesPerDay());
        unitKey = "VLShortMonthsDesc";
        break;
    default:
        return QString("");
    }
    const float value = std::roundf(float(work / divisor * 10)) / 10;
    return QStringLiteral("%1 %2").arg(formattedNumber(double(value), project), VLStandardText(unitKey));
}

double VLTask::workFromStringValue(const QString &text, const VLPlanServices *project)
{
    if (text.isEmpty() || !project)
        return 0;
    double number = 0.0;
    scanLeadingNumber(text, &number);
    const double perDay = double(project->options().minutesPerDay());
    const double factors[]
        = { perDay * double(project->options().daysPerMonth()), 1, 60, perDay, double(project->options().minutesPerWeek()) };
    for (size_t i = 0; i < std::size(unitWords); ++i) {
        const QString word = VLStandardText(unitWords[i].key);
        if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
            return std::trunc(number * factors[i]);
    }
    double factor = 0;
    switch (project->options().workFormat()) {
    case VLUnitFormat::Minutes:
        factor = 1;
        break;
    case VLUnitFormat::Hours:
        factor = 60;
        break;
    case VLUnitFormat::Days:
        factor = perDay;
        break;
    case VLUnitFormat::Weeks:
        factor = double(project->options().minutesPerWeek());
        break;
    case VLUnitFormat::Months:
        factor = perDay * double(project->options().daysPerMonth());
        break;
    default:
        return 0;
    }
    return std::trunc(number * factor);
}
