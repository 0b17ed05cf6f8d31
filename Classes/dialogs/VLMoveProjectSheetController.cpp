#include "VLMoveProjectSheetController.h"

#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLSheetDateText.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

VLMoveProjectSheetController *VLMoveProjectSheetController::runModalSheetWithProject(QWidget *window, VLProject *project)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLMoveProjectSheetController(window, project);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLMoveProjectSheetController::VLMoveProjectSheetController(QWidget *window, VLProject *project)
    : VLSheetController(window, QStringLiteral("VLMoveProjectSheet"), QStringLiteral("VLMoveProjectSheetStrings"))
    , m_project(project)
    , m_edtCurrentDate(new QLineEdit)
    , m_dpNewStartDate(new VLDatePicker)
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_edtCurrentDate->setObjectName(QStringLiteral("currentDate"));
    m_edtCurrentDate->setReadOnly(true);
    m_edtCurrentDate->setAccessibleName(localized(QStringLiteral("CurrentStartDate")));
    m_dpNewStartDate->setObjectName(QStringLiteral("newStartDate"));
    m_dpNewStartDate->setShowsTime(true);
    m_dpNewStartDate->setAccessibleName(localized(QStringLiteral("NewStartDate")));
    QFormLayout *form = formLayout();
    form->addRow(localized(QStringLiteral("CurrentStartDate")), m_edtCurrentDate);
    form->addRow(localized(QStringLiteral("NewStartDate")), m_dpNewStartDate);
    m_dpNewStartDate->setValueChangedHandler([this] {
        const QString refusal = refusalOfDate();
        if (refusal.isEmpty())
            acceptInput();
        else
            refuseInput(m_dpNewStartDate, refusal);
    });
    setMinimumWidth(420);
    initSheet();
}

void VLMoveProjectSheetController::initSheet()
{
    const VLDateTime start = m_project->startDate();
    m_edtCurrentDate->setText(VLSheetDateText(m_project, start));
    m_dpNewStartDate->setObjectValue(dateFromVLDateTime(start));
    m_dpNewStartDate->setDefaultDate(dateFromVLDateTime(start));
}

QString VLMoveProjectSheetController::refusalOfDate() const
{
    const QVariant value = m_dpNewStartDate->objectValue();
    if (value.isNull() || !value.toDateTime().isValid())
        return VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty"));
    const VLDateTime date = VLDateTimeFromDate(value.toDateTime());
    if (date == nullDate || date == lastDate)
        return VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotDate"));
    return QString();
}

bool VLMoveProjectSheetController::validateSheet()
{
    if (m_dpNewStartDate->isEditing() && !m_dpNewStartDate->commitEditing())
        return refuseInput(m_dpNewStartDate, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotDate")));
    const QString refusal = refusalOfDate();
    return refusal.isEmpty() || refuseInput(m_dpNewStartDate, refusal);
}

void VLMoveProjectSheetController::applySheet()
{
    const VLDateTime date = VLDateTimeFromDate(m_dpNewStartDate->objectValue().toDateTime());
    if (date != m_project->startDate())
        m_project->moveProject(date);
}
