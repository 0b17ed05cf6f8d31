// The dialog that assigns resources to a task, as far as the window needs it
// now: a window-modal dialog on the document window with the task's current
// assignments and the new work, material and cost assignments being
// prepared, each in an assignment table; a resource chooser that adds a row
// for a resource to the table of its kind; OK makes the new assignments
// through the plan (one undo step), Cancel changes nothing.
//
// A stand-in: the new-assignments dialog of the dialogs replaces it, with
// its own texts, the editing of the current assignments, the task type and
// effort-driven choices and the work, dates and cost typed per row.
#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class VLAssignment;
class VLAssignmentTableView;
class VLDocument;
class VLProject;
class VLResource;
class VLResourceAssignmentsDisplayConfig;
class VLTask;

class VLNewAssignmentsDialogStandIn : public QDialog
{
public:
    // Opens the dialog for the task on the window, with a row for each of
    // the resources (those the task takes), and returns at once; the dialog
    // deletes itself when closed. None without a window or a task.
    static VLNewAssignmentsDialogStandIn *showForTask(QWidget *window, VLDocument *document, VLTask *task,
        const QList<std::shared_ptr<VLResource>> &resourcesToAdd = {});

    VLNewAssignmentsDialogStandIn(QWidget *window, VLDocument *document, VLTask *task);
    ~VLNewAssignmentsDialogStandIn() override;

    VLTask *task() const { return m_task.get(); }
    VLAssignmentTableView *currentAssignmentsTable() const { return m_tables[0]; }
    VLAssignmentTableView *workAssignmentsTable() const { return m_tables[1]; }
    VLAssignmentTableView *materialAssignmentsTable() const { return m_tables[2]; }
    VLAssignmentTableView *costAssignmentsTable() const { return m_tables[3]; }
    // The resources a row can still be added for; the Add button adds the
    // chosen one.
    QComboBox *resourceChooser() const { return m_chooser; }
    // A row for the resource in the table of its kind; false when the task
    // cannot take it or the dialog has a row for it already.
    bool addResource(const std::shared_ptr<VLResource> &resource);

    // OK: the prepared rows become the task's new assignments.
    void accept() override;
    void reject() override;

private:
    VLProject *plan() const;
    void buildTables();
    void fillChooser();
    VLAssignmentTableView *tableForResource(const VLResource &resource) const;
    bool hasRowFor(const VLResource *resource) const;
    // The rows' edits were steps of the document's undo: they go with the
    // rows.
    void forgetRowEdits();
    std::shared_ptr<VLAssignment> assignmentForRow(const std::shared_ptr<VLAssignment> &row) const;

    VLDocument *m_document;
    std::shared_ptr<VLTask> m_task;
    VLAssignmentTableView *m_tables[4] = {};
    // The scroll views of the tables, which go before the configurations.
    QWidget *m_tableFrames[4] = {};
    std::unique_ptr<VLResourceAssignmentsDisplayConfig> m_configs[4];
    QComboBox *m_chooser = nullptr;
    QPushButton *m_addButton = nullptr;
};
