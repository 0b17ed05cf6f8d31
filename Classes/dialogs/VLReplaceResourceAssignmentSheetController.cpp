#include "VLReplaceResourceAssignmentSheetController.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceList.h"
#include "VLTask.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

VLReplaceResourceAssignmentSheetController *VLReplaceResourceAssignmentSheetController::runModalSheetWithProject(
    QWidget *window, VLProject *project, VLTask *task, VLAssignment *assignment)
{
    if (!project || !task || !window)
        return nullptr;
    auto *sheet = new VLReplaceResourceAssignmentSheetController(window, project, task, assignment);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLReplaceResourceAssignmentSheetController::VLReplaceResourceAssignmentSheetController(
    QWidget *window, VLProject *project, VLTask *task, VLAssignment *assignment)
    : VLSheetController(window, QStringLiteral("VLReplaceResourceAssignmentSheet"),
        QStringLiteral("VLReplaceResourceAssignmentSheetStrings"))
    , m_project(project)
    , m_task(task)
    , m_assignment(assignment && assignment->task() == task ? assignment : nullptr)
    , m_cbReplaceResource(new QComboBox)
    , m_cbNewResource(new QComboBox)
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_cbReplaceResource->setObjectName(QStringLiteral("replaceResource"));
    m_cbNewResource->setObjectName(QStringLiteral("newResource"));
    const struct {
        QComboBox *box;
        const char *label;
    } boxes[] = { { m_cbReplaceResource, "Resource1Label" }, { m_cbNewResource, "Resource2Label" } };
    for (const auto &row : boxes) {
        QComboBox *box = row.box;
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(24);
        box->lineEdit()->setPlaceholderText(localized(QStringLiteral("EnterOrSelectResource")));
        box->setAccessibleName(localized(QString::fromLatin1(row.label)));
        formLayout()->addRow(localized(QString::fromLatin1(row.label)), box);
        // A typed beginning completes to the first name that starts with it.
        box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        box->completer()->setCompletionMode(QCompleter::InlineCompletion);
        // A name that is in no list cannot be left.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] {
            const QList<VLResource *> &list = box == m_cbReplaceResource ? m_resourcesToReplace : m_resourcesForReplace;
            const QString text = box->currentText();
            if (!text.isEmpty() && !resourceNamed(list, text))
                refuseInput(box, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty")));
            else if (!m_resourcesForReplace.isEmpty() || box == m_cbNewResource)
                acceptInput();
        });
    }
    connect(m_cbReplaceResource, &QComboBox::currentTextChanged, this, [this] { resourceToReplaceChanged(); });
    connect(m_cbNewResource, &QComboBox::currentTextChanged, this, [this] { updateOkButton(); });
    initData();
    initGui();
}

VLResource *VLReplaceResourceAssignmentSheetController::resourceNamed(const QList<VLResource *> &list, const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    const auto found = std::find_if(list.begin(), list.end(),
        [&text](const VLResource *resource) { return resource->name().compare(text, Qt::CaseInsensitive) == 0; });
    return found == list.end() ? nullptr : *found;
}

void VLReplaceResourceAssignmentSheetController::fillBox(QComboBox *box, const QList<VLResource *> &list)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    for (const VLResource *resource : list)
        box->addItem(resource->name());
    box->setEditText(text);
}

bool VLReplaceResourceAssignmentSheetController::initData()
{
    m_resourcesToReplace.clear();
    for (const auto &assignment : m_task->assignments()) {
        if (assignment && assignment->resource())
            m_resourcesToReplace.append(assignment->resource());
    }
    std::stable_sort(m_resourcesToReplace.begin(), m_resourcesToReplace.end(),
        [](const VLResource *a, const VLResource *b) { return a->compareName(*b) < 0; });
    updateResourceList(m_assignment ? m_assignment->resource() : nullptr);
    return !m_resourcesForReplace.isEmpty();
}

void VLReplaceResourceAssignmentSheetController::updateResourceList(const VLResource *resource)
{
    m_resourcesForReplace.clear();
    for (VLResource *candidate : m_project->resourceList().resourcesSortedByName()) {
        // A row without a name cannot be chosen by its name.
        if (!candidate || candidate->name().isEmpty() || m_resourcesToReplace.contains(candidate))
            continue;
        if (resource && (candidate->type() != resource->type() || candidate->budget() != resource->budget()))
            continue;
        m_resourcesForReplace.append(candidate);
    }
}

void VLReplaceResourceAssignmentSheetController::initGui()
{
    fillBox(m_cbReplaceResource, m_resourcesToReplace);
    fillBox(m_cbNewResource, m_resourcesForReplace);
    const VLResource *shown = m_assignment ? m_assignment->resource()
                                           : (m_resourcesToReplace.isEmpty() ? nullptr : m_resourcesToReplace.first());
    {
        const QSignalBlocker blocker(m_cbReplaceResource);
        m_cbReplaceResource->setEditText(shown ? shown->name() : QString());
    }
    {
        const QSignalBlocker blocker(m_cbNewResource);
        m_cbNewResource->setEditText(QString());
    }
    updateOkButton();
}

void VLReplaceResourceAssignmentSheetController::showEvent(QShowEvent *event)
{
    VLSheetController::showEvent(event);
    // The popover needs the box on the screen: it is checked once the sheet
    // shows.
    QTimer::singleShot(0, this, [this] { checkAvailability(); });
}

void VLReplaceResourceAssignmentSheetController::checkAvailability()
{
    if (!isVisible())
        return;
    if (!m_resourcesForReplace.isEmpty()) {
        acceptInput();
        return;
    }
    QApplication::beep();
    VLErrorPopover::showRelativeToRect(m_cbNewResource->rect(), m_cbNewResource,
        localized(QStringLiteral("NoResourcesAvailableMessage")));
}

void VLReplaceResourceAssignmentSheetController::resourceToReplaceChanged()
{
    if (VLResource *resource = resourceNamed(m_resourcesToReplace, m_cbReplaceResource->currentText())) {
        updateResourceList(resource);
        fillBox(m_cbNewResource, m_resourcesForReplace);
        checkAvailability();
    }
    updateOkButton();
}

void VLReplaceResourceAssignmentSheetController::updateOkButton()
{
    okButton()->setEnabled(resourceToReplace() && resourceForReplacement());
}

VLResource *VLReplaceResourceAssignmentSheetController::resourceToReplace() const
{
    return resourceNamed(m_resourcesToReplace, m_cbReplaceResource->currentText());
}

VLResource *VLReplaceResourceAssignmentSheetController::resourceForReplacement() const
{
    return resourceNamed(m_resourcesForReplace, m_cbNewResource->currentText());
}

bool VLReplaceResourceAssignmentSheetController::validateSheet()
{
    if (!resourceToReplace())
        return refuseInput(m_cbReplaceResource, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty")));
    if (!resourceForReplacement())
        return refuseInput(m_cbNewResource, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty")));
    return true;
}

void VLReplaceResourceAssignmentSheetController::applySheet()
{
    VLResource *replaced = resourceToReplace();
    VLResource *replacement = resourceForReplacement();
    if (!replaced || !replacement)
        return;
    // The first of the task's assignments with that resource, in the task's
    // order.
    for (const auto &assignment : m_task->assignments()) {
        if (assignment && assignment->resource() == replaced) {
            m_project->replaceResourceOfAssignment(assignment.get(), replacement);
            return;
        }
    }
}
