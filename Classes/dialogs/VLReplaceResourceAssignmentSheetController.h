// Replaces the resource of one of a task's assignments by another resource
// of the plan: the first list holds the task's assigned resources, the
// second the resources not assigned to the task that match the first in
// type and budget flag. Both lists complete typed names.
#pragma once

#include "VLSheetController.h"

#include <QtCore/QList>

class QComboBox;
class VLAssignment;
class VLProject;
class VLResource;
class VLTask;

class VLReplaceResourceAssignmentSheetController : public VLSheetController
{
public:
    // Nothing without a plan, a task or a window. The assignment (may be
    // none) names the resource shown first.
    static VLReplaceResourceAssignmentSheetController *runModalSheetWithProject(
        QWidget *window, VLProject *project, VLTask *task, VLAssignment *assignment);

    // The resources the boxes' texts name, or none.
    VLResource *resourceToReplace() const;
    VLResource *resourceForReplacement() const;
    const QList<VLResource *> &resourcesForReplace() const { return m_resourcesForReplace; }

private:
    VLReplaceResourceAssignmentSheetController(
        QWidget *window, VLProject *project, VLTask *task, VLAssignment *assignment);
    bool initData();
    // The candidates for the resource (none: every resource not assigned).
    void updateResourceList(const VLResource *resource);
    void initGui();
    void checkAvailability();
    void resourceToReplaceChanged();
    void updateOkButton();
    // The first resource of the list whose name equals the text without
    // regard to case.
    static VLResource *resourceNamed(const QList<VLResource *> &list, const QString &text);
    static void fillBox(QComboBox *box, const QList<VLResource *> &list);
    bool validateSheet() override;
    void applySheet() override;
    void showEvent(QShowEvent *event) override;

    VLProject *m_project;
    VLTask *m_task;
    VLAssignment *m_assignment;
    QList<VLResource *> m_resourcesToReplace;
    QList<VLResource *> m_resourcesForReplace;
    QComboBox *m_cbReplaceResource;
    QComboBox *m_cbNewResource;
};
