#include "VLAssignment.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"

#include <cmath>

VLAssignment::VLAssignment()
    : m_guid(uuidString())
{
    m_registerUndo = true;
    m_notify = true;
}

VLAssignment::~VLAssignment() = default;

QString VLAssignment::unitString() const
{
    return QStringLiteral("%1%").arg(std::llround(m_units * 100.0));
}

namespace {

void appendError(QString *error, const char *key)
{
    if (!error)
        return;
    if (!error->isEmpty())
        error->append(QLatin1Char('\n'));
    error->append(VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key)));
}

// A detail such as "50%", "2.5" or "1,200.00 €": the number in it.
bool numberInDetail(const QString &detail, double *value, bool *isPercent)
{
    QString digits;
    for (const QChar c : detail) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            digits.append(c);
        else if (c == QLatin1Char(',') && !detail.contains(QLatin1Char('.')))
            digits.append(QLatin1Char('.'));
    }
    bool ok = false;
    *value = digits.toDouble(&ok);
    *isPercent = detail.contains(QLatin1Char('%'));
    return ok && std::isfinite(*value);
}

} // namespace

std::shared_ptr<VLAssignment> VLAssignment::assignmentWithProject(
    VLProject *project, VLTask *task, const QString &resourceString, QString *error)
{
    QString name = resourceString.trimmed();
    QString detail;
    const qsizetype open = name.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && name.endsWith(QLatin1Char(')'))) {
        detail = name.mid(open + 1, name.size() - open - 2).trimmed();
        name = name.left(open).trimmed();
    }
    if (name.isEmpty()) {
        appendError(error, "VLAssignmentEmptyResourceErrorMsg");
        return nullptr;
    }
    VLResource *resource = nullptr;
    if (project) {
        for (const auto &candidate : project->resources()) {
            if (candidate && candidate->name() == name) {
                resource = candidate.get();
                break;
            }
        }
    }
    if (!resource) {
        appendError(error, "VLAssignmentResourceNotFoundErrorMsg");
        return nullptr;
    }
    const bool forProjectSummary = project && task && task == project->projectTask();
    if (resource->budget() && !forProjectSummary) {
        appendError(error, "VLAssignmentBudgetResourceErrorMsg");
        return nullptr;
    }
    if (!resource->budget() && forProjectSummary) {
        appendError(error, "VLAssignmentProjectSummaryErrorMsg");
        return nullptr;
    }
    auto assignment = std::make_shared<VLAssignment>();
    assignment->setProject(project);
    assignment->setTask(task);
    assignment->setResource(resource);
    double number = 0.0;
    bool isPercent = false;
    const bool hasNumber = !detail.isEmpty() && numberInDetail(detail, &number, &isPercent);
    if (resource->budget()) {
        assignment->m_units = 1.0;
    } else if (resource->resourceType() == 2) {
        if (hasNumber)
            assignment->m_cost = number;
    } else if (hasNumber) {
        assignment->m_units = isPercent || resource->resourceType() == 1 ? number / 100.0 : number;
    }
    return assignment;
}
