#include "VLWBSCodeRegenerateSheetController.h"

#include "VLProject.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

VLWBSCodeRegenerateSheetController *VLWBSCodeRegenerateSheetController::runModalSheetWithProject(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLWBSCodeRegenerateSheetController(window, project, selectedRows);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLWBSCodeRegenerateSheetController::VLWBSCodeRegenerateSheetController(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
    : VLSheetController(
          window, QStringLiteral("VLWBSCodeRegenerateSheet"), QStringLiteral("VLWBSCodeRegenerateSheetStrings"))
    , m_project(project)
    , m_selectedRows(selectedRows)
    , m_rbTargetAllTasks(new QRadioButton(localized(QStringLiteral("AllTasks"))))
    , m_rbTargetSelectedTasks(new QRadioButton(localized(QStringLiteral("SelectedTasks"))))
    , m_cbIncludeSubtasks(new QCheckBox(localized(QStringLiteral("IncludeSubtasks"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_rbTargetAllTasks->setObjectName(QStringLiteral("allTasks"));
    m_rbTargetSelectedTasks->setObjectName(QStringLiteral("selectedTasks"));
    m_cbIncludeSubtasks->setObjectName(QStringLiteral("includeSubtasks"));
    auto *group = new QButtonGroup(this);
    group->addButton(m_rbTargetAllTasks);
    group->addButton(m_rbTargetSelectedTasks);
    auto *indented = new QVBoxLayout;
    indented->setContentsMargins(24, 0, 0, 0);
    indented->addWidget(m_cbIncludeSubtasks);
    contentLayout()->addWidget(m_rbTargetAllTasks);
    contentLayout()->addWidget(m_rbTargetSelectedTasks);
    contentLayout()->addLayout(indented);
    // The subtasks matter only for selected tasks.
    connect(m_rbTargetSelectedTasks, &QRadioButton::toggled, m_cbIncludeSubtasks, &QCheckBox::setEnabled);
    setMinimumWidth(360);
    initSheet();
}

void VLWBSCodeRegenerateSheetController::initSheet()
{
    m_rbTargetAllTasks->setChecked(true);
    m_cbIncludeSubtasks->setChecked(true);
    m_cbIncludeSubtasks->setEnabled(false);
    m_rbTargetSelectedTasks->setEnabled(!m_selectedRows.empty());
}

void VLWBSCodeRegenerateSheetController::applySheet()
{
    // The plan renumbers every task for no rows.
    const std::set<qint64> rows = m_rbTargetAllTasks->isChecked() ? std::set<qint64>() : m_selectedRows;
    m_project->rebuildWbsCodeOfTasksAtRows(rows, m_cbIncludeSubtasks->isChecked());
}
