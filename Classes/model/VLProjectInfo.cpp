#include "VLProjectInfo.h"

#include "VLPlanServices.h"

QList<std::pair<QString, QString VLProjectInfo::*>> VLProjectInfo::infoTextFields()
{
    return {
        { VLProjectNameKey, &VLProjectInfo::m_name },
        { VLProjectTitleKey, &VLProjectInfo::m_title },
        { VLProjectSubjectKey, &VLProjectInfo::m_subject },
        { VLProjectCompanyKey, &VLProjectInfo::m_company },
        { VLProjectManagerKey, &VLProjectInfo::m_manager },
        { VLProjectAuthorKey, &VLProjectInfo::m_author },
    };
}

QVariantMap VLProjectInfo::projectInfoDictionary(const VLPlanServices &plan) const
{
    QVariantMap info;
    for (const auto &[key, field] : infoTextFields()) {
        const QString &value = this->*field;
        info.insert(key, value.isNull() ? QString("") : value);
    }
    info.insert(VLProjectStartDateKey, qint64(plan.startDate()));
    info.insert(VLProjectFinishDateKey, qint64(plan.finishDate()));
    info.insert(VLProjectCurrentDateKey, qint64(plan.currentDate()));
    info.insert(VLProjectCalendarUIDKey, plan.calendarList().projectCalendarIndex());
    info.insert(VLProjectCurrentBaselineKey, m_currentBaselineIndex);
    info.insert(VLProjectBudgetKey, m_costBudget);
    info.insert(VLProjectWorkBudgetKey, m_workBudget);
    return info;
}
