#include "VLUpdateProjectController.h"

#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanFormatters.h"
#include "VLProject.h"
#include "VLProjectInfo.h"
#include "VLSheetDateText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// 17:00, in minutes after midnight.
constexpr qint64 updateProjectEndOfWorkday = 1020;

QRadioButton *updateProjectRadio(QButtonGroup *group, const QString &name, const QString &text)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(name);
    group->addButton(button);
    return button;
}

QWidget *updateProjectColumn(std::initializer_list<QWidget *> widgets)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return column;
}

} // namespace

VLUpdateProjectController *VLUpdateProjectController::runModalSheetWithProject(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLUpdateProjectController(window, project, selectedRows);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLUpdateProjectController::VLUpdateProjectController(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
    : VLSheetController(window, QStringLiteral("VLUpdateProject"), QStringLiteral("VLUpdateProjectSheetStrings"))
    , m_project(project)
    , m_selectedRows(selectedRows)
    , m_date(new VLDatePicker)
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setShowsTime(true);
    m_date->setAccessibleName(localized(QStringLiteral("Date")));
    auto *actions = new QButtonGroup(this);
    m_rbAction1 = updateProjectRadio(actions, QStringLiteral("completeThrough"), localized(QStringLiteral("UpdateWorkAsCompleteThrough")));
    m_rbAction2 = updateProjectRadio(actions, QStringLiteral("rescheduleAfter"), localized(QStringLiteral("RescheduleUncompletedWorkToStartAfter")));
    auto *scope = new QButtonGroup(this);
    m_rbUpdateEntireProject = updateProjectRadio(scope, QStringLiteral("entireProject"), localized(QStringLiteral("EntireProject")));
    m_rbUpdateSelectedTasks = updateProjectRadio(scope, QStringLiteral("selectedTasks"), localized(QStringLiteral("SelectedTasks")));

    QFormLayout *form = formLayout();
    form->addRow(localized(QStringLiteral("Action")), updateProjectColumn({ m_rbAction1, m_rbAction2 }));
    form->addRow(localized(QStringLiteral("Date")), m_date);
    form->addRow(localized(QStringLiteral("Update")), updateProjectColumn({ m_rbUpdateEntireProject, m_rbUpdateSelectedTasks }));
    // A date the user leaves is checked at once; OK checks it again.
    m_date->setValueChangedHandler([this] {
        const QString refusal = refusalOfDate();
        if (refusal.isEmpty())
            acceptInput();
        else
            refuseInput(m_date, refusal);
    });
    setMinimumWidth(460);
    initSheet();
}

void VLUpdateProjectController::initSheet()
{
    VLDateTime date = m_project->info().statusDate();
    if (date == nullDate)
        date = m_project->currentDate();
    date = stripTime(date) + updateProjectEndOfWorkday;
    m_date->setObjectValue(dateFromVLDateTime(date));
    m_date->setDefaultDate(dateFromVLDateTime(date));
    m_rbAction1->setChecked(true);
    m_rbUpdateEntireProject->setChecked(true);
    m_rbUpdateSelectedTasks->setEnabled(!m_selectedRows.empty());
}

QString VLUpdateProjectController::refusalOfDate() const
{
    const QVariant value = m_date->objectValue();
    if (value.isNull() || !value.toDateTime().isValid())
        return VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty"));
    const VLDateTime date = VLDateTimeFromDate(value.toDateTime());
    if (date == nullDate || date == lastDate)
        return VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotDate"));
    const auto longDate = [this](VLDateTime limit) { return VLSheetDateText(m_project, limit); };
    if (date < m_project->startDate())
        return VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueGreaterThanOrEqualValue"))
            .arg(longDate(m_project->startDate()));
    if (m_project->finishDate() != nullDate && date > m_project->finishDate())
        return VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueSmallerThanOrEqualValue"))
            .arg(longDate(m_project->finishDate()));
    return QString();
}

bool VLUpdateProjectController::validateSheet()
{
    // A text that does not read is refused by the field itself.
    if (m_date->isEditing() && !m_date->commitEditing())
        return refuseInput(m_date, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotDate")));
    const QString refusal = refusalOfDate();
    return refusal.isEmpty() || refuseInput(m_date, refusal);
}

void VLUpdateProjectController::applySheet()
{
    // The plan takes every task for an empty set.
    const std::set<qint64> rows = m_rbUpdateEntireProject->isChecked() ? std::set<qint64>() : m_selectedRows;
    const VLDateTime date = VLDateTimeFromDate(m_date->objectValue().toDateTime());
    if (m_rbAction1->isChecked())
        m_project->updateCompleteThrough(date, rows);
    else
        m_project->moveUncompletedPartsToStartAfter(date, rows);
}
