#include "VLMoveTaskSheetController.h"

#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLProject.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

VLMoveTaskSheetController *VLMoveTaskSheetController::runModalSheetWithProject(
    QWidget *window, VLProject *project, int moveType, const std::set<qint64> &selectedRows)
{
    if (!project || !window || selectedRows.empty())
        return nullptr;
    auto *sheet = new VLMoveTaskSheetController(window, project, moveType, selectedRows);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLMoveTaskSheetController::VLMoveTaskSheetController(
    QWidget *window, VLProject *project, int moveType, const std::set<qint64> &selectedRows)
    : VLSheetController(window, QStringLiteral("VLMoveTaskSheet"), QStringLiteral("VLMoveTaskSheetStrings"))
    , m_project(project)
    , m_moveType(moveType)
    , m_selectedRows(selectedRows)
    , m_lblMoveTasks(new QLabel)
    , m_edtDays(new QSpinBox)
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_edtDays->setObjectName(QStringLiteral("days"));
    // Values below 1 stay typeable so that they are refused with a reason.
    m_edtDays->setRange(-9999, 9999);
    m_edtDays->setAccessibleName(localized(QStringLiteral("WorkingDays")));
    m_lblMoveTasks->setObjectName(QStringLiteral("moveLabel"));
    m_lblMoveTasks->setBuddy(m_edtDays);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_lblMoveTasks);
    row->addWidget(m_edtDays);
    row->addWidget(new QLabel(localized(QStringLiteral("WorkingDays"))));
    row->addStretch(1);
    contentLayout()->addLayout(row);
    setMinimumWidth(360);
    initSheet();
}

void VLMoveTaskSheetController::initSheet()
{
    m_lblMoveTasks->setText(
        localized(m_moveType == MoveForward ? QStringLiteral("MoveForwardLabel") : QStringLiteral("MoveBackLabel")));
    m_edtDays->setValue(1);
    m_edtDays->selectAll();
}

bool VLMoveTaskSheetController::validateSheet()
{
    if (m_edtDays->value() < 1)
        return refuseInput(m_edtDays, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueGreaterThanZero")));
    return true;
}

void VLMoveTaskSheetController::applySheet()
{
    const qint64 days = m_edtDays->value();
    m_project->moveTasksAtRowsByDays(m_selectedRows, m_moveType == MoveForward ? days : -days);
}
