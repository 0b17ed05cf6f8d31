#include "VLDurationField.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLValueChecks.h"

#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>

VLDurationField::VLDurationField(const VLProject *project, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_project(project)
{
}

void VLDurationField::stepBy(int steps)
{
    VLDurationFormat format = VLDurationFormat::Days;
    const QString current = text().trimmed();
    const double minutes = current.isEmpty() ? 0 : VLTask::durationMinutesFromStringValue(current, &format, m_project);
    VLDurationFormat unitFormat = format;
    const double unit = VLTask::durationMinutesFromStringValue(QStringLiteral("1"), &unitFormat, m_project);
    if (!std::isfinite(minutes) || !(unit > 0))
        return;
    const double stepped = std::clamp(minutes + steps * unit, 0.0, VLMaximumMinutes);
    lineEdit()->setText(VLTask::durationStringValue(qint64(stepped), format, m_project));
}

void VLDurationField::setText(const QString &text)
{
    lineEdit()->setText(text);
}

bool VLDurationField::readDuration(qint64 *minutes, qint32 *format, QString *refusal)
{
    const QString current = text().trimmed();
    *minutes = 0;
    // Text without a unit counts in days.
    VLDurationFormat read = VLDurationFormat::Days;
    *format = qint32(read);
    if (current.isEmpty())
        return true;
    QString error;
    if (!VLValueChecks(m_project->options()).isValidDurationValue(current, &error) || !VLTask::isDurationText(current)) {
        *refusal = error.isEmpty() ? VLLocalizedString(VLErrorStringTable, QStringLiteral("DurationTextNotValid")) : error;
        return false;
    }
    const double value = VLTask::durationMinutesFromStringValue(current, &read, m_project);
    if (!(value >= 0)) {
        *refusal = VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueGreaterOrEqualThanZero"));
        return false;
    }
    if (value > VLMaximumMinutes) {
        *refusal = VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueTooLarge"));
        return false;
    }
    *minutes = qint64(value);
    *format = qint32(read);
    lineEdit()->setText(VLTask::durationStringValue(*minutes, read, m_project));
    return true;
}
